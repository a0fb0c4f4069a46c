// Orbit instants: seconds and microseconds, comparison, clipping of intervals
// to a requested range, and the segment end arrays and coverage rows.
#include <cstdlib>
#include "kelvo_data_handling.h"
#include "kv_lists.h"
#include "kv_segments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

kv_orbit_instant at(long orbit, long seconds, long us = 0) {
    return kv_orbit_instant{orbit, seconds, us};
}

TEST(KvSecMicrosec, FloorSecondsAndRoundedMicroseconds) {
    // Rounding is to the nearest microsecond and may carry: 12.9999996 s is 12999999.6
    // microseconds, which becomes 13 s and 0, while 12999999.4 stays at 12 s and 999999. For -0.25
    // the floor is -1 and the remainder 0.75 s, so microseconds are never negative here.
    const struct {
        double x;
        long s, us;
    } cases[] = {
        {12.9999996, 13, 0}, // rounds up into the next second
        {12.9999994, 12, 999999},
        {-0.25, -1, 750000}, // floor, not truncation
        {-1.0, -1, 0},
        {0.0, 0, 0},
        {5999.000001, 5999, 1},
        {1e-7, 0, 0},
    };
    for (const auto &c : cases) {
        // Starting from -7, which no case expects, shows that both outputs are written even when
        // the result is 0.
        long s = -7, us = -7;
        KV_SecMicrosec(&s, &us, c.x);
        EXPECT_EQ(s, c.s) << c.x;
        EXPECT_EQ(us, c.us) << c.x;
        // Half a microsecond is the most that rounding can shift the value; 12.9999996 comes back
        // as 13, off by 0.4 microseconds.
        EXPECT_NEAR(KV_Compute_secs(s, us), c.x, 5e-7) << c.x;
    }
    long s = 0, us = 1;
    KV_SecMicrosec(&s, &us, std::nan(""));
    EXPECT_EQ(us, 0); // no conversion of a NaN to a long
}

TEST(KvCompareOrbitInstants, LessOrEqual) {
    EXPECT_EQ(KV_Compare_Orbit_Instants(3, 10, 5, 3, 10, 5), 1); // equal
    EXPECT_EQ(KV_Compare_Orbit_Instants(3, 10, 6, 3, 10, 5), 0);
    // Later fields count only when the earlier ones are equal: 11 s against 10 s decides this,
    // whatever the 999999 microseconds.
    EXPECT_EQ(KV_Compare_Orbit_Instants(3, 11, 0, 3, 10, 999999), 0);
    EXPECT_EQ(KV_Compare_Orbit_Instants(2, 99999, 0, 3, 0, 0), 1);
}

// Requested range S = (1, 10 s) to E = (1, 99999 s): E means (2, 0, 0).
TEST(KvClipping, EndOfOrbitStopAndTouchingEnds) {
    const struct {
        const char *what;
        kv_interval in;
        bool kept;
        kv_interval out;
    } cases[] = {
        {"ends at S: removed", {at(0, 5), at(1, 10)}, false, {}},
        {"crosses S: starts at S", {at(0, 5), at(1, 12)}, true, {at(1, 10), at(1, 12)}},
        {"ends at (1, 99999): before E'",
         {at(1, 20), at(1, 99999)},
         true,
         {at(1, 20), at(1, 99999)}},
        {"ends at (2, 0, 0): kept whole", {at(1, 30), at(2, 0)}, true, {at(1, 30), at(2, 0)}},
        {"starts at E': removed", {at(2, 0), at(2, 10)}, false, {}},
        {"crosses E': stops at E'", {at(1, 40), at(2, 5)}, true, {at(1, 40), at(2, 0)}},
        {"inside", {at(1, 11), at(1, 12, 5)}, true, {at(1, 11), at(1, 12, 5)}},
    };
    // All seven intervals go into one list, so the test also shows that removing one neither skips
    // its neighbour nor disturbs the order of the rest.
    kv_interval_list list;
    KV_Interval_init(&list);
    for (const auto &c : cases)
        ASSERT_EQ(KV_Interval_add(&c.in, nullptr, &list), 0);
    const kv_orbit_instant s = at(1, 10), e = at(1, 99999);
    KV_Check_output_seg_with_input_times(&s, &e, &list);
    long k = 0;
    for (const auto &c : cases) {
        // Removed cases have no place in the list, so k moves on for kept ones alone and ends at
        // 5, the expected count.
        if (!c.kept) continue;
        SCOPED_TRACE(c.what);
        ASSERT_LT(k, list.count);
        EXPECT_TRUE(KV_OrbitInstantEqual(&list.interval[k].start, &c.out.start));
        EXPECT_TRUE(KV_OrbitInstantEqual(&list.interval[k].stop, &c.out.stop));
        ++k;
    }
    EXPECT_EQ(list.count, k);
    KV_Free_intervals(&list);
}

TEST(KvSegmentArrays, AllocateReallocateAndCoverageRows) {
    long *o = nullptr, *s = nullptr, *u = nullptr;
    ASSERT_EQ(KV_Allocate_segments(4, &o, &s, &u), 0);
    for (long i = 0; i < 4; ++i) {
        // The OR is 0 only if all three new values are 0. The values set next differ per array, so
        // mixed-up arrays would be noticed.
        EXPECT_EQ(o[i] | s[i] | u[i], 0);
        o[i] = 10 + i;
        s[i] = 20 + i;
        u[i] = 30 + i;
    }
    long n4 = 4, n2 = 2, n8 = 8;
    // The arrays are passed by address because reallocation may move them.
    ASSERT_EQ(KV_Reallocate_segments(&n4, &n2, &o, &s, &u), 0); // smaller keeps the first
    EXPECT_EQ((std::vector<long>{o[0], o[1], s[1], u[1]}), (std::vector<long>{10, 11, 21, 31}));
    // Element o[2] held 12 before the list shrank to 2, yet it must read 0 now: elements added by
    // growth are cleared.
    ASSERT_EQ(KV_Reallocate_segments(&n2, &n8, &o, &s, &u), 0);
    EXPECT_EQ((std::vector<long>{o[1], o[2], s[7], u[7]}), (std::vector<long>{11, 0, 0, 0}));
    kd_free_array(&o);
    kd_free_array(&s);
    kd_free_array(&u);
    EXPECT_EQ(KV_Recompute_segments_allocation(50), 100);
    // Doubling alone would keep an empty allocation at 0, so it grows to 1 instead.
    EXPECT_EQ(KV_Recompute_segments_allocation(0), 1);

    long rows = 2, old_cols = 3, new_cols = 5;
    long *matrix[2];
    // The loop variable is a reference so that the allocated pointer lands in matrix. Each row is
    // a separate block and can be resized on its own.
    for (auto &r : matrix) {
        r = static_cast<long *>(std::malloc(3 * sizeof(long)));
        r[0] = 1;
        r[1] = 2;
        r[2] = 3;
    }
    ASSERT_EQ(KV_Reallocate_cov_matrix(&old_cols, &new_cols, &rows, matrix), 0);
    // The second row is checked, which shows that the resize goes beyond the first: its three
    // values stay and the two added columns are 0.
    EXPECT_EQ(std::vector<long>(matrix[1], matrix[1] + 5), (std::vector<long>{1, 2, 3, 0, 0}));
    for (auto &r : matrix)
        kd_free_array(&r);
}

} // namespace
