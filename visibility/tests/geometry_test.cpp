// Plane and sphere kernels of the zone visibility: segment classes, the seam,
// short-way spans, the gnomonic projection and its horizon cut, arc midpoints
// and latitude extremes, envelope tests.
#include "kv_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDeg = kPi / 180.0;

struct Vec3 {
    double x, y, z;
};

Vec3 unit(double lon, double lat) {
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double dot(const Vec3 &a, const Vec3 &b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 cross(const Vec3 &a, const Vec3 &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct SegmentCase {
    const char *what;
    double A[2], B[2], C[2], D[2];
    long cls;
    double t, u;
};

TEST(SegmentInters, ClassesAndEndPointRule) {
    const SegmentCase cases[] = {
        {"crossing at both middles", {0, 0}, {1, 0}, {0.5, -1}, {0.5, 1}, 0, 0.5, 0.5},
        {"meeting at B (t = 1) is not a crossing", {0, 0}, {1, 0}, {1, -1}, {1, 1}, 2, 1.0, 0.5},
        {"meeting at D (u = 1) is not a crossing",
         {0, 0},
         {1, 0},
         {0.5, -1},
         {0.5, 0},
         1,
         0.5,
         1.0},
        {"meeting at A (t = 0) is a crossing", {0, 0}, {1, 0}, {0, -1}, {0, 1}, 0, 0.0, 0.5},
        {"meeting at C (u = 0) is a crossing", {0, 0}, {1, 0}, {0.5, 0}, {0.5, 1}, 0, 0.5, 0.0},
        {"lines cross beyond both", {0, 0}, {1, 0}, {2, 1}, {2, 2}, 3, 2.0, -1.0},
        {"beyond AB only", {0, 0}, {1, 0}, {-1, -1}, {-1, 1}, 2, -1.0, 0.5},
    };
    for (const auto &c : cases) {
        double t = 99, u = 99;
        EXPECT_EQ(KV_Test_Segment_Inters(c.A, c.B, c.C, c.D, &t, &u), c.cls) << c.what;
        EXPECT_NEAR(t, c.t, 1e-15) << c.what;
        EXPECT_NEAR(u, c.u, 1e-15) << c.what;
    }
    // Parallel (and collinear) segments: -1 and the outputs untouched.
    const double A[2] = {0, 0}, B[2] = {1, 1}, C[2] = {0, 1}, D[2] = {1, 2}, E[2] = {2, 2};
    double t = 99, u = 99;
    EXPECT_EQ(KV_Test_Segment_Inters(A, B, C, D, &t, &u), -1);
    EXPECT_EQ(KV_Test_Segment_Inters(A, B, B, E, &t, &u), -1);
    EXPECT_EQ(t, 99);
    EXPECT_EQ(u, 99);
}

TEST(SegmentInters, SeamHandling) {
    struct {
        const char *what;
        double in[4], out[4];
    } cases[] = {
        {"both across the seam", {6.2, 0.1, 6.25, 0.05}, {6.2, 0.1 + kTwoPi, 6.25, 0.05 + kTwoPi}},
        {"AB across, CD far east of the seam: left",
         {6.2, 0.1, 1.0, 2.0},
         {6.2, 0.1 + kTwoPi, 1.0, 2.0}},
        {"AB across, CD just east of the seam: lifted",
         {6.2, 0.1, 0.02, 0.05},
         {6.2, 0.1 + kTwoPi, 0.02 + kTwoPi, 0.05 + kTwoPi}},
        {"CD across, AB just east: lifted",
         {0.02, 0.05, 0.1, 6.2},
         {0.02 + kTwoPi, 0.05 + kTwoPi, 0.1 + kTwoPi, 6.2}},
        {"negative longitudes reduced first",
         {-0.1, 0.1, 1.0, 2.0},
         {kTwoPi - 0.1, 0.1 + kTwoPi, 1.0, 2.0}},
        {"neither across", {1.0, 2.0, 1.5, 3.0}, {1.0, 2.0, 1.5, 3.0}},
        {"half a turn exactly is across", {1.0, 2.0, 0.0, kPi}, {1.0, 2.0, kTwoPi, kPi}},
        {"CD starting where AB ends: lifted",
         {6.0, 0.5, 0.5, 1.0},
         {6.0, 0.5 + kTwoPi, 0.5 + kTwoPi, 1.0 + kTwoPi}},
    };
    for (const auto &c : cases) {
        double v[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        KV_Test_Segment_Inters_Prev(&v[0], &v[1], &v[2], &v[3]);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(v[k], c.out[k], 1e-14) << c.what << " [" << k << "]";
    }
    // A track across the seam meets a side just east of it, whichever turn the
    // side's longitudes are given in.
    double t = 0, u = 0;
    EXPECT_EQ(KV_Test_rect_inters(&t, &u, 6.2, 0.0, 0.1, 0.0, 0.05, -1.0, 0.05, 1.0), 1);
    EXPECT_NEAR(t, (0.05 + kTwoPi - 6.2) / (0.1 + kTwoPi - 6.2), 1e-12);
    EXPECT_NEAR(u, 0.5, 1e-12);
    EXPECT_EQ(KV_Test_rect_inters(&t, &u, 6.2, 0.0, 0.1, 0.0, 0.05 - kTwoPi, -1.0, 0.05, 1.0), 1);
    EXPECT_EQ(KV_Test_rect_inters(&t, &u, 6.2, 0.0, 0.1, 0.0, 3.0, -1.0, 3.0, 1.0), 0);
}

TEST(LongitudeSpans, MinMaxLongAndSideVector) {
    struct {
        double a, b, start, span;
        long west;
    } cases[] = {
        {350, 10, 350, 20, 0}, {10, 350, 350, 20, 1}, {10, 20, 10, 10, 0},
        {20, 10, 10, 10, 1},   {-10, 10, 350, 20, 0}, {100, 100, 100, 0, 0},
    };
    for (const auto &c : cases) {
        double start = -1, span = -1;
        EXPECT_EQ(KV_MinMaxLong(&start, &span, c.a * kDeg, c.b * kDeg), c.west)
            << c.a << " " << c.b;
        EXPECT_NEAR(start, c.start * kDeg, 1e-13) << c.a << " " << c.b;
        EXPECT_NEAR(span, c.span * kDeg, 1e-13) << c.a << " " << c.b;
        EXPECT_GE(start, 0.0);
        EXPECT_LT(start, kTwoPi);
    }
    // Half a turn exactly: the other way round, start at the other end.
    double start = -1, span = -1;
    EXPECT_EQ(KV_MinMaxLong(&start, &span, 0.0, kPi), 1);
    EXPECT_EQ(start, kPi);
    EXPECT_EQ(span, kPi);
    // Side vectors take the short way, less the reference longitude.
    const double P1[2] = {350 * kDeg, 0.0}, P2[2] = {10 * kDeg, 1 * kDeg};
    double v[2];
    KV_Get_UTest(P1, P2, v, 0.0);
    EXPECT_NEAR(v[0], 20 * kDeg, 1e-13);
    EXPECT_NEAR(v[1], 1 * kDeg, 1e-15);
    KV_Get_UTest(P2, P1, v, 100 * kDeg);
    EXPECT_NEAR(v[0], -20 * kDeg, 1e-13);
    EXPECT_NEAR(v[1], -1 * kDeg, 1e-15);
}

TEST(LongitudeSpans, RecentringAndIntervals) {
    struct {
        double a, b, want;
    } rad[] = {
        {0.1, 6.2, 6.2 - kTwoPi}, {6.2, 0.1, 0.1 + kTwoPi}, {1.0, 2.0, 2.0},
        {kTwoPi + 0.1, 6.2, 6.2}, {-0.1, 0.2, 0.2},         {0.0, kPi, kPi},
        {kPi, 0.0, 0.0}, // half a turn exactly stays
    };
    for (const auto &c : rad)
        EXPECT_NEAR(KV_Long_Center(c.a, c.b), c.want, 1e-13) << c.a;
    struct {
        double a, b, want;
    } deg[] = {{10, 350, -10}, {370, 350, 350}, {350, 5, 365}, {100, 200, 200}};
    for (const auto &c : deg)
        EXPECT_NEAR(KV_Long_Center_Deg(c.a, c.b), c.want, 1e-11) << c.a;

    struct {
        double alo, ahi, blo, bhi;
        long want;
    } ab[] = {
        {0, 1, 0.5, 2, 1}, {0, 1, 1, 2, 1}, {0, 1, 1.01, 2, 0}, {0, 3, 1, 2, 1}, {2, 3, 0, 1, 0}};
    for (const auto &c : ab)
        EXPECT_EQ(KV_Check_AB(&c.alo, &c.ahi, &c.blo, &c.bhi), c.want);
}

TEST(LongitudeSpans, BoxAndEnvelopeOverlap) {
    const double pts[3][2] = {{0, 0}, {2, 1}, {1, 3}};
    const double edge[2] = {2, 2}, corner[2] = {0, 3}, out[2] = {2.1, 1};
    EXPECT_EQ(KV_Check_lon_lat_interval(edge, 3, pts), 1);
    EXPECT_EQ(KV_Check_lon_lat_interval(corner, 3, pts), 1);
    EXPECT_EQ(KV_Check_lon_lat_interval(out, 3, pts), 0);
    EXPECT_EQ(KV_Check_lon_lat_interval(edge, 0, pts), 0);

    // A side from 359 to 1 degrees (after the reference longitude of 5 degrees
    // is taken off) meets a piece starting at 0.5 degrees; a piece farther east
    // does not; the latitude ranges must overlap too.
    kv_zone_side side{};
    side.lat_max = 0.2;
    side.lat_min = 0.1;
    side.lon_min = 4 * kDeg;
    side.lon_span = 2 * kDeg;
    kv_swath_span piece{};
    piece.lon_env[0] = 0.5 * kDeg;
    piece.lon_env[1] = 1 * kDeg;
    piece.lat_env[0] = 0.15;
    piece.lat_env[1] = 0.0;
    EXPECT_EQ(KV_Check_lon_lat_range_inters(&side, &piece, 5 * kDeg), 1);
    piece.lon_env[0] = 2 * kDeg;
    EXPECT_EQ(KV_Check_lon_lat_range_inters(&side, &piece, 5 * kDeg), 0);
    piece.lon_env[0] = 0.5 * kDeg;
    piece.lat_env[0] = 0.05;
    EXPECT_EQ(KV_Check_lon_lat_range_inters(&side, &piece, 5 * kDeg), 0);
}

TEST(Quadrilateral, CounterClockwiseOrder) {
    // Ring Q0, Q1, Q3, Q2 clockwise: Q0 and Q1, Q2 and Q3 swap.
    double Q[4][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
    KV_Check_rectangle_counterclocwise(Q);
    const double want[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(Q[i][k], want[i][k]);
    KV_Check_rectangle_counterclocwise(Q);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(Q[i][k], want[i][k]);
}

// Inverse central projection: the tangent-plane point (x, y) about the centre
// is the direction uC + x east + y north.
Vec3 inverse_gnomonic(const double C[2], double x, double y) {
    const Vec3 uc = unit(C[0], C[1]);
    const Vec3 east{-std::sin(C[0]), std::cos(C[0]), 0.0};
    const Vec3 north{-std::sin(C[1]) * std::cos(C[0]), -std::sin(C[1]) * std::sin(C[0]),
                     std::cos(C[1])};
    Vec3 v{uc.x + x * east.x + y * north.x, uc.y + x * east.y + y * north.y,
           uc.z + x * east.z + y * north.z};
    const double r = std::sqrt(dot(v, v));
    return {v.x / r, v.y / r, v.z / r};
}

TEST(Gnomonic, ProjectionAgainstItsInverse) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> lon(0.0, kTwoPi), lat(-1.5, 1.5), off(-1.3, 1.3);
    kv_err_struct err;
    for (int k = 0; k < 500; ++k) {
        const double C[2] = {lon(gen), lat(gen)};
        const double P[2] = {C[0] + off(gen), std::fmax(-1.55, std::fmin(1.55, C[1] + off(gen)))};
        double xy[2], cc = 0;
        ASSERT_EQ(KV_Gnom2Rect(C, P, xy, &cc, &err), 0);
        const Vec3 up = unit(P[0], P[1]);
        EXPECT_NEAR(cc, dot(up, unit(C[0], C[1])), 1e-15);
        if (cc < 1e-3) continue;
        const Vec3 back = inverse_gnomonic(C, xy[0], xy[1]);
        EXPECT_NEAR(dot(back, up), 1.0, 1e-12) << k;
    }
    // The centre itself; a point just beyond the horizon is projected through
    // the sphere's centre with a negative cos c.
    const double C[2] = {0.3, 0.4};
    double xy[2], cc;
    ASSERT_EQ(KV_Gnom2Rect(C, C, xy, &cc, &err), 0);
    EXPECT_EQ(xy[0], 0.0);
    EXPECT_NEAR(xy[1], 0.0, 1e-16);
    EXPECT_NEAR(cc, 1.0, 1e-16);
    const double beyond[2] = {0.3 + kPi / 2 + 0.01, 0.0};
    const double C0[2] = {0.3, 0.0};
    ASSERT_EQ(KV_Gnom2Rect(C0, beyond, xy, &cc, &err), 0);
    EXPECT_LT(cc, 0.0);
    EXPECT_LT(xy[0], 0.0);
}

TEST(Gnomonic, PointOnTheHorizonFails) {
    // Points over the pole exactly a quarter turn from the centre; find one
    // whose cos c rounds to exactly 0.
    kv_err_struct err;
    bool found = false;
    for (int i = 1; i < 200000 && !found; ++i) {
        const double C[2] = {0.0, i * 1e-5};
        const double P[2] = {kPi, kPi / 2 - C[1]};
        double xy[2] = {7, 7}, cc = 7;
        const long r = KV_Gnom2Rect(C, P, xy, &cc, &err);
        if (cc != 0.0) {
            EXPECT_EQ(r, 0);
            continue;
        }
        found = true;
        EXPECT_EQ(r, -1);
        EXPECT_EQ(xy[0], 0.0);
        EXPECT_EQ(xy[1], 0.0);
        int32_t stored = 0;
        EXPECT_EQ(KV_Check_Err(9, 0, &err, &stored), 0);
        EXPECT_EQ(stored, 1);
    }
    EXPECT_TRUE(found);
}

TEST(Gnomonic, HorizonCutOnTheVisibleSide) {
    const double C[2] = {0.0, 0.0};
    struct {
        double A[2], B[2];
    } arcs[] = {
        {{-2.0, 0.3}, {0.5, 0.1}},  // A hidden
        {{0.2, -0.4}, {2.2, 0.6}},  // B hidden
        {{-1.8, 1.0}, {0.3, -0.2}}, // A hidden, high latitude
    };
    const Vec3 uc = unit(C[0], C[1]);
    for (const auto &a : arcs) {
        const Vec3 ua = unit(a.A[0], a.A[1]), ub = unit(a.B[0], a.B[1]);
        const double ca = dot(ua, uc);
        double out[2];
        KV_Test_GnomIntermPoint(a.A, a.B, C, out, ca);
        const Vec3 uo = unit(out[0], out[1]);
        Vec3 n = cross(ua, ub);
        const double nn = std::sqrt(dot(n, n));
        EXPECT_NEAR(dot(uo, n) / nn, 0.0, 1e-14) << "on the great circle AB";
        EXPECT_GT(dot(uo, uc), 0.0) << "visible";
        // Between the visible end and the horizon: closer to the visible end
        // than the crossing, and on the same side of it along the arc.
        const Vec3 vis = ca < 0 ? ub : ua;
        EXPECT_GT(dot(uo, vis), 0.0);
        EXPECT_LT(dot(uo, uc), dot(vis, uc) + 1e-15);
    }
}

TEST(Gnomonic, SideAgainstProjectedSegment) {
    const double C[2] = {0.0, 0.0};
    kv_err_struct err;
    double q1[2], q2[2], cc;
    const double P1[2] = {0.0, -0.2}, P2[2] = {0.0, 0.2};
    KV_Gnom2Rect(C, P1, q1, &cc, &err);
    KV_Gnom2Rect(C, P2, q2, &cc, &err);
    double pa[2], pb[2], t = -5;
    int flag = -5;

    // A side across the meridian at latitude 0.1.
    const double A[2] = {-0.3, 0.1}, B[2] = {0.3, 0.1};
    ASSERT_EQ(KV_Test_Gnom_Inters(C, A, B, q1, q2, pa, pb, &flag, &t), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_NEAR(q1[1] + t * (q2[1] - q1[1]), pa[1], 1e-3);

    // Wholly beyond the horizon.
    const double H1[2] = {2.0, 0.1}, H2[2] = {3.0, 0.1};
    ASSERT_EQ(KV_Test_Gnom_Inters(C, H1, H2, q1, q2, pa, pb, &flag, &t), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(t, 0.0);

    // A side from far beyond the horizon in the west crossing the segment: its
    // projection is cut, and the crossing lies beyond the cut point (u < 0).
    const double W1[2] = {-2.5, 0.05}, W2[2] = {0.2, 0.05};
    ASSERT_EQ(KV_Test_Gnom_Inters(C, W1, W2, q1, q2, pa, pb, &flag, &t), 0);
    EXPECT_EQ(flag, 1);
    // Cut ends: the crossing lies between the hidden end and its cut point,
    // beyond the projected side (u < 0 with A cut, u >= 1 with B cut).
    const double L[2] = {-1.0, -0.2}, L2[2] = {-1.0, 0.2}, R[2] = {1.0, -0.2}, R2[2] = {1.0, 0.2};
    double l1[2], l2[2], r1[2], r2[2];
    KV_Gnom2Rect(C, L, l1, &cc, &err);
    KV_Gnom2Rect(C, L2, l2, &cc, &err);
    KV_Gnom2Rect(C, R, r1, &cc, &err);
    KV_Gnom2Rect(C, R2, r2, &cc, &err);
    const double HA[2] = {-2.0, 0.05}, VB[2] = {0.5, 0.05};
    ASSERT_EQ(KV_Test_Gnom_Inters(C, HA, VB, l1, l2, pa, pb, &flag, &t), 0);
    EXPECT_EQ(flag, 1) << "A cut";
    EXPECT_GT(t, 0.5);
    EXPECT_LT(t, 1.0);
    const double VA[2] = {-0.5, 0.05}, HB[2] = {2.0, 0.05};
    ASSERT_EQ(KV_Test_Gnom_Inters(C, VA, HB, r1, r2, pa, pb, &flag, &t), 0);
    EXPECT_EQ(flag, 1) << "B cut";
    EXPECT_GT(t, 0.5);
    EXPECT_LT(t, 1.0);
    // Uncut, the same crossings beyond the side's ends do not count.
    const double NA[2] = {-0.5, 0.05}, NB[2] = {0.5, 0.05};
    ASSERT_EQ(KV_Test_Gnom_Inters(C, NA, NB, l1, l2, pa, pb, &flag, &t), 0);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(KV_Test_Gnom_Inters(C, NA, NB, r1, r2, pa, pb, &flag, &t), 0);
    EXPECT_EQ(flag, 0);
    // The same side not reaching the meridian: no crossing.
    const double W3[2] = {-2.5, 0.05}, W4[2] = {-0.2, 0.05};
    ASSERT_EQ(KV_Test_Gnom_Inters(C, W3, W4, q1, q2, pa, pb, &flag, &t), 0);
    EXPECT_EQ(flag, 0);
}

TEST(Sphere, MidpointOfArc) {
    const double A[2] = {350 * kDeg, 10 * kDeg}, B[2] = {20 * kDeg, 40 * kDeg};
    double m[2];
    KV_Gnom_midAB(A, B, m);
    const Vec3 ua = unit(A[0], A[1]), ub = unit(B[0], B[1]), um = unit(m[0], m[1]);
    EXPECT_NEAR(dot(um, ua), dot(um, ub), 1e-15);
    EXPECT_NEAR(dot(um, cross(ua, ub)), 0.0, 1e-15);
    EXPECT_GT(dot(um, ua), dot(ua, ub));
}

// Latitude extremes of the shorter arc sampled at a million points.
void sampled_extremes(const double P1[2], const double P2[2], double *hi, double *lo) {
    const Vec3 a = unit(P1[0] * kDeg, P1[1] * kDeg), b = unit(P2[0] * kDeg, P2[1] * kDeg);
    const double omega = std::acos(std::fmin(1.0, dot(a, b)));
    *hi = -90;
    *lo = 90;
    const int n = 1000000;
    for (int k = 0; k <= n; ++k) {
        const double s = omega * k / n;
        const double wa = std::sin(omega - s) / std::sin(omega), wb = std::sin(s) / std::sin(omega);
        const double z = wa * a.z + wb * b.z;
        const double lat = std::asin(std::fmax(-1.0, std::fmin(1.0, z))) / kDeg;
        *hi = std::fmax(*hi, lat);
        *lo = std::fmin(*lo, lat);
    }
}

TEST(Sphere, LatitudeExtremesOfArc) {
    const double arcs[][4] = {
        {0, 10, 90, 10},      {90, 10, 0, 10},     {10, 50, 150, 60}, {150, 60, 10, 50},
        {350, -20, 40, -30},  {40, -30, 350, -20}, {200, 5, 300, -5}, {0, 0, 30, 0.001},
        {100, -60, 170, -70}, {30, 80, 200, 85},   {5, 20, 8, 21},    {300, -10, 250, 30},
    };
    for (const auto &a : arcs) {
        const double P1[2] = {a[0], a[1]}, P2[2] = {a[2], a[3]};
        double hi, lo, shi, slo;
        KV_GnomMixMaxLat(P1, P2, &hi, &lo);
        sampled_extremes(P1, P2, &shi, &slo);
        // The sampling step of the longest arc is ~3e-6 deg; at an extreme the
        // latitude is flat, so the samples meet it far closer.
        EXPECT_NEAR(hi, shi, 1e-8) << a[0] << "," << a[1] << " -> " << a[2] << "," << a[3];
        EXPECT_NEAR(lo, slo, 1e-8) << a[0] << "," << a[1] << " -> " << a[2] << "," << a[3];
    }
    double hi, lo;
    const double E1[2] = {10, 0}, E2[2] = {50, 0};
    KV_GnomMixMaxLat(E1, E2, &hi, &lo);
    EXPECT_EQ(hi, 0.0);
    EXPECT_EQ(lo, 0.0);
    // One point given twice: its own latitude.
    const double S[2] = {10, 30};
    KV_GnomMixMaxLat(S, S, &hi, &lo);
    EXPECT_EQ(hi, 30.0);
    EXPECT_EQ(lo, 30.0);
}

} // namespace
