/*
 * Reference-frame codes, time scales and the time record of frame computations.
 *
 * Frames are geocentric unless named otherwise; "mean" and "true" refer to the
 * equator and equinox (IAU 1976 precession, IAU 1980 nutation). The time record
 * dates a frame computation in a time scale of its own (kl_time_enum), distinct
 * from the references 0 TAI, 1 UTC, 2 UT1, 3 GPS of the processing times.
 */
#ifndef KELVO_LIB_FRAMES_H
#define KELVO_LIB_FRAMES_H

#ifdef __cplusplus
extern "C" {
#endif

/* Frame ids. 12 and 13 are read as 4 and 5 by the frame engine; 14 to 16 name
 * frames that only the rotation records of the geometry functions produce. */
typedef enum {
    BAR_MEAN_2000 = 1,      /* barycentric, mean equator and equinox of J2000 */
    HEL_MEAN_2000 = 2,      /* heliocentric, mean equator and equinox of J2000 */
    GEO_MEAN_2000 = 3,      /* geocentric, mean equator and equinox of J2000 */
    MEAN_DATE = 4,          /* mean equator and equinox of date */
    TRUE_DATE = 5,          /* true equator and equinox of date */
    PSEUDO_RORAZ_FIXED = 6, /* true of date turned by the apparent sidereal angle */
    RORAZ_FIXED = 7,        /* Roraz-fixed, polar motion applied */
    LIF = 8,                /* Roraz-fixed turned by the sidereal angle since a reference epoch */
    BAR_MEAN_1950 = 9,      /* barycentric, mean equator and equinox of B1950 (FK4) */
    GALACTIC = 10,          /* galactic coordinates */
    TEME = 11,              /* true equator, mean equinox of date */
    QUASI_MEAN_DATE = 12,   /* alias of MEAN_DATE */
    PSE_TRUE_DATE = 13,     /* alias of TRUE_DATE */
    TOPOCENTRIC = 14,       /* topocentric east-north-up */
    SAT_REF = 15,           /* satellite reference frame */
    SAT_REL_REF = 16        /* satellite relative reference frame */
} kl_cs_enum;

/* Time scales of a frame time. 2 is handled exactly as 1 (TDB). The time
 * references map to scales TAI 0 -> 3, UTC 1 -> 5, UT1 2 -> 4, GPS 3 -> 6. */
typedef enum {
    KL_SCALE_TDB = 1,
    KL_SCALE_TDB_ALIAS = 2,
    KL_SCALE_TAI = 3,
    KL_SCALE_UT1 = 4,
    KL_SCALE_UTC = 5,
    KL_SCALE_GPS = 6
} kl_time_enum;

/* Day-count formats of a frame time: Julian day (MJD2000 + 2451544.5), days
 * since 1950-01-01 00:00 (MJD2000 + 18262) and days since 2000-01-01 00:00. */
typedef enum { KL_CS_JULIAN_DAY = 1, KL_CS_MJD1950 = 2, KL_CS_MJD2000 = 3 } kl_cs_time_format;

/* A frame time: scale (kl_time_enum), format (kl_cs_time_format), day count. */
typedef struct {
    int scale;
    int format;
    double time;
} kl_cs_time;

#ifdef __cplusplus
}
#endif

#endif
