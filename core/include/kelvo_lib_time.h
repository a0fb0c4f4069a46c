/*
 * Time ids of the core library: the handle, the public mirror of a time id's
 * correlation data, the time-model and time-format codes, and the accessors.
 *
 * A time id holds a table of time correlations (the same instant in TAI, UT1
 * and UTC, with the offsets TAI-UTC, TAI-UT1 and TAI-GPS between the scales),
 * a parallel table of pole coordinates, the leap second found in the table and,
 * for data from an IERS Bulletin A, the UT1-UTC and pole prediction formulas.
 * Processing times are days since 2000-01-01 00:00:00 (MJD2000) of the time
 * reference named alongside them.
 */
#ifndef KELVO_LIB_TIME_H
#define KELVO_LIB_TIME_H

#ifdef __cplusplus
extern "C" {
#endif

/* Handle of a time id: one pointer to its record, NULL while not initialised. */
typedef struct {
    void *id;
} kl_time_id;

/* Time references. KL_REF_FROM_PREFIX is accepted only for ASCII input with a
 * reference prefix: the reference is then the one named by the prefix. */
typedef enum {
    KL_REF_FROM_PREFIX = -1,
    KL_REF_TAI = 0,
    KL_REF_UTC = 1,
    KL_REF_UT1 = 2,
    KL_REF_GPS = 3
} kl_time_ref_enum;

/* Time models: the data a time id was built from (the mode of the id). */
typedef enum {
    KL_TIME_MODEL_AUTO = -2,            /* choose from the data (argument only, never stored) */
    KL_TIME_MODEL_VALUES = -1,          /* one set of values */
    KL_TIME_MODEL_BULLETIN_B_FIRST = 1, /* Bulletin B; first table of an old layout */
    KL_TIME_MODEL_BULLETIN_B = 2,       /* Bulletin B; second table of an old layout */
    KL_TIME_MODEL_ORBIT_PREDICTED = 3,  /* state vectors of predicted orbit files */
    KL_TIME_MODEL_ORBIT_RESTITUTED = 4, /* restituted orbit files (4, 5, 6 alike) */
    KL_TIME_MODEL_ORBIT_RESTITUTED_5 = 5,
    KL_TIME_MODEL_ORBIT_RESTITUTED_6 = 6,
    KL_TIME_MODEL_DORIS = 7,               /* DORIS navigator files */
    KL_TIME_MODEL_SCENARIO = 8,            /* ascending nodes of an orbit scenario file */
    KL_TIME_MODEL_BULLETIN_A_HOLD = 9,     /* Bulletin A table, last values held after it */
    KL_TIME_MODEL_BULLETIN_A_FORMULA = 10, /* Bulletin A table, then its formulas */
    KL_TIME_MODEL_BULLETIN_B_THEN_A = 11   /* Bulletin B followed by Bulletin A */
} kl_time_model_enum;

/* How much of the data a time id takes. */
typedef enum {
    KL_TIME_INIT_WHOLE = 0,       /* whole files or data */
    KL_TIME_INIT_TIME_WINDOW = 1, /* time window in a time reference */
    KL_TIME_INIT_ORBIT_WINDOW = 2 /* window of absolute orbits */
} kl_time_init_mode_enum;

/* Processing format: a double, days since 2000-01-01 00:00:00, accepted in
 * -18262.0 (1950-01-01) to 36524.0 (2099-12-31). */
typedef enum { KL_PROCESSING_MJD2000 = 0 } kl_processing_format_enum;

/* Transport formats: four longs (element 0, 1, 2, 3).
 *  0, 11, 21: days since 2000-01-01, seconds of the day, microseconds;
 *  22: days, milliseconds of the day, microseconds within the millisecond;
 *  23: as 22, then extra counter ticks of 2.0625 microseconds;
 *  31: weeks since 1980-01-06, seconds from the start of the week, 1/65536 s;
 *  41: GPS seconds since 1980-01-06, microseconds (GPS reference only);
 *  42: GPS week, seconds of the week, microseconds (GPS reference only). */
typedef enum {
    KL_TRANSPORT_DAYS = 0,
    KL_TRANSPORT_DAYS_11 = 11,
    KL_TRANSPORT_DAYS_21 = 21,
    KL_TRANSPORT_MILLIS = 22,
    KL_TRANSPORT_MILLIS_TICKS = 23,
    KL_TRANSPORT_WEEK_SUBSEC = 31,
    KL_TRANSPORT_GPS_SECONDS = 41,
    KL_TRANSPORT_GPS_WEEK = 42
} kl_transport_format_enum;

/* ASCII formats: the tens digit is the layout, the units digit the variant
 * (1 plain, 2 with a reference prefix such as "UTC=", 3 with microseconds,
 * 4 prefix and microseconds). Layouts: 1 yyyy-mm-dd_hh:nn:ss, 2 yyyymmdd_hhnnss,
 * 3 dd-MON-yyyy hh:nn:ss, 4 yyyy-mm-ddThh:nn:ss, 5 yyyymmddThhnnss. Output
 * buffers hold 32 characters. */
typedef enum {
    KL_ASCII_DASH = 11,
    KL_ASCII_DASH_PREFIX = 12,
    KL_ASCII_DASH_USEC = 13,
    KL_ASCII_DASH_PREFIX_USEC = 14,
    KL_ASCII_PACKED = 21,
    KL_ASCII_PACKED_PREFIX = 22,
    KL_ASCII_PACKED_USEC = 23,
    KL_ASCII_PACKED_PREFIX_USEC = 24,
    KL_ASCII_MONTH = 31,
    KL_ASCII_MONTH_PREFIX = 32,
    KL_ASCII_MONTH_USEC = 33,
    KL_ASCII_MONTH_PREFIX_USEC = 34,
    KL_ASCII_ISO = 41,
    KL_ASCII_ISO_PREFIX = 42,
    KL_ASCII_ISO_USEC = 43,
    KL_ASCII_ISO_PREFIX_USEC = 44,
    KL_ASCII_ISO_PACKED = 51,
    KL_ASCII_ISO_PACKED_PREFIX = 52,
    KL_ASCII_ISO_PACKED_USEC = 53,
    KL_ASCII_ISO_PACKED_PREFIX_USEC = 54
} kl_ascii_format_enum;

/* One time correlation: the same instant in three scales and the offsets. */
typedef struct {
    double tai;     /* TAI time, days since 2000 */
    double ut1;     /* UT1 time, days since 2000 */
    double utc;     /* UTC time, days since 2000 */
    double tai_utc; /* TAI-UTC, s (whole seconds) */
    double tai_ut1; /* TAI-UT1, s */
    double tai_gps; /* TAI-GPS, s (19) */
} kl_time_correlation;

/* Pole coordinates of one correlation record, degrees (0 when not known). */
typedef struct {
    double x;
    double y;
} kl_pole_record;

/* Public mirror of a time id's data. */
typedef struct {
    long iers_source;       /* -1 none, 0 Bulletin B, 1 Bulletin A, 2 B then A */
    long hold;              /* 1: last offsets held after the table; 0: Bulletin A formula */
    long first_a_record;    /* B then A: index of the first Bulletin A record */
    double pole_coef[14];   /* Bulletin A pole prediction c0..c13 */
    double ut1_utc_coef[3]; /* Bulletin A UT1-UTC prediction d0, d1 (s, s/day), d2 (epoch) */
    long num_rec;           /* number of correlation (and pole) records */
    kl_time_correlation *time_corr; /* num_rec records, ascending in time */
    kl_pole_record *pole;           /* num_rec records, or NULL (all 0) on input */
    long leap_sign;                 /* 0 none, +1 TAI-UTC grows at the leap, -1 it shrinks */
    double leap_utc_time;           /* UTC instant from which the new TAI-UTC applies */
    long lif_flag;                  /* 1 when built from RADA time-correlation data */
    double lif_ref_angle;           /* deg */
    double lif_ref_epoch;           /* days since 2000 */
} kl_time_id_data;

/* kl_time_ref_init_status: whether a time id is initialised.
 *   Given:   time_id  handle
 *   Returns: 1 when the handle holds an initialised time id, else 0. */
long kl_time_ref_init_status(kl_time_id *time_id);

/* kl_time_ref_get_mode: the time model of a time id (kl_time_model_enum).
 *   Returns: the model, or -1 for a handle that is not initialised. */
long kl_time_ref_get_mode(kl_time_id *time_id);

/* kl_time_ref_get_sat_id: the satellite id of a time id: -1 for every time id. */
long kl_time_ref_get_sat_id(kl_time_id *time_id);

/* kl_time_get_id_data: copies a time id's data into a mirror.
 *   Given:   time_id  initialised handle
 *   Returned: data    the mirror; its two arrays are allocated for the caller,
 *                     who releases them with kl_time_free_id_data. On failure
 *                     the mirror holds its defaults (source -1, hold 1, no records).
 *   Returns: 0, or -1 when the id is not initialised or memory is exhausted. */
long kl_time_get_id_data(kl_time_id *time_id, kl_time_id_data *data);

/* kl_time_set_id_data: replaces a time id's data with a mirror's.
 *   Given:   time_id  initialised handle (its time model is kept)
 *            data     at least two correlation records, finite and strictly
 *                     ascending in TAI, UTC, UT1 and GPS; pole records may be
 *                     NULL (all 0); for a Bulletin B then A source, first_a_record
 *                     in 1..num_rec-1; leap_sign -1, 0 or +1.
 *   Notes:   the TAI instant of the leap second is derived from the table; the
 *            validity states of the id are reset.
 *   Returns: 0, or -1 (id not initialised, mirror refused, memory exhausted);
 *            on -1 the id is unchanged. */
long kl_time_set_id_data(kl_time_id *time_id, kl_time_id_data *data);

/* kl_time_free_id_data: releases the arrays of a mirror and sets them to NULL. */
void kl_time_free_id_data(kl_time_id_data *data);

/* kl_time_ref_close: closes a time id and releases its data.
 *   Given:   time_id  handle; set to NULL on success
 *   Returned: ierr    error vector of one word
 *   Returns: 0, or -1 when the id is not initialised or another id (an orbit
 *            id, a run) still uses it; the handle is then left as it was. */
long kl_time_ref_close(kl_time_id *time_id, long *ierr);

#ifdef __cplusplus
}
#endif

#endif
