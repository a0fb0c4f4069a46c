/* The public Keplerian conversions and their run twins. */
#include "kelvo_lib_kepl.h"
#include "kepl/kepl_ids.h"
#include "kepl/kepl_kernels.h"
#include "kl_args.h"
#include "kl_math.h"
#include "kl_run.h"

#include <cmath>

namespace {

using namespace kelvo::kl;

/* Codes of kl_cart_to_kepl for the failures of the shared state kernel. */
long store_car_kep_fail(kl_err_data *ctx, kepl::CarKepFail fail) {
    // There is no default case, so a compiler that checks enum switches can point out a new
    // CarKepFail value without a code. The only value that reaches the final return 0 is kNone,
    // and kl_cart_to_kepl does not call this function with it.
    switch (fail) {
    case kepl::CarKepFail::kMuNegative:
        return KL_Store_function_error(ctx, cart_to_kepl::kMuNegative, nullptr);
    case kepl::CarKepFail::kZeroRadius:
        return KL_Store_function_error(ctx, cart_to_kepl::kZeroRadius, nullptr);
    case kepl::CarKepFail::kZeroSpeed:
        return KL_Store_function_error(ctx, cart_to_kepl::kZeroSpeed, nullptr);
    case kepl::CarKepFail::kSmaUndefined:
        return KL_Store_function_error(ctx, cart_to_kepl::kSmaUndefined, nullptr);
    case kepl::CarKepFail::kNegativeE2:
        return KL_Store_function_error(ctx, cart_to_kepl::kNegativeRoot, nullptr);
    case kepl::CarKepFail::kNone:
        break;
    }
    return 0;
}

/* The model id handle of an initialised run. */
bool run_model_id(const long *run_id, kl_model_id *mid) {
    // Works on a copy because the run functions take a non-const pointer; a null run_id is looked
    // up as -1.
    long id = run_id ? *run_id : -1;
    if (kl_run_init_status(&id) != 1) return false;
    long sat_id = 0;
    kl_time_id tid;
    // The call hands back all three ids, but only the model id is kept. On a false return mid is
    // not filled and must not be used.
    KL_Run_get_ids(&id, &sat_id, &tid, mid);
    return true;
}

} // namespace

extern "C" {

// Checks the input, turns mean elements into osculating ones if mode is 1, solves Kepler's
// equation for the true anomaly and builds the state from it. Any other mode takes the elements as
// osculating already. Angles are in degrees.
long kl_kepl_to_cart(kl_model_id *model_id, long *mode, double kepl[6], double pos[3],
                     double vel[3], long ierr[1]) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(kepl_to_cart::kId, &err, ierr, 1, &ctx);
    /* A missing or non-finite element is refused with the code of its own
     * check where it has one (a, e), else as a failed computation. */
    if (KL_Any_null({mode, kepl, pos, vel}))
        return KL_Store_function_error(&ctx, kepl_to_cart::kNegativeRoot, nullptr);
    // Must come before the range checks: comparisons with NaN are false, so a NaN would pass all
    // of them.
    if (!std::isfinite(kepl[0]))
        return KL_Store_function_error(&ctx, kepl_to_cart::kSmaNotPositive, nullptr);
    if (!std::isfinite(kepl[1]))
        return KL_Store_function_error(&ctx, kepl_to_cart::kEccNegative, nullptr);
    if (!KL_All_finite(kepl + 2, 4))
        return KL_Store_function_error(&ctx, kepl_to_cart::kNegativeRoot, nullptr);
    kepl::Consts c;
    if (!kepl::read_consts(model_id, &c)) return -1; /* no default model: no code for it */
    // The clamp and the mean conversion change this copy, so the caller's elements stay as given.
    double el[6];
    for (int k = 0; k < 6; ++k)
        el[k] = kepl[k];
    if (el[0] < 1e-15) return KL_Store_function_error(&ctx, kepl_to_cart::kSmaNotPositive, nullptr);
    // An e just below zero counts as rounding: -5e-16 is set to 0, while -2e-15 is refused.
    if (el[1] < -1e-15) return KL_Store_function_error(&ctx, kepl_to_cart::kEccNegative, nullptr);
    if (el[1] < 0.0) el[1] = 0.0;
    if (1.0 - el[1] < 1e-15)
        return KL_Store_function_error(&ctx, kepl_to_cart::kEccNotElliptic, nullptr);

    long status = 0;
    kl_err_struct local;
    if (*mode == 1) {
        kl_kepl_elements mean, corr, osc;
        KL_Set_kepl_elements(0, 5, el, &mean);
        const long st = kepl::mean_to_osc(c, &mean, &corr, &osc, &local);
        if (st < 0) return KL_Store_function_error(&ctx, kepl_to_cart::kMeanToOscFailed, nullptr);
        if (st > 0)
            status = KL_Store_function_error(&ctx, kepl_to_cart::kMeanToOscWarning, nullptr);
        const double osc_el[6] = {osc.a, osc.e, osc.i, osc.raan, osc.w, osc.m};
        for (int k = 0; k < 6; ++k)
            el[k] = osc_el[k];
    }
    double nu = 0.0, E = 0.0;
    // Only a positive status is tested, because the errors of KL_Kepler are for e < 0 or e >= 1,
    // which the checks above or those in mean_to_osc have already refused. On a warning the state
    // is still built from the nu returned.
    if (KL_Kepler(el[5], el[1], &nu, &E, &local) > 0) {
        const double residual = kepl::kepler_residual(&local);
        status = KL_Store_function_error(&ctx, kepl_to_cart::kKeplerNotConverged, &residual);
    }
    double r = 0.0;
    kepl::OrbitFrame frame;
    if (!kepl::elements_to_state(c.gm, el[0], el[1], el[2], el[3], el[4], nu, pos, vel, &r, &frame))
        return KL_Store_function_error(&ctx, kepl_to_cart::kNegativeRoot, nullptr);
    return status;
}

long kl_cart_to_kepl(kl_model_id *model_id, double pos[3], double vel[3], long *mode,
                     double kepl[6], long ierr[1]) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(cart_to_kepl::kId, &err, ierr, 1, &ctx);
    if (!pos || !KL_All_finite(pos, 3))
        return KL_Store_function_error(&ctx, cart_to_kepl::kZeroRadius, nullptr);
    if (!vel || !KL_All_finite(vel, 3))
        return KL_Store_function_error(&ctx, cart_to_kepl::kZeroSpeed, nullptr);
    if (!mode || !kepl) return KL_Store_function_error(&ctx, cart_to_kepl::kNegativeRoot, nullptr);
    kepl::Consts c;
    if (!kepl::read_consts(model_id, &c)) return -1; /* no default model: no code for it */
    // The kernel takes vectors with components at 1 to 3; element 0 is a filler.
    const double p1[4] = {0.0, pos[0], pos[1], pos[2]};
    const double v1[4] = {0.0, vel[0], vel[1], vel[2]};
    const kepl::CarKepResult res = kepl::state_to_elements(c, p1, v1, true);
    // kNegativeE2 is held back until the equatorial warning has been stored, so that both are
    // reported; the other failures return at once.
    if (res.fail != kepl::CarKepFail::kNone && res.fail != kepl::CarKepFail::kNegativeE2)
        return store_car_kep_fail(&ctx, res.fail);
    long status = 0;
    if (res.equatorial) status = KL_Store_function_error(&ctx, cart_to_kepl::kEquatorial, nullptr);
    if (res.fail == kepl::CarKepFail::kNegativeE2) return store_car_kep_fail(&ctx, res.fail);
    if (res.circular) status = KL_Store_function_error(&ctx, cart_to_kepl::kCircular, nullptr);
    // Written before the mean conversion, so if osc_to_mean fails the caller's array holds the
    // osculating elements.
    for (int k = 0; k < 6; ++k)
        kepl[k] = res.elements[k];

    if (*mode == 1) {
        kl_kepl_elements osc, mean;
        KL_Set_kepl_elements(0, 5, res.elements, &osc);
        kl_err_struct local;
        const long st = kepl::osc_to_mean(c, &osc, &mean, &local);
        if (st < 0) return KL_Store_function_error(&ctx, cart_to_kepl::kOscToMeanFailed, nullptr);
        // Replaces the status of an earlier equatorial or circular warning; the mean elements are
        // still returned.
        if (st > 0)
            status = KL_Store_function_error(&ctx, cart_to_kepl::kOscToMeanWarning, nullptr);
        const double mean_el[6] = {mean.a, mean.e, mean.i, mean.raan, mean.w, mean.m};
        for (int k = 0; k < 6; ++k)
            kepl[k] = mean_el[k];
    }
    return status;
}

// Without an initialised run this returns -1 before ierr is touched, so the caller must test the
// return value first.
long kl_kepl_to_cart_run(long *run_id, long *mode, double kepl[6], double pos[3], double vel[3],
                         long ierr[1]) {
    kl_model_id mid;
    if (!run_model_id(run_id, &mid)) return -1;
    return kl_kepl_to_cart(&mid, mode, kepl, pos, vel, ierr);
}

// Follows the same rule for ierr as kl_kepl_to_cart_run; the model id lives only for this call.
long kl_cart_to_kepl_run(long *run_id, double pos[3], double vel[3], long *mode, double kepl[6],
                         long ierr[1]) {
    kl_model_id mid;
    if (!run_model_id(run_id, &mid)) return -1;
    return kl_cart_to_kepl(&mid, pos, vel, mode, kepl, ierr);
}

} // extern "C"
