/*
 * Orbit information: 26 numbers that describe one absolute orbit of an orbit
 * id (repeat cycle, MLST, ascending node, elements, duration, spacecraft
 * midnight), and the switch of the spacecraft-midnight computation.
 */
#ifndef KELVO_ORBIT_INFO_H
#define KELVO_ORBIT_INFO_H

#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Number of results of ko_orbit_info. */
#define KO_ORBIT_INFO_NUM_RESULTS 26

/* ko_orbit_info: the ascending node (ANX) and the description of one orbit.
 *   Given:   orbit_id   an initialised orbit id, not of a geostationary satellite
 *            abs_orbit  absolute orbit
 *   Returned: result[26]:
 *             0  repeat cycle (days)     \  of the governing orbital change for
 *             1  cycle length (orbits)    > orbit scenario modes (1, 3, 8);
 *             2  MLST drift (s/day)      /  0 for every other mode
 *             3  MLST at the ANX (hours, [0, 24))
 *             4  geodetic longitude of the ANX (deg, [0, 360))
 *             5  ANX time, UTC (days since 2000-01-01)
 *             6-8, 9-11  ANX position (m) and velocity (m/s), RORAZ_FIXED
 *             12-17  mean Keplerian elements at the ANX: a (m), e, i, RAAN,
 *                    argument of perigee, mean anomaly (deg)
 *             18-23  osculating Keplerian elements at the ANX, same order
 *             24  orbit duration (s): the nodal period, or the time to the next ANX
 *             25  spacecraft midnight, UTC (days); 0 unless configured on
 *            Results 0 to 24 are written together at the end of the orbit's
 *            computation; an error before then leaves the array as it was.
 *   Returns: 0; +1 with warning 6 (no night found within two orbits from the
 *            ANX; result 25 is 0); -1 with code 0 (orbit id not initialised),
 *            1 (orbit outside the data), 2 (the orbit's computation failed),
 *            3 (geostationary satellite), 4 (orbit mode without this function:
 *            SP3, fixed position, user list) or 5 (spacecraft midnight).
 *   ierr:    1 word (public index KO_ORBIT_INFO_ID). */
long ko_orbit_info(ko_orbit_id *orbit_id, long *abs_orbit, double result[26], long ierr[1]);

/* ko_orbit_info_run: ko_orbit_info on the orbit id of a run. A run id that
 * names no initialised run gives -1 with nothing written, not even ierr. */
long ko_orbit_info_run(long *run_id, long *abs_orbit, double result[26], long ierr[1]);

/* ko_orbit_info_configure: switches a computation of ko_orbit_info.
 *   Given:   orbit_id  an initialised orbit id
 *            item      0: the spacecraft midnight (result 25), the only item
 *            option    0 off (after initialisation), 1 on
 *   Returns: 0; -1 with code 0 (orbit id not initialised), 1 (option not 0
 *            or 1) or 2 (item not 0), the orbit id unchanged.
 *   ierr:    1 word (public index KO_ORBIT_INFO_CONFIGURE_ID). */
long ko_orbit_info_configure(ko_orbit_id *orbit_id, long *item, long *option, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
