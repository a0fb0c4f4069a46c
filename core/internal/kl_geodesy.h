/*
 * Geodesy on the model's reference ellipsoid: the geodetic record and the
 * principal radii of curvature, and the pointing angles of a direction.
 * Angles in degrees, their rates in deg/s and accelerations in deg/s2; lengths
 * in metres. Rates and accelerations are exact time derivatives of the values.
 */
#ifndef KL_GEODESY_H
#define KL_GEODESY_H

#include "kelvo_lib_model.h"
#include "kl_err.h"
#include "kl_frames.h"
#include "kl_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Geodetic state of a point, with rates and accelerations of all five values. */
typedef struct {
    int ambiguous;      /* 1: on the polar axis, a longitude value or rate was set to 0 */
    int no_convergence; /* 1: the geodetic iteration did not converge */
    int order;          /* 0, 1 or 2: the highest derivative filled */
    double lon;         /* deg, [0, 360) */
    double lat;         /* geodetic latitude, deg, [-90, 90] */
    double alt;         /* m above the ellipsoid along the normal */
    double gc_lat;      /* geocentric latitude of the foot point, deg */
    double ell_alt;     /* m: h with the point on the ellipsoid of semi-axes a + h, b + h */
    double lon_rate;
    double gc_lat_rate;
    double lat_rate;
    double alt_rate;
    double ell_alt_rate;
    double lon_acc;
    double gc_lat_acc;
    double lat_acc;
    double alt_acc;
    double ell_alt_acc;
} kl_geod_state;

/* Principal radii of curvature of the ellipsoid at a geodetic latitude. */
typedef struct {
    int order;
    double n;      /* prime-vertical radius, m */
    double m;      /* meridian radius, m */
    double n_rate; /* m/s */
    double m_rate;
    double n_acc; /* m/s2 */
    double m_acc;
} kl_curv_radii;

/* Two pointing angles of a direction in a frame, with rates and accelerations
 * (degrees per time unit of the input derivatives). */
typedef struct {
    int frame; /* the to-frame of the rotation record */
    int order; /* 0, 1 or 2: the highest derivative filled */
    double az; /* first angle, deg, [0, 360) */
    double el; /* second angle, deg, [-180, 180) */
    double az_rate;
    double el_rate;
    double az_acc;
    double el_acc;
} kl_pointing_angles;

/* A plane: a point of it and its unit normal, with their rates (1-based
 * 3-vectors held in the record, element 0 unused; m, 1, m/s, 1/s). */
typedef struct {
    int frame; /* 7, RORAZ_FIXED */
    int order;
    double point[4];
    double normal[4];
    double point_rate[4];
    double normal_rate[4];
} kl_plane_rec;

/* An ellipse in space: centre, unit directions of the semi-major (u) and
 * semi-minor (v) axes and the semi-axes A >= B (1-based 3-vectors, m). */
typedef struct {
    double unused[4]; /* a vector slot that nothing fills */
    double centre[4];
    double u[4];
    double v[4];
    double semi_major;
    double semi_minor;
} kl_ellipse_block;

typedef struct {
    int user;  /* left as the caller had it */
    int frame; /* set to 7 */
    int flag;  /* set to 0 */
    kl_ellipse_block val;
    kl_ellipse_block rate; /* filled with order 1 or 2 */
    kl_ellipse_block acc;  /* never filled */
} kl_ellipse_rec;

/* ---- Cartesian-geodetic conversions -------------------------------------- */
/* Each works on a copy of the caller's model handle (a default model when it
 * holds none), reports under its own ID into err and returns 0, +1 after a
 * warning (results complete) or -1 after an error (stopped). */

/* Roraz-fixed state (frame 7; velocity read with order 1 or 2, acceleration with
 * 2) to the geodetic state on the model ellipsoid, by iteration on the foot of
 * the normal to 1e-6 m in altitude (at most 100 passes), with the exact rates
 * (order 1) and accelerations (order 2) and the geocentric latitude and
 * elliptical altitude. On the polar axis (within 1e-8 m) the longitude follows
 * the horizontal velocity, else acceleration, else 0 with the ambiguity flag. */
int KL_Car_Geo(kl_model_id *model_id, int order, const kl_cs_state *in, kl_geod_state *out,
               kl_err_struct *err);
/* Bowring's one-step closed form; order 1 adds rates (no accelerations, no
 * geocentric latitude or elliptical altitude); the output order is the one
 * computed. */
int KL_Car_Geo_Direct(kl_model_id *model_id, int order, const kl_cs_state *in, kl_geod_state *out,
                      kl_err_struct *err);
/* Geodetic state to Roraz-fixed position (frame 7), with velocity for order 1 or
 * 2 and acceleration for 2 (the output's order field is the caller's). A
 * latitude beyond +-90 deg is reported after the outputs are written. */
int KL_Geo_Car(kl_model_id *model_id, int order, const kl_geod_state *in, kl_cs_state *out,
               kl_err_struct *err);
/* Geocentric latitude of the foot point and elliptical altitude, with rates and
 * accelerations, given the geodetic latitude (with derivatives) and altitude in
 * out. 1 when a warning was stored or the north pole met order 2, else 0. */
int KL_Gd_Gc(kl_model_id *model_id, int order, const kl_cs_state *in, kl_geod_state *out,
             kl_err_struct *err);
/* True latitude: angle of the position from the ascending node on the plane of
 * the orbit, about the pole of the reference plane (deg in [0, 360), deg/s,
 * deg/s2). mode 1 takes the half-orbit test from the third component of test,
 * other modes from the position's. Vectors 0-based, in the pole's frame. */
int KL_True_Lat(int mode, int order, const double pole[3], const double test[3],
                const double pos[3], const double vel[3], const double acc[3], kl_angle *out,
                kl_err_struct *err);

/* ---- Radii of curvature and topocentric rotation ------------------------- */

/* Prime-vertical and meridian radii at the geodetic latitude of g, with rates
 * (order 1 or 2) and accelerations (order 2) from its latitude derivatives. */
void KL_Curvature_Radii(kl_model_id *model_id, int order, const kl_geod_state *g,
                        kl_curv_radii *out);
/* Radius of curvature along the azimuth (first angle) of az, 1 / (cos^2/M +
 * sin^2/N), with derivatives; radii computed to at least the order asked. */
void KL_Azimuth_Radius(int order, const kl_curv_radii *radii, const kl_pointing_angles *az,
                       kl_scalar_state *out);
/* Rotation from the Roraz-fixed frame to east-north-up at the geodetic point,
 * with derivatives; the origin vectors are not touched, the status flag is set
 * to 1 when the geodetic state is ambiguous. */
void KL_Topo_Rotation(int order, const kl_geod_state *g, kl_cs_rot_record *out);
/* Unit outward normal at the position of in of the ellipsoid with semi-axes
 * a + h, b + h (h from alt) into the position of out; returns the magnitude of
 * the gradient before normalising (its sum of squares when that is 1e-20 or
 * less, the vector then left unnormalised). */
double KL_Ellipsoid_Normal(double a, double b, const kl_cs_state *in, const kl_scalar_state *alt,
                           kl_cs_state *out);

/* ---- Ellipsoid distance ------------------------------------------------- */

/* Distance between two geodetic points along the section of the ellipsoid
 * raised by point 1's elliptical altitude with the plane through both points
 * and the centre (signed shorter arc, m), and the azimuths of that section at
 * each point towards the other (deg). flag 1 adds rates. Antipodal points give
 * the meridian of point 1, azimuths 0 and warning 1 (two poles: the records are
 * overwritten with (0, 0) and (180, 0)). */
int KL_Elli_Distance(kl_model_id *model_id, int flag, kl_geod_state *p1, kl_geod_state *p2,
                     kl_scalar_state *dist, kl_scalar_state *az12, kl_scalar_state *az21,
                     kl_err_struct *err);
/* Ellipse in which a plane cuts the model ellipsoid raised by the altitude of
 * alt; order 1 or 2 adds the rates (for a fixed altitude). */
int PP_Ellipsoid_Plane(kl_model_id *model_id, int order, const kl_plane_rec *plane,
                       const kl_scalar_state *alt, kl_ellipse_rec *out, kl_err_struct *err);
/* Signed shorter arc between two Roraz-fixed points along the plane section;
 * -1 when the section failed, else 0. */
int KL_Section_Distance(kl_model_id *model_id, int flag, double h, double h_rate,
                        const kl_cs_state *p1, const kl_cs_state *p2, const kl_plane_rec *plane,
                        kl_scalar_state *dist);
/* Azimuths of the section at point 1 towards point 2 and back; 1 when the
 * pointing angles failed for either point, else 0. */
int KL_Section_Azimuths(int flag, int antipodal, const kl_geod_state *p1, const kl_geod_state *p2,
                        const kl_plane_rec *plane, kl_scalar_state *az12, kl_scalar_state *az21);

#ifdef __cplusplus
}
#endif

#endif
