/*
 * Ascending node of a two-line element set, and the element block of a set.
 */
#include "kl_math.h"
#include "tle/tle_constants.h"
#include "tle/tle_model.h"

#include <cmath>

namespace {

using namespace kelvo::ko::tle;

constexpr double kFirstTime = 2.88e-5;    /* min after the epoch of the first evaluation */
constexpr double kStepTolerance = 1.7e-8; /* min, about 1 microsecond */
constexpr double kPrevZTolerance = 1e-4;  /* m */
constexpr double kNextZTolerance = 0.001; /* m */
constexpr int kMaxIterations = 400;

/* z and vz (TEME, m and m/s) of the chosen model at t minutes. */
struct Model {
    const ko_tle_elements &el;
    bool deep;
    Init in;
    ko_deep_state st;

    Model(const ko_tle_elements &e, bool d) : el(e), deep(d) {
        init_model(el, deep, in);
        if (deep) deep_init_from(in, el, st);
    }
    bool z_at(double t, double &z, double &vz) {
        double p[3];
        double v[3];
        if (deep) {
            if (sdp4_at(in, el, st, t, kModel.kepler_tolerance, p, v) != 0) return false;
        } else {
            sgp4_at(in, el, t, kModel.kepler_tolerance, p, v);
        }
        z = p[2];
        vz = v[2];
        return true;
    }
};

/* Bisection on the sign of z from the last time tl towards a trial time t with
 * the given step: the step halves whenever z changes sign, and the trial moves
 * forward while the satellite is below the equator. Ends at an ascending
 * crossing (vz >= 0) within the z tolerance once the step is below about 1 us.
 * z, vz enter as the values of the previous evaluation. */
bool search_node(Model &m, double tl, double t, double step, double z, double vz,
                 double z_tolerance, bool back_on_zero, double &node) {
    const auto unfinished = [&](double zz, double vv, double s) {
        return std::fabs(zz) > z_tolerance || vv < 0.0 || s > kStepTolerance;
    };
    int iterations = 0;
    while (unfinished(z, vz, step) && iterations < kMaxIterations) {
        step = std::fabs(tl - t);
        tl = t;
        const double z_before = z;
        if (!m.z_at(t, z, vz)) return false;
        if ((z < 0.0) != (z_before < 0.0)) step *= 0.5;
        const bool back = back_on_zero ? z >= 0.0 : z > 0.0;
        t = back ? t - step : t + step;
        ++iterations;
    }
    if (unfinished(z, vz, step)) return false;
    node = tl;
    return true;
}

/* Bisection of an ascending crossing bracketed by z(a) < 0 <= z(b). */
bool bisect_node(Model &m, double a, double b, double z_tolerance, double &node) {
    for (int k = 0; k < kMaxIterations; ++k) {
        const double mid = 0.5 * (a + b);
        double z;
        double vz;
        if (!m.z_at(mid, z, vz)) return false;
        if (std::fabs(z) <= z_tolerance && b - a <= kStepTolerance) {
            node = mid;
            return true;
        }
        if (z < 0.0) {
            a = mid;
        } else {
            b = mid;
        }
    }
    return false;
}

/* The first ascending crossing met when sampling z from `from` towards `to`
 * (either direction) in steps of a 256th of the period, then bisected. */
bool scan_node(Model &m, double from, double to, double period, double z_tolerance, double &node) {
    const double step = (to > from ? 1.0 : -1.0) * period / 256.0;
    const int n = static_cast<int>(std::ceil((to - from) / step));
    double t_prev = from;
    double z_prev;
    double vz;
    if (!m.z_at(from, z_prev, vz)) return false;
    for (int k = 1; k <= n; ++k) {
        const double t = from + k * step;
        double z;
        if (!m.z_at(t, z, vz)) return false;
        const double early = step > 0.0 ? t_prev : t;
        const double late = step > 0.0 ? t : t_prev;
        const double z_early = step > 0.0 ? z_prev : z;
        const double z_late = step > 0.0 ? z : z_prev;
        if (z_early < 0.0 && z_late >= 0.0) return bisect_node(m, early, late, z_tolerance, node);
        t_prev = t;
        z_prev = z;
    }
    return false;
}

/* The quarter-period search assumes z nearly sinusoidal in time; on an
 * eccentric orbit it can land orbits away, or on one node twice. Its result
 * stands when the previous node lies within the orbit before t0 and the next
 * one an orbit later (nodal and Kozai periods differ by well under 20 %). */
bool plausible(double t0, double previous, double next, double period) {
    const double duration = next - previous;
    return duration > 0.8 * period && duration < 1.2 * period && previous <= t0 &&
           previous > t0 - duration;
}

} // namespace

extern "C" long KO_Tle_find_anx(const ko_tle_elements *el, long mode, double *anx_time,
                                double *duration) {
    if (mode != KO_TLE_MODE_SGP4 && mode != KO_TLE_MODE_SDP4) return -1;
    Model m(*el, mode == KO_TLE_MODE_SDP4);
    const double period = KL_TWO_PI / el->mean_motion;
    const double t0 = kFirstTime;
    double z0;
    double vz0;
    if (!m.z_at(t0, z0, vz0)) return -1;

    /* Quarter of the orbit the satellite is in: time back to the previous node
     * and time forward to a quarter period before the next. */
    double back;
    double forward;
    if (z0 >= 0.0) {
        back = vz0 >= 0.0 ? 0.0 : period / 4.0;
        forward = vz0 >= 0.0 ? 3.0 * period / 4.0 : period / 2.0;
    } else {
        back = vz0 <= 0.0 ? period / 2.0 : 3.0 * period / 4.0;
        forward = vz0 <= 0.0 ? period / 4.0 : 0.0;
    }

    double previous = 0.0;
    double next = 0.0;
    const bool found = search_node(m, t0 - back, t0 - back - period / 8.0, period / 8.0, z0, vz0,
                                   kPrevZTolerance, true, previous) &&
                       search_node(m, t0 + forward, t0 + forward + period / 4.0, period / 4.0, z0,
                                   vz0, kNextZTolerance, false, next);
    if (!found || !plausible(t0, previous, next, period)) {
        if (!scan_node(m, t0, t0 - 1.5 * period, period, kPrevZTolerance, previous) ||
            !scan_node(m, previous + 0.5 * period, previous + 1.5 * period, period, kNextZTolerance,
                       next))
            return -1;
    }
    *anx_time = el->epoch + previous / 1440.0;
    *duration = (next - previous) * 60.0;
    return 0;
}

extern "C" void KO_Tle_to_elements(const kd_tle_rec *tle, long index, ko_tle_elements *el) {
    const kd_tle_rec &r = tle[index];
    el->index = static_cast<int32_t>(index);
    el->epoch = r.epoch;
    el->rev_number = static_cast<int32_t>(r.rev_number);
    el->bstar = r.bstar;
    el->mean_motion = r.mean_motion * KL_TWO_PI / 1440.0;
    el->inclination = KL_to_rad(r.inclination);
    el->eccentricity = r.eccentricity;
    el->arg_perigee = KL_to_rad(r.arg_perigee);
    el->mean_anomaly = KL_to_rad(r.mean_anomaly);
    el->ra_asc_node = KL_to_rad(r.ra_asc_node);
}
