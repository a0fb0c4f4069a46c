/*
 * Error vectors, message retrieval and verbosity of the data-handling library.
 *
 * A public function of the data-handling library fills its caller's error vector: one or two
 * words of long. A reported code is a bit position p, kept in word p / 32 at bit
 * p mod 32 (bits 0 to 29 of a word carry codes); bit 30 of a word flags a warning
 * and the word's top bit (63 with a 64-bit long) an error. Each function clears
 * its words on entry. The public index names the function to the retrieval
 * functions below.
 */
#ifndef KELVO_DATA_HANDLING_ERRORS_H
#define KELVO_DATA_HANDLING_ERRORS_H

#ifdef __cplusplus
extern "C" {
#endif

#define KD_MAX_COD 256 /* most codes or messages one call returns */
#define KD_MAX_STR 512 /* size of one message slot, NUL included */

typedef enum {
    KD_READ_FHR_ID = 0,
    KD_READ_BULLETIN_ID = 1,
    KD_READ_ORBIT_FILE_ID = 2,
    KD_READ_DORIS_ID = 3,
    KD_READ_DORIS_HEADER_ID = 4,
    KD_READ_OSF_ID = 5,
    KD_READ_SDF_ID = 6,
    KD_READ_STF_ID = 7,
    KD_READ_STF_VHR_ID = 8,
    KD_READ_ATT_ID = 9,
    KD_READ_STAR_TRACKER_ID = 10,
    KD_READ_STAR_TRACKER_CONF_FILE_ID = 11,
    KD_READ_DEM_CONFIG_FILE_ID = 12,
    KD_READ_DEM_ID = 13,
    KD_READ_STAR_ID = 14,
    KD_READ_STAR_FILE_ID = 15,
    KD_READ_STAR_ID_ID = 16,
    KD_READ_STATION_ID = 17,
    KD_READ_STATION_FILE_ID = 18,
    KD_READ_STATION_ID_ID = 19,
    KD_READ_ZONE_ID = 20,
    KD_READ_ZONE_FILE_ID = 21,
    KD_READ_ZONE_ID_ID = 22,
    KD_WRITE_ORBIT_FILE_ID = 23,
    KD_WRITE_DORIS_ID = 24,
    KD_WRITE_OSF_ID = 25,
    KD_WRITE_STF_ID = 26,
    KD_WRITE_ATT_ID = 27,
    KD_XML_VALIDATE_ID = 28,
    KD_READ_TLE_ID = 29,
    KD_WRITE_TLE_ID = 30,
    KD_READ_PRECISE_PROPAG_FILE_ID = 31,
    KD_WRITE_PRECISE_PROPAG_FILE_ID = 32,
    KD_ORBIT_FILE_DECIMATE_ID = 33,
    KD_ATTITUDE_FILE_DECIMATE_ID = 34,
    KD_READ_ATT_DEF_ID = 35,
    KD_WRITE_ATT_DEF_ID = 36,
    KD_READ_SP3_ID = 37,
    KD_XSLT_ADD_ID = 38,
    KD_READ_OEM_ID = 39,
    KD_ORBIT_FILE_DIAGNOSTICS_ID = 40,
    KD_READ_FOV_CONSTRAINTS_FILE_ID = 41,
    KD_SET_FILE_FORMAT_STANDARD_VERSION_ID = 42,
    KD_DETECT_ROFFS_VERSION_FROM_FILE_ID = 43,
    KD_READ_AEM_ID = 44
} KD_PUBLIC_FUNCTION_INDEX;

/* Verbose mode: every message is also written to standard error when stored.
 * Returns 0. Silent (only stored) is the state at process start. */
long kd_verbose(void);
long kd_silent(void);

/* Writes messages 0 to *n - 1 to standard error, one line each.
 * Returns 0, or -1 when *n exceeds KD_MAX_COD. */
long kd_print_msg(long *n, char msg[][KD_MAX_STR]);

/* Rebuilds the messages of the public function *func_id from its error vector.
 * Given: func_id (public index), vector. Returns: *n messages in msg (their
 * parameters are lost: numbers read 0 and texts are empty); status 0 or -1 when
 * the index names no public function. */
long kd_get_msg(long *func_id, long *vector, long *n, char msg[][KD_MAX_STR]);

/* Lists the bit positions set in the error vector of public function *func_id.
 * Returns: *n positions in codes (flags never listed); status 0 or -1. */
long kd_get_code(long *func_id, long *vector, long *n, long *codes);

#ifdef __cplusplus
}
#endif

#endif
