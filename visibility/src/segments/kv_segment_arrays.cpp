/* Segment end arrays, the coverage matrix, orbit instants and their clipping to
 * a requested range, and seconds with microseconds. */
#include "kv_lists.h"
#include "kv_segments.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Keeps segments as three parallel arrays of orbit, seconds and microseconds, and a matrix of
// separately allocated rows, all in calloc memory that passes to the caller. Resizing allocates a
// zeroed block, copies the part that fits and then frees the old block. The other functions treat
// an instant as an orbit plus a time within it: they compare instants, cut an interval list in
// place to a range, convert to a time through the orbit id, and join or split seconds and
// microseconds.
long *zeroed_longs(long n) {
    if (n < 0 || static_cast<unsigned long>(n) > SIZE_MAX / sizeof(long)) return nullptr;
    // At least one element is requested, so that a null result means failure even for n = 0.
    return static_cast<long *>(std::calloc(n > 0 ? static_cast<std::size_t>(n) : 1, sizeof(long)));
}

} // namespace

extern "C" {

// Each array is tried only if the one before it succeeded, so a non-null third pointer proves all
// three. After a failed allocation all three outputs are null; their former values are
// overwritten, not freed.
long KV_Allocate_segments(long n, long **orbit, long **seconds, long **microseconds) {
    if (!orbit || !seconds || !microseconds) return -1;
    *orbit = zeroed_longs(n);
    *seconds = *orbit ? zeroed_longs(n) : nullptr;
    *microseconds = *seconds ? zeroed_longs(n) : nullptr;
    if (*microseconds) return 0;
    std::free(*orbit);
    std::free(*seconds);
    *orbit = *seconds = nullptr;
    return -1;
}

long KV_Reallocate_segments(const long *old_n, const long *new_n, long **orbit, long **seconds,
                            long **microseconds) {
    if (!old_n || !new_n || *old_n < 0 || !orbit || !seconds || !microseconds) return -1;
    long *o = nullptr, *s = nullptr, *u = nullptr;
    // The new arrays are complete before the old ones are touched, so a failure, including a
    // negative new size, leaves the caller's arrays as they were.
    if (KV_Allocate_segments(*new_n, &o, &s, &u) != 0) return -1;
    const long keep = *old_n < *new_n ? *old_n : *new_n;
    // Going from 3 to 5 keeps three entries and adds two zeros; from 5 to 3 drops the last two. If
    // one old array is null, nothing is copied and all entries are zero.
    if (keep > 0 && *orbit && *seconds && *microseconds) {
        const std::size_t bytes = static_cast<std::size_t>(keep) * sizeof(long);
        std::memcpy(o, *orbit, bytes);
        std::memcpy(s, *seconds, bytes);
        std::memcpy(u, *microseconds, bytes);
    }
    std::free(*orbit);
    std::free(*seconds);
    std::free(*microseconds);
    *orbit = o;
    *seconds = s;
    *microseconds = u;
    return 0;
}

long KV_Recompute_segments_allocation(long capacity) {
    if (capacity < 1) return 1;
    // Doubling stops where it would overflow: 5 gives 10, but above LONG_MAX / 2 the capacity
    // comes back unchanged.
    return capacity > LONG_MAX / 2 ? capacity : 2 * capacity;
}

long KV_Reallocate_cov_matrix(const long *old_cols, const long *new_cols, const long *rows,
                              long **matrix) {
    if (!old_cols || !new_cols || !rows || *new_cols < 0 || (*rows > 0 && !matrix)) return -1;
    const long keep = *old_cols < *new_cols ? *old_cols : *new_cols;
    for (long r = 0; r < *rows; ++r) {
        long *row = zeroed_longs(*new_cols);
        if (!row) {
            // Rows before r already have the new width and later ones still have the old; the null
            // entry marks the stop.
            std::free(matrix[r]);
            matrix[r] = nullptr;
            return -1;
        }
        if (keep > 0 && matrix[r])
            std::memcpy(row, matrix[r], static_cast<std::size_t>(keep) * sizeof(long));
        std::free(matrix[r]);
        matrix[r] = row;
    }
    return 0;
}

long KV_Compare_Orbit_Instants(long orbit_a, long seconds_a, long microseconds_a, long orbit_b,
                               long seconds_b, long microseconds_b) {
    const kv_orbit_instant a{orbit_a, seconds_a, microseconds_a};
    const kv_orbit_instant b{orbit_b, seconds_b, microseconds_b};
    return KV_OrbitInstantLessEqual(&a, &b) ? 1 : 0;
}

void KV_Check_output_seg_with_input_times(const kv_orbit_instant *start,
                                          const kv_orbit_instant *stop, kv_interval_list *list) {
    if (!start || !stop || !list || list->count <= 0 || !list->interval) return;
    for (long i = 0; i < list->count;) {
        kv_interval &iv = list->interval[i];
        if (KV_OrbitInstantLess(&iv.start, start)) {
            if (KV_OrbitInstantLessEqual(&iv.stop, start)) {
                // The index stays, as the next interval is expected to move into this place and
                // the count to drop.
                KV_RemoveInterval(i, list);
                continue;
            }
            iv.start = *start;
        }
        ++i;
    }
    /* The end of an orbit is the start of the next. */
    kv_orbit_instant end = *stop;
    // With stop in orbit 7 at KV_END_OF_ORBIT_SECONDS, the limit becomes orbit 8, 0 s, 0 us.
    if (end.seconds == KV_END_OF_ORBIT_SECONDS) end = kv_orbit_instant{stop->orbit + 1, 0, 0};
    for (long i = 0; i < list->count;) {
        kv_interval &iv = list->interval[i];
        if (KV_OrbitInstantLess(&end, &iv.stop)) {
            if (KV_OrbitInstantLessEqual(&end, &iv.start)) {
                KV_RemoveInterval(i, list);
                continue;
            }
            iv.stop = end;
        }
        ++i;
    }
}

long KV_Get_UTC_from_orbit(ko_orbit_id *orbit_id, const long *orbit_type, const long *orbit,
                           const long *seconds, const long *microseconds, const long *cycle,
                           double *time) {
    if (!orbit_type || !orbit || !seconds || !microseconds || !time) return -1;
    long abs_orbit = *orbit;
    long ierr[1] = {0};
    // For type 1 the orbit counts within a cycle, so its absolute number is looked up first; for
    // other types cycle may be null.
    if (*orbit_type == 1) {
        if (!cycle) return -1;
        long rel = *orbit, cyc = *cycle, phase = 0;
        if (ko_orbit_abs_from_rel(orbit_id, &rel, &cyc, &abs_orbit, &phase, ierr) == -1) return -1;
    }
    long s = *seconds, us = *microseconds, ref = 1;
    return ko_orbit_to_time(orbit_id, &abs_orbit, &s, &us, &ref, time, ierr) == -1 ? -1 : 0;
}

double KV_Compute_secs(long seconds, long microseconds) {
    return static_cast<double>(seconds) + static_cast<double>(microseconds) * 1e-6;
}

/* Floor seconds and rounded microseconds, so that -0.25 s is (-1 s, 750000 us)
 * and a fraction within half a microsecond of the next second carries into it. */
void KV_SecMicrosec(long *seconds, long *microseconds, double time) {
    if (!seconds || !microseconds) return;
    // Negated so that NaN, which fails every comparison, also enters; it gets LONG_MIN, since time
    // > 0 is false for it.
    if (!(std::fabs(time) < 9.0e15)) {
        /* NaN or beyond what a long counts in seconds with microseconds: the
         * bound of its sign, never a conversion out of range. */
        *seconds = time > 0 ? LONG_MAX : LONG_MIN;
        *microseconds = 0;
        return;
    }
    long s = static_cast<long>(time);
    if (static_cast<double>(s) > time) s -= 1;
    long us = static_cast<long>((time - static_cast<double>(s)) * 1000000.0 + 0.5);
    if (us >= 1000000) {
        s += 1;
        us = 0;
    }
    *seconds = s;
    *microseconds = us;
}

} // extern "C"
