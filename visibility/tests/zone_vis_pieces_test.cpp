// Swath pieces and their events: envelopes, quadrilaterals, the cross-swath
// vector, the ON/OFF rules of edge crossings, line ends and polygon vertices,
// and the coverage flags.
#include "kv_geometry.h"
#include "kv_lists.h"
#include "kv_zone_vis.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;

using Pt = std::array<double, 2>;
using Line = std::vector<Pt>;

// A template built in memory: lines of points, owned here.
struct Template {
    std::vector<std::vector<Pt>> pts;
    std::vector<kd_stf_line> lines;
    kd_stf_rec rec{};

    Template(const Template &o) : Template(o.pts, o.rec.closed, o.rec.step) {}
    Template(std::vector<std::vector<Pt>> p, long closed, double step) : pts(std::move(p)) {
        for (auto &l : pts)
            lines.push_back(
                {static_cast<long>(l.size()), reinterpret_cast<double(*)[2]>(l.data())});
        rec.num_lines = static_cast<long>(pts.size());
        rec.closed = closed;
        rec.swath_type = 0;
        rec.step = step;
        rec.points_per_line = static_cast<long>(pts[0].size());
        rec.line = lines.data();
    }
};

// A prepared zone in radians with its closing copy for polygons.
struct Zone {
    std::vector<Pt> pts;
    kd_zone_rec rec{};

    Zone(int type, std::vector<Pt> deg) {
        for (auto &p : deg)
            pts.push_back({p[0] * kDeg, p[1] * kDeg});
        if (type == KD_ZONE_POLYGON) pts.push_back(pts[0]);
        rec.zone_type = type;
        rec.projection = 2;
        rec.num_points = static_cast<long>(pts.size());
        rec.point = reinterpret_cast<double(*)[2]>(pts.data());
    }
};

struct Lists {
    kv_instant_list on{}, off{};
    Lists() {
        KV_Allocate_instants(4, &on);
        KV_Allocate_instants(4, &off);
    }
    ~Lists() {
        KV_Free_instants(&on);
        KV_Free_instants(&off);
    }
};

// Lines every 0.1 degree of latitude (northward when dlat > 0) of points at
// the given longitudes (degrees), in radians.
Template column_template(std::vector<double> lons, double lat0, double dlat, long n, double step) {
    std::vector<std::vector<Pt>> p;
    for (long i = 0; i < n; ++i) {
        std::vector<Pt> line;
        for (double lon : lons)
            line.push_back({lon * kDeg, (lat0 + dlat * i) * kDeg});
        p.push_back(line);
    }
    return Template(p, 0, step);
}

TEST(SwathEnvelope, PointSwathShortWayAndLatitudes) {
    Template t({Line{{350.0, 10.0}}, Line{{10.0, 20.0}}, Line{{30.0, 20.0}}}, 0, 1.0);
    std::vector<kv_swath_span> sp(3);
    long code = -1;
    ASSERT_EQ(KV_Get_Swath_MinMax(2, &t.rec, sp.data(), &code), 0);
    EXPECT_NEAR(sp[0].lon_env[0], 350.0, 1e-12);
    EXPECT_NEAR(sp[0].lon_env[1], 20.0, 1e-12);
    EXPECT_DOUBLE_EQ(sp[0].lat_env[0], 20.0);
    EXPECT_DOUBLE_EQ(sp[0].lat_env[1], 10.0);
    // Gnomonic: the great circle from (10, 20) to (30, 20) bulges north of 20.
    ASSERT_EQ(KV_Get_Swath_MinMax(1, &t.rec, sp.data(), &code), 0);
    const double bulge = std::atan(std::tan(20.0 * kDeg) / std::cos(10.0 * kDeg)) / kDeg;
    EXPECT_NEAR(sp[1].lat_env[0], bulge, 1e-9);
    EXPECT_NEAR(sp[1].lat_env[1], 20.0, 1e-9);
}

TEST(SwathEnvelope, MultiPointRecentredAndClosingArc) {
    // Points around a square; the closing arc from (90, 60) to (0, 60) reaches
    // atan(tan 60 / cos 45) in the gnomonic envelope of a closed template only.
    const Line a{{0, 60}, {0, 0}, {90, 0}, {90, 60}};
    Line b = a;
    for (auto &p : b)
        p[1] -= 1.0;
    Template t({a, b}, 1, 1.0);
    kv_swath_span sp{};
    long code = -1;
    ASSERT_EQ(KV_Get_Swath_MinMax(1, &t.rec, &sp, &code), 0);
    const double bulge = std::atan(std::tan(60.0 * kDeg) / std::cos(45.0 * kDeg)) / kDeg;
    EXPECT_NEAR(sp.lat_env[0], bulge, 1e-9);
    // and the arc from (0, -1) to (90, -1) of the second line bulges south.
    EXPECT_NEAR(sp.lat_env[1], -std::atan(std::tan(kDeg) / std::cos(45.0 * kDeg)) / kDeg, 1e-9);
    t.rec.closed = 0;
    ASSERT_EQ(KV_Get_Swath_MinMax(1, &t.rec, &sp, &code), 0);
    EXPECT_NEAR(sp.lat_env[0], 60.0, 1e-9);
    ASSERT_EQ(KV_Get_Swath_MinMax(2, &t.rec, &sp, &code), 0);
    EXPECT_DOUBLE_EQ(sp.lat_env[0], 60.0);
    EXPECT_DOUBLE_EQ(sp.lat_env[1], -1.0);
    EXPECT_DOUBLE_EQ(sp.lon_env[0], 0.0);
    EXPECT_DOUBLE_EQ(sp.lon_env[1], 90.0);

    // Across the seam: re-centred on the middle point (index 1, at 359).
    Template s({Line{{358, 0}, {359, 0}, {2, 0}}, Line{{358, 1}, {359, 1}, {3, 1}}}, 0, 1.0);
    ASSERT_EQ(KV_Get_Swath_MinMax(2, &s.rec, &sp, &code), 0);
    EXPECT_NEAR(sp.lon_env[0], 358.0, 1e-12);
    EXPECT_NEAR(sp.lon_env[1], 5.0, 1e-12);
}

TEST(SwathQuadrilateral, RectangularAcrossSeamAndOrdering) {
    Template t({Line{{359 * kDeg, 0}, {1 * kDeg, 0}}, Line{{359 * kDeg, kDeg}, {1 * kDeg, kDeg}}},
               0, 1.0);
    double Q[4][2];
    KV_Get_Swath_Cuadrilateral_Rect(0, 0, &t.rec, Q);
    EXPECT_NEAR(Q[0][0], 359 * kDeg, 1e-12);
    EXPECT_NEAR(Q[1][0], 361 * kDeg, 1e-12);
    EXPECT_NEAR(Q[3][0], 361 * kDeg, 1e-12);
    // A southward pass runs the ring clockwise until the two sides swap.
    Template d({Line{{0, kDeg}, {kDeg, kDeg}}, Line{{0, 0}, {kDeg, 0}}}, 0, 1.0);
    KV_Get_Swath_Cuadrilateral_Rect(0, 0, &d.rec, Q);
    EXPECT_NEAR(Q[0][0], kDeg, 1e-15);
    EXPECT_NEAR(Q[1][0], 0.0, 1e-15);
    EXPECT_NEAR(Q[2][1], 0.0, 1e-15);
}

TEST(SwathQuadrilateral, GnomonicMiddlePointAtOrigin) {
    // W = 3, middle index 1; the stored middle point is ignored.
    Template t({Line{{-1, 0}, {5, 5}, {1, 0}}, Line{{9, 9}, {9, 9}, {9, 9}}}, 0, 1.0);
    std::vector<double> x = {-1, 0, 1}, y = {1, 1, 1};
    std::vector<kv_swath_span> sp(2);
    sp[1].x = x.data();
    sp[1].y = y.data();
    double Q[4][2];
    KV_Get_Swath_Cuadrilateral_Gnom(0, 0, &t.rec, sp.data(), Q);
    EXPECT_EQ(Q[1][0], 0.0);
    EXPECT_EQ(Q[1][1], 0.0);
    EXPECT_EQ(Q[3][0], 0.0);
    EXPECT_EQ(Q[3][1], 1.0);
    KV_Get_Swath_Cuadrilateral_Gnom(0, 1, &t.rec, sp.data(), Q);
    EXPECT_EQ(Q[0][0], 0.0);
    EXPECT_EQ(Q[0][1], 0.0);
    EXPECT_EQ(Q[1][0], 1.0);
}

TEST(SwathQuadrilateral, CrossSwathVector) {
    const double sq[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const double tr[4][2] = {{0, 0}, {2, 0}, {0, 1}, {1, 1}};
    for (double s : {0.0, 0.3, 0.999}) {
        double w[2];
        KV_ComputeVTests_12(sq, w, s);
        EXPECT_DOUBLE_EQ(w[0], 1.0);
        EXPECT_DOUBLE_EQ(w[1], 0.0);
        KV_ComputeVTests_12(tr, w, s);
        EXPECT_DOUBLE_EQ(w[0], 2.0 - s);
    }
}

// Column along +y, w from left to right; the interior of a clockwise polygon
// lies on the right of each side.
TEST(SwathEvents, EdgeCrossingRules) {
    enum { kNoEvent, kOn, kOff };
    struct Case {
        const char *what;
        long type, edge;
        double u[2];
        int expect;
    } cases[] = {
        {"polygon entering ahead through the left edge", 3, 0, {-1, -1}, kOn},
        {"polygon left behind through the left edge", 3, 0, {1, -1}, kOff},
        {"polygon side with the column inside it", 3, 0, {1, 1}, kNoEvent},
        {"polygon entering ahead through the right edge", 3, 1, {-1, 1}, kOn},
        {"polygon left behind through the right edge", 3, 1, {1, 1}, kOff},
        {"polygon side with the column inside it, right edge", 3, 1, {1, -1}, kNoEvent},
        {"line running into the column from the left", 2, 0, {1, 1}, kOn},
        {"line running out of the column to the left", 2, 0, {-1, 1}, kOff},
        {"line running into the column from the right", 2, 1, {-1, 1}, kOn},
        {"point zone", 0, 0, {-1, -1}, kNoEvent},
    };
    const double w[2] = {1, 0}, v[2] = {0, 1};
    for (const Case &c : cases) {
        Lists l;
        EXPECT_EQ(KV_Add_OnOff_Left_Right_Point(c.type, c.edge, 7, c.u, w, v, 12.5, &l.on, &l.off),
                  0);
        EXPECT_EQ(l.on.count, c.expect == kOn ? 1 : 0) << c.what;
        EXPECT_EQ(l.off.count, c.expect == kOff ? 1 : 0) << c.what;
        kv_instant_list *got = c.expect == kOn ? &l.on : &l.off;
        if (c.expect != kNoEvent) {
            EXPECT_EQ(got->instant[0].orbit, 7);
            EXPECT_EQ(got->instant[0].seconds, 12);
            EXPECT_EQ(got->instant[0].microseconds, 500000);
        }
    }
}

TEST(SwathEvents, LineEndPointsFollowTheLineDirection) {
    const double w[2] = {1, 0}, v[2] = {0, 1};
    const double fwd[2] = {0.2, 1}, back[2] = {0.2, -1};
    Lists l;
    KV_Add_OnOff_Inner_Point(3, 0, fwd, w, v, &l.on, 1.0, &l.off);
    KV_Add_OnOff_Inner_Point(3, 1, fwd, w, v, &l.on, 2.0, &l.off);
    ASSERT_EQ(l.on.count, 1);
    ASSERT_EQ(l.off.count, 1);
    EXPECT_EQ(l.on.instant[0].seconds, 1);
    EXPECT_EQ(l.off.instant[0].seconds, 2);
    KV_Add_OnOff_Inner_Point(3, 0, back, w, v, &l.on, 3.0, &l.off);
    KV_Add_OnOff_Inner_Point(3, 1, back, w, v, &l.on, 4.0, &l.off);
    EXPECT_EQ(l.off.instant[1].seconds, 3);
    EXPECT_EQ(l.on.instant[1].seconds, 4);
}

// Runs every side and vertex of a polygon through every quadrilateral of a
// one-column rectangular template, as the multi-point pass does.
void run_column(const Template &t, const Zone &z, Lists &l) {
    kv_err_struct err{};
    for (long i = 0; i + 1 < t.rec.num_lines; ++i)
        for (long n = 0; n + 1 < z.rec.num_points; ++n)
            ASSERT_EQ(KV_GetInters_line_swath_polygon_rect(&t.rec, &z.rec, i, n, 0, 1, 0.0, &l.on,
                                                           &l.off, &err),
                      0);
    KV_Sort_Inters(&l.on);
    KV_Sort_Inters(&l.off);
}

TEST(SwathEvents, PolygonVerticesTouchingTheCrossSwathLine) {
    // Column from -1 to 1 degree of longitude, lines every 0.1 degree north
    // from -1, 10 s apart; a clockwise diamond seen from its southern vertex
    // (ON at latitude 0.25) to its northern one (OFF at 0.95).
    Template t = column_template({-1, 1}, -1.0, 0.1, 31, 10.0);
    Zone z(3, {{0, 0.25}, {-0.5, 0.6}, {0, 0.95}, {0.5, 0.6}});
    Lists l;
    run_column(t, z, l);
    ASSERT_EQ(l.on.count, 1);
    ASSERT_EQ(l.off.count, 1);
    EXPECT_NEAR(l.on.instant[0].seconds + 1e-6 * l.on.instant[0].microseconds, 125.0, 1e-5);
    EXPECT_NEAR(l.off.instant[0].seconds + 1e-6 * l.off.instant[0].microseconds, 195.0, 1e-5);

    // A chevron: ON at its western tip, none at its eastern tip (the column
    // sees the polygon already) nor at the concave notch, OFF at the top.
    Zone chevron(3, {{-0.5, 0.22}, {0, 0.93}, {0.5, 0.24}, {0, 0.5}});
    Lists c;
    run_column(t, chevron, c);
    ASSERT_EQ(c.on.count, 1);
    EXPECT_NEAR(c.on.instant[0].seconds + 1e-6 * c.on.instant[0].microseconds, 122.0, 1e-5);
    ASSERT_EQ(c.off.count, 1);
    EXPECT_NEAR(c.off.instant[0].seconds + 1e-6 * c.off.instant[0].microseconds, 193.0, 1e-5);
}

TEST(SwathEvents, TrailingVertexJustPastALineOfADescendingPass) {
    // Southward lines every 0.1 degree from 2; the southern vertex of the
    // triangle lies 1e-10 degree south of line 15 (latitude 0.5): the fraction
    // in the piece is 1e-9, where a relative shift of the test segment is lost.
    Template t = column_template({-1, 1}, 2.0, -0.1, 31, 10.0);
    Zone z(3, {{0, 0.5 - 1e-10}, {-0.5, 1.03}, {0.5, 1.07}});
    Lists l;
    run_column(t, z, l);
    ASSERT_EQ(l.off.count, 1);
    EXPECT_NEAR(l.off.instant[0].seconds + 1e-6 * l.off.instant[0].microseconds, 150.0, 1e-5);
    ASSERT_EQ(l.on.count, 1); // the northern vertex, first met going south
    EXPECT_NEAR(l.on.instant[0].seconds + 1e-6 * l.on.instant[0].microseconds, 93.0, 1e-5);
}

TEST(SwathEvents, EdgeCrossingSeenThroughAnotherSide) {
    Template t = column_template({-1, 1}, -1.0, 0.1, 31, 10.0);
    double Q[4][2];
    // The bottom side (0.3, 0.2) -> (-2, 0) enters through the left edge at
    // latitude 0.087; the plain polygon starts there, the one with an eastern
    // lobe is already seen through the sides at 0.3 and 0.5.
    Zone plain(3, {{-2, 0}, {-2, 1}, {0.3, 1}, {0.3, 0.2}});
    Zone lobe(3, {{-2, 0}, {-2, 1}, {0.5, 1}, {0.5, -0.5}, {0.3, -0.5}, {0.3, 0.2}});
    for (const Zone *z : {&plain, &lobe}) {
        const long n = z->rec.num_points - 2;
        const double *P = z->rec.point[n], *R = z->rec.point[n + 1];
        const double u[2] = {R[0] - P[0], R[1] - P[1]};
        Lists l;
        ASSERT_EQ(KV_GetInters_with_swath_cuadrilateral(&t.rec, P, R, u, &z->rec, 10, 0.0, n, 0, 1,
                                                        Q, &l.on, &l.off),
                  0);
        EXPECT_EQ(l.on.count, z == &plain ? 1 : 0);
        EXPECT_EQ(l.off.count, 0);
    }
}

// The driver's gnomonic form of a template: line i's points projected about
// its middle point, line i+1's about the same centre in span i+1.
struct GnomTemplate {
    Template t;
    std::vector<kv_swath_span> spans;
    std::vector<std::vector<double>> xs, ys;

    explicit GnomTemplate(const Template &geo) : t(geo), spans(geo.pts.size()) {
        const long W = t.rec.points_per_line, m = (W - 1) / 2;
        xs.assign(t.pts.size(), std::vector<double>(W));
        ys = xs;
        for (size_t i = 0; i < t.pts.size(); ++i) {
            spans[i].centre[0] = geo.pts[i][m][0];
            spans[i].centre[1] = geo.pts[i][m][1];
        }
        kv_err_struct err{};
        for (size_t i = 0; i < t.pts.size(); ++i) {
            for (long j = 0; j < W; ++j) {
                double xy[2], c;
                if (i > 0) {
                    KV_Gnom2Rect(spans[i - 1].centre, geo.pts[i][j].data(), xy, &c, &err);
                    xs[i][j] = xy[0];
                    ys[i][j] = xy[1];
                }
                KV_Gnom2Rect(spans[i].centre, geo.pts[i][j].data(), xy, &c, &err);
                t.pts[i][j] = {xy[0], xy[1]};
            }
            spans[i].x = xs[i].data();
            spans[i].y = ys[i].data();
        }
    }
};

TEST(SwathEvents, GnomonicLineCrossingsMatchTheRectangularOnes) {
    // The gnomonic zone line is the great circle, which bows about 3e-4 degree
    // north of the rectangular straight line at latitude 0.55 over 4 degrees of
    // longitude: the crossings agree within 0.05 s (0.0005 degree of track).
    const Template geo = column_template({-1, 1}, -1.0, 0.1, 31, 10.0);
    const GnomTemplate g(geo);
    Zone z(2, {{-2, 0.5}, {2, 0.6}});
    Lists rect, gnom;
    double Q[4][2];
    const double u[2] = {z.rec.point[1][0] - z.rec.point[0][0],
                         z.rec.point[1][1] - z.rec.point[0][1]};
    for (long i = 0; i < 30; ++i) {
        long code = 0;
        ASSERT_EQ(KV_GetInters_with_swath_cuadrilateral(&geo.rec, z.rec.point[0], z.rec.point[1], u,
                                                        &z.rec, i, 0.0, 0, 0, 1, Q, &rect.on,
                                                        &rect.off),
                  0);
        ASSERT_EQ(KV_GetInters_with_swath_cuadrilateral_Gnom(&g.t.rec, g.spans.data(), &z.rec, i, 0,
                                                             0, 0.0, 1, Q, &gnom.on, &gnom.off,
                                                             &code),
                  0);
    }
    for (const Lists *l : {&rect, &gnom}) {
        ASSERT_EQ(l->on.count, 1);
        ASSERT_EQ(l->off.count, 1);
        EXPECT_NEAR(l->on.instant[0].seconds + 1e-6 * l->on.instant[0].microseconds, 152.5, 0.05);
        EXPECT_NEAR(l->off.instant[0].seconds + 1e-6 * l->off.instant[0].microseconds, 157.5, 0.05);
    }
}

TEST(SwathEvents, CoverageFlags) {
    kv_interval_list list{};
    ASSERT_EQ(KV_Allocate_intervals(2, &list, 8), 0);
    const kv_interval a{{5, 10, 0}, {5, 100, 0}}, b{{6, 10, 0}, {6, 100, 0}};
    KV_Interval_add(&a, nullptr, &list);
    KV_Interval_add(&b, nullptr, &list);
    KV_Coverage_load(5, 0, &list, 20.0);
    KV_Coverage_load(5, 1, &list, 30.0);
    KV_Coverage_load(6, 1, &list, 30.0);
    KV_Coverage_load(6, 1, &list, 40.0);
    KV_Coverage_load(6, 0, &list, 200.0); // in no interval
    KV_Coverage_load(7, 0, &list, 20.0);
    EXPECT_EQ(list.coverage[0], KV_COVERAGE_BOTH);
    EXPECT_EQ(list.coverage[1], KV_COVERAGE_RIGHT);
    KV_Free_intervals(&list);
}

} // namespace
