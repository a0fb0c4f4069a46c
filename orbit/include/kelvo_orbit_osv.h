/*
 * State vectors of an orbit: the state of an orbit id at any time within its
 * validity, the extra results of the last state computed on it, and the
 * plausibility check of a Roraz-fixed state against the orbit limits of a
 * satellite.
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

/* ---- Extra results of the last computed state ---------------------------- */

/* Sizes of the two result arrays of ko_osv_compute_extra. */
#define KO_EXTRA_NUM_MODEL 10
#define KO_EXTRA_NUM_EXTRA 49

/* Bits of the extra choice: a mask of these, 0 to 4095. The derivative level
 * of the geodetic results is 2 with KO_EXTRA_GEO_2, else 1 with KO_EXTRA_GEO_1,
 * else 0 with KO_EXTRA_GEO_0, else 1 with KO_EXTRA_FIXED_1, else 2. Each bit
 * brings the groups that it needs: Moon brings Sun and geodetic, Sun brings
 * geodetic, ground track and auxiliary bring geodetic (auxiliary also the
 * ground track). */
typedef enum {
    KO_EXTRA_GEO_0 = 1,         /* geodetic, extra 0-2 */
    KO_EXTRA_GEO_1 = 2,         /* with their rates, extra 3-5 */
    KO_EXTRA_GEO_2 = 4,         /* with their second derivatives, extra 6-8 */
    KO_EXTRA_GEO_AUX = 8,       /* radii of curvature, extra 9-11 */
    KO_EXTRA_FIXED_1 = 16,      /* ground track, extra 12-19 */
    KO_EXTRA_FIXED = 32,        /* ground track */
    KO_EXTRA_SUN = 64,          /* Sun, extra 20-26 */
    KO_EXTRA_MOON = 128,        /* Moon, extra 27-30 */
    KO_EXTRA_OSC = 256,         /* osculating elements, extra 31-36 */
    KO_EXTRA_INERTIAL = 512,    /* inertial quantities, extra 37-48 */
    KO_EXTRA_ANX_TIMING = 1024, /* node timing, model 0, 1 (and 3, precise model) */
    KO_EXTRA_MEAN_KEPL = 2048   /* mean elements, model 4-9 (propagated orbits) */
} KO_EXTRA_CHOICE_MASK;

/* ko_osv_compute_extra: quantities derived from the state of the last
 * ko_osv_compute on the orbit id (nothing is propagated again).
 *   Given:   orbit_id  an initialised orbit id with a computed state
 *            extra_choice  a mask of KO_EXTRA_CHOICE_MASK bits, 0 to 4095
 *   Returns: model_out[10], every slot 0 unless filled:
 *              0 nodal period of the state's orbit, s (node timing)
 *              1 UTC time of its ascending node, days since 2000 (node timing)
 *              2 absolute orbit of the state (always)
 *              3 seconds since its ascending node (always; with node timing
 *                for the precise model)
 *              4-9 mean a (m), e, i, RAAN, argument of perigee, mean anomaly
 *                (deg), true of date (mean elements; propagated orbits)
 *            geostationary orbit ids keep 0, 1 and 4-9 at 0;
 *            extra_out[49], every slot 0 unless filled:
 *              0-2 geodetic longitude, latitude (deg), altitude (m); 3-5 their
 *                rates (deg/s, m/s; level 1 or 2); 6-8 their second
 *                derivatives (level 2)
 *              9 meridian, 10 prime-vertical radius of curvature at the
 *                sub-satellite point, 11 radius in the ground-track azimuth (m)
 *              12, 13 north and east ground-track velocity (m/s), 14 its
 *                speed, 15 its azimuth (deg, [0, 360)); 16, 17 north and east
 *                ground-track acceleration (m/s^2), 18 its component along the
 *                azimuth, 19 its own azimuth (level 2)
 *              20 1 when the Roraz hides the Sun from the satellite, else 0;
 *                21 solar zenith angle at the sub-satellite point (deg); 22
 *                mean and 23 true local solar time (hours, [0, 24)); 24, 25
 *                Sun right ascension and declination, true of date (deg); 26
 *                apparent Sun radius from the satellite (deg)
 *              27, 28 Moon right ascension and declination, true of date
 *                (deg); 29 apparent Moon radius (deg); 30 illuminated fraction
 *                of the Moon's disc seen from the satellite
 *              31-36 osculating elements of the state, true of date
 *              37 geocentric distance (m); 38 radial and 39 transverse
 *                velocity, 40 inertial speed (m/s); 41, 42 right ascension
 *                ([0, 360)) and declination of the satellite, true of date; 43
 *                Greenwich apparent sidereal angle ([0, 360)); 44, 45 first and
 *                second derivatives of the right ascension (deg/s, deg/s^2);
 *                46-48 argument of latitude from the node on the plane normal
 *                to the Roraz-fixed Z axis, with its two derivatives
 *            status 0, +1 after a warning, -1 after an error (arrays keep what
 *            was filled before it).
 *   ierr:    1 word (public index KO_OSV_COMPUTE_EXTRA_ID): 1 orbit id not
 *            initialised, 2 the propagated side failed, 3 the interpolated
 *            side failed. */
long ko_osv_compute_extra(ko_orbit_id *orbit_id, long *extra_choice, double model_out[10],
                          double extra_out[49], long ierr[1]);
/* ko_osv_compute_extra_run: the same on the orbit id of a run; -1, writing
 * nothing, when the run id names no initialised run. */
long ko_osv_compute_extra_run(long *run_id, long *extra_choice, double model_out[10],
                              double extra_out[49], long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
