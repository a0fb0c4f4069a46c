/*
 * Intersections of the line S + t d with the target ellipsoid: the roots of
 * A t^2 + 2 B t + C = 0 with A = Q2(d,d), B = Q2(d,S), C = Q2(S,S) - 1, whose
 * quarter discriminant is B^2 - A C. Only points ahead of S (t >= 0) are
 * returned by this form; the rates keep each point on the fixed ellipsoid.
 */
#include "kl_err.h"
#include "kl_los.h"
#include "kl_math.h"
#include "los/los_ids.h"
#include "los/los_kernels.h"

#include <algorithm>
#include <cmath>

using namespace kelvo::kl;
using kelvo::los::Vec;

namespace {

void prepare(const kl_cs_state *sat, kl_cs_state *p) {
    p->frame = sat->frame;
    p->vec.order = 0;
    for (int i = 1; i <= 3; ++i)
        p->vec.pos[i] = p->vec.vel[i] = p->vec.acc[i] = 0.0;
}

struct Geometry {
    double a, b, h;
    Vec s, d;
};

/* Position of S + t d, and with rates its velocity; false when the line grazes
 * the ellipsoid at the point, whose rate is then unbounded (position only). */
bool place(const Geometry &g, const kl_cs_state *sat, const kl_cs_state *dir, bool rates, double t,
           kl_cs_state *p) {
    for (int i = 1; i <= 3; ++i)
        p->vec.pos[i] = g.s[i] + t * g.d[i];
    if (!rates) return true;
    if (!kelvo::los::intersection_rate(sat->vec.vel, g.d, dir->vec.vel, t, g.a + g.h, g.b + g.h,
                                       p->vec.pos, p->vec.vel))
        return false;
    p->vec.order = 1;
    return true;
}

} // namespace

extern "C" int KL_Inter_Point(kl_model_id *model_id, int order, const kl_cs_state *sat,
                              const kl_cs_state *dir, const kl_scalar_state *alt, kl_cs_state *p1,
                              kl_cs_state *p2, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(inter_point::kId, err, nullptr, 0, &ctx);
    prepare(sat, p1);
    prepare(sat, p2);
    Geometry g{0.0, 0.0, alt->value, kelvo::los::copy_of(sat->vec.pos),
               kelvo::los::copy_of(dir->vec.pos)};
    if (!kelvo::los::read_axes(model_id, &g.a, &g.b))
        return KL_Store_function_error(&ctx, inter_point::kNoSolution, nullptr);
    const double A = KL_Target_Form(2, g.d, g.d, g.h, g.a, g.b);
    const double B = KL_Target_Form(2, g.d, g.s, g.h, g.a, g.b);
    const double C = KL_Target_Form(2, g.s, g.s, g.h, g.a, g.b) - 1.0;
    /* The grazing and along-surface tolerances hold for a unit direction; t
     * is in units of |d|, so they scale with d.d and |d|. */
    const double dd = KL_dvdot(g.d, 3, g.d);
    double delta = B * B - A * C;
    if (std::fabs(delta) < 1e-20 * dd) delta = 0.0;
    /* A zero (or non-finite) direction defines no line. */
    if (!(A > 0.0) || !(delta >= 0.0))
        return KL_Store_function_error(&ctx, inter_point::kNoSolution, nullptr);
    const double root = std::sqrt(delta);
    const double t_plus = (-B + root) / A, t_minus = (-B - root) / A;
    const bool rates = order == 1 || order == 2;

    int status = 0;
    double t = 0.0;
    if (C < -1e-15) {
        status = KL_Store_function_error(&ctx, inter_point::kInside, nullptr);
        t = t_plus; /* the roots have opposite signs: t_plus is the one ahead */
    } else if (C <= 1e-15) {
        if (std::fabs(B) <= 1e-15 * std::sqrt(dd)) {
            /* Looking along the surface: S is the only point, its rate undefined. */
            place(g, sat, dir, false, 0.0, p1);
            place(g, sat, dir, false, 0.0, p2);
            return KL_Store_function_error(&ctx, inter_point::kOnSurfaceTangent, nullptr);
        }
        status = KL_Store_function_error(&ctx, inter_point::kOnSurface, nullptr);
        /* The other root is -2B/A; looking outward (B > 0) it lies behind, and S
         * itself is the one point ahead. */
        t = std::max(0.0, -2.0 * B / A);
    } else {
        const double near = std::min(t_plus, t_minus), far = std::max(t_plus, t_minus);
        if (far < 0.0) return KL_Store_function_error(&ctx, inter_point::kNoSolution, nullptr);
        if (near < 0.0) {
            status = KL_Store_function_error(&ctx, inter_point::kOneSolution, nullptr);
            t = far;
        } else {
            const bool ok1 = place(g, sat, dir, rates, near, p1);
            const bool ok2 = place(g, sat, dir, rates, far, p2);
            if (!ok1 || !ok2) {
                /* A grazing line: one double point, whose rate is unbounded. */
                p1->vec.order = p2->vec.order = 0;
                return KL_Store_function_error(&ctx, inter_point::kOneSolution, nullptr);
            }
            return 0;
        }
    }
    const bool ok1 = place(g, sat, dir, rates, t, p1);
    const bool ok2 = place(g, sat, dir, rates, t, p2);
    if (!ok1 || !ok2) {
        p1->vec.order = p2->vec.order = 0;
        return KL_Store_function_error(&ctx, inter_point::kOneSolution, nullptr);
    }
    return status;
}
