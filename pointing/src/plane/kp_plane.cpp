/* The ray plane: its axes and rotations, and the conversions of points,
 * directions, look angles and refractivity gradients into and out of it. */
#include "kp_err.h"
#include "kp_plane.h"
#include "plane/plane_ids.h"

#include "kl_math.h"

#include <cmath>

namespace {

using namespace kelvo::kp;

// Builds the plane that holds a satellite position and a look direction, and carries points,
// directions and gradients across its border with two matrices. KP_Plane_Calculation must run
// first: it sets the axes and both matrices, and the other functions take one of these as their
// argument. Inside the plane a direction is a slope dz/dx with x set to 1, the form the
// integration advances. Vectors are 1-based, with element 0 unused. The tiny threshold below
// stands between a usable divisor and zero.
constexpr double kTiny = 1e-300;
// Finite, so that its square (1e40) still fits a double in later slope arithmetic.
constexpr double kInfiniteSlope = 1e20;
/* Factor on the refractivity gradient along the vertical. */
constexpr double kGradientFactor = 1.0035;

/* c = m v for a 1-based 3x3 matrix and 3-vectors. */
inline void mul(double **m, const double *v, double *c) {
    // The result must not share storage with v: c[1] is written before v[1] is read for c[2].
    for (int i = 1; i <= 3; ++i)
        c[i] = m[i][1] * v[1] + m[i][2] * v[2] + m[i][3] * v[3];
}

} // namespace

namespace kelvo::kp {

// Takes the Earth-fixed to plane matrix and the unit local vertical w. Row 2 is left out, so the
// part of the gradient along the plane's normal is dropped.
void gradient_in_plane(double **m, double dndh, const double *w, double *gx, double *gz) {
    const double g = kGradientFactor * dndh;
    *gx = g * (m[1][1] * w[1] + m[1][2] * w[2] + m[1][3] * w[3]);
    *gz = g * (m[3][1] * w[1] + m[3][2] * w[2] + m[3][3] * w[3]);
}

} // namespace kelvo::kp

extern "C" {

// Position and look direction must not be parallel, as they then span no plane. The x axis is the
// look direction itself, so the starting slope is 0.
long KP_Plane_Calculation(const kl_cs_state *p, const kl_cs_state *u, kp_ray_plane *plane,
                          kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(plane_calculation::kId, err, nullptr, 0, &ctx);
    // The normal is kept in the velocity slot of the plane's header and serves as row 2 of the
    // matrix.
    double *normal = plane->header.vec.vel;
    KL_threedim_dvmult(p->vec.pos, u->vec.pos, normal);
    KL_dvnorm(normal, 3);
    KL_dvcopy(u->vec.pos, 3, plane->x_axis);
    KL_dvnorm(plane->x_axis, 3);
    KL_threedim_dvmult(plane->x_axis, normal, plane->z_axis);
    KL_dvnorm(plane->z_axis, 3);
    const double *rows[4] = {nullptr, plane->x_axis, normal, plane->z_axis};
    // The rows are orthonormal, so the transpose is the inverse and no matrix has to be inverted.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            plane->ef_to_plane[i][j] = rows[i][j];
            plane->plane_to_ef[j][i] = rows[i][j];
        }
    kl_err_struct local;
    const long st = KP_3D_To_Plane(plane->ef_to_plane, p, u, &plane->point, &plane->dir, &local);
    if (st == 1) return KP_Store_function_error(&ctx, plane_calculation::kDivisionByZero, nullptr);
    return 0;
}

// A direction (0.8, 0, 0.6) in plane axes becomes slope 0.75. The sign of its x component is lost:
// the opposite direction gives the same slope.
long KP_3D_To_Plane(double **m, const kl_cs_state *p, const kl_cs_state *u, kl_cs_state *plane_p,
                    kl_cs_state *plane_u, kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(to_plane::kId, err, nullptr, 0, &ctx);
    mul(m, p->vec.pos, plane_p->vec.pos);
    double d[4];
    mul(m, u->vec.pos, d);
    double *s = plane_u->vec.pos;
    s[1] = 1.0;
    s[2] = 0.0;
    if (std::fabs(d[1]) < kTiny) {
        s[3] = kInfiniteSlope;
        return KP_Store_function_error(&ctx, to_plane::kDivisionByZero, nullptr);
    }
    s[3] = d[3] / d[1];
    return 0;
}

// Scaling slope 0.75 back gives (1, 0, 0.75) / 1.25 = (0.8, 0, 0.6), with x positive.
void KP_Plane_To_3D(double **m, const kl_cs_state *plane_p, const kl_cs_state *plane_u,
                    kl_cs_state *p, kl_cs_state *u) {
    const double q[4] = {0.0, plane_p->vec.pos[1], 0.0, plane_p->vec.pos[3]};
    const double d[4] = {0.0, 1.0, 0.0, plane_u->vec.pos[3]};
    mul(m, q, p->vec.pos);
    mul(m, d, u->vec.pos);
    KL_dvnorm(u->vec.pos, 3);
}

void KP_U_Dir_To_Alpha(const kl_cs_state *u, double **m, double *alpha) {
    double l[4];
    mul(m, u->vec.pos, l);
    *alpha = (std::fabs(l[1]) < kTiny && std::fabs(l[3]) < kTiny) ? 0.0 : std::atan2(l[3], l[1]);
}

// The tangent repeats every pi, so only angles between -pi/2 and pi/2 survive the round trip with
// KP_U_Dir_To_Alpha: 3 rad comes back as about -0.14.
void KP_Alpha_To_U_Dir(double **m, kl_cs_state *u, double alpha) {
    const double d[4] = {0.0, 1.0, 0.0, std::tan(alpha)};
    mul(m, d, u->vec.pos);
    KL_dvnorm(u->vec.pos, 3);
}

void KP_Transform_Partial(double **m, const kp_refr_index *index, double *gx, double *gz,
                          double lon, double lat) {
    const double lo = lon * KL_DEG2RAD, la = lat * KL_DEG2RAD;
    const double cl = std::cos(la);
    // Unit vertical from longitude and geodetic latitude; longitude 90, latitude 0 gives (0, 1,
    // 0).
    const double w[4] = {0.0, std::cos(lo) * cl, std::sin(lo) * cl, std::sin(la)};
    kelvo::kp::gradient_in_plane(m, index->dndh, w, gx, gz);
}

} // extern "C"
