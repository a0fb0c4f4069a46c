/*
 * The attitude and atmosphere stand-ins of the ray tracer and the change
 * between the Roraz-fixed frames of two epochs.
 */
#include "kp_err.h"
#include "kp_services.h"
#include "services/services_ids.h"

#include "kl_change_cs.h"
#include "kl_time_init.h"

#include <cmath>
#include <cstdlib>
#include <new>

namespace {

using namespace kelvo::kp;

// Guards the other attitude functions: a null handle, an uninitialised id or an id of another type
// gives null, so the cast is made only once the type tag has matched.
kp_attitude_rec *attitude_record(kp_attitude_id *h) {
    if (!h || !KL_Id_init_status(h) || KL_Id_get_type(h) != KP_ID_TYPE_ATTITUDE) return nullptr;
    return static_cast<kp_attitude_rec *>(h->id);
}

// Exact comparison without tolerance: one instant written in two scales or formats counts as two
// epochs, and KP_EF_to_EF then runs the full conversion.
bool same_epoch(const kl_cs_time &a, const kl_cs_time &b) {
    return a.scale == b.scale && a.format == b.format && a.time == b.time;
}

/* Position, and the velocity and acceleration up to order where both records
 * hold them (a position-only record has no vectors behind them). */
void copy_vectors(const kl_cs_state *src, int order, kl_cs_state *dst) {
    // Vectors are 1-based here: elements 1 to 3 are used and index 0 is left alone.
    for (int i = 1; i <= 3; ++i)
        dst->vec.pos[i] = src->vec.pos[i];
    if (order >= 1 && src->vec.vel && dst->vec.vel)
        for (int i = 1; i <= 3; ++i)
            dst->vec.vel[i] = src->vec.vel[i];
    if (order >= 2 && src->vec.acc && dst->vec.acc)
        for (int i = 1; i <= 3; ++i)
            dst->vec.acc[i] = src->vec.acc[i];
}

} // namespace

extern "C" {

long KP_Attitude_init(kl_time_id *time_id, kl_model_id *model_id, long time_ref, double epoch,
                      kp_attitude_id *attitude_id) {
    // A handle already in use is refused, since overwriting its id would lose the record. The
    // finite test rejects NaN and infinite epochs.
    if (!attitude_id || kp_attitude_init_status(attitude_id) || !kl_time_ref_init_status(time_id) ||
        time_ref < 0 || time_ref > 3 || !std::isfinite(epoch))
        return -1;
    // Zeroed memory matters: the init flag starts at 0, so the test after KL_Id_init sees 1 only
    // if that call set it.
    auto *rec = static_cast<kp_attitude_rec *>(std::calloc(1, sizeof(kp_attitude_rec)));
    if (!rec) return -1;
    const long sat = -1;
    KL_Id_init(&sat, KP_ID_TYPE_ATTITUDE, rec);
    if (rec->header.init_flag != 1) {
        std::free(rec);
        return -1;
    }
    rec->time_ref = time_ref;
    rec->epoch = epoch;
    kp_attitude_id self{rec};
    // The model is optional: a null or uninitialised one is skipped and the attitude is linked to
    // the time id alone.
    const bool with_model = model_id && kl_model_init_status(model_id);
    if (KL_Link_ids(time_id->id, rec) != 0 || (with_model && KL_Link_ids(model_id->id, rec) != 0)) {
        KL_Id_close(&self); /* removes the links made and the mutex */
        std::free(rec);
        return -1;
    }
    // The caller's handle is set last, so every failure above leaves it as it was.
    attitude_id->id = rec;
    return 0;
}

long KP_Attitude_close(kp_attitude_id *attitude_id) {
    kp_attitude_rec *rec = attitude_record(attitude_id);
    // The id must be closed while the record still exists. If closing is refused, the record stays
    // allocated and the handle keeps pointing to it.
    if (!rec || KL_Id_close(attitude_id) != 0) return -1;
    std::free(rec);
    attitude_id->id = nullptr;
    return 0;
}

long kp_attitude_init_status(kp_attitude_id *attitude_id) {
    return attitude_record(attitude_id) ? 1 : 0;
}

kl_model_id kp_attitude_get_model_id(kp_attitude_id *attitude_id) {
    kp_attitude_rec *rec = attitude_record(attitude_id);
    return kl_model_id{rec ? KL_Get_used_id(rec, KL_ID_TYPE_MODEL) : nullptr};
}

kl_time_id kp_attitude_get_time_id(kp_attitude_id *attitude_id) {
    kp_attitude_rec *rec = attitude_record(attitude_id);
    return kl_time_id{rec ? KL_Get_used_id(rec, KL_ID_TYPE_TIME) : nullptr};
}

long KP_Atmos_init(kp_atmos_id *atmos_id) {
    if (!atmos_id || kp_atmos_init_status(atmos_id)) return -1;
    auto *rec = static_cast<kp_atmos_rec *>(std::calloc(1, sizeof(kp_atmos_rec)));
    if (!rec) return -1;
    rec->init_flag = 1;
    atmos_id->id = rec;
    return 0;
}

long KP_Atmos_close(kp_atmos_id *atmos_id) {
    if (!kp_atmos_init_status(atmos_id)) return -1;
    std::free(atmos_id->id);
    // With the id null, a second close fails the status test and returns -1 instead of freeing
    // twice.
    atmos_id->id = nullptr;
    return 0;
}

long kp_atmos_init_status(kp_atmos_id *atmos_id) {
    return atmos_id && atmos_id->id && static_cast<kp_atmos_rec *>(atmos_id->id)->init_flag == 1;
}

// The change goes through GEO_MEAN_2000: source frame to mean of 2000 at src, then back to
// Roraz-fixed at tgt. The input is copied before out is written, so in and out may be the same
// record, which KP_Rotate_with_light_travel_time relies on.
long KP_EF_to_EF(kl_model_id *model_id, kl_time_id *time_id, kl_cs_time src, kl_cs_time tgt,
                 const kl_cs_state *in, long deriv, kl_cs_state *out, kl_err_struct *err) {
    kelvo_err_data kctx;
    KP_Init_err_data(ef_to_ef::kId, err, nullptr, 0, &kctx);
    // Clamps the order to 0..2: deriv 5 gives 2, deriv -3 gives 0.
    const int order = deriv >= 2 ? 2 : (deriv == 1 ? 1 : 0);
    if (!in || !out || !in->vec.pos || !out->vec.pos)
        return KP_Store_function_error(&kctx, ef_to_ef::kToGm2000, nullptr);
    kelvo::CsState ef(RORAZ_FIXED, order), gm(GEO_MEAN_2000, order);
    copy_vectors(in, order, ef.get());
    // Equal epochs return the plain copy, free of rounding from two conversions and without using
    // the model or time id.
    if (same_epoch(src, tgt)) {
        copy_vectors(ef.get(), order, out);
        out->frame = RORAZ_FIXED;
        return 0;
    }
    kl_err_struct local;
    if (KL_Change_CoordinateSystem(model_id, time_id, order, &src, ef.get(), GEO_MEAN_2000,
                                   gm.get(), &local) != 0)
        return KP_Store_function_error(&kctx, ef_to_ef::kToGm2000, nullptr);
    // The working record ef is reused for the result, as its source values are no longer needed;
    // out stays untouched if this step fails.
    if (KL_Change_CoordinateSystem(model_id, time_id, order, &tgt, gm.get(), RORAZ_FIXED, ef.get(),
                                   &local) != 0)
        return KP_Store_function_error(&kctx, ef_to_ef::kToTargetEf, nullptr);
    copy_vectors(ef.get(), order, out);
    out->frame = RORAZ_FIXED;
    return 0;
}

} // extern "C"
