/*
 * An orbit id from one cartesian state vector, propagated with the
 * mean-Keplerian analytical model or integrated numerically.
 */
#ifndef KELVO_ORBIT_CART_INIT_H
#define KELVO_ORBIT_CART_INIT_H

#include "kelvo_orbit_id.h"
#include "kelvo_orbit_propag.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ko_orbit_cart_init: orbit id of orbit mode 2 from one state vector.
 * Given:   sat_id     satellite id (geostationary ids 300 and 301 refused);
 *          model_id   model id, used and linked when initialised;
 *          time_id    initialised time id;
 *          time_ref   reference of time: -1 to 3 (0 TAI, 1 UTC, 2 UT1, 3 GPS);
 *          time       days since 2000-01-01, UT1 within [-18262, 36524);
 *          pos, vel   Roraz-fixed position (m) and velocity (m/s);
 *          abs_orbit  absolute orbit at that time.
 * Returns: val_time0, val_time1  validity reported by the propagation, UT1;
 *          orbit_id   the new orbit id (the handle must be none on entry; it
 *                     stays none on error); close it with ko_orbit_close;
 *          status 0 or -1.
 * ierr:    1 word (public index KO_ORBIT_CART_INIT_ID): 0 wrong satellite id;
 *          1 geostationary satellite; 2 wrong time reference; 3 time id not
 *          initialised; 4 orbit id already initialised; 5 time conversion;
 *          6 time out of limits; 7 memory or linking; 8 propagation not
 *          initialised. */
long ko_orbit_cart_init(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, long *time_ref,
                        double *time, double pos[3], double vel[3], long *abs_orbit,
                        double *val_time0, double *val_time1, ko_orbit_id *orbit_id, long ierr[1]);

/* ko_orbit_cart_init_precise: orbit id of orbit mode 33 from one state
 * vector, propagated by Cowell integration (eighth-order Runge-Kutta at a
 * fixed step, in the mean-of-2000 frame) with the forces of a configuration.
 * Given:   sat_id ... abs_orbit  as ko_orbit_cart_init;
 *          config     precise configuration, as ko_propag_config reads it
 *                     (user_flag 0: every force, 10 s step, 10 x 10 field and
 *                     the default index files of model_dir); it must pass
 *                     the configuration check: user_flag 0 or 1, a model
 *                     directory, mass > 0, areas and coefficients not
 *                     negative, and with user_flag 1 force flags 0 or 1, a
 *                     positive step, a gravity file, degree and order not
 *                     negative, sga_flag 0 (fixed values not negative) or 1
 *                     (two index files named). The caller keeps it: the
 *                     orbit id holds a copy.
 * Returns: val_time0, val_time1  validity, in time_ref: from the state's time
 *                     (the integration runs forward only) to 36524 (UT1);
 *          orbit_id   the new orbit id (none on entry, none on error);
 *                     close it with ko_orbit_close;
 *          status 0 or -1.
 * ierr:    1 word (public index KO_ORBIT_CART_INIT_PRECISE_ID): codes 0 to 8
 *          as ko_orbit_cart_init (8 also when a file of the configuration
 *          cannot be loaded); 9 configuration absent or refused. */
long ko_orbit_cart_init_precise(long *sat_id, kl_model_id *model_id, kl_time_id *time_id,
                                long *time_ref, double *time, double pos[3], double vel[3],
                                long *abs_orbit, ko_precise_config *config, double *val_time0,
                                double *val_time1, ko_orbit_id *orbit_id, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
