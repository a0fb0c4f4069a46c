// Polygon tests of the zone visibility against independent counts written
// here: the even-odd rule on the plane, the winding angle on the sphere.
#include "kv_polygon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;

using Ring = std::vector<std::array<double, 2>>;

// Plain even-odd count of a horizontal ray (half-open at vertices).
bool plane_inside(const Ring &r, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
        const double xi = r[i][0], yi = r[i][1], xj = r[j][0], yj = r[j][1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

double plane_distance_to_sides(const Ring &r, double x, double y) {
    double best = 1e300;
    for (size_t i = 0; i < r.size(); ++i) {
        const auto &a = r[i], &b = r[(i + 1) % r.size()];
        const double dx = b[0] - a[0], dy = b[1] - a[1];
        double s = ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy);
        s = std::fmax(0.0, std::fmin(1.0, s));
        best = std::fmin(best, std::hypot(x - a[0] - s * dx, y - a[1] - s * dy));
    }
    return best;
}

struct V3 {
    double x, y, z;
};
V3 unit(double lon, double lat) {
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}
double dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Winding angle at P of a ring of great-circle sides (degrees in, 2 pi
// inside, 0 outside); margin: smallest angular distance to a side's circle.
bool sphere_inside(const Ring &r, double lon, double lat, double *margin) {
    const V3 p = unit(lon * kDeg, lat * kDeg);
    double total = 0.0;
    *margin = 1e300;
    for (size_t i = 0; i < r.size(); ++i) {
        const V3 a = unit(r[i][0] * kDeg, r[i][1] * kDeg);
        const V3 b = unit(r[(i + 1) % r.size()][0] * kDeg, r[(i + 1) % r.size()][1] * kDeg);
        total += std::atan2(dot(cross(a, b), p), dot(a, b) - dot(a, p) * dot(b, p));
        const V3 n = cross(a, b);
        *margin = std::fmin(*margin, std::fabs(dot(n, p)) / std::sqrt(dot(n, n)));
    }
    return std::fabs(total) > kPi;
}

// Whether P lies on the line (rectangular) or great circle (gnomonic) of V1
// and V0 or of V1 and V2: the angle at V1 and the count then decide on two
// roundings of one exactly degenerate configuration.
bool through_neighbour(const Ring &r, double x, double y, long projection) {
    for (size_t k : {size_t{0}, size_t{2}}) {
        if (projection == 2) {
            const double ax = r[k][0] - r[1][0], ay = r[k][1] - r[1][1];
            const double px = x - r[1][0], py = y - r[1][1];
            if (std::fabs(ax * py - ay * px) <
                1e-9 * std::hypot(ax, ay) * std::hypot(px, py) + 1e-12)
                return true;
        } else {
            const V3 n =
                cross(unit(r[1][0] * kDeg, r[1][1] * kDeg), unit(r[k][0] * kDeg, r[k][1] * kDeg));
            if (std::fabs(dot(n, unit(x * kDeg, y * kDeg))) < 1e-9 * std::sqrt(dot(n, n)))
                return true;
        }
    }
    return false;
}

// A prepared-looking zone record: radians, closing copy.
struct Zone {
    std::vector<double> store;
    kd_zone_rec rec{};
    Zone(const Ring &r, long projection, bool close = true) {
        for (const auto &p : r) {
            store.push_back(p[0] * kDeg);
            store.push_back(p[1] * kDeg);
        }
        if (close) {
            store.push_back(r[0][0] * kDeg);
            store.push_back(r[0][1] * kDeg);
        }
        rec.zone_type = 3;
        rec.projection = projection;
        rec.num_points = static_cast<long>(store.size() / 2);
        rec.point = reinterpret_cast<double(*)[2]>(store.data());
    }
};

struct Drawn {
    const char *what;
    Ring ring; // clockwise, degrees
};

const Drawn kDrawn[] = {
    {"convex pentagon", {{0, 0}, {1, 4}, {4, 5}, {6, 2}, {3, -1}}},
    {"concave comb", {{0, 0}, {0, 6}, {2, 6}, {2, 2}, {4, 2}, {4, 6}, {6, 6}, {6, 0}}},
    {"concave arrow", {{0, 0}, {2, 3}, {0, 6}, {6, 3}}},
    {"grazing vertex (3, 2) seen from V1", {{3, 0}, {2, 2}, {1, 5}, {3, 2}, {5, 5}}},
    {"grazing vertex (2, 3)", {{1, 0}, {2, 3}, {0, 4}, {4, 5}}},
};

TEST(PointInPolygon, HandDrawnRingsBothProjections) {
    for (const auto &d : kDrawn) {
        for (long proj : {2L, 1L}) {
            Zone z(d.ring, proj);
            int tested = 0;
            for (double x = -1.05; x < 7; x += 0.1) {
                for (double y = -1.55; y < 7; y += 0.1) {
                    bool want;
                    if (proj == 2) {
                        if (plane_distance_to_sides(d.ring, x, y) < 1e-6) continue;
                        want = plane_inside(d.ring, x, y);
                    } else {
                        double margin;
                        want = sphere_inside(d.ring, x, y, &margin);
                        if (margin < 1e-6) continue;
                    }
                    if (through_neighbour(d.ring, x, y, proj)) continue;
                    const double P[2] = {x * kDeg, y * kDeg};
                    int inside = -1;
                    ASSERT_EQ(KV_Is_point_in_Polygon(P, &z.rec, &inside), 0);
                    EXPECT_EQ(inside, want ? 1 : 0)
                        << d.what << " projection " << proj << " at " << x << ", " << y;
                    ++tested;
                }
            }
            EXPECT_GT(tested, 5000);
        }
    }
}

TEST(PointInPolygon, GrazingCasesOfTheTwoTests) {
    // V1 -> P runs along y = 2 and touches vertex (3, 2) from above.
    Zone z({{3, 0}, {2, 2}, {1, 5}, {3, 2}, {5, 5}}, 2);
    const double P[2] = {5 * kDeg, 2 * kDeg};
    int inside = -1;
    ASSERT_EQ(KV_Is_point_in_Polygon(P, &z.rec, &inside), 0);
    EXPECT_EQ(inside, 0);

    // The vertical ray through the midpoint of side 0 grazes (2, 3).
    const double ring[4][2] = {{4, 5}, {0, 4}, {2, 3}, {1, 0}};
    const double Q[2] = {2, 0.5};
    const long n = 4;
    kv_err_struct err;
    ASSERT_EQ(KV_Polygon_inner_point(2, Q, &n, ring, 1, &inside, &err), 0);
    EXPECT_EQ(inside, 0);
}

TEST(PointInPolygon, RingAcrossTheSeam) {
    const Ring ring = {{350, 0}, {355, 8}, {350, 10}, {10, 10}, {8, 5}, {10, 0}};
    Ring shifted;
    for (const auto &p : ring)
        shifted.push_back({std::fmod(p[0] + 20, 360), p[1]});
    for (long proj : {2L, 1L}) {
        Zone z(ring, proj);
        for (double x = 345.05; x < 375; x += 0.2) {
            for (double y = -1.05; y < 11; y += 0.2) {
                const double lon = std::fmod(x, 360);
                bool want;
                if (proj == 2) {
                    if (plane_distance_to_sides(shifted, x - 340, y) < 1e-6) continue;
                    want = plane_inside(shifted, x - 340, y);
                } else {
                    double margin;
                    want = sphere_inside(ring, lon, y, &margin);
                    if (margin < 1e-6) continue;
                }
                const double P[2] = {lon * kDeg, y * kDeg};
                int inside = -1;
                ASSERT_EQ(KV_Is_point_in_Polygon(P, &z.rec, &inside), 0);
                EXPECT_EQ(inside, want ? 1 : 0)
                    << "projection " << proj << " at " << lon << ", " << y;
            }
        }
    }
}

TEST(PointInPolygon, ShortZones) {
    // A triangle without its closing copy answers from the angle at V1: a point
    // beyond the side V2 V0 but inside that angle reads inside.
    Zone open({{0, 0}, {0, 4}, {4, 0}}, 2, false);
    const double far[2] = {1 * kDeg, -1 * kDeg}, near[2] = {1 * kDeg, 1 * kDeg};
    const double out[2] = {-1 * kDeg, 1 * kDeg};
    int inside = -1;
    ASSERT_EQ(KV_Is_point_in_Polygon(far, &open.rec, &inside), 0);
    EXPECT_EQ(inside, 1);
    ASSERT_EQ(KV_Is_point_in_Polygon(out, &open.rec, &inside), 0);
    EXPECT_EQ(inside, 0);
    // Closed, the side opposite V1 decides.
    Zone closed({{0, 0}, {0, 4}, {4, 0}}, 2);
    ASSERT_EQ(KV_Is_point_in_Polygon(far, &closed.rec, &inside), 0);
    EXPECT_EQ(inside, 0);
    ASSERT_EQ(KV_Is_point_in_Polygon(near, &closed.rec, &inside), 0);
    EXPECT_EQ(inside, 1);
    // A line has no inside.
    Zone line({{0, 0}, {0, 4}}, 2, false);
    ASSERT_EQ(KV_Is_point_in_Polygon(near, &line.rec, &inside), 0);
    EXPECT_EQ(inside, 0);
}

TEST(RayCasting, HandDrawnRingsInThePlaneAndOnTheSphere) {
    for (const auto &d : kDrawn) {
        std::vector<double> flat;
        for (const auto &p : d.ring) {
            flat.push_back(p[0]);
            flat.push_back(p[1]);
        }
        std::vector<double> rad;
        for (double v : flat)
            rad.push_back(v * kDeg);
        const auto *pts = reinterpret_cast<const double(*)[2]>(flat.data());
        const auto *rpts = reinterpret_cast<const double(*)[2]>(rad.data());
        const long n = static_cast<long>(d.ring.size());
        for (double x = -1.05; x < 7; x += 0.1) {
            for (double y = -1.55; y < 7; y += 0.1) {
                if (plane_distance_to_sides(d.ring, x, y) < 1e-6) continue;
                const double P[2] = {x, y};
                const int want = plane_inside(d.ring, x, y) ? 1 : 0;
                kv_err_struct err;
                int inside = -1;
                for (long proj : {1L, 2L}) {
                    ASSERT_EQ(KV_Polygon_inner_point(proj, P, &n, pts, 1, &inside, &err), 0);
                    EXPECT_EQ(inside, want)
                        << d.what << " planar, projection " << proj << " at " << x << ", " << y;
                }
                // Longitude and latitude in the rectangular projection, seam handled.
                const double R[2] = {x * kDeg, y * kDeg};
                ASSERT_EQ(KV_Polygon_inner_point(2, R, &n, rpts, 0, &inside, &err), 0);
                EXPECT_EQ(inside, want) << d.what << " rectangular at " << x << ", " << y;
                // Great-circle sides about P.
                double margin;
                const int sphere = sphere_inside(d.ring, x, y, &margin) ? 1 : 0;
                if (margin < 1e-6) continue;
                ASSERT_EQ(KV_Polygon_inner_point(1, R, &n, rpts, 0, &inside, &err), 0);
                EXPECT_EQ(inside, sphere) << d.what << " gnomonic at " << x << ", " << y;
            }
        }
    }
}

TEST(RayCasting, LongitudeLatitudeRingsAcrossTheSeamAndBulgingSides) {
    // Rings in longitude and latitude (radians in [0, 2 pi)): one across the
    // 0/2 pi seam answers on both sides of it in either projection; a side of
    // 40 degrees along the parallel 60 N bulges north as a great circle (to
    // 61.6 N at 20 E), so that 60.5 N lies inside it only in the gnomonic test.
    auto ring = [](std::vector<std::array<double, 2>> deg) {
        std::vector<double> r;
        for (const auto &p : deg) {
            r.push_back(std::fmod(p[0] + 360.0, 360.0) * kDeg);
            r.push_back(p[1] * kDeg);
        }
        return r;
    };
    const auto seam = ring({{358, 0}, {358, 2}, {2, 2}, {2, 0}});
    const auto cap = ring({{0, 50}, {0, 60}, {40, 60}, {40, 50}});
    const struct {
        const std::vector<double> *ring;
        double lon, lat;
        int rect, gnom;
    } cases[] = {
        {&seam, 359, 1, 1, 1},  {&seam, 1, 1, 1, 1},  {&seam, 3, 1, 0, 0},  {&seam, 180, 1, 0, 0},
        {&cap, 20, 60.5, 0, 1}, {&cap, 20, 55, 1, 1}, {&cap, 20, 62, 0, 0}, {&cap, 200, 55, 0, 0},
    };
    const long n = 4;
    for (const auto &c : cases) {
        const auto *pts = reinterpret_cast<const double(*)[2]>(c.ring->data());
        const double P[2] = {c.lon * kDeg, c.lat * kDeg};
        kv_err_struct err;
        int inside = -1;
        ASSERT_EQ(KV_Polygon_inner_point(2, P, &n, pts, 0, &inside, &err), 0);
        EXPECT_EQ(inside, c.rect) << c.lon << ", " << c.lat;
        ASSERT_EQ(KV_Polygon_inner_point(1, P, &n, pts, 0, &inside, &err), 0);
        EXPECT_EQ(inside, c.gnom) << c.lon << ", " << c.lat << " gnomonic";
    }
}

TEST(RayCasting, SquareAndBox) {
    const double sq[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const long n = 4;
    kv_err_struct err;
    int inside = -1;
    const double centre[2] = {0.5, 0.5}, outside[2] = {2.0, 0.5};
    ASSERT_EQ(KV_Polygon_inner_point(2, centre, &n, sq, 1, &inside, &err), 0);
    EXPECT_EQ(inside, 1);
    // Outside the box no projection is tried: a gnomonic ring whose points
    // could not be projected about P still answers 0.
    ASSERT_EQ(KV_Polygon_inner_point(1, outside, &n, sq, 0, &inside, &err), 0);
    EXPECT_EQ(inside, 0);
}

TEST(SwathSides, SelectionTypes) {
    // Zone square (0, 0) (0, 4) (4, 4) (4, 0), closed: side 0 west, 1 north,
    // 2 east, 3 south.
    Zone z({{0, 0}, {0, 4}, {4, 4}, {4, 0}}, 2);
    auto quad = [](double x0, double y0, double x1, double y1, double Q[4][2]) {
        const double v[4][2] = {{x0 * kDeg, y0 * kDeg},
                                {x1 * kDeg, y1 * kDeg},
                                {x0 * kDeg, y0 * kDeg + 0.01},
                                {x1 * kDeg, y1 * kDeg + 0.01}};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 2; ++k)
                Q[i][k] = v[i][k];
    };
    double crosses_north[4][2], crosses_south[4][2], crosses_west[4][2];
    quad(2, 3, 2, 5, crosses_north);
    quad(2, -1, 2, 1, crosses_south);
    quad(-1, 2, 1, 2, crosses_west);
    struct {
        double (*Q)[2];
        long type, n, want;
    } cases[] = {
        {crosses_north, 3, 0, 0}, {crosses_north, 2, 0, 1}, {crosses_north, 0, 0, 1},
        {crosses_south, 3, 0, 1}, {crosses_south, 2, 0, 0}, {crosses_south, 0, 3, 0},
        {crosses_west, 3, 0, 1},  {crosses_west, 0, 0, 0},  {crosses_west, 3, 2, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KV_Polygon_rect_swath_inters(c.Q, c.type, c.n, &z.rec, 0.0, 0.0), c.want)
            << "type " << c.type << " n " << c.n;
    // The reference longitude moves the zone: 10 degrees east of the swath, the
    // zone's north side is reached from a swath 10 degrees west of it.
    Zone east({{10, 0}, {10, 4}, {14, 4}, {14, 0}}, 2);
    EXPECT_EQ(KV_Polygon_rect_swath_inters(crosses_north, 0, 0, &east.rec, 10 * kDeg, 0.0), 1);
    EXPECT_EQ(KV_Polygon_rect_swath_inters(crosses_north, 0, 0, &east.rec, 0.0, 0.0), 0);

    // Gnomonic: the same segment projected about the centre (2, 2).
    Zone g({{0, 0}, {0, 4}, {4, 4}, {4, 0}}, 1);
    const double C[2] = {2 * kDeg, 2 * kDeg};
    double P[4][2];
    kv_err_struct err;
    for (int i = 0; i < 4; ++i) {
        double cc;
        ASSERT_EQ(KV_Gnom2Rect(C, crosses_north[i], P[i], &cc, &err), 0);
    }
    int found = 0;
    ASSERT_EQ(KV_Polygon_gnom_swath_inters(C, P, 3, 0, &g.rec, &found, 0.0, 0.0), 0);
    EXPECT_EQ(found, 0);
    ASSERT_EQ(KV_Polygon_gnom_swath_inters(C, P, 0, 0, &g.rec, &found, 0.0, 0.0), 0);
    EXPECT_EQ(found, 1);
}

TEST(Quadrilateral, FractionOfAnInnerPoint) {
    const double Q0[2] = {0, 0}, Q1[2] = {1, 0.1}, Q2[2] = {0, 1}, Q3[2] = {1, 1.1};
    kv_err_struct err;
    double t = 0;
    const double P[2] = {0.5, 0.3};
    ASSERT_EQ(KV_Point_Interm(Q0, Q1, Q3, Q2, P, 2, &t, &err), 0);
    EXPECT_NEAR(t, 0.25, 1e-15);
    // On the second swath line t would be 1, outside [0, 1).
    const double top[2] = {0.5, 1.05}, out[2] = {1.5, 0.5};
    ASSERT_EQ(KV_Point_Interm(Q0, Q1, Q3, Q2, top, 2, &t, &err), 0);
    EXPECT_EQ(t, -1.0);
    ASSERT_EQ(KV_Point_Interm(Q0, Q1, Q3, Q2, out, 2, &t, &err), 0);
    EXPECT_EQ(t, -1.0);

    const double Q[4][2] = {{0, 0}, {1, 0.1}, {0, 1}, {1, 1.1}};
    long flag = 5;
    ASSERT_EQ(KV_Test_Cuadrilat(2, Q, P, &flag, &t), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(t, 0.25, 1e-15);
    ASSERT_EQ(KV_Test_Cuadrilat(2, Q, out, &flag, &t), 0);
    EXPECT_EQ(flag, -1);
}

TEST(Quadrilateral, RecoversTheCrossSwathFraction) {
    // P = (1 - r) S1(s) + r S2(s) in random convex quadrilaterals: the
    // quadratic's root is s, to rounding of the coefficients.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3), frac(0.02, 0.98);
    int checked = 0;
    for (int k = 0; k < 2000; ++k) {
        const double Q0[2] = {jitter(gen), jitter(gen)}, Q1[2] = {1 + jitter(gen), jitter(gen)};
        const double Q2[2] = {jitter(gen), 1 + jitter(gen)};
        const double Q3[2] = {1 + jitter(gen), 1 + jitter(gen)};
        const double *ring[4] = {Q0, Q1, Q3, Q2};
        bool convex = true;
        for (int i = 0; i < 4; ++i) {
            const double *a = ring[i], *b = ring[(i + 1) % 4], *c = ring[(i + 2) % 4];
            if ((b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) <= 0.05)
                convex = false;
        }
        if (!convex) continue;
        const double s = frac(gen), r = frac(gen);
        const double P[2] = {
            (1 - r) * ((1 - s) * Q0[0] + s * Q2[0]) + r * ((1 - s) * Q1[0] + s * Q3[0]),
            (1 - r) * ((1 - s) * Q0[1] + s * Q2[1]) + r * ((1 - s) * Q1[1] + s * Q3[1])};
        kv_err_struct err;
        double t = 0;
        ASSERT_EQ(KV_Point_Interm(Q0, Q1, Q3, Q2, P, 2, &t, &err), 0);
        EXPECT_NEAR(t, s, 1e-9) << k;
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

TEST(Quadrilateral, ZoneVertexInsideSwath) {
    Zone z({{10, 10}, {10, 11}, {11, 11}}, 2);
    const double poly[4][2] = {{0, 0}, {0, 1 * kDeg}, {1 * kDeg, 1 * kDeg}, {1 * kDeg, 0}};
    int inside = -1;
    ASSERT_EQ(KV_Is_Polygon_inside_swath(&z.rec, 4, poly, 0, &inside, 0.0), 0);
    EXPECT_EQ(inside, 0);
    // Shifted by -10.5 degrees in longitude and with latitudes 10 to 11 the
    // zone's points lie west of the seam or north of the first box; the second
    // box holds the point (0.5, 11).
    const double poly2[4][2] = {
        {0, 10 * kDeg}, {0, 11.2 * kDeg}, {1 * kDeg, 11.2 * kDeg}, {1 * kDeg, 10 * kDeg}};
    ASSERT_EQ(KV_Is_Polygon_inside_swath(&z.rec, 4, poly2, 0, &inside, -10.5 * kDeg), 0);
    EXPECT_EQ(inside, 1);
}

} // namespace
