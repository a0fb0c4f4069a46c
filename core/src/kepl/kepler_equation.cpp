/* Kepler's equation for elliptic orbits. */
#include "kepl/kepl_ids.h"
#include "kepl/kepl_kernels.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::kl::kepl {

double kepler_residual(const kl_err_struct *err) {
    if (err->func_id != kepler::kId) return 0.0;
    for (int32_t n = 0; n < err->count && n < KELVO_MAX_COD; ++n)
        if (err->codes[n] == kepler::kNoConvergence) return err->params[n].d;
    return 0.0;
}

} // namespace kelvo::kl::kepl

namespace {

constexpr int kMaxPasses = 20;
constexpr double kTolerance = 1e-13; /* rad */

} // namespace

extern "C" {

/* Newton's method from E0 = M + e sin M, which converges in a few passes below
 * e ~ 0.9 (Vallado, Fundamentals of Astrodynamics, algorithm 2). The true
 * anomaly comes from the half-angle form tan(nu/2) = sqrt((1+e)/(1-e)) tan(E/2),
 * regular at E = 180 deg. */
long KL_Kepler(double mean_anomaly, double e, double *true_anomaly, double *ecc_anomaly,
               kl_err_struct *err) {
    using namespace kelvo::kl;
    kl_err_data ctx;
    KL_Init_err_data(kepler::kId, err, nullptr, 0, &ctx);
    if (e < -1e-15) return KL_Store_function_error(&ctx, kepler::kEccNegative, nullptr);
    if (e < 0.0) e = 0.0;
    if (1.0 - e < 1e-15) return KL_Store_function_error(&ctx, kepler::kEccNotElliptic, nullptr);

    long status = 0;
    const double m = mean_anomaly * KL_DEG2RAD;
    double E = m + e * std::sin(m);
    double dE = 0.0;
    bool converged = false;
    for (int pass = 0; pass < kMaxPasses && !converged; ++pass) {
        dE = (E - e * std::sin(E) - m) / (1.0 - e * std::cos(E));
        E -= dE;
        converged = std::fabs(dE) <= kTolerance;
    }
    if (!converged) {
        const double residual = std::fabs(dE);
        status = KL_Store_function_error(&ctx, kepler::kNoConvergence, &residual);
    }
    *ecc_anomaly = kelvo::kl::kepl::deg_360(E);
    const double nu = 2.0 * std::atan2(std::sqrt(1.0 + e) * std::sin(0.5 * E),
                                       std::sqrt(1.0 - e) * std::cos(0.5 * E));
    *true_anomaly = kelvo::kl::kepl::deg_360(nu);
    return status;
}

} // extern "C"
