// Instant and interval lists: growth past their first capacity, insertion and
// deletion by index, sorting, pairing ON and OFF instants, and the refusals
// that keep a list as it was.
#include "kv_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

kv_orbit_instant at(long orbit, long seconds, long us = 0) {
    return kv_orbit_instant{orbit, seconds, us};
}

std::vector<long> orbits_of(const kv_instant_list &l) {
    std::vector<long> v;
    for (long i = 0; i < l.count; ++i)
        v.push_back(l.instant[i].orbit);
    return v;
}

bool same(const kv_orbit_instant &a, const kv_orbit_instant &b) {
    return KV_OrbitInstantEqual(&a, &b) != 0;
}

TEST(KvInstantOrder, ComparesOrbitThenSecondsThenMicroseconds) {
    const struct {
        kv_orbit_instant a, b;
        long less, less_equal, equal;
    } cases[] = {
        {at(1, 5, 0), at(1, 5, 0), 0, 1, 1},
        {at(1, 5, 0), at(1, 5, 1), 1, 1, 0},
        {at(1, 6, 0), at(1, 5, 999999), 0, 0, 0},
        {at(1, 99999, 0), at(2, 0, 0), 1, 1, 0}, // 99999 at face value
        {at(2, 0, 0), at(1, 99999, 0), 0, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KV_OrbitInstantLess(&c.a, &c.b) != 0, c.less != 0);
        EXPECT_EQ(KV_OrbitInstantLessEqual(&c.a, &c.b) != 0, c.less_equal != 0);
        EXPECT_EQ(KV_OrbitInstantEqual(&c.a, &c.b) != 0, c.equal != 0);
    }
}

// A list given a capacity of 4 takes ten times as many instants, by appends and
// by insertions at the front, the middle and the end.
TEST(KvInstantList, GrowsPastItsFirstCapacity) {
    kv_instant_list l;
    ASSERT_EQ(KV_Allocate_instants(4, &l), 0);
    EXPECT_EQ(l.capacity, 4);
    for (long o = 0; o < 20; ++o) {
        const kv_orbit_instant in = at(2 * o + 1, 0);
        ASSERT_EQ(KV_Instants_add(&in, &l), 0);
    }
    // Even orbits go between: after position 2k - 1, i.e. before orbit 2k + 1.
    for (long k = 0; k < 20; ++k)
        ASSERT_EQ(KV_Add_Interm_on_off(12.5, 2 * k, 2 * k - 1, &l), 0);
    ASSERT_EQ(l.count, 40);
    for (long i = 0; i < 40; ++i)
        EXPECT_EQ(l.instant[i].orbit, i);
    EXPECT_EQ(l.instant[0].seconds, 12);
    EXPECT_EQ(l.instant[0].microseconds, 500000);
    ASSERT_EQ(KV_Add_Interm_on_off(3.0, 99, l.count - 1, &l), 0); // appends
    EXPECT_EQ(l.instant[40].orbit, 99);
    KV_Free_instants(&l);
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.instant, nullptr);
}

TEST(KvInstantList, IndicesOffTheListAreRefused) {
    kv_instant_list l;
    ASSERT_EQ(KV_Allocate_instants(2, &l), 0);
    ASSERT_EQ(KV_Add_Interm_on_off(1.0, 7, -1, &l), 0); // -1 inserts first, also when empty
    ASSERT_EQ(KV_Add_Interm_on_off(1.0, 9, 0, &l), 0);
    ASSERT_EQ(KV_Add_Interm_on_off(1.0, 8, 0, &l), 0);
    EXPECT_EQ(orbits_of(l), (std::vector<long>{7, 8, 9}));
    EXPECT_EQ(KV_Add_Interm_on_off(1.0, 5, 3, &l), -1);
    EXPECT_EQ(KV_Add_Interm_on_off(1.0, 5, -2, &l), -1);
    EXPECT_EQ(KV_Delete_instants(3, 1, &l), -1);
    EXPECT_EQ(KV_Delete_instants(-1, 1, &l), -1);
    EXPECT_EQ(KV_Delete_instants(0, -1, &l), -1);
    EXPECT_EQ(orbits_of(l), (std::vector<long>{7, 8, 9}));
    EXPECT_EQ(KV_Delete_instants(1, 1, &l), 0);
    EXPECT_EQ(orbits_of(l), (std::vector<long>{7, 9}));
    EXPECT_EQ(KV_Delete_instants(1, 5, &l), 0); // clipped at the end
    EXPECT_EQ(orbits_of(l), (std::vector<long>{7}));
    KV_Free_instants(&l);
    EXPECT_EQ(KV_Allocate_instants(-1, &l), -1);
    EXPECT_EQ(l.instant, nullptr);
}

TEST(KvInstantList, SortKeepsEqualInstantsInOrder) {
    kv_instant_list l;
    ASSERT_EQ(KV_Allocate_instants(0, &l), 0);
    const kv_orbit_instant in[] = {at(3, 1), at(1, 50, 2), at(1, 50, 1), at(2, 0), at(1, 50, 1)};
    for (const auto &i : in)
        ASSERT_EQ(KV_Instants_add(&i, &l), 0);
    ASSERT_EQ(KV_Sort_Inters(&l), 0);
    const kv_orbit_instant want[] = {at(1, 50, 1), at(1, 50, 1), at(1, 50, 2), at(2, 0), at(3, 1)};
    for (long i = 0; i < 5; ++i)
        EXPECT_TRUE(same(l.instant[i], want[i])) << i;
    KV_Free_instants(&l);
}

TEST(KvIntervalList, PairsOnAndOffAndGrows) {
    kv_instant_list on, off;
    KV_Allocate_instants(1, &on);
    KV_Allocate_instants(1, &off);
    for (long o = 1; o <= 30; ++o) {
        const kv_orbit_instant a = at(o, 10), b = at(o, 20);
        KV_Instants_add(&a, &on);
        KV_Instants_add(&b, &off);
    }
    kv_interval_list list;
    ASSERT_EQ(KV_Allocate_intervals(3, &list, 8), 0);
    ASSERT_EQ(KV_Instants_to_segments(&on, &off, 8, &list), 0);
    ASSERT_EQ(list.count, 30);
    EXPECT_TRUE(same(list.interval[29].start, at(30, 10)));
    EXPECT_TRUE(same(list.interval[29].stop, at(30, 20)));
    EXPECT_EQ(list.coverage[29], 0);
    // Unequal counts: refused, the list unchanged.
    KV_Delete_instants(0, 1, &off);
    EXPECT_EQ(KV_Instants_to_segments(&on, &off, 8, &list), -1);
    EXPECT_EQ(list.count, 30);
    // Appends past the capacity, flags kept.
    for (long k = 0; k < 40; ++k) {
        const kv_interval iv{at(100 + k, 0), at(100 + k, 5)};
        const long flag = k % 4;
        ASSERT_EQ(KV_Interval_add(&iv, &flag, &list), 0);
    }
    EXPECT_EQ(list.count, 70);
    EXPECT_EQ(list.coverage[69], 3);
    KV_Free_instants(&on);
    KV_Free_instants(&off);
    KV_Free_intervals(&list);
    KV_Free_intervals(&list); // an empty list is accepted
}

TEST(KvIntervalList, CopyTransferRemoveSortFind) {
    kv_interval_list a, b;
    KV_Interval_init(&a);
    const long flags[] = {1, 2, 3};
    const kv_interval ivs[] = {{at(5, 0), at(5, 9)}, {at(2, 0), at(2, 9)}, {at(5, 0), at(6, 1)}};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(KV_Interval_add(&ivs[i], &flags[i], &a), 0);

    ASSERT_EQ(KV_Allocate_intervals(2, &b, 8), 0);
    EXPECT_EQ(KV_Interval_copy(&a, &b), -1); // no room: refused
    EXPECT_EQ(b.count, 0);
    ASSERT_EQ(KV_Reallocate_intervals(3, &b), 0);
    ASSERT_EQ(KV_Interval_copy(&a, &b), 0);
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(b.coverage[2], 3);

    ASSERT_EQ(KV_Sort_Intervals(&b), 0); // by start; equal starts keep their order
    EXPECT_EQ(std::vector<long>(b.coverage, b.coverage + 3), (std::vector<long>{2, 1, 3}));
    const kv_orbit_instant probe = at(5, 9);
    EXPECT_EQ(KV_FindInstant(&probe, &b), 1); // both ends included, first match
    const kv_orbit_instant outside = at(3, 0);
    EXPECT_EQ(KV_FindInstant(&outside, &b), -1);

    EXPECT_EQ(KV_RemoveInterval(3, &b), -1);
    ASSERT_EQ(KV_RemoveInterval(0, &b), 0);
    EXPECT_EQ(std::vector<long>(b.coverage, b.coverage + 2), (std::vector<long>{1, 3}));

    ASSERT_EQ(KV_Reallocate_intervals(1, &b), 0); // shrinking keeps the first
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(b.coverage[0], 1);

    KV_Interval_transfer(&a, &b); // b's storage released, a's taken
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.interval, nullptr);
    KV_Free_intervals(&a);
    KV_Free_intervals(&b);
}

} // namespace
