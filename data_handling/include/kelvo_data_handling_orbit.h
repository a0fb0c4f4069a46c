/*
 * XML orbit files: lists of orbit state vectors read whole or within a time or
 * orbit window.
 */
#ifndef KELVO_DATA_HANDLING_ORBIT_H
#define KELVO_DATA_HANDLING_ORBIT_H

#include "kelvo_data_handling_osv.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The state vectors read from an XML orbit file. */
typedef struct {
    long num_osv;    /* number of records in osv */
    kd_osv_rec *osv; /* num_osv records in file order; owned, see kd_free_orbit_file */
} kd_orbit_file;

/* Reads an XML orbit file (root "Roraz_Kelvo_File" or "Roraz_Observation_File",
 * a "Variable_Header" with "Ref_Frame" and "Time_Reference", and a
 * "Data_Block"/"List_of_OSVs" of "OSV" elements).
 *
 * Given:
 *   file         file name
 *   interp_flag  1: margin of 5 state vectors before and 4 after the window, and a
 *                gap check with limits from the orbit radius (330 s below 2e7 m;
 *                1000 s, with a warning above 300 s, from 2e7 m on);
 *                0: margin of 1 before, coarse gap check (9100 s);
 *                other values: margin of 1 before and no gap check
 *   window_mode  0 whole list (no margin), 1 time window, 2 orbit window
 *   time_ref     0 TAI, 1 UTC, 2 UT1: reference of start and stop, and the one
 *                assumed when the file names none
 *   start, stop  processing times (days since 2000-01-01 00:00) in time_ref, or
 *                absolute orbit numbers as reals
 *   full_flag    0 reads only the three times of each state vector; any other
 *                value reads everything and runs the repetition, ordering, gap and
 *                orbit-number checks (warnings)
 * Returns:
 *   data         num_osv records in file order (times in TAI, UTC and UT1;
 *                positions in m, velocities in m/s, in the file's frame)
 *   ierr         error vector, one word (public index KD_READ_ORBIT_FILE_ID)
 *   status       0, +1 when a warning was stored, -1 on error (data then empty)
 */
long kd_read_orbit_file(const char *file, long *interp_flag, long *window_mode, long *time_ref,
                        double *start, double *stop, long *full_flag, kd_orbit_file *data,
                        long *ierr);

/* Releases the records of a kd_orbit_file (osv becomes NULL; num_osv is kept). */
void kd_free_orbit_file(kd_orbit_file *data);

#ifdef __cplusplus
}
#endif

#endif
