/*
 * Satellite reference frame of a true-of-date state: X the orbit normal
 * h = (r x v)/|r x v|, Y the anti-along-track -(h x u), Z the radial u = r/|r|.
 * The derivatives are exact along a path of constant acceleration w, for which
 * (r x v)' = r x w and (r x v)'' = v x w.
 */
#include "kl_math.h"
#include "kl_satframes.h"
#include "satframes/sat_matrix.h"
#include "satframes/satframes_ids.h"

#include <cmath>

using namespace kelvo::kl;
using namespace kelvo::sat;

namespace {

V3 get(const double *v) {
    return {v[1], v[2], v[3]};
}

/* The frame rows h, -(h x u), u from the two unit vectors (and likewise for
 * their derivatives, with the product rule of the middle row given). */
void set_rows(double **m, const V3 &h, const V3 &mid, const V3 &u) {
    for (int j = 0; j < 3; ++j) {
        m[1][j + 1] = h[j];
        m[2][j + 1] = -mid[j];
        m[3][j + 1] = u[j];
    }
}

V3 scale(double a, const V3 &x) {
    return {a * x[0], a * x[1], a * x[2]};
}

V3 lin(double a, const V3 &x, double b, const V3 &y) {
    return {a * x[0] + b * y[0], a * x[1] + b * y[1], a * x[2] + b * y[2]};
}

} // namespace

extern "C" int KL_Sr_Cs(int order, const kl_cs_state *state, kl_cs_rot_record *out,
                        kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(sr_cs::kId, err, nullptr, 0, &ctx);
    const V3 r = get(state->vec.pos), v = get(state->vec.vel), w = get(state->vec.acc);
    const V3 big_h = cross(r, v);
    const double nh = std::sqrt(dot(big_h, big_h));
    if (!(nh >= 1e-15)) return KL_Store_function_error(&ctx, sr_cs::kParallelVectors, nullptr);
    out->to_frame = SAT_REF;
    out->from_frame = TRUE_DATE;
    out->order = 0;
    for (int i = 1; i <= 3; ++i) {
        out->pos[i] = r[i - 1];
        out->vel[i] = out->acc[i] = 0.0;
        for (int j = 1; j <= 3; ++j)
            out->rot_rate[i][j] = out->rot_acc[i][j] = 0.0;
    }
    const double nr = std::sqrt(dot(r, r));
    const V3 u = scale(1.0 / nr, r), h = scale(1.0 / nh, big_h);
    set_rows(out->rot, h, cross(h, u), u);
    if (order != 1 && order != 2) return 0;

    out->order = 1;
    for (int i = 1; i <= 3; ++i)
        out->vel[i] = v[i - 1];
    const V3 rw = cross(r, w);
    const double uv = dot(u, v), hrw = dot(h, rw);
    const V3 du = lin(1.0 / nr, v, -uv / nr, u);
    const V3 dh = lin(1.0 / nh, rw, -hrw / nh, h);
    set_rows(out->rot_rate, dh, lin(1.0, cross(dh, u), 1.0, cross(h, du)), du);
    if (order != 2) return 0;

    out->order = 2;
    for (int i = 1; i <= 3; ++i)
        out->acc[i] = w[i - 1];
    const V3 vw = cross(v, w);
    const V3 ddu = lin(1.0 / nr, lin(1.0, w, -2.0 * uv, du), -(dot(w, u) + dot(v, du)) / nr, u);
    const V3 ddh = lin(1.0 / nh, lin(1.0, vw, -2.0 * hrw, dh), -(dot(dh, rw) + dot(h, vw)) / nh, h);
    const V3 mid = lin(1.0, lin(1.0, cross(ddh, u), 2.0, cross(dh, du)), 1.0, cross(h, ddu));
    set_rows(out->rot_acc, ddh, mid, ddu);
    return 0;
}
