// Swath passes on the orbit scenario of the checking tests (orbits 1 to 1000:
// 35 days in 501 orbits, the node of orbit o at -10.5 - (o - 1) 360 x 35 / 501
// degrees): only the first repeat cycle is intersected, later orbits are
// copies.
#include "../../orbit/tests/orbit_support.h"
#include "kl_math.h"
#include "kv_lists.h"
#include "kv_zone_vis.h"
#include "zone_vis/zone_vis_ids.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180.0;

// Longitude of the ascending node in radians. For orbit 5 the sum is -10.5 - 100.60 + 3600 =
// 3488.90, which leaves 248.90 degrees. fmod keeps the sign of its first argument, so the 3600
// gives a result in 0 to 360 up to orbit 143; later orbits would need a larger multiple of 360.
double node_rad(long o) {
    return std::fmod(-10.5 - (o - 1) * 360.0 * 35.0 / 501.0 + 3600.0, 360.0) * kDeg;
}

TEST(VisibilityDuplication, CopiesTheFirstCycleOrbitInstants) {
    kv_instant_list on{}, off{};
    KV_Allocate_instants(1, &on);
    KV_Allocate_instants(1, &off);
    const kv_orbit_instant a{3, 10, 0}, b{4, 20, 0}, c{4, 30, 5};
    KV_Instants_add(&a, &on);
    KV_Instants_add(&b, &on);
    KV_Instants_add(&c, &off);
    // Cycle of 10 orbits: orbit 14 (11 since the group start) repeats 4,
    // orbit 23 (20 since the start) repeats 3.
    const kv_orbit_entry copy[] = {{14, 0.0, 11}, {23, 0.0, 20}};
    // Whole cycles come off the third field of each entry: 11 - 10 = 1 points one orbit past the
    // group start 3, to orbit 4, and 20 - 20 = 0 points to orbit 3 itself.
    ASSERT_EQ(KV_Visibility_duplication(10, &on, &off, 2, copy), 0);
    ASSERT_EQ(on.count, 4);
    // Copies follow the originals in the order of the entries, so orbit 14 precedes 23 although
    // its source, orbit 4, comes after orbit 3.
    EXPECT_EQ(on.instant[2].orbit, 14);
    EXPECT_EQ(on.instant[2].seconds, 20);
    EXPECT_EQ(on.instant[3].orbit, 23);
    EXPECT_EQ(on.instant[3].seconds, 10);
    // Orbit 3 has no OFF instant, so the entry for orbit 23 adds nothing to this list.
    ASSERT_EQ(off.count, 2);
    EXPECT_EQ(off.instant[1].orbit, 14);
    EXPECT_EQ(off.instant[1].microseconds, 5);
    KV_Free_instants(&on);
    KV_Free_instants(&off);
}

// Builds a one-point swath template of 61 lines for both zone shapes. The record points into the
// fixture's own vectors, so they must keep their size once SetUp has filled them.
struct PointPass : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    kl_model_id model{nullptr};
    // A northward track on the node meridian, 1 degree and 10 s per line.
    std::vector<std::array<double, 2>> pts;
    std::vector<kd_stf_line> lines;
    std::vector<kv_swath_span> spans;
    kd_stf_rec stf{};

    void SetUp() override {
        ASSERT_EQ(ko_test::osf_orbit_loaded("osf_changes.xml", &t.time.id, &orbit.id), 0);
        for (int i = 0; i <= 60; ++i)
            pts.push_back({0.0, static_cast<double>(i)});
        // Each line stores the address of its element of pts, which is why pts is filled
        // completely first: a later push_back could reallocate it and leave these pointers
        // dangling.
        for (auto &p : pts)
            lines.push_back({1, reinterpret_cast<double(*)[2]>(&p)});
        stf.num_lines = static_cast<long>(lines.size());
        stf.step = 10.0;
        stf.points_per_line = 1;
        stf.repeat_cycle = 35;
        stf.cycle_length = 501;
        stf.line = lines.data();
        // As the driver leaves them: envelopes and points in radians.
        spans.resize(lines.size());
        long code = 0;
        // The envelopes are computed while the points are still in degrees, so they come out in
        // degrees too; converting the points earlier would scale the envelopes twice.
        ASSERT_EQ(KV_Get_Swath_MinMax(2, &stf, spans.data(), &code), 0);
        for (auto &s : spans)
            for (double *v : {&s.lon_env[0], &s.lon_env[1], &s.lat_env[0], &s.lat_env[1]})
                *v *= kDeg;
        // Overwrites the elements in place, so the pointers held by the template lines stay valid
        // and see radians.
        for (auto &p : pts)
            p = {p[0] * kDeg, p[1] * kDeg};
    }
};

TEST_F(PointPass, PolygonSeenAtTheFirstCycleOrbitAndItsRepeat) {
    // A box 0.6 degree wide on the node of orbit 5 from latitude 10.5 to 20.5:
    // neighbouring nodes of the cycle lie 0.72 degree apart, so only orbits 5
    // and 506 cross it, from 105 s to 205 s after the node.
    const double w = node_rad(5) - 0.3 * kDeg, e = w + 0.6 * kDeg;
    const double s = 10.5 * kDeg, n = 20.5 * kDeg;
    // Clockwise ring, up the western side first, with the first vertex repeated so that side j
    // joins points j and j + 1 for all four sides.
    double P[5][2] = {{w, s}, {w, n}, {e, n}, {e, s}, {w, s}};
    kd_zone_rec zone{};
    zone.zone_type = KD_ZONE_POLYGON;
    zone.projection = 2;
    zone.num_points = 5;
    zone.point = P;
    kv_zone_side sides[4];
    for (int j = 0; j < 4; ++j) {
        sides[j].lat_max = std::fmax(P[j][1], P[j + 1][1]);
        sides[j].lat_min = std::fmin(P[j][1], P[j + 1][1]);
        sides[j].lon_min = std::fmin(P[j][0], P[j + 1][0]);
        sides[j].lon_span = std::fabs(P[j][0] - P[j + 1][0]);
    }
    kv_zone_bounds bounds{};
    bounds.lat_max = n;
    bounds.lat_min = s;
    bounds.lon_min = w;
    bounds.lon_span = e - w;

    kv_interval_list out{};
    ASSERT_EQ(KV_Allocate_intervals(1, &out, 8), 0);
    // One run starting at orbit 5. Its count exceeds the 501 orbits of a cycle, so orbit 506 = 5 +
    // 501 belongs to it and has to appear as a repeat.
    const long start = 5, count = 506, runs = 1, groups = 1;
    kv_err_struct err{};
    ASSERT_EQ(KV_Point_swath_inters(&orbit.id, &model, &t.time.id, &zone, sides, &bounds, &stf,
                                    spans.data(), &start, &count, &runs, &groups, &out, &err),
              0);
    ASSERT_EQ(out.count, 2);
    const long orbits[2] = {5, 506};
    for (int q = 0; q < 2; ++q) {
        const kv_interval &iv = out.interval[q];
        EXPECT_EQ(iv.start.orbit, orbits[q]);
        EXPECT_EQ(iv.stop.orbit, orbits[q]);
        EXPECT_NEAR(iv.start.seconds + 1e-6 * iv.start.microseconds, 105.0, 1e-5);
        EXPECT_NEAR(iv.stop.seconds + 1e-6 * iv.stop.microseconds, 205.0, 1e-5);
        EXPECT_EQ(out.coverage[q], KV_COVERAGE_BOTH);
    }
    KV_Free_intervals(&out);
}

TEST_F(PointPass, LineZoneCrossingsAreZeroLengthIntervals) {
    // A line across the track at latitude 15.5 on the node of orbit 5.
    double P[2][2] = {{node_rad(5) - 0.3 * kDeg, 15.5 * kDeg},
                      {node_rad(5) + 0.3 * kDeg, 15.5 * kDeg}};
    kd_zone_rec zone{};
    zone.zone_type = KD_ZONE_LINE;
    zone.projection = 2;
    zone.num_points = 2;
    zone.point = P;
    // The line has a single side: its two latitudes are equal because it runs due east, and the
    // last value is the 0.6 degree between its ends.
    kv_zone_side side{15.5 * kDeg, 15.5 * kDeg, 0.0, P[0][0], 0.6 * kDeg};
    // Left zeroed, unlike in the polygon test; the crossings of a line zone are expected without
    // any bounds filled in.
    kv_zone_bounds bounds{};
    kv_interval_list out{};
    ASSERT_EQ(KV_Allocate_intervals(1, &out, 8), 0);
    const long start = 5, count = 506, runs = 1, groups = 1;
    kv_err_struct err{};
    ASSERT_EQ(KV_Point_swath_inters(&orbit.id, &model, &t.time.id, &zone, &side, &bounds, &stf,
                                    spans.data(), &start, &count, &runs, &groups, &out, &err),
              0);
    ASSERT_EQ(out.count, 2);
    for (int q = 0; q < 2; ++q) {
        const kv_interval &iv = out.interval[q];
        EXPECT_EQ(iv.start.orbit, q == 0 ? 5 : 506);
        // Both ends must agree exactly, so the integer fields are compared without a tolerance;
        // the instant itself is 15.5 lines x 10 s = 155 s.
        EXPECT_EQ(iv.start.seconds, iv.stop.seconds);
        EXPECT_EQ(iv.start.microseconds, iv.stop.microseconds);
        EXPECT_NEAR(iv.start.seconds + 1e-6 * iv.start.microseconds, 155.0, 1e-5);
    }
    KV_Free_intervals(&out);
}

} // namespace

namespace {

TEST(OrbitGroups, RunsGroupsAndMismatchesOnOrbitalChanges) {
    // Changes at orbits 1 (501 orbits a cycle), 1001 (43) and 2001 (501).
    ko_test::Time t;
    ko_test::Orbit orbit;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_changes.xml", &t.time.id, &orbit.id), 0);
    namespace ids = kelvo::kv::zone_vis_time;
    // Groups split the range at each change, while runs count the groups whose cycle length
    // matches. Orbits 990 to 2010 split into 990-1000, 1001-2000 and 2001-2010: three groups, two
    // of them runs. Status 1 marks a partial match and -1 a range with no usable run.
    const struct {
        long start, stop, cycle, status, orbits, runs, groups;
    } cases[] = {
        {10, 20, 501, 0, 11, 1, 1},      {990, 2010, 501, 1, 1021, 2, 3}, // 1001 to 2000 mismatch
        {0, 5, 501, 1, 6, 1, 2},         // orbit 0 lies before the first change at 1
        {1001, 1010, 501, -1, 10, 0, 0}, // no run
        {20, 10, 501, -1, -9, 0, 0},     // no orbit
    };
    for (const auto &c : cases) {
        // The orbit and run counts start at -1, a value no case expects, so a call that returned
        // early without setting them would show up.
        long n = -1, runs = -1, groups = 0;
        kv_err_struct err{};
        EXPECT_EQ(
            KV_Get_Orbit_groups(&orbit.id, 0, c.start, c.stop, c.cycle, &n, &runs, &groups, &err),
            c.status)
            << c.start;
        EXPECT_EQ(n, c.orbits);
        EXPECT_EQ(runs, c.runs);
        // The group count is compared just for calls that succeed, with or without a warning; the
        // orbit and run counts are required on failure too, such as 10 - 20 + 1 = -9 for the
        // reversed range.
        if (c.status >= 0) {
            EXPECT_EQ(groups, c.groups);
        }
        // Failures must carry the cycle length error and partial matches the orbital change
        // warning. For status 0 the same lookup checks that the warning is absent.
        int32_t found = 0;
        KV_Check_Err(ids::kId, c.status < 0 ? ids::kCycleLength : ids::kOrbitalChange, &err,
                     &found);
        EXPECT_EQ(found, c.status != 0 ? 1 : 0) << c.start;
    }
}

// Orbits 995 to 2005 are 1011 in number, but 1001 to 2000 have a 43-orbit cycle that does not
// match the template, leaving the runs 995-1000 and 2001-2005.
TEST(WholeRorazZone, OneIntervalPerRunFromNodeToEnd) {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_changes.xml", &t.time.id, &orbit.id), 0);
    kl_model_id model{nullptr};
    // No template lines are set, so the intervals here cannot come from swath geometry; the repeat
    // cycle and its length are the only values supplied.
    kd_stf_rec stf{};
    stf.repeat_cycle = 35;
    stf.cycle_length = 501;
    // Passed in zeroed, without the allocation made in the pass tests; the call fills it and the
    // test still has to free it.
    kv_interval_list out{};
    kv_err_struct err{};
    ASSERT_EQ(KV_WordZone_Vistime(&model, &t.time.id, &orbit.id, 0, 1011, 995, 2005, 501, &stf,
                                  &out, &err),
              0);
    ASSERT_EQ(out.count, 2);
    long s, us;
    // Duration of one orbit, 35 days / 501 = about 6035.93 s, split into whole seconds and
    // microseconds. A run ends that long after the node of its last orbit.
    KV_SecMicrosec(&s, &us, 35.0 / 501.0 * 86400.0);
    EXPECT_EQ(out.interval[0].start.orbit, 995);
    EXPECT_EQ(out.interval[0].stop.orbit, 1000);
    EXPECT_EQ(out.interval[0].stop.seconds, s);
    EXPECT_EQ(out.interval[0].stop.microseconds, us);
    EXPECT_EQ(out.interval[1].start.orbit, 2001);
    EXPECT_EQ(out.interval[1].stop.orbit, 2005);
    EXPECT_EQ(out.coverage[1], KV_COVERAGE_BOTH);
    KV_Free_intervals(&out);
}

} // namespace
