/*
 * Roraz-fixed cartesian position to geodetic coordinates in one step, by
 * Bowring's closed form (Bowring 1976, Survey Review 23), with first
 * derivatives on request. No iteration and no accelerations.
 */
#include "geodesy/geod_kernels.h"
#include "geodesy/geodesy_ids.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::geod {

using namespace kelvo::kl;

namespace {} // namespace

void clear_direct(kl_geod_state *out) {
    out->ambiguous = 0;
    out->order = 0;
    out->lon = out->lat = out->alt = 0.0;
    out->lon_rate = out->gc_lat_rate = out->lat_rate = out->alt_rate = out->ell_alt_rate = 0.0;
    out->lon_acc = out->gc_lat_acc = out->lat_acc = out->alt_acc = out->ell_alt_acc = 0.0;
}

long car_geo_direct_kernel(const Ellipsoid &el, int order, const Cart &s, kl_geod_state *out,
                           kl_err_data *ctx) {
    clear_direct(out);
    const double a = el.a, b = el.b, e2 = el.f * (2.0 - el.f);
    const double x = s.p[0], y = s.p[1], z = s.p[2];
    const double r = std::sqrt(x * x + y * y + z * z);
    if (!(r >= a - b) || !std::isfinite(r))
        return KL_Store_function_error(ctx, car_geo_direct::kOutOfRange, nullptr);
    const double rho = std::sqrt(x * x + y * y);
    long status = 0;
    double lam = 0.0, phi = 0.0, h = 0.0;
    if (rho < 1e-8) {
        phi = z < 0.0 ? -KL_PI / 2.0 : KL_PI / 2.0;
        h = std::fabs(z) - b;
        out->ambiguous = 1;
        status = KL_Store_function_error(ctx, car_geo_direct::kLongitudeAmbiguous, nullptr);
        if (order == 1) {
            /* Meridian radius at the pole, a (1 - e2) / (1 - e2)^(3/2). */
            const double mp = a * (1.0 - e2) / std::pow(1.0 - e2, 1.5);
            const double sp = std::sin(phi);
            out->lat_rate = (-sp * s.v[0]) / (mp + h) * KL_RAD2DEG;
            out->alt_rate = s.v[2] * sp;
            out->order = 1;
        }
    } else {
        const double ep2 = (a * a - b * b) / (b * b);
        lam = std::atan2(y, x);
        const double beta = std::atan2(a * z, b * rho);
        const double sb = std::sin(beta), cb = std::cos(beta);
        phi = std::atan2(z + ep2 * b * sb * sb * sb, std::fabs(rho - e2 * a * cb * cb * cb));
        const double sp = std::sin(phi), cp = std::cos(phi);
        const double w2 = 1.0 - e2 * sp * sp;
        const double n = a / std::sqrt(w2);
        /* Next to the axis phi is known only to an ulp of pi/2, and rho / cos(phi)
         * takes that as a relative error of cos(phi) (kilometres at 1e-7 m from
         * the axis); there the altitude is read off the same normal from z,
         * z = (N (1 - e2) + h) sin(phi). */
        h = std::fabs(cp) >= 1e-3 ? rho / cp - n : z / sp - n * (1.0 - e2);
        if (order == 1) {
            const double m = a * (1.0 - e2) / std::pow(w2, 1.5);
            const double sl = std::sin(lam), cl = std::cos(lam);
            const double up[3] = {cp * cl, cp * sl, sp};
            const double north[3] = {-sp * cl, -sp * sl, cp};
            const double east[3] = {-sl, cl, 0.0};
            out->lat_rate = KL_dot_vv(s.v, 3, north) / (m + h) * KL_RAD2DEG;
            out->alt_rate = KL_dot_vv(s.v, 3, up);
            out->lon_rate = KL_dot_vv(s.v, 3, east) / ((n + h) * cp) * KL_RAD2DEG;
            out->order = 1;
        }
    }
    out->lon = deg_360(lam);
    out->lat = phi * KL_RAD2DEG;
    out->alt = h;
    return status;
}

} // namespace kelvo::geod

extern "C" int KL_Car_Geo_Direct(kl_model_id *model_id, int order, const kl_cs_state *in,
                                 kl_geod_state *out, kl_err_struct *err) {
    using namespace kelvo::geod;
    kl_err_data ctx;
    KL_Init_err_data(car_geo_direct::kId, err, nullptr, 0, &ctx);
    Ellipsoid el;
    const bool have_model = read_ellipsoid(model_id, &el);
    if (in->frame != RORAZ_FIXED || !have_model) {
        clear_direct(out);
        return KL_Store_function_error(&ctx, car_geo_direct::kWrongFrame, nullptr);
    }
    return car_geo_direct_kernel(el, order, to_cart(in), out, &ctx);
}
