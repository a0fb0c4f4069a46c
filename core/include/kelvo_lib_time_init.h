/*
 * Time ids from data, time arithmetic, on-board times and CCSDS unsegmented
 * time codes.
 *
 * Processing times are days since 2000-01-01 00:00:00 (MJD2000) in the time
 * reference named alongside them (0 TAI, 1 UTC, 2 UT1, 3 GPS), accepted in
 * -18262.0 to 36524.0. Every function below clears its error vector (one word)
 * on entry and returns 0, +1 when only warnings were reported or -1 after an
 * error; the codes are listed by kl_get_code / kl_get_msg under the function's
 * public index (KL_TIME_..._ID of kelvo_lib_errors.h).
 */
#ifndef KELVO_LIB_TIME_INIT_H
#define KELVO_LIB_TIME_INIT_H

#include <stdint.h>

#include "kelvo_data_handling_detect.h"
#include "kelvo_lib_time.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------- */
/* Time id initialisation                                                    */
/* ------------------------------------------------------------------------- */

/* kl_time_ref_init_file: a time id from data files.
 *   Given:   time_model  kl_time_model_enum 1..11, or KL_TIME_MODEL_AUTO (-2) to
 *                        choose it from the files' contents (an orbit scenario
 *                        file gives 8, Bulletin B files 2, Bulletin A files 10,
 *                        a Bulletin B and a Bulletin A 11, predicted orbit files
 *                        3, restituted 4, DORIS 7); 100 + model drops the pole
 *                        data (pole records 0, no prediction formulas).
 *            n_files, files     the file names (bulletins, orbit files, DORIS
 *                        products or one orbit scenario file)
 *            init_mode   0 whole files, 1 time window [time0, time1] in
 *                        time_ref, 2 orbit window [orbit0, orbit1] (not for
 *                        bulletins nor DORIS)
 *            time_ref    reference of the window and of the validity outputs
 *            time0, time1 may be NULL unless init_mode is 1; the window must
 *                        overlap a bulletin's rows over more than one instant
 *            orbit0, orbit1 read only in init mode 2
 *   Returned: val_start, val_stop  validity interval in time_ref (36524 for
 *                        the end of an orbit scenario file or Bulletin A formula)
 *            time_id     the new time id (must not be initialised on entry)
 *   Returns: 0, +1, -1; on -1 nothing is left allocated and time_id is untouched. */
long kl_time_ref_init_file(long *time_model, long *n_files, char **files, long *init_mode,
                           long *time_ref, double *time0, double *time1, long *orbit0, long *orbit1,
                           double *val_start, double *val_stop, kl_time_id *time_id, long ierr[1]);

/* Kinds of input of kl_time_id_init. */
typedef enum { KL_FILE_DATA = 0, KL_TIME_CORRELATIONS_DATA = 1 } kl_time_init_data_type;

/* Input of kl_time_id_init: read-data items of one kind (orbit files, an orbit
 * scenario file, DORIS data or IERS bulletins, kd_input_data of the
 * data-handling library), or a complete set of correlations. The items stay
 * the caller's. */
typedef struct {
    long type; /* kl_time_init_data_type */
    union {
        struct {
            long num_items;
            kd_input_data *items;
        } file_data;
        kl_time_id_data time_data;
    } data;
} kl_time_id_init_data;

/* kl_time_id_init: a time id from data already in memory.
 *   Given:   time_model  as kl_time_ref_init_file (no 100 + model); with
 *                        correlations only the bulletin models 1, 2, 9, 10, 11
 *            input, init_mode, time_ref, time0, time1, orbit0, orbit1 as above;
 *                        state vectors must advance in TAI within each item
 *   Returned: val_start, val_stop, time_id as above. */
long kl_time_id_init(long *time_model, kl_time_id_init_data *input, long *init_mode, long *time_ref,
                     double *time0, double *time1, long *orbit0, long *orbit1, double *val_start,
                     double *val_stop, kl_time_id *time_id, long ierr[1]);

/* kl_time_ref_init: a time id from one instant given in the four references.
 *   Given:   times   TAI, UTC, UT1 and GPS processing times of one instant;
 *                    TAI-UTC and TAI-GPS are rounded to whole seconds
 *            orbit, sec_anx, orbit_duration  not used
 *   Returned: time_id  a time id of model -1 that applies these offsets at
 *                    every time (no validity interval). */
long kl_time_ref_init(double times[4], long *orbit, double *sec_anx, double *orbit_duration,
                      kl_time_id *time_id, long ierr[1]);

/* ------------------------------------------------------------------------- */
/* Time arithmetic and leap seconds                                          */
/* ------------------------------------------------------------------------- */

/* kl_time_add: time + duration (days). The output is written even when it is
 * out of range (error 3). format 0 only. */
long kl_time_add(long *format, long *time_ref, double *time, double *duration, double *out,
                 long ierr[1]);

/* kl_time_diff: time1 - time2 (days), both in time_ref. */
long kl_time_diff(long *format, long *time_ref, double *time1, double *time2, double *diff,
                  long ierr[1]);

/* kl_time_get_leap_second_info: the leap second of a time id as UTC texts in
 * an ASCII format (kl_ascii_format_enum).
 *   Returned: sign  0 none, +1 inserted, -1 removed
 *             before_leap  the instant 0.9999884 s before the leap, or ""
 *             leap         the leap instant, or ""  (buffers of 32 characters)
 *   Returns: +1 (warning 3) with sign 0 for a time id that is not initialised. */
long kl_time_get_leap_second_info(kl_time_id *time_id, long *ascii_format, long *sign,
                                  char *before_leap, char *leap, long ierr[1]);

/* Run twins: the run's satellite or time id in place of the argument; -1 and
 * nothing stored when run_id names no initialised run. */
long kl_time_get_leap_second_info_run(long *run_id, long *ascii_format, long *sign,
                                      char *before_leap, char *leap, long ierr[1]);

/* ------------------------------------------------------------------------- */
/* On-board times                                                            */
/* ------------------------------------------------------------------------- */
/* Satellite layouts. Reference records tie the on-board clock to UTC; each
 * record starts with the satellite id it belongs to. */

/* Satellite 21: 32-bit coarse counter with a 2^-32 fine count. */
typedef struct {
    long sat_id;         /* 21 */
    double ref_time;     /* UTC processing time of the reference */
    uint32_t ref_coarse; /* OBT at the reference: coarse counts */
    uint32_t ref_fine;   /* 2^-32 of a coarse count */
    uint32_t period;     /* picoseconds per coarse count, > 0 */
} kl_obt_ref_21;
typedef struct {
    long sat_id;
    uint32_t coarse;
    uint32_t fine;
} kl_obt_21;

/* Satellite 61: OBT as a real, linear in time. */
typedef struct {
    long sat_id;            /* 61 */
    uint32_t ref_sec;       /* reference time, s since 2000-01-01 00:00 */
    uint32_t ref_sec_parts; /* 1/65536 s */
    uint32_t ref_obt;       /* OBT at the reference: whole units */
    uint32_t ref_obt_parts; /* 1/65536 units */
    double gradient;        /* s of time per OBT unit, non-zero */
    double offset;          /* s */
} kl_obt_ref_61;
typedef struct {
    long sat_id;
    double obt;
} kl_obt_61;

/* Satellite 71: OBT seconds tied to a GPS week and second of the week. */
typedef struct {
    long sat_id;            /* 71 */
    long offset;            /* s, subtracted from GPS time */
    uint32_t ref_obt;       /* OBT at the reference, s */
    uint32_t ref_obt_parts; /* 1/65536 s */
    uint32_t gps_week;
    uint32_t sow;       /* seconds of the week */
    uint32_t sow_parts; /* 1/65536 s */
} kl_obt_ref_71;

/* Satellite 51: OBT seconds since 1980-01-06 00:00 less an offset. */
typedef struct {
    long sat_id; /* 51 */
    long offset; /* s */
} kl_obt_ref_51;

/* OBT of satellites 71 and 51: whole seconds and 1/65536 s. */
typedef struct {
    long sat_id;
    uint32_t sec;
    uint32_t parts;
} kl_obt_sec;

/* kl_time_obt_to_time: an on-board time to a UTC processing time.
 *   Given:   sat_id  21, 51, 61 or 71; format 0
 *            ref_record  the satellite's reference record (kl_obt_ref_21, ...)
 *            obt         the satellite's OBT record (kl_obt_21, kl_obt_61,
 *                        kl_obt_sec)
 *   Returned: time  UTC days since 2000 (written even when out of range). */
long kl_time_obt_to_time(long *sat_id, long *format, void *ref_record, void *obt, double *time,
                         long ierr[1]);

/* kl_time_time_to_obt: the inverse; obt receives the satellite id. A time whose
 * OBT does not fit its unsigned fields is refused (error 3). */
long kl_time_time_to_obt(long *sat_id, long *format, void *ref_record, double *time, void *obt,
                         long ierr[1]);

long kl_time_obt_to_time_run(long *run_id, long *format, void *ref_record, void *obt, double *time,
                             long ierr[1]);
long kl_time_time_to_obt_run(long *run_id, long *format, void *ref_record, double *time, void *obt,
                             long ierr[1]);

/* ------------------------------------------------------------------------- */
/* CCSDS unsegmented time codes (CCSDS 301.0-B, CUC)                         */
/* ------------------------------------------------------------------------- */

/* Epochs of the coarse time. */
typedef enum {
    KL_CUC_EPOCH_1958_TAI = 0, /* 1958-01-01 00:00:00 TAI (-15340.0) */
    KL_CUC_EPOCH_1980_GPS = 1, /* 1980-01-06 00:00:00 GPS (-7300.0) */
    KL_CUC_EPOCH_USER = 2      /* user_epoch in user_epoch_ref */
} kl_cuc_epoch_enum;

/* Longest code: a two-octet P-field, 7 coarse and 10 fine octets. */
#define KL_CUC_MAX_OCTETS 19

typedef struct {
    int cuc_type;       /* 0 T-field only, 1 P-field in front */
    int epoch_type;     /* kl_cuc_epoch_enum */
    int user_epoch_ref; /* reference of user_epoch */
    double user_epoch;  /* processing time */
    int coarse_octets;  /* 1..7: whole seconds since the epoch, big-endian */
    int fine_octets;    /* 0..10: binary fraction of a second */
} kl_cuc_config;

/* A decoded P-field. */
typedef struct {
    int p_field_length; /* 1 or 2 octets */
    int epoch_type;     /* 0 (1958 TAI) or 2 (agency-defined epoch) */
    int coarse_octets;
    int fine_octets;
} kl_cuc_p_field_data;

/* kl_time_cuc_to_processing: decodes a CUC code.
 *   Given:   time_id   initialised (it converts the epoch to time_ref)
 *            config    the code's layout; with cuc_type 1 the octet counts come
 *                      from the P-field instead
 *            code, code_length  the octets and how many there are; a code
 *                      shorter than its layout is refused
 *            time_ref  reference of the result (by value)
 *   Returned: time  processing time (0 on error). */
long kl_time_cuc_to_processing(kl_time_id *time_id, kl_cuc_config *config, unsigned char *code,
                               long code_length, int time_ref, double *time, long ierr[1]);

/* kl_time_processing_to_cuc: encodes a processing time (by value, in time_ref)
 * as a CUC code. Only the code's own octets are written: P-field length +
 * coarse + fine (at most KL_CUC_MAX_OCTETS). The fraction is truncated to the
 * last fine octet. A time before the epoch (error 2) or beyond the capacity of
 * the coarse octets (error 0) is refused. */
long kl_time_processing_to_cuc(kl_time_id *time_id, kl_cuc_config *config, int time_ref,
                               double time, unsigned char *code, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
