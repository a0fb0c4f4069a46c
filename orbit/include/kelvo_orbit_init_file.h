/*
 * Orbit ids from orbit files: one orbit scenario file, lists of predicted or
 * restituted orbit files, DORIS navigator files, SP3 or OEM ephemerides, a
 * two-line-element file, or an orbit scenario file followed by a list whose
 * orbit numbers it fixes.
 *
 * Times are processing times, days since 2000-01-01 00:00, in the time
 * reference named alongside them (0 TAI, 1 UTC, 2 UT1, 3 GPS).
 */
#ifndef KELVO_ORBIT_INIT_FILE_H
#define KELVO_ORBIT_INIT_FILE_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ko_orbit_init_file: an orbit id from orbit files.
 *   Given:   sat_id      satellite id (300 and 301 only with element sets or
 *                        OEM files)
 *            model_id    model id, linked when initialised (may be none)
 *            time_id     an initialised time id, best made from the same files
 *            orbit_mode  KO_ORBIT_INIT_MODE: 0 detects the kind from the
 *                        files' content; 3 orbit scenario file; 4 (or 9)
 *                        predicted files, propagated; 5 restituted, 6 DORIS,
 *                        28 SP3, 32 OEM files, interpolated; 7 predicted files
 *                        and, last, one DORIS navigator file; 11 element sets
 *                        (SGP4 up to a 200 min period, SDP4 from 250 min), 40
 *                        SGP4, 41 SDP4; 43 to 46 an orbit scenario file first,
 *                        then predicted, restituted, DORIS or OEM files,
 *                        renumbered by the scenario and stored as 4, 5, 6 or 32
 *            n_files, input_orbit_files  at least one file name; a list's
 *                        files in time order (a later file replaces the state
 *                        vectors of an earlier one where they overlap)
 *            time_init_mode  KO_TIME_INIT_MODE: 0 all the data, 1 the state
 *                        vectors between time0 and time1 (time_ref; within
 *                        [-18262, 36525)), 2 between absolute orbits orbit0
 *                        and orbit1; orbit scenarios and element sets are
 *                        always loaded whole
 *            time_ref    reference of time0, time1 and of the validity, -1 to
 *                        3 (a GPS window selects in TAI)
 *   Returned: val_time0, val_time1  validity of the orbit data in time_ref:
 *                        scenario data from the first change's ANX to 36524;
 *                        lists over their state vectors; element sets from
 *                        the first epoch to the last one plus a day (UTC, the
 *                        stop never converted); predicted files with a DORIS
 *                        product the propagation's span about the fitted state
 *            orbit_id    the new orbit id (must be none on entry), with its
 *                        propagation id (scenario, predicted and element
 *                        data) or interpolation id (restituted, DORIS, SP3,
 *                        OEM); the state vectors are Roraz-fixed
 *   Returns: 0; +1 after warnings only (correlations of the files and the time
 *            id differ, the state vectors were diagnosed and repaired, files
 *            overlap with a discontinuity, ...); -1 after an error, with the
 *            handle none and no link left on the time id or model id.
 *   ierr:    2 words (public index KO_ORBIT_INIT_FILE_ID). */
long ko_orbit_init_file(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, long *orbit_mode,
                        long *n_files, char **input_orbit_files, long *time_init_mode,
                        long *time_ref, double *time0, double *time1, long *orbit0, long *orbit1,
                        double *val_time0, double *val_time1, ko_orbit_id *orbit_id, long ierr[2]);

#ifdef __cplusplus
}
#endif

#endif
