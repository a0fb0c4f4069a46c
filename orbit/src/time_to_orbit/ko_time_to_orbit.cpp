/*
 * The public time-to-orbit conversion: input checks, the step of the orbit
 * data with its outcome in the public codes, and the offset split into whole
 * seconds and rounded microseconds.
 */
#include "kelvo_orbit_time_to_orbit.h"
#include "kl_sat.h"
#include "ko_orbit_id.h"
#include "ko_propag.h"
#include "ko_run.h"
#include "ko_time_to_orbit.h"
#include "ko_tle_orbit.h"
#include "time_to_orbit/time_to_orbit_ids.h"
#include "tle/tle_ids.h"

#include <cmath>

namespace {

using namespace kelvo::ko;
namespace ids = time_to_orbit;

/* Processing times the orbit library accepts (days since 2000). */
constexpr double kFirstDay = -18262.0;
constexpr double kLastDay = 36524.0;

bool stored(long id, long code, const ko_err_struct &step) {
    return KO_Err_stored(id, code, &step) == 1;
}

/* Public code of an orbit scenario step that did not end cleanly. */
long osf_code(const ko_err_struct &step) {
    return stored(time_to_orbit_osf::kId, time_to_orbit_osf::kBeforeFirstAnx, step)
               ? ids::kBeforeFirstAnx
               : ids::kComputeOrbit;
}

/* Public warning of a predicted-list step that returned +1: its own two
 * warnings keep their meaning, anything else (a model warning) is general. */
long pof_warning(const ko_err_struct &step) {
    namespace pof = time_to_orbit_pof;
    if (stored(pof::kId, pof::kBeforeFirstOsv, step)) return ids::kBeforeFirstOsv;
    if (stored(pof::kId, pof::kAfterLastOsv, step)) return ids::kAfterLastOsv;
    return ids::kWithWarnings;
}

/* Whole seconds and microseconds of x seconds, rounded to the nearest
 * microsecond with a carry at one second; negative offsets round the same
 * way, away from zero at the half. */
void split_seconds(double x, long *seconds, long *microseconds) {
    double whole = std::trunc(x);
    double micro = std::trunc((x - whole) * 1e6 + (x < 0.0 ? -0.5 : 0.5));
    if (micro >= 1e6) {
        micro -= 1e6;
        whole += 1.0;
    } else if (micro <= -1e6) {
        micro += 1e6;
        whole -= 1.0;
    }
    *seconds = static_cast<long>(whole);
    *microseconds = static_cast<long>(micro);
}

} // namespace

extern "C" {

long KO_Time_to_orbit_by_mode(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                              long *abs_orbit, double *sec_anx, ko_err_data *ctx) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    const long mode = r ? r->header.mode : -1;
    ko_err_struct step;
    long status = 0;
    switch (mode) {
    case 1:
    case 3:
    case 8:
        status = KO_Time_to_orbit_OSF(orbit_id, time_ref, time, abs_orbit, sec_anx, &step);
        return status == 0 ? 0 : KO_Store_function_error(ctx, osf_code(step), nullptr);
    case 2:
    case 4:
    case 9:
        status = KO_Time_to_orbit_POF(orbit_id, time_ref, time, abs_orbit, sec_anx, &step);
        if (status < 0) return KO_Store_function_error(ctx, ids::kComputeOrbit, nullptr);
        return status == 0 ? 0 : KO_Store_function_error(ctx, pof_warning(step), nullptr);
    case 5:
    case 6:
    case 32:
        status = KO_Time_to_orbit_ROF(orbit_id, time_ref, time, abs_orbit, sec_anx, &step);
        return status < 0 ? KO_Store_function_error(ctx, ids::kComputeOrbit, nullptr) : 0;
    case 11:
    case 40:
    case 41:
        status = KO_Time_to_orbit_TLE(orbit_id, time_ref, time, abs_orbit, sec_anx, &step);
        if (status < 0) return KO_Store_function_error(ctx, ids::kComputeOrbit, nullptr);
        if (status > 0 && stored(time_to_orbit_tle::kId, time_to_orbit_tle::kOverOneDay, step))
            return KO_Store_function_error(ctx, ids::kTleOverOneDay, nullptr);
        return 0;
    case 28:
        return KO_Store_function_error(ctx, ids::kNoOrbitInfo, nullptr);
    default:
        if (mode >= 33 && mode <= 38) {
            status = KO_Time_to_orbit_Propag_Precise(orbit_id, time_ref, time, abs_orbit, sec_anx,
                                                     &step);
            return status < 0 ? KO_Store_function_error(ctx, ids::kComputeOrbit, nullptr) : 0;
        }
        /* A predicted orbit fitted to DORIS data, a fixed position, a user
         * list of state vectors: no orbit numbering. */
        return KO_Store_function_error(ctx, ids::kNoStep, nullptr);
    }
}

long ko_time_to_orbit(ko_orbit_id *orbit_id, long *time_ref, double *time, long *abs_orbit,
                      long *seconds, long *microseconds, long ierr[1]) {
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, &err, ierr, 1, &ctx);
    if (abs_orbit) *abs_orbit = 0;
    if (seconds) *seconds = 0;
    if (microseconds) *microseconds = 0;
    ko_err_struct local;
    if (!time_ref || KO_Check_time_ref(time_ref, &local) != 0)
        return KO_Store_function_error(&ctx, ids::kWrongTimeRef, nullptr);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return KO_Store_function_error(&ctx, ids::kNotInit, nullptr);
    if (!time || !(*time >= kFirstDay && *time < kLastDay))
        return KO_Store_function_error(&ctx, ids::kTimeRange, nullptr);
    long sat = r->header.sat_id;
    kl_err_struct sat_err;
    if (KL_Check_Geo_sat_id(&sat, &sat_err) == 0)
        return KO_Store_function_error(&ctx, ids::kGeoSatellite, nullptr);
    if (!abs_orbit || !seconds || !microseconds)
        return KO_Store_function_error(&ctx, ids::kComputeOrbit, nullptr);

    long orbit = 0;
    double x = 0.0;
    const long status = KO_Time_to_orbit_by_mode(orbit_id, time_ref, time, &orbit, &x, &ctx);
    if (status < 0) return status;
    *abs_orbit = orbit;
    split_seconds(x, seconds, microseconds);
    return status;
}

long ko_time_to_orbit_run(long *run_id, long *time_ref, double *time, long *abs_orbit,
                          long *seconds, long *microseconds, long ierr[1]) {
    ko_orbit_id orbit{nullptr};
    if (!KO_Run_orbit_id(run_id, &orbit)) return -1;
    return ko_time_to_orbit(&orbit, time_ref, time, abs_orbit, seconds, microseconds, ierr);
}

} // extern "C"
