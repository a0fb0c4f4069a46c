/*
 * The along-orbit correction of the mean-Keplerian model: harmonic sums over
 * the node longitude (once per reference node) and the Chebyshev series in
 * the time since the node (at each prediction).
 */
#include "kl_math.h"
#include "ko_mko.h"

#include <cmath>

namespace {

/* Chebyshev polynomials of the second kind U_0..U_24 at x = dt / (2 P). */
void chebyshev_u(double dt, double nodal_period, double u[KO_MKO_NUM_ORDER]) {
    const double x = 0.5 * dt / nodal_period;
    u[0] = 1.0;
    u[1] = 2.0 * x;
    for (int n = 2; n < KO_MKO_NUM_ORDER; ++n)
        u[n] = 2.0 * x * u[n - 1] - u[n - 2];
}

} // namespace

extern "C" {

/* sin((m+1) lambda), cos((m+1) lambda) by the angle-addition recurrence from
 * sin lambda and cos lambda. */
void KO_Mko_correction_coefficients(double anx_longitude,
                                    double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER]) {
    constexpr int kHarmonics = (KO_MKO_NUM_ROWS - 1) / 2;
    const double sl = std::sin(KL_to_rad(anx_longitude)), cl = std::cos(KL_to_rad(anx_longitude));
    double s[kHarmonics], c[kHarmonics];
    s[0] = sl;
    c[0] = cl;
    for (int m = 1; m < kHarmonics; ++m) {
        s[m] = s[m - 1] * cl + c[m - 1] * sl;
        c[m] = c[m - 1] * cl - s[m - 1] * sl;
    }
    for (int j = 0; j < KO_MKO_NUM_COMP; ++j) {
        for (int n = 0; n < KO_MKO_NUM_ORDER; ++n) {
            double sum = KO_Mko_table_entry(n, 0, j);
            for (int m = 0; m < kHarmonics; ++m)
                sum += KO_Mko_table_entry(n, 2 * m + 1, j) * s[m] +
                       KO_Mko_table_entry(n, 2 * m + 2, j) * c[m];
            coef[j][n] = sum;
        }
    }
}

void KO_Mko_anchor_correction(double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], double dt,
                              double nodal_period) {
    double u[KO_MKO_NUM_ORDER];
    chebyshev_u(dt, nodal_period, u);
    for (int j = 0; j < KO_MKO_NUM_COMP; ++j) {
        double c = 0.0;
        for (int n = 0; n < KO_MKO_NUM_ORDER; ++n)
            c += coef[j][n] * u[n];
        coef[j][0] -= c; /* U_0 = 1 */
    }
}

void KO_Mko_correction_axes(const double pos[3], const double vel[3], double r[3], double a[3],
                            double c[3]) {
    const double rn = KL_modulus(pos, 3);
    for (int k = 0; k < 3; ++k)
        r[k] = pos[k] / rn;
    KL_mult3_vv(pos, vel, c);
    KL_norm(c, 3);
    KL_mult3_vv(c, r, a);
    KL_norm(a, 3);
}

void KO_Mko_add_correction(const double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], double dt,
                           double nodal_period, double pos[3], double vel[3]) {
    double r[3], cr[3], a[3];
    KO_Mko_correction_axes(pos, vel, r, a, cr);
    double u[KO_MKO_NUM_ORDER];
    chebyshev_u(dt, nodal_period, u);
    double cj[KO_MKO_NUM_COMP];
    for (int j = 0; j < KO_MKO_NUM_COMP; ++j) {
        cj[j] = 0.0;
        for (int n = 0; n < KO_MKO_NUM_ORDER; ++n)
            cj[j] += coef[j][n] * u[n];
    }
    for (int k = 0; k < 3; ++k) {
        pos[k] += 1000.0 * (cj[0] * r[k] + cj[1] * a[k] + cj[2] * cr[k]);
        vel[k] += 1000.0 * (cj[3] * r[k] + cj[4] * a[k] + cj[5] * cr[k]);
    }
}

} // extern "C"
