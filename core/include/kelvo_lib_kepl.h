/*
 * Keplerian elements to and from a cartesian position and velocity, as
 * osculating elements or as mean elements of the first-order J2 theory
 * (short-period terms of the Brouwer-Kozai type).
 *
 * Elements are six doubles: a (m), e, i, raan, argument of perigee w and mean
 * anomaly m (deg). Position and velocity are three doubles each (m, m/s) in
 * the inertial frame in which the elements hold. The Roraz constants (GM, the
 * gravity-field reference radius, J2) are those of the model id; a handle that
 * holds no initialised model id gets the default model for the call and is
 * left as it was. Each function clears its error vector (one word) on entry
 * and returns 0, +1 when only warnings were reported or -1 after an error,
 * having stopped at the first error; outputs written before it stay written.
 * The codes are listed by kl_get_code / kl_get_msg under the public index
 * KL_KEPL_TO_CART_ID or KL_CART_TO_KEPL_ID of kelvo_lib_errors.h.
 */
#ifndef KELVO_LIB_KEPL_H
#define KELVO_LIB_KEPL_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"

#ifdef __cplusplus
extern "C" {
#endif

/* kl_kepl_to_cart: position and velocity of a set of elements.
 *   Given:   model_id  model id handle (may hold no initialised model)
 *            mode      1: kepl are mean elements, turned osculating first;
 *                      any other value: kepl are osculating elements
 *            kepl      a, e, i, raan, w, m; e in [-1e-15, 0) is taken as 0
 *   Returned: pos, vel two-body position and velocity
 *   Returns: 0, +1, -1. Codes: 0 a < 1e-15; 1 e < -1e-15; 2 e >= 1 - 1e-15
 *            (status -1 only: this code sets no bit of ierr); 3 the mean theory
 *            refused the elements (it needs e >= 1e-15); 4 GM / p < 0; 5
 *            warning of the mean theory; 6 Kepler's equation not converged. */
long kl_kepl_to_cart(kl_model_id *model_id, long *mode, double kepl[6], double pos[3],
                     double vel[3], long ierr[1]);

/* kl_cart_to_kepl: elements of a position and velocity.
 *   Given:   model_id  model id handle (may hold no initialised model)
 *            pos, vel  position and velocity of an elliptic orbit
 *            mode      1: mean elements; any other value: osculating elements
 *   Returned: kepl    a, e, i in [0, 180], raan, w, m in [0, 360). An
 *                      equatorial orbit has raan = 0 and w counted from the x
 *                      axis (backwards for i = 180); a circular one has w = 0
 *                      and m counted from the node (or the x axis).
 *   Returns: 0, +1, -1. Codes: 0 GM < 0; 1 position zero; 2 velocity zero;
 *            3 not an ellipse (1/a below 1e-15 in model-radius units);
 *            5 e^2 < 0; 6 the mean-element iteration failed (kepl keeps the
 *            osculating elements); warnings 7 equatorial, 8 circular, 9 the
 *            mean-element iteration warned. Code 4 is never raised. */
long kl_cart_to_kepl(kl_model_id *model_id, double pos[3], double vel[3], long *mode,
                     double kepl[6], long ierr[1]);

/* kl_position_on_orbit: the true latitude (argument of latitude) of a
 * satellite, the angle in the orbit plane from the ascending node on a
 * reference plane to the position, with its rates.
 *   Given:   model_id  model id handle (may hold no initialised model)
 *            time_id   an initialised time id (for the Roraz-fixed frame)
 *            angle_type  0 node on the true equator of date, angle in the
 *                      true-of-date frame; 1 node on the plane normal to the
 *                      Roraz-fixed Z axis, angle in the true-of-date frame;
 *                      2 node on the mean equator of J2000, angle in the mean
 *                      frame of J2000
 *            time_ref  0 TAI, 1 UTC, 2 UT1, 3 GPS
 *            time      days since 2000-01-01 00:00 in time_ref
 *            pos, vel, acc  the state, RORAZ_FIXED (m, m/s, m/s^2)
 *            deriv     0 angle only, 1 also its rate, 2 also its acceleration
 *   Returned: angle (deg, [0, 360)), angle_rate (deg/s), angle_rate_rate
 *            (deg/s^2); those not asked for, and all three after an error, 0
 *   Returns: 0, or -1 after an error. Codes: 0 angle type not 0 to 2; 1 a
 *            frame change failed; 2 the true latitude failed otherwise; 3
 *            position and velocity parallel; 4 orbit in the reference plane. */
long kl_position_on_orbit(kl_model_id *model_id, kl_time_id *time_id, long *angle_type,
                          long *time_ref, double *time, double pos[3], double vel[3], double acc[3],
                          long *deriv, double *angle, double *angle_rate, double *angle_rate_rate,
                          long ierr[1]);

/* The same with the model id of a run. A run id that names no initialised run
 * gives -1 with nothing written, not even ierr. */
long kl_kepl_to_cart_run(long *run_id, long *mode, double kepl[6], double pos[3], double vel[3],
                         long ierr[1]);
long kl_cart_to_kepl_run(long *run_id, double pos[3], double vel[3], long *mode, double kepl[6],
                         long ierr[1]);
/* The same with the model id and time id of a run. */
long kl_position_on_orbit_run(long *run_id, long *angle_type, long *time_ref, double *time,
                              double pos[3], double vel[3], double acc[3], long *deriv,
                              double *angle, double *angle_rate, double *angle_rate_rate,
                              long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
