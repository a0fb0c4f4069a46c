/*
 * Error vectors, message retrieval and verbosity of the orbit library.
 *
 * A public function of the orbit library fills its caller's error vector: one or two
 * words of long. A reported code is a bit position p, kept in word p / 32 at bit
 * p mod 32 (bits 0 to 29 of a word carry codes); bit 30 of a word flags a warning
 * and the word's top bit (63 with a 64-bit long) an error. Each function clears
 * its words on entry. The public index names the function to the retrieval
 * functions below.
 */
#ifndef KELVO_ORBIT_ERRORS_H
#define KELVO_ORBIT_ERRORS_H

#ifdef __cplusplus
extern "C" {
#endif

#define KO_MAX_COD 256 /* most codes or messages one call returns */
#define KO_MAX_STR 512 /* size of one message slot, NUL included */

typedef enum {
    KO_ORBIT_INIT_DEF_ID = 0,
    KO_ORBIT_CART_INIT_ID = 1,
    KO_ORBIT_CART_INIT_PRECISE_ID = 2,
    KO_ORBIT_ID_INIT_ID = 3,
    KO_ORBIT_INIT_FILE_ID = 4,
    KO_ORBIT_INIT_FILE_PRECISE_ID = 5,
    KO_ORBIT_INIT_GEO_ID = 6,
    KO_ORBIT_CLOSE_ID = 7,
    KO_OSV_COMPUTE_ID = 8,
    KO_OSV_COMPUTE_EXTRA_ID = 9,
    KO_PROPAG_CONFIG_ID = 10,
    KO_ORBIT_TO_TIME_ID = 11,
    KO_TIME_TO_ORBIT_ID = 12,
    KO_ORBIT_ABS_FROM_REL_ID = 13,
    KO_ORBIT_REL_FROM_ABS_ID = 14,
    KO_ORBIT_ABS_FROM_PHASE_ID = 15,
    KO_ORBIT_INFO_ID = 16,
    KO_OSV_TO_TLE_ID = 17,
    KO_RUN_INIT_ID = 18,
    KO_GEN_OEF_ID = 19,
    KO_GEN_OSF_CREATE_ID = 20,
    KO_GEN_OSF_APPEND_ORBIT_CHANGE_ID = 21,
    KO_GEN_OSF_CHANGE_REPEAT_CYCLE_ID = 22,
    KO_GEN_OSF_ADD_DRIFT_CYCLE_ID = 23,
    KO_GEN_POF_ID = 24,
    KO_GEN_ROF_ID = 25,
    KO_GEN_ROF_PROTOTYPE_ID = 26,
    KO_GEN_DNF_ID = 27,
    KO_GEN_TLE_ID = 28,
    KO_CHECK_OSF_ID = 29,
    KO_CHECK_OEF_ID = 30,
    KO_POSITION_ON_ORBIT_TO_TIME_ID = 31,
    KO_ORBIT_DATA_FILTER_ID = 32,
    KO_ORBIT_ID_INIT_DATA_CLOSE_ID = 33,
    KO_ORBIT_ID_CHANGE_ID = 34,
    KO_ORBIT_INFO_CONFIGURE_ID = 35,
    KO_OSV_CHECK_ID = 36,
    KO_ORBIT_ID_CHECK_ID = 37
} KO_PUBLIC_FUNCTION_INDEX;

/* Verbose mode: every message is also written to standard error when stored.
 * Returns 0. Silent (only stored) is the state at process start. */
long ko_verbose(void);
long ko_silent(void);

/* Writes messages 0 to *n - 1 to standard error, one line each.
 * Returns 0, or -1 when *n exceeds KO_MAX_COD. */
long ko_print_msg(long *n, char msg[][KO_MAX_STR]);

/* Rebuilds the messages of the public function *func_id from its error vector.
 * Given: func_id (public index), vector. Returns: *n messages in msg (their
 * parameters are lost: numbers read 0 and texts are empty); status 0 or -1 when
 * the index names no public function. */
long ko_get_msg(long *func_id, long *vector, long *n, char msg[][KO_MAX_STR]);

/* Lists the bit positions set in the error vector of public function *func_id.
 * Returns: *n positions in codes (flags never listed); status 0 or -1. */
long ko_get_code(long *func_id, long *vector, long *n, long *codes);

#ifdef __cplusplus
}
#endif

#endif
