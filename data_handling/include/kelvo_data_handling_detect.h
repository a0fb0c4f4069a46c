/*
 * Kinds of input files, found from their content, and read-data items by which
 * data already read is handed to the time and orbit initialisations.
 */
#ifndef KELVO_DATA_HANDLING_DETECT_H
#define KELVO_DATA_HANDLING_DETECT_H

#include "kelvo_data_handling_bulletin.h"
#include "kelvo_data_handling_doris.h"
#include "kelvo_data_handling_oem.h"
#include "kelvo_data_handling_orbit.h"
#include "kelvo_data_handling_osf.h"
#include "kelvo_data_handling_osv.h"
#include "kelvo_data_handling_sp3.h"
#include "kelvo_data_handling_tle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Input-file types (kd_input_file_type) of a list of files. 3 to 9, 11, 28 and 32
 * are also orbit-init modes; 10, 24 and 25 bulletin modes of the time
 * initialisation. A sparse list of state vectors has at most one, or its first two
 * 1800 s or more apart; a dense list has them closer. */
typedef enum {
    KD_INPUT_OSF = 3,                  /* one orbit scenario file */
    KD_INPUT_PREDICTED = 4,            /* predicted orbit files (sparse lists), some with changes */
    KD_INPUT_RESTITUTED = 5,           /* restituted orbit files (dense lists) */
    KD_INPUT_DORIS = 6,                /* DORIS navigator files (text header or binary) */
    KD_INPUT_PREDICTED_DORIS = 7,      /* predicted orbit files and exactly one DORIS file */
    KD_INPUT_CHANGES_AND_OSV = 8,      /* one file with orbital changes and a sparse list */
    KD_INPUT_CHANGES_AND_OSV_MANY = 9, /* several such files */
    KD_INPUT_BULLETIN_B = 10,
    KD_INPUT_TLE = 11,
    KD_INPUT_BULLETIN_A = 24,
    KD_INPUT_BULLETIN_B_A = 25, /* one Bulletin B followed by one Bulletin A */
    KD_INPUT_SP3 = 28,
    KD_INPUT_OSF_PREDICTED = 29,  /* an orbit scenario file first, then predicted files */
    KD_INPUT_OSF_RESTITUTED = 30, /* ... then restituted files */
    KD_INPUT_OSF_DORIS = 31,      /* ... then DORIS files */
    KD_INPUT_OEM = 32,            /* OEM files, keyword text or XML */
    KD_INPUT_OSF_OEM = 33         /* an orbit scenario file first, then OEM files */
} kd_input_file_type;

/* Kinds of read-data items (kd_input_data_type). */
typedef enum {
    KD_ORBIT_FILE_TYPE = 0,
    KD_OSF_TYPE = 1,
    KD_DORIS_TYPE = 2,
    KD_BULLETIN_TYPE = 3,
    KD_USER_OSV_LIST_TYPE = 4,
    KD_SP3_TYPE = 5,
    KD_OEM_TYPE = 6,
    KD_TLE_TYPE = 7
} kd_input_data_type;

/* A user's list of state vectors (data type 4); it stays the caller's. */
typedef struct {
    long num_osv;
    kd_osv_rec *osv;
} kd_user_osv_list;

/* Data already read, by kind; the item owns the arrays of its record (except a
 * user list). */
typedef struct {
    long type; /* kd_input_data_type */
    union {
        kd_orbit_file orbit_file; /* 0 */
        kd_osf osf;               /* 1 */
        kd_doris doris;           /* 2 */
        kd_bulletin bulletin;     /* 3 */
        kd_user_osv_list user;    /* 4 */
        kd_sp3 sp3;               /* 5 */
        kd_oem oem;               /* 6 */
        kd_tle tle;               /* 7 */
    } data;
} kd_input_data;

/* Releases the record of an item with the release function of its kind; a user
 * list and unknown kinds are left alone. Accepts NULL. */
void KD_Free_input_data(kd_input_data *item);

#ifdef __cplusplus
}
#endif

#endif
