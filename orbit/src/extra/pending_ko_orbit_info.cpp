/* Node of an orbit from the orbit information, for the precise model when its
 * node caches do not hold the state's orbit. Until the orbit information is
 * available this reports that the node cannot be had. */
#include "extra/extra_support.h"

namespace kelvo::ko {

long extra_orbit_node(ko_orbit_id *, long, double *, double *) {
    return -1;
}

} // namespace kelvo::ko
