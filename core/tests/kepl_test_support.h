/* Helpers of the Keplerian-element tests: the model's Roraz constants, the
 * codes an error structure holds, and a J2-only reference trajectory. */
#ifndef KEPL_TEST_SUPPORT_H
#define KEPL_TEST_SUPPORT_H

#include "kepl/kepl_kernels.h"

#include <array>
#include <cmath>
#include <vector>

namespace kepl_test {

/* Roraz block of the default model: R (m), GM (m^3/s^2), J2. */
inline constexpr kelvo::kl::kepl::Consts kModel{6378136.0, 3.9860044e14, 0.001082626};

inline std::vector<int> codes_of(const kl_err_struct &e) {
    return std::vector<int>(e.codes, e.codes + e.count);
}

/* A 0-based 3-vector as the 1-based vector of the state records. */
inline std::array<double, 4> one_based(const double (&v)[3]) {
    return {0.0, v[0], v[1], v[2]};
}

using Vec6 = std::array<double, 6>; /* position (m), velocity (m/s) */

/* Point-mass plus J2 acceleration in cartesian form, the gradient of
 * -GM/r (J2 (R/r)^2 (3 z^2/r^2 - 1) / 2) (Vallado, eq. 8-29). */
inline std::array<double, 3> j2_gravity(const double *x, const kelvo::kl::kepl::Consts &c) {
    const double r2 = x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
    const double r = std::sqrt(r2);
    const double z2 = x[2] * x[2] / r2;
    const double k = 1.5 * c.j2 * c.radius * c.radius / r2;
    const double g = -c.gm / (r2 * r);
    return {g * x[0] * (1.0 + k * (1.0 - 5.0 * z2)), g * x[1] * (1.0 + k * (1.0 - 5.0 * z2)),
            g * x[2] * (1.0 + k * (3.0 - 5.0 * z2))};
}

/* One classical fourth-order Runge-Kutta step of the J2 problem. */
inline Vec6 rk4_step(const Vec6 &y, double h, const kelvo::kl::kepl::Consts &c) {
    auto f = [&c](const Vec6 &s) {
        const auto acc = j2_gravity(s.data(), c);
        return Vec6{s[3], s[4], s[5], acc[0], acc[1], acc[2]};
    };
    auto axpy = [](const Vec6 &a, double t, const Vec6 &b) {
        Vec6 out;
        for (int k = 0; k < 6; ++k)
            out[k] = a[k] + t * b[k];
        return out;
    };
    const Vec6 k1 = f(y);
    const Vec6 k2 = f(axpy(y, 0.5 * h, k1));
    const Vec6 k3 = f(axpy(y, 0.5 * h, k2));
    const Vec6 k4 = f(axpy(y, h, k3));
    Vec6 out;
    for (int k = 0; k < 6; ++k)
        out[k] = y[k] + h / 6.0 * (k1[k] + 2.0 * k2[k] + 2.0 * k3[k] + k4[k]);
    return out;
}

/* Largest residual (in the samples' unit) of the least-squares line through
 * (t[k], y[k]). */
inline double line_residual(const std::vector<double> &t, const std::vector<double> &y) {
    const double n = static_cast<double>(t.size());
    double st = 0, sy = 0, stt = 0, sty = 0;
    for (std::size_t k = 0; k < t.size(); ++k) {
        st += t[k];
        sy += y[k];
        stt += t[k] * t[k];
        sty += t[k] * y[k];
    }
    const double slope = (n * sty - st * sy) / (n * stt - st * st);
    const double icpt = (sy - slope * st) / n;
    double worst = 0.0;
    for (std::size_t k = 0; k < t.size(); ++k)
        worst = std::fmax(worst, std::fabs(y[k] - (icpt + slope * t[k])));
    return worst;
}

/* Brings an angle sequence (deg) onto one continuous branch. */
inline void unwrap_deg(std::vector<double> &y) {
    for (std::size_t k = 1; k < y.size(); ++k) {
        while (y[k] - y[k - 1] > 180.0)
            y[k] -= 360.0;
        while (y[k] - y[k - 1] < -180.0)
            y[k] += 360.0;
    }
}

} // namespace kepl_test

#endif
