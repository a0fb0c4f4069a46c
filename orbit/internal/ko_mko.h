/*
 * The empirical along-orbit correction of the mean-Keplerian model: a
 * constant table of Chebyshev coefficients expanded in harmonics of the
 * longitude of the ascending node, summed once per reference node, and the
 * correction that it adds to a predicted state.
 */
#ifndef KO_MKO_H
#define KO_MKO_H

#ifdef __cplusplus
extern "C" {
#endif

#define KO_MKO_NUM_COMP 6 /* radial, along-track, cross-track position (km), then velocity (km/s)  \
                           */
#define KO_MKO_NUM_ORDER 25 /* Chebyshev orders 0..24 */
#define KO_MKO_NUM_ROWS 51  /* constant, then sin and cos of (m+1) lambda, m = 0..24 */

/* Entry T[n][row][j] of the correction table. */
double KO_Mko_table_entry(int n, int row, int j);

/* coef[j][n] = T[n][0][j] + sum over m of T[n][2m+1][j] sin((m+1) lambda) +
 * T[n][2m+2][j] cos((m+1) lambda), lambda the geodetic longitude of the
 * ascending node (deg). */
void KO_Mko_correction_coefficients(double anx_longitude,
                                    double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER]);

/* Adds the correction at dt seconds after the node of nodal period P (s) to a
 * true-of-date position (m) and velocity (m/s): with U_n the Chebyshev
 * polynomials of the second kind at x = dt / (2 P) and c_j = sum of
 * coef[j][n] U_n, pos += 1000 (c0 R + c1 A + c2 C), vel += 1000 (c3 R + c4 A +
 * c5 C), R radial, C along the angular momentum, A = C x R. */
void KO_Mko_add_correction(const double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], double dt,
                           double nodal_period, double pos[3], double vel[3]);

#ifdef __cplusplus
}
#endif

#endif
