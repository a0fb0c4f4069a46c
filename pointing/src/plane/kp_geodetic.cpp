/* Geodetic coordinates of a point of the ray by a third-order series on the
 * model ellipsoid: fast, and close where refraction matters (the series drifts
 * with height, about 1 m at 100 km). */
#include "kp_err.h"
#include "kp_plane.h"
#include "plane/plane_ids.h"

#include "kl_math.h"
#include "kl_model.h"

#include <cmath>

namespace {

using namespace kelvo::kp;

constexpr double kTiny = 1e-300;
constexpr int kNewtonSteps = 20;
constexpr double kSettled = 1e-8;

/* The root of the cubic c[1] + c[2] u + c[3] u^2 + c[4] u^3 by Newton's method.
 * For P + Z > 0 the cubic falls strictly (its slope has no real zero, as
 * (P + Z e^4)^2 <= (P + Z e^3)(P + Z e^5)), so this is its only real root. The
 * start u0 = sqrt(P + Z e^2) - 1, the root of the series' sphere, lies within
 * (e - 1) u of it; the steps converge quadratically with a factor near 1.5, so
 * a step below 1e-8 leaves an error under 2e-16 (1e-9 m): one or two steps in
 * the atmosphere. false when the steps do not settle (the caller then asks the
 * closed-form solver). */
bool falling_cubic_root(const double *c, double u0, double &u) {
    u = u0;
    for (int i = 0; i < kNewtonSteps; ++i) {
        const double f = ((c[4] * u + c[3]) * u + c[2]) * u + c[1];
        const double slope = (3.0 * c[4] * u + 2.0 * c[3]) * u + c[2];
        if (!(slope < 0.0)) return false;
        const double du = f / slope;
        u -= du;
        if (!std::isfinite(u)) return false;
        if (std::fabs(du) <= kSettled) return true;
    }
    return false;
}

} // namespace

namespace kelvo::kp {

long geodetic_series(double a, double b, const double *pos, kl_geod_state *out, double *vertical,
                     kelvo_err_data *ctx) {
    const double x = pos[1], y = pos[2], z = pos[3];
    const double inv_a = 1.0 / a, inv_a2 = inv_a * inv_a;
    const double pp = (x * x + y * y) * inv_a2, zz = z * z * inv_a2;
    const double e = a / b, e2 = e * e, e3 = e2 * e, e4 = e3 * e, e5 = e4 * e;
    // P / (1 + u)^2 + Z e^2 / (1 + e u)^2 = 1 expanded to u^3, ascending powers.
    double coef[5] = {0.0, pp + zz * e2 - 1.0, -2.0 * (pp + zz * e3), 3.0 * (pp + zz * e4),
                      -4.0 * (pp + zz * e5)};
    long status = 0;
    double u = 0.0;
    int32_t n = 1;
    double sol[5] = {0, 0, 0, 0, 0};
    if (!falling_cubic_root(coef, std::sqrt(pp + zz * e2) - 1.0, u)) {
        kl_function_rec cubic{2, 4, coef};
        kl_err_struct local;
        if (KL_Poly_Real_Roots(&cubic, &n, sol, &local, 0.0, 0) < 0 || n < 1)
            return KP_Store_function_error(ctx, geodetic_coord::kPolyRoots, nullptr);
        u = sol[1];
    }
    if (n > 1) {
        bool found = false;
        for (int32_t i = 1; i <= n; ++i)
            if (sol[i] > kTiny && (!found || sol[i] < u)) {
                u = sol[i];
                found = true;
            }
        if (!found) return KP_Store_function_error(ctx, geodetic_coord::kPolyRoots, nullptr);
        status = KP_Store_function_error(ctx, geodetic_coord::kMultipleRoots, nullptr);
    }
    const double h = u * a;
    const double k = ((b + h) / (a + h)) * ((b + h) / (a + h));
    const double rho = std::sqrt(pp);
    const double ys = z * inv_a, xs = k * rho;
    out->alt = h;
    const bool flat = ys == 0.0 && xs == 0.0;
    out->lat = flat ? 0.0 : std::atan2(ys, xs) * KL_RAD2DEG;
    if (pp == 0.0) {
        out->lon = 0.0;
        status = KP_Store_function_error(ctx, geodetic_coord::kLongitudeSingular, nullptr);
    } else {
        out->lon = std::atan2(y, x) * KL_RAD2DEG;
    }
    if (vertical) {
        // cos and sin of the two angles from the arguments of their atan2.
        const double inv_r = flat ? 1.0 : 1.0 / std::sqrt(xs * xs + ys * ys);
        const double cl = flat ? 1.0 : xs * inv_r, sl = flat ? 0.0 : ys * inv_r;
        const double inv_rho = pp == 0.0 ? 0.0 : inv_a / rho;
        const double co = pp == 0.0 ? 1.0 : x * inv_rho, so = y * inv_rho;
        vertical[1] = co * cl;
        vertical[2] = so * cl;
        vertical[3] = sl;
    }
    return status;
}

} // namespace kelvo::kp

extern "C" {

long KP_Geodetic_Coord_Calculation(kl_model_id *model_id, const kl_cs_state *p, kl_geod_state *out,
                                   kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(geodetic_coord::kId, err, nullptr, 0, &ctx);
    kelvo::LocalModel model(model_id);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    if (!roraz) return KP_Store_function_error(&ctx, geodetic_coord::kPolyRoots, nullptr);
    return kelvo::kp::geodetic_series(roraz->c[KL_RORAZ_A], roraz->c[KL_RORAZ_B], p->vec.pos, out,
                                      nullptr, &ctx);
}

} // extern "C"
