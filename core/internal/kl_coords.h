/* Internal kernels of the public coordinate functions (kelvo_lib_coords.h). */
#ifndef KL_COORDS_H
#define KL_COORDS_H

#include "kelvo_lib_coords.h"
#include "kl_geodesy.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Geodetic state of a Roraz-fixed state (frame 7, velocity read with vel_flag
 * 1): modes 4 and 5 by the iteration (KL_Car_Geo at order 1), any other mode by
 * the closed form (KL_Car_Geo_Direct at order vel_flag). The callee's codes are
 * stored under this function's own (function ID 173) in err. 0, +1 or -1. */
int KL_Cart_to_geod_compute(kl_model_id *model_id, int vel_flag, const kl_cs_state *in,
                            kl_geod_state *out, int mode, kl_err_struct *err);

/* kl_change_cart_cs between frames that differ only in their origin treated as
 * one: barycentric, heliocentric and geocentric vectors are relabelled across
 * the origins (the translation between them is ignored) and only the axes are
 * turned. A negative result of either change, else the first change's result
 * (0 when none was needed). */
long KL_Change_cart_cs_dir(kl_model_id *model_id, kl_time_id *time_id, int mode, int cs_in,
                           int cs_out, int time_ref, double time, const double pos_in[3],
                           const double vel_in[3], const double acc_in[3], double pos_out[3],
                           double vel_out[3], double acc_out[3]);

#ifdef __cplusplus
}
#endif

#endif
