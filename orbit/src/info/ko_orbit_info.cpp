/*
 * ko_orbit_info: the ascending node and description of one orbit, by the
 * computation of the orbit id's mode, with the spacecraft midnight when the
 * orbit id is configured for it; and its configuration switch.
 */
#include "info/info_ids.h"
#include "kelvo_orbit_info.h"
#include "kl_math.h"
#include "kl_sat.h"
#include "ko_orbit_id.h"
#include "ko_orbit_info.h"
#include "ko_run.h"
#include "ko_sza.h"
#include "sza/sza_ids.h"

namespace {

using namespace kelvo::ko;

/* Which computation an orbit mode takes. */
enum class Road { kOsf, kSv, kRof, kTle, kPrecise, kNone };

// Groups the modes by the routine that compute() calls for them. The modes without a named case
// are settled by number: 33 to 38 inclusive go to the precise computation, and any other value
// gives kNone, which compute() reports as kMode.
Road road_of(long mode) {
    switch (mode) {
    case KO_ORBIT_INIT_OSF_LIKE:
    case KO_ORBIT_INIT_OSF_MODE:
    case KO_ORBIT_INIT_OSF_OSV_MODE:
        return Road::kOsf;
    case KO_ORBIT_INIT_CART_MODE:
    case KO_ORBIT_INIT_POF_MODE:
    case KO_ORBIT_INIT_POF_DORIS_MODE:
    case KO_ORBIT_INIT_POFS_MODE:
        return Road::kSv;
    case KO_ORBIT_INIT_ROF_MODE:
    case KO_ORBIT_INIT_DORIS_MODE:
    case KO_ORBIT_INIT_OEM_MODE:
        return Road::kRof;
    case KO_ORBIT_INIT_TLE_MODE:
    case KO_ORBIT_INIT_SGP4_MODE:
    case KO_ORBIT_INIT_SDP4_MODE:
        return Road::kTle;
    default:
        return mode >= 33 && mode <= 38 ? Road::kPrecise : Road::kNone;
    }
}

/* Runs the computation of the orbit mode; -1 after code 1 or 4 of
 * ko_orbit_info, -2 when the computation itself failed. */
long compute(ko_orbit_id *orbit_id, const ko_orbit_id_rec *r, long orbit, double result[],
             ko_err_data *ctx) {
    namespace ids = orbit_info;
    kelvo_err_struct callee;
    long status = 0;
    switch (road_of(r->header.mode)) {
    case Road::kOsf: {
        // The order of these tests matters: osf[0] is read only once the array is known to exist
        // and to hold a record. An orbit before the first record's is refused.
        if (orbit < 0 || !r->osf || !r->osf_anx || r->num_rec < 1 || orbit < r->osf[0].abs_orbit)
            return KO_Store_function_error(ctx, ids::kOutOfLimits, nullptr);
        // k becomes the index of the last record starting at or before the orbit, which relies on
        // the records ascending by abs_orbit. With records at orbits 1, 100 and 200, orbit 150
        // counts only the second, so k is 1.
        long k = 0;
        for (long j = 1; j < r->num_rec; ++j)
            if (r->osf[j].abs_orbit <= orbit) ++k;
        status = KO_Orbit_info_results(orbit_id, k, orbit, result, &callee);
        break;
    }
    case Road::kSv: {
        long i = 0;
        // Stops at the first state vector not before the orbit. The test below then demands an
        // exact match: with orbits 10, 11 and 13, a request for 12 stops at 13 and is refused.
        while (i < r->num_rec && r->osv && r->osv[i].abs_orbit < orbit)
            ++i;
        if (!r->osv || i >= r->num_rec || r->osv[i].abs_orbit != orbit)
            return KO_Store_function_error(ctx, ids::kOutOfLimits, nullptr);
        status = KO_Orbit_info_results_from_sv(orbit_id, i, result, &callee);
        break;
    }
    case Road::kRof:
        status = KO_Orbit_info_results_from_rof_sv(orbit_id, orbit, result, &callee);
        break;
    case Road::kTle:
        status = KO_Orbit_info_results_from_tle(orbit_id, orbit, result, &callee);
        break;
    case Road::kPrecise:
        // The address is that of compute()'s own copy, so the caller's orbit number cannot change
        // here.
        status = KO_Orbit_info_results_from_sv_precise(orbit_id, &orbit, result, &callee);
        break;
    case Road::kNone:
        return KO_Store_function_error(ctx, ids::kMode, nullptr);
    }
    // Only a negative status counts as failure. A positive one passes as success, and the callee's
    // messages end with the local structure.
    if (status < 0) {
        KO_Store_function_error(ctx, ids::kVariant, nullptr);
        return -2;
    }
    return 0;
}

} // namespace

extern "C" {

// Mean local solar time in hours from a right ascension in degrees. At ut1 = 0.5 the mean sun
// stands at 280.46592, so an equal ra leaves 180 degrees, and 180 / 15 gives 12 h, noon.
double KO_Mlst_from_ra(double ra, double ut1) {
    const double mean_sun = 280.46592 + 0.9856473516 * (ut1 - 0.5);
    return KL_to_360(ra - mean_sun + 180.0) / 15.0;
}

// Lays out elements 0 to 24 and leaves 25 to ko_orbit_info, which also reads the node time back
// from 5 and the duration from 24. Moving an index here means changing it there too.
void KO_Orbit_info_fill(double repeat_cycle, double cycle_length, double mlst_drift, double mlst,
                        double anx_longitude, double anx_time, const double pos[3],
                        const double vel[3], const kl_kepl_elements *mean,
                        const kl_kepl_elements *osc, double duration, double result[]) {
    result[0] = repeat_cycle;
    result[1] = cycle_length;
    result[2] = mlst_drift;
    result[3] = mlst;
    result[4] = anx_longitude;
    result[5] = anx_time;
    for (int i = 0; i < 3; ++i) {
        result[6 + i] = pos[i];
        result[9 + i] = vel[i];
    }
    // Both element sets are written in this order: mean at 12 to 17, osculating at 18 to 23.
    const double m[6] = {mean->a, mean->e, mean->i, mean->raan, mean->w, mean->m};
    const double o[6] = {osc->a, osc->e, osc->i, osc->raan, osc->w, osc->m};
    for (int i = 0; i < 6; ++i) {
        result[12 + i] = m[i];
        result[18 + i] = o[i];
    }
    result[24] = duration;
}

// For callers with plain element arrays and no repeat cycle, cycle length or drift to give: those
// three results are set to 0.
void KO_Orbit_info_fill_arrays(double mlst, double anx_longitude, double anx_time,
                               const double pos[3], const double vel[3], const double mean[6],
                               const double osc[6], double duration, double result[]) {
    kl_kepl_elements m, o;
    KL_Set_kepl_elements(0, -1, mean, &m);
    KL_Set_kepl_elements(0, -1, osc, &o);
    KO_Orbit_info_fill(0.0, 0.0, 0.0, mlst, anx_longitude, anx_time, pos, vel, &m, &o, duration,
                       result);
}

long ko_orbit_info(ko_orbit_id *orbit_id, long *abs_orbit, double result[26], long ierr[1]) {
    namespace ids = orbit_info;
    kelvo_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, &err, ierr, 1, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return KO_Store_function_error(&ctx, ids::kNotInitialised, nullptr);
    long sat = r->header.sat_id;
    kl_err_struct local;
    // A return of 0 is the answer that marks the satellite as geostationary, and it ends the call.
    if (KL_Check_Geo_sat_id(&sat, &local) == 0)
        return KO_Store_function_error(&ctx, ids::kGeostationary, nullptr);
    /* No orbit asked for, or nowhere to put the results: no orbit of the id. */
    if (!abs_orbit || !result) return KO_Store_function_error(&ctx, ids::kOutOfLimits, nullptr);
    // compute() has already stored its code for either negative value, so nothing is added here.
    if (compute(orbit_id, r, *abs_orbit, result, &ctx) < 0) return -1;
    // Without the option, element 25 is still written, as 0, so it never keeps the caller's old
    // content after a success.
    if (r->orbit_info_option != 1) {
        result[25] = 0.0;
        return 0;
    }
    kelvo_err_struct sza;
    const double anx = result[5], duration = result[24];
    const long s = KO_Get_SZA_90(orbit_id, &anx, &duration, &result[25], &sza);
    if (s < 0) return KO_Store_function_error(&ctx, ids::kMidnight, nullptr);
    // A positive status matters only if it carries the no-midnight code; other warnings are
    // dropped. Elements 0 to 24 are already filled by this point.
    if (s > 0 && KO_Err_stored(get_sza_90::kId, get_sza_90::kNoMidnight, &sza))
        return KO_Store_function_error(&ctx, ids::kNoMidnight, nullptr);
    return 0;
}

long ko_orbit_info_run(long *run_id, long *abs_orbit, double result[26], long ierr[1]) {
    ko_orbit_id orbit{nullptr};
    // When the run id yields no orbit id, the call ends before ierr is written.
    if (!KO_Run_orbit_id(run_id, &orbit)) return -1;
    return ko_orbit_info(&orbit, abs_orbit, result, ierr);
}

long ko_orbit_info_configure(ko_orbit_id *orbit_id, long *item, long *option, long ierr[1]) {
    namespace ids = info_configure;
    kelvo_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, &err, ierr, 1, &ctx);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return KO_Store_function_error(&ctx, ids::kNotInitialised, nullptr);
    if (!item || *item != 0) return KO_Store_function_error(&ctx, ids::kItem, nullptr);
    if (!option || (*option != 0 && *option != 1))
        return KO_Store_function_error(&ctx, ids::kOption, nullptr);
    // The switch lives in the orbit id's record, so it applies to later ko_orbit_info calls on
    // that record until it is set again.
    r->orbit_info_option = *option;
    return 0;
}

} // extern "C"
