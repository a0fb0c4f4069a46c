// Line-of-sight geometry: tangent and altitude points, intersections with the
// raised ellipsoid and eclipses.
//
// Closed forms come from the sphere: scaling z by (b+h)/(a+h) maps the sphere
// of radius a+h onto the target ellipsoid, lines onto lines with the same
// parameter t, planes onto planes and tangency onto tangency, so sphere
// geometry (elementary trigonometry) gives the expected ellipsoid points.
#include "geodesy_support.h"
#include "kl_los.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace geod_test;

kl_model_id none{nullptr};

double dot(const V3 &a, const V3 &b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
V3 add(const V3 &a, double s, const V3 &b) {
    return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]};
}
V3 unit(const V3 &a) {
    const double n = std::sqrt(dot(a, a));
    return {a[0] / n, a[1] / n, a[2] / n};
}
V3 cross(const V3 &a, const V3 &b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
/* Sphere of radius a+h onto the target ellipsoid of altitude h. */
V3 to_ell(const V3 &x, double h) {
    return {x[0], x[1], x[2] * (kB + h) / (kA + h)};
}
V3 pos(const kelvo::CsState &s) {
    return {s.p[1], s.p[2], s.p[3]};
}
V3 vel(const kelvo::CsState &s) {
    return {s.v[1], s.v[2], s.v[3]};
}
kelvo::CsState state(const V3 &p, const V3 &v = {}, int order = 1) {
    kelvo::CsState s(RORAZ_FIXED, order);
    for (int i = 0; i < 3; ++i) {
        s.p[i + 1] = p[i];
        s.v[i + 1] = v[i];
    }
    return s;
}
void expect_near(const V3 &got, const V3 &want, double tol, const std::string &what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], tol) << what << " component " << i;
}
/* Central difference with Richardson's step of a vector function of time. */
V3 rate_of(const std::function<V3(double)> &f, double h) {
    V3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = d1r([&](double t) { return f(t)[i]; }, h);
    return r;
}

/* ---- Intersection ------------------------------------------------------- */

constexpr double kH = 10e3;    /* target altitude of the intersection cases */
constexpr double kR = kA + kH; /* radius of the sphere they are built on */
const V3 kTilt = unit({1.0, 2.0, 3.0});
const V3 kOnSphere = {0.6 * kR, 0.0, 0.8 * kR};

/* The parameters of S + t d on the sphere of radius kR, the nearer first. */
std::pair<double, double> sphere_roots(const V3 &s, const V3 &d) {
    const double b = dot(s, d), dd = dot(d, d), c = dot(s, s) - kR * kR;
    const double q = std::sqrt(std::max(0.0, b * b - dd * c));
    return {(-b - q) / dd, (-b + q) / dd};
}

struct Inter {
    kelvo::CsState p1, p2;
    kl_err_struct err{};
    int status = 0;
};
using InterFn = int (*)(kl_model_id *, int, const kl_cs_state *, const kl_cs_state *,
                        const kl_scalar_state *, kl_cs_state *, kl_cs_state *, kl_err_struct *);
Inter intersect(InterFn fn, int order, const kelvo::CsState &s, const kelvo::CsState &d,
                double h = kH) {
    Inter r;
    const kl_scalar_state alt{0, h, 0.0, 0.0};
    r.p1.p[1] = r.p2.p[1] = 1.0; /* not the zeros every call starts from */
    r.status = fn(&none, order, s.get(), d.get(), &alt, r.p1.get(), r.p2.get(), &r.err);
    return r;
}

/* Lines of sight on the sphere, with the parameters that each form returns for
 * its two points (NaN: no point) and its codes. */
struct LineCase {
    const char *what;
    V3 s, d; /* sphere space */
    int status;
    std::vector<int> codes;
    double t1, t2; /* KL_Inter_Point */
    double e1, e2; /* KL_Inter_Point_Entry */
};

std::vector<LineCase> line_cases() {
    const double nan = std::nan("");
    const V3 above = add({0, 0, 0}, kR + 800e3, kTilt);
    const V3 off = {kR + 900e3, 1.5e6, -2e6}, off_d = unit({-1.0, -0.05, 0.35});
    const auto [n1, f1] = sphere_roots(off, off_d);
    const V3 inside = add({0, 0, 0}, kR - 5e3, unit({1, 1, 1}));
    const auto [ib, ia] = sphere_roots(inside, {1, 0, 0});
    const V3 inward = {-1.0, 0.2, -0.3};
    const double other = -2.0 * dot(kOnSphere, inward) / dot(inward, inward);
    const V3 outward = unit(kOnSphere);
    const V3 graze_from = add(kOnSphere, -1e6, {0, 1, 0});
    /* A short direction (1 mm per unit of t) along a chord at 0.9 R from the
     * centre: the same chord as with a unit direction, far from grazing. */
    const V3 chord_from = {0.9 * kR, -8e6, 0.0}, mm = {0.0, 1e-3, 0.0};
    const auto [c1, c2] = sphere_roots(chord_from, mm);
    return {
        {"nadir",
         above,
         add({0, 0, 0}, -1.0, kTilt),
         0,
         {},
         800e3,
         800e3 + 2 * kR,
         800e3,
         800e3 + 2 * kR},
        {"through, off the centre", off, off_d, 0, {}, n1, f1, n1, f1},
        {"outward, crossing behind", above, kTilt, -1, {0}, nan, nan, nan, nan},
        {"missing", {kR + 800e3, 0, 0}, {0, 0.6, 0.8}, -1, {0}, nan, nan, nan, nan},
        {"from inside", inside, {1, 0, 0}, 1, {1}, ia, ia, ia, ib},
        {"from the surface, inward", kOnSphere, inward, 1, {3}, other, other, other, other},
        {"from the surface, outward", kOnSphere, outward, 1, {3}, 0.0, 0.0, 0.0, -2.0 * kR},
        {"along the surface", {kR, 0, 0}, {0, 0.6, 0.8}, 1, {2}, 0.0, 0.0, 0.0, 0.0},
        {"grazing from outside", graze_from, {0, 1, 0}, 0, {}, 1e6, 1e6, 1e6, 1e6},
        {"short direction, chord at 0.9 R", chord_from, mm, 0, {}, c1, c2, c1, c2},
    };
}

TEST(InterPoint, TableOfLinesOfSightOnBothForms) {
    for (const LineCase &c : line_cases()) {
        const kelvo::CsState s = state(to_ell(c.s, kH)), d = state(to_ell(c.d, kH));
        const V3 sp = pos(s), dp = pos(d);
        const struct {
            InterFn fn;
            double t1, t2;
            const char *name;
        } forms[] = {{KL_Inter_Point, c.t1, c.t2, "first form"},
                     {KL_Inter_Point_Entry, c.e1, c.e2, "second form"}};
        for (const auto &f : forms) {
            const std::string what = std::string(c.what) + ", " + f.name;
            const Inter r = intersect(f.fn, 0, s, d);
            EXPECT_EQ(r.status, c.status) << what;
            EXPECT_EQ(codes_of(r.err), c.codes) << what;
            EXPECT_EQ(r.p1.s.frame, RORAZ_FIXED) << what;
            if (std::isnan(f.t1)) {
                expect_near(pos(r.p1), {0, 0, 0}, 0.0, what + ": no point 1");
                continue;
            }
            expect_near(pos(r.p1), add(sp, f.t1, dp), 2e-6, what + ": point 1");
            expect_near(pos(r.p2), add(sp, f.t2, dp), 2e-6, what + ": point 2");
        }
    }
}

/* The velocities keep each point on the fixed ellipsoid as S moves and d turns:
 * differences of the points along that motion (steps 0.5 and 1 s; the points
 * move smoothly on lines crossing the ellipsoid, truncation below 1e-9 m/s). */
TEST(InterPoint, VelocitiesAreTheRatesOfTheIntersections) {
    const V3 sv{-3000.0, 6000.0, 2500.0}, dv{1e-3, -2e-3, 5e-4};
    for (const LineCase &c : line_cases()) {
        if (c.status != 0 && c.codes != std::vector<int>{1}) continue;
        if (std::string(c.what).find("grazing") != std::string::npos) continue;
        /* near the limb its points slide at 16 km/s: 1 s differences are too
         * coarse for 1e-6 m/s there */
        if (std::string(c.what).find("chord at 0.9 R") != std::string::npos) continue;
        for (InterFn fn : {KL_Inter_Point, KL_Inter_Point_Entry}) {
            const V3 s0 = to_ell(c.s, kH), d0 = to_ell(c.d, kH);
            auto at = [&](double t, int which) {
                const Inter r = intersect(fn, 0, state(add(s0, t, sv)), state(add(d0, t, dv)));
                return pos(which == 1 ? r.p1 : r.p2);
            };
            const Inter r = intersect(fn, 1, state(s0, sv), state(d0, dv));
            EXPECT_EQ(r.p1.s.vec.order, 1) << c.what;
            expect_near(vel(r.p1), rate_of([&](double t) { return at(t, 1); }, 1.0), 1e-6,
                        std::string(c.what) + ": velocity 1");
            expect_near(vel(r.p2), rate_of([&](double t) { return at(t, 2); }, 1.0), 1e-6,
                        std::string(c.what) + ": velocity 2");
        }
    }
}

TEST(InterPoint, NoUnboundedRateAtAGrazingOrSurfaceLine) {
    /* Grazing: the double point has no bounded rate; with rates asked the
     * points come without them and a warning. Along the surface likewise. */
    const struct {
        V3 s, d;
        std::vector<int> codes;
    } cases[] = {
        {add(kOnSphere, -1e6, {0, 1, 0}), {0, 1, 0}, {4}},
        {{kR, 0, 0}, {0, 0.6, 0.8}, {2}},
    };
    for (const auto &c : cases)
        for (InterFn fn : {KL_Inter_Point, KL_Inter_Point_Entry}) {
            const Inter r = intersect(fn, 1, state(to_ell(c.s, kH), {100, 200, 300}),
                                      state(to_ell(c.d, kH), {1e-3, 0, 0}));
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(codes_of(r.err), c.codes);
            EXPECT_EQ(r.p1.s.vec.order, 0);
            EXPECT_EQ(r.p2.s.vec.order, 0);
            for (double v : {r.p1.v[1], r.p1.v[2], r.p1.v[3], r.p2.v[1], r.p2.v[2], r.p2.v[3]})
                EXPECT_EQ(v, 0.0);
        }
}

TEST(InterPoint, ZeroDirectionHasNoSolution) {
    for (InterFn fn : {KL_Inter_Point, KL_Inter_Point_Entry}) {
        const Inter r = intersect(fn, 1, state({kR + 800e3, 0, 0}), state({0, 0, 0}));
        EXPECT_EQ(r.status, -1);
        EXPECT_EQ(codes_of(r.err), std::vector<int>{0});
    }
}

/* ---- Tangent point ----------------------------------------------------- */

struct Tangent {
    kl_scalar_state alt{};
    kelvo::CsState point;
    kl_err_struct err{};
    int status = 0;
};
Tangent tangent(int order, const kelvo::CsState &s, const kelvo::CsState &d) {
    Tangent r;
    r.status = KL_Tangent_Point(&none, order, s.get(), d.get(), &r.alt, r.point.get(), &r.err);
    return r;
}

/* Elliptical altitude of a point: the h with the point on the ellipsoid of
 * semi-axes a + h, b + h, by bisection (the form decreases with h). */
double elliptical_altitude(const V3 &x) {
    double lo = -kB + 1.0, hi = 1e8;
    for (int i = 0; i < 200; ++i) {
        const double h = 0.5 * (lo + hi);
        const double q = (x[0] * x[0] + x[1] * x[1]) / ((kA + h) * (kA + h)) +
                         x[2] * x[2] / ((kB + h) * (kB + h));
        (q > 1.0 ? lo : hi) = h;
    }
    return 0.5 * (lo + hi);
}
/* The lowest elliptical altitude along S + t d, by golden-section search. */
double lowest_altitude(const V3 &s, const V3 &d) {
    double lo = 0.0, hi = 2e7;
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    for (int i = 0; i < 200; ++i) {
        const double t1 = hi - g * (hi - lo), t2 = lo + g * (hi - lo);
        if (elliptical_altitude(add(s, t1, d)) < elliptical_altitude(add(s, t2, d)))
            hi = t2;
        else
            lo = t1;
    }
    return elliptical_altitude(add(s, 0.5 * (lo + hi), d));
}

TEST(TangentPoint, EquatorialLinesGrazeTheRaisedEquator) {
    /* In the equatorial plane the raised ellipsoid is a circle of radius a + h:
     * the tangent altitude is the distance of the line less a. */
    const Tangent ahead = tangent(0, state({7000e3, -1000e3, 0}), state({0, 1, 0}));
    EXPECT_EQ(ahead.status, 0);
    EXPECT_NEAR(ahead.alt.value, 7000e3 - kA, 1e-6);
    expect_near(pos(ahead.point), {7000e3, 0, 0}, 1e-6, "ahead");
    EXPECT_EQ(ahead.point.s.frame, RORAZ_FIXED);

    /* Looking away: the grazing point behind the satellite, with a warning. */
    const Tangent behind = tangent(0, state({7000e3, 1000e3, 0}), state({0, 1, 0}));
    EXPECT_EQ(behind.status, 1);
    EXPECT_EQ(codes_of(behind.err), std::vector<int>{3});
    expect_near(pos(behind.point), {7000e3, 0, 0}, 1e-6, "behind");
}

TEST(TangentPoint, InclinedLineAgainstTheLowestEllipticalAltitude) {
    /* The tangent altitude is the least elliptical altitude along the line
     * (golden-section search over t, bisection for the altitude: the search
     * finds the flat minimum's value to better than 1e-6 m). */
    const V3 s{7100e3, -900e3, 1300e3};
    const V3 d = unit({-0.55, 0.8, -0.3});
    const Tangent r = tangent(0, state(s), state(d));
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.alt.value, lowest_altitude(s, d), 1e-6);
    /* The point lies on that raised ellipsoid and the line touches it there. */
    const V3 p = pos(r.point);
    const double h = r.alt.value;
    EXPECT_NEAR(KL_Target_Form(2, r.point.p, r.point.p, h, kA, kB), 1.0, 1e-13);
    const V3 n = unit(
        {p[0] / ((kA + h) * (kA + h)), p[1] / ((kA + h) * (kA + h)), p[2] / ((kB + h) * (kB + h))});
    EXPECT_NEAR(dot(n, d), 0.0, 1e-12);
}

TEST(TangentPoint, RatesAreTheDerivativesOfAltitudeAndPoint) {
    /* S on an orbit arc, d turning at a constant rate w and kept unit. */
    const Path path{{7100e3, -900e3, 1300e3}, {1000.0, 5000.0, 5000.0}, {-7.0, 0.9, -1.3}};
    const V3 d0 = unit({-0.55, 0.8, -0.3}), w{2e-4, 1e-4, -3e-4};
    auto dir_at = [&](double t) { return unit(add(d0, t, w)); };
    const V3 dd = add(w, -dot(d0, w), d0); /* rate of the unit vector at t = 0 */
    auto at = [&](double t) { return tangent(0, state(path.pos(t)), state(dir_at(t))); };
    const Tangent r = tangent(1, state(path.p, path.v), state(d0, dd));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.alt.order, 1);
    EXPECT_EQ(r.point.s.vec.order, 1);
    /* Steps of 0.5 and 1 s: truncation of order 1e-8 m/s, rounding of the
     * converged altitude (1e-7 m) over the steps similar. */
    EXPECT_NEAR(r.alt.rate, d1r([&](double t) { return at(t).alt.value; }, 1.0), 1e-6);
    expect_near(vel(r.point), rate_of([&](double t) { return pos(at(t).point); }, 1.0), 1e-5,
                "tangent point velocity");
}

TEST(TangentPoint, LinesWithoutATangentPoint) {
    const struct {
        const char *what;
        V3 s, d;
        std::vector<int> codes;
    } cases[] = {
        {"through the centre", {7000e3, 1000e3, 0}, unit({-7, -1, 0}), {0}},
        {"satellite at the tangent point", {7000e3, 0, 0}, {0, 1, 0}, {1}},
        {"no direction", {7000e3, 0, 0}, {0, 0, 0}, {0}},
    };
    for (const auto &c : cases) {
        const Tangent r = tangent(1, state(c.s), state(c.d));
        EXPECT_EQ(r.status, -1) << c.what;
        EXPECT_EQ(codes_of(r.err), c.codes) << c.what;
    }
}

/* ---- Altitude point ---------------------------------------------------- */

struct AltPoint {
    kelvo::CsState dir, point;
    kl_err_struct err{};
    int status = 0;
};
AltPoint altitude_point(int order, const kelvo::CsState &s, const kelvo::CsState &n, double h,
                        double hdot = 0.0) {
    AltPoint r;
    for (int i = 1; i <= 3; ++i)
        r.point.p[i] = -7.0; /* the caller's values, to see them kept */
    const kl_scalar_state alt{1, h, hdot, 0.0};
    r.status =
        KL_Altitude_Point(&none, order, s.get(), n.get(), &alt, r.dir.get(), r.point.get(), &r.err);
    return r;
}

/* A satellite over the sphere of radius a + h and a looking plane through it
 * and the centre: the lines from S touch the sphere at the angle acos(R/|S|)
 * from S at the centre, on either side of S in the plane. */
struct LimbCase {
    double h;
    V3 s_sph, n_sph; /* n perpendicular to s: the plane holds the centre */
    V3 s() const { return to_ell(s_sph, h); }
    /* Normal of the image plane: D^-1 n for the scaling D. */
    V3 n() const { return unit({n_sph[0], n_sph[1], n_sph[2] * (kA + h) / (kB + h)}); }
    std::array<V3, 2> contacts() const {
        const double r = kA + h, sn = std::sqrt(dot(s_sph, s_sph)), th = std::acos(r / sn);
        const V3 u = unit(s_sph), w = unit(cross(n_sph, u));
        const V3 q1 = add({0, 0, 0}, r * std::cos(th), add(u, std::tan(th), w));
        const V3 q2 = add({0, 0, 0}, r * std::cos(th), add(u, -std::tan(th), w));
        return {to_ell(q1, h), to_ell(q2, h)};
    }
};

const LimbCase kLimb{20e3, add({0, 0, 0}, 7200e3, unit({1, 0.5, 0.8})),
                     unit(cross(unit({1, 0.5, 0.8}), {0.3, -1, 0.2}))};

TEST(AltitudePoint, LimbPointOnEitherSideAsTheNormalSelects) {
    const V3 s = kLimb.s(), n = kLimb.n();
    const auto q = kLimb.contacts();
    V3 neg = n;
    for (double &x : neg)
        x = -x;
    std::vector<V3> found;
    for (const V3 &normal : {n, neg}) {
        const AltPoint r = altitude_point(0, state(s), state(normal), kLimb.h);
        ASSERT_EQ(r.status, 0) << codes_of(r.err).size();
        const V3 p = pos(r.point);
        /* The contact taken is the one with (P x S) . n > 0. */
        const bool is_q0 = dot(cross(q[0], s), normal) > 0.0;
        ASSERT_NE(is_q0, dot(cross(q[1], s), normal) > 0.0);
        expect_near(p, q[is_q0 ? 0 : 1], 1e-6, "limb point");
        expect_near(pos(r.dir), unit(add(p, -1.0, s)), 1e-12, "direction to the point");
        EXPECT_EQ(r.dir.s.frame, RORAZ_FIXED);
        found.push_back(p);
    }
    /* The two normals pick the two contact points. */
    EXPECT_GT(std::fabs(found[0][0] - found[1][0]) + std::fabs(found[0][1] - found[1][1]), 1e5);
}

TEST(AltitudePoint, RatesFollowSatellitePlaneAndAltitude) {
    const V3 s0 = kLimb.s(), n0 = kLimb.n(), sv{2000.0, -5000.0, 4500.0}, m{1e-4, 2e-4, -1e-4};
    const double hdot = 3.0;
    auto n_at = [&](double t) { return unit(add(n0, t, m)); };
    const V3 nd = add(m, -dot(n0, m), n0);
    auto at = [&](double t) {
        return altitude_point(0, state(add(s0, t, sv)), state(n_at(t)), kLimb.h + hdot * t);
    };
    const AltPoint r = altitude_point(1, state(s0, sv), state(n0, nd), kLimb.h, hdot);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.point.s.vec.order, 1);
    EXPECT_EQ(r.dir.s.vec.order, 1);
    expect_near(vel(r.point), rate_of([&](double t) { return pos(at(t).point); }, 1.0), 1e-6,
                "point velocity");
    expect_near(vel(r.dir), rate_of([&](double t) { return pos(at(t).dir); }, 1.0), 1e-12,
                "direction rate");
}

TEST(AltitudePoint, GeometriesWithoutALimbPoint) {
    const V3 s = kLimb.s();
    const double k = std::pow((kA + 20e3) / (kB + 20e3), 2);
    const struct {
        const char *what;
        V3 n;
        double h;
        int code;
    } cases[] = {
        {"satellite below the target altitude", kLimb.n(), 1000e3, 0},
        {"plane parallel to the polar plane of S", unit({s[0], s[1], k * s[2]}), 20e3, 1},
        /* nearly across the radius: the planes meet far outside the ellipsoid */
        {"plane missing the contact curve", unit(add(unit(s), 0.1, kLimb.n())), 20e3, 1},
    };
    for (const auto &c : cases) {
        const AltPoint r = altitude_point(1, state(s), state(c.n), c.h);
        EXPECT_EQ(r.status, -1) << c.what;
        EXPECT_EQ(codes_of(r.err), std::vector<int>{c.code}) << c.what;
        expect_near(pos(r.point), {-7, -7, -7}, 0.0, std::string(c.what) + ": point kept");
    }
}

/* ---- Eclipse ------------------------------------------------------------ */

TEST(Eclipse, SegmentsBetweenTwoPoints) {
    const double c10 = std::cos(10 * 0.017453292519943295),
                 s10 = std::sin(10 * 0.017453292519943295);
    const struct {
        const char *what;
        V3 a, b;
        int flag, status;
        std::vector<int> codes;
    } cases[] = {
        {"opposite sides", {7000e3, 0, 0}, {-7000e3, 0, 0}, 1, 0, {}},
        {"10 deg apart", {7000e3, 0, 0}, {7000e3 * c10, 7000e3 * s10, 0}, 0, 0, {}},
        {"point on the lowered surface", {kA - 0.1, 0, 0}, {7000e3, 0, 0}, 1, 0, {}},
        {"ground point seen from above", {7000e3, 0, 0}, {kA, 0, 0}, 0, 0, {}},
        {"ground point seen through the Roraz", {-7000e3, 0, 0}, {kA, 0, 0}, 1, 0, {}},
        /* the surface crossing 5 cm before B is within the 0.1 m allowance */
        {"point 5 cm under the ground seen from above",
         {7000e3, 0, 0},
         {kA - 0.05, 0, 0},
         0,
         0,
         {}},
        {"point 1 m under the ground seen from above", {7000e3, 0, 0}, {kA - 1.0, 0, 0}, 1, 0, {}},
        {"tangent at the equator", {kA, 0, 0}, {kA, 0, 1e6}, 0, 1, {1}},
        {"coincident points", {7000e3, 1, 2}, {7000e3, 1, 2}, 0, 1, {0}},
    };
    for (const auto &c : cases) {
        int flag = -1;
        kl_err_struct err{};
        EXPECT_EQ(KL_Eclipse(&none, state(c.a).get(), state(c.b).get(), &flag, &err), c.status)
            << c.what;
        EXPECT_EQ(flag, c.flag) << c.what;
        EXPECT_EQ(codes_of(err), c.codes) << c.what;
    }
}

TEST(Eclipse, HalfLinesAlongADirection) {
    const struct {
        const char *what;
        V3 a, d;
        int flag, status;
        std::vector<int> codes;
    } cases[] = {
        {"day side towards the Sun", {7000e3, 0, 0}, {1, 0, 0}, 0, 0, {}},
        {"night side towards the Sun", {-7000e3, 0, 0}, {5, 0, 0}, 1, 0, {}},
        {"past the limb", {-7000e3, 0, 0}, {0.2, 0.97, 0.1}, 0, 0, {}},
        {"on the lowered surface", {0, 0, kB - 0.1}, {0, 0, 1}, 1, 0, {}},
        /* inside the ellipsoid the roots have opposite signs: one lies ahead */
        {"under the ground looking up", {kA - 1000.0, 0, 0}, {1, 0, 0}, 1, 0, {}},
        {"tangent at the equator", {kA, 0, 0}, {0, 0, 3}, 0, 1, {1}},
        {"no direction", {7000e3, 0, 0}, {0, 0, 0}, 0, -1, {2}},
    };
    for (const auto &c : cases) {
        int flag = -1;
        kl_err_struct err{};
        EXPECT_EQ(KL_Eclipse_Dir(&none, state(c.a).get(), state(c.d).get(), &flag, &err), c.status)
            << c.what;
        EXPECT_EQ(flag, c.flag) << c.what;
        EXPECT_EQ(codes_of(err), c.codes) << c.what;
    }
}

} // namespace
