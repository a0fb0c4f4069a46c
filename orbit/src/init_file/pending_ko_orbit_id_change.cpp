/* Stand-in until the orbit change lands: every renumbering is refused and the
 * orbit id left as it was. */
#include "kelvo_orbit_change.h"

extern "C" long ko_orbit_id_change(ko_orbit_id *, ko_orbit_id_change_data *, long ierr[1]) {
    if (ierr) ierr[0] = 0;
    return -1;
}
