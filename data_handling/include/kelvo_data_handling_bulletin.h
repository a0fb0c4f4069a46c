/*
 * IERS Bulletin A and Bulletin B readers: UT1-UTC, UT1-TAI and pole coordinates
 * for the time correlation.
 *
 * Both readers report under the function ID of kd_read_bulletin (public index
 * KD_READ_BULLETIN_ID, one word of error vector), so their messages name
 * "kd_read_bulletin":
 *   code 0 error   "File does not exist"
 *   code 1 error   "Time table is empty or has wrong format"
 *   code 2 error   "File is not recognized"
 *   code 3 warning "kd_read_bulletin function deprecated, ..." (kd_read_bulletin only)
 */
#ifndef KELVO_DATA_HANDLING_BULLETIN_H
#define KELVO_DATA_HANDLING_BULLETIN_H

#ifdef __cplusplus
extern "C" {
#endif

#define KD_BULLETIN_HEADER_SIZE 512
#define KD_BULLETIN_B_MAX_ROWS 100 /* rows of one Bulletin B section */
#define KD_BULLETIN_A_MAX_ROWS 365 /* rows of a Bulletin A prediction table */
#define KD_OLD_BULLETIN_ROWS 200   /* two tables of 100 rows of kd_read_bulletin */

/* One day of a bulletin. */
typedef struct {
    double mjd;     /* modified Julian day of the row (0 h UTC) */
    double ut1_utc; /* s */
    double ut1_tai; /* s */
    double x;       /* pole x, degrees */
    double y;       /* pole y, degrees */
} kd_bulletin_row;

/* Bulletin A extrapolation formulas:
 *   x = x[0] + x[1] cos A + x[2] sin A + x[3] cos C + x[4] sin C (degrees), y alike,
 *   A = 2 pi (MJD - a_epoch) / a_period, C = 2 pi (MJD - c_epoch) / c_period,
 *   UT1-UTC = ut1_utc_const + ut1_utc_rate (MJD - ut1_utc_ref_mjd) (s). */
typedef struct {
    double x[5];
    double y[5];
    double a_epoch, a_period, c_epoch, c_period;
    double ut1_utc_const, ut1_utc_rate, ut1_utc_ref_mjd;
} kd_bulletin_a_formula;

typedef struct {
    long kind; /* 0 Bulletin A, 1 Bulletin B of the current layout; -1 holds nothing */
    char header[KD_BULLETIN_HEADER_SIZE];
    long num_final;                /* Bulletin B: final values; Bulletin A: predictions */
    long num_prelim;               /* Bulletin B: preliminary extension */
    kd_bulletin_row *final_rows;   /* owned; NULL while empty */
    kd_bulletin_row *prelim_rows;  /* Bulletin B only; owned; NULL while empty */
    kd_bulletin_a_formula formula; /* Bulletin A only */
} kd_bulletin;

/* Reads a Bulletin A (rapid service and predictions) or a Bulletin B of the
 * current layout (final values and preliminary extension).
 * Given:   file_name.
 * Returns: bulletin  emptied first (kind -1, no tables), then filled; release
 *          with kd_free_bulletin (also after code 1, when the tables read so far
 *          stay in it; after codes 0 and 2 it holds nothing);
 *          status 0 or -1 (codes 0, 1, 2; code 2 when the file is neither
 *          bulletin, so a caller can try kd_read_bulletin next). */
long kd_read_bulletin_2(char *file_name, kd_bulletin *bulletin, long *ierr);

/* Reads a Bulletin B of one of the two older layouts into two tables of 100
 * rows each (rows 0-99 table 1, rows 100-199 table 2); a row is
 * {MJD, UT1-UTC (or UT1R-UTC) s, UT1-TAI (or UT1R-TAI) s}.
 * Returns: status +1 on success (the deprecation warning, code 3, is always
 *          stored), -1 on error (codes 0, 1, 2). */
long kd_read_bulletin(char *file_name, double tables[KD_OLD_BULLETIN_ROWS][3], long *ierr);

/* Releases the tables of a kd_bulletin by its kind and sets them to NULL; the
 * counts are left as they are. Nothing for any other kind. */
void kd_free_bulletin(kd_bulletin *bulletin);

#ifdef __cplusplus
}
#endif

#endif
