/*
 * Diagnostics of the state-vector lists of orbit data: time span, gaps, time
 * going backwards, state vectors too close together, breaks of the absolute-orbit
 * numbering and irregular steps.
 */
#ifndef KELVO_DATA_HANDLING_DIAGNOSTICS_H
#define KELVO_DATA_HANDLING_DIAGNOSTICS_H

#include "kelvo_data_handling_detect.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Thresholds of the diagnostics. */
typedef struct {
    double max_gap;        /* s: a longer step is a gap */
    double min_step;       /* s: a shorter step (in absolute value) is "too close" */
    double nominal_step;   /* s */
    double step_tolerance; /* s: allowed deviation from the nominal step */
    long time_ref;         /* time of each state vector examined: 0 TAI, 1 UTC, 2 UT1 */
} kd_diagnostics_config;

/* Diagnostics of one list. Each event list holds its count of entries: times
 * (processing time of the later state vector of the step; for gaps the earlier
 * one in gap_start and the later in gap_stop) and the 0-based index of the later
 * state vector. A list with count 0 holds NULL arrays. */
typedef struct {
    long set_index; /* the list's number: 0, or the satellite's position in an SP3 file */
    long num_osv;
    double span;  /* days, stop - start */
    double start; /* processing time of the first state vector, in time_ref */
    double stop;  /* ... of the last */
    long time_ref;
    double *gap_start;
    double *gap_stop;
    long *gap_index;
    long num_gaps;
    double *back_time; /* time going backwards */
    long *back_index;
    long num_back;
    double *close_time; /* too close */
    long *close_index;
    long num_close;
    double *orbit_time; /* absolute-orbit breaks */
    long *orbit_index;
    long num_orbit;
    double *step_time; /* irregular steps */
    long *step_index;
    long num_step;
} kd_diagnostics_rec;

typedef struct {
    long input_file_type; /* 4 or 5 orbit file, 6 DORIS, 28 SP3, 32 OEM; -1 none */
    long num_rec;
    kd_diagnostics_rec *rec; /* one per list; owned */
} kd_diagnostics_report;

/* Diagnostics of every state-vector list of an orbit file, DORIS product, SP3 or
 * OEM file, or of data already read.
 * Given:   file_name  the file (its kind detected from its content; a file of no
 *                     known kind is read as a DORIS product after warning 3), or
 *                     NULL to use item
 *          item       data read earlier, of type 0 (orbit file), 2 (DORIS; its
 *                     Roraz-fixed list), 5 (SP3) or 6 (OEM); used when file_name is
 *                     NULL
 *          config     thresholds
 * Returns: report     release with kd_free_orbit_file_diagnostics; on error it is
 *                     empty (type -1, no records)
 *          ierr       error vector, one word (public index
 *                     KD_ORBIT_FILE_DIAGNOSTICS_ID): 1 diagnostics not computed (an
 *                     empty list or a time reference other than 0 to 2), 2 memory,
 *                     3 W detection failed, 4 no state vectors read
 *          status 0, +1 or -1 */
long kd_orbit_file_diagnostics(const char *file_name, kd_input_data *item,
                               kd_diagnostics_config *config, kd_diagnostics_report *report,
                               long *ierr);

/* Releases the event lists of every record and the records (rec NULL, num_rec 0). */
void kd_free_orbit_file_diagnostics(kd_diagnostics_report *report);

#ifdef __cplusplus
}
#endif

#endif
