/* Stand-in until the precise propagation lands: no crossing can be searched. */
#include "ko_precise_anx.h"

// Clears each output whose pointer is given before failing, so a caller that walks or frees its
// results after the -1 finds a zero count and null arrays. The error structure is left unwritten.
extern "C" long KO_Propag_Precise_get_anxs(ko_orbit_id *, const long *, const double *,
                                           const double *, const long *, const double *,
                                           const double *, const long *, long *count,
                                           double **times, long **orbits, double ***pos,
                                           double ***vel, ko_err_struct *) {
    if (count) *count = 0;
    if (times) *times = nullptr;
    if (orbits) *orbits = nullptr;
    if (pos) *pos = nullptr;
    if (vel) *vel = nullptr;
    return -1;
}
