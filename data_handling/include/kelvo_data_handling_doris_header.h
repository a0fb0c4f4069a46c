/*
 * The keyword header of text-header DORIS navigator products, and DORIS control
 * files (a time interval and a list of along-track, across-track, radial and
 * position values).
 */
#ifndef KELVO_DATA_HANDLING_DORIS_HEADER_H
#define KELVO_DATA_HANDLING_DORIS_HEADER_H

#include "kelvo_data_handling_errors.h"
#include "kelvo_err_types.h" /* the error structure of kd_read_doris_control_file */

#ifdef __cplusplus
extern "C" {
#endif

#define KD_DORIS_HEADER_TEXT_SIZE 512
#define KD_DORIS_HEADER_DATE_SIZE 30

/* Header values; dates are the quoted texts cut to 27 characters. */
typedef struct {
    char product[KD_DORIS_HEADER_TEXT_SIZE];       /* "PRODUCT=" */
    char sensing_start[KD_DORIS_HEADER_DATE_SIZE]; /* "SENSING_START=" */
    char sensing_stop[KD_DORIS_HEADER_DATE_SIZE];  /* "SENSING_STOP=" */
    long rel_orbit;                                /* "REL_ORBIT=" */
    long abs_orbit;                                /* "ABS_ORBIT=" */
    double delta_ut1;                              /* "DELTA_UT1=", UT1-UTC in s */
    char leap_utc[KD_DORIS_HEADER_TEXT_SIZE];      /* "LEAP_UTC=" */
    long leap_sign;                                /* "LEAP_SIGN=" */
    long leap_err;                                 /* "LEAP_ERR=" */
    long num_dsd;                                  /* "NUM_DSD=" */
    long ds_offset;                                /* "DS_OFFSET=", bytes */
    long num_dsr;                                  /* "NUM_DSR=" */
} kd_doris_header;

/* Reads the keyword header of a text-header DORIS product. The keywords are
 * searched in the order of the record, each after the previous one; ";" starts a
 * comment to the end of its line. "DELTA_UT1=" is read from its next 8 bytes and
 * left 0.0 when they hold no number.
 * Given:   file_name
 * Returns: header  filled (all zero first)
 *          ierr    error vector, one word (public index KD_READ_DORIS_HEADER_ID):
 *                  0 no file name, 1 file not opened, 2 keyword not found,
 *                  3 value not read
 *          status 0 or -1 */
long kd_read_doris_header(const char *file_name, kd_doris_header *header, long *ierr);

/* One record of a control file. */
typedef struct {
    double time;   /* "TIME" / 86400, days */
    double radial; /* first "RADIAL", "ACROSS", "ALONG" */
    double across;
    double along;
    double radial_2; /* second "RADIAL", "ACROSS", "ALONG" */
    double across_2;
    double along_2;
    double position; /* "POSITION" */
} kd_doris_control_rec;

typedef struct {
    double start_time;         /* "START_TIME", processing time */
    double stop_time;          /* "STOP_TIME", processing time */
    long num_rec;              /* "count" of "List_of_num_nsp_rec" */
    kd_doris_control_rec *rec; /* num_rec records; owned, see kd_free_doris_control */
} kd_doris_control;

/* Reads a DORIS control file.
 * Given:   file_name
 * Returns: control  filled (rec NULL and num_rec 0 on error)
 *          err      the caller's error structure, filled under this function's ID
 *                   (no error vector): 0 not opened, 1 element not read (for a list
 *                   entry the text "List element: i, Element NAME", kept in storage
 *                   of the calling thread until its next failing read), 2 time not
 *                   converted, 3 "count" not read, 4 memory
 *          status 0 or -1 */
long kd_read_doris_control_file(const char *file_name, kd_doris_control *control,
                                kelvo_err_struct *err);

/* Releases rec (NULL afterwards) and sets num_rec to 0. */
void kd_free_doris_control(kd_doris_control *control);

#ifdef __cplusplus
}
#endif

#endif
