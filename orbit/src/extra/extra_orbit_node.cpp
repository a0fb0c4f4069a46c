/* Node of an orbit from the orbit information, for the precise model when its
 * node caches do not hold the state's orbit. */
#include "extra/extra_support.h"
#include "kelvo_orbit_info.h"

namespace kelvo::ko {

namespace {
/* Slots of the orbit information: the ANX time (UTC) and the orbit's
 * duration (s). */
constexpr int kInfoAnxTime = 5, kInfoDuration = 24;
} // namespace

long extra_orbit_node(ko_orbit_id *orbit_id, long abs_orbit, double *anx_utc, double *period) {
    double info[26] = {};
    long ierr[1];
    if (ko_orbit_info(orbit_id, &abs_orbit, info, ierr) < 0) return -1;
    *anx_utc = info[kInfoAnxTime];
    *period = info[kInfoDuration];
    return 0;
}

} // namespace kelvo::ko
