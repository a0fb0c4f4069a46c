/* The ray equation in the ray plane and its adaptive Runge-Kutta integration. */
#include "kp_err.h"
#include "kp_plane.h"
#include "kp_ray_step.h"
#include "plane/plane_ids.h"
#include "ray_step/ray_step_ids.h"

#include "kl_model.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kelvo::kp;

/* Hands a callee's "negative altitude" or "geodetic" code on as the caller's
 * code of the same meaning, the former first; -1 either way. */
long hand_on(long callee_id, const kl_err_struct &callee, kelvo_err_data *ctx) {
    // The three IDs number the two codes alike (ray_step_ids.h).
    if (KP_Err_stored(callee_id, derivs::kNegativeAltitude, &callee) == 1)
        return KP_Store_function_error(ctx, derivs::kNegativeAltitude, nullptr);
    if (KP_Err_stored(callee_id, derivs::kGeodetic, &callee) == 1)
        return KP_Store_function_error(ctx, derivs::kGeodetic, nullptr);
    // Reached when neither code is stored: the caller still fails, but without a code of its own.
    return -1;
}

// Cash-Karp coefficients.
constexpr double a2 = 0.2, a3 = 0.3, a4 = 0.6, a5 = 1.0, a6 = 0.875;
// Each row sums to the matching a, for example 3/40 + 9/40 = 0.3, so a trial state belongs to the
// x at which it is evaluated.
constexpr double b21 = 0.2, b31 = 3.0 / 40.0, b32 = 9.0 / 40.0, b41 = 0.3, b42 = -0.9, b43 = 1.2,
                 b51 = -11.0 / 54.0, b52 = 2.5, b53 = -70.0 / 27.0, b54 = 35.0 / 27.0,
                 b61 = 1631.0 / 55296.0, b62 = 175.0 / 512.0, b63 = 575.0 / 13824.0,
                 b64 = 44275.0 / 110592.0, b65 = 253.0 / 4096.0;
constexpr double c1 = 37.0 / 378.0, c3 = 250.0 / 621.0, c4 = 125.0 / 594.0, c6 = 512.0 / 1771.0;
// Fifth-order minus fourth-order weights. They sum to zero, so a straight ray yields an error
// estimate of zero apart from rounding.
constexpr double dc1 = c1 - 2825.0 / 27648.0, dc3 = c3 - 18575.0 / 48384.0,
                 dc4 = c4 - 13525.0 / 55296.0, dc5 = -277.0 / 14336.0, dc6 = c6 - 0.25;

// Step control.
constexpr double kTolerance = 1e-9, kFineTolerance = 1e-16;
constexpr double kSlopeWeight = 0.001; // a slope error of 0.001 counts as 1 m of z
constexpr double kFineCap = 12.0;      // m
constexpr double kGrowLimit = 1.89e-4; // errmax at or below: grow fivefold

} // namespace

extern "C" {

// The state y holds the slope in y[1] and z in y[2]; dydx has the same layout. Both matrices are
// needed: p2e finds where the point lies on the Earth, e2p brings the gradient back into the
// plane.
long KP_Derivs(kl_model_id *model_id, void *context, const double *y, double **p2e, double **e2p,
               kp_refr_index_fn index_fn, double *dydx, kl_err_struct *err, double x, double f) {
    kelvo_err_data ctx;
    KP_Init_err_data(derivs::kId, err, nullptr, 0, &ctx);
    // The Roraz-fixed point of (x, 0, z), as KP_Plane_To_3D gives it; the
    // direction is not needed here.
    double ep[4];
    for (int i = 1; i <= 3; ++i)
        ep[i] = p2e[i][1] * x + p2e[i][3] * y[2];
    // KP_Geodetic_Coord_Calculation's series, with the local vertical for the
    // gradient from the same quantities (no trigonometry on the way back).
    kelvo::LocalModel model(model_id);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    kl_geod_state g;
    double w[4];
    kl_err_struct local;
    kelvo_err_data geo_ctx;
    // The series reports into a local record, so its codes stay out of the caller's, which gets
    // the single geodetic code instead.
    KP_Init_err_data(geodetic_coord::kId, &local, nullptr, 0, &geo_ctx);
    if (!roraz || kelvo::kp::geodetic_series(roraz->c[KL_RORAZ_A], roraz->c[KL_RORAZ_B], ep, &g, w,
                                             &geo_ctx) < 0)
        return KP_Store_function_error(&ctx, derivs::kGeodetic, nullptr);
    kp_refr_index idx;
    const long st = index_fn(context, &idx, &local, f, g.lon, g.lat, g.alt);
    // Whatever the reason for a negative status, it is reported as negative altitude.
    // KP_Raytrace_ray_next_point looks for this code, handed up through KP_Rkqs, to recognise
    // contact with the Roraz.
    if (st < 0) return KP_Store_function_error(&ctx, derivs::kNegativeAltitude, nullptr);
    // These values stand when the index function returns 1: index one and no gradient, so the
    // slope stays constant and idx is not read.
    double n = 1.0, gx = 0.0, gz = 0.0;
    if (st != 1) {
        kelvo::kp::gradient_in_plane(e2p, idx.dndh, w, &gx, &gz);
        gx *= 1e-6;
        gz *= 1e-6;
        n = 1.0 + 1e-6 * idx.n;
    }
    const double s = y[1];
    // The ray bends towards the higher index. With slope 0, gz = -4e-8 per metre and n near 1, the
    // slope falls by about 4e-5 over 1000 m.
    dydx[1] = (1.0 + s * s) * (gz - s * gx) / n;
    dydx[2] = s;
    return 0;
}

// One trial step of length h without judging its error. The derivative at the start comes from the
// caller, leaving five evaluations here. After a failure yout and yerr are not set.
long KP_Rkck(kl_model_id *model_id, void *context, const double *y, const double *dydx,
             double **p2e, double **e2p, kp_refr_index_fn index_fn, double *yout, double *yerr,
             kl_err_struct *err, double x, double h, double f) {
    kelvo_err_data ctx;
    KP_Init_err_data(rkck::kId, err, nullptr, 0, &ctx);
    double k2[3], k3[3], k4[3], k5[3], k6[3], t[3];
    kl_err_struct local;
    // Reads the trial state from t by reference, so t must be refilled before each call. True
    // means failure.
    auto eval = [&](double xs, double *k) {
        return KP_Derivs(model_id, context, t, p2e, e2p, index_fn, k, &local, xs, f) < 0;
    };
    for (int i = 1; i <= 2; ++i)
        t[i] = y[i] + b21 * h * dydx[i];
    if (eval(x + a2 * h, k2)) return hand_on(derivs::kId, local, &ctx);
    for (int i = 1; i <= 2; ++i)
        t[i] = y[i] + h * (b31 * dydx[i] + b32 * k2[i]);
    if (eval(x + a3 * h, k3)) return hand_on(derivs::kId, local, &ctx);
    for (int i = 1; i <= 2; ++i)
        t[i] = y[i] + h * (b41 * dydx[i] + b42 * k2[i] + b43 * k3[i]);
    if (eval(x + a4 * h, k4)) return hand_on(derivs::kId, local, &ctx);
    for (int i = 1; i <= 2; ++i)
        t[i] = y[i] + h * (b51 * dydx[i] + b52 * k2[i] + b53 * k3[i] + b54 * k4[i]);
    if (eval(x + a5 * h, k5)) return hand_on(derivs::kId, local, &ctx);
    for (int i = 1; i <= 2; ++i)
        t[i] = y[i] + h * (b61 * dydx[i] + b62 * k2[i] + b63 * k3[i] + b64 * k4[i] + b65 * k5[i]);
    if (eval(x + a6 * h, k6)) return hand_on(derivs::kId, local, &ctx);
    for (int i = 1; i <= 2; ++i) {
        yout[i] = y[i] + h * (c1 * dydx[i] + c3 * k3[i] + c4 * k4[i] + c6 * k6[i]);
        yerr[i] = h * (dc1 * dydx[i] + dc3 * k3[i] + dc4 * k4[i] + dc5 * k5[i] + dc6 * k6[i]);
    }
    return 0;
}

// On entry *h is the step to try, on success the step proposed for the next call; a failure leaves
// it as it was. The step actually taken is the difference between the new and old plane x.
long KP_Rkqs(kl_model_id *model_id, void *context, const kl_cs_state *plane_p,
             const kl_cs_state *plane_u, double **p2e, double **e2p, double f, int fine, double *h,
             kp_refr_index_fn index_fn, kl_cs_state *next_plane_p, kl_cs_state *next_plane_u,
             kl_cs_state *next_p, kl_cs_state *next_u, kl_geod_state *next_geod,
             kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(rkqs::kId, err, nullptr, 0, &ctx);
    const double eps = fine == 1 ? kFineTolerance : kTolerance;
    const double x = plane_p->vec.pos[1];
    const double y[3] = {0.0, plane_u->vec.pos[3], plane_p->vec.pos[3]};
    double dydx[3], yout[3], yerr[3];
    kl_err_struct local;
    // Computed once, outside the loop, because each retry starts from the same point.
    if (KP_Derivs(model_id, context, y, p2e, e2p, index_fn, dydx, &local, x, f) < 0)
        return hand_on(derivs::kId, local, &ctx);
    double step = *h;
    bool underflow = false;
    double errmax;
    for (;;) {
        if (KP_Rkck(model_id, context, y, dydx, p2e, e2p, index_fn, yout, yerr, &local, x, step,
                    f) < 0)
            return hand_on(rkck::kId, local, &ctx);
        // The larger of the two scaled errors decides. At tolerance 1e-9, a slope error of 2e-12
        // counts as 2e-9 and gives 2: the step is rejected and retried at 0.5 * 2^-0.25, about
        // 0.42 of its length.
        errmax = std::max(std::fabs(yerr[1]) / kSlopeWeight, std::fabs(yerr[2])) / eps;
        if (errmax <= 1.0) break;
        const double shrunk = 0.5 * step * std::pow(errmax, -0.25);
        // One retry shortens the step to no less than a tenth; the two branches keep this true for
        // a negative step.
        step = step >= 0.0 ? std::max(shrunk, 0.1 * step) : std::min(shrunk, 0.1 * step);
        if (x + step == x) {
            KP_Store_function_error(&ctx, rkqs::kStepUnderflow, nullptr);
            // Remembered for the return value, since the loop goes on after the warning.
            underflow = true;
        }
    }
    // The limit also keeps a zero error away from the negative power. Above it an error of 1/32
    // keeps the step length, and an error of 1 halves it.
    double next = errmax <= kGrowLimit ? 5.0 * step : 0.5 * step * std::pow(errmax, -0.2);
    // Caps only the proposal. The first fine step is already cut by begin_fine before the call.
    if (fine == 1) next = std::min(next, kFineCap);
    double *np = next_plane_p->vec.pos, *nu = next_plane_u->vec.pos;
    np[1] = x + step;
    np[2] = 0.0;
    np[3] = yout[2];
    nu[1] = 1.0;
    nu[2] = 0.0;
    nu[3] = yout[1];
    // Must follow the filling of the plane states, which it turns into the Earth-fixed point and
    // unit direction that the geodetic conversion reads.
    KP_Plane_To_3D(p2e, next_plane_p, next_plane_u, next_p, next_u);
    if (KP_Geodetic_Coord_Calculation(model_id, next_p, next_geod, &local) < 0)
        return KP_Store_function_error(&ctx, rkqs::kGeodetic, nullptr);
    *h = next;
    return underflow ? 1 : 0;
}

} // extern "C"
