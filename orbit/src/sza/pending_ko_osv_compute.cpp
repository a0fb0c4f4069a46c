/* Stand-in until the state-vector computation lands: every request fails. */
#include "kelvo_orbit_osv.h"

extern "C" long ko_osv_compute(ko_orbit_id *, long *, long *, double *, double *, double *,
                               double *, long ierr[1]) {
    if (ierr) ierr[0] = static_cast<long>(1UL << (8 * sizeof(long) - 1));
    return -1;
}
