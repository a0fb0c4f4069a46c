/*
 * Run ids: a run groups a satellite, a time id and optionally a model id under
 * one small number (0 to 19). The `_run` twins of many public functions take a
 * run id in place of those ids.
 */
#ifndef KELVO_LIB_RUN_H
#define KELVO_LIB_RUN_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KL_MAX_RUN_IDS 20

/* Initialises a run in the first free slot of the process-wide table.
 * Given: sat_id (a configured or catalogue satellite id), time_id (initialised),
 *        model_id (used when initialised, else the run has no model).
 * Returns: run_id (0 to 19, or -1 on failure); status 0, or -1 with ierr[0]
 *          holding the code (public index KL_RUN_INIT_ID):
 *          0 all 20 runs taken, 1 wrong satellite id, 2 time id not initialised,
 *          3 memory, 4 inconsistent ids, 5/6 table lock/unlock failed.
 * While the run exists its time and model ids cannot be closed. */
long kl_run_init(long *sat_id, kl_time_id *time_id, kl_model_id *model_id, long *run_id,
                 long ierr[1]);

/* Returns 1 when *run_id names an initialised run, else 0. */
long kl_run_init_status(long *run_id);

#ifdef __cplusplus
}
#endif

#endif
