/*
 * Line-of-sight geometry against the target ellipsoid, the model ellipsoid with
 * both semi-axes raised by an altitude h: (x^2 + y^2)/(a+h)^2 + z^2/(b+h)^2 = 1.
 * Tangent (grazing) altitude and point of a line, the point of a raised
 * ellipsoid seen from a satellite at the limb within a plane, the intersections
 * of a line with a raised ellipsoid, and the eclipse of a line by the model
 * ellipsoid. Roraz-fixed positions in m, rates in m/s; directions with rates in
 * 1/s. Only first derivatives: order 1 or 2 adds rates, any other value none.
 */
#ifndef KL_LOS_H
#define KL_LOS_H

#include "kelvo_lib_model.h"
#include "kl_err.h"
#include "kl_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Algebra on the raised ellipsoid (vectors 1-based) ------------------- */

/* Q_n(x, y) = (x1 y1 + x2 y2)/(a+h)^n + x3 y3/(b+h)^n; Q_2(X, X) = 1 is the
 * target ellipsoid and dQ_n/dh = -n Q_{n+1}. */
double KL_Target_Form(int n, const double *x, const double *y, double h, double a, double b);
/* Q_n(d, S)^2 - Q_n(d, d) (Q_n(S, S) - 1): a quarter of the discriminant of
 * the quadratic in t of S + t d meeting the target ellipsoid. */
double KL_Tangent_Discriminant(int n, const double *d, const double *s, double h, double a,
                               double b);
/* Time derivative of Q_n(x, y) for moving x, y and altitude h. */
double KL_Target_Form_Rate(int n, const double *x, const double *y, const double *xdot,
                           const double *ydot, double h, double hdot, double a, double b);

/* ---- Tangent and altitude points ----------------------------------------- */

/* Altitude h of the raised ellipsoid that the line S + t d grazes, by Newton's
 * method on the discriminant from h0 (steps below 1e-6 m, at most 100 passes).
 * 0 converged, 1 not converged (h reset to h0 after a last step beyond 10 km
 * or not finite), -1 when b + h vanished. */
int KL_Tangent_Altitude(double h0, const double *d, const double *s, double a, double b, double *h);
/* Tangent point S + t d at the tangent altitude h and, with order 1 or 2, the
 * rates of h and of the point. Reports under KL 24: 0, +1 when the point lies
 * behind S (t < 0, still computed), -1 when t is 0 or a rate denominator
 * vanishes. */
int KL_Compute_tangent_point(int order, double h, const double *d, const double *s,
                             const double *ddot, const double *sdot, double a, double b,
                             kl_scalar_state *alt, kl_cs_state *point, kl_err_struct *err);
/* Tangent altitude and tangent point of the line of sight from sat along the
 * unit direction dir (frame of sat). Reports under KL 22: 0, +1 (altitude not
 * converged, or point behind the satellite), -1. */
int KL_Tangent_Point(kl_model_id *model_id, int order, const kl_cs_state *sat,
                     const kl_cs_state *dir, kl_scalar_state *alt, kl_cs_state *point,
                     kl_err_struct *err);
/* Point of the ellipsoid raised by alt where a line from sat touches it within
 * the plane through sat of normal plane->pos (rate in vel), and the unit
 * direction from sat to it, with rates (alt's rate read). Reports under KL 37:
 * 0, +1 after a warning, -1 after an error (also when the plane finds no such
 * point on the side that the normal selects). */
int KL_Altitude_Point(kl_model_id *model_id, int order, const kl_cs_state *sat,
                      const kl_cs_state *plane, const kl_scalar_state *alt, kl_cs_state *dir,
                      kl_cs_state *point, kl_err_struct *err);

/* ---- Intersection with the target ellipsoid ------------------------------ */

/* Intersections of S + t d (d of any length) with the ellipsoid raised by alt
 * (its rate unused): point 1 the nearer ahead, point 2 the farther; inside or
 * on the ellipsoid, and when only one lies ahead, both points are that one (S
 * itself on the surface looking outward). Velocities for order 1 or 2 keep each
 * point on the fixed raised ellipsoid; where the line grazes the ellipsoid (or
 * runs along its surface from S) no rate exists and the points keep order 0.
 * Reports under KL 23: 0; +1 with a warning for S inside (1) or on the
 * ellipsoid (2, 3) or for a single point or a grazing line without rates (4);
 * -1 when no point lies ahead or d is zero. */
int KL_Inter_Point(kl_model_id *model_id, int order, const kl_cs_state *sat, const kl_cs_state *dir,
                   const kl_scalar_state *alt, kl_cs_state *p1, kl_cs_state *p2,
                   kl_err_struct *err);
/* The second form, on the geometry scaled by the semi-axes (see kl_inter_ctx):
 * inside the ellipsoid point 2 is the intersection behind S, and when only one
 * lies ahead point 2 is the one behind. */
int KL_Inter_Point_Entry(kl_model_id *model_id, int order, const kl_cs_state *sat,
                         const kl_cs_state *dir, const kl_scalar_state *alt, kl_cs_state *p1,
                         kl_cs_state *p2, kl_err_struct *err);

/* Context of the second form. */
typedef struct {
    int order;
    const kl_cs_state *sat;
    const kl_cs_state *dir;
    double s1, s2, s3; /* S1/(a+h), S2/(a+h), S3/(b+h) */
    double a, b;
    double ah, bh;   /* a+h, b+h */
    double ah2, bh2; /* (a+h)^2, (b+h)^2 */
    kl_cs_state *p1;
    kl_cs_state *p2;
} kl_inter_ctx;
int KL_Inter_Point_Ctx(kl_inter_ctx *ctx, kl_err_struct *err);

/* ---- Eclipse by the model ellipsoid -------------------------------------- */

/* Parameters t at which P + t u meets the model ellipsoid (0, 1 or 2 roots,
 * the larger first). 0, or -1 when the root finder failed. */
int KL_Ellipsoid_Line_Roots(const double *p, const double *u, double a, double b, int *n,
                            double roots[2]);
/* flag 1 when the Roraz blocks the segment from A to B (an intersection within
 * 0.1 m of B does not block); points on the surface count as eclipsed. Reports
 * under KL 38: 0, +1 for a tangent line or coincident points, -1. */
int KL_Eclipse(kl_model_id *model_id, const kl_cs_state *a, const kl_cs_state *b, int *flag,
               kl_err_struct *err);
/* flag 1 when the Roraz lies ahead of A along dir (any length). Reports under
 * KL 38: 0, +1 for a tangent line or a zero direction, -1. */
int KL_Eclipse_Dir(kl_model_id *model_id, const kl_cs_state *a, const kl_cs_state *dir, int *flag,
                   kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
