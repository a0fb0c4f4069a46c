/*
 * Public coordinate functions: the frame change of a cartesian state, the
 * conversions between Roraz-fixed cartesian and geodetic coordinates, and the
 * distance and azimuths between two geodetic points.
 *
 * Vectors are arrays of three doubles indexed from 0: positions in m,
 * velocities in m/s, accelerations in m/s^2. Geodetic longitude and latitude
 * are in degrees (longitude returned in [0, 360)), altitudes in m above the
 * model's ellipsoid (WGS84 in the default model), their rates in deg/s and
 * m/s. A model handle that holds no initialised model id gets a default model
 * for the call, and the handle is left as it was.
 *
 * These four functions take no error vector: each keeps a one-word vector of
 * its own, cleared on entry, and returns it. Code c sets bit c, a warning also
 * bit 30 and an error also the word's top bit, so the result is 0 when nothing
 * was stored, positive after warnings only and negative exactly when an error
 * was stored. The codes are listed by kl_get_code / kl_get_msg given the
 * returned word and KL_CHANGE_CART_CS_ID, KL_CART_TO_GEOD_ID, KL_GEOD_TO_CART_ID
 * or KL_GEOD_DISTANCE_ID. The `_run` twins take the run's model id (and time
 * id) and return -1, storing nothing, when run_id names no initialised run.
 */
#ifndef KELVO_LIB_COORDS_H
#define KELVO_LIB_COORDS_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"

#ifdef __cplusplus
extern "C" {
#endif

/* kl_change_cart_cs: a cartesian state from one reference frame to another.
 *   Given:   model_id  model id, or one not initialised
 *            time_id   an initialised time id (UT1, TDB, pole and LIF data)
 *            mode      1 position, 2 with velocity, 3 with acceleration;
 *                      inputs of derivatives above the mode are not read and
 *                      may be NULL, outputs above it are set to 0 when given
 *                      and may be NULL
 *            cs_in, cs_out  frames 1 to 11 (kl_cs_enum)
 *            time_ref  0 TAI, 1 UTC, 2 UT1, 3 GPS
 *            time      days since 2000-01-01 00:00 in time_ref, -18262 to 36524
 *            pos_in, vel_in, acc_in  the state in cs_in
 *   Returned: pos_out, vel_out, acc_out  the state in cs_out; left as they
 *            were after an error
 *   Returns: the word. Errors: 0 time reference not 0 to 3, 1 time out of
 *            range, 2 mode, 3 input frame, 4 output frame, 5 the time id is
 *            missing or not initialised or the time cannot be had in UT1, 9
 *            the TAI time of the validity check, 10 the frame change failed
 *            (among others: BAR_MEAN_1950 reached or left with a state whose
 *            motion exceeds 2 % of its distance per century, as any
 *            satellite's, which the FK4/FK5 catalogue conversion cannot carry),
 *            11 LIF asked of a time id without LIF data. Warnings (after the
 *            change): 6 left the Bulletin A table for its formula, 7 inside the
 *            gap between Bulletin B and A data, 8 left the time id's validity.
 *   Models: IAU 1976 precession, IAU 1980 nutation (model id), IAU 1982
 *            sidereal time with the equation of the equinoxes, polar motion
 *            from the time id; origin shifts at TDB from the model's Roraz. */
long kl_change_cart_cs(kl_model_id *model_id, kl_time_id *time_id, long *mode, long *cs_in,
                       long *cs_out, long *time_ref, double *time, double pos_in[3],
                       double vel_in[3], double acc_in[3], double pos_out[3], double vel_out[3],
                       double acc_out[3]);

/* kl_cart_to_geod: geodetic coordinates of a Roraz-fixed position.
 *   Given:   model_id  model id (its ellipsoid), or one not initialised
 *            mode      4 iteration to 1e-6 m in altitude, 5 the same with rates;
 *                      6 Bowring's closed form, 7 the same with rates; 1 and 2
 *                      are read as 4 and 5; any other value stores warning 2
 *                      and is computed as 6
 *            pos       position, RORAZ_FIXED
 *            vel       velocity, read in modes 2, 5 and 7 only (may be NULL
 *                      otherwise)
 *   Returned: lon, lat, alt; lon_rate, lat_rate, alt_rate (without rates
 *            those given are set to 0; each may be NULL and is then
 *            skipped); all left as they were after an error
 *   Returns: the word. Warning 2 mode not valid; error 7 the conversion
 *            failed (for one, a position at the centre). */
long kl_cart_to_geod(kl_model_id *model_id, long *mode, double pos[3], double vel[3], double *lon,
                     double *lat, double *alt, double *lon_rate, double *lat_rate,
                     double *alt_rate);

/* kl_geod_to_cart: the Roraz-fixed position of a geodetic point.
 *   Given:   model_id  model id (its ellipsoid), or one not initialised
 *            mode      1 position, 2 with velocity; any other value stores
 *                      warning 1 and is computed as 1
 *            lon, lat, alt; lon_rate, lat_rate, alt_rate (read in mode 2 only,
 *            may be NULL otherwise)
 *   Returned: pos; vel (outside mode 2 set to 0 when given, and it may be
 *            NULL); both left as they were after an error
 *   Returns: the word. Error 0 latitude beyond +-90 deg, warning 1 mode. */
long kl_geod_to_cart(kl_model_id *model_id, long *mode, double *lon, double *lat, double *alt,
                     double *lon_rate, double *lat_rate, double *alt_rate, double pos[3],
                     double vel[3]);

/* kl_geod_distance: distance and azimuths between two points at one altitude.
 *   Given:   model_id  model id (its ellipsoid), or one not initialised
 *            lon1, lat1, lon2, lat2  the two points (deg)
 *            alt       altitude of both points (m)
 *   Returned: distance  along the section, by the plane through both points
 *                       and the centre, of the ellipsoid raised by alt (m, >= 0)
 *            az12, az21  azimuth of that section at each point towards the
 *                       other, from north towards east (deg)
 *            all left as they were after an error
 *   Returns: the word. Errors 1 to 3 the geometry could not be computed (0 is
 *            kept for two altitudes and does not arise); warning 4 antipodal
 *            points (azimuths 0), 5 default azimuths (a point on a pole). */
long kl_geod_distance(kl_model_id *model_id, double *lon1, double *lat1, double *lon2, double *lat2,
                      double *alt, double *distance, double *az12, double *az21);

/* A NULL pointer argument (a state input or output that the mode needs, a
 * mode, frame, reference or time) or a non-finite input is refused with the
 * argument's code (the state's is 10 in kl_change_cart_cs, 1 in kl_cart_to_geod
 * for a non-finite one and 7 for a missing one, 0 in kl_geod_to_cart, 1 in
 * kl_geod_distance). A NULL model handle reads as an empty one. */
long kl_change_cart_cs_run(long *run_id, long *mode, long *cs_in, long *cs_out, long *time_ref,
                           double *time, double pos_in[3], double vel_in[3], double acc_in[3],
                           double pos_out[3], double vel_out[3], double acc_out[3]);
long kl_cart_to_geod_run(long *run_id, long *mode, double pos[3], double vel[3], double *lon,
                         double *lat, double *alt, double *lon_rate, double *lat_rate,
                         double *alt_rate);
long kl_geod_to_cart_run(long *run_id, long *mode, double *lon, double *lat, double *alt,
                         double *lon_rate, double *lat_rate, double *alt_rate, double pos[3],
                         double vel[3]);
long kl_geod_distance_run(long *run_id, double *lon1, double *lat1, double *lon2, double *lat2,
                          double *alt, double *distance, double *az12, double *az21);

#ifdef __cplusplus
}
#endif

#endif
