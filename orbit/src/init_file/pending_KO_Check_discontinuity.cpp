/* Stand-in until the discontinuity check lands: the discarded state vectors
 * are dropped unchecked and the check reports that it could not run. */
#include "ko_orbit_id.h"

extern "C" long KO_Check_discontinuity(ko_orbit_id *, double, kd_list *discarded, ko_err_struct *) {
    if (discarded) KD_List_clear(discarded);
    return -1;
}
