/*
 * True latitude (argument of latitude): the angle on the orbit plane from the
 * ascending node on the reference plane to the position, with its rate and
 * acceleration for a motion that keeps the orbit plane.
 */
#include "geodesy/geodesy_ids.h"
#include "kl_geodesy.h"
#include "kl_math.h"

#include <cmath>

using namespace kelvo::kl;

// Takes the node direction as pole x (pos x vel), gets the angle from its dot product with the
// position direction, and mirrors it for the lower half of the orbit. The along-track unit vector
// then yields the rate and the acceleration. out is zeroed first, so an error return leaves zeros
// in it.
extern "C" int KL_True_Lat(int mode, int order, const double pole[3], const double test[3],
                           const double pos[3], const double vel[3], const double acc[3],
                           kl_angle *out, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(true_lat::kId, err, nullptr, 0, &ctx);
    out->order = 0;
    out->angle = out->rate = out->acc = 0.0;
    const double r = KL_modulus(pos, 3);
    double u[3], big_h[3], n[3], h[3];
    KL_mult_ev(1.0 / r, 3, pos, u);
    KL_mult3_vv(pos, vel, big_h);
    const double hm = std::sqrt(KL_dot_vv(big_h, 3, big_h));
    // A zero position is caught here as well, because its cross product is zero, before u is used.
    if (hm == 0.0 || !std::isfinite(hm))
        return KL_Store_function_error(&ctx, true_lat::kParallelVectors, nullptr);
    KL_mult_ev(1.0 / hm, 3, big_h, h);
    KL_mult3_vv(pole, big_h, n);
    const double nm = std::sqrt(KL_dot_vv(n, 3, n));
    if (nm == 0.0) return KL_Store_function_error(&ctx, true_lat::kZeroInclination, nullptr);
    KL_mult_ev(1.0 / nm, 3, n, n);
    const double d = KL_dot_vv(u, 3, n);
    double angle = 0.0;
    // Rounding can carry the cosine just past 1 or -1, where acos returns NaN.
    if (d > 1.0 || 1.0 - d < 5e-16)
        angle = 0.0;
    else if (d < -1.0 || d + 1.0 < 5e-16)
        angle = KL_PI;
    else
        angle = std::acos(d);
    const double half = mode == 1 ? test[2] : pos[2];
    // acos covers only 0 to 180 degrees, so a negative third component turns 60 into 300. It also
    // turns 0 into 360, which is folded back to 0 below.
    if (half < 0.0) angle = KL_TWO_PI - angle;
    angle *= KL_RAD2DEG;
    out->angle = angle >= 360.0 ? 0.0 : angle;
    if (order != 1 && order != 2) return 0;
    double t[3];
    KL_mult3_vv(h, u, t); /* along-track unit vector */
    const double rate = KL_dot_vv(vel, 3, t) / r;
    out->rate = rate * KL_RAD2DEG;
    out->order = 1;
    if (order != 2) return 0;
    double hv[3], p[3];
    KL_mult3_vv(h, vel, hv);
    const double uv = KL_dot_vv(u, 3, vel);
    // p is the derivative of t with h held fixed: h x du/dt, where du/dt = (vel - uv u) / r.
    for (int i = 0; i < 3; ++i)
        p[i] = (hv[i] - uv * t[i]) / r;
    out->acc = (KL_dot_vv(acc, 3, t) + KL_dot_vv(vel, 3, p) - uv * rate) / r * KL_RAD2DEG;
    out->order = 2;
    return 0;
}
