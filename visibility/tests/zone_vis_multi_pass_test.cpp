// The multi-point swath pass against a brute-force scan of the same template.
// The template is the swath of a spherical circular orbit of inclination 98
// degrees over one nodal period (35 days / 501 orbits of the orbit scenario
// osf_changes.xml): at each line the sub-satellite point and points across the
// track at angles -w .. w, longitudes relative to the node, the Roraz turning
// 360 degrees a day under the orbit plane. It is prepared the way the driver
// prepares it (radians, envelopes, gnomonic planes), and the scan interpolates
// the raw lines the same way: linearly in longitude and latitude, or in the
// gnomonic plane of each piece's middle point.
#include "../../orbit/tests/orbit_support.h"
#include "kv_geometry.h"
#include "kv_lists.h"
#include "kv_zone.h"
#include "kv_zone_vis.h"
#include "zone_vis/zone_vis_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;
constexpr double kPeriod = 35.0 * 86400.0 / 501.0; // s

using Pt = std::array<double, 2>;

double recentre(double ref, double a) {
    while (a - ref > kPi)
        a -= 2.0 * kPi;
    while (a - ref < -kPi)
        a += 2.0 * kPi;
    return a;
}

std::array<double, 3> unit(const Pt &p) {
    return {std::cos(p[1]) * std::cos(p[0]), std::cos(p[1]) * std::sin(p[0]), std::sin(p[1])};
}

Pt geo(const std::array<double, 3> &v) {
    const double r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {std::atan2(v[1], v[0]), std::asin(v[2] / r)};
}

/* Plane of the tangent at c: east and north coordinates of p over its
 * component along c (central projection); false beyond the horizon. */
bool central(const Pt &c, const Pt &p, Pt *xy) {
    const auto C = unit(c), P = unit(p);
    const std::array<double, 3> e{-std::sin(c[0]), std::cos(c[0]), 0.0};
    const std::array<double, 3> n{-std::sin(c[1]) * std::cos(c[0]),
                                  -std::sin(c[1]) * std::sin(c[0]), std::cos(c[1])};
    const double d = C[0] * P[0] + C[1] * P[1] + C[2] * P[2];
    if (d <= 0.0) return false;
    (*xy)[0] = (e[0] * P[0] + e[1] * P[1] + e[2] * P[2]) / d;
    (*xy)[1] = (n[0] * P[0] + n[1] * P[1] + n[2] * P[2]) / d;
    return true;
}

Pt uncentral(const Pt &c, const Pt &xy) {
    const auto C = unit(c);
    const std::array<double, 3> e{-std::sin(c[0]), std::cos(c[0]), 0.0};
    const std::array<double, 3> n{-std::sin(c[1]) * std::cos(c[0]),
                                  -std::sin(c[1]) * std::sin(c[0]), std::cos(c[1])};
    return geo({C[0] + xy[0] * e[0] + xy[1] * n[0], C[1] + xy[0] * e[1] + xy[1] * n[1],
                C[2] + xy[0] * e[2] + xy[1] * n[2]});
}

/* Swath of the circular orbit: line l at l * step, points across the track at
 * angles from -w to w (degrees). Kept raw (radians) for the scan and prepared
 * for the pass. */
struct Swath {
    long W = 0, lines = 0, projection = 2;
    double step = 0.0;
    std::vector<std::vector<Pt>> raw;      // radians, relative to the node
    std::vector<std::vector<Pt>> prepared; // the template's storage
    std::vector<kd_stf_line> line;
    std::vector<std::vector<double>> xs, ys;
    std::vector<kv_swath_span> spans;
    kd_stf_rec stf{};

    Swath(long points, double half_width_deg, double step_s, long proj, long closed = 0,
          double incl_deg = 98.0)
        : W(points), projection(proj), step(step_s) {
        lines = static_cast<long>(kPeriod / step) + 1;
        const double inc = incl_deg * kDeg, w = half_width_deg * kDeg;
        for (long l = 0; l < lines; ++l) {
            const double t = static_cast<double>(l) * step, u = 2.0 * kPi * t / kPeriod;
            const std::array<double, 3> s{std::cos(u), std::sin(u) * std::cos(inc),
                                          std::sin(u) * std::sin(inc)};
            const std::array<double, 3> h{0.0, -std::sin(inc), std::cos(inc)};
            std::vector<Pt> row;
            for (long p = 0; p < W; ++p) {
                const double c = W == 1 ? 0.0 : -w + 2.0 * w * static_cast<double>(p) / (W - 1);
                Pt g = geo({std::cos(c) * s[0] + std::sin(c) * h[0],
                            std::cos(c) * s[1] + std::sin(c) * h[1],
                            std::cos(c) * s[2] + std::sin(c) * h[2]});
                g[0] -= 2.0 * kPi * t / 86400.0;
                g[0] = std::fmod(g[0] + 4.0 * kPi, 2.0 * kPi);
                row.push_back(g);
            }
            raw.push_back(row);
        }
        prepare(closed);
    }

    // The driver's preparation: degrees shifted by 1e-10, envelopes, radians,
    // and in the gnomonic projection the pieces' planes.
    void prepare(long closed) {
        prepared.assign(lines, std::vector<Pt>(W));
        for (long l = 0; l < lines; ++l)
            for (long p = 0; p < W; ++p)
                prepared[l][p] = {raw[l][p][0] / kDeg + 1e-10, raw[l][p][1] / kDeg + 1e-10};
        for (auto &r : prepared)
            line.push_back({W, reinterpret_cast<double(*)[2]>(r.data())});
        xs.assign(lines, std::vector<double>(W));
        ys.assign(lines, std::vector<double>(W));
        spans.resize(lines);
        for (long l = 0; l < lines; ++l) {
            spans[l].x = xs[l].data();
            spans[l].y = ys[l].data();
        }
        stf.num_lines = lines;
        stf.closed = closed;
        stf.swath_type = 0;
        stf.step = step;
        stf.points_per_line = W;
        stf.repeat_cycle = 35;
        stf.cycle_length = 501;
        stf.line = line.data();
        long code = 0;
        ASSERT_EQ(KV_Get_Swath_MinMax(projection, &stf, spans.data(), &code), 0);
        for (auto &r : prepared)
            for (auto &p : r)
                p = {p[0] * kDeg, p[1] * kDeg};
        for (long i = 0; i + 1 < lines; ++i)
            for (double *v : {&spans[i].lon_env[0], &spans[i].lon_env[1], &spans[i].lat_env[0],
                              &spans[i].lat_env[1]})
                *v *= kDeg;
        if (projection == 2) return;
        const long m = (W - 1) / 2;
        for (long i = 0; i + 1 < lines; ++i) {
            spans[i].centre[0] = prepared[i][m][0];
            spans[i].centre[1] = prepared[i][m][1];
            kv_err_struct err;
            double cosc = 0.0, xy[2];
            for (long p = 0; p < W; ++p) {
                ASSERT_EQ(KV_Gnom2Rect(spans[i].centre, prepared[i + 1][p].data(), xy, &cosc, &err),
                          0);
                xs[i + 1][p] = xy[0];
                ys[i + 1][p] = xy[1];
            }
            for (long p = 0; p < W; ++p) {
                if (p == m) continue;
                ASSERT_EQ(KV_Gnom2Rect(spans[i].centre, prepared[i][p].data(), xy, &cosc, &err), 0);
                prepared[i][p] = {xy[0], xy[1]};
            }
        }
    }

    /* The swath's points at t seconds after the node, longitudes plus lambda. */
    std::vector<Pt> at(double t, double lambda) const {
        long i = static_cast<long>(std::floor(t / step));
        if (i > lines - 2) i = lines - 2;
        const double f = t / step - static_cast<double>(i);
        std::vector<Pt> out(W);
        const Pt &c = raw[i][(W - 1) / 2];
        for (long p = 0; p < W; ++p) {
            const Pt &a = raw[i][p], &b = raw[i + 1][p];
            if (projection == 2) {
                out[p] = {(1 - f) * a[0] + f * recentre(a[0], b[0]), (1 - f) * a[1] + f * b[1]};
            } else {
                Pt pa, pb;
                central(c, a, &pa);
                central(c, b, &pb);
                out[p] = uncentral(c, {(1 - f) * pa[0] + f * pb[0], (1 - f) * pa[1] + f * pb[1]});
            }
            out[p][0] += lambda;
        }
        return out;
    }
};

bool segments_cross(const Pt &a, const Pt &b, const Pt &c, const Pt &d) {
    auto side = [](const Pt &p, const Pt &q, const Pt &r) {
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
    };
    const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    return d1 * d2 < 0.0 && d3 * d4 < 0.0;
}

bool inside(const Pt &p, const std::vector<Pt> &ring) {
    bool in = false;
    for (size_t k = 0, j = ring.size() - 1; k < ring.size(); j = k++) {
        const Pt &a = ring[k], &b = ring[j];
        if ((a[1] > p[1]) != (b[1] > p[1]) &&
            p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0])
            in = !in;
    }
    return in;
}

/* A zone made as callers make it, and prepared for a swath of W points. */
struct Zone {
    kd_zone_rec zone{};
    kv_zone_side sides[64];
    kv_zone_bounds bounds{};
    std::vector<Pt> ring; // open ring in radians, as given

    Zone(std::vector<double> lon, std::vector<double> lat, long projection, long W) {
        for (size_t k = 0; k < lon.size(); ++k)
            ring.push_back({lon[k] * kDeg, lat[k] * kDeg});
        long n = static_cast<long>(lon.size());
        double diameter = 0.0;
        kv_err_struct err;
        EXPECT_EQ(
            KV_Zone_rec_conversion(&projection, &n, lon.data(), lat.data(), &diameter, &zone, &err),
            0);
        kd_stf_rec stf{};
        stf.points_per_line = W;
        ko_orbit_id none{nullptr};
        EXPECT_GE(KV_Zone_computations(&none, &stf, &zone, KV_CIRCLE_POINTS, sides, &bounds, &err),
                  0);
    }
    ~Zone() { kd_free_zone(&zone); }
};

/* Whether the swath's cross-track line (points given) meets the zone: a
 * segment crossing a side, or a point inside. Plane: longitude re-centred on
 * the zone's first point and latitude, or the central projection about it. */
bool sees(const std::vector<Pt> &line, const Zone &z, long projection, long closed) {
    const Pt &c = z.ring[0];
    auto plane = [&](const Pt &p, Pt *q) {
        if (projection == 2) {
            *q = {recentre(c[0], p[0]), p[1]};
            return true;
        }
        return central(c, p, q);
    };
    std::vector<Pt> ring(z.ring.size()), pts(line.size());
    for (size_t k = 0; k < z.ring.size(); ++k)
        plane(z.ring[k], &ring[k]);
    for (size_t k = 0; k < line.size(); ++k)
        if (!plane(line[k], &pts[k])) return false;
    const size_t nseg = closed && pts.size() > 2 ? pts.size() : pts.size() - 1;
    for (size_t k = 0; k < pts.size(); ++k)
        if (ring.size() > 2 && inside(pts[k], ring)) return true;
    for (size_t k = 0; k < nseg; ++k)
        for (size_t j = 0; j < ring.size(); ++j) {
            if (ring.size() == 2 && j == 1) break;
            if (segments_cross(pts[k], pts[(k + 1) % pts.size()], ring[j],
                               ring[(j + 1) % ring.size()]))
                return true;
        }
    return false;
}

struct Interval {
    long orbit;
    double start, stop; // s since the node of orbit
};

/* Brute force: the swath's line every dt seconds of each orbit. */
std::vector<Interval> scan(const Swath &sw, const Zone &z, ko_orbit_id *orbit, kl_time_id *time,
                           long first, long count, double dt) {
    std::vector<Interval> out;
    kl_model_id model{nullptr};
    const double end = static_cast<double>(sw.lines - 1) * sw.step;
    const auto zc = unit(z.ring[0]);
    for (long o = first; o < first + count; ++o) {
        long rc = 0, cl = 0;
        double lambda = 0.0;
        EXPECT_EQ(KV_OrbitInfo_Aux(orbit, &model, time, o, 1, 0, &rc, &cl, &lambda), 0);
        bool on = false, near = false;
        double since = 0.0;
        long piece = -1;
        for (double t = 0.0; t <= end; t += dt) {
            // Pieces whose middle points lie far from the zone are passed over.
            const long i = std::min(static_cast<long>(t / sw.step), sw.lines - 2);
            if (i != piece) {
                piece = i;
                near = false;
                for (long l : {i, i + 1}) {
                    const Pt m{sw.raw[l][(sw.W - 1) / 2][0] + lambda, sw.raw[l][(sw.W - 1) / 2][1]};
                    const auto u = unit(m);
                    near = near || u[0] * zc[0] + u[1] * zc[1] + u[2] * zc[2] > 0.8;
                }
            }
            const bool v = near && sees(sw.at(t, lambda), z, sw.projection, sw.stf.closed);
            if (v && !on) since = t;
            if (!v && on) out.push_back({o, since, t - dt});
            on = v;
        }
        if (on) out.push_back({o, since, end});
    }
    return out;
}

double secs(const kv_orbit_instant &a) {
    return static_cast<double>(a.seconds) + 1e-6 * static_cast<double>(a.microseconds);
}

/* Node longitude of an orbit, degrees. */
double node_deg(ko_orbit_id *orbit, kl_time_id *time, long o) {
    kl_model_id model{nullptr};
    long rc = 0, cl = 0;
    double lambda = 0.0;
    EXPECT_EQ(KV_OrbitInfo_Aux(orbit, &model, time, o, 1, 0, &rc, &cl, &lambda), 0);
    return lambda / kDeg;
}

struct MultiPass : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    kl_model_id model{nullptr};
    kv_interval_list out{};
    kv_err_struct err{};

    void SetUp() override {
        ASSERT_EQ(ko_test::osf_orbit_loaded("osf_changes.xml", &t.time.id, &orbit.id), 0);
    }
    void TearDown() override { KV_Free_intervals(&out); }

    long run(Swath &sw, Zone &z, long start, long count, long groups = 1) {
        KV_Free_intervals(&out);
        EXPECT_EQ(KV_Allocate_intervals(2 * 501, &out, 8), 0);
        const long runs = 1;
        return KV_Multi_point_swath_inters(&orbit.id, &model, &t.time.id, &z.zone, z.sides,
                                           &z.bounds, &sw.stf, sw.spans.data(), &start, &count,
                                           &runs, &groups, &out, &err);
    }

    /* The cases of one projection against the scan. */
    void check(long projection);

    /* The pass's intervals against the scan's, to the sampling step. */
    void agree(const std::vector<Interval> &ref, double tol) {
        ASSERT_EQ(static_cast<size_t>(out.count), ref.size());
        for (long q = 0; q < out.count; ++q) {
            const kv_interval &iv = out.interval[q];
            SCOPED_TRACE(q);
            EXPECT_EQ(iv.start.orbit, ref[q].orbit);
            EXPECT_EQ(iv.stop.orbit, ref[q].orbit);
            EXPECT_NEAR(secs(iv.start), ref[q].start, tol);
            EXPECT_NEAR(secs(iv.stop), ref[q].stop, tol);
        }
    }
};

struct Case {
    const char *what;
    long projection, W, closed;
    bool absolute;
    std::vector<double> lon, lat;
    long first, orbits;
    long coverage; // expected flag of every interval, -1 not checked
};

// Zone longitudes are degrees east of the node of orbit 5, or absolute where
// the zone straddles a meridian of its own; about 18 degrees west of a node
// the ascending track reaches 60 N. Swath: 5 points 2 degrees apart across the
// track (3 or 2 points and closed in two cases), lines 20 s apart.
const Case kCases[] = {
    // clang-format off
    {"box at 60 N",                   2, 5, 0, false, {-22, -14, -13, -21}, {58, 58.5, 62, 61.5}, 1, 20, -1},
    {"box at 60 N, gnomonic",         1, 5, 0, false, {-22, -14, -13, -21}, {58, 58.5, 62, 61.5}, 1, 20, -1},
    {"closed three-point lines",      2, 3, 1, false, {-22, -14, -13, -21}, {58, 58.5, 62, 61.5}, 1, 20, -1},
    {"two points, closed: one column", 2, 2, 1, false, {-22, -14, -13, -21}, {58, 58.5, 62, 61.5}, 1, 20, -1},
    {"across 180 E",                  2, 5, 0, true,  {176, -176, -177, 177}, {28, 28, 34, 34},   1, 60, -1},
    {"across 0 E",                    2, 5, 0, true,  {-4, 4, 3, -3}, {-28, -28, -33, -34},       1, 60, -1},
    {"across 0 E, gnomonic",          1, 5, 0, true,  {-4, 4, 3, -3}, {-28, -28, -33, -34},       1, 60, -1},
    {"wider than the swath",          2, 5, 0, false, {-45, 5, 5, -45}, {59, 59, 61, 61},         5, 1, 3},
    {"wider, gnomonic",               1, 5, 0, false, {-45, 5, 5, -45}, {59, 59, 61, 61},         5, 1, 3},
    {"line across the track",         2, 5, 0, false, {-25, -11}, {60, 60.5},                     1, 20, -1},
    {"line across, gnomonic",         1, 5, 0, false, {-25, -11}, {60, 60.5},                     1, 20, -1},
    {"line ending inside the swath",  2, 5, 0, false, {-30, -18.4}, {59, 60},                     1, 20, -1},
    // clang-format on
};

void MultiPass::check(long projection) {
    for (const Case &c : kCases) {
        if (c.projection != projection) continue;
        SCOPED_TRACE(c.what);
        Swath sw(c.W, 4.0, 20.0, c.projection, c.closed);
        const double base = c.absolute ? 0.0 : node_deg(&orbit.id, &t.time.id, 5);
        std::vector<double> lon = c.lon;
        for (double &l : lon)
            l += base;
        Zone z(lon, c.lat, c.projection, sw.W);
        ASSERT_EQ(run(sw, z, c.first, c.orbits), 0);
        const auto ref = scan(sw, z, &orbit.id, &t.time.id, c.first, c.orbits, 0.25);
        ASSERT_FALSE(ref.empty());
        agree(ref, 0.5);
        for (long q = 0; q < out.count && c.coverage >= 0; ++q)
            EXPECT_EQ(out.coverage[q], c.coverage) << q;
    }
}

TEST_F(MultiPass, RectangularZonesAgreeWithTheScan) {
    check(2);
}

TEST_F(MultiPass, GnomonicZonesAgreeWithTheScan) {
    check(1);
}

TEST_F(MultiPass, ZoneInsideOneColumnAndAPointZone) {
    // A small box, and a point, half-way between points 2 and 3 of the line
    // where orbit 5's swath crosses 60 N: only column 2 sees them, and its
    // edges never meet the box (coverage 0).
    for (long projection : {2L, 1L}) {
        SCOPED_TRACE(projection);
        Swath sw(5, 4.0, 20.0, projection);
        long l = 0;
        while (sw.raw[l][2][1] < 60.0 * kDeg)
            ++l;
        const double node = node_deg(&orbit.id, &t.time.id, 5);
        const double lon = 0.5 * (sw.raw[l][2][0] + recentre(sw.raw[l][2][0], sw.raw[l][3][0]));
        const double lat = 0.5 * (sw.raw[l][2][1] + sw.raw[l][3][1]);
        const double c[2] = {lon / kDeg + node, lat / kDeg};
        Zone box({c[0] - 0.2, c[0] + 0.2, c[0] + 0.2, c[0] - 0.2},
                 {c[1] - 0.1, c[1] - 0.1, c[1] + 0.1, c[1] + 0.1}, projection, sw.W);
        ASSERT_EQ(run(sw, box, 5, 1), 0);
        const auto ref = scan(sw, box, &orbit.id, &t.time.id, 5, 1, 0.25);
        ASSERT_EQ(ref.size(), 1u);
        agree(ref, 0.5);
        EXPECT_EQ(out.coverage[0], 0);

        // The point: one interval of zero length amid the box's.
        Zone point({c[0]}, {c[1]}, projection, sw.W);
        ASSERT_EQ(point.zone.zone_type, KD_ZONE_POINT);
        ASSERT_EQ(run(sw, point, 5, 1), 0);
        ASSERT_EQ(out.count, 1);
        EXPECT_EQ(out.interval[0].start.orbit, 5);
        EXPECT_EQ(out.interval[0].start.seconds, out.interval[0].stop.seconds);
        EXPECT_EQ(out.interval[0].start.microseconds, out.interval[0].stop.microseconds);
        EXPECT_GT(secs(out.interval[0].start), ref[0].start);
        EXPECT_LT(secs(out.interval[0].start), ref[0].stop);
    }
}

} // namespace

namespace {

std::vector<kv_interval> intervals(const kv_interval_list &l) {
    return std::vector<kv_interval>(l.interval, l.interval + l.count);
}

TEST_F(MultiPass, LaterCyclesAreCopiesOfTheFirst) {
    // Orbits 502 to 540 repeat orbits 1 to 39 (501 orbits a cycle): copied
    // intervals and coverage flags equal those computed for a range that
    // starts at 502, and those of the first cycle shifted by 501 orbits.
    Swath sw(5, 4.0, 20.0, 2);
    const double node = node_deg(&orbit.id, &t.time.id, 5);
    Zone z({node - 22, node - 14, node - 13, node - 21}, {58, 58.5, 62, 61.5}, 2, sw.W);
    ASSERT_EQ(run(sw, z, 1, 540), 0);
    const auto both = intervals(out);
    const std::vector<long> flags(out.coverage, out.coverage + out.count);
    ASSERT_EQ(run(sw, z, 502, 39), 0);
    const auto second = intervals(out);
    ASSERT_GT(second.size(), 0u);
    // Intervals of orbits 1 to 39 from index 0, of 502 to 540 from index r.
    size_t n = 0, r = 0;
    while (n < both.size() && both[n].start.orbit <= 39)
        ++n;
    while (r < both.size() && both[r].start.orbit < 502)
        ++r;
    ASSERT_EQ(second.size(), n);
    ASSERT_EQ(both.size() - r, n);
    for (size_t q = 0; q < n; ++q) {
        SCOPED_TRACE(q);
        const kv_interval &a = both[q], &b = both[r + q], &c = second[q];
        EXPECT_EQ(b.start.orbit, a.start.orbit + 501);
        EXPECT_EQ(b.start.seconds, a.start.seconds);
        EXPECT_EQ(b.stop.microseconds, a.stop.microseconds);
        EXPECT_EQ(flags[r + q], flags[q]);
        EXPECT_EQ(c.start.orbit, b.start.orbit);
        EXPECT_NEAR(secs(c.start), secs(b.start), 1e-6);
        EXPECT_NEAR(secs(c.stop), secs(b.stop), 1e-6);
        EXPECT_EQ(out.coverage[q], flags[r + q]);
    }
}

TEST_F(MultiPass, GroupsOfSeveralOrbitalChanges) {
    // Orbits 990 to 2010 cross the changes at 1001 (43 orbits a cycle, left
    // out) and 2001 (501 again): two runs in three groups, each computed.
    Swath sw(5, 4.0, 20.0, 2);
    const double node = node_deg(&orbit.id, &t.time.id, 995);
    Zone z({node - 22, node - 14, node - 13, node - 21}, {58, 58.5, 62, 61.5}, 2, sw.W);
    KV_Free_intervals(&out);
    ASSERT_EQ(KV_Allocate_intervals(2 * 501, &out, 8), 0);
    const long start = 990, count = 1021, runs = 2, groups = 3;
    ASSERT_EQ(KV_Multi_point_swath_inters(&orbit.id, &model, &t.time.id, &z.zone, z.sides,
                                          &z.bounds, &sw.stf, sw.spans.data(), &start, &count,
                                          &runs, &groups, &out, &err),
              0);
    auto ref = scan(sw, z, &orbit.id, &t.time.id, 990, 11, 0.25);
    const auto late = scan(sw, z, &orbit.id, &t.time.id, 2001, 10, 0.25);
    ASSERT_FALSE(ref.empty());
    ASSERT_FALSE(late.empty());
    ref.insert(ref.end(), late.begin(), late.end());
    agree(ref, 0.5);
}

TEST_F(MultiPass, IntervalAcrossTheNodeEndingPastTheLastLine) {
    // A box about the node of orbit 6 from 1.2 S: orbit 5's swath enters it
    // 6016.6 s after its node, past the middle of the last piece (the last
    // line lies at 6020 s, the orbit ends at 6036.9 s), and leaves it in orbit
    // 6. The interval's middle time lies past the last line: the inner test
    // takes the swath on that line.
    Swath sw(5, 4.0, 20.0, 2);
    const double node = node_deg(&orbit.id, &t.time.id, 6);
    Zone z({node - 3, node + 3, node + 3, node - 3}, {-1.2, -1.2, 3, 3}, 2, sw.W);
    ASSERT_EQ(run(sw, z, 5, 2), 0);
    const auto ref = scan(sw, z, &orbit.id, &t.time.id, 5, 2, 0.25);
    ASSERT_EQ(ref.size(), 2u);
    ASSERT_EQ(out.count, 1);
    const kv_interval &iv = out.interval[0];
    EXPECT_EQ(iv.start.orbit, 5);
    EXPECT_EQ(iv.stop.orbit, 6);
    EXPECT_NEAR(secs(iv.start), ref[0].start, 0.5);
    EXPECT_NEAR(ref[0].stop, 6020.0, 1e-9);
    EXPECT_NEAR(ref[1].start, 0.0, 1e-9);
    EXPECT_NEAR(secs(iv.stop), ref[1].stop, 0.5);
    EXPECT_GT(secs(iv.start), 2.0 * 6020.0 - kPeriod);
    // The box (the node +- 3 deg) lies within the swath (+- 4 deg): only the
    // inner edges meet it.
    EXPECT_EQ(out.coverage[0], KV_COVERAGE_NONE);
}

} // namespace
