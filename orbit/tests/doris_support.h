// A mean-Keplerian truth orbit for the DORIS tests: its node, states predicted
// from it at chosen times, and DORIS points from those states with seeded
// Gaussian noise and outliers.
#ifndef KELVO_DORIS_SUPPORT_H
#define KELVO_DORIS_SUPPORT_H

#include "kl_change_cs.h"
#include "ko_doris.h"
#include "kelvo_orbit_osv.h"
#include "ko_mko.h"
#include "orbit_support.h"
#include "zonal_support.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace ko_test {

/* One Roraz-fixed state: position (m) and velocity (m/s). */
struct Fixed {
    double pos[3];
    double vel[3];
};

/* A 7077 km, 98.19 deg orbit (e 0.001, mean argument of perigee w) whose
 * mean argument of latitude is 1 deg at UT1 day t0, and the mean-Keplerian
 * model at its node. */
struct Truth {
    kl_model_id model{nullptr};
    kl_time_id *time;
    ko_mko_rec mko{};

    explicit Truth(kl_time_id *t, double t0_ut1 = 6212.3, double w = 90.0) : time(t) {
        const kl_kepl_elements mean{0, TRUE_DATE, 7.077e6, 0.001, 98.19, 10.0, w, 361.0 - w};
        kl_kepl_elements corr{}, osc{};
        kl_err_struct e;
        KL_Mean_to_osc(&model, &mean, &corr, &osc, &e);
        double tod[6];
        kepler_state(3.9860044e14, osc, tod);
        double p[4] = {0, tod[0], tod[1], tod[2]}, v[4] = {0, tod[3], tod[4], tod[5]};
        double a[4] = {0, 0, 0, 0}, po[4], vo[4], ao[4];
        kl_cs_state in{TRUE_DATE, {1, p, v, a}}, out{RORAZ_FIXED, {1, po, vo, ao}};
        const kl_cs_time t0{KL_SCALE_UT1, KL_CS_MJD2000, t0_ut1};
        KL_Change_CoordinateSystem(&model, time, 1, &t0, &in, RORAZ_FIXED, &out, &e);
        const kl_cs_state fixed{RORAZ_FIXED, {1, po, vo, ao}};
        kl_kepl_elements o{};
        double acc[3];
        ko_err_struct err;
        KO_KELVO_Init_MKO(&model, time, 2, &t0, &fixed, &mko, &o, acc, mko.coef, &err);
    }
    double node() const { return mko.anx_time.time; }
    double period() const { return mko.nodal_period; }

    /* The state at day t with the along-orbit correction, as the fit predicts. */
    Fixed at(double t) { return at(mko, t); }
    Fixed at(ko_mko_rec &m, double t) {
        kl_kepl_elements osc{};
        kl_cs_time out_t{};
        kl_cs_flat_state st{};
        ko_err_struct err;
        KO_KELVO_Predict_MKO(&model, time, 2, &m, m.coef, (t - m.anx_time.time) * 86400.0, &osc,
                             &out_t, &st, &err);
        Fixed f{};
        for (int k = 0; k < 3; ++k) {
            f.pos[k] = st.pos[k];
            f.vel[k] = st.vel[k];
        }
        return f;
    }
};

/* DORIS points of a truth orbit every step seconds from first to last (days),
 * with noise (m, m/s, per Roraz-fixed component) and, every `every` points,
 * an outlier moved `outlier` metres along the radius, in alternating
 * directions. `clean` receives the noise-free states. */
struct PointSet {
    std::vector<ko_doris_point> points;
    std::vector<Fixed> clean;
    int outliers = 0;
};

inline PointSet make_points(Truth &truth, double first, double last, double step, double quality,
                            double pos_noise, double vel_noise, int every = 0, double outlier = 0.0,
                            unsigned seed = 27) {
    PointSet set;
    std::mt19937 gen(seed);
    auto gauss = [&gen]() {
        // Box-Muller on the standard 32-bit Mersenne twister.
        const double u1 = (static_cast<double>(gen()) + 1.0) / 4294967297.0;
        const double u2 = static_cast<double>(gen()) / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.141592653589793 * u2);
    };
    const int n = static_cast<int>(std::floor((last - first) * 86400.0 / step + 1e-9)) + 1;
    for (int i = 0; i < n; ++i) {
        const double t = first + i * step / 86400.0;
        const Fixed f = truth.at(t);
        ko_doris_point p{};
        p.time = t;
        p.quality = quality;
        const double r = std::sqrt(f.pos[0] * f.pos[0] + f.pos[1] * f.pos[1] + f.pos[2] * f.pos[2]);
        const bool out = every > 0 && i % every == every / 2;
        const double shift = out ? ((set.outliers++ % 2 == 0) ? outlier : -outlier) : 0.0;
        for (int k = 0; k < 3; ++k) {
            p.pos[k] = f.pos[k] + pos_noise * gauss() + shift * f.pos[k] / r;
            p.vel[k] = f.vel[k] + vel_noise * gauss();
        }
        set.points.push_back(p);
        set.clean.push_back(f);
    }
    return set;
}

/* Largest distance (m) between the truth and an orbit id's own state vectors
 * over half a period either side of UT1 day t, every minute. */
inline double propagation_miss(Truth &truth, ko_orbit_id *orbit_id, double t) {
    double worst = 0.0;
    const double half = 0.5 * truth.period() / 86400.0;
    for (double at = t - half; at <= t + half; at += 60.0 / 86400.0) {
        long mode = 0, ref = 2, ierr[1];
        double time = at, pos[3], vel[3], acc[3];
        if (ko_osv_compute(orbit_id, &mode, &ref, &time, pos, vel, acc, ierr) < 0) return 1e99;
        const Fixed f = truth.at(at);
        const double d[3] = {pos[0] - f.pos[0], pos[1] - f.pos[1], pos[2] - f.pos[2]};
        worst = std::max(worst, std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
    }
    return worst;
}

inline double distance3(const double *a, const double *b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace ko_test

#endif
