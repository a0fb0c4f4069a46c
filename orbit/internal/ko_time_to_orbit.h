/* Times to orbit positions: the absolute orbit of a time and the time elapsed
 * since that orbit's ascending node. */
#ifndef KO_TIME_TO_ORBIT_H
#define KO_TIME_TO_ORBIT_H

#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ko_time_to_orbit: absolute orbit, whole seconds and microseconds since its
 * ANX of *time (days since 2000) in *time_ref (0 TAI, 1 UTC, 2 UT1, 3 GPS).
 * 0, +1 or -1; ierr 1 word (public index KO_TIME_TO_ORBIT_ID). */
long ko_time_to_orbit(ko_orbit_id *orbit_id, long *time_ref, double *time, long *abs_orbit,
                      long *seconds, long *microseconds, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
