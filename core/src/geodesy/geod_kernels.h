/* The geodetic computations on a given ellipsoid and plain vectors, under the
 * KL_ wrappers that fetch the ellipsoid from the model id and unpack the state
 * records. Vectors here are 0-based double[3]. */
#ifndef KL_GEOD_KERNELS_H
#define KL_GEOD_KERNELS_H

#include "kl_err.h"
#include "kl_geodesy.h"
#include "kl_math.h"
#include "kl_model.h"

namespace kelvo::geod {

/* The reference ellipsoid as the model's Roraz block gives it: semi-axes a, b
 * (m), first eccentricity e and flattening f. The four are kept as given: the
 * conversions that read b or e do not rebuild them from f. */
struct Ellipsoid {
    double a;
    double b;
    double e;
    double f;
};

/* A Roraz-fixed cartesian state: the derivative order it carries, position (m),
 * velocity (m/s) and acceleration (m/s2). */
struct Cart {
    int order;
    double p[3];
    double v[3];
    double w[3];
};

/* The ellipsoid of the caller's model (a default model, made in a copy of the
 * handle and closed at once, when it holds none); false when no model block
 * could be had (a default model that could not be made). */
bool read_ellipsoid(const kl_model_id *model_id, Ellipsoid *el);

/* An angle in radians as degrees in [0, 360): the product of a reduced angle
 * just below 2 pi can round up to 360 itself, which is folded to 0. */
double deg_360(double rad);
/* The same for an angle in [-pi, pi], as atan2 gives it. */
inline double deg_360_of_atan2(double rad) {
    const double d = (rad < 0.0 ? rad + KL_TWO_PI : rad) * KL_RAD2DEG;
    return d >= 360.0 ? 0.0 : d;
}

/* The plain form of a state record (absent vectors read as zero). */
Cart to_cart(const kl_cs_state *s);

/* Cartesian to geodetic on a valid (Roraz-fixed) state: every step of
 * KL_Car_Geo after the frame check, reporting under its ID through ctx.
 * Status 0, +1 after a warning, -1 after an error. Without `geocentric` the
 * geocentric latitude and the elliptical altitude (and their rates) are not
 * computed and are left as they are, for callers that read neither. */
long car_geo_kernel(const Ellipsoid &el, int order, const Cart &s, kl_geod_state *out,
                    kl_err_data *ctx, bool geocentric = true);

/* The geodetic latitude as the iteration leaves it: its sine and cosine, the
 * angle (rad) and sin(phi - psi), psi the geocentric latitude of the foot. */
struct LatTrig {
    double sin_phi;
    double cos_phi;
    double phi;
    double sin_delta;
    double r; /* distance of the point from the centre, m */
};

/* Geocentric latitude and elliptical altitude with their derivatives, given the
 * geodetic latitude (and its rate and acceleration) and the geodetic altitude in
 * out. trig, when given, holds that latitude as the caller computed it (else it
 * is taken from the degrees). Reports under the KL_Gd_Gc ID into err. 1 when a
 * warning was stored or the pole case of the accelerations was met, else 0. */
int gd_gc_kernel(const Ellipsoid &el, int order, const Cart &s, kl_geod_state *out,
                 kl_err_struct *err, const LatTrig *trig = nullptr);

/* One-step closed form (Bowring) on a Roraz-fixed state; status as car_geo. */
long car_geo_direct_kernel(const Ellipsoid &el, int order, const Cart &s, kl_geod_state *out,
                           kl_err_data *ctx);

/* The fields that the closed form sets before it looks at its input. */
void clear_direct(kl_geod_state *out);

/* Geodetic to cartesian: position, with order 1 or 2 velocity, with order 2
 * acceleration, into p, v, w (left as they are above the order). 0, or -1 after
 * the latitude check (outputs written all the same). */
long geo_car_kernel(const Ellipsoid &el, int order, const kl_geod_state *in, double p[3],
                    double v[3], double w[3], kl_err_data *ctx);

/* Principal radii from a and e; derivatives from the latitude rate and
 * acceleration of g. */
void curvature_radii(double a, double e, int order, const kl_geod_state *g, kl_curv_radii *out);

/* The plane section of the ellipsoid raised by h (a, b in m), reporting under
 * the PP_Ellipsoid_Plane ID through ctx; 0 or -1. */
long ellipsoid_plane_kernel(double a, double b, int order, const kl_plane_rec *plane, double h,
                            kl_ellipse_rec *out, kl_err_data *ctx);

} // namespace kelvo::geod

#endif
