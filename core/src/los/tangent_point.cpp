/*
 * Tangent altitude of a line of sight: the altitude h of the raised ellipsoid
 * that S + t d just grazes, where the quarter discriminant F(h) = Q2(d,S)^2 -
 * Q2(d,d) (Q2(S,S) - 1) vanishes, found by Newton's method from the distance of
 * the line from the centre less the polar radius; the grazing point is the
 * double root t = -Q2(d,S)/Q2(d,d). Rates follow by implicit differentiation.
 */
#include "kl_err.h"
#include "kl_los.h"
#include "kl_math.h"
#include "los/los_ids.h"
#include "los/los_kernels.h"

#include <cmath>

using namespace kelvo::kl;
using kelvo::los::Vec;

// Solves for the grazing altitude first, then derives the grazing point and, on request, the rates
// from it. KL_Tangent_Point drives the work: it reads the semi-axes, copies the vectors, supplies
// a starting altitude to the Newton solver and passes the result to KL_Compute_tangent_point. That
// routine trusts h to satisfy F(h) = 0, so it must run after the solver. The inner results come
// back as status values and a private error record, which the driver translates into its own
// codes.
extern "C" int KL_Tangent_Altitude(double h0, const double *d, const double *s, double a, double b,
                                   double *h_out) {
    // The large initial step keeps the tolerance test from ending the loop before one iteration
    // has run.
    double h = h0, e = 1000.0;
    int i = 1;
    for (; i <= 100; ++i) {
        if (std::fabs(e) < 1e-6) break;
        // At h = -b the polar term would divide by zero. This exit leaves h_out unwritten.
        if (std::fabs(h + b) <= 1e-12) return -1;
        const double q2ds = KL_Target_Form(2, d, s, h, a, b),
                     q3ds = KL_Target_Form(3, d, s, h, a, b);
        const double q2dd = KL_Target_Form(2, d, d, h, a, b),
                     q3dd = KL_Target_Form(3, d, d, h, a, b);
        const double q2ss = KL_Target_Form(2, s, s, h, a, b),
                     q3ss = KL_Target_Form(3, s, s, h, a, b);
        // Follows from F by the product rule with dQ2/dh = -2 Q3.
        const double df = -4.0 * q2ds * q3ds + 2.0 * q3dd * (q2ss - 1.0) + 2.0 * q2dd * q3ss;
        // A flat F gives no usable Newton step; the huge e and i = 100 force the failure exit
        // below, which restores h0.
        if (std::fabs(df) < 1e-300) {
            e = 1e10;
            i = 100;
            break;
        }
        e = -KL_Tangent_Discriminant(2, d, s, h, a, b) / df;
        h += e;
    }
    *h_out = h;
    // The step is tested at the top of the next pass, so success means leaving the loop with i
    // below 100.
    if (i < 100) return 0;
    /* A diverging (or non-finite) last step leaves no usable altitude: start over. */
    if (!(std::fabs(e) <= 10000.0)) *h_out = h0;
    return 1;
}

// Takes the altitude as already solved, fills the position for every order, and adds rates only
// for orders 1 and 2.
extern "C" int KL_Compute_tangent_point(int order, double h, const double *d, const double *s,
                                        const double *ddot, const double *sdot, double a, double b,
                                        kl_scalar_state *alt, kl_cs_state *point,
                                        kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(compute_tangent_point::kId, err, nullptr, 0, &ctx);
    const double q2ds = KL_Target_Form(2, d, s, h, a, b), q2dd = KL_Target_Form(2, d, d, h, a, b);
    if (q2dd == 0.0)
        return KL_Store_function_error(&ctx, compute_tangent_point::kDivisionByZero, nullptr);
    const double t = -q2ds / q2dd;
    // The line touches the ellipsoid at s itself, so there is no separate point; point->vec.pos is
    // left unwritten.
    if (std::fabs(t) <= 1e-12)
        return KL_Store_function_error(&ctx, compute_tangent_point::kCoincident, nullptr);
    int status = 0;
    // A grazing point behind the start is recorded, yet position and rates are still computed and
    // the status is returned at the end.
    if (t < 0.0) status = KL_Store_function_error(&ctx, compute_tangent_point::kBehind, nullptr);
    for (int i = 1; i <= 3; ++i)
        point->vec.pos[i] = s[i] + t * d[i];
    alt->value = h;
    alt->rate = 0.0;
    if (order != 1 && order != 2) return status;

    alt->order = 1;
    point->vec.order = 1;
    const double q2ss = KL_Target_Form(2, s, s, h, a, b);
    const double q3ds = KL_Target_Form(3, d, s, h, a, b), q3dd = KL_Target_Form(3, d, d, h, a, b);
    const double q3ss = KL_Target_Form(3, s, s, h, a, b);
    // Setting the total time derivative of F to zero gives hdot = num/den; the common factor 2 is
    // cancelled from both.
    const double num =
        q2ds * (KL_Target_Form(2, ddot, s, h, a, b) + KL_Target_Form(2, d, sdot, h, a, b)) -
        KL_Target_Form(2, ddot, d, h, a, b) * (q2ss - 1.0) -
        q2dd * KL_Target_Form(2, sdot, s, h, a, b);
    const double den = 2.0 * q2ds * q3ds - q3dd * (q2ss - 1.0) - q2dd * q3ss;
    if (std::fabs(den) <= 1e-80)
        return KL_Store_function_error(&ctx, compute_tangent_point::kDivisionByZero, nullptr);
    const double hdot = num / den;
    // Both rates include hdot because the ellipsoid itself grows or shrinks as the altitude
    // changes.
    const double r1 = KL_Target_Form_Rate(2, d, s, ddot, sdot, h, hdot, a, b);
    const double r2 = KL_Target_Form_Rate(2, d, d, ddot, ddot, h, hdot, a, b);
    // Quotient rule applied to t = -q2ds/q2dd.
    const double tdot = -(r1 * q2dd - q2ds * r2) / (q2dd * q2dd);
    for (int i = 1; i <= 3; ++i)
        point->vec.vel[i] = sdot[i] + tdot * d[i] + t * ddot[i];
    alt->rate = hdot;
    return status;
}

extern "C" int KL_Tangent_Point(kl_model_id *model_id, int order, const kl_cs_state *sat,
                                const kl_cs_state *dir, kl_scalar_state *alt, kl_cs_state *point,
                                kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(tangent_point::kId, err, nullptr, 0, &ctx);
    // Clearing both orders first means an early return does not advertise rates.
    alt->order = 0;
    point->vec.order = 0;
    point->frame = sat->frame;
    double a, b, f;
    if (!kelvo::los::read_axes(model_id, &a, &b, &f))
        return KL_Store_function_error(&ctx, tangent_point::kAltitudeFailed, nullptr);
    const bool rates = order == 1 || order == 2;
    const Vec d = kelvo::los::copy_of(dir->vec.pos), s = kelvo::los::copy_of(sat->vec.pos);
    const Vec dd = rates ? kelvo::los::copy_of(dir->vec.vel) : Vec{};
    const Vec sd = rates ? kelvo::los::copy_of(sat->vec.vel) : Vec{};
    Vec sxd;
    KL_threedim_dvmult(s, d, sxd);
    // Equals the distance from the centre only when d has unit length, since nothing here divides
    // by |d|.
    const double m = std::sqrt(KL_dvdot(sxd, 3, sxd));
    // Written as a negated comparison so that a NaN is rejected too.
    if (!(m >= 1e-12)) return KL_Store_function_error(&ctx, tangent_point::kThroughCentre, nullptr);

    double h = 0.0;
    // With m = 7000, a = 6378 and f = 1/298.257 the polar radius is about 6356.6, so the search
    // starts near 643.4.
    const int conv = KL_Tangent_Altitude(m - a * (1.0 - f), d, s, a, b, &h);
    if (conv < 0) return KL_Store_function_error(&ctx, tangent_point::kAltitudeFailed, nullptr);
    int status = 0;
    // Lack of convergence is not fatal: the altitude handed back is still used below.
    if (conv == 1) status = KL_Store_function_error(&ctx, tangent_point::kNoConvergence, nullptr);

    // A separate record lets the inner code be examined without placing it in the caller's err.
    kl_err_struct own{};
    const int st = KL_Compute_tangent_point(order, h, d, s, dd, sd, a, b, alt, point, &own);
    if (st < 0) return KL_Store_function_error(&ctx, tangent_point::kAltitudeFailed, nullptr);
    if (st > 0 && KL_Err_stored(compute_tangent_point::kId, compute_tangent_point::kBehind, &own))
        status = KL_Store_function_error(&ctx, tangent_point::kNoSolution, nullptr);
    return status;
}
