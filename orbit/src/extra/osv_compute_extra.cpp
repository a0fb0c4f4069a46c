/* The public entry points of the extra results: the orbit id's sub-id
 * decides which side computes them. */
#include "extra/extra_ids.h"
#include "kelvo_orbit_osv.h"
#include "ko_extra.h"
#include "ko_run.h"

extern "C" {

// Sends a request for extra results to the propagation or the interpolation code, depending on the
// orbit record's propag_flag, and turns a negative status into this function's own error code.
// Other statuses pass through unchanged. The run variant first finds the orbit id behind a run id
// and then takes the same path.
long ko_osv_compute_extra(ko_orbit_id *orbit_id, long *extra_choice, double model_out[10],
                          double extra_out[49], long ierr[1]) {
    namespace oe = kelvo::ko::osv_extra;
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(oe::kId, &err, ierr, 1, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !extra_choice || !model_out || !extra_out)
        return KO_Store_function_error(&ctx, oe::kNotInit, nullptr);
    // The side's own codes stay in this local record; the caller's ierr receives only the code
    // stored through ctx.
    ko_err_struct local;
    if (r->propag_flag == 1) {
        const long status =
            KO_propag_extra(&r->propag, *extra_choice, model_out, extra_out, &local);
        return status < 0 ? KO_Store_function_error(&ctx, oe::kPropagation, nullptr) : status;
    }
    const long status =
        ko_interpol_extra(&r->interpol, *extra_choice, model_out, extra_out, &local);
    return status < 0 ? KO_Store_function_error(&ctx, oe::kInterpolation, nullptr) : status;
}

long ko_osv_compute_extra_run(long *run_id, long *extra_choice, double model_out[10],
                              double extra_out[49], long ierr[1]) {
    ko_orbit_id orbit{nullptr};
    // An unknown run returns -1 before any error record is set up, so ierr is not written.
    if (!KO_Run_orbit_id(run_id, &orbit)) return -1;
    return ko_osv_compute_extra(&orbit, extra_choice, model_out, extra_out, ierr);
}

} // extern "C"
