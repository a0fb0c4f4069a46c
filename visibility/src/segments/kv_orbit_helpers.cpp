/* Orbit helpers of the zone and station visibility: the class of an orbit id,
 * its orbital changes, the orbits one swath template serves, the orbits to
 * compute and to copy within a repeat cycle, and relative and absolute orbits. */
#include "kl_math.h"
#include "kv_lists.h"
#include "kv_segments.h"
#include "segments/segments_ids.h"

#include <cstdlib>

namespace kelvo::kv {
namespace {

/* The changes of an orbit-scenario record, or none. */
bool has_changes(const ko_orbit_id_rec *rec) {
    return rec && rec->osf && rec->num_rec > 0;
}

} // namespace
} // namespace kelvo::kv

using namespace kelvo::kv;

extern "C" {

// An unlisted mode returns -1 and leaves *orbit_class as it was, which KV_Get_Orbits_to_compute
// relies on for its default.
long KV_Get_orbit_type(ko_orbit_id *orbit_id, long *orbit_class) {
    if (!orbit_id || !orbit_class || !KO_Orbit_id_record(orbit_id)) return -1;
    switch (KL_Id_get_mode(orbit_id)) {
    case 1:
    case 3:
    case 8:
        *orbit_class = KV_ORBIT_CLASS_OSF;
        return 0;
    case 2:
    case 4:
    case 7:
    case 9:
        *orbit_class = KV_ORBIT_CLASS_PREDICTED;
        return 0;
    case 5:
    case 6:
        *orbit_class = KV_ORBIT_CLASS_RESTITUTED;
        return 0;
    case 11:
    case 40:
    case 41:
        *orbit_class = KV_ORBIT_CLASS_TLE;
        return 0;
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
        *orbit_class = KV_ORBIT_CLASS_PRECISE;
        return 0;
    default:
        return -1;
    }
}

long KV_Check_orbit_flag(long orbit_class, long flag) {
    // The unsigned cast turns a negative flag into a huge value, so one comparison accepts just 0
    // and 1. The other known classes take only 0, and a class outside the range passes unchecked.
    if (orbit_class == KV_ORBIT_CLASS_OSF) return static_cast<unsigned long>(flag) <= 1 ? 0 : -1;
    if (orbit_class >= KV_ORBIT_CLASS_PREDICTED && orbit_class <= KV_ORBIT_CLASS_PRECISE)
        return flag == 0 ? 0 : -1;
    return 0;
}

// Counts the changes that begin at or before the orbit, so the index is right only if they are
// sorted by ascending absolute orbit. With changes at 1, 100 and 300, orbit 150 counts two and
// gives index 1, while orbit 0 gives -1. A record without changes also gives -1.
long KV_Find_Orbital_Change(long orbit, const ko_orbit_id_rec *record) {
    if (!has_changes(record)) return -1;
    long n = 0;
    for (long i = 0; i < record->num_rec; ++i)
        if (record->osf[i].abs_orbit <= orbit) ++n;
    return n - 1;
}

// Returns an offset in orbits, not the index of a change: how far the orbit lies from the start of
// its group. The group begins at the later of the change's first orbit and start. With a change at
// 100, orbit 105 gives 5 for start 90 and 3 for start 102.
long KV_Get_Orbital_Change(long orbit_class, const ko_orbit_id_rec *record, long orbit,
                           long start) {
    if (orbit_class != KV_ORBIT_CLASS_OSF) return orbit - start;
    const long c = KV_Find_Orbital_Change(orbit, record);
    /* Before the first change there is no group start of its own. */
    if (c < 0) return orbit - start;
    const long first = record->osf[c].abs_orbit;
    return orbit - (first > start ? first : start);
}

// The step is how many orbits from start can be taken together: it ends at stop, at the last orbit
// before the next change, or after the number given by flag, whichever comes first. For start 95,
// stop 200, a change at 100 and flag 10, the limits are orbits 99 and 104, so the step is 5.
long KV_Compute_OSF_SDF_step(ko_orbit_id *orbit_id, const long *start, const long *stop,
                             const long *flag, long *step, kv_err_struct *err) {
    kv_err_data ctx;
    KV_Init_err_data(osf_sdf_step::kId, err, nullptr, 0, &ctx);
    if (!start || !stop || !flag || !step) return -1;
    if (*stop < *start)
        return KV_Store_function_error(&ctx, osf_sdf_step::kStopBeforeStart, nullptr);
    const ko_orbit_id_rec *rec = KO_Orbit_id_record(orbit_id);
    const long c = KV_Find_Orbital_Change(*start, rec);
    const long d = KV_Find_Orbital_Change(*stop, rec);
    long status = 0, served = *flag;
    /* A start before the first change has no validity to read: its step ends
     * before that change. */
    if (c >= 0 && served > rec->osf[c].nonlinear_drift.linear_approx_validity) {
        // The step is still computed after this report, from the shortened number of orbits, so
        // the caller gets both a status and a usable value.
        status = KV_Store_function_error(&ctx, osf_sdf_step::kMlstValidity, nullptr);
        served = rec->osf[c].nonlinear_drift.linear_approx_validity;
    }
    // When the indices differ, stop lies in a later change than start, so entry c + 1 exists. This
    // also covers c = -1, where the step ends before the first change.
    const long end = c == d ? *stop : rec->osf[c + 1].abs_orbit - 1;
    const long last = *start + served - 1;
    *step = (end < last ? end : last) - *start + 1;
    return status;
}

// Splits the n orbits from start into those to compute, the first cycle_length of each group, and
// those to copy, which come later in the same group. With one group, cycle length 3, start 10 and
// n 5, orbits 10 to 12 are computed and 13 and 14 copied. On success the caller owns both arrays
// and releases them with free.
long KV_Get_Orbits_to_compute(kl_model_id *model_id, kl_time_id *time_id, ko_orbit_id *orbit_id,
                              long start, long n, long *n_compute, kv_orbit_entry **compute,
                              long *n_copy, kv_orbit_entry **copy, double cycle_length) {
    if (!n_compute || !compute || !n_copy || !copy || n < 0) return -1;
    *n_compute = 0;
    *n_copy = 0;
    // Each array can hold all n orbits, since either may receive every one. At least one element
    // is requested because calloc of zero may return null, which would look like a failure.
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 1;
    *compute = static_cast<kv_orbit_entry *>(std::calloc(size, sizeof(kv_orbit_entry)));
    *copy = static_cast<kv_orbit_entry *>(std::calloc(size, sizeof(kv_orbit_entry)));
    if (!*compute || !*copy) {
        std::free(*compute);
        std::free(*copy);
        *compute = *copy = nullptr;
        return -1;
    }
    long orbit_class = KV_ORBIT_CLASS_OSF;
    KV_Get_orbit_type(orbit_id, &orbit_class);
    const ko_orbit_id_rec *rec = KO_Orbit_id_record(orbit_id);
    for (long o = start; o < start + n; ++o) {
        long repeat = 0, length = 0;
        double lon = 0.0;
        if (KV_OrbitInfo_Aux(orbit_id, model_id, time_id, o, 1, orbit_class, &repeat, &length,
                             &lon) < 0) {
            // One failing orbit discards the whole result, so the caller never receives a partial
            // split or has arrays to free after -1.
            std::free(*compute);
            std::free(*copy);
            *compute = *copy = nullptr;
            *n_compute = *n_copy = 0;
            return -1;
        }
        // Orbits of another cycle length belong to a different template and are in neither list.
        // An orbit before the first change is reported with length 0 instead of an error, so it is
        // dropped here as well.
        if (static_cast<double>(length) != cycle_length) continue;
        const long k = KV_Get_Orbital_Change(orbit_class, rec, o, start);
        const kv_orbit_entry entry{o, lon, k};
        if (static_cast<double>(k) < cycle_length)
            (*compute)[(*n_compute)++] = entry;
        else
            (*copy)[(*n_copy)++] = entry;
    }
    return 0;
}

// A pair with orbit 0 and cycle 0 counts as not given and yields absolute orbit 0. The outputs are
// written only after both ends have been converted.
long KV_Relative_interval_to_absolute(ko_orbit_id *orbit_id, const long *start_rel,
                                      const long *start_cycle, const long *stop_rel,
                                      const long *stop_cycle, long *start_abs, long *stop_abs) {
    if (!start_rel || !start_cycle || !stop_rel || !stop_cycle || !start_abs || !stop_abs)
        return -1;
    const ko_orbit_id_rec *rec = KO_Orbit_id_record(orbit_id);
    long ierr[1], phase = 0;
    long abs_start = 0, abs_stop = 0;
    if (*start_rel != 0 || *start_cycle != 0) {
        const kd_osf_rec *first = has_changes(rec) ? &rec->osf[0] : nullptr;
        if (first && (*start_cycle < first->cycle_number ||
                      (*start_cycle == first->cycle_number && *start_rel < first->rel_orbit))) {
            // A start before the first change is not converted but set to the orbit just before
            // it: with that change at absolute orbit 1000, the result is 999. The comparison goes
            // by cycle first, then by relative orbit. The stop has no such rule and is always
            // converted.
            abs_start = first->abs_orbit - 1;
        } else {
            long rel = *start_rel, cycle = *start_cycle;
            if (ko_orbit_abs_from_rel(orbit_id, &rel, &cycle, &abs_start, &phase, ierr) < 0)
                return -1;
        }
    }
    if (*stop_rel != 0 || *stop_cycle != 0) {
        long rel = *stop_rel, cycle = *stop_cycle;
        if (ko_orbit_abs_from_rel(orbit_id, &rel, &cycle, &abs_stop, &phase, ierr) < 0) return -1;
    }
    *start_abs = abs_start;
    *stop_abs = abs_stop;
    return 0;
}

long KV_Rel_to_abs_orbit_vector(ko_orbit_id *orbit_id, const long *n, const long *rel,
                                const long *cycle, long *abs) {
    if (!n || *n < 0 || (*n > 0 && (!rel || !cycle || !abs))) return -1;
    for (long i = 0; i < *n; ++i) {
        // The conversion takes non-const pointers, so it works on copies of the inputs. Only a
        // negative status stops the loop, and the entries converted before it remain in the
        // output.
        long r = rel[i], c = cycle[i], phase = 0, ierr[1];
        if (ko_orbit_abs_from_rel(orbit_id, &r, &c, &abs[i], &phase, ierr) < 0) return -1;
    }
    return 0;
}

long KV_Abs_to_rel_orbit_vector(ko_orbit_id *orbit_id, const long *n, const long *abs, long *rel,
                                long *cycle) {
    if (!n || *n < 0 || (*n > 0 && (!rel || !cycle || !abs))) return -1;
    for (long i = 0; i < *n; ++i) {
        long a = abs[i], phase = 0, ierr[1];
        if (ko_orbit_rel_from_abs(orbit_id, &a, &rel[i], &cycle[i], &phase, ierr) < 0) return -1;
    }
    return 0;
}

// Replaces the two orbit arrays with newly allocated ones, so pointers the caller saved earlier
// become invalid. The old arrays must come from malloc or calloc, as they are released with free.
long KV_Relative_segments_to_absolute(ko_orbit_id *orbit_id, const long *n, long **start_orbit,
                                      long **start_cycle, long **stop_orbit, long **stop_cycle) {
    if (!n || *n < 0 || !start_orbit || !start_cycle || !stop_orbit || !stop_cycle) return -1;
    const std::size_t size = *n > 0 ? static_cast<std::size_t>(*n) : 1;
    long *start = static_cast<long *>(std::calloc(size, sizeof(long)));
    long *stop = static_cast<long *>(std::calloc(size, sizeof(long)));
    if (!start || !stop ||
        KV_Rel_to_abs_orbit_vector(orbit_id, n, *start_orbit, *start_cycle, start) < 0 ||
        KV_Rel_to_abs_orbit_vector(orbit_id, n, *stop_orbit, *stop_cycle, stop) < 0) {
        std::free(start);
        std::free(stop);
        return -1;
    }
    // Nothing of the caller's is freed until both conversions have succeeded, so a failure leaves
    // all four arrays as they were. The cycle arrays are kept and only zeroed.
    std::free(*start_orbit);
    std::free(*stop_orbit);
    *start_orbit = start;
    *stop_orbit = stop;
    for (long i = 0; i < *n; ++i)
        (*start_cycle)[i] = (*stop_cycle)[i] = 0;
    return 0;
}

long KV_Absolute_segments_to_relative(ko_orbit_id *orbit_id, const long *n, long **start_orbit,
                                      long **start_cycle, long **stop_orbit, long **stop_cycle) {
    if (!n || *n < 0 || !start_orbit || !start_cycle || !stop_orbit || !stop_cycle) return -1;
    const std::size_t size = *n > 0 ? static_cast<std::size_t>(*n) : 1;
    long *arrays[4];
    bool ok = true;
    // The loop carries on after a failed allocation so that all four pointers are set, which the
    // cleanup below needs in order to free them.
    for (auto &a : arrays) {
        a = static_cast<long *>(std::calloc(size, sizeof(long)));
        ok = ok && a;
    }
    ok = ok && KV_Abs_to_rel_orbit_vector(orbit_id, n, *start_orbit, arrays[0], arrays[1]) == 0 &&
         KV_Abs_to_rel_orbit_vector(orbit_id, n, *stop_orbit, arrays[2], arrays[3]) == 0;
    if (!ok) {
        for (long *a : arrays)
            std::free(a);
        return -1;
    }
    // The order must match the conversions above: entries 0 and 1 hold the start's orbit and
    // cycle, 2 and 3 the stop's. All four old arrays are replaced, the cycle arrays without having
    // been read.
    long **out[4] = {start_orbit, start_cycle, stop_orbit, stop_cycle};
    for (int k = 0; k < 4; ++k) {
        std::free(*out[k]);
        *out[k] = arrays[k];
    }
    return 0;
}

long KV_Zonevistime_segments_adjust(ko_orbit_id *orbit_id, kv_time_segment_list **list,
                                    kv_err_struct *err) {
    namespace ids = segments_adjust;
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    double v0 = 0.0, v1 = 0.0;
    // The validity is read before the list is examined, so an orbit id without one is reported
    // even when there are no segments.
    if (KO_Get_orbit_validity_tref(orbit_id, 1, &v0, &v1) < 0)
        return KV_Store_function_error(&ctx, ids::kValidity, nullptr);
    if (!list || !*list || (*list)->count <= 0 || !(*list)->segment) return 0;
    kv_time_segment_list &l = **list;
    long dropped = 0;
    for (long i = 0; i < l.count; ++i) {
        kv_time_segment &s = l.segment[i];
        if (s.start_time < v0) s.start_time = v0;
        if (s.stop_time > v1) s.stop_time = v1;
        // Clipping turns a segment outside the validity upside down: with validity 10 to 20, a
        // segment from 2 to 5 becomes 10 to 5 and is counted. One clipped to zero length is
        // dropped too.
        if (s.start_time >= s.stop_time) ++dropped;
    }
    // Clipping was done in place, so without dropped segments the array can stay.
    if (dropped == 0) return 0;
    const long kept = l.count - dropped;
    kv_time_segment *segs = static_cast<kv_time_segment *>(
        std::calloc(kept > 0 ? static_cast<std::size_t>(kept) : 1, sizeof(kv_time_segment)));
    if (!segs) return KV_Store_function_error(&ctx, ids::kMemory, nullptr);
    long k = 0;
    for (long i = 0; i < l.count; ++i) {
        kv_time_segment &s = l.segment[i];
        if (s.start_time < s.stop_time) {
            // The structure copy hands the attachment pointer to the new array. Only dropped
            // segments have theirs freed, and the old array is then released without touching the
            // attachments that were kept.
            segs[k++] = s;
        } else {
            std::free(s.attachment);
        }
    }
    std::free(l.segment);
    l.segment = segs;
    l.count = kept;
    return 0;
}

} // extern "C"
