/*
 * Steps of the time-to-orbit conversion: the absolute orbit in which a time
 * falls and the seconds since that orbit's ascending-node crossing (ANX), by
 * the kind of orbit data. The two-line-element step, KO_Time_to_orbit_TLE,
 * lives with the element-set code (ko_tle_orbit.h).
 */
#ifndef KO_TIME_TO_ORBIT_H
#define KO_TIME_TO_ORBIT_H

#include "kelvo_orbit_id.h"
#include "ko_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Each step: *time in *time_ref (0 TAI, 1 UTC, 2 UT1, 3 GPS, days since
 * 2000-01-01) to the orbit *abs_orbit and *sec_anx seconds after its ANX. */

/* Orbit scenario data (modes 1, 3, 8), walked in TAI from the last orbital
 * change whose node is not after the time; a time within 0.5 us before a
 * node belongs to that node's orbit. -1 with code 0 (not an orbit scenario),
 * 1 (time conversion), 2 (time before the first change's node) or 3 (the node
 * of an orbit could not be computed). Function ID 58. */
long KO_Time_to_orbit_OSF(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          long *abs_orbit, double *sec_anx, ko_err_struct *err);

/* Predicted lists (modes 2, 4, 9), UT1: the node of the orbit in which the
 * time falls, from the mean-Keplerian orbit through the state vector before
 * the time (or the one after it near the end of an orbit, or the one before
 * it, or a nodal period back, when the time lies before that node). Seconds are negative before the first state vector (warning 3) and
 * may exceed the nodal period after the last (warning 4); -1 with code 0
 * (time conversion), 1 (not a predicted list) or 2 (mean orbit failed).
 * Model warnings give +1 with no code of the step. Function ID 59. */
long KO_Time_to_orbit_POF(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          long *abs_orbit, double *sec_anx, ko_err_struct *err);

/* Interpolated lists (modes 5, 6, 32), UT1, over the orbit id's ANX list; a
 * time on an ANX after the first gives that orbit and 0 s. -1 with code 0
 * (time conversion) or 1 (time not after the first ANX). Function ID 60. */
long KO_Time_to_orbit_ROF(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          long *abs_orbit, double *sec_anx, ko_err_struct *err);

/* Precise state-vector lists (modes 33 to 38), UTC: the last node that the
 * precise propagation crosses from the state vector before the time (or from
 * the last one of an earlier orbit when none), left in the propagation id's
 * ANX cache. Outputs cleared first. -1 with code 0 (not a precise model), 1
 * (time conversion), 2 (node search failed or found none) or 3 (no state
 * vector to start from). Function ID 62. */
long KO_Time_to_orbit_Propag_Precise(ko_orbit_id *orbit_id, const long *time_ref,
                                     const double *time, long *abs_orbit, double *sec_anx,
                                     ko_err_struct *err);

/* *t = *time from *time_ref in out_ref by the orbit id's time id; 0 for a
 * missing argument or a failed conversion, else 1. */
long KO_Time_to_orbit_in_ref(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                             int out_ref, double *t);

/* The step of the orbit id's mode, its outcome stored as codes of
 * ko_time_to_orbit into ctx (the public function's context). 0, +1 or -1. */
long KO_Time_to_orbit_by_mode(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                              long *abs_orbit, double *sec_anx, ko_err_data *ctx);

#ifdef __cplusplus
}
#endif

#endif
