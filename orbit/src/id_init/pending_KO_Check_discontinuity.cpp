/* Stand-in until state vectors can be computed from an orbit id: the
 * discarded state vectors are not compared, only released. */
#include "ko_orbit_id_init.h"

extern "C" long KO_Check_discontinuity(ko_orbit_id *, double, kd_list *discarded, ko_err_struct *) {
    if (discarded) KD_List_clear(discarded);
    return -1;
}
