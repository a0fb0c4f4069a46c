/* Instant and interval lists: growable arrays of orbit instants and of intervals
 * with their coverage flags. */
#include "kv_lists.h"
#include "kv_segments.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <vector>

namespace {

/* realloc of n elements of T with the byte count checked; NULL on failure (the
 * old block is then untouched). */
template <typename T> T *resize(T *old, long n) {
    // A zero or negative n is refused here because realloc with size zero may free the block,
    // which would leave the caller with a dangling pointer. A null old makes the call a plain
    // allocation.
    if (n <= 0 || static_cast<unsigned long>(n) > SIZE_MAX / sizeof(T)) return nullptr;
    return static_cast<T *>(std::realloc(old, static_cast<std::size_t>(n) * sizeof(T)));
}

/* The capacity after growing one that is full: twice it, at least 8. */
long grown(long capacity) {
    // Capacities 0 to 3 become 8, then 4 gives 8 and 8 gives 16. The -1 for a doubling that would
    // overflow has to be tested by the caller before it is used as a size.
    if (capacity < 4) return 8;
    return capacity > LONG_MAX / 2 ? -1 : 2 * capacity;
}

/* Room for one more instant. */
bool reserve_one(kv_instant_list *list) {
    if (list->count < list->capacity && list->instant) return true;
    // Growing the larger of capacity and count gives a block that can hold the existing entries
    // plus one, even if the capacity recorded is below the count. With both at 8 the new capacity
    // is 16.
    const long cap = grown(list->capacity > list->count ? list->capacity : list->count);
    kv_orbit_instant *p = cap > 0 ? resize(list->instant, cap) : nullptr;
    if (!p) return false;
    list->instant = p;
    list->capacity = cap;
    return true;
}

/* Room for n intervals with their flags; both arrays are replaced together or
 * not at all. */
bool reserve(kv_interval_list *list, long n) {
    // The capacity is raised only once both blocks hold n elements, so it is always a size that
    // the two arrays can both take. A failure on the flags keeps the old capacity, and the next
    // call simply resizes the intervals again.
    if (n <= list->capacity && list->interval && list->coverage) return true;
    kv_interval *iv = resize(list->interval, n);
    if (!iv) return false;
    list->interval = iv;
    long *fl = resize(list->coverage, n);
    if (!fl) return false; /* the intervals' block is larger, but still theirs */
    list->coverage = fl;
    list->capacity = n;
    return true;
}

// An empty list may have a null array. The capacity is not tested, so functions that write entries
// check it themselves.
bool valid(const kv_instant_list *l) {
    return l && l->count >= 0 && (l->count == 0 || l->instant);
}

bool valid(const kv_interval_list *l) {
    return l && l->count >= 0 && (l->count == 0 || (l->interval && l->coverage));
}

} // namespace

extern "C" {

// Lexicographic order: the orbit decides first, and seconds count only within one orbit. Orbit 5
// at 900 s therefore comes before orbit 6 at 2 s.
long KV_OrbitInstantLess(const kv_orbit_instant *a, const kv_orbit_instant *b) {
    if (a->orbit != b->orbit) return a->orbit < b->orbit;
    if (a->seconds != b->seconds) return a->seconds < b->seconds;
    return a->microseconds < b->microseconds;
}

long KV_OrbitInstantLessEqual(const kv_orbit_instant *a, const kv_orbit_instant *b) {
    return !KV_OrbitInstantLess(b, a);
}

long KV_OrbitInstantEqual(const kv_orbit_instant *a, const kv_orbit_instant *b) {
    return a->orbit == b->orbit && a->seconds == b->seconds && a->microseconds == b->microseconds;
}

// The header is overwritten without freeing, so a list that already owns an array must go through
// KV_Free_instants first. Capacity 0 succeeds with a null array, which the first insertion then
// allocates.
long KV_Allocate_instants(long capacity, kv_instant_list *list) {
    if (!list) return -1;
    *list = kv_instant_list{0, 0, nullptr};
    if (capacity < 0) return -1;
    if (capacity == 0) return 0;
    list->instant = resize<kv_orbit_instant>(nullptr, capacity);
    if (!list->instant) return -1;
    list->capacity = capacity;
    return 0;
}

void KV_Free_instants(kv_instant_list *list) {
    if (!list) return;
    std::free(list->instant);
    *list = kv_instant_list{0, 0, nullptr};
}

long KV_Instants_add(const kv_orbit_instant *instant, kv_instant_list *list) {
    if (!instant || !valid(list) || !reserve_one(list)) return -1;
    list->instant[list->count++] = *instant;
    return 0;
}

long KV_Add_Interm_on_off(double seconds, long orbit, long index, kv_instant_list *list) {
    // The new instant goes behind index: -1 puts it in front, count - 1 at the end, and an empty
    // list accepts only -1. The chronological order is not checked, so the caller has to choose an
    // index that keeps it.
    if (!valid(list) || index < -1 || index >= list->count) return -1;
    if (!reserve_one(list)) return -1;
    kv_orbit_instant in{orbit, 0, 0};
    KV_SecMicrosec(&in.seconds, &in.microseconds, seconds);
    const long at = index + 1;
    // The count is still the old one here, so count - at is the length of the tail. With 3
    // instants and index 0, at is 1 and two instants move up. The ranges overlap, hence memmove.
    std::memmove(list->instant + at + 1, list->instant + at,
                 static_cast<std::size_t>(list->count - at) * sizeof(kv_orbit_instant));
    list->instant[at] = in;
    ++list->count;
    return 0;
}

long KV_Delete_instants(long index, long count, kv_instant_list *list) {
    if (!valid(list) || index < 0 || index >= list->count || count < 0) return -1;
    // A count running past the end is cut to the tail: with 5 instants, index 3 and count 10
    // remove two. The capacity stays as it was.
    if (count > list->count - index) count = list->count - index;
    std::memmove(list->instant + index, list->instant + index + count,
                 static_cast<std::size_t>(list->count - index - count) * sizeof(kv_orbit_instant));
    list->count -= count;
    return 0;
}

long KV_Sort_Inters(kv_instant_list *list) {
    if (!valid(list)) return -1;
    try {
        // Equal instants keep their relative order. The exception is turned into -1 because
        // callers of this C interface cannot catch it.
        std::stable_sort(list->instant, list->instant + list->count,
                         [](const kv_orbit_instant &a, const kv_orbit_instant &b) {
                             return KV_OrbitInstantLess(&a, &b) != 0;
                         });
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return 0;
}

// Pairs the i-th on with the i-th off and appends the results with flag 0 behind what the list
// already holds. The counts must match, but nothing checks that an on precedes its off, so both
// lists must already correspond entry by entry. The third argument is ignored.
long KV_Instants_to_segments(const kv_instant_list *on, const kv_instant_list *off, long,
                             kv_interval_list *list) {
    if (!valid(on) || !valid(off) || !valid(list) || on->count != off->count) return -1;
    // Compared by subtraction so that the sum on the next line cannot overflow.
    if (on->count > LONG_MAX - list->count) return -1;
    const long need = list->count + on->count;
    if (need > list->capacity) {
        long cap = list->capacity;
        // Doubles until the need is met: capacity 8 and need 20 give 16, then 32. A capacity of 0
        // skips the loop, and a failed doubling ends it with -1; both then take exactly the need.
        while (cap < need && cap > 0)
            cap = grown(cap);
        if (cap < need) cap = need;
        if (!reserve(list, cap)) return -1;
    }
    for (long i = 0; i < on->count; ++i) {
        list->interval[list->count] = kv_interval{on->instant[i], off->instant[i]};
        list->coverage[list->count] = 0;
        ++list->count;
    }
    return 0;
}

void KV_Interval_init(kv_interval_list *list) {
    if (list) *list = kv_interval_list{0, 0, nullptr, nullptr};
}

long KV_Allocate_intervals(long capacity, kv_interval_list *list, long) {
    if (!list) return -1;
    KV_Interval_init(list);
    if (capacity < 0) return -1;
    if (capacity == 0) return 0;
    if (!reserve(list, capacity)) {
        // The reservation may have obtained the intervals' block before failing on the flags, so
        // the list is freed to release it.
        KV_Free_intervals(list);
        return -1;
    }
    return 0;
}

// Sets the capacity exactly, unlike the doubling used when adding. Shrinking drops the intervals
// at the end, and 0 frees both arrays.
long KV_Reallocate_intervals(long capacity, kv_interval_list *list) {
    if (!valid(list) || capacity < 0) return -1;
    if (capacity == 0) {
        KV_Free_intervals(list);
        return 0;
    }
    kv_interval *iv = resize(list->interval, capacity);
    if (!iv) return -1;
    list->interval = iv;
    long *fl = resize(list->coverage, capacity);
    if (!fl) {
        /* Keep the list consistent: its capacity is what both blocks hold. */
        if (list->capacity > capacity) list->capacity = capacity;
        if (list->count > list->capacity) list->count = list->capacity;
        return -1;
    }
    list->coverage = fl;
    list->capacity = capacity;
    if (list->count > capacity) list->count = capacity;
    return 0;
}

void KV_Free_intervals(kv_interval_list *list) {
    if (!list) return;
    std::free(list->interval);
    std::free(list->coverage);
    KV_Interval_init(list);
}

long KV_Interval_add(const kv_interval *interval, const long *flag, kv_interval_list *list) {
    if (!interval || !valid(list)) return -1;
    if (list->count >= list->capacity || !list->interval || !list->coverage) {
        const long cap = grown(list->capacity > list->count ? list->capacity : list->count);
        if (cap < 0 || !reserve(list, cap)) return -1;
    }
    list->interval[list->count] = *interval;
    list->coverage[list->count] = flag ? *flag : 0;
    ++list->count;
    return 0;
}

// The destination is never grown: it must already have room for the source's count, or the call
// fails without changing it. Its own capacity is kept.
long KV_Interval_copy(const kv_interval_list *src, kv_interval_list *dst) {
    if (!valid(src) || !valid(dst)) return -1;
    if (src == dst) return 0;
    if (src->count > dst->capacity || (src->count > 0 && (!dst->interval || !dst->coverage)))
        return -1;
    if (src->count > 0) {
        std::memcpy(dst->interval, src->interval,
                    static_cast<std::size_t>(src->count) * sizeof(kv_interval));
        std::memcpy(dst->coverage, src->coverage,
                    static_cast<std::size_t>(src->count) * sizeof(long));
    }
    dst->count = src->count;
    return 0;
}

// Moves ownership of both arrays without copying them: the old contents of dst are freed and src
// is left empty. Passing the same list twice has to return early, since freeing dst would destroy
// the data to be moved.
void KV_Interval_transfer(kv_interval_list *src, kv_interval_list *dst) {
    if (!src || !dst || src == dst) return;
    KV_Free_intervals(dst);
    *dst = *src;
    KV_Interval_init(src);
}

long KV_RemoveInterval(long index, kv_interval_list *list) {
    if (!valid(list) || index < 0 || index >= list->count) return -1;
    const std::size_t tail = static_cast<std::size_t>(list->count - index - 1);
    std::memmove(list->interval + index, list->interval + index + 1, tail * sizeof(kv_interval));
    std::memmove(list->coverage + index, list->coverage + index + 1, tail * sizeof(long));
    --list->count;
    return 0;
}

// Sorts indices rather than intervals so that each flag follows its interval. Starts in orbits 7
// and 5 with flags 1 and 0 give the order 1, 0 and the flags 0, 1. Only the start is compared, and
// equal starts keep their order.
long KV_Sort_Intervals(kv_interval_list *list) {
    if (!valid(list)) return -1;
    try {
        const std::size_t n = static_cast<std::size_t>(list->count);
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [list](std::size_t a, std::size_t b) {
            return KV_OrbitInstantLess(&list->interval[a].start, &list->interval[b].start) != 0;
        });
        // Both sorted copies are complete before the list is written, so running out of memory
        // leaves it unchanged.
        std::vector<kv_interval> iv(n);
        std::vector<long> fl(n);
        for (std::size_t i = 0; i < n; ++i) {
            iv[i] = list->interval[order[i]];
            fl[i] = list->coverage[order[i]];
        }
        std::copy(iv.begin(), iv.end(), list->interval);
        std::copy(fl.begin(), fl.end(), list->coverage);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return 0;
}

// Both ends of an interval count as inside, and the first match wins where intervals overlap. The
// scan is linear, so the list need not be sorted. Bad arguments and no match both give -1.
long KV_FindInstant(const kv_orbit_instant *instant, const kv_interval_list *list) {
    if (!instant || !valid(list)) return -1;
    for (long i = 0; i < list->count; ++i)
        if (KV_OrbitInstantLessEqual(&list->interval[i].start, instant) &&
            KV_OrbitInstantLessEqual(instant, &list->interval[i].stop))
            return i;
    return -1;
}

} // extern "C"
