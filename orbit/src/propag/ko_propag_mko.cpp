/*
 * The mean-Keplerian data of a propagation id from one reference state: the
 * state's node and mean orbit, and the id's last state set to the reference.
 */
#include "kl_time_conv.h"
#include "kl_time_init.h"
#include "ko_propag.h"
#include "propag/propag_ids.h"

#include <cstring>

namespace {

using namespace kelvo::ko;

// First day accepted for a reference state, in UT1 days of MJD2000; the bound itself is inside the
// range.
constexpr double kFirstDay = -18262.0;
constexpr double kLastDay = 36524.0;

} // namespace

extern "C" {

// The outputs other than ut1 go straight to the initialisation, so after a failure there they may
// be partly written, while ut1 is set only on success. mko must point to a record, because its
// coef member is passed on as well.
long KO_Propag_cart_init_MKO(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double time,
                             const double pos[3], const double vel[3], double *ut1, ko_mko_rec *mko,
                             kl_kepl_elements *osc, double acc[3], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(cart_init_mko::kId, err, nullptr, 0, &ctx);
    double t = 0.0;
    kl_err_struct terr;
    if (KL_Get_time_in_ref(time_id, static_cast<int>(time_ref), 2, time, &t, &terr) != 0)
        return KO_Store_function_error(&ctx, cart_init_mko::kTimeTransformation, nullptr);
    // Written as a negated test so that a NaN time is refused too. -18262.0 passes, and 36524.0 is
    // already out of range.
    if (!(t >= kFirstDay && t < kLastDay))
        return KO_Store_function_error(&ctx, cart_init_mko::kTimeRange, nullptr);
    // The vectors handed over count from 1: pos[0] goes to p[1] and element 0 stays zero.
    double p[4] = {0, pos[0], pos[1], pos[2]}, v[4] = {0, vel[0], vel[1], vel[2]};
    double a[4] = {0, 0, 0, 0};
    const kl_cs_state in{RORAZ_FIXED, {1, p, v, a}};
    const kl_cs_time at{KL_SCALE_UT1, KL_CS_MJD2000, t};
    ko_err_struct local;
    const long status =
        KO_KELVO_Init_MKO(model_id, time_id, 1, &at, &in, mko, osc, acc, mko->coef, &local);
    // Only a negative status stops here; a positive one still completes the record and is returned
    // to the caller.
    if (status < 0) return KO_Store_function_error(&ctx, cart_init_mko::kInitialise, nullptr);
    mko->last_mean = mko->mean;
    mko->correction_mode = 2;
    *ut1 = t;
    return status;
}

long KO_Propag_data(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double time,
                    const double pos[3], const double vel[3], double *val_start, double *val_stop,
                    ko_propag_rec *record, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(propag_data::kId, err, nullptr, 0, &ctx);
    kl_kepl_elements osc{};
    double acc[3] = {0, 0, 0}, ut1 = 0.0;
    ko_err_struct local;
    const long status = KO_Propag_cart_init_MKO(model_id, time_id, time_ref, time, pos, vel, &ut1,
                                                &record->mko, &osc, acc, &local);
    if (status < 0) return KO_Store_function_error(&ctx, propag_data::kCartInit, nullptr);
    // The validity is the full accepted range, whatever the reference time, and it is set only
    // once the initialisation has succeeded.
    record->ref_validity = {2, kFirstDay, kLastDay};
    *val_start = kFirstDay;
    *val_stop = kLastDay;
    // Keeps the converted UT1 time, not the caller's, which may be in another time reference.
    record->time = ut1;
    std::memcpy(record->pos, pos, sizeof record->pos);
    std::memcpy(record->vel, vel, sizeof record->vel);
    std::memcpy(record->acc, acc, sizeof record->acc);
    const double el[6] = {osc.a, osc.e, osc.i, osc.raan, osc.w, osc.m};
    std::memcpy(record->osc_elements, el, sizeof el);
    return status;
}

} // extern "C"
