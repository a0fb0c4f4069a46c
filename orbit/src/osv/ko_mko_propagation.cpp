/*
 * Mean-Keplerian propagation of a propagation id: the prediction from the
 * reference node at the requested time (UT1), the blend of the predictions
 * from two consecutive nodes while an automatic model holds both, and the
 * orbit counting from the node by whole nodal periods.
 */
#include "kelvo_lib_coords.h"
#include "kelvo_lib_kepl.h"
#include "kl_time_conv.h"
#include "ko_osv.h"
#include "osv/osv_ids.h"
#include "propag/propag_ids.h"
#include "propag/propag_owner_ids.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kFirstDay = -18262.0;
constexpr double kLastDay = 36524.0;
constexpr double kDay = 86400.0;
constexpr double kPi = 3.14159265358979323846;
/* Reference validity is widened by 1 microsecond before the reference moves,
 * and the moved reference must cover the time within 5e-8 days (4 ms). */
constexpr double kReinitInner = 5e-8;
constexpr double kOnNode = 5e-7;     /* s: a time this close to the node is the node */
constexpr double kWholeOrbit = 1e-6; /* s: an offset this close to P is a whole orbit */

using Ids = PropagOwnerIds;

void store_state(ko_propag_rec *rec, const double pos[3], const double vel[3],
                 const double acc[3]) {
    std::copy(pos, pos + 3, rec->pos);
    std::copy(vel, vel + 3, rec->vel);
    std::copy(acc, acc + 3, rec->acc);
}

/* Absolute orbit and seconds since its node of a time dt seconds from the
 * node of orbit `orbit`, stepping by whole nodal periods P; offsets within
 * 1e-6 s of a node count as that node. */
void count_orbits(double dt, double period, long *orbit, double *sec_anx) {
    long n = *orbit;
    if (dt >= 0.0) {
        while (dt > period || std::fabs(dt - period) < kWholeOrbit) {
            ++n;
            dt = std::fabs(dt - period) < kWholeOrbit ? 0.0 : dt - period;
        }
    } else {
        while (dt < 0.0 && std::fabs(dt) > kWholeOrbit) {
            --n;
            dt += period;
        }
        if (std::fabs(dt) < kWholeOrbit) dt = 0.0;
    }
    *orbit = n;
    *sec_anx = dt;
}

/* Period by which orbits are counted from the reference node (s). While the
 * next node is in use too, it is the time between the two nodes: the theory's
 * nodal period misses it by some microseconds, which would count the next
 * node itself, and the instants just after it, in the orbit before. Two
 * states of a list on either side of one node share that node: the theory's
 * period then. */
double counting_period(const ko_propag_rec &rec) {
    const long apart = rec.mko2 ? rec.mko2->ref_orbit - rec.mko.ref_orbit : 0;
    if (rec.double_state == 1 && rec.mko2 && apart > 0)
        return (rec.mko2->anx_time.time - rec.mko.anx_time.time) * kDay /
               static_cast<double>(apart);
    return rec.mko.nodal_period;
}

/* Blend weights of the two predictions at t (UT1): each is 1 at its own
 * reference state and 0 at the other's, cos^2 of a quarter turn across the
 * span between them. References on their nodes a period apart give
 * cos^2(pi dt / 2P) of each node's dt. */
void blend_weights(const ko_propag_rec &rec, double t, double dt1, double dt2, double *w1,
                   double *w2) {
    double span = (rec.ref_ut1[1] - rec.ref_ut1[0]) * kDay;
    double x1 = (t - rec.ref_ut1[0]) * kDay, x2 = (t - rec.ref_ut1[1]) * kDay;
    if (!(span > 0.0)) { /* no reference times: by the nodes */
        span = rec.mko.nodal_period;
        x1 = dt1;
        x2 = dt2;
    }
    const double half = kPi / (2.0 * span);
    const double c1 = std::cos(half * x1), c2 = std::cos(half * x2);
    *w1 = c1 * c1;
    *w2 = c2 * c2;
}

/* Osculating elements (true of date, a in m, angles deg) of a Roraz-fixed
 * state at UT1 time t; false when the frame change or the elements fail. */
bool osculating(Ids &ids, double t, double pos[3], double vel[3], double out[6]) {
    long mode = 2, from = RORAZ_FIXED, to = TRUE_DATE, ut1 = 2, ierr[1];
    double p[3], v[3], acc[3] = {0, 0, 0}, a[3];
    if (kl_change_cart_cs(&ids.model, &ids.time, &mode, &from, &to, &ut1, &t, pos, vel, acc, p, v,
                          a) < 0)
        return false;
    double kepl[6];
    long osc = 2;
    if (kl_cart_to_kepl(&ids.model, p, v, &osc, kepl, ierr) < 0) return false;
    std::copy(kepl, kepl + 6, out);
    return true;
}

long move_reference(ko_propag_id *propag_id, double t, ko_err_data *ctx) {
    return kelvo::ko::move_reference(
        propag_id, t, kReinitInner,
        {propag_mko::kOutOfValidity, propag_mko::kReinit, propag_mko::kReinitWarnings}, ctx);
}

} // namespace

extern "C" {

long KO_propag_MKO(ko_propag_id *propag_id, const long *time_ref, const double *time, double pos[3],
                   double vel[3], double acc[3], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(propag_mko::kId, err, nullptr, 0, &ctx);
    if (!KO_Propag_init_status(propag_id) || !time_ref || !time || !pos || !vel || !acc)
        return KO_Store_function_error(&ctx, propag_mko::kPropagation, nullptr);
    const auto *before = static_cast<const ko_propag_rec *>(propag_id->id);
    const double anx = before->mko.anx_time.time;
    if (!(anx >= kFirstDay && anx < kLastDay))
        return KO_Store_function_error(&ctx, propag_mko::kTimeRange, nullptr);
    Ids ids(propag_id);
    double t = 0.0;
    kl_err_struct terr;
    if (KL_Get_time_in_ref(&ids.time, static_cast<int>(*time_ref), 2, *time, &t, &terr) != 0)
        return KO_Store_function_error(&ctx, propag_mko::kTimeTransformation, nullptr);
    long status = move_reference(propag_id, t, &ctx);
    if (status < 0) return -1;

    // The record may have been rebuilt around a new reference.
    auto *rec = static_cast<ko_propag_rec *>(propag_id->id);
    double dt = (t - rec->mko.anx_time.time) * kDay;
    if (std::fabs(dt) < kOnNode) dt = 0.0;
    const double period = counting_period(*rec);
    if (!(period > 0.0) || !std::isfinite(period))
        return KO_Store_function_error(&ctx, propag_mko::kPropagation, nullptr);
    // A call that fails leaves the last state as it was, its osculating and
    // mean elements included: the extra results read them together.
    const kl_kepl_elements mean_kept = rec->mko.last_mean;
    double osc_kept[6];
    std::copy(rec->osc_elements, rec->osc_elements + 6, osc_kept);
    auto failed = [&]() {
        rec->mko.last_mean = mean_kept;
        std::copy(osc_kept, osc_kept + 6, rec->osc_elements);
        return KO_Store_function_error(&ctx, propag_mko::kPropagation, nullptr);
    };
    kl_kepl_elements osc{};
    kl_cs_time at{};
    kl_cs_flat_state first{};
    ko_err_struct local;
    if (KO_KELVO_Predict_MKO(&ids.model, &ids.time, rec->mko.correction_mode, &rec->mko,
                             rec->mko.coef, dt, &osc, &at, &first, &local) < 0)
        return failed();
    const double el[6] = {osc.a, osc.e, osc.i, osc.raan, osc.w, osc.m};
    std::copy(el, el + 6, rec->osc_elements);
    if (rec->double_state == 1 && rec->mko2 && KO_Propag_is_auto(rec->header.mode)) {
        // The blend puts its own elements in place of these when it can.
        if (KO_Double_propagation(propag_id, &first, dt, t, pos, vel, acc, &local) < 0)
            return failed();
    } else {
        std::copy(first.pos, first.pos + 3, pos);
        std::copy(first.vel, first.vel + 3, vel);
        std::copy(first.acc, first.acc + 3, acc);
        store_state(rec, pos, vel, acc);
    }
    rec->state_time_ref = 2;
    rec->time = t;
    rec->orbit = rec->mko.ref_orbit;
    count_orbits(dt, period, &rec->orbit, &rec->sec_anx);
    return status;
}

long KO_Double_propagation(ko_propag_id *propag_id, const kl_cs_flat_state *first, double dt1,
                           double t, double pos[3], double vel[3], double acc[3],
                           ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(double_propagation::kId, err, nullptr, 0, &ctx);
    if (!KO_Propag_init_status(propag_id) || !first || !pos || !vel || !acc)
        return KO_Store_function_error(&ctx, double_propagation::kPropagation, nullptr);
    auto *rec = static_cast<ko_propag_rec *>(propag_id->id);
    if (!rec->mko2) return KO_Store_function_error(&ctx, double_propagation::kPropagation, nullptr);
    Ids ids(propag_id);
    const double dt2 = (t - rec->mko2->anx_time.time) * kDay;
    kl_kepl_elements osc{};
    kl_cs_time at{};
    kl_cs_flat_state second{};
    ko_err_struct local;
    if (KO_KELVO_Predict_MKO(&ids.model, &ids.time, rec->mko.correction_mode, rec->mko2,
                             rec->mko2->coef, dt2, &osc, &at, &second, &local) < 0)
        return KO_Store_function_error(&ctx, double_propagation::kPropagation, nullptr);
    double w1 = 0.0, w2 = 0.0;
    blend_weights(*rec, t, dt1, dt2, &w1, &w2);
    const double sum = w1 + w2;
    if (!(sum > 0.0))
        return KO_Store_function_error(&ctx, double_propagation::kPropagation, nullptr);
    for (int k = 0; k < 3; ++k) {
        pos[k] = (first->pos[k] * w1 + second.pos[k] * w2) / sum;
        vel[k] = (first->vel[k] * w1 + second.vel[k] * w2) / sum;
        acc[k] = (first->acc[k] * w1 + second.acc[k] * w2) / sum;
    }
    store_state(rec, pos, vel, acc);
    // Elements of the blend; when they cannot be had the caller's stay.
    osculating(ids, t, rec->pos, rec->vel, rec->osc_elements);
    return 0;
}

} // extern "C"
