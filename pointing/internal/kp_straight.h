/*
 * Light travel time and the straight continuation of a ray: whether the model
 * id asks for the light-time correction and its application (the geometry moved
 * to the Roraz-fixed frame of the epoch at which the light passes the target),
 * the straight ray of a plane point meeting the ellipsoid raised by an altitude
 * (the top of the atmosphere, the Roraz), and a whole line of sight intersected
 * with several altitudes or travel times into a ray-trace result.
 */
#ifndef KP_STRAIGHT_H
#define KP_STRAIGHT_H

#include "kelvo_lib_frames.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kl_err.h"
#include "kl_records.h"
#include "kp_plane.h"
#include "kp_ray_path.h"
#include "kp_services.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Light-propagation modes of the model id: 0 none; 2 the target epoch is the
 * satellite epoch plus the light travel time; any other (1) minus it. */

/* The model id's light-propagation mode into *mode; a non-zero mode is refused
 * (set to 0, code 0 warning, +1) with an initialised atmosphere id, or when
 * count lies in 1 to 4000. ID 138: 0 or +1. */
long KP_Get_light_propagation_model(kl_model_id *model_id, kp_atmos_id *atmos_id, long count,
                                    long *mode, kl_err_struct *err);

/* Moves a ray's Roraz-fixed point and direction from the frame of the satellite
 * epoch to that of the target epoch, range / c later (mode 2) or earlier, and
 * rebuilds the ray plane; mode 0 only copies the epoch. ID 137: 0, or -1 (code
 * 2: a conversion failed, the point possibly already moved; code 3: plane). */
long KP_Rotate_with_light_travel_time(kl_model_id *model_id, kl_time_id *time_id,
                                      const kl_cs_time *sat_epoch, kl_cs_state *point,
                                      kl_cs_state *dir, kp_ray_plane *plane, double range,
                                      kl_cs_time *target_epoch, kl_err_struct *err);

/* Parameters t (increase of x) at which the straight ray of the plane point
 * (x0, 0, z0) with slope s meets the ellipsoid raised by H (m): near the root
 * of smaller magnitude. 0, or -1 when the line misses (outputs untouched). */
long KP_Ray_ellipsoid_intersection_eq(kl_model_id *model_id, const kl_cs_state *plane_p,
                                      const kl_cs_state *plane_u, const kp_ray_plane *plane,
                                      double *t_near, double *t_far, double h);

/* The plane point where the straight ray meets the top of the atmosphere (the
 * near root). ID 11: 0, or -1 (code 0) when it misses, out untouched. */
long KP_Atmosphere_Intersection(kl_model_id *model_id, const kl_cs_state *plane_p,
                                const kl_cs_state *plane_u, const kp_ray_plane *plane,
                                kl_cs_state *out, kl_err_struct *err, double top);

/* The plane point where the straight ray meets the Roraz's ellipsoid (raised by
 * 1 m when it grazes it): choice 0 the near root, 1 just beyond the far one
 * (1.000000001 times its parameter), any other the point itself. ID 12: 0, or
 * -1 (code 0) when it misses both, out untouched. */
long KP_Cross_Roraz(kl_model_id *model_id, const kl_cs_state *plane_p, const kl_cs_state *plane_u,
                    const kp_ray_plane *plane, int choice, kl_cs_state *out, kl_err_struct *err);

/* The straight line of sight from a satellite (Roraz-fixed state, m, m/s) along
 * a look direction, as the ray tracer delivers a ray: the satellite, the tangent
 * point, the point where it meets the Roraz and its crossings of a list of
 * altitudes (mode 0, m, descending: record k going down, 2n + 1 - k going up
 * unless roraz_flag is 1) or its points at a list of light travel times (mode
 * 1, s, ascending: record k). deriv 1 adds rates. With the model's light mode
 * each crossing is found in the Roraz-fixed frame of the epoch at which the
 * light passes it and expressed in that of the satellite epoch (the attitude
 * id's epoch). Reports under ID 2: 0; +1 after a warning (4: no tangent point,
 * the call ends; 9, 10: list out of order); -1 (5 attitude id, 8 more than 300
 * values, 0, 6, 12, 13, 17). */
long KP_Multi_Inter_Point(kp_attitude_id *attitude_id, kp_atmos_id *atmos_id, int deriv,
                          const kl_cs_state *sat, const kl_cs_state *dir, int mode,
                          const double *list, long count, long roraz_flag,
                          kp_raytrace_result *result, kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
