/*
 * Principal radii of curvature of the reference ellipsoid at a geodetic
 * latitude: meridian M = a (1 - e^2) / W^3 and prime vertical N = a / W with
 * W^2 = 1 - e^2 sin^2(phi), with their time derivatives through phi(t).
 */
#include "geodesy/geod_kernels.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::geod {

void curvature_radii(double a, double e, int order, const kl_geod_state *g, kl_curv_radii *out) {
    const double e2 = e * e;
    const double phi = g->lat * KL_DEG2RAD;
    const double s = std::sin(phi), c = std::cos(phi);
    const double w2 = 1.0 - e2 * s * s, w = std::sqrt(w2);
    out->order = order;
    out->m = a * (1.0 - e2) / (w2 * w);
    out->n = a / w;
    out->n_rate = out->m_rate = out->n_acc = out->m_acc = 0.0;
    if (order != 1 && order != 2) return;
    /* k = d ln(N) / d phi; M varies as N^3. */
    const double k = e2 * s * c / w2;
    const double dphi = g->lat_rate * KL_DEG2RAD;
    out->m_rate = 3.0 * out->m * k * dphi;
    out->n_rate = out->n * k * dphi;
    if (order != 2) return;
    const double k2 = e2 * (2.0 * c * c - w2) / (w2 * w2); /* dk / d phi */
    const double ddphi = g->lat_acc * KL_DEG2RAD;
    out->m_acc = 3.0 * out->m * k * ddphi + out->m_rate * out->m_rate / out->m +
                 3.0 * out->m * k2 * dphi * dphi;
    out->n_acc =
        out->n * k * ddphi + out->n_rate * out->n_rate / out->n + out->n * k2 * dphi * dphi;
}

} // namespace kelvo::geod

extern "C" void KL_Curvature_Radii(kl_model_id *model_id, int order, const kl_geod_state *g,
                                   kl_curv_radii *out) {
    using namespace kelvo::geod;
    Ellipsoid el;
    const bool have_model = read_ellipsoid(model_id, &el);
    if (!have_model) {
        /* No model to read: radii that no caller can mistake for values. */
        const double nan = std::nan("");
        *out = kl_curv_radii{order, nan, nan, nan, nan, nan, nan};
        return;
    }
    curvature_radii(el.a, el.e, order, g, out);
}
