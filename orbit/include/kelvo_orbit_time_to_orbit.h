/*
 * Times to orbit positions: the absolute orbit in which a processing time
 * (days since 2000-01-01 00:00) falls, and the time elapsed since that
 * orbit's ascending-node crossing (ANX).
 */
#ifndef KELVO_ORBIT_TIME_TO_ORBIT_H
#define KELVO_ORBIT_TIME_TO_ORBIT_H

#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ko_time_to_orbit: orbit position of a time.
 * Given:   orbit_id      an initialised orbit id;
 *          time_ref      reference of the time: 0 TAI, 1 UTC, 2 UT1, 3 GPS;
 *          time          days since 2000-01-01, in [-18262, 36524).
 * Returns: abs_orbit     absolute orbit;
 *          seconds       whole seconds since its ANX;
 *          microseconds  0 to 999999 (the offset rounded to the nearest
 *                        microsecond, 999999.5 and up carried to the next
 *                        second); a negative offset, before the first state
 *                        vector of a predicted list, gives negative seconds
 *                        and microseconds;
 *          status 0, +1 (warning) or -1 (error; outputs 0).
 * The ANX comes from the orbit data: the nodes of the orbital changes of an
 * orbit scenario and the mean orbits simulated between them (a time less than
 * 0.5 us before a node belongs to the new orbit), the mean-Keplerian orbits
 * through the state vectors of a predicted list (the node nearest a state in
 * the second half of its orbit starts the next orbit), the ANX list of an
 * interpolated list (a time on its first ANX is refused), the nodes of
 * two-line elements; for precise orbits (one state vector from
 * ko_orbit_cart_init_precise, precise lists) the last node that the precise
 * propagation crosses from the state vector before the time, to 1 cm in z.
 * ierr:    1 word (public index KO_TIME_TO_ORBIT_ID): 0 wrong time reference;
 *          1 orbit id not initialised; 2 time out of range; 3 time before the
 *          first orbital change; 4 the orbit could not be computed; 5 orbit
 *          mode with no orbit numbering (a predicted orbit fitted to DORIS
 *          data, a fixed position, a user list of state vectors); 6
 *          warning: time before the first state vector of a predicted list;
 *          7 warning: after its last; 8 warning: other warnings of a
 *          predicted list; 9 geostationary satellite; 10 SP3 lists. Code 11,
 *          the nearest element set more than a day away, returns +1 with no
 *          bit in the word. */
long ko_time_to_orbit(ko_orbit_id *orbit_id, long *time_ref, double *time, long *abs_orbit,
                      long *seconds, long *microseconds, long ierr[1]);
/* The same on the orbit id of a run; for a run id that names no initialised
 * run it returns -1 and writes nothing. */
long ko_time_to_orbit_run(long *run_id, long *time_ref, double *time, long *abs_orbit,
                          long *seconds, long *microseconds, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
