/*
 * Arc length and azimuths along a plane section of the raised ellipsoid. The
 * arc uses the eccentric anomaly theta on the section ellipse (x = A cos theta
 * along the major axis, y = B sin theta) and the series of
 * A * integral_0^theta sqrt(1 - eps^2 cos^2 t) dt to eps^4 (error about
 * A eps^6 / 32 per quarter: some 0.06 m on a meridian of the usual ellipsoid).
 */
#include "direction/direction_ids.h"
#include "geodesy/geod_kernels.h"
#include "kl_direction.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::geod {

namespace {

/* Arc from theta = 0 and its partial derivatives in theta and eps. */
double arc(double big_a, double eps, double th) {
    const double e2 = eps * eps;
    // Integrates sqrt(1 - eps^2 cos^2 t) = 1 - eps^2 cos^2 t / 2 - eps^4 cos^4 t / 8 term by term.
    // For eps = 0 it reduces to A * theta, and at 2 pi the sine terms vanish, which leaves the
    // full perimeter.
    return big_a * (th - e2 / 4.0 * (th + 0.5 * std::sin(2.0 * th)) -
                    e2 * e2 / 32.0 * (1.5 * th + std::sin(2.0 * th) + std::sin(4.0 * th) / 8.0));
}

// Total time derivative of arc() by the chain rule. The semi-major axis enters only as a factor,
// so its share is the arc itself times A' / A.
double arc_rate(double big_a, double d_a, double eps, double d_eps, double th, double d_th) {
    const double e2 = eps * eps;
    const double c2 = std::cos(2.0 * th), c4 = std::cos(4.0 * th);
    const double s2 = std::sin(2.0 * th), s4 = std::sin(4.0 * th);
    const double by_th = 1.0 - 0.25 * (1.0 + c2) * e2 - (3.0 + 4.0 * c2 + c4) * e2 * e2 / 64.0;
    const double by_eps =
        -0.5 * (th + 0.5 * s2) * eps - 0.125 * (1.5 * th + s2 + s4 / 8.0) * e2 * eps;
    return big_a * (by_th * d_th + by_eps * d_eps) + d_a / big_a * arc(big_a, eps, th);
}

/* Eccentric anomaly of a point on the section and its rate. */
struct Anomaly {
    double th;
    double dth;
};

// Writes the point as centre + x u + y v + z n and solves for x and y by inverting the matrix with
// rows u, v, n; the part along n is ignored. Returns false when that matrix cannot be inverted.
// The point's velocity and the ellipse rates are read only when rates is set.
bool anomaly(const kl_ellipse_rec &el, const kl_cs_state *p, bool rates, Anomaly *out) {
    const double *u = el.val.u, *v = el.val.v, *c = el.val.centre;
    double n[4] = {0.0, 0.0, 0.0, 0.0};
    KL_threedim_dvmult(u, v, n);
    KL_dvnorm(n, 3);
    // The KL_ matrix routines count from 1, so row pointer 0 is null and row and column 0 of the
    // store stay unused.
    double m_store[4][4], *m[4] = {nullptr, m_store[1], m_store[2], m_store[3]};
    double inv_store[4][4], *inv[4] = {nullptr, inv_store[1], inv_store[2], inv_store[3]};
    for (int j = 1; j <= 3; ++j) {
        m[1][j] = u[j];
        m[2][j] = v[j];
        m[3][j] = n[j];
    }
    if (KL_dminv(m, 3, inv) < 0) return false;
    double d[4] = {0.0, 0.0, 0.0, 0.0}, xy[4] = {0.0, 0.0, 0.0, 0.0};
    KL_dvsub(p->vec.pos, 3, c, d);
    KL_dvmmult(d, 3, inv, 3, xy);
    const double big_a = el.val.semi_major, big_b = el.val.semi_minor;
    // Since x = A cos(theta) and y = B sin(theta), scaling by the opposite axis leaves A B as a
    // common factor. With A = 2, B = 1, x = 1.414 and y = 0.707 both arguments are 1.414 and theta
    // is pi / 4, not the polar angle of 26.6 deg.
    out->th = KL_to_2pi(std::atan2(big_a * xy[2], big_b * xy[1]));
    out->dth = 0.0;
    if (!rates) return true;
    const double ct = std::cos(out->th), st = std::sin(out->th);
    const double *dc = el.rate.centre, *du = el.rate.u, *dv = el.rate.v, *dp = p->vec.vel;
    // Both branches differentiate p = c + A cos(theta) u + B sin(theta) v. The projection on v
    // divides by B cos(theta), so where the cosine vanishes the projection on u, which divides by
    // A sin(theta), takes over.
    if (std::fabs(ct) < 1e-15)
        out->dth = (KL_dvdot(u, 3, dc) + el.rate.semi_major * ct + big_b * st * KL_dvdot(u, 3, dv) -
                    KL_dvdot(u, 3, dp)) /
                   (big_a * st);
    else
        out->dth = -(KL_dvdot(v, 3, dc) + el.rate.semi_minor * st +
                     big_a * ct * KL_dvdot(v, 3, du) - KL_dvdot(v, 3, dp)) /
                   (big_b * ct);
    return true;
}

} // namespace

} // namespace kelvo::geod

// Signed length of the shorter arc from p1 to p2, as the difference of their arcs from theta = 0.
// Only flag 1 asks for rates. On -1, when the section or an anomaly cannot be had, dist is left
// untouched; the section's error record stays local, so the caller sees only the status.
extern "C" int KL_Section_Distance(kl_model_id *model_id, int flag, double h, double h_rate,
                                   const kl_cs_state *p1, const kl_cs_state *p2,
                                   const kl_plane_rec *plane, kl_scalar_state *dist) {
    using namespace kelvo::geod;
    const bool rates = flag == 1;
    const kl_scalar_state alt{rates ? 1 : 0, h, rates ? h_rate : 0.0, 0.0};
    kl_ellipse_rec el{};
    kl_err_struct own;
    if (PP_Ellipsoid_Plane(model_id, rates ? 1 : 0, plane, &alt, &el, &own) < 0) return -1;
    Anomaly a1{0.0, 0.0}, a2{0.0, 0.0};
    if (!anomaly(el, p1, rates, &a1) || !anomaly(el, p2, rates, &a2)) return -1;
    const double big_a = el.val.semi_major, big_b = el.val.semi_minor;
    // Rounding can leave B just above A on a circular section; the clamp keeps the root from
    // turning into NaN.
    const double eps = std::sqrt(std::max(0.0, big_a * big_a - big_b * big_b)) / big_a;
    const double s1 = arc(big_a, eps, a1.th), s2 = arc(big_a, eps, a2.th);
    const double perimeter = arc(big_a, eps, KL_TWO_PI);
    double d = std::fabs(s1 - s2);
    /* The signed shorter arc: s2 - s1, or across theta = 0 s2 - s1 -+ P. */
    int wrap = 0;
    // The tolerance keeps points half a perimeter apart on the direct arc despite rounding. On a
    // unit circle, theta 0.1 to 6.2 gives d = 6.1, more than half of 6.283, so d becomes 0.183
    // and, as theta 2 is the larger, -0.183 = s2 - s1 - P.
    if (d / perimeter - 0.5 > 1e-7) {
        d = perimeter - d;
        if (a2.th - a1.th > 1e-7) {
            d = -d;
            wrap = -1;
        } else {
            // The reverse case: from theta 6.2 to 0.1 the arc runs forward across 0, +0.183 = s2 -
            // s1 + P.
            wrap = 1;
        }
    } else if (a1.th - a2.th > 1e-7) {
        d = -d;
    }
    dist->order = rates ? 1 : 0;
    dist->value = d;
    dist->rate = 0.0;
    dist->acc = 0.0;
    if (rates) {
        const double da = el.rate.semi_major, db = el.rate.semi_minor;
        // Derivative of eps^2 = 1 - B^2 / A^2. It divides by eps, hence the separate value for a
        // circle.
        const double deps =
            eps == 0.0 ? 0.0 : -big_b * (big_a * db - big_b * da) / (eps * big_a * big_a * big_a);
        const double r1 = arc_rate(big_a, da, eps, deps, a1.th, a1.dth);
        const double r2 = arc_rate(big_a, da, eps, deps, a2.th, a2.dth);
        const double dp = arc_rate(big_a, da, eps, deps, KL_TWO_PI, 0.0);
        // The perimeter changes with the axes too, so an arc taken across theta = 0 needs its rate
        // as well, with the sign used for the length.
        dist->rate = r2 - r1 + wrap * dp;
    }
    return 0;
}

namespace {

/* Azimuth (deg, deg/s) at a point of the direction of travel t along the
 * section, in the point's topocentric frame. */
int travel_azimuth(int flag, const kl_geod_state *g, const kl_plane_rec *plane, bool forward,
                   kl_scalar_state *az) {
    const bool rates = flag == 1;
    double r_s[4][4] = {}, dr_s[4][4] = {}, ddr_s[4][4] = {};
    double *r[4] = {nullptr, r_s[1], r_s[2], r_s[3]}, *dr[4] = {nullptr, dr_s[1], dr_s[2], dr_s[3]},
           *ddr[4] = {nullptr, ddr_s[1], ddr_s[2], ddr_s[3]};
    double o[4] = {}, ov[4] = {}, oa[4] = {};
    kl_cs_rot_record topo{0, {0, 0, 0}, 0, 0, 0, 0, o, ov, oa, r, dr, ddr};
    KL_Topo_Rotation(rates ? 1 : 0, g, &topo);
    const double *up = r[3], *dup = dr[3];
    const double *n = plane->normal, *dn = plane->normal_rate;
    double t[4] = {}, dt[4] = {}, a[4] = {}, b[4] = {};
    // The direction of travel is perpendicular to both the plane's normal and the local vertical,
    // and swapping the operands reverses it. With the normal along z and the vertical along x,
    // forward gives +y, east, and the other order gives west.
    if (forward) {
        KL_threedim_dvmult(n, up, t);
        if (rates) {
            KL_threedim_dvmult(dn, up, a);
            KL_threedim_dvmult(n, dup, b);
        }
    } else {
        KL_threedim_dvmult(up, n, t);
        if (rates) {
            KL_threedim_dvmult(dup, n, a);
            KL_threedim_dvmult(up, dn, b);
        }
    }
    const double tm = std::sqrt(t[1] * t[1] + t[2] * t[2] + t[3] * t[3]);
    double d[4] = {}, dd[4] = {}, ddd[4] = {};
    for (int i = 1; i <= 3; ++i)
        d[i] = t[i] / tm;
    if (rates) {
        for (int i = 1; i <= 3; ++i)
            dt[i] = a[i] + b[i];
        const double tdt = t[1] * dt[1] + t[2] * dt[2] + t[3] * dt[3];
        // Derivative of t / |t|: the second term removes the part of t' along t, which changes
        // only its length.
        for (int i = 1; i <= 3; ++i)
            dd[i] = dt[i] / tm - tdt / (tm * tm * tm) * t[i];
    }
    const kl_cs_state dir{RORAZ_FIXED, {rates ? 1 : 0, d, dd, ddd}};
    kl_pointing_angles ang{};
    kl_err_struct own;
    const int status = KL_Dir_Pointing(rates ? 1 : 0, &topo, &dir, &ang, &own);
    az->value = ang.az;
    if (rates) az->rate = ang.az_rate;
    return status;
}

} // namespace

// az12 is taken at p1 along the direction of travel and az21 at p2 against it, looking back along
// the section. For antipodal points both are set to 0 and neither the plane nor the points are
// read.
extern "C" int KL_Section_Azimuths(int flag, int antipodal, const kl_geod_state *p1,
                                   const kl_geod_state *p2, const kl_plane_rec *plane,
                                   kl_scalar_state *az12, kl_scalar_state *az21) {
    if (antipodal) {
        az12->value = az21->value = 0.0;
        if (flag == 1) az12->rate = az21->rate = 0.0;
        return 0;
    }
    const int s1 = travel_azimuth(flag, p1, plane, true, az12);
    const int s2 = travel_azimuth(flag, p2, plane, false, az21);
    // Both azimuths are computed before the statuses are looked at, so a failure at p1 does not
    // skip p2. A negative status from either gives 1, while a positive one still returns 0.
    return s1 < 0 || s2 < 0 ? 1 : 0;
}
