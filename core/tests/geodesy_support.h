/* Helpers of the geodesy tests: the model ellipsoid, states along a quadratic
 * path, rotation records with their own storage, and the codes an error
 * structure holds. */
#ifndef GEODESY_SUPPORT_H
#define GEODESY_SUPPORT_H

#include "kl_direction.h"
#include "kl_frames.h"
#include "kl_geodesy.h"
#include "kl_records.h"

#include <array>
#include <cmath>
#include <vector>

namespace geod_test {

/* The default model's reference ellipsoid (WGS84 a and f, b and e as the
 * model gives them). */
inline constexpr double kA = 6378137.0;
inline constexpr double kB = 6356752.3142;
inline constexpr double kE = 0.0818191908426;
inline constexpr double kF = 0.0033528106647474805;

using V3 = std::array<double, 3>;

inline std::vector<int> codes_of(const kl_err_struct &e) {
    return std::vector<int>(e.codes, e.codes + e.count);
}

/* Position at time t on p + v t + w t^2 / 2, with its velocity and acceleration. */
struct Path {
    V3 p, v, w;
    V3 pos(double t) const {
        return {p[0] + v[0] * t + 0.5 * w[0] * t * t, p[1] + v[1] * t + 0.5 * w[1] * t * t,
                p[2] + v[2] * t + 0.5 * w[2] * t * t};
    }
    V3 vel(double t) const { return {v[0] + w[0] * t, v[1] + w[1] * t, v[2] + w[2] * t}; }
    kelvo::CsState state(double t, int frame = RORAZ_FIXED, int order = 2) const {
        kelvo::CsState s(frame, order);
        const V3 x = pos(t), u = vel(t);
        for (int i = 0; i < 3; ++i) {
            s.p[i + 1] = x[i];
            s.v[i + 1] = u[i];
            s.a[i + 1] = w[i];
        }
        return s;
    }
};

/* Central first and second differences of f over a step h. */
template <class F> double d1(F f, double h) {
    return (f(h) - f(-h)) / (2.0 * h);
}
template <class F> double d2(F f, double h) {
    return (f(h) - 2.0 * f(0.0) + f(-h)) / (h * h);
}
/* The first difference with Richardson's step, error O(h^4). */
template <class F> double d1r(F f, double h) {
    return (4.0 * d1(f, 0.5 * h) - d1(f, h)) / 3.0;
}

/* Difference of two angles in degrees, folded into [-180, 180). */
inline double ddeg(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d >= 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

/* A rotation record over vectors and matrices of its own. */
struct RotRecord {
    double o[4] = {}, ov[4] = {}, oa[4] = {};
    kelvo::Mat3 r, dr, ddr;
    kl_cs_rot_record rec;
    RotRecord() : rec{0, {0, 0, 0}, 0, 0, 0, 0, o, ov, oa, r, dr, ddr} {}
    RotRecord(const RotRecord &) = delete;
    RotRecord &operator=(const RotRecord &) = delete;
};

} // namespace geod_test

#endif
