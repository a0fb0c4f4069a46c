/*
 * Orbit ids from predicted orbit files and one DORIS navigator file: the
 * predicted state nearest the middle of the window improved by the DORIS
 * data, and the orbit id propagated from it.
 */
#ifndef KO_DORIS_H
#define KO_DORIS_H

#include "kelvo_orbit_id.h"
#include "ko_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The orbit id of mode 7 from the DORIS file and the predicted list that
 * orbit_id holds on entry (a record not yet initialised as an id, which this
 * call releases); window [*start, *stop] in time_ref. On exit orbit_id holds
 * the new orbit id, or none after an error. 0, +1 (warnings; 10 when the DORIS
 * times disagree with the time id's correlations) or -1. Function ID 14. */
long KO_Doris_init(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, const char *file_name,
                   long time_init_mode, long time_ref, double *start, double *stop,
                   double *val_start, double *val_stop, ko_orbit_id *orbit_id, ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
