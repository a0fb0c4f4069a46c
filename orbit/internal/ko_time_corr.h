/*
 * Whether the TAI, UTC and UT1 times that orbit data carry agree with a time
 * id's correlation table, and the rewriting of state-vector times from the
 * time id. No function ID: nothing is stored.
 */
#ifndef KO_TIME_CORR_H
#define KO_TIME_CORR_H

#include "kelvo_data_handling_osf.h"
#include "kelvo_data_handling_osv.h"
#include "kelvo_lib_time.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when every state vector's TAI-UTC (rounded to whole seconds) and TAI-UT1
 * agree within 1e-6 s with the correlation record in force at its TAI time
 * (also for no records), 0 at the first that does not or that precedes the
 * table. */
long KO_Osv_time_corr_match(kl_time_id *time_id, const long *num_rec, const kd_osv_rec *osv);
/* The same test on the ANX times of every orbital change. */
long KO_Osf_time_corr_match(kl_time_id *time_id, const kd_osf *osf);
/* Rewrites the two other times of every state vector from its time in the
 * master reference (0 TAI, 1 UTC, 2 UT1; any other leaves the records
 * unchanged). 0, or -1 at the first failed conversion (the records before it
 * are already rewritten). */
long KO_Osv_time_corr_override(kl_time_id *time_id, const long *num_rec, kd_osv_rec *osv,
                               const long *master_ref);

#ifdef __cplusplus
}
#endif

#endif
