/* The model and time ids of the orbit id that owns a propagation id, for the
 * propagators' frame and time conversions (none when it has no owner). */
#ifndef KO_PROPAG_OWNER_IDS_H
#define KO_PROPAG_OWNER_IDS_H

#include "ko_err.h"
#include "ko_orbit_id.h"
#include "ko_propag.h"
#include "propag/propag_ids.h"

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

/* The codes a propagator stores when its reference must move. */
struct ReinitCodes {
    long out_of_validity; /* the time lies outside the orbit id's validity */
    long reinit;          /* the new reference failed */
    long warnings;        /* warning: the new reference came with warnings */
};

/* Moves the reference when t (UT1) left its validity by more than 1 us; the moved
 * one must cover t within `inner` days. -1, +1 or 0 with the propagator's codes. */
inline long move_reference(ko_propag_id *propag_id, double t, double inner,
                           const ReinitCodes &codes, ko_err_data *ctx) {
    constexpr double kOuter = 1.157e-11; /* days: 1 us */
    ko_err_struct local;
    const long s = KO_Reinit_propag(t, kOuter, inner, propag_id, &local);
    if (s < 0) {
        const bool stuck =
            KO_Err_stored(reinit_propag::kId, reinit_propag::kOutOfValidity, &local) == 1;
        return KO_Store_function_error(ctx, stuck ? codes.out_of_validity : codes.reinit, nullptr);
    }
    if (s > 0) return KO_Store_function_error(ctx, codes.warnings, nullptr);
    return 0;
}

} // namespace kelvo::ko

#endif
