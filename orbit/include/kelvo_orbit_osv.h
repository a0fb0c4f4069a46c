/*
 * State vectors of an orbit: the state of an orbit id at any time within its
 * validity, and the plausibility check of a Roraz-fixed state against the
 * orbit limits of a satellite.
 */
#ifndef KELVO_ORBIT_OSV_H
#define KELVO_ORBIT_OSV_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ko_osv_compute: the state vector of an orbit id at a time.
 *   Given:   orbit_id  an initialised orbit id with a propagation or an
 *                      interpolation sub-id
 *            mode      propagation mode: accepted and not read (the model is
 *                      the one the orbit id was initialised with)
 *            time_ref  0 TAI, 1 UTC, 2 UT1, 3 GPS
 *            time      days since 2000-01-01 00:00 in time_ref, within the
 *                      validity of the orbit id
 *   Returned: pos, vel, acc  Roraz-fixed position (m), velocity (m/s) and
 *                      acceleration (m/s^2); the state is also kept in the
 *                      sub-id for ko_osv_compute_extra. A sub-id of model 1
 *                      computes nothing and leaves them as they were; a
 *                      geostationary orbit id gives its stored position and
 *                      velocity with zero acceleration at any time.
 *   Returns: 0; +1 with warning 4 (warnings of the propagation, those of the
 *            mean-Keplerian model included), 5 (of the interpolation), 7
 *            (element set propagated more than one day from its epoch) or 8
 *            (interpolated state without acceleration); -1 with code 1
 *            (orbit id not initialised), 2 (propagation failed), 3
 *            (interpolation failed) or 6 (orbit id of a user list of state
 *            vectors, which has no sub-id).
 *   ierr:    1 word (public index KO_OSV_COMPUTE_ID). */
long ko_osv_compute(ko_orbit_id *orbit_id, long *mode, long *time_ref, double *time, double pos[3],
                    double vel[3], double acc[3], long ierr[1]);

/* ko_osv_compute_run: ko_osv_compute on the orbit id held by a run.
 *   Given:   run_id    a run id (its orbit slot); the other arguments as
 *                      ko_osv_compute
 *   Returns: as ko_osv_compute; -1, writing nothing (ierr included), when
 *            run_id names no initialised run. */
long ko_osv_compute_run(long *run_id, long *mode, long *time_ref, double *time, double pos[3],
                        double vel[3], double acc[3], long ierr[1]);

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

#ifdef __cplusplus
}
#endif

#endif
