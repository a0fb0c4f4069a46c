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

} // namespace

extern "C" {

long KP_Geodetic_Coord_Calculation(kl_model_id *model_id, const kl_cs_state *p, kl_geod_state *out,
                                   kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(geodetic_coord::kId, err, nullptr, 0, &ctx);
    kelvo::LocalModel model(model_id);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    if (!roraz) return KP_Store_function_error(&ctx, geodetic_coord::kPolyRoots, nullptr);
    const double a = roraz->c[KL_RORAZ_A], b = roraz->c[KL_RORAZ_B];
    const double x = p->vec.pos[1], y = p->vec.pos[2], z = p->vec.pos[3];
    const double a2 = a * a;
    const double pp = (x * x + y * y) / a2, zz = z * z / a2;
    const double e = a / b, e2 = e * e, e3 = e2 * e, e4 = e3 * e, e5 = e4 * e;
    // P / (1 + u)^2 + Z e^2 / (1 + e u)^2 = 1 expanded to u^3, ascending powers.
    double coef[5] = {0.0, pp + zz * e2 - 1.0, -2.0 * (pp + zz * e3), 3.0 * (pp + zz * e4),
                      -4.0 * (pp + zz * e5)};
    kl_function_rec cubic{2, 4, coef};
    int32_t n = 0;
    double sol[5] = {0, 0, 0, 0, 0};
    kl_err_struct local;
    long status = 0;
    if (KL_Poly_Real_Roots(&cubic, &n, sol, &local, 0.0, 0) < 0 || n < 1)
        return KP_Store_function_error(&ctx, geodetic_coord::kPolyRoots, nullptr);
    double u = sol[1];
    if (n > 1) {
        bool found = false;
        for (int32_t i = 1; i <= n; ++i)
            if (sol[i] > kTiny && (!found || sol[i] < u)) {
                u = sol[i];
                found = true;
            }
        if (!found) return KP_Store_function_error(&ctx, geodetic_coord::kPolyRoots, nullptr);
        status = KP_Store_function_error(&ctx, geodetic_coord::kMultipleRoots, nullptr);
    }
    const double h = u * a;
    const double k = ((b + h) / (a + h)) * ((b + h) / (a + h));
    const double ys = z / a, xs = k * std::sqrt(pp);
    out->alt = h;
    out->lat = (ys == 0.0 && xs == 0.0) ? 0.0 : std::atan2(ys, xs) * KL_RAD2DEG;
    if (pp == 0.0) {
        out->lon = 0.0;
        status = KP_Store_function_error(&ctx, geodetic_coord::kLongitudeSingular, nullptr);
    } else {
        out->lon = std::atan2(y, x) * KL_RAD2DEG;
    }
    return status;
}

} // extern "C"
