/* Temporary frame engine: it changes nothing, stores nothing and returns -1.
 * Replaced by the frame-transformation engine. */
#include "kl_change_cs.h"

extern "C" long KL_Change_CoordinateSystem(kl_model_id *, kl_time_id *, int, const kl_cs_time *,
                                           const kl_cs_state *, int, kl_cs_state *,
                                           kl_err_struct *err) {
    if (err) KL_Reset_Err(err);
    return -1;
}
