/*
 * The ray plane: the plane through the Roraz's centre that holds the satellite
 * and the look direction, in which a refracted ray is integrated as a curve
 * z(x). Plane coordinates: origin at the centre, x along the look direction, y
 * along the normal (0 in the plane), z = x cross normal (the satellite at z > 0;
 * the ray advances towards +x). Vectors are 1-based 3-vectors, matrices 1-based
 * 3x3 (kl_records.h), lengths in metres; Roraz-fixed frame.
 */
#ifndef KP_PLANE_H
#define KP_PLANE_H

#include "kelvo_lib_model.h"
#include "kl_err.h"
#include "kl_geodesy.h"
#include "kl_records.h"
#include "kp_atmos.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The ray plane of one ray; the owner provides the storage of every vector and
 * matrix. The plane points hold (x, 0, z), the plane directions (1, 0, s) with
 * s = dz/dx the slope of the ray. */
typedef struct {
    kl_cs_state header; /* frame 7, order 0; pos: a first vector (set to zero by the
                         * driver), vel: the unit normal, acc: a working vector */
    double *work;       /* a further working vector of the driver */
    double *x_axis;     /* unit look direction */
    double *z_axis;
    kl_cs_state point;      /* current point in the plane */
    kl_cs_state next_point; /* next point in the plane */
    kl_cs_state dir;        /* current direction in the plane */
    kl_cs_state next_dir;   /* next direction in the plane */
    double **plane_to_ef;   /* transpose of ef_to_plane */
    double **ef_to_plane;   /* rows: x axis, normal, z axis */
} kp_ray_plane;

/* Builds the plane of point p and look direction u (position members): normal
 * p x u, x axis u, z axis x x normal, each normalised by KL_dvnorm (a zero vector
 * stays zero: p parallel to u gives a zero normal and z axis without a report),
 * the two rotations and the current point and direction. ID 3: 0, or +1 when
 * the direction is perpendicular to the x axis in the plane (slope 1e20, code 0). */
long KP_Plane_Calculation(const kl_cs_state *p, const kl_cs_state *u, kp_ray_plane *plane,
                          kl_err_struct *err);
/* Roraz-fixed point and direction to plane coordinates with the
 * Roraz-fixed-to-plane matrix m: point m p, direction (1, 0, d3 / d1) with
 * d = m u; |d1| < 1e-300 gives slope 1e20 and +1 (ID 10 code 0), else 0. */
long KP_3D_To_Plane(double **m, const kl_cs_state *p, const kl_cs_state *u, kl_cs_state *plane_p,
                    kl_cs_state *plane_u, kl_err_struct *err);
/* Plane point and direction back to a Roraz-fixed point m (x, 0, z) and unit
 * direction m (1, 0, s) normalised, m the plane-to-Roraz-fixed matrix. */
void KP_Plane_To_3D(double **m, const kl_cs_state *plane_p, const kl_cs_state *plane_u,
                    kl_cs_state *p, kl_cs_state *u);
/* Angle (rad) of a direction in the plane from the x axis towards z:
 * atan2(l3, l1) with l = m u, m the Roraz-fixed-to-plane matrix; 0 when both
 * components are below 1e-300. */
void KP_U_Dir_To_Alpha(const kl_cs_state *u, double **m, double *alpha);
/* Unit direction m (1, 0, tan alpha) normalised, m the plane-to-Roraz-fixed
 * matrix; alpha meant within (-90, +90) degrees. */
void KP_Alpha_To_U_Dir(double **m, kl_cs_state *u, double alpha);
/* Gradient of the refractivity in the plane (ppm/m): 1.0035 dN/dh along the
 * local vertical (cos lon cos lat, sin lon cos lat, sin lat) turned by the
 * Roraz-fixed-to-plane matrix m, its x and z components (deg in). */
void KP_Transform_Partial(double **m, const kp_refr_index *index, double *gx, double *gz,
                          double lon, double lat);
/* Geodetic longitude, latitude (deg) and altitude (m) of a Roraz-fixed point on
 * the model ellipsoid by a third-order series: with P = (x^2 + y^2) / a^2,
 * Z = z^2 / a^2 and e = a / b, the root u of the cubic expansion of
 * P / (1 + u)^2 + Z e^2 / (1 + e u)^2 = 1 gives h = u a (about 1 m short at
 * 100 km, 5 km at 800 km, within 3 cm below 20 km). Only lon, lat and alt of out
 * are written. ID 4: 0; +1 (several roots, the smallest positive taken, code 1;
 * on the polar axis, longitude 0, code 2); -1 (code 0: no usable root). */
long KP_Geodetic_Coord_Calculation(kl_model_id *model_id, const kl_cs_state *p, kl_geod_state *out,
                                   kl_err_struct *err);

#ifdef __cplusplus
}

namespace kelvo::kp {

/* The series of KP_Geodetic_Coord_Calculation on semi-axes a, b (m) for the
 * 1-based position pos, storing its codes through ctx (ID 4); with vertical
 * non-NULL also the unit local vertical (cos lon cos lat, sin lon cos lat,
 * sin lat), from the same quantities as the two angles. */
long geodetic_series(double a, double b, const double *pos, kl_geod_state *out, double *vertical,
                     kelvo_err_data *ctx);
/* KP_Transform_Partial from the unit local vertical w (1-based). */
void gradient_in_plane(double **m, double dndh, const double *w, double *gx, double *gz);

/* A ray plane with storage of its own (vectors and matrices zeroed, frame 7).
 * Not copyable: the record points into the object. */
struct RayPlane {
    double v[6][4] = {};     // first, normal, header work, work, x axis, z axis
    double pv[4][3][4] = {}; // point, next point, dir, next dir: pos, vel, acc
    double m[2][4][4] = {};
    double *rows[2][4];
    kp_ray_plane rec;
    RayPlane() {
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 4; ++i)
                rows[k][i] = m[k][i];
        rec.header = kl_cs_state{7, {0, v[0], v[1], v[2]}};
        rec.work = v[3];
        rec.x_axis = v[4];
        rec.z_axis = v[5];
        kl_cs_state *s[4] = {&rec.point, &rec.next_point, &rec.dir, &rec.next_dir};
        for (int k = 0; k < 4; ++k)
            *s[k] = kl_cs_state{0, {0, pv[k][0], pv[k][1], pv[k][2]}};
        rec.plane_to_ef = rows[0];
        rec.ef_to_plane = rows[1];
    }
    RayPlane(const RayPlane &) = delete;
    RayPlane &operator=(const RayPlane &) = delete;
    kp_ray_plane *get() { return &rec; }
};

} // namespace kelvo::kp
#endif

#endif
