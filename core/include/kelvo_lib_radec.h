/*
 * Right ascension, declination and parallax of a cartesian position, and back.
 *
 * Positions in m and velocities in m/s (arrays of three, indexed from 0);
 * right ascension, declination and parallax (astronomical unit over distance)
 * in rad; their rates in rad per century and the range rate in astronomical
 * units per century, the century being 3155814976.32 s. The astronomical unit
 * is the model id's (149597870.0 km in the default model); a model handle that
 * holds no initialised model id gets a default model for the call.
 * Both functions clear their error vector (one word) on entry and return 0, or
 * -1 after an error, with every output left 0; the codes are listed by
 * kl_get_code / kl_get_msg under KL_CART_TO_RADEC_ID and KL_RADEC_TO_CART_ID.
 */
#ifndef KELVO_LIB_RADEC_H
#define KELVO_LIB_RADEC_H

#include "kelvo_lib_model.h"

#ifdef __cplusplus
extern "C" {
#endif

/* kl_cart_to_radec: right ascension and declination of a position.
 *   Given:   model_id  model id (its astronomical unit), or one not initialised
 *            mode      1 values only, 2 also the rates (not in the galactic frame)
 *            frame     the position's frame id, one of 1 to 5, 9 (B1950) and
 *                      10 (galactic); it only gates the call, nothing is
 *                      transformed
 *            pos, vel  position (m, not the origin) and velocity (m/s, read in
 *                      mode 2 only)
 *   Returned: ra       right ascension in [0, 2 pi)
 *            dec       declination in [-pi/2, pi/2] (+-pi/2 on the polar axis)
 *            ra_rate   rate of right ascension times cos(dec), rad/century
 *            dec_rate  rate of declination, rad/century
 *            range_rate  AU/century
 *            parallax  AU / distance, rad
 *   Codes: 0 mode 2 in the galactic frame, 1 mode not 1 or 2, 2 frame not
 *          allowed, 3 position at the origin. */
long kl_cart_to_radec(kl_model_id *model_id, long *mode, long *frame, double pos[3], double vel[3],
                      double *ra, double *dec, double *ra_rate, double *dec_rate,
                      double *range_rate, double *parallax, long ierr[1]);

/* kl_radec_to_cart: the inverse of kl_cart_to_radec (mode 2 round-trips).
 *   Given:   model_id, mode, frame as kl_cart_to_radec
 *            ra, dec, parallax (not 0), and in mode 2 ra_rate, dec_rate,
 *            range_rate, in the units of kl_cart_to_radec
 *   Returned: pos (m) and vel (m/s; 0 in mode 1)
 *   Codes: 0 mode 2 in the galactic frame, 1 mode not 1 or 2, 2 frame not
 *          allowed, 3 parallax 0. */
long kl_radec_to_cart(kl_model_id *model_id, long *mode, long *frame, double *ra, double *dec,
                      double *ra_rate, double *dec_rate, double *range_rate, double *parallax,
                      double pos[3], double vel[3], long ierr[1]);

/* The twins: the run's model id in place of model_id; -1 without touching
 * anything when run_id names no initialised run. */
long kl_cart_to_radec_run(long *run_id, long *mode, long *frame, double pos[3], double vel[3],
                          double *ra, double *dec, double *ra_rate, double *dec_rate,
                          double *range_rate, double *parallax, long ierr[1]);
long kl_radec_to_cart_run(long *run_id, long *mode, long *frame, double *ra, double *dec,
                          double *ra_rate, double *dec_rate, double *range_rate, double *parallax,
                          double pos[3], double vel[3], long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
