/*
 * Run ids: a process-wide table of 20 runs, each a user of its time id and,
 * when given, its model id. A slot is taken under the table mutex and filled
 * outside it; its record is zero-filled before it becomes visible and marked
 * initialised last, so a reader never sees a half-filled run as initialised.
 */
#include "run_ids.h"
#include "kl_run.h"

#include "kl_err.h"
#include "kl_sat.h"

#include <cstdio>
#include <cstdlib>

namespace run_init = kelvo::kl::run_init;

extern "C" {
// Hands out run numbers that index this table, where each entry points to a heap record with the
// ids the run uses. kl_run_init claims an entry, links the ids and sets init_flag; the other
// functions look the record up through slot, and all but KL_Run_get_ids also require that flag.
// KL_Run_detach_id undoes one link, and KL_Run_close undoes them all and frees the record. Only
// kl_run_init takes table_mutex; lookups rely on atomic loads instead.
kl_run_record *kl_run_id_array[KL_MAX_RUN_IDS] = {};
}

namespace {

pthread_mutex_t table_mutex = PTHREAD_MUTEX_INITIALIZER;

kl_run_record *slot(long run_id) {
    if (run_id < 0 || run_id >= KL_MAX_RUN_IDS) return nullptr;
    // Pairs with the release store in kl_run_init, so a reader that sees the pointer also sees the
    // zeroed record and its prepared lists.
    return __atomic_load_n(&kl_run_id_array[run_id], __ATOMIC_ACQUIRE);
}

bool initialised(const kl_run_record *r) {
    return r && __atomic_load_n(&r->header.init_flag, __ATOMIC_ACQUIRE) == 1;
}

/* The run leaves the users list of an id it uses, under that id's mutex. */
void leave_users(void *used, kl_run_record *run) {
    auto *h = static_cast<kl_id_header *>(used);
    void *self = run;
    const bool locked = h->mutex && pthread_mutex_lock(h->mutex) == 0;
    // The list elements are pointers, so the search key is the address of a variable that holds
    // the run's pointer.
    KD_List_remove(&h->users, &self, KL_Id_cmp);
    if (locked) pthread_mutex_unlock(h->mutex);
}

void release_run(kl_run_record *run) {
    // The run must leave the users lists before its own list is cleared and its memory freed;
    // otherwise those ids would keep a pointer to a freed run. The ids themselves stay open.
    for (kd_list_node *n = KD_List_first(&run->header.used); n; n = KD_List_next(n))
        leave_users(*static_cast<void **>(KD_List_data(n)), run);
    KD_List_clear(&run->header.used);
    KD_List_clear(&run->header.users);
    std::free(run);
}

/* The run slot of an id type: time 2, model 3, orbit 4. */
void **id_slot(kl_run_record *r, long type) {
    switch (type) {
    case KL_ID_TYPE_TIME:
        return &r->time_id;
    case KL_ID_TYPE_MODEL:
        return &r->model_id;
    case KL_ID_TYPE_ORBIT:
        return &r->orbit_id;
    default:
        return nullptr;
    }
}

bool id_initialised(const void *record) {
    return record && static_cast<const kl_id_header *>(record)->init_flag == 1;
}

} // namespace

extern "C" {

long kl_run_init_status(long *run_id) {
    return (run_id && initialised(slot(*run_id))) ? 1 : 0;
}

long kl_run_init(long *sat_id, kl_time_id *time_id, kl_model_id *model_id, long *run_id,
                 long ierr[1]) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(run_init::kId, &err, ierr, 1, &ctx);
    /* Nowhere to give the run: refused before a slot is taken. */
    if (!run_id) return KL_Store_function_error(&ctx, run_init::kInconsistentIds, nullptr);

    // Tells fail whether the table mutex still has to be released.
    bool holding_table = false;
    kl_run_record *run = nullptr;
    long found = -1;
    auto fail = [&](long code) -> long {
        KL_Store_function_error(&ctx, code, nullptr);
        if (run) {
            // The entry is emptied before the record is freed, so later lookups no longer find it.
            if (found >= 0) __atomic_store_n(&kl_run_id_array[found], nullptr, __ATOMIC_RELEASE);
            release_run(run);
        }
        *run_id = -1;
        if (holding_table && pthread_mutex_unlock(&table_mutex) != 0)
            std::fputs("!!! Error closing the threads. All threads will be closed\n", stdout);
        return -1;
    };

    if (pthread_mutex_lock(&table_mutex) != 0) return fail(run_init::kLock);
    holding_table = true;
    for (long i = 0; i < KL_MAX_RUN_IDS; ++i) {
        *run_id = i;
        // The lowest free entry wins: with runs 0, 1 and 2 open and 1 closed again, the next run
        // gets number 1. A number can thus come back for a different run.
        if (!kl_run_id_array[i]) {
            found = i;
            break;
        }
    }
    if (found < 0) return fail(run_init::kTableFull);
    run = static_cast<kl_run_record *>(std::calloc(1, sizeof(kl_run_record)));
    if (!run) return fail(run_init::kMemory);
    KD_List_init(&run->header.users, sizeof(void *));
    KD_List_init(&run->header.used, sizeof(void *));
    // Storing the record claims the entry, so other callers pass over it and the mutex can go
    // before the ids are checked. Until init_flag is set, kl_run_init_status still answers 0.
    __atomic_store_n(&kl_run_id_array[found], run, __ATOMIC_RELEASE);
    // Cleared before the unlock, so that fail does not try to unlock a second time.
    holding_table = false;
    if (pthread_mutex_unlock(&table_mutex) != 0) return fail(run_init::kUnlock);

    kl_err_struct sat_err;
    if (!sat_id || KL_Check_sat_id(sat_id, &sat_err) != 0) return fail(run_init::kWrongSatId);
    if (kl_time_ref_init_status(time_id) != 1) return fail(run_init::kTimeIdNotInit);
    // Unlike the time id, the model id is optional: one that is not initialised is stored as null
    // and is not an error.
    void *model = kl_model_init_status(model_id) == 1 ? model_id->id : nullptr;

    if (KL_Link_ids(time_id->id, run) != 0) return fail(run_init::kMemory);
    // If this link fails, the time link made just before is undone by release_run, which walks the
    // run's used list.
    if (model && KL_Link_ids(model, run) != 0) return fail(run_init::kMemory);

    run->header.id_type = KL_ID_TYPE_RUN;
    run->header.sat_id = *sat_id;
    run->header.instances = 0;
    run->header.mutex = nullptr; /* runs are never locked */
    run->header.mode = static_cast<int32_t>(found);
    run->sat_id = *sat_id;
    run->model_id = model;
    run->time_id = time_id->id;
    if (!KL_Run_check_links(&run->header.used)) return fail(run_init::kInconsistentIds);
    __atomic_store_n(&run->header.init_flag, 1, __ATOMIC_RELEASE);
    *run_id = found;
    return 0;
}

long KL_Run_cmp(const void *a, const void *b) {
    return KL_Id_cmp(a, b);
}

long KL_Run_check_links(const kd_list *used) {
    for (kd_list_node *n = KD_List_first(used); n; n = KD_List_next(n)) {
        const auto *id = *static_cast<kl_id_header *const *>(KD_List_data(n));
        if (!id) continue;
        // Whatever a linked id uses must be linked to the run as well. If the run lists time id A
        // but its model uses time id B, B is not found and the result is 0. An empty list gives 1.
        for (kd_list_node *m = KD_List_first(&id->used); m; m = KD_List_next(m))
            if (!KD_List_find(used, KD_List_data(m), KL_Run_cmp)) return 0;
    }
    return 1;
}

long KL_Run_has_initialised_id(long *run_id, long *id_type) {
    kl_run_record *r = run_id ? slot(*run_id) : nullptr;
    if (!initialised(r) || !id_type) return 0;
    if (*id_type == KL_ID_TYPE_RUN) return 1;
    void **s = id_slot(r, *id_type);
    return (s && id_initialised(*s)) ? 1 : 0;
}

// Copies the stored pointers without registering a new user. An empty or out-of-range run number
// leaves the outputs unchanged, and the model id may come back null.
void KL_Run_get_ids(long *run_id, long *sat_id, kl_time_id *time_id, kl_model_id *model_id) {
    kl_run_record *r = slot(*run_id);
    if (!r) return;
    *sat_id = r->sat_id;
    time_id->id = r->time_id;
    model_id->id = r->model_id;
}

long KL_Run_get_type(long *run_id) {
    return kl_run_init_status(run_id) ? slot(*run_id)->header.id_type : 0;
}

long KL_Run_detach_id(long *run_id, long id_type) {
    kl_run_record *r = run_id ? slot(*run_id) : nullptr;
    if (!initialised(r)) return 0;
    void **s = id_slot(r, id_type);
    if (!s || !id_initialised(*s)) return 0;
    // Kept in a local because both removals below still need the pointer after the run's field is
    // cleared.
    void *id = *s;
    *s = nullptr;
    leave_users(id, r);
    KD_List_remove(&r->header.used, &id, KL_Id_cmp);
    return 1;
}

void KL_Run_close(long *run_id) {
    kl_run_record *r = run_id ? slot(*run_id) : nullptr;
    if (!initialised(r)) return;
    // Unpublished first, then freed. The caller's run_id keeps its number, which a later
    // kl_run_init may give to another run.
    __atomic_store_n(&kl_run_id_array[*run_id], nullptr, __ATOMIC_RELEASE);
    release_run(r);
}

} // extern "C"
