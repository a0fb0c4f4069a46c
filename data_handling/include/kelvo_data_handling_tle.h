/*
 * Two-line element (TLE) files: sets of a name line and the two element lines,
 * or the two element lines alone.
 */
#ifndef KELVO_DATA_HANDLING_TLE_H
#define KELVO_DATA_HANDLING_TLE_H

#ifdef __cplusplus
extern "C" {
#endif

#define KD_TLE_NAME_SIZE 28      /* 27 characters + NUL */
#define KD_TLE_DESIGNATOR_SIZE 9 /* 8 characters + NUL */

/* One element set; angles in degrees, as in the file. */
typedef struct {
    char sat_name[KD_TLE_NAME_SIZE]; /* name line, trailing blanks removed; empty when the
                                        set has no name line */
    long catalogue_number;
    char classification;
    char int_designator[KD_TLE_DESIGNATOR_SIZE];
    double epoch; /* days since 2000-01-01 00:00 (the file's epoch, UTC) */
    double ndot;  /* first derivative of the mean motion: the field's value times 2 */
    double nddot; /* second derivative of the mean motion: the decoded field times 6 */
    double bstar; /* drag term, decoded */
    long ephemeris_type;
    long element_number;
    long checksum1;
    double inclination; /* deg */
    double ra_asc_node; /* deg */
    double eccentricity;
    double arg_perigee;  /* deg */
    double mean_anomaly; /* deg */
    double mean_motion;  /* revolutions per day */
    long rev_number;     /* revolution number at epoch */
    long checksum2;
} kd_tle_rec;

typedef struct {
    int num_rec;         /* element sets kept */
    kd_tle_rec *tle_rec; /* owned; release with kd_free_tle */
} kd_tle;

/* Reads the element sets of a file.
 * Given:   file_name; filter  keeps only the sets whose name line begins with it
 *          (NULL or empty keeps every set).
 * Returns: tle    the sets kept;
 *          status 0, +1 when a set was dropped for a wrong checksum (warnings 7, 8),
 *          -1 on error (codes 0 to 6), after which tle holds nothing.
 * Codes (public index KD_READ_TLE_ID): 0 cannot open, 1/2/3 wrong name line / line 1 /
 * line 2, 4 memory, 5 catalogue numbers of lines 1 and 2 differ, 6 no set kept. */
long kd_read_tle(char *file_name, char *filter, kd_tle *tle, long *ierr);

/* Releases the sets and sets num_rec to 0. */
void kd_free_tle(kd_tle *tle);

#ifdef __cplusplus
}
#endif

#endif
