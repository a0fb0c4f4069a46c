/*
 * Declarations of a module's internal error functions, shared by the core (KL),
 * orbit (KO) and data-handling (KD) modules: KELVO_ERR_DECLARE(KL) declares
 * KL_Init_err_data, KL_Put_Err, ... on the common error structure.
 *
 *   P_Init_err_data (function ID, structure, caller's vector or NULL, words, context):
 *       first call of every function; empties the structure and clears the vector.
 *   P_Reset_Err: empties a structure (ID -1, count 0, overflow 0).
 *   P_Put_Err (ID, code, pointer to the parameter, structure) -> 0 or -1: appends
 *       one entry; prints it at once in verbose mode.
 *   P_Check_Err (ID, code, structure, found flag out) -> 0 or -1: whether a
 *       callee stored that code.
 *   P_Err_stored (ID, code, structure) -> 1 when the callee stored that code,
 *       else 0; a refused check prints the error-handling line on standard
 *       output and counts as not stored (the mapping step of the status rule).
 *   P_Store_function_error (context, code, pointer to the parameter) -> severity
 *       of the code (-1 error, +1 warning): the only way functions report their
 *       own codes; a public function's vector follows every store.
 *   P_Print_Err_Msg (text): writes "%s\n" to standard error.
 *   P_Err_Msg (structure, count out, slots): formats every entry into the slots.
 *   P_Err_Vector (ID, structure, vector) / P_Vector_Err (public index, vector,
 *       structure): error structure to vector and back (parameters lost).
 *   P_Check_Bit (word, bit) -> 0/1; P_Write_Bit (word, bit, value) -> previous.
 *   P_Check_if_public_function (ID) -> 1 when a public record has that ID.
 */
#ifndef KELVO_ERR_MODULE_H
#define KELVO_ERR_MODULE_H

#include "kelvo_err_types.h"

#define KELVO_ERR_DECLARE(P)                                                                       \
    void P##_Init_err_data(long func_id, kelvo_err_struct *err, long *vec, long words,             \
                           kelvo_err_data *ctx);                                                   \
    void P##_Reset_Err(kelvo_err_struct *err);                                                     \
    long P##_Put_Err(long func_id, long code, const void *param, kelvo_err_struct *err);           \
    long P##_Check_Err(long func_id, long code, const kelvo_err_struct *err, int32_t *found);      \
    long P##_Err_stored(long func_id, long code, const kelvo_err_struct *err);                     \
    long P##_Store_function_error(kelvo_err_data *ctx, long code, const void *param);              \
    long P##_Print_Err_Msg(const char *text);                                                      \
    long P##_Err_Msg(const kelvo_err_struct *err, long *n, char msg[][KELVO_MAX_STR]);             \
    long P##_Err_Vector(long func_id, const kelvo_err_struct *err, long *vec);                     \
    long P##_Vector_Err(long public_index, const long *vec, kelvo_err_struct *err);                \
    long P##_Check_Bit(long word, long bit);                                                       \
    long P##_Write_Bit(long *word, long bit, long value);                                          \
    long P##_Check_if_public_function(long func_id);

/* Given a public index, a bit position and a vector: found = 1 when the bit is set. */
#define KELVO_ERR_DECLARE_CHECK_CODE(P)                                                            \
    long P##_Check_Error_Code(long public_index, long bit, const long *vec, int32_t *found);

#ifdef __cplusplus
#include "kelvo_err_engine.h"

/* Definitions of the declarations above and of the public switches and
 * retrieval functions (p_verbose, p_silent, p_print_msg, p_get_msg,
 * p_get_code) on module descriptor M. */
#define KELVO_ERR_DEFINE(P, p, M)                                                                  \
    extern "C" {                                                                                   \
    void P##_Init_err_data(long id, kelvo_err_struct *e, long *v, long w, kelvo_err_data *c) {     \
        kelvo::err::init_err_data(M, id, e, v, w, c);                                              \
    }                                                                                              \
    void P##_Reset_Err(kelvo_err_struct *e) {                                                      \
        kelvo::err::reset(e);                                                                      \
    }                                                                                              \
    long P##_Put_Err(long id, long code, const void *param, kelvo_err_struct *e) {                 \
        return kelvo::err::put(M, id, code, param, e);                                             \
    }                                                                                              \
    long P##_Check_Err(long id, long code, const kelvo_err_struct *e, int32_t *found) {            \
        return kelvo::err::check(M, id, code, e, found);                                           \
    }                                                                                              \
    long P##_Err_stored(long id, long code, const kelvo_err_struct *e) {                           \
        return kelvo::err::stored(M, id, code, e);                                                 \
    }                                                                                              \
    long P##_Store_function_error(kelvo_err_data *c, long code, const void *param) {               \
        return kelvo::err::store_function_error(M, c, code, param);                                \
    }                                                                                              \
    long P##_Print_Err_Msg(const char *text) {                                                     \
        return kelvo::err::print_err_msg(M, text);                                                 \
    }                                                                                              \
    long P##_Err_Msg(const kelvo_err_struct *e, long *n, char msg[][KELVO_MAX_STR]) {              \
        return kelvo::err::err_msg(M, e, n, msg);                                                  \
    }                                                                                              \
    long P##_Err_Vector(long id, const kelvo_err_struct *e, long *v) {                             \
        return kelvo::err::err_vector(M, id, e, v);                                                \
    }                                                                                              \
    long P##_Vector_Err(long index, const long *v, kelvo_err_struct *e) {                          \
        return kelvo::err::vector_err(M, index, v, e);                                             \
    }                                                                                              \
    long P##_Check_Bit(long word, long bit) {                                                      \
        return kelvo::err::check_bit(word, bit);                                                   \
    }                                                                                              \
    long P##_Write_Bit(long *word, long bit, long value) {                                         \
        return kelvo::err::write_bit(word, bit, value);                                            \
    }                                                                                              \
    long P##_Check_if_public_function(long id) {                                                   \
        return kelvo::err::is_public(M, id);                                                       \
    }                                                                                              \
    long p##_verbose(void) {                                                                       \
        (M).verbose->store(1);                                                                     \
        return 0;                                                                                  \
    }                                                                                              \
    long p##_silent(void) {                                                                        \
        (M).verbose->store(0);                                                                     \
        return 0;                                                                                  \
    }                                                                                              \
    long p##_print_msg(long *n, char msg[][KELVO_MAX_STR]) {                                       \
        if (!n || !msg) return -1;                                                                 \
        return kelvo::err::print_msg(M, n, msg);                                                   \
    }                                                                                              \
    long p##_get_msg(long *index, long *v, long *n, char msg[][KELVO_MAX_STR]) {                   \
        if (!index || !v || !n || !msg) return -1;                                                 \
        return kelvo::err::get_msg(M, *index, v, n, msg);                                          \
    }                                                                                              \
    long p##_get_code(long *index, long *v, long *n, long *codes) {                                \
        if (!index || !v || !n || !codes) return -1;                                               \
        return kelvo::err::get_code(M, *index, v, n, codes);                                       \
    }                                                                                              \
    }

#define KELVO_ERR_DEFINE_CHECK_CODE(P, M)                                                          \
    extern "C" long P##_Check_Error_Code(long index, long bit, const long *v, int32_t *found) {    \
        return kelvo::err::check_error_code(M, index, bit, v, found);                              \
    }
#endif

#endif
