/*
 * Refracted ray tracing: a ray from a satellite along a look direction,
 * integrated in its ray plane through the atmosphere, with its crossings of a
 * list of altitudes (mode 0, m, descending) or its points at a list of light
 * travel times (mode 1, s, ascending), its tangent point and where it leaves
 * the atmosphere or meets the Roraz. Positions Roraz-fixed metres, 1-based
 * 3-vectors. Every event (crossing, tangent point, Roraz contact) is detected
 * between two stored points, the trace steps back one point and locates it on
 * a fine step of at most 12 m.
 */
#ifndef KP_RAYTRACE_H
#define KP_RAYTRACE_H

#include "kp_atmos.h"
#include "kp_plane.h"
#include "kp_ray_path.h"
#include "kp_services.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Traces the ray and fills result (the caller's path of KP_MAX_RAY_PATH points
 * in result->path). list_enabled 1 looks for the count values of list; roraz_flag
 * 1 ends the ray on the ellipsoid, 0 lets it pass through as a chord. frequency
 * in Hz for the index function. ID 2: 0; +1 after a warning (3 path full, 4 no
 * tangent point, 9, 10 list order); -1 (5, 8, 14 input; 0, 1, 7, 11, 12, 15,
 * 16, 17, 18 trace). */
long KP_Raytrace_Mul_Ref(kp_attitude_id *attitude_id, kp_atmos_id atmos_id,
                         kp_refr_index_fn index_fn, const kl_cs_state *sat, const kl_cs_state *dir,
                         int list_enabled, double frequency, int mode, const double *list,
                         long count, long roraz_flag, kp_raytrace_result *result,
                         kl_err_struct *err);

/* KP_Raytrace_Mul_Ref with mode 0, the one altitude, count 1 and Roraz flag 0. */
long KP_Raytrace_Ref(kp_attitude_id *attitude_id, kp_atmos_id atmos_id, kp_refr_index_fn index_fn,
                     const kl_cs_state *sat, const kl_cs_state *dir, int list_enabled,
                     double frequency, double altitude, kp_raytrace_result *result,
                     kl_err_struct *err);

/* The look direction in the plane through the satellite of normal
 * plane->pos whose refracted ray has its tangent point at target->value (m),
 * within 1 m, by secant corrections of the look angle. result holds the trace
 * of the last direction. ID 14: 0, or -1 (0 no straight tangent direction, 6
 * no convergence in 20 corrections or two trials of one tangent altitude, 8
 * attitude id, 9 a trace failed). */
long KP_Altitude_Ref(kp_attitude_id *attitude_id, kp_atmos_id atmos_id, kp_refr_index_fn index_fn,
                     const kl_cs_state *sat, const kl_cs_state *plane,
                     const kl_scalar_state *target, double frequency, kp_raytrace_result *result,
                     kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
