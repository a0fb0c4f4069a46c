// The zone-visibility driver from end to end: templates made in code from the
// orbit's own ground track (osf_leap_2016.xml from orbit 2001: 35 days in 501
// orbits, mean-Keplerian states) or from a spherical circular orbit, zones
// made and prepared the way callers make them, against a brute-force scan of
// the sub-satellite point every second; and the driver's errors.
#include "../../orbit/tests/orbit_support.h"
#include "../../orbit/tests/tle_orbit_support.h"
#include "ko_tle.h"
#include "kelvo_orbit_info.h"
#include "kelvo_orbit_to_time.h"
#include "kv_lists.h"
#include "kv_zone.h"
#include "kv_zone_vis.h"
#include "sub_satellite.h"
#include "zone_vis/zone_vis_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180.0;
namespace ids = kelvo::kv::zone_vis_time;

using Pt = std::array<double, 2>;

/* A swath template over its own copy of the lines (degrees), made afresh for
 * every call since the driver changes it in place. */
struct Template {
    std::vector<std::vector<Pt>> pts;
    std::vector<kd_stf_line> lines;
    kd_stf_rec stf{};
    Template(const std::vector<std::vector<Pt>> &p, double step) : pts(p) {
        for (auto &l : pts)
            lines.push_back(
                {static_cast<long>(l.size()), reinterpret_cast<double(*)[2]>(l.data())});
        stf.first_orbit = 1;
        stf.last_orbit = 99999;
        stf.num_lines = static_cast<long>(lines.size());
        stf.step = step;
        stf.points_per_line = static_cast<long>(pts[0].size());
        stf.repeat_cycle = 35;
        stf.cycle_length = 501;
        stf.compatible = 1;
        stf.line = lines.data();
    }
};

/* A zone made by the record conversion and prepared for the template. */
struct Zone {
    kd_zone_rec rec{};
    std::vector<kv_zone_side> sides = std::vector<kv_zone_side>(64);
    kv_zone_bounds bounds{};
    Zone(ko_orbit_id *id, const kd_stf_rec &stf, std::vector<Pt> p, long projection,
         double diameter = 0.0) {
        if (p.empty()) { // the whole Roraz, as the zone readers give it
            rec.projection = projection;
            return;
        }
        std::vector<double> lon, lat;
        for (const Pt &q : p) {
            lon.push_back(q[0]);
            lat.push_back(q[1]);
        }
        long n = static_cast<long>(p.size());
        kv_err_struct e{};
        EXPECT_EQ(
            KV_Zone_rec_conversion(&projection, &n, lon.data(), lat.data(), &diameter, &rec, &e),
            0);
        EXPECT_GE(KV_Zone_computations(id, &stf, &rec, KV_CIRCLE_POINTS, sides.data(), &bounds, &e),
                  0);
    }
    ~Zone() { kd_free_zone(&rec); }
    Zone(const Zone &) = delete;
    Zone &operator=(const Zone &) = delete;
};

/* One interval in seconds since the node of its start orbit. */
struct Span {
    long orbit;
    double start, stop;
    long stop_orbit;
    long flag = -1; // coverage flag; -1 where not compared
};

double secs(const kv_orbit_instant &i) {
    return static_cast<double>(i.seconds) + 1e-6 * static_cast<double>(i.microseconds);
}

/* The driver's result: status, intervals, coverage, errors. */
struct Result {
    long status = 0;
    kv_interval_list out{};
    kv_err_struct err{};
    ~Result() { KV_Free_intervals(&out); }
    std::vector<Span> spans() const {
        std::vector<Span> v;
        for (long q = 0; q < out.count; ++q)
            v.push_back({out.interval[q].start.orbit, secs(out.interval[q].start),
                         secs(out.interval[q].stop), out.interval[q].stop.orbit, out.coverage[q]});
        return v;
    }
    bool has(long code) const {
        int32_t found = 0;
        KV_Check_Err(ids::kId, code, &err, &found);
        return found == 1;
    }
};

void run(ko_orbit_id *id, Template &tpl, Zone &z, long start, long stop, Result &r) {
    r.status = KV_Zone_vis_time(id, &start, &stop, &tpl.stf, &z.rec, z.sides.data(), &z.bounds,
                                &r.out, &r.err);
}

/* Ray casting in a plane: whether (x, y) lies inside the ring. */
bool in_ring(const std::vector<Pt> &ring, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Pt &a = ring[i], &b = ring[j];
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0])
            in = !in;
    }
    return in;
}

/* Whether segments pq and ab cross (not merely touch). */
bool seg_cross(const Pt &p, const Pt &q, const Pt &a, const Pt &b) {
    auto side = [](const Pt &o, const Pt &x, const Pt &y) {
        return (x[0] - o[0]) * (y[1] - o[1]) - (x[1] - o[1]) * (y[0] - o[0]);
    };
    return side(p, q, a) * side(p, q, b) < 0.0 && side(a, b, p) * side(a, b, q) < 0.0;
}

double wrap180(double d) {
    return d - 360.0 * std::floor((d + 180.0) / 360.0);
}

/* Gnomonic projection about c (degrees); false beyond the horizon. */
bool gnom(const Pt &c, const Pt &p, Pt &xy) {
    const double dl = (p[0] - c[0]) * kDeg, s0 = std::sin(c[1] * kDeg), c0 = std::cos(c[1] * kDeg);
    const double s = std::sin(p[1] * kDeg), cp = std::cos(p[1] * kDeg);
    const double cc = s0 * s + c0 * cp * std::cos(dl);
    if (cc <= 0.0) return false;
    xy = {cp * std::sin(dl) / cc, (c0 * s - s0 * cp * std::cos(dl)) / cc};
    return true;
}

/* The oracle's zone: a ring of points (degrees) in the plane of its
 * projection: longitude and latitude about the first point's longitude
 * (rectangular: straight sides in longitude and latitude), or gnomonic about a
 * centre (great-circle sides). A two-point zone is a line. */
struct PlaneZone {
    std::vector<Pt> pts;
    long projection;
    Pt centre{0.0, 0.0};
    Pt lat{-90.0, 90.0}; // latitudes that the scan covers
    bool plane(const Pt &p, Pt &xy) const {
        if (projection == 2) {
            xy = {wrap180(p[0] - pts[0][0]), p[1]};
            return true;
        }
        return gnom(centre, p, xy);
    }
    std::vector<Pt> ring() const {
        std::vector<Pt> r;
        for (const Pt &p : pts) {
            Pt xy;
            plane(p, xy);
            r.push_back(xy);
        }
        return r;
    }
};

struct ZoneVis : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    static constexpr double kPeriod = 35.0 * 86400.0 / 501.0;
    static constexpr double kStep = 10.0;
    static constexpr double kHalfWidth = 4.0; // deg, of the cross-track swath
    std::vector<std::vector<Pt>> track;       // sub-satellite points of orbit 2030, less its node
    std::vector<std::vector<Pt>> across;      // its cross-track lines of 5 points, less its node

    void SetUp() override {
        ASSERT_EQ(ko_test::osf_orbit_loaded("osf_leap_2016.xml", &t.time.id, &orbit.id), 0);
        ASSERT_EQ(KO_Init_propag_or_interpol(110, &orbit.id), 0); // mean Keplerian
        long o = 2030, ierr[1];
        double info[KO_ORBIT_INFO_NUM_RESULTS];
        ASSERT_GE(ko_orbit_info(&orbit.id, &o, info, ierr), 0);
        const long lines = static_cast<long>(std::ceil(kPeriod / kStep));
        for (long i = 0; i < lines; ++i) {
            const double t = time_of(o, kStep * static_cast<double>(i));
            const Pt g = sub_point(t);
            track.push_back({Pt{wrap180(g[0] - info[4]), g[1]}});
            std::vector<Pt> line = swath(t, 5);
            for (Pt &p : line)
                p[0] = std::fmod(p[0] - info[4] + 720.0, 360.0);
            across.push_back(line);
        }
    }
    double time_of(long o, double s) {
        long zero = 0, utc = 1, ierr[1];
        double anx = 0;
        ko_orbit_to_time(&orbit.id, &o, &zero, &zero, &utc, &anx, ierr);
        return anx + s / 86400.0;
    }
    /* Geodetic longitude and latitude (degrees) under the satellite. */
    Pt sub_point(double utc) {
        double p[3], v[3];
        return kv_test::sub_satellite_point(&orbit.id, utc, p, v);
    }
    /* Sub-satellite point (w = 1) or cross-track line of w points 4 deg
     * either side, at a UTC time. */
    std::vector<Pt> swath(double utc, long w) {
        return kv_test::swath_points(&orbit.id, utc, w, kHalfWidth);
    }
    /* The brute force, every second of orbits o0 to o1, in seconds since the
     * node; the swath is seen when one of its points lies in the polygon or
     * a piece of its cross-track line crosses a side. Intervals run from half
     * a second before the first second seen to half a second after the last,
     * with the coverage flag of the edges (points `left` and w - 1 - left)
     * seen inside or crossing a side. A line zone is seen while the
     * cross-track line crosses it, or (point swath) at each crossing of the
     * track; a point zone at each passage of the cross-track line over it:
     * zero-length intervals half a second from the seconds either side. */
    std::vector<Span> scan(const PlaneZone &z, long o0, long o1, long w = 1, long left = 0) {
        std::vector<Span> v;
        const std::vector<Pt> ring = z.ring();
        const size_t nz = ring.size();
        const size_t edge[2] = {static_cast<size_t>(left), static_cast<size_t>(w - 1 - left)};
        auto crosses_zone = [&](const Pt &p, const Pt &q) {
            if (nz == 2) return seg_cross(p, q, ring[0], ring[1]);
            for (size_t i = 0; i + 1 < nz; ++i)
                if (seg_cross(p, q, ring[i], ring[i + 1])) return true;
            return nz > 2 && seg_cross(p, q, ring[nz - 1], ring[0]);
        };
        for (long o = o0; o <= o1; ++o) {
            const double t0 = time_of(o, 0.0);
            // Only the seconds within 20 s of a sample every 20 s that lies
            // in the zone's latitudes, with a margin (the track moves under
            // 1.5 deg in 20 s, the swath reaches 4 deg aside), can see it.
            std::vector<char> near(static_cast<size_t>(kPeriod) + 1, 0);
            for (double c = 0.0; c < kPeriod + 20.0; c += 20.0) {
                const double lat = sub_point(t0 + c / 86400.0)[1];
                if (lat < z.lat[0] - 8.0 || lat > z.lat[1] + 8.0) continue;
                for (double s = std::max(0.0, c - 20.0); s <= c + 20.0 && s < kPeriod; s += 1.0)
                    near[static_cast<size_t>(s)] = 1;
            }
            bool was = false;
            std::vector<Pt> prev;
            for (double s = 0.0; s < kPeriod; s += 1.0) {
                std::vector<Pt> xy;
                if (near[static_cast<size_t>(s)])
                    for (const Pt &p : swath(t0 + s / 86400.0, w)) {
                        Pt q;
                        if (!z.plane(p, q)) break;
                        xy.push_back(q);
                    }
                // A line astride the seam, half a turn from the zone, would
                // span the whole plane of longitudes.
                for (size_t k = 1; k < xy.size() && z.projection == 2; ++k)
                    if (std::fabs(xy[k][0] - xy[k - 1][0]) > 180.0) xy.clear();
                if (xy.size() != static_cast<size_t>(w)) xy.clear();
                bool both = !xy.empty() && !prev.empty();
                for (size_t k = 0; both && k < xy.size() && z.projection == 2; ++k)
                    both = std::fabs(xy[k][0] - prev[k][0]) <= 180.0;
                if (nz == 1 || (nz == 2 && w == 1)) {
                    // Passages: over the point, or of the track over the line.
                    bool pass = false;
                    if (both && nz == 2) pass = seg_cross(prev[0], xy[0], ring[0], ring[1]);
                    if (both && nz == 1) {
                        std::vector<Pt> strip(prev);
                        strip.insert(strip.end(), xy.rbegin(), xy.rend());
                        pass = in_ring(strip, ring[0][0], ring[0][1]);
                    }
                    if (pass) v.push_back({o, s - 0.5, s - 0.5, o});
                    prev = xy;
                    continue;
                }
                bool seen = false;
                for (size_t k = 0; k < xy.size() && !seen; ++k)
                    seen = (nz > 2 && in_ring(ring, xy[k][0], xy[k][1])) ||
                           (k > 0 && crosses_zone(xy[k - 1], xy[k]));
                if (seen && !was) v.push_back({o, s - 0.5, s + 0.5, o, w > 1 ? 0L : -1L});
                if (seen || (was && both)) {
                    long &f = v.back().flag;
                    for (int e = 0; e < 2 && w > 1; ++e) {
                        const bool in =
                            seen && nz > 2 && in_ring(ring, xy[edge[e]][0], xy[edge[e]][1]);
                        if (in || (both && crosses_zone(prev[edge[e]], xy[edge[e]]))) f |= 1L << e;
                    }
                }
                if (seen) v.back().stop = s + 0.5;
                was = seen;
                prev = xy;
            }
        }
        return v;
    }
    /* Every interval of the scan longer than a few seconds matches one of the
     * driver's, none missing or extra: each end within half a second of the
     * scan's, widened by tol. */
    void expect_match(const std::vector<Span> &got, const std::vector<Span> &want, double tol,
                      const char *what) {
        std::vector<Span> w;
        for (const Span &s : want)
            if (s.stop - s.start > 4.0 || s.stop == s.start) w.push_back(s);
        if (got.size() != w.size()) {
            for (const Span &x : got)
                std::printf("got %ld %.3f %.3f %ld\n", x.orbit, x.start, x.stop, x.flag);
            for (const Span &x : w)
                std::printf("want %ld %.3f %.3f %ld\n", x.orbit, x.start, x.stop, x.flag);
        }
        ASSERT_EQ(got.size(), w.size()) << what;
        for (size_t k = 0; k < w.size(); ++k) {
            EXPECT_EQ(got[k].orbit, w[k].orbit) << what << " " << k;
            EXPECT_EQ(got[k].stop_orbit, w[k].orbit) << what << " " << k;
            EXPECT_NEAR(got[k].start, w[k].start, 0.5 + tol) << what << " " << k;
            EXPECT_NEAR(got[k].stop, w[k].stop, 0.5 + tol) << what << " " << k;
            if (w[k].flag >= 0) {
                EXPECT_EQ(got[k].flag, w[k].flag) << what << " " << k;
            }
        }
    }
};

TEST_F(ZoneVis, PointSwathAgreesWithTheBruteForceScan) {
    // A non-convex pentagon and a line at 60 deg north, in both projections,
    // over 30 orbits whose nodes lie 25 deg apart. The template's straight
    // pieces 10 s long stray from the curved track by under 0.1 s along it.
    const std::vector<Pt> pentagon = {{0, 55}, {40, 55}, {40, 65}, {20, 59}, {0, 65}};
    const std::vector<Pt> line = {{0, 58}, {40, 62}};
    struct Case {
        const char *what;
        std::vector<Pt> pts;
        long projection;
    } cases[] = {{"pentagon, rectangular", pentagon, 2},
                 {"pentagon, gnomonic", pentagon, 1},
                 {"line, rectangular", line, 2},
                 {"line, gnomonic", line, 1}};
    for (const Case &c : cases) {
        Template tpl(track, kStep);
        Zone z(&orbit.id, tpl.stf, c.pts, c.projection);
        Result r;
        run(&orbit.id, tpl, z, 2001, 2030, r);
        ASSERT_EQ(r.status, 0) << c.what;
        const PlaneZone pz{c.pts, c.projection, {20.0, 60.0}, {55.0, 65.0}};
        const std::vector<Span> want = scan(pz, 2001, 2030);
        ASSERT_GE(want.size(), 4u) << c.what;
        expect_match(r.spans(), want, 0.1, c.what);
        for (long q = 0; q < r.out.count; ++q)
            EXPECT_EQ(r.out.coverage[q], KV_COVERAGE_BOTH);
    }
}

TEST_F(ZoneVis, CrossTrackSwathAgreesWithTheBruteForceScan) {
    // The cross-track line of 5 points 4 deg either side of the track: the
    // pentagon in both projections, a circle (its 50-gon), a line and a
    // point, with the coverage flags of the two outer edges. The left edge is
    // the one of smaller longitude on the first line: the last point, for an
    // orbit of 98 deg inclination.
    const long left = wrap180(across[0][4][0] - across[0][0][0]) < 0.0 ? 4 : 0;
    ASSERT_EQ(left, 4);
    const std::vector<Pt> pentagon = {{0, 55}, {40, 55}, {40, 65}, {20, 59}, {0, 65}};
    struct Case {
        const char *what;
        std::vector<Pt> pts;
        long projection;
        double diameter;
    } cases[] = {{"pentagon, rectangular", pentagon, 2, 0.0},
                 {"pentagon, gnomonic", pentagon, 1, 0.0},
                 {"circle, rectangular", {{20, 60}}, 2, 1500e3},
                 {"line, rectangular", {{0, 58}, {40, 62}}, 2, 0.0},
                 {"line, gnomonic", {{0, 58}, {40, 62}}, 1, 0.0},
                 {"point, gnomonic", {{20, 60}}, 1, 0.0}};
    for (const Case &c : cases) {
        Template tpl(across, kStep);
        Zone z(&orbit.id, tpl.stf, c.pts, c.projection, c.diameter);
        std::vector<Pt> ring = c.pts;
        if (c.diameter > 0.0) {
            ring.clear();
            for (long i = 0; i + 1 < z.rec.num_points; ++i)
                ring.push_back({z.rec.point[i][0] / kDeg, z.rec.point[i][1] / kDeg});
        }
        Result r;
        run(&orbit.id, tpl, z, 2001, 2020, r);
        ASSERT_EQ(r.status, 0) << c.what;
        const PlaneZone pz{ring, c.projection, {20.0, 60.0}, {53.0, 67.0}};
        std::vector<Span> want = scan(pz, 2001, 2020, 5, left);
        ASSERT_GE(want.size(), 2u) << c.what;
        if (c.pts.size() == 1 && c.diameter == 0.0)
            for (Span &s : want)
                s.flag = KV_COVERAGE_NONE; // a point has no border to cross
        expect_match(r.spans(), want, 0.1, c.what);
    }
}

TEST_F(ZoneVis, CircleAndPointZonesOfAPointSwath) {
    // A circle becomes the 50-gon that the scan tests; a point becomes a
    // 2 km circle whose intervals shrink to their middle instant: the point
    // under the satellite 900 s after the node of orbit 2010 is seen then.
    Template tpl(track, kStep);
    Zone circle(&orbit.id, tpl.stf, {{20.0, 60.0}}, 2, 1500e3);
    std::vector<Pt> ring;
    for (long i = 0; i < circle.rec.num_points; ++i)
        ring.push_back({circle.rec.point[i][0] / kDeg, circle.rec.point[i][1] / kDeg});
    Result r;
    run(&orbit.id, tpl, circle, 2001, 2030, r);
    ASSERT_EQ(r.status, 0);
    const std::vector<Span> want = scan(PlaneZone{ring, 2, {}, {53.0, 67.0}}, 2001, 2030);
    ASSERT_GE(want.size(), 2u);
    expect_match(r.spans(), want, 0.1, "circle");

    const Pt p = sub_point(time_of(2010, 900.0));
    Template tp(track, kStep);
    Zone point(&orbit.id, tp.stf, {p}, 1);
    ASSERT_EQ(point.bounds.point_zone, 1);
    Result rp;
    run(&orbit.id, tp, point, 2001, 2030, rp);
    ASSERT_EQ(rp.status, 0);
    ASSERT_EQ(rp.out.count, 1);
    const Span s = rp.spans()[0];
    EXPECT_EQ(s.orbit, 2010);
    EXPECT_EQ(s.start, s.stop);
    EXPECT_NEAR(s.start, 900.0, 0.05);
}

TEST_F(ZoneVis, TwoRepeatCyclesAndAReversedRing) {
    // The second cycle's intervals are the first's, 501 orbits later; a range
    // starting there computes them anew and finds them again; the pentagon
    // given counter-clockwise is the same zone. For the ground track and the
    // cross-track swath, whose coverage flags are copied along.
    for (const auto *sw : {&track, &across}) {
        const std::vector<Pt> pentagon = {{0, 55}, {40, 55}, {40, 65}, {20, 59}, {0, 65}};
        std::vector<Pt> reversed(pentagon.rbegin(), pentagon.rend());
        Template t1(*sw, kStep), t2(*sw, kStep), t3(*sw, kStep);
        Zone z1(&orbit.id, t1.stf, pentagon, 2), z2(&orbit.id, t2.stf, pentagon, 2),
            z3(&orbit.id, t3.stf, reversed, 2);
        Result both, second, ccw;
        run(&orbit.id, t1, z1, 2001, 3002, both);
        run(&orbit.id, t2, z2, 2502, 3002, second);
        run(&orbit.id, t3, z3, 2001, 3002, ccw);
        ASSERT_EQ(both.status, 0);
        ASSERT_EQ(second.status, 0);
        ASSERT_EQ(ccw.status, 0);
        const std::vector<Span> a = both.spans(), b = second.spans(), c = ccw.spans();
        ASSERT_GT(a.size(), 100u);
        ASSERT_EQ(a.size() % 2, 0u);
        const size_t half = a.size() / 2;
        ASSERT_EQ(b.size(), half);
        ASSERT_EQ(c.size(), a.size());
        for (size_t k = 0; k < half; ++k) {
            const Span &x = a[k], &y = a[k + half];
            EXPECT_EQ(y.orbit, x.orbit + 501) << k;
            EXPECT_EQ(y.start, x.start) << k;
            EXPECT_EQ(y.stop, x.stop) << k;
            EXPECT_EQ(y.flag, x.flag) << k;
            EXPECT_EQ(b[k].flag, y.flag) << k;
            // Node longitudes one cycle apart differ by rounding alone.
            EXPECT_EQ(b[k].orbit, y.orbit) << k;
            EXPECT_NEAR(b[k].start, y.start, 2e-6) << k;
            EXPECT_NEAR(b[k].stop, y.stop, 2e-6) << k;
        }
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(c[k].orbit, a[k].orbit) << k;
            EXPECT_NEAR(c[k].start, a[k].start, 2e-6) << k;
            EXPECT_NEAR(c[k].stop, a[k].stop, 2e-6) << k;
            EXPECT_EQ(c[k].flag, a[k].flag) << k;
        }
    }
}

TEST_F(ZoneVis, TemplateIsLeftInRadiansWithTheOffset) {
    Template tpl(track, kStep);
    Zone z(&orbit.id, tpl.stf, {{0, 55}, {40, 55}, {40, 65}}, 2);
    Result r;
    run(&orbit.id, tpl, z, 2001, 2002, r);
    ASSERT_GE(r.status, 0);
    for (size_t i : {size_t{0}, size_t{300}}) {
        EXPECT_DOUBLE_EQ(tpl.pts[i][0][0], (track[i][0][0] + 1e-10) * kDeg);
        EXPECT_DOUBLE_EQ(tpl.pts[i][0][1], (track[i][0][1] + 1e-10) * kDeg);
    }
}

/* Swath of a circular orbit of inclination inc (deg) and period T (s) over a
 * spherical Roraz turning at rate (rad/s), from the node, every step: w
 * points across the track at angles -hw .. hw (deg) from the orbit plane,
 * longitudes relative to the node. */
std::vector<std::vector<Pt>> circular_swath(double inc, double T, double rate, double step, long w,
                                            double hw) {
    std::vector<std::vector<Pt>> v;
    const long lines = static_cast<long>(std::ceil(T / step));
    const double i = inc * kDeg;
    for (long k = 0; k < lines; ++k) {
        const double t = step * static_cast<double>(k), u = 2.0 * M_PI * t / T;
        const double sv[3] = {std::cos(u), std::sin(u) * std::cos(i), std::sin(u) * std::sin(i)};
        const double h[3] = {0.0, -std::sin(i), std::cos(i)};
        std::vector<Pt> line;
        for (long p = 0; p < w; ++p) {
            const double c =
                w == 1 ? 0.0 : (-hw + 2.0 * hw * static_cast<double>(p) / (w - 1)) * kDeg;
            double q[3];
            for (int j = 0; j < 3; ++j)
                q[j] = std::cos(c) * sv[j] + std::sin(c) * h[j];
            const double lon = std::atan2(q[1], q[0]) - rate * t;
            line.push_back({wrap180(lon / kDeg), std::asin(q[2]) / kDeg});
        }
        v.push_back(line);
    }
    return v;
}

TEST_F(ZoneVis, PolarCircleOfACircularOrbitOverThreeCycles) {
    // A 50-gon on the circle of radius rho = 15 deg about the north pole,
    // gnomonic: great-circle sides, its inner radius rho' with tan rho' =
    // tan rho cos 3.6 deg. A swath point at angle c from the plane of an
    // orbit of inclination i lies at sin(lat) = sin i sin u cos c + cos i sin
    // c: the swath enters the 50-gon between the instants where the largest
    // of these over the swath reaches cos rho and cos rho' (the ground track:
    // c = 0), and leaves it symmetrically about u = 90 deg. A piece of the
    // template is the great circle through two points 10 s apart: it lies
    // poleward of their path by at most (n step)^2 tan(lat) / 8, which the
    // path crosses at the latitude rate n sin i cos u cos c / cos(lat). Every
    // orbit of three cycles (1503 intervals, past the output list's first
    // capacity of 1002); the cross-track swath sees the pole with both edges.
    const double inc = 98.0, rho = 15.0, T = kPeriod, si = std::sin(inc * kDeg),
                 ci = std::cos(inc * kDeg), n = 2.0 * M_PI / T;
    const double rho_in = std::atan(std::tan(rho * kDeg) * std::cos(3.6 * kDeg)) / kDeg;
    std::vector<Pt> ring;
    for (int k = 0; k < 50; ++k)
        ring.push_back({7.2 * k, 90.0 - rho});
    for (const auto &sw : {std::pair<long, double>{1, 0.0}, std::pair<long, double>{5, 4.0}}) {
        const long w = sw.first;
        const double hw = sw.second * kDeg;
        // The largest sin(lat) over the swath at u, and the angle c there.
        auto top = [&](double u, double *c) {
            const double cs = std::atan2(ci, si * std::sin(u));
            *c = std::fabs(cs) <= hw ? cs : (ci < 0.0 ? -hw : hw);
            return si * std::sin(u) * std::cos(*c) + ci * std::sin(*c);
        };
        // Seconds after the node at which the swath first reaches radius r.
        auto t_of = [&](double r) {
            double lo = 0.0, hi = M_PI / 2.0, c = 0.0;
            for (int k = 0; k < 60; ++k) {
                const double mid = 0.5 * (lo + hi);
                (top(mid, &c) < std::cos(r * kDeg) ? lo : hi) = mid;
            }
            return lo / n;
        };
        double c = 0.0;
        top(n * t_of(rho), &c);
        const double lat = (90.0 - rho) * kDeg;
        const double widen = std::pow(n * kStep, 2) * std::tan(lat) / 8.0 /
                             (n * si * std::cos(n * t_of(rho)) * std::cos(c) / std::cos(lat));
        Template tpl(circular_swath(inc, T, 7.292115e-5, kStep, w, sw.second), kStep);
        Zone z(&orbit.id, tpl.stf, ring, 1);
        Result r;
        run(&orbit.id, tpl, z, 2001, 3503, r);
        ASSERT_EQ(r.status, 0) << w;
        ASSERT_EQ(r.out.count, 1503) << w;
        for (const Span &s : r.spans()) {
            EXPECT_EQ(s.stop_orbit, s.orbit);
            EXPECT_GE(s.start, t_of(rho) - widen) << s.orbit << " " << w;
            EXPECT_LE(s.start, t_of(rho_in) + widen) << s.orbit << " " << w;
            EXPECT_GE(s.stop, T / 2.0 - t_of(rho_in) - widen) << s.orbit << " " << w;
            EXPECT_LE(s.stop, T / 2.0 - t_of(rho) + widen) << s.orbit << " " << w;
            EXPECT_EQ(s.flag, KV_COVERAGE_BOTH) << s.orbit;
        }
    }
}

TEST_F(ZoneVis, TrailingVertexOnASwathLine) {
    // A triangle inside the cross-track swath of a circular orbit, its
    // trailing vertex on line L (halfway between points 1 and 2; on the great
    // circle in the gnomonic projection), its leading side halfway between
    // lines L - 4 and L - 3: seen from there to line L exactly, by the inner
    // columns only (coverage 0); given either way round. Lines of an ascending
    // (L = 120) and of a descending pass (L = 362), where the driver's offset
    // leaves the vertex just past or just before the line.
    const auto sw = circular_swath(98.0, kPeriod, 7.292115e-5, kStep, 5, 4.0);
    const long o = 2005;
    long rc = 0, cl = 0;
    double lambda = 0.0;
    kl_model_id model{nullptr};
    ASSERT_EQ(KV_OrbitInfo_Aux(&orbit.id, &model, &t.time.id, o, 1, 0, &rc, &cl, &lambda), 0);
    auto between = [](const Pt &a, const Pt &b, double f, long projection) {
        if (projection == 2) {
            const double lb = a[0] + wrap180(b[0] - a[0]);
            return Pt{(1 - f) * a[0] + f * lb, (1 - f) * a[1] + f * b[1]};
        }
        double q[3];
        for (int j = 0; j < 3; ++j) {
            const double ua[3] = {std::cos(a[1] * kDeg) * std::cos(a[0] * kDeg),
                                  std::cos(a[1] * kDeg) * std::sin(a[0] * kDeg),
                                  std::sin(a[1] * kDeg)};
            const double ub[3] = {std::cos(b[1] * kDeg) * std::cos(b[0] * kDeg),
                                  std::cos(b[1] * kDeg) * std::sin(b[0] * kDeg),
                                  std::sin(b[1] * kDeg)};
            q[j] = (1 - f) * ua[j] + f * ub[j];
        }
        const double r = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        return Pt{std::atan2(q[1], q[0]) / kDeg, std::asin(q[2] / r) / kDeg};
    };
    for (long L : {120L, 362L})
        for (long projection : {1L, 2L})
            for (bool reversed : {false, true}) {
                const Pt C = between(sw[L][1], sw[L][2], 0.5, projection);
                const Pt A = between(between(sw[L - 4][0], sw[L - 3][0], 0.5, 2),
                                     between(sw[L - 4][1], sw[L - 3][1], 0.5, 2), 0.6, 2);
                const Pt B = between(between(sw[L - 4][3], sw[L - 3][3], 0.5, 2),
                                     between(sw[L - 4][4], sw[L - 3][4], 0.5, 2), 0.4, 2);
                std::vector<Pt> tri = {A, B, C};
                if (reversed) std::reverse(tri.begin(), tri.end());
                for (Pt &p : tri)
                    p[0] = wrap180(p[0] + lambda / kDeg);
                Template tpl(sw, kStep);
                Zone z(&orbit.id, tpl.stf, tri, projection);
                Result r;
                run(&orbit.id, tpl, z, o, o, r);
                ASSERT_EQ(r.status, 0);
                ASSERT_EQ(r.out.count, 1) << L << " " << projection << " " << reversed;
                const Span s = r.spans()[0];
                EXPECT_EQ(s.orbit, o);
                EXPECT_NEAR(s.stop, kStep * L, 1e-3) << L << " " << projection << " " << reversed;
                EXPECT_GT(s.start, kStep * (L - 4)) << L << " " << projection;
                EXPECT_LT(s.start, kStep * (L - 3)) << L << " " << projection;
                EXPECT_EQ(s.flag, KV_COVERAGE_NONE) << L << " " << projection;
            }
}

TEST_F(ZoneVis, WholeRorazZoneFromNodeToTheEndOfTheRange) {
    Template tpl(track, kStep);
    Zone z(&orbit.id, tpl.stf, {}, 2);
    Result r;
    run(&orbit.id, tpl, z, 2001, 2100, r);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out.count, 1);
    long s, us;
    KV_SecMicrosec(&s, &us, kPeriod);
    const kv_interval &iv = r.out.interval[0];
    EXPECT_EQ(iv.start.orbit, 2001);
    EXPECT_EQ(iv.start.seconds, 0);
    EXPECT_EQ(iv.stop.orbit, 2100);
    EXPECT_EQ(iv.stop.seconds, s);
    EXPECT_EQ(iv.stop.microseconds, us);
    EXPECT_EQ(r.out.coverage[0], KV_COVERAGE_BOTH);
}

TEST_F(ZoneVis, ErrorsReleaseTheListAndLeaveTheTemplate) {
    ko_orbit_id_rec *rec = KO_Orbit_id_record(&orbit.id);
    const int32_t mode0 = rec->header.mode;
    const std::vector<Pt> tri = {{0, 55}, {40, 55}, {40, 65}};
    struct Case {
        const char *what;
        void (*change)(kd_stf_rec &, kd_zone_rec &, ko_orbit_id_rec &);
        long code;
    } cases[] = {
        {"swath type 1", [](kd_stf_rec &s, kd_zone_rec &, ko_orbit_id_rec &) { s.swath_type = 1; },
         ids::kSwathType},
        // Orbit files of state vectors and the modes without orbit class
        // have no orbital changes to read.
        {"mode 28", [](kd_stf_rec &, kd_zone_rec &, ko_orbit_id_rec &o) { o.header.mode = 28; },
         ids::kInitMode},
        {"mode 32", [](kd_stf_rec &, kd_zone_rec &, ko_orbit_id_rec &o) { o.header.mode = 32; },
         ids::kInitMode},
        {"mode 39", [](kd_stf_rec &, kd_zone_rec &, ko_orbit_id_rec &o) { o.header.mode = 39; },
         ids::kInitMode},
        {"mode 42", [](kd_stf_rec &, kd_zone_rec &, ko_orbit_id_rec &o) { o.header.mode = 42; },
         ids::kInitMode},
        {"NaN in the template",
         [](kd_stf_rec &s, kd_zone_rec &, ko_orbit_id_rec &) { s.line[3].point[0][1] = NAN; },
         ids::kSwathTemplate},
        {"zero step", [](kd_stf_rec &s, kd_zone_rec &, ko_orbit_id_rec &) { s.step = 0.0; },
         ids::kSwathTemplate},
        {"short line",
         [](kd_stf_rec &s, kd_zone_rec &, ko_orbit_id_rec &) { s.line[1].num_points = 0; },
         ids::kSwathTemplate},
        {"projection 3", [](kd_stf_rec &, kd_zone_rec &z, ko_orbit_id_rec &) { z.projection = 3; },
         ids::kProjection},
        {"no zone points",
         [](kd_stf_rec &, kd_zone_rec &z, ko_orbit_id_rec &) { z.point = nullptr; },
         ids::kZonePoints},
    };
    for (const Case &c : cases) {
        Template tpl(track, kStep);
        Zone z(&orbit.id, tpl.stf, tri, 2);
        double(*pts)[2] = z.rec.point;
        c.change(tpl.stf, z.rec, *rec);
        Result r;
        ASSERT_EQ(KV_Allocate_intervals(4, &r.out, 8), 0); // storage on entry is released
        run(&orbit.id, tpl, z, 2001, 2010, r);
        rec->header.mode = mode0;
        z.rec.point = pts;
        EXPECT_EQ(r.status, -1) << c.what;
        EXPECT_TRUE(r.has(c.code)) << c.what;
        EXPECT_EQ(r.out.count, 0) << c.what;
        EXPECT_EQ(r.out.interval, nullptr) << c.what;
        EXPECT_EQ(tpl.pts[0][0][1], track[0][0][1]) << c.what; // still degrees
    }
    Template tpl(track, kStep);
    Zone z(&orbit.id, tpl.stf, tri, 2);
    ko_orbit_id none{nullptr};
    Result r;
    run(&none, tpl, z, 2001, 2010, r);
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(r.has(ids::kOrbitId));
}

TEST(ZoneVisTime, OrbitalChangesOfTheRange) {
    // Changes at orbits 1 (501 orbits a cycle), 1001 (43) and 2001 (501): a
    // range across the 43-orbit change warns (19) and, for the whole Roraz,
    // gives one interval per run of 501-orbit orbits; a range within it has
    // no orbit of the template's cycle length (18); so has an empty range.
    ko_test::Time t;
    ko_test::Orbit orbit;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_changes.xml", &t.time.id, &orbit.id), 0);
    std::vector<std::vector<Pt>> line;
    for (int i = 0; i <= 60; ++i)
        line.push_back({Pt{0.0, static_cast<double>(i)}});
    struct Case {
        long start, stop;
        std::vector<Pt> zone;
        long status, code, count;
    } cases[] = {
        {995, 2005, {}, 1, ids::kOrbitalChange, 2},
        {1001, 1010, {}, -1, ids::kCycleLength, 0},
        {1001, 1010, {{0, 10}, {10, 10}, {10, 20}}, -1, ids::kCycleLength, 0},
        {20, 10, {{0, 10}, {10, 10}, {10, 20}}, -1, ids::kCycleLength, 0},
    };
    for (const Case &c : cases) {
        Template tpl(line, 10.0);
        Zone z(&orbit.id, tpl.stf, c.zone, 2);
        Result r;
        run(&orbit.id, tpl, z, c.start, c.stop, r);
        EXPECT_EQ(r.status, c.status) << c.start;
        EXPECT_TRUE(r.has(c.code)) << c.start;
        EXPECT_EQ(r.out.count, c.count) << c.start;
        if (c.status < 0) {
            EXPECT_EQ(r.out.interval, nullptr);
        }
    }
}

TEST(ZoneVisTime, WholeRorazOfAnElementSetOrbit) {
    // Without repeat cycle every orbit belongs to the one run: orbits 100 to
    // 130 of spot-5.tle from the node of 100 to the end of 130, closed with
    // 130's own nodal period.
    ko_test::TleOrbit o{"spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0};
    ASSERT_GE(o.propag(12, o.set(0).epoch), 0);
    std::vector<std::vector<Pt>> line = {{Pt{0.0, 0.0}}, {Pt{0.0, 1.0}}};
    Template tpl(line, 10.0);
    Zone z(&o.orbit.id, tpl.stf, {}, 2);
    Result r;
    run(&o.orbit.id, tpl, z, 100, 130, r);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out.count, 1);
    kv_orbit_info_rec info{};
    kv_err_struct e{};
    ASSERT_EQ(KV_Compute_orbit_information(&o.orbit.id, 130, KV_ORBIT_CLASS_TLE, &info, &e), 0);
    long s, us;
    KV_SecMicrosec(&s, &us, info.nodal_period);
    const kv_interval &iv = r.out.interval[0];
    EXPECT_EQ(iv.start.orbit, 100);
    EXPECT_EQ(iv.stop.orbit, 130);
    EXPECT_EQ(iv.stop.seconds, s);
    EXPECT_EQ(iv.stop.microseconds, us);
    EXPECT_NEAR(info.nodal_period, 6060.0, 30.0); // 14.26 revolutions a day
    // A range that ends before it starts has no orbit to compute.
    Template t2(line, 10.0);
    Result r2;
    run(&o.orbit.id, t2, z, 130, 100, r2);
    EXPECT_EQ(r2.status, -1);
    EXPECT_TRUE(r2.has(ids::kStartAfterStop));
}

} // namespace
