/*
 * Roraz-fixed cartesian state to geodetic coordinates on the reference
 * ellipsoid, with rates and accelerations: a fixed-point iteration on the
 * geocentric latitude of the foot point of the normal, started from Bowring's
 * formula (Bowring 1976, Survey Review 23), then the exact time derivatives
 * from the east, north and up unit vectors and the radii of curvature.
 */
#include "geodesy/geod_kernels.h"
#include "geodesy/geodesy_ids.h"
#include "kl_math.h"

#include <algorithm>
#include <cmath>

namespace kelvo::geod {

using namespace kelvo::kl;

namespace {

/* The ellipsoid's derived constants: e2 = f (2 - f), c = 1 - f = b / a. */
struct Shape {
    double a;
    double e2;
    double c;
};

/* What the rate steps need besides the output record: the angles in radians
 * as computed (not read back from degrees) and the distance from the axis. */
struct Geo {
    double lam;
    double phi;
    double rho;
    LatTrig trig; /* phi with its sine and cosine, and sin(phi - psi) */
};

constexpr double kAxisTolerance = 1e-8; /* m: closer to the polar axis is "on the axis" */
constexpr double kTolerance = 1e-6;     /* m: altitude change that ends the iteration */
constexpr int kMaxPasses = 100;
constexpr double kPolarStep = 0.1; /* s: step of the polar-axis longitude rate */
constexpr double kTiny = 1e-15;

/* Difference of two angles in radians folded into [-pi, pi). */
double angle_step(double to, double from) {
    return KL_to_pi(to - from);
}

void clear_derivatives(kl_geod_state *out) {
    out->lon_rate = out->gc_lat_rate = out->lat_rate = out->alt_rate = out->ell_alt_rate = 0.0;
    out->lon_acc = out->gc_lat_acc = out->lat_acc = out->alt_acc = out->ell_alt_acc = 0.0;
}

bool orders_1_or_2(int o) {
    return o == 1 || o == 2;
}

/* On the polar axis the longitude is undefined: it is taken from the direction
 * of the horizontal velocity, else of the horizontal acceleration, else 0. */
long polar(const Shape &sh, const Cart &s, Geo &g, kl_geod_state *out, kl_err_data *ctx) {
    long status = 0;
    const double z = s.p[2];
    g.phi = z < 0.0 ? -KL_PI / 2.0 : KL_PI / 2.0;
    g.trig = LatTrig{z < 0.0 ? -1.0 : 1.0, 0.0, g.phi, 0.0, std::fabs(z)};
    out->lat = z < 0.0 ? -90.0 : 90.0;
    clear_derivatives(out);
    g.lam = 0.0;
    bool found = false;
    if (orders_1_or_2(s.order)) {
        if (std::fabs(s.v[0]) > kTiny || std::fabs(s.v[1]) > kTiny) {
            g.lam = std::atan2(s.v[1], s.v[0]);
            found = true;
        } else if (s.order == 2 && (std::fabs(s.w[0]) > kTiny || std::fabs(s.w[1]) > kTiny)) {
            g.lam = std::atan2(s.w[1], s.w[0]);
            found = true;
        }
    }
    if (!found) {
        out->ambiguous = 1;
        status = KL_Store_function_error(ctx, car_geo::kLongitudeAmbiguous, nullptr);
    }
    out->lon = deg_360_of_atan2(g.lam);
    out->alt = std::fabs(z) - sh.a * sh.c;
    return status;
}

/* Iterates on the geocentric latitude theta of the foot point: with the foot at
 * distance R = a c / sqrt(1 - e2 cos^2 theta) and its normal at delta = phi -
 * theta from the radius, the altitude solves the triangle centre-foot-point and
 * the angle eps at the centre gives the next theta = psi_P - eps. Angles are
 * carried as sine-cosine pairs, which needs no trigonometric call per pass. */
long iterate(const Shape &sh, const Cart &s, Geo &g, kl_geod_state *out, kl_err_data *ctx,
             bool want_trig) {
    const double x = s.p[0], y = s.p[1], z = s.p[2];
    const double r = std::sqrt(x * x + y * y + z * z);
    const double c2 = sh.c * sh.c;
    const double inv_r = 1.0 / r, sin_psi = z * inv_r, cos_psi = g.rho * inv_r;
    /* Start: Bowring's formula for the latitude applied twice, first from the
     * point's geocentric latitude standing in for its reduced latitude, then from
     * the reduced latitude of the result (tan beta = c tan phi); the foot's
     * geocentric latitude follows as tan theta = c^2 tan phi. This start is close
     * enough for the iteration to confirm it in its second pass at any altitude. */
    const double ea = sh.e2 * sh.a;
    const double cy0 = sh.c * z + ea * sin_psi * sin_psi * sin_psi; /* c tan(phi0) x0 */
    const double x0 = g.rho - ea * cos_psi * cos_psi * cos_psi;
    const double inv_nb1 = 1.0 / std::sqrt(cy0 * cy0 + x0 * x0);
    const double sb1 = cy0 * inv_nb1, cb1 = x0 * inv_nb1;
    const double ty = sh.c * (sh.c * z + ea * sb1 * sb1 * sb1);
    const double tx = g.rho - ea * cb1 * cb1 * cb1;
    /* (st, ct) is (sin theta, cos theta) up to a common factor, which a pass
     * divides out by its squared norm. The pair that a pass builds is unit only
     * to the rounding of R + h cos delta, and near the centre, where that sum
     * cancels, an unchecked norm drifts further each pass; the second pass,
     * where points outside the deep interior stop, takes the pair as built. */
    double st = ty, ct = tx;
    const double ac = sh.a * sh.c, c4 = c2 * c2;
    double h_prev = 1e12, h = 0.0, d = 0.0;
    for (int i = 0; i < kMaxPasses; ++i) {
        /* q = 1 - e2 cos^2 theta, R = a c / sqrt(q); with k = |(sin theta, c^2 cos theta)|,
         * sin delta = e2 sin theta cos theta / k and cos delta = q / k. */
        const double inv_n2 = i == 1 ? 1.0 : 1.0 / (st * st + ct * ct);
        const double ss = st * st * inv_n2, cc = ct * ct * inv_n2, sc = st * ct * inv_n2;
        const double q = std::max(0.0, ss + c2 * cc);
        const double big_r = ac / std::sqrt(q);
        const double inv_k = 1.0 / std::sqrt(ss + c4 * cc);
        const double sd = sh.e2 * sc * inv_k, cd = q * inv_k;
        h = std::sqrt(std::max(0.0, r * r - big_r * big_r * sd * sd)) - big_r * cd;
        d = std::fabs(h_prev - h);
        /* The pass ends with the foot point it implies, theta = psi_P - eps, with
         * sin and cos of eps from the triangle itself, (h sin delta)^2 +
         * (R + h cos delta)^2 = r^2 (eps lies within a quarter turn). Near the
         * equator and the poles h barely depends on theta, and this last step is
         * what brings the latitude to the accuracy of the altitude. */
        const double se = std::clamp(h * sd * inv_r, -1.0, 1.0);
        const double ce = std::fabs(big_r + h * cd) * inv_r;
        const double st_next = sin_psi * ce - cos_psi * se;
        ct = cos_psi * ce + sin_psi * se;
        st = st_next;
        if (d < kTolerance) break;
        h_prev = h;
    }
    long status = 0;
    if (d > kTolerance) {
        out->no_convergence = 1;
        status = KL_Store_function_error(ctx, car_geo::kInternalWarning, &d);
    }
    g.lam = std::atan2(y, x);
    g.phi = std::atan2(st, c2 * ct);
    if (want_trig) { /* for the geocentric step only */
        const double inv_k_last = 1.0 / std::sqrt(st * st + c4 * ct * ct); /* (st, ct) unit here */
        g.trig =
            LatTrig{st * inv_k_last, c2 * ct * inv_k_last, g.phi, sh.e2 * st * ct * inv_k_last, r};
    }
    out->lon = deg_360_of_atan2(g.lam);
    out->lat = g.phi * KL_RAD2DEG;
    out->alt = h;
    clear_derivatives(out);
    return status;
}

/* Unit vectors of the local frame and their time derivatives. */
struct Frame {
    double up[3], north[3], east[3];
};

Frame local_frame(double lam, double phi) {
    const double sl = std::sin(lam), cl = std::cos(lam), sp = std::sin(phi), cp = std::cos(phi);
    return Frame{{cp * cl, cp * sl, sp}, {-sp * cl, -sp * sl, cp}, {-sl, cl, 0.0}};
}

Frame local_frame_rate(double lam, double phi, double dlam, double dphi) {
    const double sl = std::sin(lam), cl = std::cos(lam), sp = std::sin(phi), cp = std::cos(phi);
    return Frame{{-sp * cl * dphi - cp * sl * dlam, -sp * sl * dphi + cp * cl * dlam, cp * dphi},
                 {-cp * cl * dphi + sp * sl * dlam, -cp * sl * dphi - sp * cl * dlam, -sp * dphi},
                 {-cl * dlam, -sl * dlam, 0.0}};
}

/* Longitude of the horizontal track v t + w t^2 / 2 of a point leaving the polar
 * axis (w only when the state carries it), at time t. */
double track_longitude(const Cart &s, double t) {
    const double wx = s.order == 2 ? s.w[0] : 0.0, wy = s.order == 2 ? s.w[1] : 0.0;
    return std::atan2(s.v[1] * t + 0.5 * wy * t * t, s.v[0] * t + 0.5 * wx * t * t);
}

/* Longitude rate on the polar axis (rad/s), from the track's longitude after one
 * step; 0 with the ambiguity flag and warning 4 when the horizontal motion gives
 * no direction. The warning carries the distance from the axis (m). */
double polar_longitude_rate(const Cart &s, const Geo &g, kl_geod_state *out, kl_err_data *ctx,
                            long &status) {
    const bool by_velocity = std::fabs(s.v[0]) > kTiny;
    const bool by_acceleration = !by_velocity && s.order == 2 && std::fabs(s.w[0]) > kTiny;
    if (by_velocity || by_acceleration) {
        if (std::fabs(std::tan(g.lam)) >= 1e20) return 0.0;
        return angle_step(track_longitude(s, kPolarStep), g.lam) / kPolarStep;
    }
    out->ambiguous = 1;
    double param = g.rho;
    status = KL_Store_function_error(ctx, car_geo::kInternalWarning, &param);
    return 0.0;
}

/* Longitude acceleration on the polar axis (rad/s2): second difference of the
 * track's longitude over two steps; 0 with the flag and warning 4 when the
 * point does not move off the axis (latitude rate exactly 0). */
double polar_longitude_acc(const Cart &s, const Geo &g, double dphi, kl_geod_state *out,
                           kl_err_data *ctx, long &status) {
    if (dphi != 0.0) {
        const double l1 = track_longitude(s, kPolarStep), l2 = track_longitude(s, 2 * kPolarStep);
        return (angle_step(l2, l1) - angle_step(l1, g.lam)) / (kPolarStep * kPolarStep);
    }
    out->ambiguous = 1;
    double param = g.rho;
    status = KL_Store_function_error(ctx, car_geo::kInternalWarning, &param);
    return 0.0;
}

/* First derivatives: v = (M + h) phi' north + (N + h) cos(phi) lambda' east + h' up. */
long rates(const Ellipsoid &el, const Cart &s, const Geo &g, kl_geod_state *out, kl_err_data *ctx) {
    long status = 0;
    out->order = 1;
    kl_curv_radii cr;
    curvature_radii(el.a, el.e, 0, out, &cr);
    const Frame f = local_frame(g.lam, g.phi);
    const double h = out->alt;
    const double dphi = KL_dot_vv(s.v, 3, f.north) / (cr.m + h);
    double dlam = 0.0;
    if (g.rho >= kAxisTolerance)
        dlam = KL_dot_vv(s.v, 3, f.east) / ((cr.n + h) * std::cos(g.phi));
    else
        dlam = polar_longitude_rate(s, g, out, ctx, status);
    out->lat_rate = dphi * KL_RAD2DEG;
    out->alt_rate = KL_dot_vv(s.v, 3, f.up);
    out->lon_rate = dlam * KL_RAD2DEG;
    return status;
}

/* Second derivatives: the time derivative of the velocity decomposition. */
long accelerations(const Ellipsoid &el, const Cart &s, const Geo &g, kl_geod_state *out,
                   kl_err_data *ctx) {
    long status = 0;
    out->order = 2;
    kl_curv_radii cr;
    curvature_radii(el.a, el.e, 1, out, &cr);
    const double dlam = out->lon_rate * KL_DEG2RAD, dphi = out->lat_rate * KL_DEG2RAD;
    const double h = out->alt, dh = out->alt_rate;
    const Frame f = local_frame(g.lam, g.phi);
    const Frame df = local_frame_rate(g.lam, g.phi, dlam, dphi);
    const double ddphi =
        (KL_dot_vv(s.w, 3, f.north) + KL_dot_vv(s.v, 3, df.north) - (cr.m_rate + dh) * dphi) /
        (cr.m + h);
    double ddlam = 0.0;
    if (g.rho >= kAxisTolerance) {
        const double cp = std::cos(g.phi), sp = std::sin(g.phi);
        ddlam = (KL_dot_vv(s.w, 3, f.east) + KL_dot_vv(s.v, 3, df.east) -
                 dlam * ((cr.n_rate + dh) * cp - (cr.n + h) * sp * dphi)) /
                ((cr.n + h) * cp);
    } else {
        ddlam = polar_longitude_acc(s, g, dphi, out, ctx, status);
    }
    out->lat_acc = ddphi * KL_RAD2DEG;
    out->alt_acc = KL_dot_vv(s.w, 3, f.up) + KL_dot_vv(s.v, 3, df.up);
    out->lon_acc = ddlam * KL_RAD2DEG;
    return status;
}

} // namespace

long car_geo_kernel(const Ellipsoid &el, int order, const Cart &s, kl_geod_state *out,
                    kl_err_data *ctx, bool geocentric) {
    out->ambiguous = 0;
    out->no_convergence = 0;
    out->order = 0;
    const Shape sh{el.a, el.f * (2.0 - el.f), 1.0 - el.f};
    const double x = s.p[0], y = s.p[1], z = s.p[2];
    const double r = std::sqrt(x * x + y * y + z * z);
    /* Not a number or infinite: no geodetic coordinates either. */
    if (!(r >= el.a - el.b) || !std::isfinite(r))
        return KL_Store_function_error(ctx, car_geo::kOutOfRange, nullptr);
    bool warned = false;
    Geo g{0.0, 0.0, std::sqrt(x * x + y * y), {0.0, 1.0, 0.0, 0.0, r}};
    if (g.rho < kAxisTolerance)
        warned |= polar(sh, s, g, out, ctx) > 0;
    else
        warned |= iterate(sh, s, g, out, ctx, geocentric) > 0;
    if (order == 1 || order == 2) warned |= rates(el, s, g, out, ctx) > 0;
    if (order == 2) warned |= accelerations(el, s, g, out, ctx) > 0;
    if (!geocentric) return warned ? 1 : 0;
    kl_err_struct own;
    if (gd_gc_kernel(el, order, s, out, &own, &g.trig) == 1) {
        KL_Store_function_error(ctx, car_geo::kGdGcDefault, nullptr);
        warned = true;
    }
    return warned ? 1 : 0;
}

} // namespace kelvo::geod

extern "C" int KL_Car_Geo(kl_model_id *model_id, int order, const kl_cs_state *in,
                          kl_geod_state *out, kl_err_struct *err) {
    using namespace kelvo::geod;
    kl_err_data ctx;
    KL_Init_err_data(car_geo::kId, err, nullptr, 0, &ctx);
    Ellipsoid el;
    const bool have_model = read_ellipsoid(model_id, &el);
    out->ambiguous = 0;
    out->no_convergence = 0;
    out->order = 0;
    /* Without a model no computation is possible: reported as the internal error. */
    if (in->frame != RORAZ_FIXED || !have_model)
        return KL_Store_function_error(&ctx, car_geo::kWrongFrame, nullptr);
    return car_geo_kernel(el, order, to_cart(in), out, &ctx);
}
