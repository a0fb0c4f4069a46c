/*
 * The propagation step of element sets: minutes from the set's epoch, the
 * model's TEME state and its differenced acceleration, turned to true of date
 * (where the osculating elements are taken) and to Roraz-fixed, with the
 * orbit position; a propagation id that moves takes the set of each time
 * (the last whose epoch is before it), and one that does not refuses times
 * beyond its set's day either side.
 */
#include "kelvo_lib_coords.h"
#include "kelvo_lib_kepl.h"
#include "kl_change_cs.h"
#include "kl_model.h"
#include "kl_time_conv.h"
#include "ko_refstate.h"
#include "ko_tle.h"
#include "ko_tle_orbit.h"
#include "propag/propag_ids.h"
#include "tle/tle_ids.h"
#include "tle/tle_nodes.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kelvo::ko;
namespace pt = propag_tle;

constexpr double kEdge = 1.157e-11; /* days (1 microsecond) beyond the set's validity */
constexpr double kMinPerDay = 1440.0;

/* Moves the propagation id to the set of t (UTC); -1 after code 1, +1
 * after code 7 when that set is more than a day away, else 0. */
long reinit(ko_propag_id *propag_id, ko_propag_rec *rec, double t, ko_err_data *ctx) {
    ko_orbit_id orbit{KO_Propag_get_orbit_id(propag_id)};
    const long model = rec->header.mode, selector = KO_REF_BY_TIME, utc = 1;
    const long orbit_no = rec->orbit;
    double start = rec->validity.start, stop = rec->validity.stop;
    ko_err_struct local;
    if (KO_propag_init(&orbit, &model, &selector, &utc, &t, &orbit_no, &start, &stop, propag_id,
                       &local) < 0)
        return KO_Store_function_error(ctx, pt::kReinit, nullptr);
    if (KO_Err_stored(propag_init::kId, propag_init::kUnused7, &local) == 1 ||
        std::fabs(t - rec->tle.epoch) > 1.0)
        return KO_Store_function_error(ctx, pt::kOverOneDay, nullptr);
    return 0;
}

/* TEME state (m, m/s, m/s^2) of the set dt minutes from its epoch; false
 * when the deep-space resonance integration gives up. */
bool model_state(long mode, double dt, const ko_tle_elements &el, double pos[3], double vel[3],
                 double acc[3]) {
    if (mode == KO_TLE_MODE_SGP4) {
        KO_Sgp4(dt, &el, pos, vel);
        KO_Sgp4_acceleration(dt, &el, acc);
        return true;
    }
    return mode == KO_TLE_MODE_SDP4 && KO_Sdp4(dt, &el, pos, vel) == 0 &&
           KO_Sdp4_acceleration(dt, &el, acc) == 0;
}

/* kl_cart_to_kepl refuses a state at the centre, at rest or not bound
 * (inverse semi-major axis below 1e-15 per model radius); the same tests on
 * the TEME state, whose radius and speed are the true-of-date ones up to
 * rounding and the equinox rate's share of the velocity (below 1e-5 m/s), so
 * that a state whose elements cannot be taken is refused when it is made. */
bool elements_defined(const double *c, const double p[3], const double v[3]) {
    const double radius = c[KL_RORAZ_GRAV_RADIUS], mu = c[KL_RORAZ_GM] / (radius * radius * radius);
    const double x[3] = {p[0] / radius, p[1] / radius, p[2] / radius};
    const double w[3] = {v[0] / radius, v[1] / radius, v[2] / radius};
    const double r = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    const double speed = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    return mu >= 0.0 && r >= 1e-15 && speed >= 1e-15 && 2.0 / r - speed * speed / mu >= 1e-15;
}

} // namespace

extern "C" {

long KO_Propag_TLE(ko_propag_id *propag_id, const long *time_ref, const double *time, double pos[3],
                   double vel[3], double acc[3], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(pt::kId, err, nullptr, 0, &ctx);
    if (!KO_Propag_init_status(propag_id) || !time_ref || !time || !pos || !vel || !acc)
        return KO_Store_function_error(&ctx, pt::kTimeTransformation, nullptr);
    auto *rec = static_cast<ko_propag_rec *>(propag_id->id);
    ko_orbit_id orbit{KO_Propag_get_orbit_id(propag_id)};
    const ko_orbit_id_rec *orec = KO_Orbit_id_record(&orbit);
    kl_time_id time_id = ko_orbit_get_time_id(&orbit);
    kl_model_id model_id = ko_orbit_get_model_id(&orbit);
    std::fill(acc, acc + 3, 0.0);
    double t = 0.0;
    kl_err_struct kerr;
    if (!orec ||
        KL_Get_time_in_ref(&time_id, static_cast<int>(*time_ref), 1, *time, &t, &kerr) != 0)
        return KO_Store_function_error(&ctx, pt::kTimeTransformation, nullptr);
    rec->time = t;
    long status = 0;
    if (rec->header.mode % 100 < 10) {
        if (t < rec->ref_validity.start - kEdge || t > rec->ref_validity.stop + kEdge)
            return KO_Store_function_error(&ctx, pt::kOutOfValidity, nullptr);
    } else {
        /* A model that moves takes, at every time, the set that the reference
         * search gives for it, whatever set the previous call left (a state
         * never depends on what was asked before), and is initialised again
         * on it, with its warning, beyond that set's day either side. */
        tle::NodeTable local;
        const tle::NodeTable *table = tle::table_of(*orec, local);
        if (!table) return KO_Store_function_error(&ctx, pt::kReinit, nullptr);
        if (table->set_before(t) != rec->tle.index || t < rec->ref_validity.start - kEdge ||
            t > rec->ref_validity.stop + kEdge) {
            status = reinit(propag_id, rec, t, &ctx);
            if (status < 0) return -1;
        }
    }
    const double dt = (t - rec->tle.epoch) * kMinPerDay;
    double p[3], v[3], a[3];
    if (!model_state(orec->header.mode, dt, rec->tle, p, v, a))
        return KO_Store_function_error(&ctx, pt::kOutOfValidity, nullptr);
    /* TEME to Roraz-fixed in one pass through true of date; the true-of-date
     * elements are taken from the TEME state only when a caller asks for
     * them. */
    double fp[3], fv[3], fa[3];
    if (KL_Change_teme_to_fixed(&model_id, &time_id, t, p, v, a, fp, fv, fa) < 0)
        return KO_Store_function_error(&ctx, pt::kChangeFrame, nullptr);
    if (!elements_defined(KL_Model_record_or_default(&model_id)->roraz.c, p, v))
        return KO_Store_function_error(&ctx, pt::kCartToKepl, nullptr);
    std::copy(p, p + 3, rec->teme_pos);
    std::copy(v, v + 3, rec->teme_vel);
    rec->teme_time = t;
    rec->osc_from_teme = 1;
    std::copy(fp, fp + 3, pos);
    std::copy(fv, fv + 3, vel);
    std::copy(fa, fa + 3, acc);
    std::copy(pos, pos + 3, rec->pos);
    std::copy(vel, vel + 3, rec->vel);
    std::copy(acc, acc + 3, rec->acc);
    long orbit_no = 0;
    double sec = 0.0;
    const long utc = 1;
    ko_err_struct local;
    const long s = KO_Time_to_orbit_TLE(&orbit, &utc, &t, &orbit_no, &sec, &local);
    if (s < 0) return KO_Store_function_error(&ctx, pt::kTimeToOrbit, nullptr);
    rec->orbit = orbit_no;
    rec->sec_anx = sec;
    if (s > 0) {
        if (KO_Err_stored(time_to_orbit_tle::kId, time_to_orbit_tle::kOverOneDay, &local) == 1)
            KO_Store_function_error(&ctx, pt::kOverOneDay, nullptr);
        status = 1;
    }
    return status;
}

long KO_Propag_osc_elements(const ko_propag_rec *rec, const ko_orbit_id *orbit_id, double osc[6]) {
    if (!rec->osc_from_teme) {
        std::copy(rec->osc_elements, rec->osc_elements + 6, osc);
        return 0;
    }
    ko_orbit_id orbit{orbit_id ? orbit_id->id : nullptr};
    kl_time_id time_id = ko_orbit_get_time_id(&orbit);
    kl_model_id model_id = ko_orbit_get_model_id(&orbit);
    kelvo::LocalModel model(&model_id);
    kl_model_id *m = model.handle();
    long mode = 2, from = TEME, to = TRUE_DATE, utc = 1, osculating = 2, ierr[1];
    double t = rec->teme_time, p[3], v[3], tp[3], tv[3];
    std::copy(rec->teme_pos, rec->teme_pos + 3, p);
    std::copy(rec->teme_vel, rec->teme_vel + 3, v);
    if (kl_change_cart_cs(m, &time_id, &mode, &from, &to, &utc, &t, p, v, nullptr, tp, tv,
                          nullptr) < 0)
        return -1;
    return kl_cart_to_kepl(m, tp, tv, &osculating, osc, ierr) < 0 ? -1 : 0;
}

} // extern "C"
