// Repair of ON/OFF instants into alternating visibilities, on an orbit scenario
// whose first change (orbits 1 to 1000) puts the node of orbit o at
// -10.5 - (o - 1) 360 x 35 / 501 degrees; zones are small boxes around the
// reference point of chosen orbits. Then the merge of column intervals and the
// coverage tables.
#include "../../orbit/tests/orbit_support.h"
#include "kv_lists.h"
#include "kv_segments.h"
#include "kv_zone_vis.h"
#include "zone_vis/zone_vis_ids.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

// Instants compare field by field (found by argument lookup in the tests).
bool operator==(const kv_orbit_instant &a, const kv_orbit_instant &b) {
    return a.orbit == b.orbit && a.seconds == b.seconds && a.microseconds == b.microseconds;
}

namespace {

constexpr double kDeg = M_PI / 180.0;
namespace chk = kelvo::kv::check_segments;

using Inst = kv_orbit_instant;

double node_deg(long o) {
    return std::fmod(-10.5 - (o - 1) * 360.0 * 35.0 / 501.0 + 3600.0, 360.0);
}

struct List {
    kv_instant_list l{};
    explicit List(std::vector<Inst> v) {
        KV_Allocate_instants(2, &l);
        for (const Inst &i : v)
            KV_Instants_add(&i, &l);
    }
    ~List() { KV_Free_instants(&l); }
    std::vector<Inst> get() const { return {l.instant, l.instant + l.count}; }
};

// A clockwise box (radians, rectangular projection) from lon0 eastwards to
// lon1, latitudes -2 to 2 degrees.
struct Box {
    std::vector<std::array<double, 2>> pts;
    kd_zone_rec rec{};
    Box(double lon0, double lon1) {
        const double w = std::fmod(lon0 + 360.0, 360.0) * kDeg, e = w + (lon1 - lon0) * kDeg;
        pts = {{w, -2 * kDeg}, {w, 2 * kDeg}, {e, 2 * kDeg}, {e, -2 * kDeg}, {w, -2 * kDeg}};
        rec.zone_type = KD_ZONE_POLYGON;
        rec.projection = 2;
        rec.num_points = 5;
        rec.point = reinterpret_cast<double(*)[2]>(pts.data());
    }
};

// A box holding the reference point at orbits a to b (a <= b, at most two
// orbits: the node moves 25.1 degrees west per orbit) and at no orbit near them.
Box around(long a, long b) {
    const double span = std::fmod(node_deg(a) - node_deg(b) + 360.0, 360.0);
    return Box(node_deg(b) - 2.0, node_deg(b) + span + 2.0);
}

TEST(AlternationCheck, KeepsFirstOnAndLastOffOfRuns) {
    struct Case {
        const char *what;
        std::vector<Inst> on, off, on_after, off_after;
    } cases[] = {
        {"ON ON ON OFF", {{1, 1, 0}, {1, 2, 0}, {1, 3, 0}}, {{1, 4, 0}}, {{1, 1, 0}}, {{1, 4, 0}}},
        {"ON OFF OFF OFF",
         {{1, 1, 0}},
         {{1, 2, 0}, {1, 3, 0}, {1, 4, 0}},
         {{1, 1, 0}},
         {{1, 4, 0}}},
        {"OFFs before the first ON",
         {{2, 1, 0}},
         {{1, 1, 0}, {1, 9, 0}, {2, 5, 0}},
         {{2, 1, 0}},
         {{2, 5, 0}}},
        {"ONs after the last OFF", {{1, 1, 0}, {3, 0, 0}}, {{2, 0, 0}}, {{1, 1, 0}}, {{2, 0, 0}}},
        {"tie: the walked list counts first",
         {{1, 5, 0}, {1, 7, 0}},
         {{1, 5, 0}, {1, 9, 0}},
         {{1, 5, 0}, {1, 7, 0}},
         {{1, 5, 0}, {1, 9, 0}}},
    };
    for (const Case &c : cases) {
        List on(c.on), off(c.off);
        kv_err_struct err{};
        EXPECT_EQ(KV_Check_Visibility_Segments(&on.l, &off.l, &err), 0) << c.what;
        EXPECT_EQ(on.get(), c.on_after) << c.what;
        EXPECT_EQ(off.get(), c.off_after) << c.what;
    }
}

TEST(AlternationCheck, FailsWhenAListEmpties) {
    struct Case {
        std::vector<Inst> on, off;
        long code;
    } cases[] = {
        {{{5, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}, chk::kNoOff},
        {{{5, 0, 0}}, {}, chk::kNoOff},
        {{}, {{5, 0, 0}}, chk::kNoOn},
    };
    for (const Case &c : cases) {
        List on(c.on), off(c.off);
        kv_err_struct err{};
        EXPECT_EQ(KV_Check_Visibility_Segments(&on.l, &off.l, &err), -1);
        int32_t found = 0;
        KV_Check_Err(chk::kId, c.code, &err, &found);
        EXPECT_EQ(found, 1) << c.code;
    }
    List none({}), none2({});
    kv_err_struct err{};
    EXPECT_EQ(KV_Check_Visibility_Segments(&none.l, &none2.l, &err), 0);
}

struct Checking : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    kl_model_id model{nullptr};
    std::vector<std::array<double, 2>> line_pts{{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}};
    std::vector<kd_stf_line> lines;
    kd_stf_rec stf{};
    double T = 35.0 / 501.0 * 86400.0;

    void SetUp() override {
        ASSERT_EQ(ko_test::osf_orbit_loaded("osf_changes.xml", &t.time.id, &orbit.id), 0);
        // A point swath of three lines on the node (line 1 is the reference).
        for (auto &p : line_pts)
            lines.push_back({1, reinterpret_cast<double(*)[2]>(&p)});
        stf.num_lines = 3;
        stf.step = 1.0;
        stf.points_per_line = 1;
        stf.repeat_cycle = 35;
        stf.cycle_length = 501;
        stf.line = lines.data();
    }

    // Runs the checking over the orbits [first, last] as one run.
    void check(const Box &zone, long first, long last, List &on, List &off) {
        const long k = 0, n = last - first + 1, runs = 1;
        kv_err_struct err{};
        ASSERT_EQ(KV_ON_OFF_ckecking(&orbit.id, &model, &t.time.id, &zone.rec, &k, &stf, nullptr,
                                     &first, &n, &runs, &on.l, &off.l, &err),
                  0);
    }
    Inst end_of(long o) const {
        long s, us;
        KV_SecMicrosec(&s, &us, T);
        return {o, s, us};
    }
};

TEST_F(Checking, VisibilityUnderWayAtTheRunStart) {
    for (bool inside : {true, false}) {
        List on({}), off({{105, 300, 0}});
        check(inside ? around(103, 104) : around(500, 500), 100, 105, on, off);
        EXPECT_EQ(on.get(), (std::vector<Inst>{{inside ? 103L : 105L, 0, 0}}));
        EXPECT_EQ(off.get(), (std::vector<Inst>{{105, 300, 0}}));
    }
}

TEST_F(Checking, VisibilityLastingPastTheRunEnd) {
    for (bool inside : {true, false}) {
        List on({{200, 50, 0}}), off({});
        check(inside ? around(203, 203) : around(500, 500), 196, 205, on, off);
        EXPECT_EQ(off.get(), (std::vector<Inst>{end_of(inside ? 203 : 200)}));
    }
}

TEST_F(Checking, ConsecutiveInstantsAcrossOrbitBoundaries) {
    for (bool inside : {true, false}) {
        List on({{10, 5, 0}, {14, 5, 0}}), off({{15, 5, 0}});
        check(inside ? around(12, 12) : around(500, 500), 10, 15, on, off);
        EXPECT_EQ(on.get(), (std::vector<Inst>{{10, 5, 0}, {14, 5, 0}}));
        EXPECT_EQ(off.get(), (std::vector<Inst>{{inside ? 13L : 11L, 0, 0}, {15, 5, 0}}));
    }
    for (bool inside : {true, false}) {
        List on({{19, 5, 0}}), off({{20, 5, 0}, {23, 5, 0}});
        check(inside ? around(22, 22) : around(500, 500), 19, 23, on, off);
        EXPECT_EQ(on.get(), (std::vector<Inst>{{19, 5, 0}, {inside ? 22L : 23L, 0, 0}}));
        EXPECT_EQ(off.get(), (std::vector<Inst>{{20, 5, 0}, {23, 5, 0}}));
    }
}

TEST_F(Checking, InsertedOffTyingTheNextOnEndsTheWalk) {
    // The OFF placed at {11, 0} ties the ON there; the walk moves on, and the
    // alternation check joins the two visibilities.
    List on({{10, 5, 0}, {11, 0, 0}}), off({{12, 5, 0}});
    check(around(500, 500), 10, 12, on, off);
    EXPECT_EQ(on.get(), (std::vector<Inst>{{10, 5, 0}}));
    EXPECT_EQ(off.get(), (std::vector<Inst>{{12, 5, 0}}));
}

TEST_F(Checking, PolygonHoldingTheSwathForAWholeRun) {
    List on({}), off({});
    check(around(50, 50), 50, 50, on, off);
    EXPECT_EQ(on.get(), (std::vector<Inst>{{50, 0, 0}}));
    EXPECT_EQ(off.get(), (std::vector<Inst>{end_of(50)}));
    List on2({}), off2({});
    check(around(500, 500), 50, 50, on2, off2);
    EXPECT_EQ(on2.l.count, 0);
    EXPECT_EQ(off2.l.count, 0);
}

// Merge of column 1 (the last of a three-point open template) into the
// intervals of column 0, for a line zone (no orbit is read).
struct Merge {
    double pts[2][3][2] = {{{0, 0}, {0.01, 0}, {0.02, 0}}, {{0, 0.01}, {0.01, 0.01}, {0.02, 0.01}}};
    kd_stf_line lines[2] = {{3, pts[0]}, {3, pts[1]}};
    kd_stf_rec stf{};
    kd_zone_rec zone{};
    long *rows[2] = {nullptr, nullptr};
    kv_interval_list column{}, merged{};
    ko_orbit_id orbit{nullptr};
    kl_model_id model{nullptr};
    kl_time_id time{nullptr};

    // Old intervals with their column-0 flags; column intervals with theirs.
    Merge(std::vector<std::pair<kv_interval, long>> old,
          std::vector<std::pair<kv_interval, long>> col) {
        stf.num_lines = 2;
        stf.step = 1.0;
        stf.points_per_line = 3;
        stf.line = lines;
        zone.zone_type = KD_ZONE_LINE;
        zone.projection = 2;
        KV_Allocate_intervals(1, &merged, 8);
        KV_Allocate_intervals(1, &column, 8);
        for (int r = 0; r < 2; ++r)
            rows[r] = static_cast<long *>(std::malloc(sizeof(long) * (old.size() + 1)));
        for (size_t q = 0; q < old.size(); ++q) {
            const long zero = 0;
            KV_Interval_add(&old[q].first, &zero, &merged);
            rows[0][q] = old[q].second;
            rows[1][q] = -1;
        }
        for (auto &c : col)
            KV_Interval_add(&c.first, &c.second, &column);
    }
    ~Merge() {
        KV_Free_intervals(&column);
        KV_Free_intervals(&merged);
        for (long *r : rows)
            std::free(r);
    }
    long run() {
        const long k = 1;
        kv_err_struct err{};
        return KV_Merge_swath_segments_visibilities(&orbit, &model, &time, &stf, nullptr, nullptr,
                                                    &zone, &k, &column, rows, &merged, &err);
    }
};

kv_interval iv(long a, long b) {
    return {{1, a, 0}, {1, b, 0}};
}

TEST(MergeColumns, UnionOfOverlappingAndTouchingIntervals) {
    // [10, 20] of the column touches the old [20, 30]; the old [50, 60] meets
    // no column interval and keeps its own group, after the column's.
    Merge m({{iv(20, 30), 2}, {iv(50, 60), 3}}, {{iv(10, 20), 1}});
    ASSERT_EQ(m.run(), 0);
    ASSERT_EQ(m.merged.count, 2);
    EXPECT_EQ(m.merged.interval[0].start.seconds, 10);
    EXPECT_EQ(m.merged.interval[0].stop.seconds, 30);
    EXPECT_EQ(m.merged.interval[1].start.seconds, 50);
    EXPECT_EQ(m.rows[0][0], 2);
    EXPECT_EQ(m.rows[1][0], 1);
    EXPECT_EQ(m.rows[0][1], 3);
    EXPECT_EQ(m.rows[1][1], -1);
    EXPECT_EQ(m.column.count, 0);
    // Three old intervals linked through one column interval become one.
    Merge t({{iv(0, 5), 1}, {iv(8, 12), 2}, {iv(15, 40), 0}}, {{iv(4, 16), 2}});
    ASSERT_EQ(t.run(), 0);
    ASSERT_EQ(t.merged.count, 1);
    EXPECT_EQ(t.merged.interval[0].start.seconds, 0);
    EXPECT_EQ(t.merged.interval[0].stop.seconds, 40);
    EXPECT_EQ(t.rows[0][0], 3); // 1 | 2 | 0
}

TEST(MergeColumns, FinalCoverageFlags) {
    // The columns are walked from the left one: column 0 when the points of
    // line 0 run west to east, the last when they run east to west, where a
    // zone met by the inner edges alone flags the right column 1 and the
    // left one 2.
    const struct {
        long row0, row1; // row1 -1: no column interval
        bool east_to_west;
        long expect;
    } cases[] = {{1, 2, false, 3}, {2, 1, false, 0}, {3, 1, false, 1},   {-1, 2, false, 2},
                 {0, 3, false, 0}, {3, 0, false, 0}, {-1, -1, false, 3}, {1, 2, true, 0},
                 {2, 1, true, 3},  {1, 3, true, 1},  {3, 2, true, 2}};
    for (const auto &c : cases) {
        std::vector<std::pair<kv_interval, long>> col;
        if (c.row1 >= 0) col.push_back({iv(10, 20), c.row1});
        Merge m({{iv(10, 20), c.row0}}, col);
        if (c.east_to_west)
            for (auto &line : m.pts)
                for (auto &p : line)
                    p[0] = -p[0];
        ASSERT_EQ(m.run(), 0);
        ASSERT_EQ(m.merged.count, 1);
        EXPECT_EQ(m.merged.coverage[0], c.expect)
            << c.row0 << " " << c.row1 << " " << c.east_to_west;
    }
}

TEST_F(Checking, MergeFinalStageTestsColumnEndsAtTheMiddleTime) {
    // Three lines of three points 0.01 rad apart, 10 s apart; the interval of
    // orbit 5 from 15 s to 25 s has its middle at the last line, where the
    // column ends are taken. A box on orbit 5's node holds points 0 and 1 of
    // that line but not point 2: column 0 gets both edges (3), column 1 its
    // left edge (1), and the walk over the columns gives 1.
    double pts[3][3][2];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            pts[i][j][0] = 0.01 * j;
            pts[i][j][1] = 0.01 * i;
        }
    kd_stf_line l3[3] = {{3, pts[0]}, {3, pts[1]}, {3, pts[2]}};
    stf.num_lines = 3;
    stf.step = 10.0;
    stf.points_per_line = 3;
    stf.line = l3;
    const double lam = std::fmod(-10.5 - 4 * 360.0 * 35.0 / 501.0 + 3600.0, 360.0) * kDeg;
    double P[5][2] = {{lam - 0.005, 0.015},
                      {lam - 0.005, 0.025},
                      {lam + 0.015, 0.025},
                      {lam + 0.015, 0.015},
                      {lam - 0.005, 0.015}};
    kd_zone_rec zone{};
    zone.zone_type = KD_ZONE_POLYGON;
    zone.projection = 2;
    zone.num_points = 5;
    zone.point = P;
    kv_interval_list column{}, merged{};
    KV_Allocate_intervals(1, &column, 8);
    KV_Allocate_intervals(1, &merged, 8);
    const kv_interval iv{{5, 15, 0}, {5, 25, 0}};
    const long zero = 0;
    KV_Interval_add(&iv, &zero, &merged);
    KV_Interval_add(&iv, &zero, &column);
    long *rows[2];
    for (long *&r : rows) {
        r = static_cast<long *>(std::malloc(sizeof(long)));
        *r = 0;
    }
    rows[1][0] = -1;
    const long k = 1;
    kv_err_struct err{};
    ASSERT_EQ(KV_Merge_swath_segments_visibilities(&orbit.id, &model, &t.time.id, &stf, nullptr,
                                                   nullptr, &zone, &k, &column, rows, &merged,
                                                   &err),
              0);
    ASSERT_EQ(merged.count, 1);
    EXPECT_EQ(rows[0][0], 3);
    EXPECT_EQ(rows[1][0], 1);
    EXPECT_EQ(merged.coverage[0], 1);
    for (long *r : rows)
        std::free(r);
    KV_Free_intervals(&column);
    KV_Free_intervals(&merged);
}

} // namespace
