/* Stand-in until the time-to-orbit conversion is built: every time is
 * refused, so a renumbering by time or by an orbit scenario fails cleanly. */
#include "ko_time_to_orbit.h"

extern "C" long ko_time_to_orbit(ko_orbit_id *, long *, double *, long *abs_orbit, long *seconds,
                                 long *microseconds, long ierr[1]) {
    if (ierr) ierr[0] = 0;
    if (abs_orbit) *abs_orbit = 0;
    if (seconds) *seconds = 0;
    if (microseconds) *microseconds = 0;
    return -1;
}
