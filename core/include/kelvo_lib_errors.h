/*
 * Error vectors, message retrieval and verbosity of the core library.
 *
 * A public function of the core library fills its caller's error vector: one or two
 * words of long. A reported code is a bit position p, kept in word p / 32 at bit
 * p mod 32 (bits 0 to 29 of a word carry codes); bit 30 of a word flags a warning
 * and the word's top bit (63 with a 64-bit long) an error. Each function clears
 * its words on entry. The public index names the function to the retrieval
 * functions below.
 */
#ifndef KELVO_LIB_ERRORS_H
#define KELVO_LIB_ERRORS_H

#ifdef __cplusplus
extern "C" {
#endif

#define KL_MAX_COD 256 /* most codes or messages one call returns */
#define KL_MAX_STR 512 /* size of one message slot, NUL included */

typedef enum {
    KL_TIME_TRANSPORT_TO_ASCII_ID = 0,
    KL_TIME_TRANSPORT_TO_TRANSPORT_ID = 1,
    KL_TIME_TRANSPORT_TO_PROCESSING_ID = 2,
    KL_TIME_PROCESSING_TO_ASCII_ID = 3,
    KL_TIME_PROCESSING_TO_TRANSPORT_ID = 4,
    KL_TIME_PROCESSING_TO_PROCESSING_ID = 5,
    KL_TIME_ASCII_TO_ASCII_ID = 6,
    KL_TIME_ASCII_TO_TRANSPORT_ID = 7,
    KL_TIME_ASCII_TO_PROCESSING_ID = 8,
    KL_TIME_ADD_ID = 9,
    KL_TIME_DIFF_ID = 10,
    KL_TIME_OBT_TO_TIME_ID = 11,
    KL_TIME_TIME_TO_OBT_ID = 12,
    KL_TIME_REF_INIT_FILE_ID = 13,
    KL_TIME_REF_INIT_ID = 14,
    KL_TIME_ID_INIT_ID = 15,
    KL_TIME_REF_CLOSE_ID = 16,
    KL_CHANGE_CART_CS_ID = 17,
    KL_GEOD_TO_CART_ID = 18,
    KL_CART_TO_GEOD_ID = 19,
    KL_KEPL_TO_CART_ID = 20,
    KL_CART_TO_KEPL_ID = 21,
    KL_SUN_ID = 22,
    KL_MOON_ID = 23,
    KL_PLANET_ID = 24,
    KL_STAR_RADEC_ID = 25,
    KL_GEOD_DISTANCE_ID = 26,
    KL_TIME_GET_LEAP_SECOND_INFO_ID = 27,
    KL_DEFAULT_SAT_INIT_ID = 28,
    KL_RUN_INIT_ID = 29,
    KL_GET_ROTATION_ANGLES_ID = 30,
    KL_GET_ROTATED_VECTORS_ID = 31,
    KL_POSITION_ON_ORBIT_ID = 32,
    KL_QUATERNIONS_TO_VECTORS_ID = 33,
    KL_VECTORS_TO_QUATERNIONS_ID = 34,
    KL_STAR_CATALOG_ID = 35,
    KL_CART_TO_RADEC_ID = 36,
    KL_RADEC_TO_CART_ID = 37,
    KL_ECLIPSE_ID = 38,
    KL_COTICCHIA_SURACE_ID = 39,
    KL_MATRIX_TO_EULER_ID = 41,
    KL_MODEL_INIT_ID = 42,
    KL_MODEL_CLOSE_ID = 43,
    KL_GEOID_CALC_ID = 44,
    KL_QUATERNIONS_INTERPOL_ID = 45,
    KL_TIME_CUC_TO_PROCESSING_ID = 46,
    KL_TIME_PROCESSING_TO_CUC_ID = 47
} KL_PUBLIC_FUNCTION_INDEX;

/* Verbose mode: every message is also written to standard error when stored.
 * Returns 0. Silent (only stored) is the state at process start. */
long kl_verbose(void);
long kl_silent(void);

/* Writes messages 0 to *n - 1 to standard error, one line each.
 * Returns 0, or -1 when *n exceeds KL_MAX_COD. */
long kl_print_msg(long *n, char msg[][KL_MAX_STR]);

/* Rebuilds the messages of the public function *func_id from its error vector.
 * Given: func_id (public index), vector. Returns: *n messages in msg (their
 * parameters are lost: numbers read 0 and texts are empty); status 0 or -1 when
 * the index names no public function. */
long kl_get_msg(long *func_id, long *vector, long *n, char msg[][KL_MAX_STR]);

/* Lists the bit positions set in the error vector of public function *func_id.
 * Returns: *n positions in codes (flags never listed); status 0 or -1. */
long kl_get_code(long *func_id, long *vector, long *n, long *codes);

/* Releases storage that a function of the library handed over and sets the
 * caller's pointer to NULL; nothing when it already holds NULL.
 * Given: the address of a pointer variable of any pointer type. */
void kl_free_array(void *pointer_address);

#ifdef __cplusplus
}
#endif

#endif
