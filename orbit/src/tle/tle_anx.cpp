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

    double previous;
    if (!search_node(m, t0 - back, t0 - back - period / 8.0, period / 8.0, z0, vz0, kPrevZTolerance,
                     true, previous))
        return -1;
    double next;
    if (!search_node(m, t0 + forward, t0 + forward + period / 4.0, period / 4.0, z0, vz0,
                     kNextZTolerance, false, next))
        return -1;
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
