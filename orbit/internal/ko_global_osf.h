/*
 * Orbit ids of orbit scenario data: the orbit data of one absolute orbit from
 * its orbital change, and the time that a request by time or by orbit names.
 */
#ifndef KO_GLOBAL_OSF_H
#define KO_GLOBAL_OSF_H

#include "kelvo_orbit_id.h"
#include "ko_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Orbit data of one absolute orbit of an orbit scenario. */
typedef struct {
    long rel_orbit;
    double anx_time;      /* TAI, days since 2000, rounded to the microsecond */
    double anx_longitude; /* deg, [0, 360) */
    double anx_ra;        /* right ascension of the node, deg, [0, 360) */
} ko_osf_orbit_data;

/* A time given either as a time or as an orbit position. */
typedef struct {
    long kind;       /* 0 or 2: a time; 1: an orbit position */
    long time_ref;   /* of time: 0 TAI, 1 UTC, 2 UT1, 3 GPS */
    double time;     /* days since 2000 */
    long orbit_type; /* 0: absolute orbit; 1: relative orbit and cycle */
    long orbit;      /* absolute or relative */
    long cycle;
    long seconds; /* since the orbit's ANX */
    long microseconds;
} ko_time_spec;

/* The orbital changes of an orbit scenario with the exact ascending-node
 * (ANX) state of each, simulated from its repeat cycle and MLST (drift modes
 * 0 and 2 become 10 and 12; a non-linear drift is iterated until two ANX
 * times agree within 1 us), and its ANX times replaced by the simulated one
 * rounded to the microsecond (UT1; UTC and TAI keep their offsets).
 *   read_flag  0: read file_name; 1: copy the changes of given
 *   Returns:   out the changes, *anx one ANX record per change (both the
 *              caller's: kd_free_osf and free); 0, +1 (warning 4: the file's
 *              time correlations differ from the time id's) or -1 with
 *              codes 0 to 3, out empty and *anx none. Function ID 63. */
long KO_Load_global_osf(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, int read_flag,
                        const char *file_name, const kd_osf *given, kd_osf *out,
                        ko_osf_anx_rec **anx, ko_err_struct *err);

/* A time of seconds since 2000 (s) rounded to the nearest microsecond, in days. */
double KO_Round_seconds_to_us(double seconds);

/* Orbit data of absolute orbit `orbit` from the orbital change that governs it
 * (*change_number, 1-based) and its ANX data, advanced by whole nodal periods.
 * 0, or -1 with code 0 (orbit before the first change, no orbit scenario data,
 * or a governing change whose cycle length or repeat cycle is below 1).
 * Function ID 64. */
long KO_Orbit_info(ko_orbit_id *orbit_id, long orbit, long *change_number, ko_osf_orbit_data *data,
                   ko_err_struct *err);

/* The time that a request by time or by orbit names, in reference time_ref:
 * 0 or +1 (status of the last conversion), or -1 for another kind or orbit
 * type or a failed conversion. Stores nothing. */
long KO_Time_of_spec(ko_orbit_id *orbit_id, const ko_time_spec *spec, long time_ref, double *time);

#ifdef __cplusplus
}
#endif

#endif
