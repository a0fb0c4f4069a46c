/*
 * One adaptive integration step of a refracted ray in its ray plane (kp_plane.h).
 * The ray is the curve z(x) with state y = (s, z), s = dz/dx, 1-based arrays;
 * x and z in metres along the plane's axes. The refractivity comes from the
 * index function (kp_atmos.h) with its context handed through.
 */
#ifndef KP_RAY_STEP_H
#define KP_RAY_STEP_H

#include "kelvo_lib_model.h"
#include "kl_err.h"
#include "kl_geodesy.h"
#include "kl_records.h"
#include "kp_atmos.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The ray equation at (x, y): dydx[1] = (1 + s^2) (dn/dz - s dn/dx) / n,
 * dydx[2] = s, with n = 1 + 1e-6 N and the gradient of KP_Transform_Partial at
 * the point's geodetic position (n = 1 and no gradient outside the atmosphere).
 * p2e and e2p are the plane's two rotations, f the signal frequency (Hz).
 * ID 9: 0, or -1 (code 0: geodetic series failed; code 1: the index function
 * refused the point, below the ellipsoid). */
long KP_Derivs(kl_model_id *model_id, void *context, const double *y, double **p2e, double **e2p,
               kp_refr_index_fn index_fn, double *dydx, kl_err_struct *err, double x, double f);

/* One Cash-Karp embedded Runge-Kutta step (orders 5 and 4; Cash and Karp, ACM
 * TOMS 16, 201, 1990) of length h from (x, y) with the slope dydx there: yout
 * the fifth-order solution, yerr the difference to the fourth-order one. ID 8:
 * 0, or -1 with KP_Derivs' code 1 or 0 handed on under the same number. */
long KP_Rkck(kl_model_id *model_id, void *context, const double *y, const double *dydx,
             double **p2e, double **e2p, kp_refr_index_fn index_fn, double *yout, double *yerr,
             kl_err_struct *err, double x, double h, double f);

/* A quality-controlled step from the plane point (x, 0, z) and direction
 * (1, 0, s): tries KP_Rkck with *h, shrinking it on an error estimate above the
 * tolerance (1e-9, or 1e-16 with fine set to 1; a slope error of 0.001 weighs
 * as one metre of z), and gives the next plane point and direction, the
 * Roraz-fixed point and unit direction and their geodetic coordinates; *h
 * receives the suggested next step (at most 12 m with fine 1). ID 7: 0; +1 when
 * x + h == x was met (code 2, the try repeated all the same); -1 (codes 0, 1). */
long KP_Rkqs(kl_model_id *model_id, void *context, const kl_cs_state *plane_p,
             const kl_cs_state *plane_u, double **p2e, double **e2p, double f, int fine, double *h,
             kp_refr_index_fn index_fn, kl_cs_state *next_plane_p, kl_cs_state *next_plane_u,
             kl_cs_state *next_p, kl_cs_state *next_u, kl_geod_state *next_geod,
             kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
