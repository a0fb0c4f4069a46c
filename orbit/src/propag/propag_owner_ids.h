/* The model and time ids of the orbit id that owns a propagation id, for the
 * propagators' frame and time conversions (none when it has no owner). */
#ifndef KO_PROPAG_OWNER_IDS_H
#define KO_PROPAG_OWNER_IDS_H

#include "ko_orbit_id.h"
#include "ko_propag.h"

namespace kelvo::ko {

struct PropagOwnerIds {
    kl_model_id model{nullptr};
    kl_time_id time{nullptr};
    explicit PropagOwnerIds(const ko_propag_id *propag_id) {
        ko_orbit_id orbit{KO_Propag_get_orbit_id(propag_id)};
        if (orbit.id) {
            model = ko_orbit_get_model_id(&orbit);
            time = ko_orbit_get_time_id(&orbit);
        }
    }
};

} // namespace kelvo::ko

#endif
