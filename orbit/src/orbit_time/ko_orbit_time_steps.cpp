/*
 * The ANX time of an absolute orbit from each kind of orbit data, and the
 * orbit position's offset after it. Times are days since 2000-01-01 00:00;
 * each step reports the reference of its result.
 */
#include "kl_time_conv.h"
#include "ko_anx_crossings.h"
#include "ko_orbit_id.h"
#include "ko_orbit_time.h"
#include "ko_mko.h"
#include "ko_propag.h"
#include "ko_refstate.h"
#include "orbit_time/orbit_time_ids.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSecondsPerDay = 86400.0;
/* An offset this far past the nodal period (s) is taken as the next node. */
constexpr double kPeriodMargin = 5e-4;
constexpr double kOnNode = 1e-4;     // m of z: a state vector at the node
constexpr double kLastDay = 36524.0; // 2100-01-01, the end of a search from the last state

double offset_seconds(long seconds, long microseconds) {
    return static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6;
}

/* The node (UT1), its orbit and the nodal period (s) of the mean orbit
 * through a state vector: the node nearest the state, which for a state in
 * the second half of its orbit starts the next one. */
bool mean_node(ko_orbit_id *orbit_id, const kd_osv_rec &sv, double *anx, long *node_orbit,
               double *period) {
    kl_model_id model = ko_orbit_get_model_id(orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    double ut1 = 0.0, acc[3];
    ko_mko_rec mko{};
    kl_kepl_elements osc{};
    ko_err_struct local;
    if (KO_Propag_cart_init_MKO(&model, &time_id, 2, sv.ut1, sv.pos, sv.vel, &ut1, &mko, &osc, acc,
                                &local) < 0)
        return false;
    *anx = mko.anx_time.time;
    *node_orbit = KO_Mko_node_orbit(&mko, sv.ut1, sv.abs_orbit);
    *period = mko.nodal_period;
    return true;
}

} // namespace

extern "C" {

long KO_Orbit_to_time_OSF(ko_orbit_id *orbit_id, long orbit, long seconds, long microseconds,
                          long *time_ref, double *time, ko_err_struct *err) {
    namespace ids = orbit_to_time_osf;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    const long mode = r ? r->header.mode : -1;
    if ((mode != 1 && mode != 3 && mode != 8) || !r->osf || !r->osf_anx || r->num_rec < 1)
        return KO_Store_function_error(&ctx, ids::kNotOsf, nullptr);
    if (orbit < r->osf[0].abs_orbit)
        return KO_Store_function_error(&ctx, ids::kBeforeFirstChange, nullptr);
    long g = 0;
    for (long i = 1; i < r->num_rec; ++i)
        if (r->osf[i].abs_orbit <= orbit) g = i;
    double anx = r->osf[g].anx_tai;
    double period = r->osf_anx[g].nodal_period;
    if (orbit != r->osf[g].abs_orbit) {
        /* The node of a later orbit from the mean orbit simulated for it. */
        long sat = r->header.sat_id, found = 0;
        kl_model_id model = ko_orbit_get_model_id(orbit_id);
        kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
        ko_mko_rec state{};
        ko_err_struct local;
        if (KO_Init_ANX(&sat, &model, &time_id, KO_REF_BY_ORBIT, 0, 0.0, orbit, 1, &r->osf[g],
                        &r->osf_anx[g], &state, &found, &anx, &local) < 0)
            return KO_Store_function_error(&ctx, ids::kAnxTime, nullptr);
        period = state.nodal_period;
    }
    const double s = offset_seconds(seconds, microseconds);
    if (s - period > kPeriodMargin)
        return KO_Store_function_error(&ctx, ids::kBeyondPeriod, nullptr);
    *time_ref = 0;
    if (s - period > 0.0) {
        KO_Store_function_error(&ctx, ids::kNearPeriod, nullptr);
        *time = anx + period / kSecondsPerDay;
    } else {
        *time = anx + s / kSecondsPerDay;
    }
    return 0;
}

/* The mean orbit through the first state vector of the orbit, no check
 * against its nodal period. */
long KO_Orbit_to_time_POF(ko_orbit_id *orbit_id, long orbit, long seconds, long microseconds,
                          long *time_ref, double *time, ko_err_struct *err) {
    namespace ids = orbit_to_time_pof;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !r->osv || r->num_rec < 1)
        return KO_Store_function_error(&ctx, ids::kBeforeFirstOsv, nullptr);
    long k = -1;
    for (long i = 0; i < r->num_rec && k < 0; ++i)
        if (r->osv[i].abs_orbit == orbit) k = i;
    if (k < 0) {
        if (orbit < r->osv[0].abs_orbit)
            return KO_Store_function_error(&ctx, ids::kBeforeFirstOsv, nullptr);
        if (orbit > r->osv[r->num_rec - 1].abs_orbit)
            return KO_Store_function_error(&ctx, ids::kAfterLastOsv, nullptr);
        return KO_Store_function_error(&ctx, ids::kInitAnx, nullptr);
    }
    double anx = 0.0, period = 0.0;
    long node_orbit = 0;
    if (!mean_node(orbit_id, r->osv[k], &anx, &node_orbit, &period))
        return KO_Store_function_error(&ctx, ids::kInitAnx, nullptr);
    if (node_orbit != orbit) {
        /* A state in the second half of its orbit: its node starts the next
         * one. As time to orbit counts it, the orbit starts at the node of
         * the state before when that is the orbit's, else a period earlier. */
        double previous = 0.0, previous_period = 0.0;
        long previous_orbit = 0;
        if (k > 0 &&
            !mean_node(orbit_id, r->osv[k - 1], &previous, &previous_orbit, &previous_period))
            return KO_Store_function_error(&ctx, ids::kInitAnx, nullptr);
        anx = k > 0 && previous_orbit == orbit ? previous : anx - period / kSecondsPerDay;
    }
    *time_ref = 2;
    *time = anx + offset_seconds(seconds, microseconds) / kSecondsPerDay;
    return 0;
}

long KO_Orbit_to_time_ROF(ko_orbit_id *orbit_id, long orbit, long seconds, long microseconds,
                          long *time_ref, double *time, ko_err_struct *err) {
    namespace ids = orbit_to_time_rof;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || r->num_anx < 1 || !r->anx_orbit || !r->anx_time || !r->anx_duration)
        return KO_Store_function_error(&ctx, ids::kBeforeFirstOsv, nullptr);
    long k = -1;
    for (long i = 0; i < r->num_anx && k < 0; ++i)
        if (r->anx_orbit[i] == orbit) k = i;
    if (k < 0) {
        if (orbit < r->anx_orbit[0])
            return KO_Store_function_error(&ctx, ids::kBeforeFirstOsv, nullptr);
        /* After the last entry, or a gap in the list: no node to start from. */
        return KO_Store_function_error(&ctx, ids::kAfterLastOsv, nullptr);
    }
    const double s = offset_seconds(seconds, microseconds);
    if (s > r->anx_duration[k]) KO_Store_function_error(&ctx, ids::kBeyondDuration, nullptr);
    *time_ref = 2;
    *time = r->anx_time[k] + s / kSecondsPerDay;
    return 0;
}

/* The start is the last state vector before the orbit, or the orbit's own
 * when it lies on the node; the search stops at the orbit's node or at the
 * next state vector. A last crossing of another orbit (the data skip the
 * node) is no node of this orbit and is refused like a failed search. */
long KO_Orbit_to_time_Propag_Precise(ko_orbit_id *orbit_id, long orbit, long seconds,
                                     long microseconds, long *time_ref, double *time,
                                     ko_err_struct *err) {
    namespace ids = orbit_to_time_precise;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const long model = ko_orbit_get_propag_model(orbit_id);
    if (model != 3 && model != 13) return KO_Store_function_error(&ctx, ids::kNotPrecise, nullptr);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    const long n = r && r->osv ? r->num_rec : 0;
    long k = -1;
    for (long i = 0; i < n; ++i)
        if (r->osv[i].abs_orbit < orbit) k = i;
    if (k + 1 < n && r->osv[k + 1].abs_orbit == orbit && std::fabs(r->osv[k + 1].pos[2]) < kOnNode)
        ++k;
    if (k < 0) return KO_Store_function_error(&ctx, ids::kNoOsv, nullptr);

    const double end = k + 1 < n ? r->osv[k + 1].utc : kLastDay;
    anx::Crossings c;
    if (!anx::search(orbit_id, r->osv[k], end, orbit, &c) || !c.found() ||
        c.orbits[c.last()] != orbit)
        return KO_Store_function_error(&ctx, ids::kGetAnx, nullptr);
    const double utc =
        c.times[c.last()] +
        (static_cast<double>(seconds) + static_cast<double>(microseconds) * 1e-6) / kSecondsPerDay;
    anx::cache_last(r, c);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    kl_err_struct terr;
    if (!time_ref || !time ||
        KL_Get_time_in_ref(&time_id, KL_REF_UTC, static_cast<int>(*time_ref), utc, time, &terr) !=
            0)
        return KO_Store_function_error(&ctx, ids::kTimeTransformation, nullptr);
    return 0;
}

} // extern "C"
