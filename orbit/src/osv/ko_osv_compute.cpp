/*
 * The public state-vector computation: the request handed to the orbit id's
 * propagation or interpolation sub-id, whose outcome becomes this function's
 * codes; and its twin on the orbit id of a run.
 */
#include "interpol/interpol_ids.h"
#include "kelvo_orbit_osv.h"
#include "ko_interpol.h"
#include "ko_osv.h"
#include "ko_run.h"
#include "osv/osv_ids.h"

namespace {

using namespace kelvo::ko;
namespace oc = osv_compute;

/* The sub-id's status as this function's: its failure, its warnings with the
 * one warning that callers tell apart. */
long sub_id_outcome(long status, bool far_or_no_acc, oc::Code failed, oc::Code special,
                    oc::Code warned, ko_err_data *ctx) {
    if (status < 0) return KO_Store_function_error(ctx, failed, nullptr);
    if (status > 0) return KO_Store_function_error(ctx, far_or_no_acc ? special : warned, nullptr);
    return 0;
}

} // namespace

extern "C" {

long ko_osv_compute(ko_orbit_id *orbit_id, long *mode, long *time_ref, double *time, double pos[3],
                    double vel[3], double acc[3], long ierr[1]) {
    (void)mode; // the model is the one the orbit id was initialised with
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(oc::kId, &err, ierr, 1, &ctx);
    if (!orbit_id || !ko_orbit_init_status(orbit_id))
        return KO_Store_function_error(&ctx, oc::kNotInit, nullptr);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (r->header.mode == KO_ORBIT_INIT_USER_OSV_MODE)
        return KO_Store_function_error(&ctx, oc::kUserOsvList, nullptr);
    ko_err_struct work;
    if (r->propag_flag) {
        const long s = ko_propag(orbit_id, time_ref, time, pos, vel, acc, &work);
        const bool far = KO_Err_stored(propag::kId, propag::kTleOverOneDay, &work) == 1;
        return sub_id_outcome(s, far, oc::kPropagation, oc::kTleOverOneDay, oc::kPropagWarning,
                              &ctx);
    }
    const long s = ko_interpol(orbit_id, time_ref, time, pos, vel, acc, &work);
    const bool no_acc = KO_Err_stored(interpol::kId, interpol::kAcceleration, &work) == 1;
    return sub_id_outcome(s, no_acc, oc::kInterpolation, oc::kAcceleration, oc::kInterpolWarning,
                          &ctx);
}

long ko_osv_compute_run(long *run_id, long *mode, long *time_ref, double *time, double pos[3],
                        double vel[3], double acc[3], long ierr[1]) {
    ko_orbit_id orbit{nullptr};
    if (!KO_Run_orbit_id(run_id, &orbit)) return -1;
    return ko_osv_compute(&orbit, mode, time_ref, time, pos, vel, acc, ierr);
}

} // extern "C"
