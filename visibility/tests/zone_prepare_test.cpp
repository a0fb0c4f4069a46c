// Zone records and their preparation: the checks of the outline with their
// codes, the closed clockwise ring, circles on the ellipsoid, envelopes and
// the meridian offset.
#include "kv_polygon.h"
#include "kv_zone.h"

#include "kl_model.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;

// A zone made the way callers make it, through the record conversion.
struct ZoneCase {
    kd_zone_rec zone{};
    kv_zone_side sides[64];
    kv_zone_bounds bounds;
    kv_err_struct err;
    ko_orbit_id orbit{nullptr};
    kd_stf_rec stf{};

    ZoneCase(std::vector<double> lon, std::vector<double> lat, long projection,
             double diameter = 0.0) {
        long n = static_cast<long>(lon.size());
        kv_err_struct e;
        EXPECT_EQ(
            KV_Zone_rec_conversion(&projection, &n, lon.data(), lat.data(), &diameter, &zone, &e),
            0);
        stf.swath_type = 0;
        stf.points_per_line = 3;
        std::memset(sides, 0x55, sizeof sides);
        std::memset(&bounds, 0x55, sizeof bounds);
    }
    ~ZoneCase() { kd_free_zone(&zone); }
    long prepare(long count = KV_CIRCLE_POINTS) {
        return KV_Zone_computations(&orbit, &stf, &zone, count, sides, &bounds, &err);
    }
    bool has(long code) const {
        int32_t found = 0;
        EXPECT_EQ(KV_Check_Err(7, code, &err, &found), 0);
        return found == 1;
    }
    double lon(long i) const { return zone.point[i][0] / kDeg; }
    double lat(long i) const { return zone.point[i][1] / kDeg; }
};

TEST(ZoneRecord, Conversion) {
    struct {
        long n;
        double diameter;
        int type;
    } cases[] = {{1, 0.0, 0}, {1, 5.0, 1}, {2, 0.0, 2}, {3, 0.0, 3}, {5, 0.0, 3}};
    double lon[5] = {1, 2, 3, 4, 5}, lat[5] = {-1, -2, -3, -4, -5};
    for (const auto &c : cases) {
        kd_zone_rec zone;
        long proj = 1, n = c.n;
        double d = c.diameter;
        kv_err_struct err;
        ASSERT_EQ(KV_Zone_rec_conversion(&proj, &n, lon, lat, &d, &zone, &err), 0);
        EXPECT_EQ(zone.zone_type, c.type);
        EXPECT_EQ(zone.num_points, c.n);
        EXPECT_EQ(zone.projection, 1);
        EXPECT_EQ(zone.diameter, c.diameter);
        EXPECT_STREQ(zone.zone_id, "ZONEID");
        EXPECT_STREQ(zone.description, "DESCRIPTION");
        EXPECT_STREQ(zone.surface, "SURFACE");
        EXPECT_STREQ(zone.creator, "CREATOR");
        for (long i = 0; i < c.n; ++i) {
            EXPECT_EQ(zone.point[i][0], lon[i]);
            EXPECT_EQ(zone.point[i][1], lat[i]);
        }
        if (c.n >= 3) zone.point[c.n][0] = 0.0; // the closing slot is there
        kd_free_zone(&zone);
        EXPECT_EQ(zone.point, nullptr);
    }
    kd_zone_rec zone;
    long proj = 2, n = 0;
    double d = 0.0;
    kv_err_struct err;
    EXPECT_EQ(KV_Zone_rec_conversion(&proj, &n, lon, lat, &d, &zone, &err), -1);
    int32_t found = 0;
    KV_Check_Err(12, 0, &err, &found);
    EXPECT_EQ(found, 1);
    n = 2;
    EXPECT_EQ(KV_Zone_rec_conversion(&proj, &n, nullptr, lat, &d, &zone, &err), -1);
    n = -4;
    ASSERT_EQ(KV_Zone_rec_conversion(&proj, &n, lon, lat, &d, &zone, &err), 0);
    EXPECT_EQ(zone.num_points, -1);
    EXPECT_STREQ(zone.creator, "CREATOR");
}

TEST(ZoneRecord, MeridianOffset) {
    ZoneCase across({350, 10, 10, 350}, {0, 0, 10, 10}, 2);
    EXPECT_EQ(KV_Get_min_lon_rec(&across.zone), 10.0);
    ZoneCase east({10, 20, 20, 10}, {0, 0, 10, 10}, 2);
    EXPECT_EQ(KV_Get_min_lon_rec(&east.zone), 0.0);
    ZoneCase one({350}, {0}, 2);
    EXPECT_EQ(KV_Get_min_lon_rec(&one.zone), 0.0);

    struct {
        std::vector<double> lon;
        long deg;
        double want;
    } cases[] = {
        {{350, 10, 10, 350}, 1, 10},
        {{10, 20, 15}, 1, 0},
        {{355, 340, 20, 5}, 1, 20}, // the first wide pair is 340-20
        {{10, 350}, 1, 10},
        {{6.0, 0.1, 0.2}, 0, 2 * kPi - 6.0},
        {{}, 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(KV_Get_min_lon(static_cast<long>(c.lon.size()), c.lon.data(), c.deg), c.want,
                    1e-12);
}

struct CodeCase {
    const char *what;
    std::vector<double> lon, lat;
    long projection;
    double diameter;
    long status;
    long code; // -1: none expected
};

TEST(ZonePreparation, RefusedOutlinesAndWarnings) {
    const CodeCase cases[] = {
        {"last equals first: no closing copy, spike", {0, 10, 0}, {0, 0, 0}, 2, 0, -1, 32},
        {"half a turn in longitude, rectangular", {0, 180}, {0, 5}, 2, 0, -1, 26},
        {"half a turn, not antipodal, gnomonic", {0, 180}, {0, 5}, 1, 0, 0, -1},
        {"antipodal neighbours, gnomonic", {0, 180}, {10, -10}, 1, 0, -1, 27},
        {"the two poles, gnomonic", {30, 90, 200}, {90, 0, -90}, 1, 0, -1, 27},
        {"pole to pole along a meridian, rectangular", {30, 30, 60}, {90, -90, 0}, 2, 0, 0, -1},
        {"bow tie, rectangular", {0, 10, 10, 0}, {0, 10, 0, 10}, 2, 0, -1, 31},
        {"bow tie, gnomonic", {0, 10, 10, 0}, {0, 10, 0, 10}, 1, 0, -1, 31},
        {"doubling back", {0, 10, 5}, {0, 0, 0}, 2, 0, -1, 32},
        {"spike at the first vertex", {0, 10, 10, 5}, {0, 0, 5, 0}, 2, 0, -1, 32},
        {"straight through a vertex is no spike", {0, 5, 10, 10}, {0, 0, 0, 10}, 2, 0, 0, -1},
        {"doubling back, gnomonic", {0, 10, 5}, {0, 0, 0}, 1, 0, -1, 32},
        {"latitude beyond the pole", {0, 10, 10}, {0, 0, 90.5}, 2, 0, -1, 24},
        {"negative diameter", {10}, {10}, 2, -1, -1, 33},
        {"diameter not a number", {10}, {10}, 2, NAN, -1, 33},
        {"longitude not a number", {10, NAN, 20}, {0, 5, 0}, 2, 0, -1, 24},
        {"duplicate point", {10, 10, 30, 30}, {20, 20, 20, 40}, 2, 0, 1, 25},
        {"default projection", {10, 30, 30}, {20, 40, 20}, 0, 0, 1, 22},
        {"-10 and 350 are one longitude", {-10, 350, 20, 20}, {5, 5, 5, 30}, 2, 0, 1, 25},
    };
    for (const auto &c : cases) {
        ZoneCase z(c.lon, c.lat, c.projection, c.diameter);
        EXPECT_EQ(z.prepare(), c.status) << c.what;
        if (c.code >= 0) {
            EXPECT_TRUE(z.has(c.code)) << c.what;
        }
    }
    ZoneCase bad_swath({10, 20, 20}, {0, 0, 10}, 2);
    bad_swath.stf.swath_type = 2;
    EXPECT_EQ(bad_swath.prepare(), -1);
    EXPECT_TRUE(bad_swath.has(10));
    ZoneCase no_id({10, 20, 20}, {0, 0, 10}, 2);
    no_id.zone.zone_id[0] = '\0';
    EXPECT_EQ(no_id.prepare(), -1);
    EXPECT_TRUE(no_id.has(20));
    ZoneCase proj({10, 20, 20}, {0, 0, 10}, 3);
    EXPECT_EQ(proj.prepare(), -1);
    EXPECT_TRUE(proj.has(4));
    // An empty zone (no points, or -1) is left as it is; the default
    // projection is taken without the warning.
    for (long count : {0L, -1L}) {
        ZoneCase empty({10, 20, 20}, {0, 0, 10}, 0);
        kd_free_zone(&empty.zone);
        empty.zone.num_points = count;
        EXPECT_EQ(empty.prepare(), 0) << count;
        EXPECT_EQ(empty.zone.projection, 2) << count;
        EXPECT_FALSE(empty.has(22)) << count;
    }
    ZoneCase few({10}, {10}, 2, 1000.0);
    EXPECT_EQ(few.prepare(3), -1) << "a circle needs at least 3 points and the closing copy";
}

TEST(ZonePreparation, ClosingCopyDuplicatesAndOrientation) {
    // Three distinct points become four; (10, 20) twice is merged after the
    // closing copy. The ring east, north, back is counter-clockwise and is
    // reversed.
    ZoneCase z({10, 10, 30, 30}, {20, 20, 20, 40}, 2);
    ASSERT_EQ(z.prepare(), 1);
    ASSERT_EQ(z.zone.num_points, 4);
    EXPECT_EQ(z.zone.zone_type, 3);
    const double want[4][2] = {{10, 20}, {30, 40}, {30, 20}, {10, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(z.lon(i), want[i][0], 1e-12) << i;
        EXPECT_NEAR(z.lat(i), want[i][1], 1e-12) << i;
    }
    // Already clockwise: kept in its order, in radians.
    ZoneCase cw({10, 30, 30}, {20, 40, 20}, 1);
    ASSERT_EQ(cw.prepare(), 0);
    EXPECT_NEAR(cw.lon(1), 30, 1e-12);
    EXPECT_NEAR(cw.lat(1), 40, 1e-12);
    EXPECT_NEAR(cw.lat(2), 20, 1e-12);
}

TEST(ZonePreparation, ARingAroundThePoleKeepsItsOrder) {
    // In the rectangular projection a ring that winds once around the pole
    // has no plane inside to orient by: either order is kept as given.
    for (const std::vector<double> &lon :
         {std::vector<double>{0, 120, 240}, std::vector<double>{240, 120, 0}}) {
        ZoneCase z(lon, {80, 80, 80}, 2);
        ASSERT_EQ(z.prepare(), 0);
        for (long i = 0; i < 3; ++i)
            EXPECT_NEAR(z.lon(i), lon[i], 1e-12) << i;
    }
}

TEST(ZonePreparation, ARingAndItsReversalAnswerAlike) {
    const std::vector<double> lon = {350, 355, 350, 10, 8, 10};
    const std::vector<double> lat = {0, 8, 10, 10, 5, 0};
    for (long proj : {2L, 1L}) {
        ZoneCase a(lon, lat, proj);
        ZoneCase b({lon.rbegin(), lon.rend()}, {lat.rbegin(), lat.rend()}, proj);
        ASSERT_EQ(a.prepare(), 0);
        ASSERT_EQ(b.prepare(), 0);
        int in_a = 0, in_b = 0, inside = 0;
        for (double x = -12.05; x < 14; x += 0.5) {
            for (double y = -2.05; y < 12; y += 0.5) {
                const double P[2] = {std::fmod(x + 360, 360) * kDeg, y * kDeg};
                ASSERT_EQ(KV_Is_point_in_Polygon(P, &a.zone, &in_a), 0);
                ASSERT_EQ(KV_Is_point_in_Polygon(P, &b.zone, &in_b), 0);
                EXPECT_EQ(in_a, in_b) << proj << " at " << x << ", " << y;
                inside += in_a;
            }
        }
        // About 165 square degrees in cells of 0.25.
        EXPECT_GT(inside, 500) << "the interior is found, not its complement";
        EXPECT_LT(inside, 800);
    }
}

TEST(ZonePreparation, PointZones) {
    // A point seen by a point swath becomes a 2000 m circle.
    ZoneCase z({20}, {45}, 2);
    z.stf.points_per_line = 1;
    ASSERT_EQ(z.prepare(), 0);
    EXPECT_EQ(z.zone.zone_type, 3);
    EXPECT_EQ(z.zone.num_points, KV_CIRCLE_POINTS);
    EXPECT_EQ(z.zone.diameter, 2000.0);
    EXPECT_EQ(z.bounds.point_zone, 1);
    EXPECT_NEAR(z.bounds.lat_max - z.bounds.lat_min, 2000.0 / 6367000.0, 2e-6);
    // With a multi-point swath it stays a point: no envelopes.
    ZoneCase p({20}, {45}, 2);
    ASSERT_EQ(p.prepare(), 0);
    EXPECT_EQ(p.zone.zone_type, 0);
    EXPECT_EQ(p.zone.num_points, 1);
    EXPECT_EQ(p.bounds.lat_max, 0.0);
    EXPECT_EQ(p.bounds.lat_min, 0.0);
    EXPECT_EQ(p.bounds.point_zone, 0);
    EXPECT_NEAR(p.zone.point[0][1], 45 * kDeg, 1e-15);
}

TEST(ZonePreparation, CirclesOnTheEllipsoid) {
    kl_model_id none{nullptr};
    kelvo::LocalModel model(&none);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    ASSERT_NE(roraz, nullptr);
    const GeographicLib::Geodesic geod(roraz->c[KL_RORAZ_A], roraz->c[KL_RORAZ_F]);

    // 2000 km across at 45 degrees: every vertex lies D / 2 from the centre.
    // The construction along the normal section's circle of curvature reaches
    // about 2e-6 relative at this size.
    const double D = 2000e3;
    ZoneCase z({20}, {45}, 1, D);
    ASSERT_EQ(z.prepare(), 0);
    ASSERT_EQ(z.zone.num_points, KV_CIRCLE_POINTS);
    for (long k = 0; k + 1 < z.zone.num_points; ++k) {
        double s12 = 0, azi1 = 0, azi2 = 0;
        geod.Inverse(45.0, 20.0, z.lat(k), z.lon(k), s12, azi1, azi2);
        EXPECT_NEAR(s12 / (D / 2), 1.0, 1e-5) << k;
        const double az = std::fmod(azi1 + 360.0, 360.0);
        EXPECT_NEAR(std::remainder(az - k * 7.2, 360.0), 0.0, 0.5) << k;
    }
    EXPECT_EQ(z.zone.point[50][0], z.zone.point[0][0]);
    EXPECT_EQ(z.zone.point[50][1], z.zone.point[0][1]);
    // Sides and bounds of the circle.
    EXPECT_NEAR(z.bounds.lat_max / kDeg, z.lat(0), 0.2);
    EXPECT_GT(z.bounds.lat_max, 45 * kDeg);
    EXPECT_LT(z.bounds.lat_min, 45 * kDeg);
    EXPECT_GT(z.bounds.lon_span, 0.0);

    // Another count: count - 1 azimuths, nothing written past the array.
    ZoneCase c({20}, {45}, 2, D);
    ASSERT_EQ(c.prepare(11), 0);
    ASSERT_EQ(c.zone.num_points, 11);
    for (long k = 0; k < 10; ++k) {
        double s12 = 0;
        geod.Inverse(45.0, 20.0, c.lat(k), c.lon(k), s12);
        EXPECT_NEAR(s12 / (D / 2), 1.0, 1e-5) << k;
    }

    // Across the meridian the longitudes stay in [0, 2 pi) and the envelope
    // short: 200 km at 60 degrees spans about 3.6 degrees of longitude.
    ZoneCase m({0}, {60}, 2, 200e3);
    ASSERT_EQ(m.prepare(), 0);
    for (long k = 0; k < m.zone.num_points; ++k) {
        EXPECT_GE(m.zone.point[k][0], 0.0) << k;
        EXPECT_LT(m.zone.point[k][0], 2 * kPi) << k;
    }
    EXPECT_NEAR(m.bounds.lon_span / kDeg, 3.6, 0.05);
    EXPECT_NEAR(m.bounds.lon_min / kDeg, 358.2, 0.05);

    // At the pole every vertex lies at one latitude.
    ZoneCase pole({0}, {90}, 1, 500e3);
    ASSERT_EQ(pole.prepare(), 0);
    for (long k = 0; k < pole.zone.num_points; ++k) {
        EXPECT_NEAR(pole.lat(k), pole.lat(0), 1e-9) << k;
        double s12 = 0;
        geod.Inverse(90.0, 0.0, pole.lat(k), pole.lon(k), s12);
        EXPECT_NEAR(s12 / 250e3, 1.0, 1e-5) << k;
    }
}

TEST(ZonePreparation, EnvelopesOfAZoneAcrossTheMeridian) {
    ZoneCase z({350, 10, 10, 350}, {0, 0, 10, 10}, 2);
    ASSERT_EQ(z.prepare(), 0);
    ASSERT_EQ(z.zone.num_points, 5);
    EXPECT_NEAR(z.bounds.lon_min, 350 * kDeg, 1e-12);
    EXPECT_NEAR(z.bounds.lon_span, 20 * kDeg, 1e-12);
    EXPECT_NEAR(z.bounds.lat_max, 10 * kDeg, 1e-15);
    EXPECT_NEAR(z.bounds.lat_min, 0.0, 1e-15);
    // Reversed to clockwise: west side up, north side east, east side down,
    // south side west; each side's envelope follows the short way.
    const double want[4][4] = {{350, 0, 0, 10}, {350, 20, 10, 10}, {10, 0, 0, 10}, {350, 20, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(z.sides[i].lon_min, want[i][0] * kDeg, 1e-12) << i;
        EXPECT_NEAR(z.sides[i].lon_span, want[i][1] * kDeg, 1e-12) << i;
        EXPECT_NEAR(z.sides[i].lat_min, want[i][2] * kDeg, 1e-15) << i;
        EXPECT_NEAR(z.sides[i].lat_max, want[i][3] * kDeg, 1e-15) << i;
    }
    // Gnomonic sides bulge poleward along great circles.
    ZoneCase g({350, 10, 10, 350}, {0, 0, 10, 10}, 1);
    ASSERT_EQ(g.prepare(), 0);
    EXPECT_GT(g.bounds.lat_max, 10 * kDeg);
    EXPECT_NEAR(g.bounds.lon_span, 20 * kDeg, 1e-12);
    // A line: one side, bounds over its first point.
    ZoneCase line({10, 20}, {0, 5}, 2);
    ASSERT_EQ(line.prepare(), 0);
    EXPECT_EQ(line.zone.zone_type, 2);
    EXPECT_NEAR(line.sides[0].lon_span, 10 * kDeg, 1e-12);
    EXPECT_NEAR(line.bounds.lon_min, 10 * kDeg, 1e-12);
    EXPECT_EQ(line.bounds.lon_span, 0.0);
}

} // namespace
