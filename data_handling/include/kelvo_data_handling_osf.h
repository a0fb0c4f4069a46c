/*
 * Orbit scenario files: the orbital changes of a mission (orbit numbering,
 * repeat cycle, mean local solar time at the ascending node and its drift, and
 * the time and longitude of the ascending-node crossing).
 */
#ifndef KELVO_DATA_HANDLING_OSF_H
#define KELVO_DATA_HANDLING_OSF_H

#ifdef __cplusplus
extern "C" {
#endif

/* One harmonic term of the non-linear MLST drift. */
typedef struct {
    double reference_time; /* processing time, UT1 (days since 2000-01-01 00:00) */
    double period;         /* as written */
    double amplitude_sin;  /* as written */
    double amplitude_cos;  /* as written */
} kd_harmonic_term;

/* The non-linear MLST drift of one orbital change. */
typedef struct {
    long linear_approx_validity; /* 99999 when the file has no non-linear drift */
    double quadratic_term;       /* 0 when absent */
    long num_harmonics;          /* 0 when absent */
    kd_harmonic_term *harmonics; /* num_harmonics terms owned by the record, or NULL */
} kd_mlst_nonlinear_drift;

/* One orbital change. */
typedef struct {
    long abs_orbit;       /* absolute orbit from which the change holds */
    long rel_orbit;       /* relative orbit */
    long repeat_cycle;    /* days */
    long cycle_length;    /* orbits */
    double mlst;          /* mean local solar time at the ascending node, decimal hours */
    double mlst_drift;    /* as written */
    long drift_mode;      /* 0 linear drift, 2 non-linear drift (12 is also known downstream) */
    double anx_tai;       /* time of the ascending node crossing, processing time, TAI */
    double anx_ut1;       /* the same in UT1 */
    double anx_utc;       /* the same in UTC */
    double anx_longitude; /* deg, as written */
    long cycle_number;
    long phase_number;
    long rec_mode; /* 2 for every record read from a file */
    kd_mlst_nonlinear_drift nonlinear_drift;
} kd_osf_rec;

/* The orbital changes of one file. */
typedef struct {
    long num_rec;        /* changes read (at least 1 after a successful read) */
    kd_osf_rec *osf_rec; /* num_rec + 2 records, the last two all zero */
} kd_osf;

/* Reads an orbit scenario file.
 * Given:   file_name  the XML file (root "Roraz_Kelvo_File" or
 *          "Roraz_Observation_File"; times taken as UT1).
 * Returns: osf  the orbital changes in file order (release with kd_free_osf; it is
 *          emptied first, so it can always be released);
 *          status 0, +1 with warning 9 when the file names no time reference, or -1
 *          on error (osf then empty).
 * ierr:    1 word (public index KD_READ_OSF_ID); codes 0 parser, 1 no data block,
 *          2/3 data block attribute, 4 an element not read, 5 count below 1,
 *          6 memory, 7 no variable header, 8 time reference not UT1, 9 warning. */
long kd_read_osf(const char *file_name, kd_osf *osf, long *ierr);

/* Releases the harmonic terms of every record and the record array; osf is left
 * empty. Harmless on an empty or released osf. */
void kd_free_osf(kd_osf *osf);

#ifdef __cplusplus
}
#endif

#endif
