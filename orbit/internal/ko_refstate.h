/*
 * The reference state(s) of a propagation id, taken from its orbit id's data
 * near a requested time or orbit.
 */
#ifndef KO_REFSTATE_H
#define KO_REFSTATE_H

#include "ko_mko.h"
#include "ko_orbit_id.h"
#include "ko_tle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reference selectors: 1 by time, 2 by orbit, 3 from the start of the data. */
enum { KO_REF_BY_TIME = 1, KO_REF_BY_ORBIT = 2, KO_REF_FROM_START = 3 };

/* Search outcomes: data on both sides of the request, request before the
 * first usable data, request after the last. */
enum { KO_REF_INSIDE = 0, KO_REF_BEFORE = 1, KO_REF_AFTER = 2 };

/* Up to two references (Roraz-fixed, m and m/s; times in time_ref, UT1 for a
 * reference other than 0 to 2) for propagation model `model`, chosen by the
 * orbit id's mode: the first state vector (modes 2, 7, 33, 38, 39), the
 * nearest of a predicted list (4, 9; two for automatic models), the element
 * set (11, 40, 41; block in tle), the state before the time of a precise list
 * (34 to 37). *orbit: the request by orbit, and the first reference's orbit
 * out. *n_ref: references found. 0, +1 (warning 8) or -1 (codes 0 to 5, 7).
 * Function ID 22. */
long KO_Get_state_vector(ko_orbit_id *orbit_id, long model, long selector, long time_ref,
                         double time, long *orbit, double times[2], double pos[2][3],
                         double vel[2][3], long *outcome, long *n_ref, ko_tle_elements *tle,
                         ko_err_struct *err);

/* The simulated mean orbit and Roraz-fixed state at an ascending node of an
 * orbital change: of the given orbit (selector other than 1), or, by time
 * (selector 1, time in time_ref), of the node nearest the time (choice 0) or
 * the last one at or before it (choice 1). The inclination variant (drift
 * modes 1, 11) keeps the inclination of the change's ANX data. state: the
 * record (ANX time UT1); *orbit_out its orbit; *anx_time the ANX time in
 * time_ref. 0, +1 (a warning of the state generation) or -1 (codes 0 to 3).
 * Function ID 23. */
long KO_Init_ANX(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, long selector,
                 long time_ref, double time, long orbit, long choice, const kd_osf_rec *osf,
                 const ko_osf_anx_rec *anx, ko_mko_rec *state, long *orbit_out, double *anx_time,
                 ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
