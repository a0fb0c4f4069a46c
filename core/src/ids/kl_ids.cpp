/*
 * Id framework: headers, links between ids, copies and closing (see kl_ids.h).
 * Every id has a mutex of its own guarding its users list and instance count.
 * The number in each "(%i)" message tells the call site of the failure.
 */
#include "kl_ids.h"

#include <cstdio>
#include <cstdlib>

namespace {

kl_id_header *header_of(const void *handle) {
    if (!handle) return nullptr;
    return static_cast<kl_id_header *>(static_cast<const kl_id_handle *>(handle)->id);
}

/* A mutex of its own for an id, or NULL when it cannot be created. */
pthread_mutex_t *new_mutex() {
    auto *m = static_cast<pthread_mutex_t *>(std::malloc(sizeof(pthread_mutex_t)));
    if (!m) return nullptr;
    if (pthread_mutex_init(m, nullptr) != 0) {
        std::free(m);
        return nullptr;
    }
    return m;
}

void destroy_mutex(pthread_mutex_t *&m) {
    if (!m) return;
    pthread_mutex_destroy(m);
    std::free(m);
    m = nullptr;
}

/* An id without a mutex (its creation failed) counts as a failed lock. */
bool lock(kl_id_header *h) {
    return h->mutex && pthread_mutex_lock(h->mutex) == 0;
}
bool unlock(kl_id_header *h) {
    return h->mutex && pthread_mutex_unlock(h->mutex) == 0;
}

void lock_failed(const char *function, int site) {
    std::fprintf(stderr, "ERROR in %s: Could not lock other threads (%i)\n", function, site);
}

void unlock_failed() {
    std::fputs("!!! Error closing the threads. All threads will be closed\n", stdout);
}

} // namespace

extern "C" {

void KL_Id_init(const long *sat_id, long id_type, void *record) {
    auto *h = static_cast<kl_id_header *>(record);
    h->id_type = static_cast<int32_t>(id_type);
    h->sat_id = sat_id ? *sat_id : -1;
    KD_List_init(&h->users, sizeof(void *));
    KD_List_init(&h->used, sizeof(void *));
    h->instances = 0;
    h->mutex = new_mutex();
    /* An id whose mutex could not be created is refused: it stays uninitialised,
     * so that nothing ever locks a mutex that does not exist. */
    h->init_flag = h->mutex ? 1 : 0;
    if (!h->mutex)
        std::fprintf(stderr, "ERROR in KL_Id_init: Could not create the mutex (%i)\n", 1);
}

long KL_Id_init_status(const void *handle) {
    const kl_id_header *h = header_of(handle);
    return (h && h->init_flag == 1) ? 1 : 0;
}

long KL_Id_get_type(const void *handle) {
    return KL_Id_init_status(handle) ? header_of(handle)->id_type : 0;
}

long KL_Id_get_mode(const void *handle) {
    const kl_id_header *h = header_of(handle);
    return h ? h->mode : -1;
}

long KL_Id_get_sat_id(const void *handle) {
    const kl_id_header *h = header_of(handle);
    return h ? h->sat_id : -1;
}

long KL_Id_cmp(const void *a, const void *b) {
    return *static_cast<void *const *>(a) == *static_cast<void *const *>(b) ? 1 : 0;
}

void *KL_Get_used_id(const void *record, long id_type) {
    if (!record) return nullptr;
    const auto *h = static_cast<const kl_id_header *>(record);
    for (kd_list_node *n = KD_List_first(&h->used); n; n = KD_List_next(n)) {
        void *used = *static_cast<void **>(KD_List_data(n));
        if (used && static_cast<kl_id_header *>(used)->id_type == id_type) return used;
    }
    return nullptr;
}

long KL_Link_ids(void *used, void *user) {
    if (!used || !user) return 0;
    auto *hu = static_cast<kl_id_header *>(used);
    auto *hr = static_cast<kl_id_header *>(user);
    if (!KD_List_append(&hr->used, &used)) return -1;
    if (!lock(hu)) {
        lock_failed("KL_Link_ids", 2);
        KD_List_remove(&hr->used, &used, KL_Id_cmp);
        return -1;
    }
    long result = 0;
    if (!KD_List_append(&hu->users, &user)) {
        KD_List_remove(&hr->used, &used, KL_Id_cmp);
        result = -1;
    }
    if (!unlock(hu)) {
        unlock_failed();
        return -1;
    }
    return result;
}

long KL_Unlink_ids(void *used, void *user) {
    if (!used || !user) return 0;
    auto *hu = static_cast<kl_id_header *>(used);
    auto *hr = static_cast<kl_id_header *>(user);
    if (!lock(hr)) {
        lock_failed("KL_Unlink_ids", 3);
        return -1;
    }
    if (!lock(hu)) {
        lock_failed("KL_Unlink_ids", 4);
        unlock(hr);
        return -1;
    }
    KD_List_remove(&hu->users, &user, KL_Id_cmp);
    if (!unlock(hu)) {
        unlock(hr);
        unlock_failed();
        return -1;
    }
    KD_List_remove(&hr->used, &used, KL_Id_cmp);
    if (!unlock(hr)) {
        unlock_failed();
        return -1;
    }
    return 0;
}

long KL_Is_used(const void *handle) {
    kl_id_header *h = header_of(handle);
    if (!h) return 0;
    if (!lock(h)) {
        lock_failed("KL_Is_used", 5);
        return 0;
    }
    const long n = KD_List_count(&h->users) + h->instances;
    if (!unlock(h)) {
        std::fputs("ERROR in KL_Is_used: Error unlocking thread \n", stderr);
        return 0;
    }
    return n;
}

namespace {

void change_instances(void *handle, int delta, const char *function, int site) {
    kl_id_header *h = header_of(handle);
    if (!h) return;
    if (!lock(h)) {
        lock_failed(function, site);
        return;
    }
    h->instances += delta;
    if (!unlock(h)) std::fprintf(stderr, "ERROR in %s: Error unlocking thread \n", function);
}

} // namespace

void KL_Add_instance(void *handle) {
    change_instances(handle, 1, "KL_Add_instance", 6);
}
void KL_Delete_instance(void *handle) {
    change_instances(handle, -1, "KL_Delete_instance", 7);
}

namespace {

/* Whether user is among the users of used (under used's lock). */
bool is_user_of(kl_id_header *used, void *user) {
    if (!used || !lock(used)) return false;
    const bool found = KD_List_find(&used->users, &user, KL_Id_cmp) != nullptr;
    unlock(used);
    return found;
}

/* A destination that already holds a copy of its own gives it up first: the ids
 * it used lose it as a user, and its list nodes are released. Its own copy is
 * an initialised id with a mutex other than the source's, each of whose used ids
 * counts it as a user and each of whose users lists it as used; anything else (a
 * bitwise copy of the source or of another id, whose lists belong to that id) is
 * left alone. */
void release_earlier_copy(kl_id_header *dst, const kl_id_header *src) {
    if (dst->init_flag != 1 || !dst->mutex || dst->mutex == src->mutex) return;
    for (kd_list_node *n = KD_List_first(&dst->used); n; n = KD_List_next(n))
        if (!is_user_of(*static_cast<kl_id_header **>(KD_List_data(n)), dst)) return;
    void *self = dst;
    for (kd_list_node *n = KD_List_first(&dst->users); n; n = KD_List_next(n)) {
        auto *user = *static_cast<kl_id_header **>(KD_List_data(n));
        if (!user || !KD_List_find(&user->used, &self, KL_Id_cmp)) return;
    }
    while (KD_List_count(&dst->used) > 0) {
        void *u = *static_cast<void **>(KD_List_data(KD_List_first(&dst->used)));
        if (KL_Unlink_ids(u, dst) != 0) break;
    }
    KD_List_clear(&dst->used);
    KD_List_clear(&dst->users);
}

} // namespace

long KL_Copy_id(const void *source_handle, void *dest_handle) {
    kl_id_header *src = header_of(source_handle);
    kl_id_header *dst = header_of(dest_handle);
    if (!src || !dst) return -1;
    if (src == dst) return 0;
    release_earlier_copy(dst, src);
    dst->mode = src->mode;
    dst->id_type = src->id_type;
    dst->init_flag = src->init_flag;
    dst->sat_id = src->sat_id;
    dst->instances = src->instances;
    /* A destination copied bitwise from its source shares the source's mutex:
     * that one belongs to the source and must survive. */
    if (dst->mutex != src->mutex) destroy_mutex(dst->mutex);
    dst->mutex = new_mutex();
    /* The destination's lists may still share the source's nodes: start them
     * empty without releasing anything. */
    KD_List_init(&dst->used, sizeof(void *));
    KD_List_init(&dst->users, sizeof(void *));
    if (!dst->mutex) {
        std::fprintf(stderr, "ERROR in KL_Copy_id: Could not create the mutex (%i)\n", 8);
        dst->init_flag = 0;
        return -1;
    }
    for (kd_list_node *n = KD_List_first(&src->used); n; n = KD_List_next(n)) {
        void *used = *static_cast<void **>(KD_List_data(n));
        if (KL_Link_ids(used, dst) != 0) {
            /* Undo the links made so far, so no used id keeps a user that is not one. */
            while (KD_List_count(&dst->used) > 0) {
                void *u = *static_cast<void **>(KD_List_data(KD_List_first(&dst->used)));
                if (KL_Unlink_ids(u, dst) != 0) break;
            }
            KD_List_clear(&dst->used);
            destroy_mutex(dst->mutex);
            dst->init_flag = 0;
            return -1;
        }
    }
    return 0;
}

long KL_Id_close(void *handle) {
    if (!KL_Id_init_status(handle)) return -1;
    kl_id_header *h = header_of(handle);
    if (!lock(h)) {
        lock_failed("KL_Id_close", 9);
        return -1;
    }
    if (KD_List_count(&h->users) != 0 || h->instances != 0) {
        if (!unlock(h)) unlock_failed();
        return -1;
    }
    void *self = h;
    for (kd_list_node *n = KD_List_first(&h->used); n; n = KD_List_next(n)) {
        auto *used = *static_cast<kl_id_header **>(KD_List_data(n));
        if (!used) continue;
        if (!lock(used)) {
            unlock(h);
            lock_failed("KL_Id_close", 10);
            return -1;
        }
        KD_List_remove(&used->users, &self, KL_Id_cmp);
        if (!unlock(used)) {
            unlock(h);
            unlock_failed();
            return -1;
        }
    }
    h->id_type = 0;
    h->init_flag = 0;
    KD_List_clear(&h->users);
    KD_List_clear(&h->used);
    if (!unlock(h)) {
        unlock_failed();
        return -1;
    }
    destroy_mutex(h->mutex);
    return 0;
}

} // extern "C"
