/*
 * The Sun, the Moon and the planets in the Roraz-fixed frame, and the apparent
 * place of a catalogue star, at a processing time.
 *
 * Times are days since 2000-01-01 00:00 in the reference time_ref (0 TAI,
 * 1 UTC, 2 UT1, 3 GPS), accepted from -18262 to 36524. The time id is required
 * (TAI for the ephemeris time TDB, UT1 and the pole for the Roraz-fixed frame).
 * A model handle that holds no initialised model id gets a default model for
 * the call, and the handle is left as it was. Positions are geocentric in m and
 * velocities in m/s, arrays of three indexed from 0, in RORAZ_FIXED; they are
 * written only on success.
 * Each function clears its error vector (one word) on entry and returns 0, +1
 * after a warning (results delivered) or -1 after an error; the codes are
 * listed by kl_get_code / kl_get_msg under KL_SUN_ID, KL_MOON_ID, KL_PLANET_ID
 * and KL_STAR_RADEC_ID. Common codes: 0 time reference not 0 to 3, 1 time out
 * of range, 2 time id missing or not initialised (a TAI time needs none until
 * the body is taken to UT1), 5 (not for the star) the time cannot be had in TAI
 * or UT1 (also: a TAI time with an empty time id), 6 (not for the star) the
 * change to RORAZ_FIXED failed. A NULL argument is refused: the time reference
 * and the time with codes 0 and 1, the planet number with 3, the star's
 * catalogue values (also when not finite) with 3, the outputs with 6 (the
 * star's with 4). A NULL model handle reads as an empty one.
 * The `_run` twins take the run's model id and time id and return -1, touching
 * nothing, when run_id names no initialised run.
 */
#ifndef KELVO_LIB_CELESTIAL_H
#define KELVO_LIB_CELESTIAL_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"

#ifdef __cplusplus
extern "C" {
#endif

/* kl_sun: the geocentric Sun.
 *   Given:   model_id, time_id, time_ref, time as above
 *   Returned: sun_pos (m), sun_vel (m/s), RORAZ_FIXED
 *   Returns: 0 or -1; code 3 the Sun model failed.
 *   Model: the Roraz's heliocentric state of the model's Sun slot (Stumpff
 *          1980 series in the default model, some 1600 km), on the mean
 *          equator of date, then precession, nutation and Roraz rotation. */
long kl_sun(kl_model_id *model_id, kl_time_id *time_id, long *time_ref, double *time,
            double sun_pos[3], double sun_vel[3], long ierr[1]);

/* kl_moon: the geocentric Moon, as kl_sun.
 *   Returns: 0 or -1; code 3 the Moon model failed.
 *   Model: the model's Moon slot (truncated Brown theory after Meeus in the
 *          default model: about 10 arcsec and 50 km). */
long kl_moon(kl_model_id *model_id, kl_time_id *time_id, long *time_ref, double *time,
             double moon_pos[3], double moon_vel[3], long ierr[1]);

/* kl_planet: a planet seen from the Roraz's centre.
 *   Given:   planet  1 Mercury, 2 Venus, 3 Roraz-Moon barycentre, 4 Mars,
 *                    5 Jupiter, 6 Saturn, 7 Uranus, 8 Neptune
 *            model_id, time_id, time_ref, time as above
 *   Returned: planet_pos (m), planet_vel (m/s), RORAZ_FIXED
 *   Returns: 0, +1 with warning 7 (the planet's Kepler equation did not
 *            converge; the state is still delivered) or -1; code 3 planet
 *            not 1 to 8 (also given when the planet model fails otherwise).
 *   Model: heliocentric mean elements of Simon et al. 1994 (A&A 282, 663) on
 *          the mean equator and equinox of J2000, shifted to the Roraz's
 *          centre at TDB. */
long kl_planet(kl_model_id *model_id, kl_time_id *time_id, long *planet, long *time_ref,
               double *time, double planet_pos[3], double planet_vel[3], long ierr[1]);

/* kl_star_radec: apparent right ascension and declination of a star.
 *   Given:   model_id, time_id, time_ref, time as above
 *            ra, dec   catalogue place, mean equator and equinox of J2000 (rad)
 *            ra_rate, dec_rate  proper motions as rates of right ascension and
 *                      declination (rad per Julian century)
 *            rv        radial-velocity term per Julian century (times the
 *                      parallax: rad per century)
 *            parallax  rad
 *   Returned: ra_app in [0, 2 pi), dec_app (rad), on the true equator and
 *            equinox of date: space motion, annual parallax and aberration,
 *            precession and nutation; set to ra and dec on entry and left so
 *            after an error
 *   Returns: 0, +1 with warning 6 (the direction lies along the pole) or -1;
 *            code 3 the star model failed, 4 the angles could not be had. */
long kl_star_radec(kl_model_id *model_id, kl_time_id *time_id, long *time_ref, double *time,
                   double *ra, double *dec, double *ra_rate, double *dec_rate, double *rv,
                   double *parallax, double *ra_app, double *dec_app, long ierr[1]);

long kl_sun_run(long *run_id, long *time_ref, double *time, double sun_pos[3], double sun_vel[3],
                long ierr[1]);
long kl_moon_run(long *run_id, long *time_ref, double *time, double moon_pos[3], double moon_vel[3],
                 long ierr[1]);
long kl_planet_run(long *run_id, long *planet, long *time_ref, double *time, double planet_pos[3],
                   double planet_vel[3], long ierr[1]);
long kl_star_radec_run(long *run_id, long *time_ref, double *time, double *ra, double *dec,
                       double *ra_rate, double *dec_rate, double *rv, double *parallax,
                       double *ra_app, double *dec_app, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
