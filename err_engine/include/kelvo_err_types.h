/*
 * Error structure and error context shared by the core, orbit and data-handling
 * modules. The three modules use records of exactly this layout; each module's
 * internal header gives them its own names (kl_err_struct, ko_err_struct, ...).
 * A public header: a caller of kd_read_doris_control_file hands over its own
 * error structure. Plain C99.
 */
#ifndef KELVO_ERR_TYPES_H
#define KELVO_ERR_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Most entries one error structure can hold, and the size of a message slot. */
#define KELVO_MAX_COD 256
#define KELVO_MAX_STR 512

/* One 8-byte parameter slot: a long (kind 1), a double (kind 2) or a borrowed
 * pointer to a NUL-terminated text (kind 3); nothing for kind 0. */
typedef union {
    long l;
    double d;
    const char *s;
} kelvo_err_param;

/* What one call reports: up to 256 (code, parameter) entries of one function. */
typedef struct {
    int32_t func_id; /* internal function ID; -1 when empty */
    int32_t count;   /* stored entries, 0 to 256 */
    int32_t codes[KELVO_MAX_COD];
    kelvo_err_param params[KELVO_MAX_COD];
    int32_t overflow; /* 1 once an entry was dropped */
} kelvo_err_struct;

/* The triple through which a function reports. */
typedef struct {
    long func_id;
    kelvo_err_struct *err;
    long *vec; /* the caller's error vector of a public function, or NULL */
} kelvo_err_data;

#ifdef __cplusplus
}
#endif

#endif
