/*
 * Point of the raised ellipsoid seen at the limb from a satellite S within a
 * plane through S: the lines from S that touch the ellipsoid touch it on the
 * polar plane of S, g.X = (a+h)^2 with g = (S1, S2, k S3), k = ((a+h)/(b+h))^2,
 * so the point lies on the line where the looking plane meets the polar plane,
 * and on the ellipsoid. Its rate solves the three differentiated conditions.
 */
#include "direction/direction_ids.h"
#include "kl_direction.h"
#include "kl_err.h"
#include "kl_los.h"
#include "kl_math.h"
#include "los/los_ids.h"
#include "los/los_kernels.h"

#include <cmath>

using namespace kelvo::kl;
using kelvo::los::Vec;

namespace {

struct Limb {
    Vec x0; /* a point of the line of the two planes */
    Vec d;  /* its unit direction */
};

/* A point of the line n.X = cn, g.X = cg, with one coordinate set to 0: the
 * last of x, y, z for which the direction allows it. */
Vec line_point(const Vec &n, const Vec &g, double cn, double cg, const Vec &d) {
    Vec x0;
    auto solve = [&](int i, int j) {
        const double det = n[i] * g[j] - n[j] * g[i];
        x0 = Vec{};
        x0[i] = (cn * g[j] - cg * n[j]) / det;
        x0[j] = (n[i] * cg - g[i] * cn) / det;
    };
    if (std::fabs(d[1]) > 1e-15) solve(2, 3);
    if (std::fabs(d[2]) > 1e-15) solve(1, 3);
    if (std::fabs(d[3]) > 1e-15) solve(1, 2);
    return x0;
}

/* The rate of the point from the three differentiated conditions (in the plane,
 * on the ellipsoid, on the polar plane of S); false when the system is singular. */
bool point_rate(const Vec &p, const Vec &s, const Vec &sd, const Vec &n, const Vec &nd, double h,
                double hd, double a, double b, double *pdot) {
    const double ah2 = (a + h) * (a + h), bh2 = (b + h) * (b + h);
    double rows[4][4] = {};
    double *m[4] = {rows[0], rows[1], rows[2], rows[3]};
    for (int j = 1; j <= 3; ++j) {
        const double scale = j == 3 ? bh2 : ah2;
        m[1][j] = n[j];
        m[2][j] = p[j] / scale;
        m[3][j] = s[j] / scale;
    }
    Vec rel;
    KL_dvsub(p, 3, s, rel);
    double rhs[4] = {
        0.0, KL_dvdot(n, 3, sd) - KL_dvdot(nd, 3, rel), hd * KL_Target_Form(3, p, p, h, a, b),
        -KL_Target_Form(2, sd, p, h, a, b) + 2.0 * hd * KL_Target_Form(3, s, p, h, a, b)};
    const double det = KL_dmdet(m, 3);
    if (!(std::fabs(det) > 1e-15)) return false;
    return KL_dmsolve(m, 3, rhs, pdot) == 0;
}

/* The point of the line on the raised ellipsoid on the side of S that the
 * normal selects; 0 none, 1 one of two roots, 2 a single (tangent) root; -1
 * when the root finder failed. */
int limb_point(const Limb &l, const Vec &s, const Vec &n, double a, double ah, double k, Vec *p) {
    const Vec &x = l.x0, &d = l.d;
    const double c2 = d[1] * d[1] + d[2] * d[2] + k * d[3] * d[3];
    const double c1 = 2.0 * (x[1] * d[1] + x[2] * d[2] + k * x[3] * d[3]);
    const double c0 = x[1] * x[1] + x[2] * x[2] + k * x[3] * x[3] - ah * ah;
    /* In tau = t / a the coefficients are of order 1. */
    double coef[4] = {0.0, c0 / (a * a), c1 / a, c2};
    const kl_function_rec fun{2, 3, coef};
    int32_t nroots = 0;
    double sol[5] = {};
    kl_err_struct own{};
    if (KL_Poly_Real_Roots(&fun, &nroots, sol, &own, 1e-15, 0) < 0) return -1;
    if (nroots == 1) {
        *p = kelvo::los::along(x, a * sol[1], d);
        return 2;
    }
    int found = 0;
    for (int i = 1; i <= nroots && i <= 2; ++i) {
        const Vec cand = kelvo::los::along(x, a * sol[i], d);
        Vec pxs;
        KL_threedim_dvmult(cand, s, pxs);
        if (KL_dvdot(pxs, 3, n) > 0.0) {
            *p = cand;
            found = 1;
        }
    }
    return found;
}

} // namespace

extern "C" int KL_Altitude_Point(kl_model_id *model_id, int order, const kl_cs_state *sat,
                                 const kl_cs_state *plane, const kl_scalar_state *alt,
                                 kl_cs_state *dir, kl_cs_state *point, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(altitude_point::kId, err, nullptr, 0, &ctx);
    dir->frame = point->frame = sat->frame;
    dir->vec.order = point->vec.order = 0;
    double a, b;
    if (!kelvo::los::read_axes(model_id, &a, &b))
        return KL_Store_function_error(&ctx, altitude_point::kNoSolution, nullptr);
    const double h = alt->value, ah = a + h, k = (ah / (b + h)) * (ah / (b + h));
    const Vec s = kelvo::los::copy_of(sat->vec.pos), n = kelvo::los::copy_of(plane->vec.pos);
    if (KL_Target_Form(2, s, s, h, a, b) < 1.0 - 1e-15)
        return KL_Store_function_error(&ctx, altitude_point::kInside, nullptr);

    Vec g;
    g[1] = s[1];
    g[2] = s[2];
    g[3] = k * s[3];
    Limb l;
    KL_threedim_dvmult(n, g, l.d);
    if (!(KL_dvnorm(l.d, 3) > 1e-15))
        return KL_Store_function_error(&ctx, altitude_point::kNoSolution, nullptr);
    l.x0 = line_point(n, g, KL_dvdot(n, 3, s), ah * ah, l.d);

    Vec p;
    const int found = limb_point(l, s, n, a, ah, k, &p);
    if (found < 0) return KL_Store_function_error(&ctx, altitude_point::kRootsFailed, nullptr);
    /* No contact point on the side of the plane that the normal selects. */
    if (found == 0) return KL_Store_function_error(&ctx, altitude_point::kNoSolution, nullptr);
    int status = 0;
    if (found == 2) status = KL_Store_function_error(&ctx, altitude_point::kPlaneTangent, nullptr);
    for (int i = 1; i <= 3; ++i)
        point->vec.pos[i] = p[i];

    /* First derivatives only: the point has no acceleration to hand on. */
    const int ord = order == 1 || order == 2 ? 1 : 0;
    if (ord == 1) {
        point->vec.order = 1;
        const Vec sd = kelvo::los::copy_of(sat->vec.vel), nd = kelvo::los::copy_of(plane->vec.vel);
        if (!point_rate(p, s, sd, n, nd, h, alt->rate, a, b, point->vec.vel))
            return KL_Store_function_error(&ctx, altitude_point::kRateUndefined, nullptr);
    }
    kl_scalar_state range{};
    kl_err_struct own{};
    if (KL_Pt_Dir_Range(ord, sat, point, dir, &range, &own) < 0) {
        if (KL_Err_stored(pt_dir_range::kId, pt_dir_range::kCoincidentPoints, &own))
            return KL_Store_function_error(&ctx, altitude_point::kCoincident, nullptr);
        return KL_Store_function_error(&ctx, altitude_point::kDirRangeFailed, nullptr);
    }
    if (std::fabs(l.d[3]) < 1e-7 || std::fabs(n[1] * s[2] - n[2] * s[1]) < 0.3)
        status = KL_Store_function_error(&ctx, altitude_point::kInaccurate, nullptr);
    return status;
}
