/*
 * The reference state(s) of a propagation id, taken from its orbit id's data
 * near a requested time or orbit.
 */
#ifndef KO_REFSTATE_H
#define KO_REFSTATE_H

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

#ifdef __cplusplus
}
#endif

#endif
