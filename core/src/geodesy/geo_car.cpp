/*
 * Geodetic coordinates to a Roraz-fixed cartesian state on the reference
 * ellipsoid, with the exact first and second time derivatives of
 * x = (N + h) cos(phi) cos(lambda), y = (N + h) cos(phi) sin(lambda),
 * z = ((b^2 / a^2) N + h) sin(phi), N the prime-vertical radius.
 */
#include "geodesy/geod_kernels.h"
#include "geodesy/geodesy_ids.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::geod {

using namespace kelvo::kl;

// Converts latitude, longitude and altitude, with their rates, into position, velocity and
// acceleration by differentiating the closed-form expressions term by term. KL_Geo_Car fetches the
// ellipsoid, runs the kernel on 0-based arrays and copies the result into the 1-based vectors of
// the record. Inside the kernel each order reuses the factors of the one below, so the position
// terms must come first, then the velocity terms, then the acceleration terms. The latitude is
// checked last, so an out-of-range value returns an error with the outputs already written.
long geo_car_kernel(const Ellipsoid &el, int order, const kl_geod_state *in, double p[3],
                    double v[3], double w[3], kl_err_data *ctx) {
    const double a = el.a, e2 = el.e * el.e, k = (el.b * el.b) / (a * a);
    const double phi = in->lat * KL_DEG2RAD, lam = in->lon * KL_DEG2RAD, h = in->alt;
    const double sp = std::sin(phi), cp = std::cos(phi), sl = std::sin(lam), cl = std::cos(lam);
    double q = 1.0 - e2 * sp * sp;
    // With e below 1, q never falls under 1 - e^2. The replacement acts only for e above 1, where
    // the square root would give NaN.
    if (q < 0.0) q = 1e-10;
    const double n = a / std::sqrt(q);
    // At the equator this gives x = a + h for longitude 0. At a pole n = a^2 / b, so k * n = b and
    // z = b + h.
    const double big_a = n + h, big_z = k * n + h;
    p[0] = big_a * cp * cl;
    p[1] = big_a * cp * sl;
    p[2] = big_z * sp;
    if (order == 1 || order == 2) {
        const double dphi = in->lat_rate * KL_DEG2RAD, dlam = in->lon_rate * KL_DEG2RAD;
        const double dh = in->alt_rate;
        const double s2 = std::sin(2.0 * phi);
        // From N = a / sqrt(q): N' = -N q' / (2 q), with q' = -e^2 sin(2 phi) phi'.
        const double dn = 0.5 * n * e2 * s2 * dphi / q;
        const double da = dn + dh, dz = k * dn + dh;
        const double gx = sp * cl * dphi + cp * sl * dlam; /* -(cos phi cos lambda)' */
        const double gy = sp * sl * dphi - cp * cl * dlam; /* -(cos phi sin lambda)' */
        v[0] = da * cp * cl - big_a * gx;
        v[1] = da * cp * sl - big_a * gy;
        v[2] = dz * sp + big_z * cp * dphi;
        if (order == 2) {
            const double ddphi = in->lat_acc * KL_DEG2RAD, ddlam = in->lon_acc * KL_DEG2RAD;
            const double ddh = in->alt_acc;
            // Product rule on dn: the three terms come from N', from (sin(2 phi) phi')' and from
            // the 1 / q factor.
            const double ddn =
                0.5 * e2 / q *
                (dn * s2 * dphi + n * (2.0 * std::cos(2.0 * phi) * dphi * dphi + s2 * ddphi) +
                 n * e2 * s2 * s2 * dphi * dphi / q);
            const double dda = ddn + ddh, ddz = k * ddn + ddh;
            const double sq = dphi * dphi + dlam * dlam;
            const double dgx =
                cp * cl * sq - 2.0 * sp * sl * dphi * dlam + sp * cl * ddphi + cp * sl * ddlam;
            const double dgy =
                cp * sl * sq + 2.0 * sp * cl * dphi * dlam + sp * sl * ddphi - cp * cl * ddlam;
            w[0] = dda * cp * cl - 2.0 * da * gx - big_a * dgx;
            w[1] = dda * cp * sl - 2.0 * da * gy - big_a * dgy;
            w[2] = ddz * sp + 2.0 * dz * cp * dphi + big_z * (-sp * dphi * dphi + cp * ddphi);
        }
    }
    if (std::fabs(in->lat) > 90.0)
        return KL_Store_function_error(ctx, geo_car::kLatitudeOutOfRange, nullptr);
    return 0;
}

} // namespace kelvo::geod

extern "C" int KL_Geo_Car(kl_model_id *model_id, int order, const kl_geod_state *in,
                          kl_cs_state *out, kl_err_struct *err) {
    using namespace kelvo::geod;
    kl_err_data ctx;
    KL_Init_err_data(geo_car::kId, err, nullptr, 0, &ctx);
    Ellipsoid el;
    const bool have_model = read_ellipsoid(model_id, &el);
    if (!have_model) return KL_Store_function_error(&ctx, geo_car::kLatitudeOutOfRange, nullptr);
    double p[3], v[3], w[3];
    const long status = geo_car_kernel(el, order, in, p, v, w, &ctx);
    out->frame = RORAZ_FIXED;
    // v and w are unset above the requested order; these tests mirror the kernel's, so unset
    // values are not copied.
    for (int i = 0; i < 3; ++i) {
        out->vec.pos[i + 1] = p[i];
        if (order == 1 || order == 2) out->vec.vel[i + 1] = v[i];
        if (order == 2) out->vec.acc[i + 1] = w[i];
    }
    return status;
}
