/*
 * Internal error functions of the KELVO_VISIBILITY module (see kelvo_err_module.h).
 * They differ from the core module's in that a code already in a structure is not
 * stored again (the first entry and its parameter stay), a bit that two codes of a
 * public function share reads back as the lower code, and two operations are
 * added: KV_Add_Err merges a callee's structure into the caller's, and
 * KV_Find_Err_Param fetches the parameter stored with a code.
 */
#ifndef KV_ERR_H
#define KV_ERR_H

#include "kelvo_err_module.h"
#include "kelvo_visibility.h"

typedef kelvo_err_struct kv_err_struct;
typedef kelvo_err_data kv_err_data;

#ifdef __cplusplus
extern "C" {
#endif

KELVO_ERR_DECLARE(KV)

/* Appends the entries of src that dst does not hold yet, with their parameters,
 * printing nothing (they were printed when stored). An empty dst takes src's
 * function ID. 0 (also when dst fills up: the first overflow is reported once),
 * or -1 when src's ID is unknown or differs from a non-empty dst's. */
long KV_Add_Err(const kv_err_struct *src, kv_err_struct *dst);

/* As KV_Check_Err; when found, *param receives the parameter of the first entry
 * with the code (a long, a double or the borrowed text pointer, by its kind). */
long KV_Find_Err_Param(long func_id, long code, const kv_err_struct *err, int32_t *found,
                       kelvo_err_param *param);

#ifdef __cplusplus
}
#endif

#endif
