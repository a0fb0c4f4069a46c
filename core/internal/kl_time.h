/*
 * Internal time functions of the core library: the time id record, the offsets
 * between time references, the checks of transport, processing and ASCII times,
 * the conversion chain through the standard time record, TDB and the validity
 * warnings. Functions with an error structure report through it (kl_err.h) and
 * return 0, +1 after a warning or -1 after an error.
 */
#ifndef KL_TIME_H
#define KL_TIME_H

#include "kelvo_lib_time.h"
#include "kl_err.h"
#include "kl_ids.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Range of day counts (days since 2000-01-01) accepted by the core library:
 * 1950-01-01 to 2099-12-31. */
#define KL_TIME_MIN_DAY (-18262L)
#define KL_TIME_MAX_DAY 36524L

/* Whether a day count lies in that range (a value that is not a number does not). */
static inline int KL_Time_day_in_range(double t) {
    return t >= (double)KL_TIME_MIN_DAY && t <= (double)KL_TIME_MAX_DAY;
}

/* The instant of a time correlation in reference ref (0 TAI, 1 UTC, 2 UT1, 3 GPS,
 * GPS being TAI less the record's TAI-GPS), days since 2000. */
static inline double KL_Time_corr_in_ref(const kl_time_correlation *c, long ref) {
    switch (ref) {
    case 1:
        return c->utc;
    case 2:
        return c->ut1;
    case 3:
        return c->tai - c->tai_gps / 86400.0;
    default:
        return c->tai;
    }
}

/* The time id record behind a kl_time_id handle. */
typedef struct {
    kl_id_header header;    /* id type 2, satellite id -1, mode = time model */
    long validity_a[3];     /* validity state of the time conversions */
    long validity_b[3];     /* validity state of the frame transformations */
    long iers_source;       /* -1 none, 0 Bulletin B, 1 Bulletin A, 2 B then A */
    long hold;              /* 1: last offsets held after the table; 0: Bulletin A formula */
    long first_a_record;    /* B then A: index of the first Bulletin A record */
    double pole_coef[14];   /* Bulletin A pole prediction c0..c13 */
    double ut1_utc_coef[3]; /* Bulletin A UT1-UTC prediction d0, d1, d2 */
    long leap_sign;         /* 0 none, +1 or -1 */
    double leap_utc;        /* UTC instant from which the new TAI-UTC applies, days */
    double leap_tai;        /* the same instant in TAI, days */
    long num_rec;
    kl_time_correlation *time_corr; /* malloc'd, num_rec records */
    kl_pole_record *pole;           /* malloc'd, num_rec records */
    long lif_flag;
    double lif_ref_angle; /* deg */
    double lif_ref_epoch; /* days since 2000 */
} kl_time_id_rec;

/* Standard time record: day since 2000-01-01, seconds of the day (86400 only
 * for the inserted second of a positive leap second in UTC), microseconds.
 * Its time reference is known to the caller. */
typedef struct {
    long day;
    long sec;
    long usec;
} kl_time_std;

/* --- Record and lifecycle --- */

/* Allocates a record with the defaults of a new time id; the header is filled
 * later by KL_Id_init. 0, or -1 when memory is exhausted. Released with
 * KL_Time_id_free. */
long KL_Time_id_alloc(kl_time_id_rec **record);
/* Releases a record and its tables (the header must be closed already). */
void KL_Time_id_free(kl_time_id_rec *record);
/* Whether a mirror can become a time id's tables (0 accepted, -1 refused). */
long KL_Time_check_id_data(const kl_time_id_data *data);
/* The TAI instant of the record's leap second, derived from its table:
 * leap UTC time + (TAI-UTC before the leap) / 86400; 0 without a leap second. */
double KL_Time_leap_tai_time(const kl_time_id_rec *record);

/* --- Offsets, leap seconds and UT1-UTC --- */

/* floor(v) for |v| < 2^62, through the integer part: exact, and without the
 * library call the target's instruction set would need. */
static inline double KL_Time_floor(double v) {
    const double t = (double)(long long)v;
    return t > v ? t - 1.0 : t;
}

/* A processing time (days since 2000, KL_TIME_MIN_DAY <= x < KL_TIME_MAX_DAY + 1)
 * split into day, second and microsecond of the standard record, the
 * microsecond rounded to nearest; the second may come out as 86400, which the
 * caller resolves (leap second or next day). */
static inline void KL_Time_split_processing(double x, kl_time_std *s) {
    const double day = KL_Time_floor(x);
    const double frac = x - day;
    s->day = (long)day;
    s->sec = (long)KL_Time_floor(frac * 86400.0);
    s->usec = (long)KL_Time_floor((frac - (double)s->sec / 86400.0) * 86400000000.0 + 0.5);
    if (s->usec >= 1000000) {
        s->usec -= 1000000;
        s->sec += 1;
    }
}

/* TAI-UTC (s, as stored) at UTC time t inside the table of an initialised time
 * id of a table model, away from its leap second: 1 with *tai_utc set, 0 when
 * the time needs the full look-up (outside the table, in the pair that holds
 * the leap second, or no table to read), which also reports why. near is a value
 * within 1e-10 day of t, known sooner: the pair is searched with it when no row
 * lies that close, with t otherwise, and is the pair of t either way. */
int KL_Time_table_tai_utc(const kl_time_id_rec *record, double near, double t, double *tai_utc);

/* UTC to TAI of a processing time in the common case: an initialised time id of
 * a table model, the time inside its table and away from its leap second. 1 with
 * *tai_days set exactly as the chain (KL_Time_p2t_format_to_std,
 * KL_Time_t2t_ref_to_tai, KL_Time_t2p_format_from_std) sets it; 0 when the time
 * needs that chain, which then also reports what it meets. x has passed the
 * processing input check. */
int KL_Time_utc_to_tai_plain(const kl_time_id *time_id, double x, double *tai_days);
/* The same, giving the TAI standard record that the chain's
 * KL_Time_t2t_ref_to_tai gives. */
int KL_Time_utc_to_tai_plain_std(const kl_time_id *time_id, double x, kl_time_std *tai);

/* TAI-UT1 (s) at TAI time t inside the table of a time id of a table model, as
 * KL_Time_ref_init_file_deltas interpolates it there: 1 with *tai_ut1 set, 0
 * when the time needs the full look-up (outside the table, a model without a
 * table), which also reports why. */
int KL_Time_table_tai_ut1(const kl_time_id_rec *record, double t, double *tai_ut1);

/* TAI to UT1 of a standard record in the common case (an initialised time id of
 * a table model, the time inside its table): 1 with *ut1_days set exactly as
 * KL_Time_t2t_ref_from_tai to UT1 and KL_Time_t2p_format_from_std set it; 0
 * when the time needs that chain. */
int KL_Time_tai_to_ut1_plain(const kl_time_id *time_id, const kl_time_std *tai, double *ut1_days);

/* TAI-UTC, TAI-UT1 and TAI-GPS (s) at a time given in reference ref (0..3);
 * leap_flag is 1 within the inserted second of the time id's leap second.
 * Function ID 75. */
long KL_Time_ref_init_file_deltas(kl_time_id *time_id, const double *time, const long *ref,
                                  double *tai_utc, double *tai_ut1, double *tai_gps,
                                  long *leap_flag, kl_err_struct *err);
/* The one decision at a leap second. x is the instant in microseconds after the
 * leap instant, read on TAI less the TAI-UTC before the leap (that is UTC up to
 * the leap, and TAI shifted by a constant across it). From x = 0 the TAI-UTC
 * after the leap applies (*after = 1); a positive leap second inserts the
 * second [0, 1 s) (*inserted = 1), shown in UTC as 23:59:60. Half a microsecond
 * allows for the rounding of a day count near the instant. */
static inline void KL_Time_leap_side(long leap_sign, double x_usec, int *after, int *inserted) {
    *after = x_usec >= -0.5;
    *inserted = leap_sign > 0 && x_usec >= -0.5 && x_usec < 999999.5;
}
/* Index i of the pair of records (i, i+1), lo <= i <= hi, that brackets the time
 * given in reference ref (1e-11 day tolerance). */
long KL_Time_table_search(const kl_time_id_rec *record, long lo, long hi, long ref,
                          const double *time);
/* sign = the time id's leap sign when the record's day ends at the leap
 * instant, else 0. Function ID 78. */
long KL_Time_check_leap_second(kl_time_id *time_id, long ref, const kl_time_std *std, long *sign,
                               kl_err_struct *err);
/* Seasonal term UT2-UT1 of IERS Bulletin A (s) at t, UTC days since 2000. */
double KL_UT2_minus_UT1(double t);
/* Besselian year of t (days since 2000). */
double KL_Besselian_year(double t);

/* --- Checks of times and formats (function IDs 110 to 117) --- */

long KL_Time_check_transport_inputs(kl_time_id *time_id, long format, long ref,
                                    const long transport[4], kl_err_struct *err);
long KL_Time_check_transport_outputs(long format, long ref, kl_err_struct *err);
long KL_Time_check_processing_inputs(long format, long ref, const double *time, kl_err_struct *err);
long KL_Time_check_processing_outputs(long format, long ref, kl_err_struct *err);
long KL_Time_check_ascii_inputs(long format, long ref, const char *text, kl_err_struct *err);
long KL_Time_check_ascii_outputs(long format, long ref, kl_err_struct *err);
/* Number of fields the text yields for the format, or -1 after its error. */
long KL_Time_check_ascii_format(long format, const char *text, kl_err_struct *err);
/* Beginning/end-of-mission texts: flag 1 and out_text (32 characters) written
 * in the output format when the input is one; else flag 0 and "XXX". */
long KL_Time_check_ascii_bom_eom(long in_format, const char *in_text, long out_format, long out_ref,
                                 char *out_text, int *flag, kl_err_struct *err);
/* bom 1 for the beginning text; eom 1 for the standard end text, 511 for the
 * mission form, else 0. */
void KL_Time_detect_bom_eom(long format, const char *text, int *bom, int *eom);
/* Reference named by a prefix text ("TAI", "UTC", "UT1", "GPS"), else -1. */
long KL_Time_ref_from_prefix(const char *prefix);

/* --- Conversion chain --- */

long KL_Time_t2t_format_to_std(kl_time_id *time_id, long format, long ref, const long transport[4],
                               kl_time_std *std, kl_err_struct *err);
long KL_Time_p2t_format_to_std(kl_time_id *time_id, long ref, const double *time, kl_time_std *std,
                               kl_err_struct *err);
long KL_Time_a2t_format_to_std(kl_time_id *time_id, long format, long ref, const char *text,
                               kl_time_std *std, kl_err_struct *err);
void KL_Time_t2t_format_from_std(long format, const kl_time_std *std, long transport[4]);
void KL_Time_t2p_format_from_std(const kl_time_std *std, double *time);
long KL_Time_t2a_format_from_std(kl_time_id *time_id, long format, long ref, const kl_time_std *std,
                                 char *text, kl_err_struct *err);
void KL_Time_adjust_midnight(long ref, long sign, int *year, int *month, int *day, int *hour,
                             int *minute, int *second);
long KL_Time_t2t_ref_to_tai(kl_time_id *time_id, long ref, const kl_time_std *in, kl_time_std *tai,
                            kl_err_struct *err);
long KL_Time_t2t_ref_from_tai(kl_time_id *time_id, long ref, const kl_time_std *tai,
                              kl_time_std *out, kl_err_struct *err);

/* --- TDB, Julian date and validity warnings --- */

void KL_Time_p2p_ref_tai_to_tdb(const double *tai, double *tdb);
void KL_Time_p2p_ref_tdb_to_tai(const double *tdb, double *tai);
double KL_Days_to_julian_date(double days);

/* Proleptic Gregorian calendar, day 0 = 2000-01-01: the day number of a date,
 * and the date (year, month 1 to 12, day 1 to 31) of a day number. */
long KL_Time_days_from_civil(long y, long m, long d);
void KL_Time_civil_from_days(long days, long *y, long *m, long *d);
/* warning: 0 none, 1 left the Bulletin A table for its formula, 2 entered the
 * gap between Bulletin B and A data, 3 left the validity interval. Selector 0
 * keeps the state of the time conversions, any other that of the frames. */
void KL_Time_validity_warning(kl_time_id *time_id, const kl_time_std *tai, const int *selector,
                              int *warning);
/* The same at a TAI time given as a day count (the record's value in processing form). */
void KL_Time_validity_warning_at(kl_time_id *time_id, double tai, const int *selector,
                                 int *warning);

#ifdef __cplusplus
}
#endif

#endif
