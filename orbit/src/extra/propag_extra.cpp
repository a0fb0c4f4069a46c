/*
 * Extra results of the last state of a propagation id: the group workers run
 * through their slot fillers, the node timing and the mean elements of the
 * propagation model.
 */
#include "extra/extra_ids.h"
#include "extra/extra_support.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_kepl.h"
#include "kl_time_conv.h"

#include <algorithm>

namespace {

using namespace kelvo::ko;

// Computes the extra results for the last state of a propagation id. KO_propag_extra clears the
// outputs, decodes the mask, runs the groups that depend on the state, and then adds node timing
// and mean elements, whose source depends on the base propagation model. The state groups share
// one work record and go through thin wrappers that replace a worker's error with the wrapper's
// own code. Node timing and mean elements read the propagation record directly, and their slots
// are set to zero for a geostationary orbit.
constexpr long kGeostationary = 39; // orbit mode of a fixed Roraz-fixed position
constexpr double kDay = 86400.0;

// The mean elements fill slots 4 to 9, the last six of the ten model results.
enum : int { kPeriod = 0, kAnxTime = 1, kOrbit = 2, kSecAnx = 3, kMean = 4 };
enum : int { kOsculating = 31 };

// The cast and dereference are unchecked. KO_propag_extra tests the id's status before anything
// here reaches for the record.
const ko_propag_rec &record_of(const ko_propag_id *id) {
    return *static_cast<const ko_propag_rec *>(id->id);
}

ko_orbit_id orbit_of(const ko_propag_id *id) {
    return ko_orbit_id{KO_Propag_get_orbit_id(id)};
}

/* A worker's failure under a filler's own code. */
template <class F> long fill(long id, long code, ko_err_struct *err, F worker) {
    // The worker gets a local record, so its codes stay apart from the caller's, which receives
    // only the filler's code. Statuses of zero or above are handed back as they are.
    ko_err_data ctx;
    KO_Init_err_data(id, err, nullptr, 0, &ctx);
    ko_err_struct local;
    const long status = worker(&local);
    return status < 0 ? KO_Store_function_error(&ctx, code, nullptr) : status;
}

/* UT1 time of the last state. The element-set propagator keeps UTC; the
 * others UT1. */
long state_ut1(const ko_propag_id *id, kl_time_id *time_id, double *ut1) {
    // The work record is labelled UT1, so UTC passed on unconverted would shift every frame
    // rotation computed from it.
    const ko_propag_rec &r = record_of(id);
    if (KO_Propag_base_model(r.header.mode) != KO_PROPAG_MODEL_TLE) {
        *ut1 = r.time;
        return 0;
    }
    kl_err_struct err;
    return KL_Get_time_in_ref(time_id, KL_REF_UTC, KL_REF_UT1, r.time, ut1, &err) == 0 ? 0 : -1;
}

/* Node and period of the state's orbit under the mean-Keplerian model: the
 * reference node moved on by whole nodal periods, so that the node time and
 * the seconds since it add up to the state's time. The second reference of a
 * double model is the one of a state past the first one's orbit. */
void mko_node(const ko_propag_rec &r, double *anx_ut1, double *period) {
    // With reference orbit 100, state orbit 103 and a nodal period of 6000 s, the node lies 3 *
    // 6000 / 86400 = 0.2083 days after the reference node. A state before the reference orbit
    // gives a negative count and an earlier node.
    const ko_mko_rec *m = &r.mko;
    // Reference node, reference orbit and period must all come from the same record, so the switch
    // is made once, through the pointer.
    if (r.double_state == 1 && r.mko2 && r.orbit != r.mko.ref_orbit) m = r.mko2;
    *period = m->nodal_period;
    *anx_ut1 =
        m->anx_time.time + static_cast<double>(r.orbit - m->ref_orbit) * m->nodal_period / kDay;
}

/* Node (UTC) and period of the precise model's state orbit from the id's node
 * caches; false when they do not both hold that orbit. */
bool cached_node(const ko_propag_rec &r, double *anx_utc, double *period) {
    // Both caches must match the state's orbit, or the node of one orbit could be paired with the
    // duration of another. On a miss the outputs are left alone and the caller turns to the orbit
    // information.
    if (r.anx_cache.valid != 1 || r.duration_cache.valid != 1 || r.anx_cache.abs_orbit != r.orbit ||
        r.duration_cache.abs_orbit != r.orbit)
        return false;
    *anx_utc = r.anx_cache.time;
    *period = r.duration_cache.duration;
    // The cached node is passed on as UTC, so the caller does not convert it, unlike the
    // mean-Keplerian node.
    return true;
}

/* The workers' groups in their order, the sub-id's osculating elements in
 * theirs; -1 when one failed. */
long state_groups(ko_extra_work *w, long level, const long *flags, const double *osc,
                  double *extra) {
    ko_err_struct err;
    // The order matters because the workers pass values through the work record: the Sun worker
    // reads the geodetic part, and the Moon worker reads the Sun's position.
    if (flags[KO_EXTRA_FLAG_GEO] && KO_EXTRA_Add_Geo(w, level, extra, &err) < 0) return -1;
    if (flags[KO_EXTRA_FLAG_FIXED] && KO_EXTRA_Add_Roraz_fixed(w, level, extra, &err) < 0)
        return -1;
    // No status is checked for this group, so it cannot end the sequence.
    if (flags[KO_EXTRA_FLAG_GEO_AUX]) KO_EXTRA_Add_Geo_aux(w, extra);
    if (flags[KO_EXTRA_FLAG_SUN] && KO_EXTRA_Add_Sun(w, extra, &err) < 0) return -1;
    if (flags[KO_EXTRA_FLAG_MOON] && KO_EXTRA_Add_Moon(w, extra, &err) < 0) return -1;
    if (flags[KO_EXTRA_FLAG_OSC]) std::copy(osc, osc + 6, extra + kOsculating);
    if (flags[KO_EXTRA_FLAG_INERTIAL] && KO_EXTRA_Add_Inertial_aux(w, extra, &err) < 0) return -1;
    return 0;
}

/* The results computed from the state itself, with the work record (and
 * the model it may need) made only when one of them is asked for. */
long state_results(const ko_propag_id *propag_id, long level, const long *flags, double *extra) {
    const ko_propag_rec &r = record_of(propag_id);
    ko_orbit_id orbit = orbit_of(propag_id);
    double osc[6] = {0, 0, 0, 0, 0, 0};
    // Computed before the work record exists, since it draws on the propagation record and orbit
    // id. A failure here returns before any state slot is filled.
    if (flags[KO_EXTRA_FLAG_OSC] && KO_Propag_osc_elements(&r, &orbit, osc) < 0) return -1;
    // When only osculating elements are wanted, the time conversion and the model are skipped, so
    // neither can make the request fail.
    if (!extra_needs_state(flags)) {
        if (flags[KO_EXTRA_FLAG_OSC]) std::copy(osc, osc + 6, extra + kOsculating);
        return 0;
    }
    kl_time_id time_id = ko_orbit_get_time_id(&orbit);
    double ut1 = 0.0;
    if (state_ut1(propag_id, &time_id, &ut1) < 0) return -1;
    // One work record serves all the groups, which keeps them on the same model and lets them
    // share intermediate values. It must outlive state_groups, which receives a pointer into it.
    ExtraWork work(&orbit, ut1, r.pos, r.vel, r.acc);
    return state_groups(work.get(), level, flags, osc, extra);
}

} // namespace

extern "C" {

long KO_EXTRA_Add_Geo(ko_extra_work *w, long level, double extra[KO_EXTRA_NUM_EXTRA],
                      ko_err_struct *err) {
    // The lambda captures by reference, which holds because fill runs it before returning.
    return fill(add_geo::kId, add_geo::kWorker, err,
                [&](ko_err_struct *e) { return KO_EXTRA_Geo(w, level, extra, e); });
}

long KO_EXTRA_Add_Geo_aux(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA]) {
    // No error record is involved, so the worker's status is simply handed back.
    return KO_EXTRA_Geo_aux(w, extra);
}

long KO_EXTRA_Add_Roraz_fixed(ko_extra_work *w, long level, double extra[KO_EXTRA_NUM_EXTRA],
                              ko_err_struct *err) {
    return fill(add_fixed::kId, add_fixed::kWorker, err,
                [&](ko_err_struct *e) { return KO_EXTRA_Roraz_fixed(w, level, extra, e); });
}

long KO_EXTRA_Add_Sun(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA], ko_err_struct *err) {
    return fill(add_sun::kId, add_sun::kWorker, err,
                [&](ko_err_struct *e) { return KO_EXTRA_Sun(w, extra, e); });
}

long KO_EXTRA_Add_Moon(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA], ko_err_struct *err) {
    return fill(add_moon::kId, add_moon::kWorker, err,
                [&](ko_err_struct *e) { return KO_EXTRA_Moon(w, extra, e); });
}

long KO_EXTRA_Add_Inertial_aux(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA],
                               ko_err_struct *err) {
    return fill(add_inertial::kId, add_inertial::kWorker, err,
                [&](ko_err_struct *e) { return KO_EXTRA_Inertial_aux(w, extra, e); });
}

long KO_EXTRA_Add_ANX_timing(const ko_propag_id *propag_id, long orbit_mode,
                             double model_out[KO_EXTRA_NUM_MODEL], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(add_anx_timing::kId, err, nullptr, 0, &ctx);
    const ko_propag_rec &r = record_of(propag_id);
    ko_orbit_id orbit = orbit_of(propag_id);
    kl_time_id time_id = ko_orbit_get_time_id(&orbit);
    kl_err_struct terr;
    const long base = KO_Propag_base_model(r.header.mode);
    // Only the node and period are set in this branch; the seconds since the node were already
    // written by KO_propag_extra from the record.
    if (base == KO_PROPAG_MODEL_MEAN_KEPL) {
        double anx = 0.0, period = 0.0, utc = 0.0;
        mko_node(r, &anx, &period);
        if (KL_Get_time_in_ref(&time_id, KL_REF_UT1, KL_REF_UTC, anx, &utc, &terr) != 0)
            return KO_Store_function_error(&ctx, add_anx_timing::kTime, nullptr);
        model_out[kAnxTime] = utc;
        model_out[kPeriod] = period;
    } else if (base == KO_PROPAG_MODEL_PRECISE) {
        double anx = 0.0, period = 0.0, utc = 0.0;
        // The orbit information is asked only when the caches miss, because the second operand is
        // not evaluated after a hit.
        if (!cached_node(r, &anx, &period) && extra_orbit_node(&orbit, r.orbit, &anx, &period) < 0)
            return KO_Store_function_error(&ctx, add_anx_timing::kOrbitInfo, nullptr);
        model_out[kAnxTime] = anx;
        // The state's time is in UT1 and the node in UTC, so the state is converted before the two
        // are subtracted.
        if (KL_Get_time_in_ref(&time_id, KL_REF_UT1, KL_REF_UTC, r.time, &utc, &terr) != 0)
            return KO_Store_function_error(&ctx, add_anx_timing::kTime, nullptr);
        // A state 0.025 days after the node gives 0.025 * 86400 = 2160 s.
        model_out[kSecAnx] = (utc - anx) * kDay;
        model_out[kPeriod] = period;
    }
    // Applied last so that it overrides either branch. The seconds since the node are kept, and a
    // failed conversion above is still reported for a geostationary orbit. With other base models
    // the slots keep the zeros from the caller.
    if (orbit_mode == kGeostationary) model_out[kPeriod] = model_out[kAnxTime] = 0.0;
    return 0;
}

long KO_EXTRA_Add_MKE(const ko_propag_id *propag_id, long orbit_mode,
                      double model_out[KO_EXTRA_NUM_MODEL], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(add_mke::kId, err, nullptr, 0, &ctx);
    const ko_propag_rec &r = record_of(propag_id);
    const long base = KO_Propag_base_model(r.header.mode);
    // The element slots are addressed from here as 0 to 5.
    double *mean = model_out + kMean;
    if (base == KO_PROPAG_MODEL_MEAN_KEPL) {
        // This model keeps its mean elements in the record, so they only need to be laid out in
        // slot order, with no conversion that could fail.
        const kl_kepl_elements &m = r.mko.last_mean;
        const double el[6] = {m.a, m.e, m.i, m.raan, m.w, m.m};
        std::copy(el, el + 6, mean);
    } else if (base == KO_PROPAG_MODEL_PRECISE) {
        ko_orbit_id orbit = orbit_of(propag_id);
        kl_time_id time_id = ko_orbit_get_time_id(&orbit);
        kl_model_id model_id = ko_orbit_get_model_id(&orbit);
        // The elements are derived from an inertial state. Roraz-fixed velocities contain the
        // rotation of the frame, so position and velocity are taken to true of date first.
        long mode = 2, from = RORAZ_FIXED, to = TRUE_DATE, ref = KL_REF_UT1;
        double t = r.time, p[3], v[3], a[3], tp[3], tv[3], ta[3];
        // The record is reached through a const reference, so the conversion works on copies and
        // the stored state stays as it is.
        std::copy(r.pos, r.pos + 3, p);
        std::copy(r.vel, r.vel + 3, v);
        std::copy(r.acc, r.acc + 3, a);
        if (kl_change_cart_cs(&model_id, &time_id, &mode, &from, &to, &ref, &t, p, v, a, tp, tv,
                              ta) < 0)
            return KO_Store_function_error(&ctx, add_mke::kChangeCs, nullptr);
        long kind = 1, ierr[1];
        double el[6];
        if (kl_cart_to_kepl(&model_id, tp, tv, &kind, el, ierr) < 0)
            return KO_Store_function_error(&ctx, add_mke::kKeplerian, nullptr);
        // Copied only after both conversions succeed, so a failure leaves the six slots as they
        // were.
        std::copy(el, el + 6, mean);
    }
    if (orbit_mode == kGeostationary) std::fill(mean, mean + 6, 0.0);
    return 0;
}

long KO_propag_extra(const ko_propag_id *propag_id, long mask, double model_out[KO_EXTRA_NUM_MODEL],
                     double extra_out[KO_EXTRA_NUM_EXTRA], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(propag_extra::kId, err, nullptr, 0, &ctx);
    // This has to come before record_of, which follows the id's pointer without a check.
    if (!KO_Propag_init_status(propag_id))
        return KO_Store_function_error(&ctx, propag_extra::kNotInit, nullptr);
    std::fill(model_out, model_out + KO_EXTRA_NUM_MODEL, 0.0);
    std::fill(extra_out, extra_out + KO_EXTRA_NUM_EXTRA, 0.0);
    const ko_propag_rec &r = record_of(propag_id);
    const long base = KO_Propag_base_model(r.header.mode);
    model_out[kOrbit] = static_cast<double>(r.orbit);
    // For the precise model the seconds since the node are worked out with the node timing, so
    // they stay 0 unless that group is asked for.
    if (base != KO_PROPAG_MODEL_PRECISE) model_out[kSecAnx] = r.sec_anx;
    long level = 0, flags[KO_EXTRA_NUM_FLAGS];
    ko_err_struct local;
    if (KO_Orbit_EXTRA_Choice(mask, &level, flags, &local) < 0)
        return KO_Store_function_error(&ctx, propag_extra::kExtra, nullptr);
    // Runs whatever the mask holds; with no state group and no osculating elements requested it
    // returns 0 without touching extra_out.
    if (state_results(propag_id, level, flags, extra_out) < 0)
        return KO_Store_function_error(&ctx, propag_extra::kExtra, nullptr);
    ko_orbit_id orbit = orbit_of(propag_id);
    const long orbit_mode = ko_orbit_get_mode(&orbit);
    if (flags[KO_EXTRA_FLAG_ANX] &&
        KO_EXTRA_Add_ANX_timing(propag_id, orbit_mode, model_out, &local) < 0)
        return KO_Store_function_error(&ctx, propag_extra::kExtra, nullptr);
    if (flags[KO_EXTRA_FLAG_MKE] &&
        KO_EXTRA_Add_MKE(propag_id, orbit_mode, model_out, &local) < 0) {
        // The return value alone does not tell the two failures apart, so the local record is
        // asked whether the frame change was the one stored.
        const bool frame = KO_Err_stored(add_mke::kId, add_mke::kChangeCs, &local) == 1;
        return KO_Store_function_error(
            &ctx, frame ? propag_extra::kChangeCs : propag_extra::kKeplerian, nullptr);
    }
    return 0;
}

} // extern "C"
