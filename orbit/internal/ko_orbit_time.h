/* Steps of the orbit-to-time conversion: the ANX time of an absolute orbit,
 * by the kind of orbit data, plus seconds and microseconds after it. */
#ifndef KO_ORBIT_TIME_H
#define KO_ORBIT_TIME_H

#include "ko_err.h"
#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Orbit scenario data (modes 1, 3, 8), result in TAI (*time_ref = 0). An
 * offset up to 0.5 ms past the nodal period gives the next ANX (warning 3);
 * more is code 2. A change's first orbit takes the change's node and nodal
 * period; later orbits those of the mean orbit simulated for them. -1 with
 * codes 0, 1, 2 or 4 (that simulation failed). Function ID 52. */
long KO_Orbit_to_time_OSF(ko_orbit_id *orbit_id, long orbit, long seconds, long microseconds,
                          long *time_ref, double *time, ko_err_struct *err);
/* Predicted lists (modes 2, 4, 9), UT1: the ANX of the mean-Keplerian orbit
 * through the first state vector of the orbit; when that node starts the next
 * orbit (a state past half its orbit), the node of the state before when it
 * is the orbit's, else one nodal period earlier, as time to orbit counts it.
 * -1 with codes 0 to 2; an orbit within the list that no state vector
 * carries is code 2. Function ID 53. */
long KO_Orbit_to_time_POF(ko_orbit_id *orbit_id, long orbit, long seconds, long microseconds,
                          long *time_ref, double *time, ko_err_struct *err);
/* Interpolated lists (modes 5, 6, 32), UT1, from the orbit id's ANX list;
 * warning 2 past the orbit's duration. -1 with codes 0 or 1 (an orbit within
 * the list with no entry is code 1). Function ID 54. */
long KO_Orbit_to_time_ROF(ko_orbit_id *orbit_id, long orbit, long seconds, long microseconds,
                          long *time_ref, double *time, ko_err_struct *err);
/* Precise state-vector lists (modes 33 to 38), in *time_ref (read as the
 * reference wanted and left as it is): the node of the orbit that the precise
 * propagation crosses from the last state vector before it (or from the
 * orbit's own on the node, |z| < 1e-4 m), left in the propagation id's ANX
 * cache. -1 with code 0 (not a precise model), 1 (time conversion), 2 (node
 * search failed, or its last crossing is not of the orbit) or 3 (no state
 * vector to start from). Function ID 56. */
long KO_Orbit_to_time_Propag_Precise(ko_orbit_id *orbit_id, long orbit, long seconds,
                                     long microseconds, long *time_ref, double *time,
                                     ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
