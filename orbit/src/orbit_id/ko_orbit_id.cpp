/*
 * Lifecycle of the orbit id: the record, its release, publication of a filled
 * record as an orbit id, closing and the deep copy. An orbit id uses its time
 * id and model id; its sub-id uses it, so the sub-id is closed first.
 */
#include "ko_orbit_id.h"
#include "ko_interpol.h"
#include "kl_time.h"
#include "ko_osf.h"
#include "orbit_id/orbit_id_ids.h"

#include <cstdlib>
#include <cstring>

namespace {

using namespace kelvo::ko;

/* Number of initialised sub-ids of a record: the users that closing may remove. */
long sub_id_count(const ko_orbit_id_rec &r) {
    return KO_Propag_init_status(&r.propag) + KO_Interpol_init_status(&r.interpol);
}

// The pointer is taken by reference and ends NULL, so a second release of the same field is a
// no-op and later NULL tests hold.
template <typename T> void release(T *&p) {
    std::free(p);
    p = nullptr;
}

/* n records of T copied from src into dst (NULL for none); false when memory
 * runs out. */
template <typename T> bool copy_array(const T *src, long n, T *&dst) {
    // dst is overwritten without being freed, so it must not own an array on entry. An absent
    // source or a count of 0 counts as success with dst NULL.
    dst = nullptr;
    if (!src || n <= 0) return true;
    void *p = nullptr;
    if (KO_Copy_block(src, &p, static_cast<size_t>(n) * sizeof(T)) != 0) return false;
    dst = static_cast<T *>(p);
    return true;
}

/* The values of a record that its clone shares; every pointer of the clone
 * starts NULL. */
void copy_values(const ko_orbit_id_rec &s, ko_orbit_id_rec &d) {
    // The counts are set apart from the arrays, so after a failed copy num_files can be above 0
    // with file_names NULL. The release functions therefore test the pointer before they loop over
    // a count.
    d.num_rec = s.num_rec;
    d.val_start = s.val_start;
    d.val_stop = s.val_stop;
    d.num_anx = s.num_anx;
    d.propag_flag = s.propag_flag;
    d.orbit_info_option = s.orbit_info_option;
    if (s.header.mode == KO_ORBIT_INIT_GEO_MODE)
        std::memcpy(d.geo_position, s.geo_position, sizeof d.geo_position);
    d.time_init_mode = s.time_init_mode;
    d.window_start = s.window_start;
    d.window_stop = s.window_stop;
    d.window_ref = s.window_ref;
    d.num_files = s.num_files;
}

/* The arrays of the clone; all are attempted, false when any failed. */
bool copy_arrays(const ko_orbit_id_rec &s, ko_orbit_id_rec &d) {
    // In the lines below the call stands left of && so that it still runs once ok is false; the
    // other way round, the first failure would skip the remaining copies.
    bool ok = copy_array(s.osv, s.num_rec, d.osv);
    // The orbital changes need their own copy function because each one owns a harmonics array. A
    // plain block copy would leave both records releasing the same arrays.
    ok = (KO_Copy_osf_list(&s, &d) == 0) && ok;
    ok = copy_array(s.osf_anx, s.num_rec, d.osf_anx) && ok;
    ok = copy_array(s.tle, s.num_rec, d.tle) && ok;
    ok = copy_array(s.anx_orbit, s.num_anx, d.anx_orbit) && ok;
    ok = copy_array(s.anx_time, s.num_anx, d.anx_time) && ok;
    ok = copy_array(s.anx_duration, s.num_anx, d.anx_duration) && ok;
    ok = (KO_Copy_file_names(&s, &d) == 0) && ok;
    return ok;
}

} // namespace

extern "C" {

// The type is checked before the cast because id is untyped: the id of a time or a model would
// otherwise be read as an orbit record. The result still belongs to the orbit id.
ko_orbit_id_rec *KO_Orbit_id_record(const ko_orbit_id *orbit_id) {
    if (!KL_Id_init_status(orbit_id) || KL_Id_get_type(orbit_id) != KL_ID_TYPE_ORBIT)
        return nullptr;
    return static_cast<ko_orbit_id_rec *>(orbit_id->id);
}

long KO_Orbit_id_alloc(ko_orbit_id_rec **record) {
    *record = static_cast<ko_orbit_id_rec *>(std::malloc(sizeof(ko_orbit_id_rec)));
    if (!*record) return -1;
    KO_Orbit_id_reset(*record);
    return 0;
}

// Clears without freeing, so arrays the record owns must be released first or they leak. num_rec
// becomes 1 while the array pointers are NULL, so a count of 1 does not mean that data exist.
void KO_Orbit_id_reset(ko_orbit_id_rec *record) {
    std::memset(record, 0, sizeof *record);
    record->num_rec = 1;
}

// Works on a partly filled record too. num_rec must still be the count osf was filled with, since
// it bounds the walk over the harmonics, which go before the array that holds their pointers.
void KO_Free_orbit_data(ko_orbit_id_rec *record) {
    if (!record) return;
    release(record->osv);
    if (record->osf) {
        for (long i = 0; i < record->num_rec; ++i)
            release(record->osf[i].nonlinear_drift.harmonics);
        release(record->osf);
    }
    release(record->osf_anx);
    release(record->tle);
}

// Both counts return to 0 with their arrays. num_files is cleared last because the loop over the
// names needs it.
void KO_Free_orbit_lists(ko_orbit_id_rec *record) {
    if (!record) return;
    release(record->anx_orbit);
    release(record->anx_time);
    release(record->anx_duration);
    record->num_anx = 0;
    if (record->file_names) {
        for (long i = 0; i < record->num_files; ++i)
            release(record->file_names[i]);
        release(record->file_names);
    }
    record->num_files = 0;
}

// On success the orbit id takes over the record. On failure orbit_id->id stays NULL and the record
// is still the caller's to free, because KL_Id_close does not free it. The time id must be
// initialised; a model id that is NULL or not initialised is just not linked.
long KO_Orbit_id_publish(ko_orbit_id_rec *record, long sat_id, long mode, kl_time_id *time_id,
                         kl_model_id *model_id, ko_orbit_id *orbit_id) {
    if (!record || !orbit_id || orbit_id->id || !kl_time_ref_init_status(time_id)) return -1;
    KL_Id_init(&sat_id, KL_ID_TYPE_ORBIT, record);
    if (record->header.init_flag != 1) return -1;
    record->header.mode = static_cast<int32_t>(mode);
    // A temporary handle lets the failure path close the record while the caller's orbit id is
    // still untouched.
    ko_orbit_id self{record};
    const bool with_model = model_id && kl_model_init_status(model_id);
    if (KL_Link_ids(time_id->id, record) != 0 ||
        (with_model && KL_Link_ids(model_id->id, record) != 0)) {
        KL_Id_close(&self); /* removes the links made and the mutex */
        return -1;
    }
    orbit_id->id = record;
    return 0;
}

/* The refusal comes before anything is closed: an orbit id that another id
 * uses, or with instances, keeps its sub-id. */
long ko_orbit_close(ko_orbit_id *orbit_id, long ierr[1]) {
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(orbit_close::kId, &err, ierr, 1, &ctx);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    // The sub-ids are the only users allowed at this point. With a propagation id alone the
    // expected count is 1; one more user makes it 2, and the close is refused.
    if (!r || KL_Is_used(orbit_id) != sub_id_count(*r))
        return KO_Store_function_error(&ctx, orbit_close::kNotClosed, nullptr);
    ko_err_struct local;
    if (KO_Propag_init_status(&r->propag) && KO_propag_close(&r->propag, &local) != 0)
        return KO_Store_function_error(&ctx, orbit_close::kNotClosed, nullptr);
    ko_err_struct sub_err;
    if (KO_Interpol_init_status(&r->interpol) && KO_Interpol_close(&r->interpol, &sub_err) != 0)
        return KO_Store_function_error(&ctx, orbit_close::kNotClosed, nullptr);
    // The id is closed while the record still exists, as the handle points into it. If this fails
    // nothing is freed and the orbit id keeps its record, though its sub-ids are already closed.
    if (KL_Id_close(orbit_id) != 0)
        return KO_Store_function_error(&ctx, orbit_close::kNotClosed, nullptr);
    KO_Free_orbit_data(r);
    KO_Free_orbit_lists(r);
    std::free(r);
    orbit_id->id = nullptr;
    return 0;
}

long KO_Copy_block(const void *src, void **dst, size_t size) {
    *dst = nullptr;
    if (!src) return 0;
    // malloc(0) may return NULL, which would look like a lack of memory, so at least one byte is
    // requested.
    void *p = std::malloc(size > 0 ? size : 1);
    if (!p) return -1;
    std::memcpy(p, src, size);
    *dst = p;
    return 0;
}

// Builds the whole list aside and hands it to dst only when every drift is copied, so on failure
// dst->osf is NULL.
long KO_Copy_osf_list(const ko_orbit_id_rec *src, ko_orbit_id_rec *dst) {
    dst->osf = nullptr;
    if (!src->osf || src->num_rec <= 0) return 0;
    kd_osf_rec *copy = nullptr;
    // This block copy also duplicates the harmonics pointers of the source, which is why each
    // drift is copied again in the loop.
    if (!copy_array(src->osf, src->num_rec, copy)) return -1;
    bool ok = true;
    for (long i = 0; i < src->num_rec; ++i)
        ok = KO_Copy_nonlinear_drift(&src->osf[i].nonlinear_drift, &copy[i].nonlinear_drift) == 0 &&
             ok;
    if (!ok) {
        for (long i = 0; i < src->num_rec; ++i)
            release(copy[i].nonlinear_drift.harmonics);
        release(copy);
        return -1;
    }
    dst->osf = copy;
    return 0;
}

// Every name occupies a buffer of KO_FILE_NAME_SIZE bytes and is copied whole, so each source
// buffer must be that large however short its name is.
long KO_Copy_file_names(const ko_orbit_id_rec *src, ko_orbit_id_rec *dst) {
    dst->file_names = nullptr;
    if (!src->file_names || src->num_files <= 0) return 0;
    const size_t n = static_cast<size_t>(src->num_files);
    auto **names = static_cast<char **>(std::calloc(n, sizeof(char *)));
    if (!names) return -1;
    for (size_t i = 0; i < n; ++i) {
        names[i] = static_cast<char *>(std::malloc(KO_FILE_NAME_SIZE));
        // Undoes the names made so far: a failure at i = 2 frees names 0 and 1, then the array,
        // and dst->file_names stays NULL.
        if (!names[i]) {
            for (size_t k = 0; k < i; ++k)
                std::free(names[k]);
            std::free(names);
            return -1;
        }
        std::memcpy(names[i], src->file_names[i], KO_FILE_NAME_SIZE);
    }
    dst->file_names = names;
    return 0;
}

// The new list is copied before the old one is released, so running out of memory leaves the
// record as it was, and osv may point into the record's own list.
long KO_Copy_osv_list_in(ko_orbit_id_rec *record, const kd_osv_rec *osv, long count) {
    kd_osv_rec *copy = nullptr;
    if (count <= 0 || !copy_array(osv, count, copy)) return -1;
    release(record->osv);
    record->osv = copy;
    record->num_rec = count;
    return 0;
}

void KO_Change_to_osf_rec(kd_osf_rec *osf, const ko_osf_change_rec *change) {
    std::memset(osf, 0, sizeof *osf);
    osf->abs_orbit = change->abs_orbit;
    osf->rel_orbit = change->rel_orbit;
    osf->cycle_number = change->cycle_number;
    osf->phase_number = change->phase_number;
    osf->repeat_cycle = change->drift.repeat_cycle;
    osf->cycle_length = change->drift.cycle_length;
    osf->mlst = change->drift.mlst;
    osf->mlst_drift = change->drift.mlst_drift;
    osf->drift_mode = change->drift.drift_mode;
    osf->anx_tai = change->anx_tai;
    osf->anx_ut1 = change->anx_ut1;
    osf->anx_utc = change->anx_utc;
    osf->anx_longitude = change->drift.anx_longitude;
    osf->rec_mode = static_cast<long>(change->time_ref);
    // A shallow assignment: osf and change now point to the same harmonics, so only one of them
    // may release the array.
    osf->nonlinear_drift = change->drift.nonlinear_drift;
}

long KO_Copy_propag_sub_id(const ko_orbit_id_rec *src, ko_orbit_id_rec *dst) {
    if (!KO_Propag_init_status(&src->propag)) return 0;
    if (KO_Copy_propag_id(&src->propag, &dst->propag) != 0) return -1;
    // The link makes the sub-id a user of the clone, which ko_orbit_close expects: an initialised
    // sub-id without a link would give 0 users against a count of 1 and block closing. Hence the
    // sub-id is closed when linking fails.
    if (KL_Link_ids(dst, dst->propag.id) != 0) {
        ko_err_struct local;
        KO_propag_close(&dst->propag, &local);
        return -1;
    }
    return 0;
}

// Same steps as for the propagation id; a source without an interpolation id is a success and
// leaves the clone without one.
long KO_Copy_interpol_sub_id(const ko_orbit_id_rec *src, ko_orbit_id_rec *dst) {
    if (!KO_Interpol_init_status(&src->interpol)) return 0;
    if (KO_Copy_interpol_id(&src->interpol, &dst->interpol) != 0) return -1;
    if (KL_Link_ids(dst, dst->interpol.id) != 0) {
        ko_err_struct local;
        KO_Interpol_close(&dst->interpol, &local);
        return -1;
    }
    return 0;
}

long KO_Clone_orbit_id(const ko_orbit_id *source, ko_orbit_id *target) {
    const ko_orbit_id_rec *s = KO_Orbit_id_record(source);
    // A target that already holds a record is refused, since overwriting its pointer would lose
    // that record.
    if (!s || !target || target->id) return -1;
    ko_orbit_id_rec *d = nullptr;
    if (KO_Orbit_id_alloc(&d) != 0) return -1;
    target->id = d;
    // Until this succeeds the clone has no arrays and no sub-id, so freeing the bare record is
    // enough; later failures go through ko_orbit_close.
    if (KL_Copy_id(source, target) != 0) {
        std::free(d);
        target->id = nullptr;
        return -1;
    }
    // The counts must be in place before the arrays, because closing after a failure uses them.
    // With num_rec still 1 from the allocation, a list of 3 orbital changes would have only its
    // first harmonics released.
    copy_values(*s, *d);
    long local[1];
    if (!copy_arrays(*s, *d) || KO_Copy_propag_sub_id(s, d) != 0 ||
        KO_Copy_interpol_sub_id(s, d) != 0) {
        ko_orbit_close(target, local);
        return -1;
    }
    return 0;
}

} // extern "C"
