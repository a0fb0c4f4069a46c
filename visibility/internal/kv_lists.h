/*
 * Instant and interval lists of the visibility computations, and the
 * conversions of orbit arrays between relative and absolute orbits.
 *
 * A capacity given to a list is its first size: appends and insertions grow
 * the storage (doubling it) and return -1, leaving the list as it was, only
 * when memory runs out. Results: 0 (or an index) on success, -1 on failure.
 * The flag_bytes argument of two functions is the size of one coverage flag;
 * the callers pass 8 (a long) and nothing else depends on it.
 */
#ifndef KV_LISTS_H
#define KV_LISTS_H

#include "kelvo_orbit_id.h"
#include "kv_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Instant lists. */
/* An empty list with room for capacity instants (none for 0); -1 for a negative
 * capacity or when memory runs out (the list is then empty without storage). */
long KV_Allocate_instants(long capacity, kv_instant_list *list);
/* Releases the storage; the list is left empty (list may be NULL). */
void KV_Free_instants(kv_instant_list *list);
/* Appends a copy of *instant. */
long KV_Instants_add(const kv_orbit_instant *instant, kv_instant_list *list);
/* Inserts {orbit, seconds and microseconds of `seconds` (s since the ANX,
 * KV_SecMicrosec)} at position index + 1, the later instants moving up: -1
 * inserts first, count - 1 appends; any other index is refused. */
long KV_Add_Interm_on_off(double seconds, long orbit, long index, kv_instant_list *list);
/* Removes count instants from position index (clipped at the end of the list),
 * the later ones moving down; an index off the list or a negative count is
 * refused. */
long KV_Delete_instants(long index, long count, kv_instant_list *list);
/* Sorts the instants into increasing (orbit, seconds, microseconds), keeping the
 * order of equal ones. */
long KV_Sort_Inters(kv_instant_list *list);
/* Appends the interval {on[i], off[i]} with coverage flag 0 for every i; ON and
 * OFF lists of different counts are refused, leaving the list unchanged. */
long KV_Instants_to_segments(const kv_instant_list *on, const kv_instant_list *off, long flag_bytes,
                             kv_interval_list *list);

/* Interval lists. */
/* An empty list with room for capacity intervals and their flags. */
long KV_Allocate_intervals(long capacity, kv_interval_list *list, long flag_bytes);
/* Resizes the storage to capacity intervals; a capacity below the count keeps the
 * first capacity intervals. On failure the list is unchanged. */
long KV_Reallocate_intervals(long capacity, kv_interval_list *list);
/* Releases the storage; the list is left empty without storage (an empty or
 * NULL list is accepted). */
void KV_Free_intervals(kv_interval_list *list);
/* An empty list without storage (whatever the fields held). */
void KV_Interval_init(kv_interval_list *list);
/* Appends a copy of *interval with the flag *flag (0 when flag is NULL). */
long KV_Interval_add(const kv_interval *interval, const long *flag, kv_interval_list *list);
/* Replaces the destination's intervals and flags by the source's; a destination
 * whose capacity is below the source's count is refused, unchanged. */
long KV_Interval_copy(const kv_interval_list *src, kv_interval_list *dst);
/* The destination's storage is released and it takes the source's content; the
 * source is left empty without storage. */
void KV_Interval_transfer(kv_interval_list *src, kv_interval_list *dst);
/* Removes interval index (the later ones move down); -1 for an index off the
 * list. */
long KV_RemoveInterval(long index, kv_interval_list *list);
/* Sorts the intervals into increasing start instant, flags following, keeping
 * the order of equal starts; -1 when memory runs out (list unchanged). */
long KV_Sort_Intervals(kv_interval_list *list);
/* Index of the first interval whose start <= instant <= stop, or -1. */
long KV_FindInstant(const kv_orbit_instant *instant, const kv_interval_list *list);

/* Nonzero when a < b, a <= b, a == b, comparing orbit, then seconds, then
 * microseconds (seconds 99999 taken at face value). */
long KV_OrbitInstantLess(const kv_orbit_instant *a, const kv_orbit_instant *b);
long KV_OrbitInstantLessEqual(const kv_orbit_instant *a, const kv_orbit_instant *b);
long KV_OrbitInstantEqual(const kv_orbit_instant *a, const kv_orbit_instant *b);

/* Orbit arrays. */
/* abs[i] = the absolute orbit of relative orbit rel[i] of cycle cycle[i]
 * (ko_orbit_abs_from_rel), i < *n; -1 at the first that fails. */
long KV_Rel_to_abs_orbit_vector(ko_orbit_id *orbit_id, const long *n, const long *rel,
                                const long *cycle, long *abs);
/* rel[i], cycle[i] = the relative orbit and cycle of absolute orbit abs[i]
 * (ko_orbit_rel_from_abs: orbit-scenario orbit ids only); -1 at the first that
 * fails. */
long KV_Abs_to_rel_orbit_vector(ko_orbit_id *orbit_id, const long *n, const long *abs, long *rel,
                                long *cycle);

#ifdef __cplusplus
}
#endif

#endif
