/*
 * The propagation dispatch: the state of an orbit id from its propagation
 * sub-id, by the units digit of the model code, with the propagators'
 * outcomes turned into the dispatch's own codes.
 */
#include "ko_osv.h"
#include "ko_precise_propag.h"
#include "ko_tle_orbit.h"
#include "osv/osv_ids.h"
#include "tle/tle_ids.h"

#include <algorithm>

namespace {

using namespace kelvo::ko;

/* A warning of the element-set propagator: its one-day warning is told apart. */
long tle_warning(const ko_err_struct &local, ko_err_data *ctx) {
    const bool far = KO_Err_stored(propag_tle::kId, propag_tle::kOverOneDay, &local) == 1;
    return KO_Store_function_error(ctx, far ? propag::kTleOverOneDay : propag::kWarnings, nullptr);
}

} // namespace

extern "C" long ko_propag(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          double pos[3], double vel[3], double acc[3], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(propag::kId, err, nullptr, 0, &ctx);
    ko_err_struct local;
    if (!time_ref || KO_Check_time_ref(time_ref, &local) < 0)
        return KO_Store_function_error(&ctx, propag::kWrongInput, nullptr);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !KO_Propag_init_status(&r->propag) || !time || !pos || !vel || !acc)
        return KO_Store_function_error(&ctx, propag::kNotInit, nullptr);
    auto *rec = static_cast<ko_propag_rec *>(r->propag.id);

    // A geostationary satellite stays where its one state vector puts it.
    if (r->header.mode == KO_ORBIT_INIT_GEO_MODE) {
        if (!r->osv || r->num_rec < 1)
            return KO_Store_function_error(&ctx, propag::kNotInit, nullptr);
        rec->orbit = 0;
        rec->time = *time;
        std::copy(r->osv[0].pos, r->osv[0].pos + 3, pos);
        std::copy(r->osv[0].vel, r->osv[0].vel + 3, vel);
        std::fill(acc, acc + 3, 0.0);
        return 0;
    }

    long s = 0;
    switch (KO_Propag_base_model(rec->header.mode)) {
    case KO_PROPAG_MODEL_MEAN_KEPL:
        s = KO_propag_MKO(&r->propag, time_ref, time, pos, vel, acc, &local);
        if (s < 0) return KO_Store_function_error(&ctx, propag::kMeanKepler, nullptr);
        return s > 0 ? KO_Store_function_error(&ctx, propag::kWarnings, nullptr) : 0;
    case KO_PROPAG_MODEL_TLE:
        s = KO_Propag_TLE(&r->propag, time_ref, time, pos, vel, acc, &local);
        if (s < 0) return KO_Store_function_error(&ctx, propag::kTle, nullptr);
        return s > 0 ? tle_warning(local, &ctx) : 0;
    case KO_PROPAG_MODEL_PRECISE:
        // A warning of the precise propagator (its reference moved) is not passed on.
        s = KO_Propag_precise(&r->propag, time_ref, time, pos, vel, acc, &local);
        return s < 0 ? KO_Store_function_error(&ctx, propag::kPrecise, nullptr) : 0;
    default:
        // Models 1 and 4 compute no state: the outputs stay as they are.
        return 0;
    }
}
