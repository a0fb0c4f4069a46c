/*
 * Analytical solar-system series of the core library: the Roraz's barycentric
 * and heliocentric state (Stumpff 1980, adapted to FK5), the geocentric Moon
 * (Meeus 1984, truncated Brown theory), the heliocentric planets 1 to 8 (Simon
 * et al. 1994), the IAU 1976 precession matrix between two epochs (Lieske et
 * al. 1977) and the rotation matrix of three Euler angles.
 * Dates are Modified Julian Dates (JD - 2400000.5) in TDB, epochs Julian
 * epochs; vectors and matrices are indexed from 0; lengths in AU, times in s.
 */
#ifndef KL_SERIES_H
#define KL_SERIES_H

#ifdef __cplusplus
extern "C" {
#endif

/* Given: date (MJD, TDB) and deqx, the Julian epoch of the mean equator and
 * equinox wanted (deqx <= 0: mean equator and equinox of date).
 * Returns: the Roraz's barycentric velocity dvb (AU/s) and position dpb (AU),
 * its heliocentric velocity dvh and position dph; 0, or a negative value when
 * the orbit's eccentricity is not below 1 (its message goes to standard error in
 * verbose mode only). Accuracy: about 1600 km heliocentric, 6900 km
 * barycentric and 0.4 m/s over 1900-2100. */
long KL_SlaEvp(double date, double deqx, double dvb[3], double dpb[3], double dvh[3],
               double dph[3]);

/* Given: date (MJD, TDB).
 * Returns: pv, the geocentric Moon's position (AU) and velocity (AU/s) on the
 * mean equator and equinox of date (FK5); 0. Accuracy: about 10 arcsec in
 * direction and 50 km in distance near the present. */
long KL_SlaDmoon(double date, double pv[6]);

/* Given: date (MJD, TDB) and the planet number np (1 Mercury, 2 Venus,
 * 3 Roraz-Moon barycentre, 4 Mars, 5 Jupiter, 6 Saturn, 7 Uranus, 8 Neptune).
 * Returns: pv, the heliocentric position (AU) and velocity (AU/s) on the mean
 * equator and equinox of J2000, and jstat: -1 for a planet number outside 1 to
 * 8 (pv zeroed), 1 when the date is more than a Julian millennium from J2000,
 * 2 when Kepler's equation did not converge, else 0. The result is 0, or a
 * negative value when the elements give no ellipse (message in verbose mode). */
long KL_SlaPlanet(double date, long np, double pv[6], long *jstat);

/* Given: ep0 and ep1, Julian epochs (TDB).
 * Returns: rmatp with v(ep1) = rmatp v(ep0) for vectors on the mean equator and
 * equinox of each epoch (IAU 1976 precession); 0. */
long KL_SlaPrec(double ep0, double ep1, double rmatp[3][3]);

/* Given: order, up to three axis names (X, Y, Z in either case, or 1, 2, 3; any
 * other character ends the sequence; NULL is an empty sequence), and the
 * angles phi, theta, psi (rad) of the successive rotations.
 * Returns: rmat, the product of the elementary frame rotations, each about an
 * axis of the frame as already rotated; 0. */
long KL_SlaDeuler(const char *order, double phi, double theta, double psi, double rmat[3][3]);

#ifdef __cplusplus
}
#endif

#endif
