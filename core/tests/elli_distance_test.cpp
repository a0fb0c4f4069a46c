// Distance and azimuths along the plane section of the ellipsoid, against
// GeographicLib's geodesics where the section is a geodesic (meridians, short
// equatorial arcs) and elsewhere against quadrature of the section itself.
#include "geodesy_support.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

namespace {

using namespace geod_test;

constexpr int kAntipodal = 1, kDefaultAzimuths = 5;

struct Distance {
    kl_scalar_state d{}, az12{}, az21{};
    kl_err_struct err{};
    int status = 0;
};

kl_geod_state point(double lon, double lat, double alt = 0.0) {
    kl_geod_state g{};
    g.lon = lon;
    g.lat = lat;
    g.alt = alt;
    g.ell_alt = alt;
    return g;
}

Distance distance(kl_geod_state p1, kl_geod_state p2, int flag = 0) {
    kl_model_id none{nullptr};
    Distance r;
    r.status = KL_Elli_Distance(&none, flag, &p1, &p2, &r.d, &r.az12, &r.az21, &r.err);
    return r;
}

/* The series to eps^4 leaves out A eps^6 / 16 times the integral of cos^6 over
 * the arc (and 5 A eps^8 / 128 beyond): at most 0.125 m per radian of arc on
 * this ellipsoid, some 0.06 m on a quarter meridian. */
double series_bound(double arc) {
    return 0.125 * arc / kA + 1e-6;
}

/* Arc length between the directions of two points along the section of the
 * ellipsoid (semi-axes a + h, b + h) by the plane through them and the centre:
 * the section's polar radius r(w) integrated as sqrt(r^2 + r'^2) by Simpson's
 * rule over 20000 steps (error far below 1e-6 m). */
double section_arc(const V3 &p1, const V3 &p2, double h) {
    auto unit = [](V3 v) {
        const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return V3{v[0] / n, v[1] / n, v[2] / n};
    };
    const V3 e1 = unit(p1), u2 = unit(p2);
    const double c = e1[0] * u2[0] + e1[1] * u2[1] + e1[2] * u2[2];
    const V3 e2 = unit({u2[0] - c * e1[0], u2[1] - c * e1[1], u2[2] - c * e1[2]});
    const double w12 = std::acos(std::max(-1.0, std::min(1.0, c)));
    const double a = kA + h, b = kB + h;
    auto radius = [&](double w) {
        V3 d{};
        for (int i = 0; i < 3; ++i)
            d[i] = std::cos(w) * e1[i] + std::sin(w) * e2[i];
        return 1.0 / std::sqrt((d[0] * d[0] + d[1] * d[1]) / (a * a) + d[2] * d[2] / (b * b));
    };
    auto speed = [&](double w) {
        const double dr = (radius(w + 1e-6) - radius(w - 1e-6)) / 2e-6, r = radius(w);
        return std::sqrt(r * r + dr * dr);
    };
    const int n = 20000;
    const double step = w12 / n;
    double sum = speed(0.0) + speed(w12);
    for (int i = 1; i < n; ++i)
        sum += (i % 2 ? 4.0 : 2.0) * speed(i * step);
    return sum * step / 3.0;
}

/* Azimuth (deg) at p1 of the section towards p2: the tangent of the section's
 * polar parametrisation at p1, on GeographicLib's east and north axes there. */
double section_azimuth(const V3 &p1, const V3 &p2, double h, double lat, double lon) {
    auto unit = [](V3 v) {
        const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        return V3{v[0] / n, v[1] / n, v[2] / n};
    };
    const V3 e1 = unit(p1), u2 = unit(p2);
    const double c = e1[0] * u2[0] + e1[1] * u2[1] + e1[2] * u2[2];
    const V3 e2 = unit({u2[0] - c * e1[0], u2[1] - c * e1[1], u2[2] - c * e1[2]});
    const double a = kA + h, b = kB + h;
    auto at = [&](double w) {
        V3 d{};
        for (int i = 0; i < 3; ++i)
            d[i] = std::cos(w) * e1[i] + std::sin(w) * e2[i];
        const double r =
            1.0 / std::sqrt((d[0] * d[0] + d[1] * d[1]) / (a * a) + d[2] * d[2] / (b * b));
        return V3{r * d[0], r * d[1], r * d[2]};
    };
    const V3 f = at(1e-7), g = at(-1e-7);
    const V3 t{f[0] - g[0], f[1] - g[1], f[2] - g[2]};
    GeographicLib::Geocentric gc(kA, kF);
    double x, y, z;
    std::vector<double> m(9);
    gc.Forward(lat, lon, 0.0, x, y, z, m);
    const double east = t[0] * m[0] + t[1] * m[3] + t[2] * m[6];
    const double north = t[0] * m[1] + t[1] * m[4] + t[2] * m[7];
    return std::atan2(east, north) * 180.0 / M_PI;
}

V3 cartesian(const kl_geod_state &g) {
    kl_model_id none{nullptr};
    kelvo::CsState s(0, 0);
    kl_err_struct err;
    KL_Geo_Car(&none, 0, &g, s.get(), &err);
    return {s.p[1], s.p[2], s.p[3]};
}

TEST(ElliDistance, MeridiansAndTheEquatorAgainstGeodesics) {
    const GeographicLib::Geodesic geo(kA, kF);
    const struct {
        double lon1, lat1, lon2, lat2;
    } cases[] = {
        {0, 0, 90, 0},      // a quarter of the equator, pi a / 2
        {0, 0, 1, 0},       // short equatorial arcs
        {45, 0, 44.9, 0},   //
        {0, 0, 0, 90},      // the quarter meridian
        {30, 10, 30, 50},   // meridian arcs
        {200, -80, 200, 5}, //
        {-60, 1, -60, -89}, //
    };
    for (const auto &c : cases) {
        const Distance r = distance(point(c.lon1, c.lat1), point(c.lon2, c.lat2));
        EXPECT_EQ(r.status, 0);
        double s12, azi1, azi2;
        geo.Inverse(c.lat1, c.lon1, c.lat2, c.lon2, s12, azi1, azi2);
        EXPECT_NEAR(std::fabs(r.d.value), s12, series_bound(s12))
            << c.lon1 << " " << c.lat1 << " " << c.lon2 << " " << c.lat2;
        // The geodesic's forward azimuth at point 2 points away from point 1.
        if (c.lat2 != 90.0) {
            EXPECT_NEAR(ddeg(r.az12.value, azi1), 0.0, 1e-9);
            EXPECT_NEAR(ddeg(r.az21.value, azi2 + 180.0), 0.0, 1e-9);
        }
    }
    EXPECT_NEAR(std::fabs(distance(point(0, 0), point(90, 0)).d.value), M_PI * kA / 2.0, 1e-6);
}

TEST(ElliDistance, GeneralSectionsAgainstQuadrature) {
    const struct {
        double lon1, lat1, lon2, lat2, h;
    } cases[] = {
        {10, 20, 40, 35, 0.0},    {-70, -10, 100, 60, 0.0}, {5, 45, 5.3, 45.2, 0.0},
        {120, -30, 300, 25, 0.0}, {10, 20, 40, 35, 7e5},
    };
    for (const auto &c : cases) {
        const kl_geod_state g1 = point(c.lon1, c.lat1, c.h), g2 = point(c.lon2, c.lat2, c.h);
        const Distance r = distance(g1, g2);
        EXPECT_EQ(r.status, 0);
        const double ref = section_arc(cartesian(g1), cartesian(g2), c.h);
        EXPECT_NEAR(std::fabs(r.d.value), ref, series_bound(ref))
            << c.lon1 << " " << c.lat1 << " " << c.lon2 << " " << c.lat2;
        // The plane passes through the centre, not along the normal: its azimuths
        // are those of the section curve itself (differenced over 1e-7 rad).
        EXPECT_NEAR(
            ddeg(r.az12.value, section_azimuth(cartesian(g1), cartesian(g2), c.h, c.lat1, c.lon1)),
            0.0, 1e-7);
        EXPECT_NEAR(
            ddeg(r.az21.value, section_azimuth(cartesian(g2), cartesian(g1), c.h, c.lat2, c.lon2)),
            0.0, 1e-7);
    }
}

TEST(ElliDistance, AntipodalCoincidentAndPolarPoints) {
    const GeographicLib::Geodesic geo(kA, kF);
    double quarter;
    geo.Inverse(0, 0, 90, 0, quarter);
    const double half_meridian = 2.0 * quarter;
    {
        const Distance r = distance(point(10, 20), point(190, -20));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(codes_of(r.err), std::vector<int>{kAntipodal});
        EXPECT_NEAR(std::fabs(r.d.value), half_meridian, series_bound(half_meridian));
        EXPECT_EQ(r.az12.value, 0.0);
        EXPECT_EQ(r.az21.value, 0.0);
    }
    {
        // Folded longitude differences of 90 deg and of 179.9999 deg are no
        // antipodes: the section through both points, without a warning.
        for (double lon2 : {280.0, 189.9999}) {
            const Distance r = distance(point(10, 20), point(lon2, -20));
            EXPECT_EQ(r.status, 0) << lon2;
            EXPECT_EQ(codes_of(r.err), std::vector<int>{}) << lon2;
            EXPECT_GT(std::fabs(r.d.value), 1e6);
        }
    }
    {
        const Distance r = distance(point(33, -12), point(33, -12));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(codes_of(r.err), std::vector<int>{kDefaultAzimuths});
        EXPECT_EQ(r.d.value, 0.0);
        EXPECT_EQ(r.az12.value, 0.0);
    }
    {
        // The two poles: the records are moved to (0, 0) and (180, 0), whose
        // meridian through the poles has the same length.
        kl_model_id none{nullptr};
        kl_geod_state n = point(45, 90), s = point(100, -90);
        Distance r;
        r.status = KL_Elli_Distance(&none, 0, &n, &s, &r.d, &r.az12, &r.az21, &r.err);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(codes_of(r.err), std::vector<int>{kAntipodal});
        EXPECT_EQ(n.lon, 0.0);
        EXPECT_EQ(n.lat, 0.0);
        EXPECT_EQ(s.lon, 180.0);
        EXPECT_EQ(s.lat, 0.0);
        EXPECT_NEAR(std::fabs(r.d.value), half_meridian, series_bound(half_meridian));
    }
}

TEST(ElliDistance, NearlyAntipodalPairsGetHalfAMeridian) {
    // Pairs whose directions from the centre are opposite within rounding (cross
    // product below 1e-10) are antipodal, not coincident: half a meridian.
    // Either just outside the antipodal test (latitude sum 2e-10 deg, or both
    // near the poles on one meridian), or inside it with point 1 next to the
    // polar axis, which then spans no plane with it.
    const GeographicLib::Geodesic geo(kA, kF);
    double quarter;
    geo.Inverse(0, 0, 90, 0, quarter);
    const struct {
        kl_geod_state p1, p2;
    } cases[] = {{point(10, 20), point(190, -20 + 2e-10)},
                 {point(0, 89.99999999999), point(0, -89.99999999999)},
                 {point(77, -89.999999999995), point(77, 89.999999999995)},
                 {point(30, 89.9999999999), point(210, -89.9999999999)},
                 {point(300, -89.99999999999), point(120, 89.99999999999)}};
    for (const auto &c : cases) {
        const Distance r = distance(c.p1, c.p2);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(codes_of(r.err), std::vector<int>{kAntipodal});
        EXPECT_NEAR(std::fabs(r.d.value), 2.0 * quarter, series_bound(2.0 * quarter) + 1e-3);
        EXPECT_EQ(r.az12.value, 0.0);
        EXPECT_EQ(r.az21.value, 0.0);
    }
    // Next to the axis the meridian is taken with the orientation it has a little
    // further from it: the signed distance does not flip.
    EXPECT_NEAR(distance(point(30, 89.9999999999), point(210, -89.9999999999)).d.value,
                distance(point(30, 89.99999), point(210, -89.99999)).d.value, 1e-3);
}

TEST(ElliDistance, DistanceAndAzimuthRates) {
    // Both points moving in longitude and latitude: the rates against the values
    // differenced over 1 s. The pairs cover both orders of the parametric angles
    // and shorter arcs on either side of the angles' origin (the major vertex),
    // where the signed arc steps by the perimeter.
    const struct {
        double lon1, lat1, dlon1, dlat1, lon2, lat2, dlon2, dlat2;
    } cases[] = {
        {10, 20, 0.01, -0.02, 40, 35, -0.03, 0.01},   {40, 35, -0.03, 0.01, 10, 20, 0.01, -0.02},
        {11, 10, 0.02, 0.01, 12, -10, -0.01, 0.03},   {12, -10, -0.01, 0.03, 11, 10, 0.02, 0.01},
        {191, 10, 0.02, 0.01, 192, -10, -0.01, 0.03}, {101, 5, 0.01, 0.02, 80, -3, 0.02, -0.01}};
    for (const auto &c : cases) {
        auto at = [&](double t) {
            kl_geod_state a = point(c.lon1 + c.dlon1 * t, c.lat1 + c.dlat1 * t),
                          b = point(c.lon2 + c.dlon2 * t, c.lat2 + c.dlat2 * t);
            a.lon_rate = c.dlon1;
            a.lat_rate = c.dlat1;
            b.lon_rate = c.dlon2;
            b.lat_rate = c.dlat2;
            return std::pair<kl_geod_state, kl_geod_state>{a, b};
        };
        const auto [a0, b0] = at(0.0);
        const Distance r = distance(a0, b0, 1);
        EXPECT_EQ(r.status, 0) << c.lon1;
        EXPECT_EQ(r.d.order, 1);
        auto d = [&](double t) { return distance(at(t).first, at(t).second).d.value; };
        auto az1 = [&](double t) { return distance(at(t).first, at(t).second).az12.value; };
        auto az2 = [&](double t) { return distance(at(t).first, at(t).second).az21.value; };
        EXPECT_NEAR(r.d.rate, d1(d, 1.0), 1e-4 * std::fabs(r.d.rate)) << c.lon1;
        EXPECT_NEAR(r.az12.rate, d1(az1, 1.0), 1e-6 * std::fabs(r.az12.rate) + 1e-10) << c.lon1;
        EXPECT_NEAR(r.az21.rate, d1(az2, 1.0), 1e-6 * std::fabs(r.az21.rate) + 1e-10) << c.lon1;
    }
}

TEST(EllipsoidPlane, SectionsOfKnownShape) {
    kl_model_id none{nullptr};
    const double h = 1000.0;
    const kl_scalar_state alt{0, h, 0.0, 0.0};
    {
        // A horizontal plane: a circle about the axis.
        const double z0 = 3.0e6;
        kl_plane_rec plane{RORAZ_FIXED, 0, {0, 0, 0, z0}, {0, 0, 0, 1}, {}, {}};
        kl_ellipse_rec e{};
        e.user = 42;
        kl_err_struct err;
        ASSERT_EQ(PP_Ellipsoid_Plane(&none, 0, &plane, &alt, &e, &err), 0);
        EXPECT_EQ(e.user, 42);
        EXPECT_EQ(e.frame, RORAZ_FIXED);
        const double rc = (kA + h) * std::sqrt(1.0 - z0 * z0 / ((kB + h) * (kB + h)));
        EXPECT_NEAR(e.val.semi_major, rc, 1e-6);
        EXPECT_NEAR(e.val.semi_minor, rc, 1e-6);
        EXPECT_NEAR(e.val.centre[3], z0, 1e-6);
        EXPECT_NEAR(std::hypot(e.val.centre[1], e.val.centre[2]), 0.0, 1e-6);
    }
    {
        // A meridian plane: the meridian ellipse, major axis in the equator.
        const double s = std::sqrt(0.5);
        kl_plane_rec plane{RORAZ_FIXED, 0, {}, {0, s, -s, 0}, {}, {}};
        kl_ellipse_rec e{};
        kl_err_struct err;
        ASSERT_EQ(PP_Ellipsoid_Plane(&none, 0, &plane, &alt, &e, &err), 0);
        EXPECT_NEAR(e.val.semi_major, kA + h, 1e-6);
        EXPECT_NEAR(e.val.semi_minor, kB + h, 1e-6);
        EXPECT_NEAR(std::fabs(e.val.u[3]), 0.0, 1e-12);
        EXPECT_NEAR(std::fabs(e.val.v[3]), 1.0, 1e-12);
    }
    {
        // A plane that misses the ellipsoid.
        kl_plane_rec plane{RORAZ_FIXED, 0, {0, 0, 0, 7e6}, {0, 0, 0, 1}, {}, {}};
        kl_ellipse_rec e{};
        kl_err_struct err;
        EXPECT_EQ(PP_Ellipsoid_Plane(&none, 0, &plane, &alt, &e, &err), -1);
        EXPECT_EQ(codes_of(err), std::vector<int>{0});
    }
}

TEST(EllipsoidPlane, RatesOfAMovingPlane) {
    // A tilted plane whose point and normal turn: centre, axes and semi-axes
    // differenced over 0.01 s with Richardson's step (truncation O(h^4)); the
    // semi-axes come through two quadratics and carry some 1e-7 m of rounding,
    // 1e-5 m/s once differenced.
    kl_model_id none{nullptr};
    const kl_scalar_state alt{1, 0.0, 0.0, 0.0};
    auto plane_at = [](double t) {
        const double w = 0.3 + 0.02 * t, q = 0.5 - 0.01 * t;
        kl_plane_rec p{RORAZ_FIXED,
                       1,
                       {0, 1e6 + 100 * t, -2e6, 5e5 + 50 * t},
                       {0, std::sin(q) * std::cos(w), std::sin(q) * std::sin(w), std::cos(q)},
                       {0, 100, 0, 50},
                       {0, -0.01 * std::cos(q) * std::cos(w) - 0.02 * std::sin(q) * std::sin(w),
                        -0.01 * std::cos(q) * std::sin(w) + 0.02 * std::sin(q) * std::cos(w),
                        0.01 * std::sin(q)}};
        return p;
    };
    auto section = [&](double t) {
        const kl_plane_rec p = plane_at(t);
        kl_ellipse_rec e{};
        kl_err_struct err;
        EXPECT_EQ(PP_Ellipsoid_Plane(&none, 1, &p, &alt, &e, &err), 0);
        return e;
    };
    const kl_ellipse_rec e0 = section(0.0);
    EXPECT_NEAR(e0.rate.semi_major, d1r([&](double t) { return section(t).val.semi_major; }, 0.01),
                1e-4);
    EXPECT_NEAR(e0.rate.semi_minor, d1r([&](double t) { return section(t).val.semi_minor; }, 0.01),
                1e-4);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(e0.rate.centre[i],
                    d1r([&](double t) { return section(t).val.centre[i]; }, 0.01), 1e-4);
        EXPECT_NEAR(e0.rate.u[i], d1r([&](double t) { return section(t).val.u[i]; }, 0.01), 1e-10);
        EXPECT_NEAR(e0.rate.v[i], d1r([&](double t) { return section(t).val.v[i]; }, 0.01), 1e-10);
    }
}

} // namespace
