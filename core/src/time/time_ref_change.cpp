/*
 * A change of time reference that tells its caller why it failed, for the
 * frame and ephemeris functions that map each failure to a code of their own.
 */
#include "kl_time_conv.h"

#include "kelvo_lib_errors.h"
#include "kelvo_lib_time.h"
#include "time/time_public_ids.h"

extern "C" kl_time_change_status KL_Time_change_ref(kl_time_id *time_id, long in_ref, double time,
                                                    long out_ref, double *out) {
    namespace p2p = kelvo::kl::processing_to_processing;
    if (in_ref == out_ref) {
        *out = time;
        return KL_TIME_CHANGE_OK;
    }
    if (kl_time_ref_init_status(time_id) != 1) return KL_TIME_CHANGE_NO_TIME_ID;
    long fmt = KL_PROCESSING_MJD2000, ierr[1] = {0};
    double result = 0.0;
    if (kl_time_processing_to_processing(time_id, &fmt, &in_ref, &time, &fmt, &out_ref, &result,
                                         ierr) >= 0) {
        *out = result;
        return KL_TIME_CHANGE_OK;
    }
    int32_t found = 0;
    KL_Check_Error_Code(KL_TIME_PROCESSING_TO_PROCESSING_ID, p2p::kTimeReferenceNotInitialised,
                        ierr, &found);
    if (found) return KL_TIME_CHANGE_NO_TIME_ID;
    KL_Check_Error_Code(KL_TIME_PROCESSING_TO_PROCESSING_ID, p2p::kDaysOutRange, ierr, &found);
    return found ? KL_TIME_CHANGE_OUT_OF_RANGE : KL_TIME_CHANGE_FAILED;
}
