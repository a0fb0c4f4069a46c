/*
 * The orbit state-vector record in which every orbit-data reader hands state
 * vectors to its callers.
 */
#ifndef KELVO_DATA_HANDLING_OSV_H
#define KELVO_DATA_HANDLING_OSV_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    double tai;     /* epoch in TAI, processing time (days since 2000-01-01 00:00) */
    double utc;     /* the same instant in UTC */
    double ut1;     /* the same instant in UT1 */
    long abs_orbit; /* absolute orbit; 0 where the source gives none */
    long frame;     /* reference-frame code of pos and vel */
    long time_ref;  /* 0 TAI, 1 UTC, 2 UT1, 3 GPS */
    double pos[3];  /* m */
    double vel[3];  /* m/s */
    double quality;
} kd_osv_rec;

#ifdef __cplusplus
}
#endif

#endif
