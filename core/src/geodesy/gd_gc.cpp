/*
 * Geocentric latitude of the foot point and elliptical altitude, with their
 * time derivatives. The elliptical altitude h puts the point on the ellipsoid
 * of semi-axes a + h and b + h: the largest real root of the quartic
 * P(h) = (a + h)^2 (b + h)^2 - rho^2 (b + h)^2 - z^2 (a + h)^2.
 */
#include "geodesy/geod_kernels.h"
#include "geodesy/geodesy_ids.h"
#include "kl_math.h"

#include <algorithm>
#include <cmath>

namespace kelvo::geod {

using namespace kelvo::kl;

namespace {

/* The quartic and its partial derivatives in h and t at a given h, for a point
 * moving with velocity v and acceleration w. */
struct Quartic {
    double ph, phh, pt, pht, ptt;
};

Quartic partials(double a, double b, double h, const Cart &s) {
    const double x = s.p[0], y = s.p[1], z = s.p[2];
    const double rho2 = x * x + y * y, z2 = z * z;
    const double k2 = a * a + 4.0 * a * b + b * b - rho2 - z2;
    const double ah = a + h, bh = b + h;
    const double xv = x * s.v[0] + y * s.v[1], zv = z * s.v[2];
    Quartic q;
    q.ph = 4.0 * h * h * h + 6.0 * (a + b) * h * h + 2.0 * k2 * h + 2.0 * a * b * (a + b) -
           2.0 * b * rho2 - 2.0 * a * z2;
    q.phh = 12.0 * h * h + 12.0 * (a + b) * h + 2.0 * k2;
    q.pt = -2.0 * xv * bh * bh - 2.0 * zv * ah * ah;
    q.pht = -4.0 * xv * bh - 4.0 * zv * ah;
    q.ptt = -2.0 * (s.v[0] * s.v[0] + s.v[1] * s.v[1] + x * s.w[0] + y * s.w[1]) * bh * bh -
            2.0 * (s.v[2] * s.v[2] + z * s.w[2]) * ah * ah;
    return q;
}

/* asin of |x| <= 0.0034 (the largest sin(phi - psi) on the ellipsoid) by its
 * series; the first neglected term is below 1e-20 of the result. */
double small_asin(double x) {
    const double x2 = x * x;
    return x * (1.0 + x2 * (1.0 / 6.0 + x2 * (3.0 / 40.0 + x2 * (5.0 / 112.0))));
}

/* The elliptical altitude. For h > -b the sign of P(h) is that of
 * F(h) = 1 - rho^2 / (a + h)^2 - z^2 / (b + h)^2, which increases strictly and is
 * concave: the quartic has exactly one real root above -b, its largest. Newton's
 * method on F from the left of that root climbs to it monotonically and
 * quadratically. The point lies between the ellipsoids of h = r - a and
 * h = r - b, so r - a (above -b for r > a - b) is a start on the left; the
 * geodetic altitude, when within the two, is a closer one, and a first step that falls
 * below r - a is brought back to it. false when no root is found (r <= a - b, a
 * non-finite position). */
bool elliptical_altitude(double a, double b, double h_geod, const Cart &s, const double *r,
                         double *h) {
    const double x = s.p[0], y = s.p[1], z = s.p[2];
    const double rho2 = x * x + y * y, z2 = z * z;
    const double lo = (r ? *r : std::sqrt(rho2 + z2)) - a;
    if (!(lo > -b)) return false;
    const double hi = lo + a - b; /* r - b: the point is inside that raised ellipsoid */
    double u = std::isfinite(h_geod) && h_geod > lo ? std::min(h_geod, hi) : lo;
    for (int i = 0; i < 100; ++i) {
        /* F / F' = A B P(u) / (2 (rho^2 B^3 + z^2 A^3)), A = a + u, B = b + u: one
         * division per step. */
        const double big_a = a + u, big_b = b + u, a2 = big_a * big_a, b2 = big_b * big_b;
        const double p = a2 * b2 - rho2 * b2 - z2 * a2;
        const double dp = 2.0 * (rho2 * b2 * big_b + z2 * a2 * big_a);
        if (!(dp > 0.0)) return false;
        double next = u - big_a * big_b * p / dp;
        if (next < lo) next = lo;
        /* Newton's error after a step of size s is at most |F''/2F'| s^2, and
         * |F''/F'| <= 3 / (b + h): stop once that bound is below 1e-10 m, or the
         * step is at the rounding of h. */
        const double step = std::fabs(next - u);
        if (!(1.5 * step * step > 1e-10 * big_b) || !(step > 1e-15 * (a + std::fabs(u)))) {
            *h = next;
            return std::isfinite(next);
        }
        u = next;
    }
    *h = u;
    return std::isfinite(u);
}

} // namespace

int gd_gc_kernel(const Ellipsoid &el, int order, const Cart &s, kl_geod_state *out,
                 kl_err_struct *err, const LatTrig *trig) {
    kl_err_data ctx;
    KL_Init_err_data(gd_gc::kId, err, nullptr, 0, &ctx);
    int result = 0;
    const double c = 1.0 - el.f, c2 = c * c;
    const double phi = out->lat * KL_DEG2RAD;
    const double sp = trig ? trig->sin_phi : std::sin(phi),
                 cp = trig ? trig->cos_phi : std::cos(phi);
    const bool north_pole = !(std::fabs(out->lat - 90.0) > 1e-15);
    /* tan psi = c^2 tan phi, written with sine and cosine to stay exact near the poles. */
    if (north_pole)
        out->gc_lat = 90.0;
    else if (trig)
        out->gc_lat = (trig->phi - small_asin(trig->sin_delta)) * KL_RAD2DEG;
    else
        out->gc_lat = std::atan2(c2 * sp, cp) * KL_RAD2DEG;

    double h = 0.0;
    if (elliptical_altitude(el.a, el.b, out->alt, s, trig ? &trig->r : nullptr, &h)) {
        out->ell_alt = h;
    } else {
        /* No root found numerically: the geodetic altitude is the nearest
         * defined value (the two differ by the flattening's effect only). */
        out->ell_alt = out->alt;
        KL_Store_function_error(&ctx, gd_gc::kNoEllAlt, nullptr);
        result = 1;
    }
    if (order != 1 && order != 2) return result;

    h = out->ell_alt;
    const Quartic q = partials(el.a, el.b, h, s);
    double dh = 0.0;
    if (std::fabs(q.ph) <= 1e-15) {
        KL_Store_function_error(&ctx, gd_gc::kEllAltRateDefault, nullptr);
        result = 1;
    } else {
        dh = -q.pt / q.ph;
    }
    out->ell_alt_rate = dh;
    /* d psi/dt = c^2 cos^2(psi) phi' / cos^2(phi) = c^2 phi' / (cos^2 phi + c^4 sin^2 phi),
     * finite at both poles (phi' / c^2 there). */
    const double den = cp * cp + c2 * c2 * sp * sp;
    const double dphi = out->lat_rate * KL_DEG2RAD;
    out->gc_lat_rate = c2 * dphi / den * KL_RAD2DEG;
    if (order != 2) return result;

    if (std::fabs(q.ph) <= 1e-15) {
        out->ell_alt_acc = 0.0;
        KL_Store_function_error(&ctx, gd_gc::kEllAltAccDefault, nullptr);
        result = 1;
    } else {
        out->ell_alt_acc = -(q.phh * dh * dh + 2.0 * q.pht * dh + q.ptt) / q.ph;
    }
    if (north_pole) {
        out->gc_lat_acc = 0.0;
        result = 1;
    } else {
        /* Time derivative of the rate above: den' = 2 sin cos (c^4 - 1) phi'. */
        const double ddphi = out->lat_acc * KL_DEG2RAD;
        const double dden = 2.0 * sp * cp * (c2 * c2 - 1.0) * dphi;
        out->gc_lat_acc = c2 / den * (ddphi - dphi * dden / den) * KL_RAD2DEG;
    }
    return result;
}

} // namespace kelvo::geod

extern "C" int KL_Gd_Gc(kl_model_id *model_id, int order, const kl_cs_state *in, kl_geod_state *out,
                        kl_err_struct *err) {
    using namespace kelvo::geod;
    Ellipsoid el;
    const bool have_model = read_ellipsoid(model_id, &el);
    if (!have_model) {
        kl_err_data ctx;
        KL_Init_err_data(gd_gc::kId, err, nullptr, 0, &ctx);
        KL_Store_function_error(&ctx, gd_gc::kNoEllAlt, nullptr);
        return 1;
    }
    return gd_gc_kernel(el, order, to_cart(in), out, err);
}
