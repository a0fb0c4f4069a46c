/*
 * Union of the visibility intervals of a multi-point swath's columns, with one
 * coverage flag per column and merged interval, and at the last column the
 * interval's final flag: which swath edges saw the zone's border pass.
 */
#include "kv_zone_vis.h"

#include "kelvo_data_handling.h"
#include "kv_lists.h"
#include "kv_segments.h"
#include "zone_vis/swath_point.h"
#include "zone_vis/zone_vis_ids.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace {

namespace ids = kelvo::kv::zone_vis_time;

// Carries an error code to the handler at the end of the merge, which stores it and frees the
// working lists.
struct Failure {
    long code;
};

/* Groups of overlapping intervals (touching ones included) of the column list
 * c and the old list o, in the order of the intervals that start them. */
struct Group {
    // The span is the union of the members' times; cols and olds hold their indices in c and o,
    // through which the flags are found later.
    kv_interval span;
    std::vector<long> cols, olds;
};

bool before(const kv_orbit_instant &a, const kv_orbit_instant &b) {
    return KV_OrbitInstantLess(&a, &b) != 0;
}

// Puts each interval into exactly one group. Column intervals seed groups first, then the old ones
// left over, so the result is in seeding order and not in time order; KV_Multi_point_swath_inters
// sorts its list at the end.
std::vector<Group> union_groups(const kv_interval_list &c, const kv_interval_list &o) {
    std::vector<char> used_c(c.count, 0), used_o(o.count, 0);
    std::vector<Group> groups;
    auto start_group = [&](const kv_interval &x) {
        Group g;
        g.span = x;
        // Growing the span can make an interval passed over earlier overlap, so the search repeats
        // until nothing extends it. With column intervals 10-20 and 30-40 and an old one 18-32,
        // the first skips 30-40, grows to 32 through the old one, and then takes 30-40 to give
        // 10-40.
        bool changed = true;
        while (changed) {
            changed = false;
            for (int pass = 0; pass < 2 && !changed; ++pass) {
                const kv_interval_list &l = pass == 0 ? c : o;
                std::vector<char> &used = pass == 0 ? used_c : used_o;
                for (long q = 0; q < l.count; ++q) {
                    if (used[q]) continue;
                    const kv_interval &X = l.interval[q];
                    // Both tests are strict, so intervals sharing just an end instant are joined.
                    if (before(X.stop, g.span.start) || before(g.span.stop, X.start)) continue;
                    used[q] = 1;
                    (pass == 0 ? g.cols : g.olds).push_back(q);
                    // A member lying within the span changes nothing, so the scan goes on without
                    // a restart.
                    if (!before(X.start, g.span.start) && !before(g.span.stop, X.stop)) continue;
                    if (before(X.start, g.span.start)) g.span.start = X.start;
                    if (before(g.span.stop, X.stop)) g.span.stop = X.stop;
                    changed = true; // rescan from the first column interval
                    break;
                }
            }
        }
        groups.push_back(std::move(g));
    };
    for (int pass = 0; pass < 2; ++pass) {
        const kv_interval_list &l = pass == 0 ? c : o;
        std::vector<char> &used = pass == 0 ? used_c : used_o;
        for (long q = 0; q < l.count; ++q) {
            if (used[q]) continue;
            // The seed is marked before the search so that it cannot be found as its own
            // neighbour. As start_group does not record it, it is put at the front of its index
            // list afterwards.
            used[q] = 1;
            const size_t before_size = groups.size();
            start_group(l.interval[q]);
            (pass == 0 ? groups[before_size].cols : groups[before_size].olds)
                .insert((pass == 0 ? groups[before_size].cols : groups[before_size].olds).begin(),
                        q);
        }
    }
    return groups;
}

/* Final flag from the per-column flags (-1 skipped), walked from the left
 * column to the right one: a zone met by the inner edges alone gives 2 ... 1
 * in that order, which ends the walk with 0. Column 0 lies at the right when
 * the lines' points run right to left (right_to_left), and the walk then
 * starts at the last column. */
long final_coverage(long **rows, long ncols, long i, bool right_to_left) {
    // 3 is the neutral state: the next flag replaces it, and it is the result when all columns are
    // skipped. Flags 1, 3, 2 go through 1, 1 and end at 3, while 2, 3, 1 give 0.
    long state = 3;
    for (long q = 0; q < ncols; ++q) {
        const long f = rows[right_to_left ? ncols - 1 - q : q][i];
        if (f < 0) continue;
        if (f == 0) return 0;
        if (state == 3)
            state = f;
        else if (state == 2 && f == 1)
            return 0;
        else if (state == 1 && f == 2)
            state = 3;
    }
    return state;
}

} // namespace

extern "C" {

// Column k must be a valid row of coverage, and columns are expected in rising order, since only
// rows below k carry old flags over. On failure merged is freed and -1 returned, while the rows in
// coverage remain the caller's to free.
long KV_Merge_swath_segments_visibilities(ko_orbit_id *orbit_id, kl_model_id *model_id,
                                          kl_time_id *time_id, const kd_stf_rec *stf,
                                          const kv_swath_span *spans, const double * /*unused*/,
                                          const kd_zone_rec *zone, const long *k,
                                          kv_interval_list *column, long **coverage,
                                          kv_interval_list *merged, kv_err_struct *err) {
    kv_err_data ctx;
    long vec[ids::kWords];
    KV_Init_err_data(ids::kId, err, vec, ids::kWords, &ctx);
    long cls = KV_ORBIT_CLASS_OSF;
    // A failed lookup is not an error here; the class falls back to OSF.
    if (KV_Get_orbit_type(orbit_id, &cls) != 0) cls = KV_ORBIT_CLASS_OSF;

    kv_interval_list cols, olds;
    KV_Interval_init(&cols);
    KV_Interval_init(&olds);
    KV_Interval_transfer(column, &cols);
    KV_Interval_transfer(merged, &olds);
    const long W = stf->points_per_line;
    // A closed line has one more column, between its last point and its first.
    const long n = stf->closed == 1 ? W : W - 1;
    std::vector<long *> old_rows;
    auto release = [&]() {
        for (long *&r : old_rows)
            kd_free_array(&r);
        KV_Free_intervals(&cols);
        KV_Free_intervals(&olds);
    };
    try {
        // The old rows are taken over first and the caller's pointers cleared next, so no row is
        // owned twice if a later allocation fails.
        old_rows.assign(coverage, coverage + n);
        for (long c = 0; c < n; ++c)
            coverage[c] = nullptr;
        // Each group holds at least one interval, so the sum of both counts bounds the number of
        // groups: 3 and 2 give at most 5.
        const long cap = cols.count + olds.count;
        if (KV_Allocate_intervals(cap, merged, 8) != 0) throw Failure{ids::kSegmentsMemory};
        for (long c = 0; c < n; ++c) {
            // At least one element is requested because malloc may return null for size zero,
            // which would look like a failure.
            coverage[c] = static_cast<long *>(std::malloc(sizeof(long) * (cap > 0 ? cap : 1)));
            if (!coverage[c]) throw Failure{ids::kCoverageMemory};
            // -1 means the column has no part in the interval. Rows after column k keep it until
            // their turn comes.
            for (long q = 0; q < cap; ++q)
                coverage[c][q] = -1;
        }
        const long kk = *k;
        std::vector<Group> groups = union_groups(cols, olds);
        for (const Group &g : groups) {
            const long idx = merged->count;
            if (KV_Interval_add(&g.span, nullptr, merged) != 0) throw Failure{ids::kSegmentsMemory};
            // The flags of the joined intervals are combined bit by bit, so 1 and 2 give 3. The -1
            // has to become 0 first, since OR with -1 always yields -1; it survives only when the
            // group has no interval of this column.
            long f = -1;
            for (long q : g.cols)
                f = (f < 0 ? 0 : f) | cols.coverage[q];
            coverage[kk][idx] = f;
            for (long c = 0; c < kk; ++c) {
                long h = -1;
                for (long q : g.olds) {
                    const long v = old_rows[c] ? old_rows[c][q] : -1;
                    if (v >= 0) h = (h < 0 ? 0 : h) | v;
                }
                coverage[c][idx] = h;
            }
        }

        // True for the highest column index, n - 1: with 5 points that is 4 when closed and 3 when
        // open.
        const bool last = (stf->closed == 1 && kk == W - 1) || (stf->closed != 1 && kk == W - 2);
        if (last) {
            if (zone->zone_type == KD_ZONE_POLYGON)
                for (long s = 0; s < n; ++s)
                    for (long i = 0; i < merged->count; ++i) {
                        // Columns without a part in the interval stay at -1, so final_coverage
                        // still skips them. The others are tested again because the merged
                        // interval may be longer than the column's own.
                        if (coverage[s][i] < 0) continue;
                        const int r = kelvo::kv::column_inner_flag(
                            orbit_id, model_id, time_id, cls, stf, spans, zone, merged->interval[i],
                            s, &coverage[s][i]);
                        if (r == kelvo::kv::kInnerPolygon) throw Failure{ids::kGnomonic};
                        if (r != kelvo::kv::kInnerOk) throw Failure{ids::kAnxLongitude};
                    }
            const bool right_to_left = !kelvo::kv::column_point_left(stf, zone->projection, 0);
            for (long i = 0; i < merged->count; ++i)
                merged->coverage[i] = final_coverage(coverage, n, i, right_to_left);
        }
        release();
        // The list is trimmed to its count, but never to zero. The working lists are already
        // released, so a failure returns directly instead of throwing, which would run release
        // again.
        if (merged->capacity > merged->count && merged->count > 0 &&
            KV_Reallocate_intervals(merged->count, merged) != 0) {
            KV_Store_function_error(&ctx, ids::kSegmentsMemory, nullptr);
            KV_Free_intervals(merged);
            return -1;
        }
        return 0;
    } catch (const Failure &f) {
        KV_Store_function_error(&ctx, f.code, nullptr);
    } catch (const std::bad_alloc &) {
        // Reached when one of the vectors, such as the saved rows or the groups, cannot grow.
        KV_Store_function_error(&ctx, ids::kSwathMemory, nullptr);
    }
    release();
    KV_Free_intervals(merged);
    return -1;
}

} // extern "C"
