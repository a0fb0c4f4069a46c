/*
 * Cowell propagation: the equations of motion of a satellite around the
 * central body, integrated with a fixed-step eighth-order Runge-Kutta scheme
 * in the mean-of-2000 geocentric frame, with the perturbations switched on in
 * the input record. km, km/s, km/s^2 and seconds since the epoch inside; the
 * epoch is days since 2000 in the time reference passed.
 */
#ifndef KO_COWELL_PROPAG_H
#define KO_COWELL_PROPAG_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "ko_cowell.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Time derivative of a state: f(t, y) -> dy/dt, t in seconds since the epoch. */
typedef long (*ko_cow_der_fn)(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double t,
                              const double *state, double *deriv, const ko_cowell_context *context);

/* Derivative of the state (position km, velocity km/s, mean of 2000) at t s
 * after the context's epoch: the velocity and the central attraction plus the
 * perturbations whose flags are 1. 0, or -1 when a force model fails or the
 * state or its derivative is not finite. */
long KO_cow_der(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double t,
                const double *state, double *deriv, const ko_cowell_context *context);

/* One Runge-Kutta step of length h from *t of the n-vector y with the
 * derivative f: *t becomes *t + h and y the state there. work holds 7n
 * doubles. 0, or -1 when an evaluation fails (t and y are then not to be
 * used). */
long KO_mat_rukut8(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double *t, double h,
                   double *y, long n, double *work, const ko_cowell_context *context,
                   ko_cow_der_fn f);

/* The force-model context of one propagation from its input record: flags,
 * epoch, bodies and their constants, paths, activity, spacecraft data, the
 * borrowed gravity model and tables. 0, or -1 for a record that names an
 * unknown atmosphere or activity model, too many or unknown bodies, or a
 * non-positive mass with drag or radiation on. */
long KO_cow_context(const ko_cowell_input *input, ko_cowell_context *context);

/* Propagates input->state over input->span seconds from input->epoch (days
 * since 2000 in *time_ref): state_out (km, km/s) and acc_out (km/s^2), mean
 * of 2000; *orbit grows by one at each ascending node crossed. 0, or -1 on a
 * bad input, a failed force model or frame change, or when the satellite falls
 * below 6478 km from the centre (the outputs are then still written). */
long KO_cow_propag(kl_model_id *model_id, kl_time_id *time_id, const long *time_ref,
                   const ko_cowell_input *input, double state_out[6], double acc_out[3],
                   long *orbit);

#ifdef __cplusplus
}
#endif

#endif
