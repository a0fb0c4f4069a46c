// The swath under the satellite from the orbit id's own states, for the
// brute-force scans of the zone-visibility tests and benchmark.
#ifndef KV_TESTS_SUB_SATELLITE_H
#define KV_TESTS_SUB_SATELLITE_H

#include "kelvo_orbit_osv.h"
#include "kl_geodesy.h"

#include <array>
#include <cmath>
#include <vector>

namespace kv_test {

/* Geodetic longitude and latitude (degrees) under the satellite at a UTC
 * time (MJD2000), with the Roraz-fixed position (m) and velocity (m/s). */
inline std::array<double, 2> sub_satellite_point(ko_orbit_id *id, double utc, double pos[3],
                                                 double vel[3]) {
    long mode = 0, ref = 1, ierr[1];
    double tt = utc, acc[3];
    ko_osv_compute(id, &mode, &ref, &tt, pos, vel, acc, ierr);
    double pp[4] = {0, pos[0], pos[1], pos[2]}, vv[4] = {}, aa[4] = {};
    kl_cs_state st{7, {0, pp, vv, aa}};
    kl_geod_state g{};
    kl_err_struct e;
    kl_model_id none{nullptr};
    KL_Car_Geo(&none, 0, &st, &g, &e);
    return {g.lon, g.lat};
}

/* The points (degrees) under the satellite at a UTC time: for w = 1 the
 * geodetic point, for more the cross-track great circle through it,
 * perpendicular to the orbit plane, at w angles evenly from -half_width to
 * +half_width (degrees; the middle one the geodetic point for an odd w). */
inline std::vector<std::array<double, 2>> swath_points(ko_orbit_id *id, double utc, long w,
                                                       double half_width) {
    constexpr double kDeg = M_PI / 180.0;
    double p[3], v[3];
    const std::array<double, 2> sub = sub_satellite_point(id, utc, p, v);
    if (w == 1) return {sub};
    const double r[3] = {std::cos(sub[1] * kDeg) * std::cos(sub[0] * kDeg),
                         std::cos(sub[1] * kDeg) * std::sin(sub[0] * kDeg),
                         std::sin(sub[1] * kDeg)};
    // The orbit normal, made perpendicular to the vertical.
    double c[3] = {p[1] * v[2] - p[2] * v[1], p[2] * v[0] - p[0] * v[2], p[0] * v[1] - p[1] * v[0]};
    const double cr = c[0] * r[0] + c[1] * r[1] + c[2] * r[2];
    double cn = 0.0;
    for (int i = 0; i < 3; ++i) {
        c[i] -= cr * r[i];
        cn += c[i] * c[i];
    }
    cn = std::sqrt(cn);
    std::vector<std::array<double, 2>> out;
    for (long k = 0; k < w; ++k) {
        const double a =
            (-half_width + 2.0 * half_width * static_cast<double>(k) / static_cast<double>(w - 1)) *
            kDeg;
        if (2 * k + 1 == w) {
            out.push_back(sub);
            continue;
        }
        double q[3];
        for (int i = 0; i < 3; ++i)
            q[i] = std::cos(a) * r[i] + std::sin(a) * c[i] / cn;
        out.push_back({std::atan2(q[1], q[0]) / kDeg, std::asin(q[2]) / kDeg});
    }
    return out;
}

} // namespace kv_test

#endif
