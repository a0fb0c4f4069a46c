/*
 * Eclipse of a line of sight by the model ellipsoid b^2 (x^2 + y^2) + a^2 z^2 =
 * a^2 b^2 (no altitude added): the segment A-B is blocked when the line meets
 * the ellipsoid more than 0.1 m before B, the half-line from A when it meets it
 * ahead of A. Points on the surface (lowered by 0.1 m) count as eclipsed.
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

extern "C" int KL_Ellipsoid_Line_Roots(const double *p, const double *u, double a, double b, int *n,
                                       double roots[2]) {
    const double a2 = a * a, b2 = b * b;
    double coef[4] = {0.0, b2 * (p[1] * p[1] + p[2] * p[2]) + a2 * p[3] * p[3] - a2 * b2,
                      2.0 * b2 * (p[1] * u[1] + p[2] * u[2]) + 2.0 * a2 * p[3] * u[3],
                      b2 * (u[1] * u[1] + u[2] * u[2]) + a2 * u[3] * u[3]};
    const kl_function_rec fun{2, 3, coef};
    int32_t count = 0;
    double sol[5] = {};
    kl_err_struct own{};
    *n = 0;
    if (KL_Poly_Real_Roots(&fun, &count, sol, &own, 1e-15, 0) == -1) return -1;
    *n = count > 2 ? 2 : count;
    for (int i = 0; i < *n; ++i)
        roots[i] = sol[i + 1];
    return 0;
}

namespace {

/* On the model ellipsoid lowered by 0.1 m (to the last bits of Q2). */
bool on_surface(const double *p, double a, double b) {
    return std::fabs(KL_Target_Form(2, p, p, -0.1, a, b) - 1.0) < 1e-15;
}

/* The common start of both tests: the error context, the flag cleared, the
 * semi-axes and the surface test of the end points (pb may be null). true when
 * that settles the answer, with the status in *status. */
struct Call {
    kl_err_data ctx;
    double a = 0.0, b = 0.0;
};
bool settled(kl_model_id *model_id, const kl_cs_state *pa, const kl_cs_state *pb, int *flag,
             kl_err_struct *err, Call *c, int *status) {
    KL_Init_err_data(eclipse::kId, err, nullptr, 0, &c->ctx);
    *flag = 0;
    *status = 0;
    if (!kelvo::los::read_axes(model_id, &c->a, &c->b)) {
        *status = KL_Store_function_error(&c->ctx, eclipse::kRootsFailed, nullptr);
        return true;
    }
    if (on_surface(pa->vec.pos, c->a, c->b) || (pb && on_surface(pb->vec.pos, c->a, c->b))) {
        *flag = 1;
        return true;
    }
    return false;
}

} // namespace

extern "C" int KL_Eclipse(kl_model_id *model_id, const kl_cs_state *pa, const kl_cs_state *pb,
                          int *flag, kl_err_struct *err) {
    Call c;
    int status = 0;
    if (settled(model_id, pa, pb, flag, err, &c, &status)) return status;
    kl_err_data &ctx = c.ctx;
    Vec up, uv, ua;
    kl_cs_state u{pa->frame, {0, up, uv, ua}};
    kl_scalar_state range{};
    kl_err_struct own{};
    if (KL_Pt_Dir_Range(0, pa, pb, &u, &range, &own) < 0) {
        if (KL_Err_stored(pt_dir_range::kId, pt_dir_range::kCoincidentPoints, &own))
            return KL_Store_function_error(&ctx, eclipse::kCoincident, nullptr);
        return KL_Store_function_error(&ctx, eclipse::kDirRangeFailed, nullptr);
    }
    const double rho = range.value;
    /* Points within 1e-10 m have no direction between them (the range is then
     * the unnormalised sum of squares): nothing can stand between them. */
    if (rho < 1e-15) return KL_Store_function_error(&ctx, eclipse::kCoincident, nullptr);
    int n = 0;
    double t[2];
    if (KL_Ellipsoid_Line_Roots(pa->vec.pos, up, c.a, c.b, &n, t) < 0)
        return KL_Store_function_error(&ctx, eclipse::kRootsFailed, nullptr);
    if (n == 1) {
        if ((t[0] > 1e-15 && t[0] < rho) || std::fabs(t[0]) <= 1e-15)
            return KL_Store_function_error(&ctx, eclipse::kTangent, nullptr);
        return 0;
    }
    if (n == 2 && ((t[0] > 1e-15 && rho > t[0] + 0.1) || (t[1] > 1e-15 && rho > t[1] + 0.1)))
        *flag = 1;
    return 0;
}

extern "C" int KL_Eclipse_Dir(kl_model_id *model_id, const kl_cs_state *pa, const kl_cs_state *dir,
                              int *flag, kl_err_struct *err) {
    Call c;
    int status = 0;
    if (settled(model_id, pa, nullptr, flag, err, &c, &status)) return status;
    kl_err_data &ctx = c.ctx;
    Vec u = kelvo::los::copy_of(dir->vec.pos);
    /* A zero direction gives no line of sight, and a degenerate quadratic. */
    if (!(KL_dvnorm(u, 3) > 1e-10))
        return KL_Store_function_error(&ctx, eclipse::kDirRangeFailed, nullptr);
    int n = 0;
    double t[2];
    if (KL_Ellipsoid_Line_Roots(pa->vec.pos, u, c.a, c.b, &n, t) < 0)
        return KL_Store_function_error(&ctx, eclipse::kRootsFailed, nullptr);
    if (n == 1) return KL_Store_function_error(&ctx, eclipse::kTangent, nullptr);
    if (n == 2 && (t[0] > 1e-15 || t[1] > 1e-15)) *flag = 1;
    return 0;
}
