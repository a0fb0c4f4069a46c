/* Light travel time and the straight continuation of a ray in its plane. */
#include "kp_err.h"
#include "kp_straight.h"
#include "straight/straight_ids.h"

#include "kl_model.h"

#include <cmath>

namespace {

using namespace kelvo::kp;

// Epochs count in days, so travel times in seconds are divided by this.
constexpr double kSecondsPerDay = 86400.0;
// Upper end of the counts that refuse a non-zero mode: 1 and 4000 refuse, 0 and 4001 do not.
constexpr long kMaxCountRefused = 4000;
constexpr double kGrazeRaise = 1.0;        // m: the Roraz raised once more for a grazing ray
constexpr double kBeyondFar = 1.000000001; // just past the far intersection

/* Q(p, q) of the raised ellipsoid: (p1 q1 + p2 q2) / (a + H)^2 + p3 q3 / (b + H)^2. */
double form(const double *p, const double *q, double ah2, double bh2) {
    // Bilinear, so one helper gives all three coefficients of the quadratic; form(p, p) is 1 for a
    // point on the raised ellipsoid.
    return (p[1] * q[1] + p[2] * q[2]) / ah2 + p[3] * q[3] / bh2;
}

/* The plane point t further along x on the straight ray. */
void advance(const kl_cs_state *plane_p, const kl_cs_state *plane_u, double t, kl_cs_state *out) {
    // The third component of plane_u is used as a slope, z per unit of x, so t is a step in x and
    // not a path length. From (100, 0, 50) with slope -0.5, t = 20 gives (120, 0, 40).
    const double x0 = plane_p->vec.pos[1], z0 = plane_p->vec.pos[3], s = plane_u->vec.pos[3];
    out->vec.pos[1] = x0 + t;
    out->vec.pos[2] = 0.0;
    out->vec.pos[3] = z0 + s * t;
}

} // namespace

extern "C" {

long KP_Get_light_propagation_model(kl_model_id *model_id, kp_atmos_id *atmos_id, long count,
                                    long *mode, kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(light_model::kId, err, nullptr, 0, &ctx);
    kelvo::LocalModel model(model_id);
    const long *slot = model.slot<long>(KL_MODEL_LIGHT_PROPAGATION);
    long m = slot ? *slot : 0;
    bool refused = false;
    // Mode 0 is never refused. A non-zero mode is refused when an initialised atmosphere is given,
    // or else by the count alone.
    if (m != 0) {
        if (atmos_id && kp_atmos_init_status(atmos_id))
            refused = true;
        else
            refused = count >= 1 && count <= kMaxCountRefused;
    }
    // A refusal still delivers a usable mode, 0, along with the warning.
    if (refused) m = 0;
    if (mode) *mode = m;
    return refused ? KP_Store_function_error(&ctx, light_model::kNotSupported, nullptr) : 0;
}

long KP_Rotate_with_light_travel_time(kl_model_id *model_id, kl_time_id *time_id,
                                      const kl_cs_time *sat_epoch, kl_cs_state *point,
                                      kl_cs_state *dir, kp_ray_plane *plane, double range,
                                      kl_cs_time *target_epoch, kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(rotate_light::kId, err, nullptr, 0, &ctx);
    long mode = 0;
    kl_err_struct local;
    // A null atmosphere and count 0 meet neither refusal condition, so the model's own mode
    // arrives unchanged.
    KP_Get_light_propagation_model(model_id, nullptr, 0, &mode, &local);
    *target_epoch = *sat_epoch;
    // Without light travel the target epoch equals the satellite epoch, and point, dir and plane
    // keep their values.
    if (mode == 0) return 0;
    // Travel time in days: 3,000,000 m takes about 0.01 s, or 1.16e-7 day. Mode 2 adds it to the
    // satellite epoch, other non-zero modes subtract it.
    const double dt = range / KP_SPEED_OF_LIGHT / kSecondsPerDay;
    target_epoch->time = mode == 2 ? sat_epoch->time + dt : sat_epoch->time - dt;
    // The direction is turned as if it were a position: a pure rotation.
    for (kl_cs_state *s : {point, dir}) {
        kelvo::CsState rec(RORAZ_FIXED, 0);
        for (int i = 1; i <= 3; ++i)
            rec.p[i] = s->vec.pos[i];
        if (KP_EF_to_EF(model_id, time_id, *sat_epoch, *target_epoch, rec.get(), 0, rec.get(),
                        &local) < 0)
            return KP_Store_function_error(&ctx, rotate_light::kEfConversion, nullptr);
        for (int i = 1; i <= 3; ++i)
            s->vec.pos[i] = rec.p[i];
    }
    // The plane is built from point and dir, so it is recomputed only after both have been turned.
    if (KP_Plane_Calculation(point, dir, plane, &local) < 0)
        return KP_Store_function_error(&ctx, rotate_light::kPlane, nullptr);
    return 0;
}

long KP_Ray_ellipsoid_intersection_eq(kl_model_id *model_id, const kl_cs_state *plane_p,
                                      const kl_cs_state *plane_u, const kp_ray_plane *plane,
                                      double *t_near, double *t_far, double h) {
    kelvo::LocalModel model(model_id);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    if (!roraz) return -1;
    // The height h is added to both semi-axes.
    const double ah = roraz->c[KL_RORAZ_A] + h, bh = roraz->c[KL_RORAZ_B] + h;
    const double ah2 = ah * ah, bh2 = bh * bh;
    const double x0 = plane_p->vec.pos[1], z0 = plane_p->vec.pos[3], s = plane_u->vec.pos[3];
    const double *u = plane->x_axis, *w = plane->z_axis;
    double d[4], p0[4];
    for (int i = 1; i <= 3; ++i) {
        // Turns the plane ray back into three dimensions. The direction is deliberately left
        // unnormalised, so the roots are steps in x as advance expects.
        d[i] = u[i] + s * w[i];
        p0[i] = x0 * u[i] + z0 * w[i];
    }
    const double qa = form(d, d, ah2, bh2);
    const double qb = 2.0 * form(p0, d, ah2, bh2);
    // Negative for a start inside the ellipsoid, zero on it, positive outside.
    const double qc = form(p0, p0, ah2, bh2) - 1.0;
    const double disc = qb * qb - 4.0 * qa * qc;
    // The negated comparisons also reject NaN. A zero discriminant passes: the ray touches the
    // surface and both roots coincide.
    if (!(disc >= 0.0) || !(qa > 0.0)) return -1;
    const double root = std::sqrt(disc);
    const double r1 = (-qb - root) / (2.0 * qa), r2 = (root - qb) / (2.0 * qa);
    // Near and far go by magnitude, not sign: roots -10 and 400 give t_near = -10, a point behind
    // the start.
    const bool first_near = std::fabs(r1) <= std::fabs(r2);
    *t_near = first_near ? r1 : r2;
    *t_far = first_near ? r2 : r1;
    return 0;
}

long KP_Atmosphere_Intersection(kl_model_id *model_id, const kl_cs_state *plane_p,
                                const kl_cs_state *plane_u, const kp_ray_plane *plane,
                                kl_cs_state *out, kl_err_struct *err, double top) {
    kelvo_err_data ctx;
    KP_Init_err_data(atmosphere_intersection::kId, err, nullptr, 0, &ctx);
    double t_near, t_far;
    if (KP_Ray_ellipsoid_intersection_eq(model_id, plane_p, plane_u, plane, &t_near, &t_far, top) <
        0)
        return KP_Store_function_error(&ctx, atmosphere_intersection::kNoIntersection, nullptr);
    // On equal magnitudes the far root is taken: with roots -500 and 500, t_near is -500, and this
    // picks the crossing ahead at 500.
    const double t = std::fabs(t_near) == std::fabs(t_far) ? t_far : t_near;
    advance(plane_p, plane_u, t, out);
    return 0;
}

long KP_Cross_Roraz(kl_model_id *model_id, const kl_cs_state *plane_p, const kl_cs_state *plane_u,
                    const kp_ray_plane *plane, int choice, kl_cs_state *out, kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(cross_roraz::kId, err, nullptr, 0, &ctx);
    double t_near, t_far;
    // The raised ellipsoid is tried only after the true one is missed, and its roots then replace
    // the first pair.
    if (KP_Ray_ellipsoid_intersection_eq(model_id, plane_p, plane_u, plane, &t_near, &t_far, 0.0) <
            0 &&
        KP_Ray_ellipsoid_intersection_eq(model_id, plane_p, plane_u, plane, &t_near, &t_far,
                                         kGrazeRaise) < 0)
        return KP_Store_function_error(&ctx, cross_roraz::kNoIntersection, nullptr);
    // Choice 1 steps slightly past the far crossing: 3,000,000 m becomes 3,000,000.003 m. Values
    // other than 0 and 1 give t = 0, the start point itself.
    const double t = choice == 0 ? t_near : (choice == 1 ? t_far * kBeyondFar : 0.0);
    advance(plane_p, plane_u, t, out);
    return 0;
}

} // extern "C"
