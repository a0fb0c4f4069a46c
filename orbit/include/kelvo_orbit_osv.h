/*
 * State vectors of an orbit: the plausibility check of a Roraz-fixed state
 * against the orbit limits of a satellite.
 */
#ifndef KELVO_ORBIT_OSV_H
#define KELVO_ORBIT_OSV_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ko_osv_check: whether a Roraz-fixed state is a plausible orbit of a satellite.
 *   Given:   model_id  model (one not initialised: the default model for the call)
 *            sat_id    satellite id (its catalogue limits)
 *            time_id   for the change to true of date
 *            time_ref, time  epoch of the state (0 TAI, 1 UTC, 2 UT1; days since
 *                      2000-01-01 00:00)
 *            pos, vel  Roraz-fixed state, m and m/s
 *   Returns: 0; +1 with warning 7 outside the tight limits of semi-major axis,
 *            eccentricity or inclination, or 4 for an inclination of 0 or 180 deg
 *            (not for 300, 301); -1 with code 0 (change of frame), 1 (radius 0),
 *            2 (velocity 0), 3 (semi-major axis undefined), 5 (satellite id) or
 *            6 (outside the loose limits).
 *   ierr:    1 word (public index KO_OSV_CHECK_ID). */
long ko_osv_check(kl_model_id *model_id, long sat_id, kl_time_id *time_id, long time_ref,
                  double time, double pos[3], double vel[3], long ierr[1]);

/* ko_osv_compute: the state of the orbit id's satellite at a time.
 *   Given:   orbit_id  an initialised orbit id
 *            mode      propagation mode (accepted, not read)
 *            time_ref, time  0 TAI, 1 UTC, 2 UT1, 3 GPS; days since 2000-01-01
 *   Returns: pos, vel, acc  Roraz-fixed, m, m/s, m/s^2; 0, +1 or -1.
 *   ierr:    1 word (public index KO_OSV_COMPUTE_ID). */
long ko_osv_compute(ko_orbit_id *orbit_id, long *mode, long *time_ref, double *time, double pos[3],
                    double vel[3], double acc[3], long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
