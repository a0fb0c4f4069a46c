/*
 * A pair of points as a unit direction and a slant range, and back. With
 * d = p2 - p1, rho = |d| and u = d / rho, the exact derivatives are
 * rho' = u . d' and u' = (d' - rho' u) / rho, written here in the scaled
 * quantities e = d' / rho and f = d'' / rho.
 */
#include "direction/direction_ids.h"
#include "kl_direction.h"
#include "kl_math.h"

#include <cmath>

using namespace kelvo::kl;

extern "C" int KL_Pt_Dir_Range(int order, const kl_cs_state *p1, const kl_cs_state *p2,
                               kl_cs_state *dir, kl_scalar_state *range, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(pt_dir_range::kId, err, nullptr, 0, &ctx);
    dir->frame = p1->frame;
    dir->vec.order = order;
    range->order = order;
    double *u = dir->vec.pos;
    KL_dvsub(p2->vec.pos, 3, p1->vec.pos, u);
    const double rho = KL_dvnorm(u, 3);
    range->value = rho;
    range->rate = 0.0;
    range->acc = 0.0;
    if (order != 1 && order != 2) return 0;
    if (rho < 1e-15) return KL_Store_function_error(&ctx, pt_dir_range::kCoincidentPoints, nullptr);
    double e[4], f[4];
    for (int i = 1; i <= 3; ++i)
        e[i] = (p2->vec.vel[i] - p1->vec.vel[i]) / rho;
    const double q = KL_dvdot(u, 3, e), s = KL_dvdot(e, 3, e);
    range->rate = rho * q;
    if (order == 2) {
        for (int i = 1; i <= 3; ++i)
            f[i] = (p2->vec.acc[i] - p1->vec.acc[i]) / rho;
        const double c = KL_dvdot(u, 3, f);
        range->acc = rho * (s + c - q * q);
        for (int i = 1; i <= 3; ++i)
            dir->vec.acc[i] = f[i] - 2.0 * q * e[i] + (3.0 * q * q - s - c) * u[i];
    }
    for (int i = 1; i <= 3; ++i)
        dir->vec.vel[i] = e[i] - q * u[i];
    return 0;
}

extern "C" int KL_Dir_Range_Pt(int order, const kl_cs_state *origin, const kl_cs_state *dir,
                               const kl_scalar_state *range, kl_cs_state *point,
                               kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(dir_range_pt::kId, err, nullptr, 0, &ctx);
    point->vec.order = order;
    point->frame = origin->frame;
    if (range->value == 0.0)
        return KL_Store_function_error(&ctx, dir_range_pt::kZeroRange, nullptr);
    const double rho = range->value, drho = range->rate, ddrho = range->acc;
    const double *u = dir->vec.pos, *du = dir->vec.vel, *ddu = dir->vec.acc;
    for (int i = 1; i <= 3; ++i) {
        const double p = origin->vec.pos[i] + rho * u[i];
        double v = 0.0, w = 0.0;
        if (order == 1 || order == 2) v = origin->vec.vel[i] + drho * u[i] + rho * du[i];
        if (order == 2) w = origin->vec.acc[i] + ddrho * u[i] + 2.0 * drho * du[i] + rho * ddu[i];
        point->vec.pos[i] = p;
        if (order == 1 || order == 2) point->vec.vel[i] = v;
        if (order == 2) point->vec.acc[i] = w;
    }
    return 0;
}
