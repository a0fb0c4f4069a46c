/*
 * kelvo_visibility: station and zone visibility of the kelvo suite.
 *
 * Error vectors of the visibility library. A public function of the library fills
 * its caller's error vector of one to three words of long: a reported code is a
 * bit position p, kept in word p / 32 at bit p mod 32 (bits 0 to 29 of a word
 * carry codes); bit 30 of a word flags a warning of that word and the word's top
 * bit (63 with a 64-bit long) an error. Each function clears its words on entry.
 * The public index below names the function to the retrieval functions.
 */
#ifndef KELVO_VISIBILITY_H
#define KELVO_VISIBILITY_H

#include "kelvo_orbit.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KV_MAX_COD 256 /* most codes or messages one call returns */
#define KV_MAX_STR 512 /* size of one message slot, NUL included */

typedef enum {
    KV_ZONE_VIS_TIME_ID = 0,
    KV_STATION_VIS_TIME_ID = 1,
    KV_SC_VIS_TIME_ID = 2,
    KV_SWATH_POS_ID = 3,
    KV_STAR_VIS_TIME_ID = 4,
    KV_MULTIZONES_VIS_TIME_ID = 5,
    KV_MULTISTATIONS_VIS_TIME_ID = 6,
    KV_TIME_SEGMENTS_NOT_ID = 7,
    KV_TIME_SEGMENTS_OR_ID = 8,
    KV_TIME_SEGMENTS_AND_ID = 9,
    KV_TIME_SEGMENTS_SORT_ID = 10,
    KV_TIME_SEGMENTS_MERGE_ID = 11,
    KV_TIME_SEGMENTS_DELTA_ID = 12,
    KV_TIME_SEGMENTS_MAPPING_ID = 13,
    KV_ORBIT_EXTRA_ID = 14,
    KV_GEN_SCF_ID = 15,
    KV_GEN_SWATH_ID = 16,
    KV_SWATH_ID_INIT_ID = 17,
    KV_SWATH_ID_CLOSE_ID = 18,
    KV_ZONEVISTIME_COMPUTE_ID = 19,
    KV_STATIONVISTIME_COMPUTE_ID = 20,
    KV_SWATHPOS_COMPUTE_ID = 21,
    KV_TIMESEGMENTS_COMPUTE_NOT_ID = 22,
    KV_TIMESEGMENTS_COMPUTE_OR_ID = 23,
    KV_TIMESEGMENTS_COMPUTE_AND_ID = 24,
    KV_TIMESEGMENTS_COMPUTE_SORT_ID = 25,
    KV_TIMESEGMENTS_COMPUTE_MERGE_ID = 26,
    KV_TIMESEGMENTS_COMPUTE_DELTA_ID = 27,
    KV_TIMESEGMENTS_COMPUTE_MAPPING_ID = 28,
    KV_ZONEVISTIME_COVERAGE_ID = 29,
    KV_SET_SC_VIS_TIME_STEP_ID = 30,
    KV_CELESTIAL_BODY_VIS_TIME_ID = 31,
    KV_COMPUTE_AOI_ID = 32
} KV_PUBLIC_FUNCTION_INDEX;

/* kv_verbose, kv_silent: switch the verbose mode on or off. In verbose mode every
 * message a visibility function stores is also written to standard error at once,
 * with its own parameter (a repeated code too, although the error vector and the
 * stored messages keep one entry per code). Off at process start.
 * Returns: 0. The switch is process-wide and not locked. */
long kv_verbose(void);
long kv_silent(void);

/* kv_print_msg: writes messages 0 to *n - 1 to standard error, one line each.
 * Given: n (count of messages), msg (slots of KV_MAX_STR characters).
 * Returns: 0, or -1 when *n exceeds KV_MAX_COD (nothing printed) or a write
 * fails. */
long kv_print_msg(long *n, char msg[][KV_MAX_STR]);

/* kv_get_msg: rebuilds the messages of a public function from its error vector.
 * Given: func_id (public index, KV_PUBLIC_FUNCTION_INDEX), vector (its words).
 * Returns: *n messages in msg[KV_MAX_COD][KV_MAX_STR], one per internal code
 * found; their parameters are lost (integers read 0, reals 0.00, texts empty).
 * Status 0, or -1 when the index names no public function. */
long kv_get_msg(long *func_id, long *vector, long *n, char msg[][KV_MAX_STR]);

/* kv_get_code: lists the bit positions set in the error vector of a public
 * function (bits 30 and the top bit, the severity flags, are never listed).
 * Given: func_id (public index), vector. Returns: *n positions in codes (room for
 * KV_MAX_COD); status 0, or -1 when the index names no public function. */
long kv_get_code(long *func_id, long *vector, long *n, long *codes);

#ifdef __cplusplus
}
#endif

#endif
