/* Run table and the helpers of the `_run` twins. */
#ifndef KL_RUN_H
#define KL_RUN_H

#include "kelvo_lib_run.h"
#include "kl_ids.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    kl_id_header header; /* type 1, no mutex, mode = the run id */
    long sat_id;
    void *model_id; /* model id record, or NULL */
    void *time_id;  /* time id record */
    void *orbit_id; /* never filled here; read by the orbit module's twins */
    void *sat_nom_att_id, *sat_att_id, *instr_att_id, *dem_id, *target_id;
} kl_run_record;

/* The process-wide run table: a slot holds a record or NULL. */
extern kl_run_record *kl_run_id_array[KL_MAX_RUN_IDS];

/* For type 1: 1 when the run is initialised; types 2, 3, 4: when its time, model
 * or orbit slot holds an initialised id. 0 otherwise. */
long KL_Run_has_initialised_id(long *run_id, long *id_type);
/* Copies the run's satellite id and its time and model records (not validated). */
void KL_Run_get_ids(long *run_id, long *sat_id, kl_time_id *time_id, kl_model_id *model_id);
long KL_Run_get_type(long *run_id);
/* 1 when every id used by an id of the list is itself in the list. */
long KL_Run_check_links(const kd_list *used);
long KL_Run_cmp(const void *a, const void *b);
/* Drops the run's id of type 2, 3 or 4 (1), or 0 when it holds none. */
long KL_Run_detach_id(long *run_id, long id_type);
/* Releases a run and frees its slot. */
void KL_Run_close(long *run_id);

#ifdef __cplusplus
}
#endif

#endif
