/*
 * Accelerations of the two-line element models: a five-point central
 * difference of the model's velocity over h = 1 ms (error O(h^4)), with the
 * Kepler iteration run to 1e-12 rad so that the velocities are smooth in time.
 */
#include "tle/tle_constants.h"
#include "tle/tle_model.h"

#include <limits>

namespace {

using namespace kelvo::ko::tle;

constexpr double kStepS = 0.001;
constexpr double kStepMin = kStepS / 60.0;

/* a = (8 v(t+h) - v(t+2h) - 8 v(t-h) + v(t-2h)) / 12h, m/s2. */
void difference(const double vp1[3], const double vp2[3], const double vm1[3], const double vm2[3],
                double acc[3]) {
    for (int k = 0; k < 3; ++k)
        acc[k] = (8.0 * vp1[k] - vp2[k] - 8.0 * vm1[k] + vm2[k]) / (12.0 * kStepS);
}

} // namespace

extern "C" void KO_Sgp4_acceleration(double t, const ko_tle_elements *el, double acc[3]) {
    const Init &in = sgp4_init_of(*el);
    double p[3];
    double v[4][3];
    const double dt[4] = {kStepMin, 2.0 * kStepMin, -kStepMin, -2.0 * kStepMin};
    for (int k = 0; k < 4; ++k)
        sgp4_at(in, *el, t + dt[k], kModel.kepler_fine, p, v[k]);
    difference(v[0], v[1], v[2], v[3], acc);
}

extern "C" long KO_Sdp4_acceleration(double t, const ko_tle_elements *el, double acc[3]) {
    Init in;
    init_model(*el, true, in);
    ko_deep_state st;
    deep_init_from(in, *el, st);
    double p[3];
    double v[4][3];
    const double dt[4] = {kStepMin, 2.0 * kStepMin, -kStepMin, -2.0 * kStepMin};
    for (int k = 0; k < 4; ++k) {
        if (sdp4_at(in, *el, st, t + dt[k], kModel.kepler_fine, p, v[k]) != 0) {
            for (int j = 0; j < 3; ++j)
                acc[j] = std::numeric_limits<double>::quiet_NaN();
            return -1;
        }
    }
    difference(v[0], v[1], v[2], v[3], acc);
    return 0;
}
