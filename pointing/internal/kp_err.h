/*
 * Internal error functions of the KELVO_POINTING module. They follow the design
 * of the core, orbit and data-handling modules (kelvo_err_module.h) on the same
 * error structure, with these differences: no single-message print, one shared
 * formatting routine (KP_Add_param_to_err_msg), the public-function records
 * found by position (73 for none), and a code reported twice stored twice.
 *
 *   KP_Init_err_data (function ID, structure, caller's vector or NULL, words,
 *       context): first call of every function; empties the structure and
 *       clears that many words of the vector.
 *   KP_Reset_Err: empties a structure (ID -1, count 0, overflow 0).
 *   KP_Put_Err (ID, code, pointer to the parameter, structure) -> 0 or -1:
 *       appends one entry (the long, the double, or for a text the borrowed
 *       pointer that the parameter points to); prints it at once in verbose
 *       mode, a text cut to 511 characters.
 *   KP_Store_function_error (context, code, parameter) -> severity of the code
 *       (-1 error, +1 warning); a public function's vector follows every store.
 *   KP_Check_Err (ID, code, structure, found out) -> 0 or -1.
 *   KP_Err_stored (ID, code, structure) -> 1 when the callee stored the code;
 *       a refused check prints the error-handling line and counts as not stored.
 *   KP_Err_Msg (structure, count out, 256 slots of 512 bytes) -> 0.
 *   KP_Err_Vector (ID, structure, vector) / KP_Vector_Err (public index,
 *       vector, structure): error structure to vector bits and back.
 *   KP_Find_low_function_index (ID) / KP_Find_high_function_index (public
 *       index): position 0-72 of the public-function record, 73 for none.
 *   KP_Check_if_public_function (ID) -> 1 when a public record has that ID.
 *   KP_Add_param_to_err_msg (ID, code, buffer size, parameter, buffer): one
 *       message with its parameter, a text parameter cut to size - 1 minus the
 *       format's length (0 to 511) characters; never more than size bytes.
 *   KP_Check_Error_Code (public index, bit position, vector, found out) -> 0,
 *       or -1 (found untouched) when kp_get_code refuses the index.
 *   KP_Check_Bit (word, bit) -> 0/1; KP_Write_Bit (word, bit, value) -> the
 *       bit's previous value.
 */
#ifndef KP_ERR_H
#define KP_ERR_H

#include "kelvo_err_types.h"
#include "kelvo_pointing.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Position returned by the record searches when no record matches. */
#define KP_NO_PUBLIC_RECORD 73

void KP_Init_err_data(long func_id, kelvo_err_struct *err, long *vec, long words,
                      kelvo_err_data *ctx);
void KP_Reset_Err(kelvo_err_struct *err);
long KP_Put_Err(long func_id, long code, const void *param, kelvo_err_struct *err);
long KP_Store_function_error(kelvo_err_data *ctx, long code, const void *param);
long KP_Check_Err(long func_id, long code, const kelvo_err_struct *err, int32_t *found);
long KP_Err_stored(long func_id, long code, const kelvo_err_struct *err);
long KP_Err_Msg(const kelvo_err_struct *err, long *n, char msg[][KELVO_MAX_STR]);
long KP_Err_Vector(long func_id, const kelvo_err_struct *err, long *vec);
long KP_Vector_Err(long public_index, const long *vec, kelvo_err_struct *err);
long KP_Find_low_function_index(long func_id);
long KP_Find_high_function_index(long public_index);
long KP_Check_if_public_function(long func_id);
void KP_Add_param_to_err_msg(long func_id, long code, size_t size, const void *param, char *buffer);
long KP_Check_Error_Code(long public_index, long bit, long *vec, int32_t *found);
long KP_Check_Bit(long word, long bit);
long KP_Write_Bit(long *word, long bit, long value);

#ifdef __cplusplus
}
#endif

#endif
