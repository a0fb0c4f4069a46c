/* The record of an orbit id over one state vector, with its propagation id. */
#ifndef KO_CART_INIT_H
#define KO_CART_INIT_H

#include "kelvo_orbit_id.h"
#include "kelvo_orbit_propag.h"
#include "ko_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Orbit id of mode 2 holding the state vector (times from time in time_ref;
 * frame code 0) with a mean-Keplerian propagation id (from the state, UT1),
 * or with a configuration, of mode 33 with a precise propagation id (by time,
 * in time_ref) from the state on: the record's validity then starts at the
 * state's UT1 time. Validity outputs as the propagation reports them (UT1,
 * or time_ref with a configuration). 0, or -1 with code 0 (time conversion),
 * 1 (memory or linking) or 2 (propagation, the configuration's files
 * included), the handle left none. Function ID 153. */
long KO_Orbit_cart_init_common_output(long sat_id, long time_ref, kl_model_id *model_id,
                                      kl_time_id *time_id, double time, long abs_orbit,
                                      const double pos[3], const double vel[3],
                                      const ko_precise_config *config, ko_orbit_id *orbit_id,
                                      double *val_start, double *val_stop, ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
