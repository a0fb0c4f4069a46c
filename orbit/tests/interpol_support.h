// A circular orbit in closed form for the interpolation tests: inertial, or
// seen from a frame turning about z at the Roraz rate (z is the same in both,
// so its ascending nodes are known exactly), sampled into state-vector lists.
#ifndef KELVO_INTERPOL_SUPPORT_H
#define KELVO_INTERPOL_SUPPORT_H

#include "orbit_support.h"

#include <cmath>
#include <vector>

namespace ko_test {

struct Circle {
    double radius = 7078137.0;  // m, 700 km above the equator
    double gm = 3.986004415e14; // m^3/s^2
    double incl = 98.2 * M_PI / 180.0;
    double raan = 0.3;                  // rad, at t_anx
    double turn = 7.292115146706979e-5; // rad/s of the frame about z; 0: inertial
    double t_anx = 6212.25;             // UT1 day of an ascending node
    double rate() const { return std::sqrt(gm / (radius * radius * radius)); } // rad/s
    double period() const { return 2.0 * M_PI / rate(); }                      // s
    // Highest angular rate of any component: its derivatives of order k are
    // bounded by amplitude x fastest^k (two terms of amplitude r each in the
    // turning frame, one in the inertial one).
    double fastest() const { return rate() + std::fabs(turn); }
    double amplitude() const { return turn == 0.0 ? radius : 2.0 * radius; }

    // State at UT1 day t (closed form).
    void state(double t, double pos[3], double vel[3]) const {
        const double s = (t - t_anx) * 86400.0, n = rate();
        const double u = n * s, cu = std::cos(u), su = std::sin(u);
        const double ci = std::cos(incl), si = std::sin(incl);
        const double co = std::cos(raan), so = std::sin(raan);
        // In the inertial frame.
        const double p[3] = {radius * (co * cu - so * ci * su), radius * (so * cu + co * ci * su),
                             radius * si * su};
        const double v[3] = {radius * n * (-co * su - so * ci * cu),
                             radius * n * (-so * su + co * ci * cu), radius * n * si * cu};
        // Turned by -turn * s about z.
        const double th = turn * s, c = std::cos(th), sn = std::sin(th);
        pos[0] = c * p[0] + sn * p[1];
        pos[1] = -sn * p[0] + c * p[1];
        pos[2] = p[2];
        vel[0] = c * v[0] + sn * v[1] + turn * pos[1];
        vel[1] = -sn * v[0] + c * v[1] - turn * pos[0];
        vel[2] = v[2];
    }

    kd_osv_rec osv(double t, long orbit = 0) const {
        kd_osv_rec r = osv_at(t, orbit);
        state(t, r.pos, r.vel);
        return r;
    }

    // n state vectors step seconds apart from UT1 day t0.
    std::vector<kd_osv_rec> list(double t0, double step, long n, long orbit = 0) const {
        std::vector<kd_osv_rec> out;
        for (long k = 0; k < n; ++k)
            out.push_back(osv(t0 + k * step / 86400.0, orbit));
        return out;
    }
};

/* An interpolated orbit id (mode 5) over a list, with its ANX list and its
 * interpolation id as the orbit initialisation makes them; 0 or -1. */
inline long interpolated_orbit(const std::vector<kd_osv_rec> &list, kl_time_id *time_id,
                               ko_orbit_id *orbit) {
    if (osv_orbit(KO_ORBIT_INIT_ROF_MODE, list, time_id, orbit) != 0) return -1;
    if (KO_Build_anx_list(orbit, list.data(), static_cast<long>(list.size())) != 0) return -1;
    return KO_Init_propag_or_interpol(0, orbit);
}

/* Two-body acceleration (m/s^2) of a state in a frame turning at w (rad/s)
 * about z: -GM r / r^3 with the Coriolis and centrifugal terms. */
inline void turning_two_body(const double pos[3], const double vel[3], double gm, double w,
                             double acc[3]) {
    const double r3 = std::pow(std::hypot(pos[0], pos[1], pos[2]), 3);
    acc[0] = -gm * pos[0] / r3 + 2 * w * vel[1] + w * w * pos[0];
    acc[1] = -gm * pos[1] / r3 - 2 * w * vel[0] + w * w * pos[1];
    acc[2] = -gm * pos[2] / r3;
}

/* A time id of daily rows from the day of first (UTC), TAI-UTC fixed,
 * UT1-UTC 0.1 s, no pole: for fixtures of other years than the default one. */
struct RowsTime {
    std::vector<kt::Row> rows;
    kt::Mirror mirror;
    kt::TimeId time;
    RowsTime(double first, int count, double tai_utc)
        : rows(make_rows(first, count, tai_utc)), mirror(rows),
          time(KL_TIME_MODEL_BULLETIN_B, &mirror.data) {}
    static std::vector<kt::Row> make_rows(double first, int count, double tai_utc) {
        std::vector<kt::Row> r;
        for (int k = 0; k < count; ++k)
            r.push_back({std::floor(first) + k, tai_utc, 0.1});
        return r;
    }
};

} // namespace ko_test

#endif
