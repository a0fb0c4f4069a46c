/*
 * The orbit number of a mean-Keplerian node found from a state vector: the
 * node search goes to the nearest crossing, which for a state in the second
 * half of its orbit is the start of the next orbit.
 */
#include "ko_mko.h"

extern "C" {

long KO_Mko_node_orbit(const ko_mko_rec *mko, double state_ut1, long state_orbit) {
    const double ahead_s = (mko->anx_time.time - state_ut1) * 86400.0;
    return ahead_s > KO_MKO_SAME_NODE_S ? state_orbit + 1 : state_orbit;
}

} // extern "C"
