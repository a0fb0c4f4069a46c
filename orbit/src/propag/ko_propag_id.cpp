/*
 * Lifecycle of the propagation id: model codes, creation of the record,
 * closing, the deep copy and the last-state getter. The model data of each
 * propagator are built and copied by the propagator's own family.
 */
#include "ko_propag.h"
#include "ko_tle_orbit.h"
#include "propag/propag_ids.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace kelvo::ko;

// A null handle and a handle without a record both give null. The header is not checked here, so
// callers test KO_Propag_init_status before they dereference the result.
ko_propag_rec *record_of(const ko_propag_id *h) {
    return h ? static_cast<ko_propag_rec *>(h->id) : nullptr;
}

/* Models 3 and 13 own a gravity model. */
bool is_precise(long model) {
    // No automatic form is tested because KO_Check_propag_model refuses 103 and 113.
    return model == KO_PROPAG_MODEL_PRECISE ||
           model == KO_PROPAG_MODEL_PRECISE + KO_PROPAG_MODEL_DOUBLE;
}

/* Everything a record owns, then the record; its header is already closed.
 * The precise tables are freed by the sizes they were built with. */
void release(ko_propag_rec *rec) {
    // free accepts null, so a record without a second mean-Keplerian record, or a half-built copy,
    // can be released too.
    std::free(rec->mko2);
    KO_Tle_nodes_free(rec->tle_nodes);
    // The header's mode decides whether the precise tables are freed, so it must still be intact
    // at this point.
    if (is_precise(rec->header.mode)) KO_Free_propag_precise(rec);
    std::free(rec);
}

} // namespace

extern "C" {

// Strips the automatic hundred, then the double ten: 111 becomes 11 and then 1, while 13 becomes
// 3.
long KO_Propag_base_model(long model) {
    long base = model > 99 ? model - 100 : model;
    if (base > 9) base -= 10;
    return base;
}

// Integer division keeps only the hundreds: 110 gives 1, 13 gives 0.
long KO_Propag_is_auto(long model) {
    return model / 100 == 1 ? 1 : 0;
}

// The remainder drops the automatic hundred first, so 110 leaves 10 and counts as double, while
// 101 leaves 1 and does not.
long KO_Propag_is_double(long model) {
    return model % 100 > 9 ? 1 : 0;
}

long KO_Check_propag_model(const long *model, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(check_propag_model::kId, err, nullptr, 0, &ctx);
    // Not every combination exists: the automatic forms cover base models 0 and 1 only, and base
    // model 4 has no double form, so 102 and 14 are refused.
    static constexpr long accepted[] = {0, 1, 2, 3, 4, 10, 11, 12, 13, 100, 101, 110, 111};
    for (long m : accepted)
        if (*model == m) return 0;
    return KO_Store_function_error(&ctx, check_propag_model::kWrongModel, nullptr);
}

long KO_Check_time_ref(const long *time_ref, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(check_time_ref::kId, err, nullptr, 0, &ctx);
    if (*time_ref >= -1 && *time_ref <= 3) return 0;
    return KO_Store_function_error(&ctx, check_time_ref::kWrongRef, nullptr);
}

// Zeroed memory matters: init_flag starts at 0, so KO_Propag_init_status rejects the record until
// its header is initialised, and the owned pointers start out null. The caller owns the result.
long KO_Propag_id_alloc(ko_propag_rec **record) {
    *record = static_cast<ko_propag_rec *>(std::calloc(1, sizeof(ko_propag_rec)));
    return *record ? 0 : -1;
}

long KO_Propag_init_status(const ko_propag_id *propag_id) {
    const ko_propag_rec *r = record_of(propag_id);
    // The type test keeps an initialised id of another kind from being read as a propagation
    // record.
    return (r && r->header.init_flag == 1 && r->header.id_type == KL_ID_TYPE_PROPAG) ? 1 : 0;
}

long KO_Propag_get_data(const ko_propag_id *propag_id, ko_propag_data *data) {
    if (!KO_Propag_init_status(propag_id)) return -1;
    const ko_propag_rec &r = *record_of(propag_id);
    data->double_state = r.double_state;
    data->correction_mode = r.mko.correction_mode;
    data->state_time_ref = r.state_time_ref;
    data->ref_validity = r.ref_validity;
    data->orbit = r.orbit;
    data->sec_anx = r.sec_anx;
    data->time = r.time;
    std::memcpy(data->pos, r.pos, sizeof r.pos);
    std::memcpy(data->vel, r.vel, sizeof r.vel);
    std::memcpy(data->acc, r.acc, sizeof r.acc);
    ko_orbit_id orbit{KO_Propag_get_orbit_id(propag_id)};
    // Only a negative status fails; a positive one is returned as 0. On failure the fields above
    // have already been filled.
    return KO_Propag_osc_elements(&r, &orbit, data->osc_elements) < 0 ? -1 : 0;
}

long KO_Propag_get_sat_id(const ko_propag_id *propag_id) {
    return KO_Propag_init_status(propag_id) ? record_of(propag_id)->header.sat_id : -1;
}

// Gives the full model code, such as 13, not its base model 3.
long KO_Propag_get_model(const ko_propag_id *propag_id) {
    return KO_Propag_init_status(propag_id) ? record_of(propag_id)->header.mode : -1;
}

void *KO_Propag_get_orbit_id(const ko_propag_id *propag_id) {
    return KO_Propag_init_status(propag_id) ? KL_Get_used_id(propag_id->id, KL_ID_TYPE_ORBIT)
                                            : nullptr;
}

long KO_propag_close(ko_propag_id *propag_id, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(propag_close::kId, err, nullptr, 0, &ctx);
    // The status test comes first, so KL_Id_close sees only a valid id. If closing fails, the
    // record is not freed and the handle keeps it.
    if (!KO_Propag_init_status(propag_id) || KL_Id_close(propag_id) != 0)
        return KO_Store_function_error(&ctx, propag_close::kWrongId, nullptr);
    release(record_of(propag_id));
    // A second close of the same handle then ends in kWrongId instead of freeing the record twice.
    propag_id->id = nullptr;
    return 0;
}

/* A bitwise copy of the record with every owned table replaced by one of its
 * own (second mean-Keplerian record, gravity model, node table), then a
 * header of its own (new mutex, empty links). */
long KO_Copy_propag_id(const ko_propag_id *source, ko_propag_id *target) {
    // A target that already holds a record is refused, since overwriting its pointer would lose
    // that record.
    if (!KO_Propag_init_status(source) || !target || target->id) return -1;
    const ko_propag_rec &src = *record_of(source);
    ko_propag_rec *copy = nullptr;
    if (KO_Propag_id_alloc(&copy) != 0) return -1;
    *copy = src;
    // These three members still point at the source's tables after the bitwise copy. They are
    // cleared before the first step that can fail, because release would otherwise free what the
    // source owns.
    copy->mko2 = nullptr;
    copy->gravity = ko_gravity_model{};
    copy->tle_nodes = nullptr;
    if (KO_Tle_nodes_copy(src.tle_nodes, &copy->tle_nodes) != 0) {
        release(copy);
        return -1;
    }
    // The precise model keeps no second mean-Keplerian record, as KO_propag_init leaves mko2 null
    // for it, so the two branches exclude each other.
    if (is_precise(src.header.mode)) {
        if (KO_Copy_propag_precise(&src, copy) != 0) {
            release(copy);
            return -1;
        }
    } else if (src.mko2) {
        copy->mko2 = static_cast<ko_mko_rec *>(std::malloc(sizeof(ko_mko_rec)));
        if (!copy->mko2) {
            release(copy);
            return -1;
        }
        std::memcpy(copy->mko2, src.mko2, sizeof(ko_mko_rec));
    }
    // The copied mutex and link lists belong to the source; the copy must drop them before its own
    // header is set up.
    copy->header.mutex = nullptr;
    KD_List_init(&copy->header.users, sizeof(void *));
    KD_List_init(&copy->header.used, sizeof(void *));
    const long sat = copy->header.sat_id;
    // Held across KL_Id_init and written back afterwards, so that the copy reports the same model
    // as its source and release picks the right tables.
    const int32_t mode = copy->header.mode, instances = copy->header.instances;
    KL_Id_init(&sat, KL_ID_TYPE_PROPAG, copy);
    if (copy->header.init_flag != 1) {
        std::fprintf(stderr, "ERROR in KL_Copy_id: Could not create the mutex (%i)\n", 604);
        release(copy);
        return -1;
    }
    copy->header.mode = mode;
    copy->header.instances = instances;
    // Set last, so a failed copy leaves the target handle empty.
    target->id = copy;
    return 0;
}

} // extern "C"
