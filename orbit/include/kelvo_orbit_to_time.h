/*
 * Orbit positions to times: an absolute orbit and the time elapsed since its
 * ascending-node crossing (ANX) to a processing time (days since 2000-01-01
 * 00:00).
 */
#ifndef KELVO_ORBIT_TO_TIME_H
#define KELVO_ORBIT_TO_TIME_H

#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ko_orbit_to_time: time of an orbit position.
 * Given:   orbit_id      an initialised orbit id;
 *          abs_orbit     absolute orbit (from 1);
 *          seconds       whole seconds since the orbit's ANX (from 0);
 *          microseconds  0 to 999999;
 *          time_ref      reference of the result: 0 TAI, 1 UTC, 2 UT1, 3 GPS.
 * Returns: time (0.0 on error); status 0 or -1.
 * The ANX comes from the orbit data: orbit scenarios (the orbit's node from
 * its orbital change; an offset up to 0.5 ms past the nodal period gives the
 * next node, more is refused), the mean orbit through the orbit's first state
 * vector of a predicted list, the ANX list of an interpolated list, the node
 * of two-line elements; for precise orbits (one state vector from
 * ko_orbit_cart_init_precise, precise lists) the node that the precise
 * propagation crosses from the last state vector before the orbit, to 1 cm
 * in z.
 * ierr:    1 word (public index KO_ORBIT_TO_TIME_ID): 0 wrong time reference;
 *          1 orbit below 1; 2 orbit id not initialised; 3 offset beyond the
 *          nodal period; 4 orbit before the first orbital change; 5 negative
 *          seconds; 6 microseconds out of range; 7 the time could not be
 *          computed (also orbit modes with no orbit numbering, such as a
 *          single state vector, and lists with no entry for the orbit); 8 time
 *          conversion failed; 9 geostationary satellite; 10 SP3 lists. */
long ko_orbit_to_time(ko_orbit_id *orbit_id, long *abs_orbit, long *seconds, long *microseconds,
                      long *time_ref, double *time, long ierr[1]);
/* The same on the orbit id of a run; for a run id that names no initialised
 * run it returns -1 and writes nothing. */
long ko_orbit_to_time_run(long *run_id, long *abs_orbit, long *seconds, long *microseconds,
                          long *time_ref, double *time, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
