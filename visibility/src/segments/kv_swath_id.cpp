/* The swath id's links to its attitude ids, and the swath id itself: a header of
 * its own type (the swath data lies with readers outside this library). */
#include "kv_segments.h"

#include <cstdlib>

namespace {

// Creates and frees the swath id's header record and keeps it linked to attitude ids. The check
// compares the linked ids with those of an attitude definition; the update drops the old links and
// sets new ones. This order of types must match the given arrays in both functions, which pair by
// index.
constexpr long kAttitudeTypes[3] = {KL_ID_TYPE_SAT_NOM_ATT, KL_ID_TYPE_SAT_ATT,
                                    KL_ID_TYPE_INSTR_ATT};

} // namespace

extern "C" {

long KV_Swath_id_init(long sat_id, kv_swath_id *swath_id) {
    if (!swath_id || KL_Id_init_status(swath_id)) return -1;
    auto *rec = static_cast<kv_swath_id_rec *>(std::calloc(1, sizeof(kv_swath_id_rec)));
    if (!rec) return -1;
    KL_Id_init(&sat_id, KV_ID_TYPE_SWATH, rec);
    // The record starts zeroed, so the flag is 1 only if KL_Id_init set it.
    if (rec->header.init_flag != 1) {
        std::free(rec);
        return -1;
    }
    swath_id->id = rec;
    return 0;
}

long KV_Swath_id_close(kv_swath_id *swath_id) {
    if (!swath_id || !KL_Id_init_status(swath_id) || KL_Id_get_type(swath_id) != KV_ID_TYPE_SWATH)
        return -1;
    // A refused close keeps the record; only after success is it freed and the pointer cleared.
    if (KL_Id_close(swath_id) < 0) return -1;
    std::free(swath_id->id);
    swath_id->id = nullptr;
    return 0;
}

long KV_Check_swath_id_atttitude_def(const kv_swath_id *swath_id, const kv_attitude_def *def) {
    if (!swath_id || !swath_id->id || !def) return 0;
    const kl_id_handle *given[3] = {&def->sat_nom_att, &def->sat_att, &def->instr_att};
    for (int k = 0; k < 3; ++k) {
        void *used = KL_Get_used_id(swath_id->id, kAttitudeTypes[k]);
        if (!KL_Id_cmp(&used, &given[k]->id)) return 0;
    }
    return 1;
}

long KV_Update_swath_id_links(kv_swath_id *swath_id, const kv_attitude_def *def) {
    if (!swath_id || !swath_id->id || !def) return -1;
    void *used[3];
    // All three links are read before one is removed, so the lookups see them unchanged.
    for (int k = 0; k < 3; ++k)
        used[k] = KL_Get_used_id(swath_id->id, kAttitudeTypes[k]);
    for (void *u : used)
        if (KL_Unlink_ids(u, swath_id->id) != 0) return -1;
    const kl_id_handle *given[3] = {&def->sat_nom_att, &def->sat_att, &def->instr_att};
    // A count of 2 links the first two ids; outside 1 to 3 none is linked and the call still
    // succeeds.
    const long n = def->count >= 1 && def->count <= 3 ? def->count : 0;
    for (long k = 0; k < n; ++k)
        if (KL_Link_ids(given[k]->id, swath_id->id) != 0) return -1;
    return 0;
}

} // extern "C"
