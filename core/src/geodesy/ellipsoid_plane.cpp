/*
 * Ellipse in which a plane cuts the model ellipsoid raised by an altitude h,
 * by quadric algebra in homogeneous coordinates scaled by a + h: the ellipsoid
 * is X^T Q X = 0 with Q = diag(1, -1, -1, -(a+h)^2/(b+h)^2), the plane is X = W y
 * with W = [point, d1, d2], and the section is the conic y^T C y = 0 with
 * C = W^T Q W. Its centre follows from the first column of the adjugate of C,
 * its axes and semi-axes from the eigen-decomposition of C's direction block.
 * Rates are carried by forward differentiation (value, rate pairs) through W
 * and C, and by implicit differentiation of the two quadratics.
 */
#include "geodesy/geod_kernels.h"
#include "geodesy/geodesy_ids.h"
#include "kl_math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvo::geod {

using namespace kelvo::kl;

namespace {

constexpr double kTiny = 1e-15;

/* A value with its time derivative. */
struct Dual {
    double v = 0.0;
    double d = 0.0;
};

Dual operator+(Dual a, Dual b) {
    return {a.v + b.v, a.d + b.d};
}
Dual operator-(Dual a, Dual b) {
    return {a.v - b.v, a.d - b.d};
}
Dual operator-(Dual a) {
    return {-a.v, -a.d};
}
Dual operator*(Dual a, Dual b) {
    return {a.v * b.v, a.d * b.v + a.v * b.d};
}
Dual operator*(double s, Dual a) {
    return {s * a.v, s * a.d};
}
Dual operator/(Dual a, Dual b) {
    return {a.v / b.v, (a.d * b.v - a.v * b.d) / (b.v * b.v)};
}
Dual dsqrt(Dual a) {
    const double r = std::sqrt(a.v);
    return {r, r > 0.0 ? 0.5 * a.d / r : 0.0};
}

/* Unit vector of D with its rate. */
void normalise(Dual out[3], const Dual in[3]) {
    const Dual n = dsqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
    for (int i = 0; i < 3; ++i)
        out[i] = in[i] / n;
}

/* Two unit directions of the plane, orthogonal to the normal and to each
 * other, by the first case of non-zero normal components that holds. */
void plane_directions(const Dual n[3], Dual d1[3], Dual d2[3]) {
    const Dual one{1.0, 0.0}, zero{0.0, 0.0};
    const bool nz1 = std::fabs(n[0].v) > kTiny, nz2 = std::fabs(n[1].v) > kTiny,
               nz3 = std::fabs(n[2].v) > kTiny;
    Dual a[3], b[3];
    if (nz2 && nz3) {
        a[0] = zero, a[1] = one / n[1], a[2] = -(one / n[2]);
        b[0] = -(n[1] / n[2] + n[2] / n[1]), b[1] = n[0] / n[2], b[2] = n[0] / n[1];
    } else if (nz1 && nz2) {
        a[0] = one / n[0], a[1] = -(one / n[1]), a[2] = zero;
        b[0] = n[2] / n[1], b[1] = n[2] / n[0], b[2] = -(n[0] / n[1] + n[1] / n[0]);
    } else if (nz1 && nz3) {
        a[0] = one / n[0], a[1] = zero, a[2] = -(one / n[2]);
        b[0] = n[1] / n[2], b[1] = -(n[0] / n[2] + n[2] / n[0]), b[2] = n[1] / n[0];
    } else if (nz1) {
        a[0] = zero, a[1] = one, a[2] = zero;
        b[0] = zero, b[1] = zero, b[2] = one;
    } else if (nz2) {
        a[0] = one, a[1] = zero, a[2] = zero;
        b[0] = zero, b[1] = zero, b[2] = one;
    } else {
        a[0] = one, a[1] = zero, a[2] = zero;
        b[0] = zero, b[1] = one, b[2] = zero;
    }
    normalise(d1, a);
    normalise(d2, b);
}

/* The section in homogeneous form: W (4 x 3, rows 0..3), C = W^T Q W (3 x 3). */
struct Section {
    Dual w[4][3];
    Dual c[3][3];
    double s; /* a + h */
};

Section build(const kl_plane_rec *plane, double s, double t, bool rates) {
    Section sec;
    sec.s = s;
    Dual p[3], n[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = {plane->point[i + 1], rates ? plane->point_rate[i + 1] : 0.0};
        n[i] = {plane->normal[i + 1], rates ? plane->normal_rate[i + 1] : 0.0};
    }
    Dual d1[3], d2[3];
    plane_directions(n, d1, d2);
    sec.w[0][0] = {1.0, 0.0};
    sec.w[0][1] = sec.w[0][2] = {0.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        sec.w[i + 1][0] = (1.0 / s) * p[i];
        sec.w[i + 1][1] = d1[i];
        sec.w[i + 1][2] = d2[i];
    }
    const double q[4] = {1.0, -1.0, -1.0, -(s * s) / (t * t)};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Dual sum;
            for (int k = 0; k < 4; ++k)
                sum = sum + q[k] * (sec.w[k][i] * sec.w[k][j]);
            sec.c[i][j] = sum;
        }
    return sec;
}

Dual minor(const Dual c[3][3], int r0, int r1, int c0, int c1) {
    return c[r0][c0] * c[r1][c1] - c[r0][c1] * c[r1][c0];
}

Dual det3(const Dual c[3][3]) {
    return c[0][0] * minor(c, 1, 2, 1, 2) - c[0][1] * minor(c, 1, 2, 0, 2) +
           c[0][2] * minor(c, 1, 2, 0, 1);
}

/* Spatial part of W y for a direction y = (0, cos th, sin th), with its rate
 * for a turning angle (rate dth). */
void axis_vector(const Section &sec, double th, double dth, double out[3], double dout[3]) {
    const double ct = std::cos(th), st = std::sin(th);
    for (int i = 0; i < 3; ++i) {
        const Dual &w1 = sec.w[i + 1][1], &w2 = sec.w[i + 1][2];
        out[i] = w1.v * ct + w2.v * st;
        dout[i] = w1.d * ct + w2.d * st + (-w1.v * st + w2.v * ct) * dth;
    }
}

/* Unit vector and its rate from an unnormalised vector and its rate. */
void unit_with_rate(const double in[3], const double din[3], double *u, double *du) {
    const double n = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
    double ud = 0.0;
    for (int i = 0; i < 3; ++i)
        ud += in[i] / n * din[i];
    for (int i = 0; i < 3; ++i) {
        u[i + 1] = in[i] / n;
        du[i + 1] = (din[i] - ud * in[i] / n) / n;
    }
}

/* One axis of the conic: the angle of its direction in the plane, the root
 * t = tan(angle) of the axis quadratic, and its homogeneous direction. */
struct Axis {
    double theta;
    double root;
};

/* Roots of coef[1] + coef[2] x + coef[3] x^2 by the library solver: the root
 * with the plus sign of the square root first, a double root twice. false when
 * the solver fails or finds no real root. */
bool quadratic(double c0, double c1, double c2, double *r1, double *r2) {
    double coef[4] = {0.0, c0, c1, c2};
    const kl_function_rec fun{2, 3, coef};
    int32_t n = 0;
    double sol[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    kl_err_struct own;
    if (KL_Poly_Real_Roots(&fun, &n, sol, &own, 1e-15, 0) < 0 || n < 1) return false;
    *r1 = sol[1];
    *r2 = n >= 2 ? sol[2] : sol[1];
    return true;
}

/* Rate of the axis angle from the implicit derivative of
 * C23 t^2 + (C22 - C33) t - C23 = 0 at root t; 0 where the conic is a circle. */
double angle_rate(const Dual c[3][3], double t) {
    const double den = 2.0 * c[1][2].v * t + c[1][1].v - c[2][2].v;
    if (den == 0.0) return 0.0;
    const double dt = (c[1][2].d * (1.0 - t * t) - t * (c[1][1].d - c[2][2].d)) / den;
    return dt / (1.0 + t * t);
}

/* Rate of an eigenvalue of the direction block, from its characteristic
 * quadratic; 0 at a double root. */
double eigen_rate(const Dual c[3][3], double lam) {
    const double den = 2.0 * lam - (c[1][1].v + c[2][2].v);
    if (den == 0.0) return 0.0;
    return ((c[1][1].d + c[2][2].d) * lam - c[1][1].d * c[2][2].v - c[1][1].v * c[2][2].d +
            c[1][2].d * c[2][1].v + c[1][2].v * c[2][1].d) /
           den;
}

bool on_ellipsoid(const double centre[4], const double u[4], double semi, double s, double t) {
    const double x = centre[1] + semi * u[1], y = centre[2] + semi * u[2],
                 z = centre[3] + semi * u[3];
    return !(std::fabs((x * x + y * y) / (s * s) + z * z / (t * t) - 1.0) > 1e-7);
}

} // namespace

long ellipsoid_plane_kernel(double a, double b, int order, const kl_plane_rec *plane, double h,
                            kl_ellipse_rec *out, kl_err_data *ctx) {
    const bool rates = order == 1 || order == 2;
    const double s = a + h, t = b + h;
    out->frame = RORAZ_FIXED;
    out->flag = 0;
    const Section sec = build(plane, s, t, rates);
    const Dual d3 = det3(sec.c);
    if (!(d3.v > 1e-15)) return KL_Store_function_error(ctx, ellipsoid_plane::kNoEllipse, nullptr);

    /* Centre: W (M11, -M12, M13), dehomogenised. */
    const Dual k[3] = {minor(sec.c, 1, 2, 1, 2), -minor(sec.c, 1, 2, 0, 2),
                       minor(sec.c, 1, 2, 0, 1)};
    Dual hc[4];
    for (int i = 0; i < 4; ++i)
        hc[i] = sec.w[i][0] * k[0] + sec.w[i][1] * k[1] + sec.w[i][2] * k[2];
    for (int i = 0; i < 3; ++i) {
        const Dual ci = s * (hc[i + 1] / hc[0]);
        out->val.centre[i + 1] = ci.v;
        if (rates) out->rate.centre[i + 1] = ci.d;
    }

    /* Axis angles and eigenvalues of the direction block. */
    const Dual &c22 = sec.c[1][1], &c23 = sec.c[1][2], &c33 = sec.c[2][2];
    Axis ax1{0.0, 0.0}, ax2{KL_PI / 2.0, 1e20};
    if (std::fabs(c23.v) > 1e-15) {
        double t1 = 0.0, t2 = 0.0;
        if (!quadratic(-c23.v, c22.v - c33.v, c23.v, &t1, &t2))
            return KL_Store_function_error(ctx, ellipsoid_plane::kRootsFailed, nullptr);
        ax1 = Axis{std::atan(t1), t1};
        ax2 = Axis{std::atan(t2), t2};
    }
    double lam1 = 0.0, lam2 = 0.0;
    const double d2v = c22.v * c33.v - c23.v * sec.c[2][1].v;
    if (!quadratic(d2v, -(c22.v + c33.v), 1.0, &lam1, &lam2))
        return KL_Store_function_error(ctx, ellipsoid_plane::kRootsFailed, nullptr);
    const Dual d2 = minor(sec.c, 1, 2, 1, 2);
    const double g1 = std::max(0.0, -(d3.v / d2.v) / lam1),
                 g2 = std::max(0.0, -(d3.v / d2.v) / lam2);
    const double big_a = s * std::sqrt(g1), big_b = s * std::sqrt(g2);

    /* Directions; the association check swaps them when the major vertex misses. */
    double u0[3], du0[3], v0[3], dv0[3], scratch[4];
    const auto directions = [&]() {
        axis_vector(sec, ax1.theta, 0.0, u0, du0);
        axis_vector(sec, ax2.theta, 0.0, v0, dv0);
        unit_with_rate(u0, du0, out->val.u, scratch);
        unit_with_rate(v0, dv0, out->val.v, scratch);
    };
    directions();
    if (!on_ellipsoid(out->val.centre, out->val.u, big_a, s, t)) {
        std::swap(ax1, ax2);
        directions();
        if (!on_ellipsoid(out->val.centre, out->val.u, big_a, s, t))
            return KL_Store_function_error(ctx, ellipsoid_plane::kMathError, nullptr);
    }
    out->val.semi_major = big_a;
    out->val.semi_minor = big_b;
    if (!rates) return 0;

    /* Both axes turn at one rate; an axis at exactly pi/2 takes the other's root. */
    const auto rate_of = [&](const Axis &own, const Axis &other) {
        return angle_rate(sec.c,
                          std::fabs(own.theta - KL_PI / 2.0) > 1e-15 ? own.root : other.root);
    };
    axis_vector(sec, ax1.theta, rate_of(ax1, ax2), u0, du0);
    axis_vector(sec, ax2.theta, rate_of(ax2, ax1), v0, dv0);
    unit_with_rate(u0, du0, scratch, out->rate.u);
    unit_with_rate(v0, dv0, scratch, out->rate.v);
    /* d/dt of -(D3 / D2) / lambda, semi-axis = s sqrt of it. */
    const auto semi_rate = [&](double semi, double lam) {
        if (semi == 0.0) return 0.0;
        const double r = d3.v / d2.v, dr = (d3.d * d2.v - d3.v * d2.d) / (d2.v * d2.v);
        const double dlam = eigen_rate(sec.c, lam);
        const double dg = -(dr / lam - r * dlam / (lam * lam));
        return 0.5 / semi * s * s * dg;
    };
    out->rate.semi_major = semi_rate(big_a, lam1);
    out->rate.semi_minor = semi_rate(big_b, lam2);
    return 0;
}

} // namespace kelvo::geod

extern "C" int PP_Ellipsoid_Plane(kl_model_id *model_id, int order, const kl_plane_rec *plane,
                                  const kl_scalar_state *alt, kl_ellipse_rec *out,
                                  kl_err_struct *err) {
    using namespace kelvo::geod;
    kl_err_data ctx;
    KL_Init_err_data(ellipsoid_plane::kId, err, nullptr, 0, &ctx);
    Ellipsoid el;
    const bool have_model = read_ellipsoid(model_id, &el);
    if (!have_model) return KL_Store_function_error(&ctx, ellipsoid_plane::kMathError, nullptr);
    return ellipsoid_plane_kernel(el.a, el.b, order, plane, alt->value, out, &ctx);
}
