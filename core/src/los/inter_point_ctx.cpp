/*
 * The second form of the line-ellipsoid intersection: S and d scaled by the
 * semi-axes (S1/(a+h), S2/(a+h), S3/(b+h)) so that the ellipsoid becomes the
 * unit sphere and A, B, C are plain dot products. It returns the point behind
 * S as point 2 where only one lies ahead, and stores its one code at the end.
 */
#include "kl_err.h"
#include "kl_los.h"
#include "kl_math.h"
#include "los/los_ids.h"
#include "los/los_kernels.h"

#include <cmath>

using namespace kelvo::kl;

extern "C" int KL_Inter_Point_Entry(kl_model_id *model_id, int order, const kl_cs_state *sat,
                                    const kl_cs_state *dir, const kl_scalar_state *alt,
                                    kl_cs_state *p1, kl_cs_state *p2, kl_err_struct *err) {
    kl_inter_ctx c{};
    if (!kelvo::los::read_axes(model_id, &c.a, &c.b)) {
        kl_err_data ctx;
        KL_Init_err_data(inter_point::kId, err, nullptr, 0, &ctx);
        return KL_Store_function_error(&ctx, inter_point::kNoSolution, nullptr);
    }
    const double h = alt->value;
    c.order = order;
    c.sat = sat;
    c.dir = dir;
    c.ah = c.a + h;
    c.bh = c.b + h;
    c.ah2 = c.ah * c.ah;
    c.bh2 = c.bh * c.bh;
    c.s1 = sat->vec.pos[1] / c.ah;
    c.s2 = sat->vec.pos[2] / c.ah;
    c.s3 = sat->vec.pos[3] / c.bh;
    c.p1 = p1;
    c.p2 = p2;
    return KL_Inter_Point_Ctx(&c, err);
}

namespace {

/* The code of the geometry and the two parameters (none for code 0). */
struct Choice {
    long code = -1;
    bool points = true;
    bool rates = true;
    double t1 = 0.0, t2 = 0.0;
};

/* dd = d.d: the grazing and along-surface tolerances hold for a unit
 * direction and scale with it (t is in units of |d|). */
Choice choose(double A, double B, double C, double dd) {
    Choice ch;
    double delta = B * B - A * C;
    if (std::fabs(delta) < 1e-20 * dd) delta = 0.0;
    if (!(A > 0.0) || !(delta >= 0.0)) {
        ch.code = inter_point::kNoSolution;
        ch.points = false;
        return ch;
    }
    const double root = std::sqrt(delta), tp = (-B + root) / A, tm = (-B - root) / A;
    if (C < -1e-15) {
        ch.code = inter_point::kInside;
        ch.t1 = tp;
        ch.t2 = tm;
    } else if (C <= 1e-15) {
        if (std::fabs(B) <= 1e-15 * std::sqrt(dd)) {
            /* Looking along the surface: S itself, with no rate (d.N is 0). */
            ch.code = inter_point::kOnSurfaceTangent;
            ch.rates = false;
        } else {
            /* Roots 0 and -2B/A: both points at the other root, except when
             * it lies behind (looking outward), where S is the point ahead. */
            ch.code = inter_point::kOnSurface;
            ch.t2 = -2.0 * B / A;
            ch.t1 = ch.t2 >= 0.0 ? ch.t2 : 0.0;
        }
    } else if (tp < 0.0) {
        ch.code = inter_point::kNoSolution;
        ch.points = false;
    } else if (tm < 0.0) {
        ch.code = inter_point::kOneSolution;
        ch.t1 = tp;
        ch.t2 = tm;
    } else {
        ch.t1 = tm;
        ch.t2 = tp;
    }
    return ch;
}

} // namespace

extern "C" int KL_Inter_Point_Ctx(kl_inter_ctx *c, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(inter_point::kId, err, nullptr, 0, &ctx);
    const bool rates = c->order == 1 || c->order == 2;
    kl_cs_state *pts[2] = {c->p1, c->p2};
    for (kl_cs_state *p : pts) {
        p->frame = c->sat->frame;
        p->vec.order = rates ? 1 : 0;
        for (int i = 1; i <= 3; ++i)
            p->vec.pos[i] = p->vec.vel[i] = p->vec.acc[i] = 0.0;
    }
    const double *sp = c->sat->vec.pos, *d = c->dir->vec.pos;
    const double e[3] = {d[1] / c->ah, d[2] / c->ah, d[3] / c->bh};
    const double A = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
    const double B = e[0] * c->s1 + e[1] * c->s2 + e[2] * c->s3;
    const double C = c->s1 * c->s1 + c->s2 * c->s2 + c->s3 * c->s3 - 1.0;
    Choice ch = choose(A, B, C, KL_dvdot(d, 3, d));
    if (ch.points) {
        const double ts[2] = {ch.t1, ch.t2};
        for (int k = 0; k < 2; ++k) {
            for (int i = 1; i <= 3; ++i)
                pts[k]->vec.pos[i] = sp[i] + ts[k] * d[i];
            if (!rates) continue;
            if (!ch.rates ||
                !kelvo::los::intersection_rate(c->sat->vec.vel, d, c->dir->vec.vel, ts[k], c->ah,
                                               c->bh, pts[k]->vec.pos, pts[k]->vec.vel)) {
                /* No bounded rate: along the surface, or a grazing line. */
                pts[k]->vec.order = 0;
                if (ch.code < 0) ch.code = inter_point::kOneSolution;
            }
        }
    }
    if (ch.code < 0) return 0;
    return KL_Store_function_error(&ctx, ch.code, nullptr);
}
