/* The public orbit-to-time conversion: input checks, the step of the orbit
 * data and the change to the requested time reference. */
#include "kelvo_orbit_to_time.h"
#include "kl_sat.h"
#include "kl_time_conv.h"
#include "ko_orbit_id.h"
#include "ko_orbit_time.h"
#include "ko_propag.h"
#include "ko_run.h"
#include "ko_tle_orbit.h"
#include "orbit_time/orbit_time_ids.h"

namespace {

using namespace kelvo::ko;
namespace ids = orbit_to_time;

/* The public code of a failed orbit scenario step: its offset and first
 * change refusals keep their meaning, any other failure is a failed time. */
long osf_public_code(const ko_err_struct &step) {
    if (KO_Err_stored(orbit_to_time_osf::kId, orbit_to_time_osf::kBeyondPeriod, &step) == 1)
        return ids::kBeyondPeriod;
    if (KO_Err_stored(orbit_to_time_osf::kId, orbit_to_time_osf::kBeforeFirstChange, &step) == 1)
        return ids::kBeforeFirstChange;
    return ids::kComputeTime;
}

/* The step of the orbit mode; -1 with *code set when it fails or the mode
 * has none. */
long run_step(ko_orbit_id *orbit_id, long mode, long orbit, long sec, long usec, long *step_ref,
              double *t, long *code) {
    ko_err_struct step;
    long status = -1;
    *code = ids::kComputeTime;
    switch (mode) {
    case 1:
    case 3:
    case 8:
        status = KO_Orbit_to_time_OSF(orbit_id, orbit, sec, usec, step_ref, t, &step);
        if (status < 0) *code = osf_public_code(step);
        return status;
    case 2:
    case 4:
    case 9:
        return KO_Orbit_to_time_POF(orbit_id, orbit, sec, usec, step_ref, t, &step);
    case 5:
    case 6:
    case 32:
        return KO_Orbit_to_time_ROF(orbit_id, orbit, sec, usec, step_ref, t, &step);
    case 11:
    case 40:
    case 41: {
        double pos[3], vel[3];
        return KO_Orbit_to_time_TLE(orbit_id, orbit, sec, usec, step_ref, t, pos, vel, &step);
    }
    case 28:
        *code = ids::kNoOrbitInfo;
        return -1;
    default:
        if (mode >= 33 && mode <= 38)
            return KO_Orbit_to_time_Propag_Precise(orbit_id, orbit, sec, usec, step_ref, t, &step);
        /* A single state vector, a geolocated point, an OEM list: no orbit
         * numbering to convert. */
        return -1;
    }
}

} // namespace

extern "C" {

long ko_orbit_to_time(ko_orbit_id *orbit_id, long *abs_orbit, long *seconds, long *microseconds,
                      long *time_ref, double *time, long ierr[1]) {
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, &err, ierr, 1, &ctx);
    if (time) *time = 0.0;
    ko_err_struct local;
    if (!time_ref || !time || KO_Check_time_ref(time_ref, &local) != 0)
        return KO_Store_function_error(&ctx, ids::kWrongTimeRef, nullptr);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return KO_Store_function_error(&ctx, ids::kNotInit, nullptr);
    if (!abs_orbit || *abs_orbit < 1)
        return KO_Store_function_error(&ctx, ids::kNegativeOrbit, nullptr);
    if (!seconds || *seconds < 0)
        return KO_Store_function_error(&ctx, ids::kNegativeSeconds, nullptr);
    if (!microseconds || *microseconds < 0 || *microseconds > 999999)
        return KO_Store_function_error(&ctx, ids::kMicrosecondsRange, nullptr);
    long sat = r->header.sat_id;
    kl_err_struct sat_err;
    if (KL_Check_Geo_sat_id(&sat, &sat_err) == 0)
        return KO_Store_function_error(&ctx, ids::kGeoSatellite, nullptr);

    long step_ref = *time_ref, code = ids::kComputeTime;
    double t = 0.0;
    if (run_step(orbit_id, r->header.mode, *abs_orbit, *seconds, *microseconds, &step_ref, &t,
                 &code) < 0)
        return KO_Store_function_error(&ctx, code, nullptr);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    kl_err_struct terr;
    if (KL_Get_time_in_ref(&time_id, static_cast<int>(step_ref), static_cast<int>(*time_ref), t,
                           time, &terr) != 0)
        return KO_Store_function_error(&ctx, ids::kTimeTransformation, nullptr);
    return 0;
}

long ko_orbit_to_time_run(long *run_id, long *abs_orbit, long *seconds, long *microseconds,
                          long *time_ref, double *time, long ierr[1]) {
    ko_orbit_id orbit{nullptr};
    if (!KO_Run_orbit_id(run_id, &orbit)) return -1;
    return ko_orbit_to_time(&orbit, abs_orbit, seconds, microseconds, time_ref, time, ierr);
}

} // extern "C"
