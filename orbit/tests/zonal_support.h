// A numerical reference orbit for the tests: zonal gravity to J4, a fixed-step
// fourth-order Runge-Kutta integrator and node crossings, in an inertial frame
// whose z axis is the pole.
#ifndef KELVO_ZONAL_SUPPORT_H
#define KELVO_ZONAL_SUPPORT_H

#include "kl_kepl.h"
#include "ko_nodal.h"

#include <cmath>

namespace ko_test {

constexpr double kZonalDeg = 3.141592653589793 / 180.0;

/* Zonal gravity to J4 (Vallado, Fundamentals of Astrodynamics, 4th ed., eq.
 * 8-32 and its J3, J4 companions), inertial frame with z along the pole. */
inline void zonal_acc(const ko_zonal_constants &k, const double *p, double *a) {
    const double x = p[0], y = p[1], z = p[2];
    const double r2 = x * x + y * y + z * z, r = std::sqrt(r2), z2 = z * z;
    const double mu = k.gm, rr = k.radius;
    const double c0 = -mu / (r2 * r);
    const double c2 = -1.5 * k.j2 * mu * rr * rr / (r2 * r2 * r);
    const double c3 = -2.5 * k.j3 * mu * rr * rr * rr / (r2 * r2 * r2 * r);
    const double c4 = 15.0 / 8.0 * k.j4 * mu * std::pow(rr, 4) / (r2 * r2 * r2 * r);
    const double f2 = 1.0 - 5.0 * z2 / r2, f3 = 3.0 * z - 7.0 * z2 * z / r2;
    const double f4 = 1.0 - 14.0 * z2 / r2 + 21.0 * z2 * z2 / (r2 * r2);
    a[0] = x * (c0 + c2 * f2 + c3 * f3 + c4 * f4);
    a[1] = y * (c0 + c2 * f2 + c3 * f3 + c4 * f4);
    a[2] = z * (c0 + c2 * (3.0 - 5.0 * z2 / r2)) + c3 * (6.0 * z2 - 7.0 * z2 * z2 / r2 - 0.6 * r2) +
           c4 * z * (5.0 - 70.0 * z2 / (3.0 * r2) + 21.0 * z2 * z2 / (r2 * r2));
}

/* Cartesian state of osculating elements (m, deg), by the perifocal frame. */
inline void kepler_state(double mu, const kl_kepl_elements &k, double *y) {
    double nu = 0.0, ea = 0.0;
    kl_err_struct err;
    KL_Kepler(k.m, k.e, &nu, &ea, &err);
    const double p = k.a * (1.0 - k.e * k.e), r = p / (1.0 + k.e * std::cos(nu * kZonalDeg));
    const double u = (k.w + nu) * kZonalDeg, om = k.raan * kZonalDeg, inc = k.i * kZonalDeg;
    const double vr = std::sqrt(mu / p) * k.e * std::sin(nu * kZonalDeg);
    const double vt = std::sqrt(mu / p) * (1.0 + k.e * std::cos(nu * kZonalDeg));
    const double cu = std::cos(u), su = std::sin(u), co = std::cos(om), so = std::sin(om);
    const double ci = std::cos(inc), si = std::sin(inc);
    const double radial[3] = {co * cu - so * su * ci, so * cu + co * su * ci, su * si};
    const double along[3] = {-co * su - so * cu * ci, -so * su + co * cu * ci, cu * si};
    for (int j = 0; j < 3; ++j) {
        y[j] = r * radial[j];
        y[3 + j] = vr * radial[j] + vt * along[j];
    }
}

inline void rk4(const ko_zonal_constants &k, double *y, double h) {
    auto f = [&k](const double *s, double *d) {
        d[0] = s[3];
        d[1] = s[4];
        d[2] = s[5];
        zonal_acc(k, s, d + 3);
    };
    double k1[6], k2[6], k3[6], k4[6], t[6];
    f(y, k1);
    for (int j = 0; j < 6; ++j)
        t[j] = y[j] + 0.5 * h * k1[j];
    f(t, k2);
    for (int j = 0; j < 6; ++j)
        t[j] = y[j] + 0.5 * h * k2[j];
    f(t, k3);
    for (int j = 0; j < 6; ++j)
        t[j] = y[j] + h * k3[j];
    f(t, k4);
    for (int j = 0; j < 6; ++j)
        y[j] += h / 6.0 * (k1[j] + 2.0 * k2[j] + 2.0 * k3[j] + k4[j]);
}

/* Radial and cross-track parts (m) of the position error of pred against the
 * state ref (position, velocity): along ref's radius and its angular
 * momentum. */
inline void radial_cross(const double *pred, const double *ref, double *radial, double *cross) {
    const double dr[3] = {pred[0] - ref[0], pred[1] - ref[1], pred[2] - ref[2]};
    const double r = std::sqrt(ref[0] * ref[0] + ref[1] * ref[1] + ref[2] * ref[2]);
    const double h[3] = {ref[1] * ref[5] - ref[2] * ref[4], ref[2] * ref[3] - ref[0] * ref[5],
                         ref[0] * ref[4] - ref[1] * ref[3]};
    const double hn = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    *radial = (dr[0] * ref[0] + dr[1] * ref[1] + dr[2] * ref[2]) / r;
    *cross = (dr[0] * h[0] + dr[1] * h[1] + dr[2] * h[2]) / hn;
}

/* Time in [0, h] where the cubic Hermite of z (values and rates at both ends)
 * crosses 0, by bisection. */
inline double crossing(double z0, double v0, double z1, double v1, double h) {
    auto z = [&](double s) {
        const double t = s / h, t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * z0 + (t3 - 2 * t2 + t) * h * v0 + (-2 * t3 + 3 * t2) * z1 +
               (t3 - t2) * h * v1;
    };
    double lo = 0.0, hi = h;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (z(mid) < 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace ko_test

#endif
