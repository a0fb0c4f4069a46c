/*
 * The mean anomaly of a simulated orbit's ascending node: where the
 * osculating argument of latitude (first-order J2 short-period terms) is 0.
 */
#include "genstate/genstate_ids.h"
#include "kl_math.h"
#include "ko_genstate.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr int kMaxRepetitions = 25;
constexpr double kStepTolerance = 1e-11; /* deg */

/* Osculating argument of latitude (deg, [-180, 180)) at mean anomaly m: -1 on
 * failure, +1 after a warning of the element routines, else 0. */
long latitude_at(kl_model_id *model, kl_kepl_elements *mean, double m, kl_kepl_elements *corr,
                 kl_kepl_elements *osc, double *u) {
    // The trial anomaly is written into the caller's mean elements, so mean, corr and osc all
    // describe the latest trial when this returns.
    mean->m = m;
    kl_err_struct e;
    const long s1 = KL_Mean_to_osc(model, mean, corr, osc, &e);
    if (s1 < 0) return -1;
    double nu = 0.0, ea = 0.0;
    const long s2 = KL_Kepler(osc->m, osc->e, &nu, &ea, &e);
    if (s2 < 0) return -1;
    *u = KL_to_180(osc->w + nu);
    return (s1 > 0 || s2 > 0) ? 1 : 0;
}

} // namespace

// Secant search on the mean anomaly, started from 0 and 90 deg. On return corr and osc belong to
// the last anomaly evaluated, while mean->m also includes the final step, which is below 1e-11 deg
// after normal convergence.
extern "C" long KO_Genstate_sim_Second_it(kl_model_id *model_id, kl_kepl_elements *mean,
                                          kl_kepl_elements *corr, kl_kepl_elements *osc,
                                          ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(second_it::kId, err, nullptr, 0, &ctx);
    long status = 0;
    bool warned = false;
    auto eval = [&](double m, double *u) {
        const long s = latitude_at(model_id, mean, m, corr, osc, u);
        // Up to 27 evaluations may warn, but the warning is stored once.
        if (s > 0 && !warned) {
            status = KO_Store_function_error(&ctx, second_it::kRoutineWarning, nullptr);
            warned = true;
        }
        return s >= 0;
    };
    double u0 = 0.0, u = 0.0;
    if (!eval(0.0, &u0) || !eval(90.0, &u))
        return KO_Store_function_error(&ctx, second_it::kRoutineFailure, nullptr);
    // With u0 = 60 and u = 150 the slope is 1, the step -150 and m = -60, wrapped to 300.
    double slope = (u - u0) / 90.0, step = -u / slope, m = KL_to_360(90.0 + step);
    for (int rep = 1;; ++rep) {
        const double u_prev = u;
        if (!eval(m, &u)) return KO_Store_function_error(&ctx, second_it::kRoutineFailure, nullptr);
        // Divide by the unwrapped step: in that example m went from 90 to 300, a difference of
        // 210, though the real move was -150.
        slope = (u - u_prev) / step;
        step = -u / slope;
        m = KL_to_360(m + step);
        if (!(std::fabs(step) >= kStepTolerance)) break;
        if (rep == kMaxRepetitions) {
            // Running out of repetitions still delivers the last m; an earlier warning keeps its
            // place as the return status.
            const long w = KO_Store_function_error(&ctx, second_it::kMaxSteps, nullptr);
            if (status == 0) status = w;
            break;
        }
    }
    mean->m = m;
    return status;
}
