/*
 * DORIS navigator products: orbit state vectors in the Roraz-fixed frame and in
 * the mean frame of 2000, from a product with a text header or from a stream of
 * big-endian telemetry packets.
 */
#ifndef KELVO_DATA_HANDLING_DORIS_H
#define KELVO_DATA_HANDLING_DORIS_H

#include "kelvo_data_handling_osv.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The state vectors of a DORIS navigator product. */
typedef struct {
    long doris_type;       /* 0 text-header product; 1 or 2 the packet family */
    long num_osv;          /* records in osv */
    kd_osv_rec *osv;       /* Roraz-fixed state vectors (frame 7) in time order; owned */
    long num_osv_m2000;    /* records in osv_m2000 */
    kd_osv_rec *osv_m2000; /* mean-of-2000 state vectors (frame 3); owned */
    double leap_time;      /* UTC processing time of a leap second in the data; 0.0 none */
    long leap_sign;        /* +1 inserted, -1 removed, 0 none */
    long abs_orbit;        /* absolute orbit (header value, or first mean-of-2000 record) */
    long rel_orbit;        /* relative orbit of the text header; 0 for packet streams */
} kd_doris;

/* Reads a DORIS navigator product. A file holding the keyword "SENSING_START="
 * is read as a text-header product, any other as a packet stream.
 *
 * Given:
 *   file         file name
 *   time_mode    0 whole product, 1 time window [start, stop]
 *   start, stop  UTC processing times (days since 2000-01-01 00:00), -18262 to 36525
 *   interp_flag  1: four state vectors kept on each side of the window, else one;
 *                for text-header products 1 also applies the leap-second shift,
 *                0 checks instead that the product covers the window
 * Returns:
 *   data         both arrays (times TAI, UTC, UT1; time_ref 0; positions in m,
 *                velocities in m/s; quality the packet's 32-bit quality word)
 *   ierr         error vector, one word (public index KD_READ_DORIS_ID)
 *   status       +1 after a successful read (the product names no time reference,
 *                which is always reported), -1 on error (data then empty)
 */
long kd_read_doris(const char *file, long *time_mode, double *start, double *stop,
                   long *interp_flag, kd_doris *data, long *ierr);

/* Releases both arrays of a kd_doris (each set to NULL; counts are kept). */
void kd_free_doris(kd_doris *data);

#ifdef __cplusplus
}
#endif

#endif
