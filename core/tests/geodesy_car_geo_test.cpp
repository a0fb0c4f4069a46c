// Cartesian-geodetic conversions on the model ellipsoid, against GeographicLib's
// Geocentric on the same ellipsoid (a, f), and their rates and accelerations
// against central differences along quadratic paths.
#include "geodesy_support.h"
#include "kl_model.h"

#include <GeographicLib/Geocentric.hpp>
#include <gtest/gtest.h>

#include <random>

namespace {

using namespace geod_test;

/* Warning and error codes of the conversions. */
constexpr int kAmbiguous = 0, kWrongFrame = 1, kOutOfRange = 2, kInternal1 = 4, kGdGc = 6;

struct Model {
    kl_model_id id{nullptr};
    Model() {
        long mode = 0, ierr[1];
        EXPECT_EQ(kl_model_init(&mode, nullptr, &id, ierr), 0);
    }
    ~Model() {
        long ierr[1];
        kl_model_close(&id, ierr);
    }
};

struct Geo {
    kl_geod_state g{};
    kl_err_struct err{};
    int status = 0;
};

Geo car_geo(kl_model_id *m, int order, kelvo::CsState s) {
    Geo out;
    out.status = KL_Car_Geo(m, order, s.get(), &out.g, &out.err);
    return out;
}

TEST(CarGeo, MatchesGeocentricReverseFromBelowTheSurfaceToBeyondGeostationary) {
    // 20,000 points uniform on the sphere of directions, altitudes -1,000 km to
    // 40,000 km. The iteration stops once an altitude step is below 1e-6 m and
    // converges by a factor of about e2 h / r per pass, so the altitude is good to
    // well under 1e-6 m; the latitude likewise to 1e-13 rad (0.6 um on the ground).
    Model model;
    GeographicLib::Geocentric ref(kA, kF);
    std::mt19937_64 rng(19);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const double lat = std::asin(2.0 * u(rng) - 1.0) * 180.0 / M_PI;
        const double lon = 360.0 * u(rng) - 180.0, h = -1e6 + 41e6 * u(rng);
        double x, y, z, rlat, rlon, rh;
        ref.Forward(lat, lon, h, x, y, z);
        ref.Reverse(x, y, z, rlat, rlon, rh);
        const Geo r = car_geo(&model.id, 0, Path{{x, y, z}, {}, {}}.state(0.0, RORAZ_FIXED, 0));
        ASSERT_EQ(r.status, 0) << lat << " " << lon << " " << h;
        ASSERT_EQ(r.g.no_convergence, 0);
        EXPECT_NEAR(r.g.alt, rh, 1e-6) << lat << " " << lon << " " << h;
        EXPECT_NEAR(r.g.lat, rlat, 1e-12) << lat << " " << lon << " " << h;
        EXPECT_NEAR(ddeg(r.g.lon, rlon), 0.0, 1e-11);
        EXPECT_GE(r.g.lon, 0.0);
        EXPECT_LT(r.g.lon, 360.0);
    }
}

TEST(CarGeo, DeepInsideTheEllipsoidTheIterationStillConverges) {
    // Points 60 km to 1,000 km from the centre (outside the evolute of the
    // meridian ellipse, within some 43 km of the centre, where a point has more
    // than one normal). The altitude there barely depends on the foot point, so
    // its 1e-6 m stopping test leaves the foot some 1e-5 m off at 60 km; the
    // point rebuilt from the result must come back to that.
    Model model;
    GeographicLib::Geocentric ref(kA, kF);
    for (double r : {6.0e4, 1.0e5, 3.0e5, 1.0e6})
        for (double psi = -89.5; psi < 90.0; psi += 7.3) {
            const double p = psi * M_PI / 180.0;
            const V3 x{r * std::cos(p) * std::cos(0.3), r * std::cos(p) * std::sin(0.3),
                       r * std::sin(p)};
            const Geo g = car_geo(&model.id, 0, Path{x, {}, {}}.state(0.0, RORAZ_FIXED, 0));
            ASSERT_EQ(g.status, 0);
            double bx, by, bz;
            ref.Forward(g.g.lat, g.g.lon, g.g.alt, bx, by, bz);
            EXPECT_NEAR(std::hypot(bx - x[0], by - x[1], bz - x[2]), 0.0, 1e-4) << r << " " << psi;
        }
}

TEST(CarGeo, DirectFormAgreesWithTheIterationWithinBowringsOneStepError) {
    // One step of Bowring's formula from the point's reduced latitude is exact to
    // 0.1 mm near the ground, but its error grows with altitude: about 5 mm at
    // 800 km and 7 cm at 5000 km (45 deg, the worst latitude), evaluated
    // independently. The direct form also reads b itself (0.05 mm from a (1 - f)).
    Model model;
    GeographicLib::Geocentric ref(kA, kF);
    const struct {
        double h, alt_tol, lat_tol;
    } cases[] = {{-5e3, 1e-4, 1e-9},
                 {0.0, 1e-4, 1e-9},
                 {100e3, 2e-4, 2e-9},
                 {800e3, 6e-3, 5e-8},
                 {5000e3, 0.08, 4e-7}};
    for (const auto &c : cases)
        for (double lat : {-89.0, -45.0, -10.0, 0.5, 30.0, 60.0, 85.0}) {
            double x, y, z;
            ref.Forward(lat, 123.4, c.h, x, y, z);
            const kelvo::CsState s = Path{{x, y, z}, {}, {}}.state(0.0);
            Geo it = car_geo(&model.id, 0, s), di;
            ASSERT_EQ(KL_Car_Geo_Direct(&model.id, 0, s.get(), &di.g, &di.err), 0);
            EXPECT_NEAR(di.g.alt, it.g.alt, c.alt_tol) << lat << " " << c.h;
            EXPECT_NEAR(di.g.lat, it.g.lat, c.lat_tol) << lat << " " << c.h;
            EXPECT_NEAR(di.g.lon, it.g.lon, 1e-12);
        }
}

TEST(GeoCar, PlacesPointsAsGeocentricForwardAndRoundTrips) {
    // The model's b (6356752.3142 m) sits 0.045 mm below a (1 - f), so z differs
    // from the (a, f) ellipsoid by up to 1e-4 m; the round trip through
    // KL_Car_Geo (which works on a and f) shows the same offset in altitude.
    Model model;
    GeographicLib::Geocentric ref(kA, kF);
    for (double lat : {-90.0, -60.0, -1e-9, 0.0, 33.3, 89.999})
        for (double h : {-2e4, 0.0, 1.0e6, 3.6e7}) {
            kl_geod_state g{};
            g.lon = 301.0;
            g.lat = lat;
            g.alt = h;
            kelvo::CsState out(0, 0);
            kl_err_struct err;
            ASSERT_EQ(KL_Geo_Car(&model.id, 0, &g, out.get(), &err), 0);
            EXPECT_EQ(out.s.frame, RORAZ_FIXED);
            double x, y, z;
            ref.Forward(lat, 301.0, h, x, y, z);
            EXPECT_NEAR(out.p[1], x, 1e-6);
            EXPECT_NEAR(out.p[2], y, 1e-6);
            EXPECT_NEAR(out.p[3], z, 1e-4);
            const Geo back = car_geo(&model.id, 0, out);
            EXPECT_NEAR(back.g.alt, h, 1e-4);
            EXPECT_NEAR(back.g.lat, lat, 1e-9); // 1e-4 m on the ground
        }
}

/* Paths through various regions: low orbit, high latitude, southern hemisphere,
 * geostationary distance, just below the surface. */
const Path kPaths[] = {
    {{4.0e6, -3.0e6, 4.2e6}, {5.1e3, 4.9e3, -1.2e3}, {-4.1, 3.1, -4.3}},
    {{3.0e5, 2.0e5, 6.9e6}, {7.0e3, -1.0e3, 10.0}, {-1.0, 2.0, -7.5}},
    {{-2.5e6, -4.6e6, -3.9e6}, {-900.0, 3.0e3, -6.5e3}, {2.0, 3.0, 1.0}},
    {{2.1e7, 3.5e7, 1.2e6}, {-2.6e3, 1.5e3, 200.0}, {-0.1, -0.2, 0.01}},
    {{5.0e6, 3.0e6, -1.8e6}, {0.3, -0.2, 0.1}, {1e-3, 2e-3, -1e-3}},
};

TEST(CarGeo, RatesAndAccelerationsAreTheDerivativesOfTheConvertedPath) {
    // Central differences over 0.01 s: their truncation error is (h w)^2 / 6 of
    // the rate, w the angular rate of the motion (below 1e-8 here), and the
    // rounding of the differenced values (1e-14 deg, 1e-9 m) adds 1e-10 deg/s2
    // and 1e-5 m/s2 to the second differences.
    Model model;
    const double h = 0.01;
    for (const Path &p : kPaths) {
        const Geo g0 = car_geo(&model.id, 2, p.state(0.0));
        ASSERT_EQ(g0.status, 0);
        EXPECT_EQ(g0.g.order, 2);
        auto f = [&](double t, double kl_geod_state::*field) {
            return car_geo(&model.id, 0, p.state(t)).g.*field;
        };
        auto lon = [&](double t) { return g0.g.lon + ddeg(f(t, &kl_geod_state::lon), g0.g.lon); };
        auto lat = [&](double t) { return f(t, &kl_geod_state::lat); };
        auto alt = [&](double t) { return f(t, &kl_geod_state::alt); };
        auto gcl = [&](double t) { return f(t, &kl_geod_state::gc_lat); };
        auto ell = [&](double t) { return f(t, &kl_geod_state::ell_alt); };
        const auto rel = [](double x) { return 1e-7 * std::fabs(x) + 1e-11; };
        EXPECT_NEAR(g0.g.lon_rate, d1(lon, h), rel(g0.g.lon_rate));
        EXPECT_NEAR(g0.g.lat_rate, d1(lat, h), rel(g0.g.lat_rate));
        EXPECT_NEAR(g0.g.alt_rate, d1(alt, h), 1e-6);
        EXPECT_NEAR(g0.g.gc_lat_rate, d1(gcl, h), rel(g0.g.gc_lat_rate));
        EXPECT_NEAR(g0.g.ell_alt_rate, d1(ell, h), 1e-6);
        EXPECT_NEAR(g0.g.lon_acc, d2(lon, h), 1e-6 * std::fabs(g0.g.lon_acc) + 2e-9);
        EXPECT_NEAR(g0.g.lat_acc, d2(lat, h), 1e-6 * std::fabs(g0.g.lat_acc) + 2e-9);
        EXPECT_NEAR(g0.g.alt_acc, d2(alt, h), 1e-4);
        EXPECT_NEAR(g0.g.gc_lat_acc, d2(gcl, h), 1e-6 * std::fabs(g0.g.gc_lat_acc) + 2e-9);
        EXPECT_NEAR(g0.g.ell_alt_acc, d2(ell, h), 1e-4);
    }
}

TEST(CarGeo, GeocentricLatitudeRateHoldsWhereTheTwoLatitudesDifferMost) {
    // Near 45 deg the geocentric and geodetic latitudes differ most; a rate of
    // c^2 cos^2(phi) phi' / cos^2(psi) would be 1.3 % low at 60 deg, and the sound
    // c^2 cos^2(psi) phi' / cos^2(phi) matches the differenced geocentric latitude.
    Model model;
    GeographicLib::Geocentric ref(kA, kF);
    for (double lat : {45.0, 60.0, 75.0, -80.0, 89.9}) {
        double x, y, z;
        ref.Forward(lat, 10.0, 500e3, x, y, z);
        const Path p{{x, y, z}, {0.0, 0.0, 7.0e3}, {}};
        const Geo g0 = car_geo(&model.id, 1, p.state(0.0));
        auto gcl = [&](double t) { return car_geo(&model.id, 0, p.state(t)).g.gc_lat; };
        EXPECT_NEAR(g0.g.gc_lat_rate, d1(gcl, 0.01), 1e-7 * std::fabs(g0.g.gc_lat_rate)) << lat;
    }
}

TEST(GeoCar, VelocityAndAccelerationAreTheDerivativesOfThePlacedPoint) {
    // The geodetic path lambda, phi, h quadratic in time; the cartesian rates are
    // differenced over 0.01 s (truncation below 1e-10 of the velocity, rounding
    // of the positions 1e-9 m, so 1e-7 m/s and 2e-5 m/s2).
    Model model;
    const struct {
        double lon, lat, alt, dlon, dlat, dalt, ddlon, ddlat, ddalt;
    } cases[] = {{10.0, 20.0, 500e3, 0.05, -0.03, 12.0, 1e-4, 2e-4, 0.3},
                 {250.0, -71.0, 20e3, -0.002, 0.06, -30.0, -3e-5, 1e-5, -0.1},
                 {0.0, 0.0, 0.0, 0.01, 0.01, 1.0, 0.0, 0.0, 0.0}};
    for (const auto &c : cases) {
        auto at = [&](double t) {
            kl_geod_state g{};
            g.lon = c.lon + c.dlon * t + 0.5 * c.ddlon * t * t;
            g.lat = c.lat + c.dlat * t + 0.5 * c.ddlat * t * t;
            g.alt = c.alt + c.dalt * t + 0.5 * c.ddalt * t * t;
            g.lon_rate = c.dlon + c.ddlon * t;
            g.lat_rate = c.dlat + c.ddlat * t;
            g.alt_rate = c.dalt + c.ddalt * t;
            g.lon_acc = c.ddlon;
            g.lat_acc = c.ddlat;
            g.alt_acc = c.ddalt;
            kelvo::CsState s(0, 2);
            kl_err_struct err;
            EXPECT_EQ(KL_Geo_Car(&model.id, 2, &g, s.get(), &err), 0);
            return s;
        };
        const kelvo::CsState s0 = at(0.0);
        for (int i = 1; i <= 3; ++i) {
            auto x = [&](double t) { return at(t).p[i]; };
            EXPECT_NEAR(s0.v[i], d1(x, 0.01), 1e-6);
            EXPECT_NEAR(s0.a[i], d2(x, 0.01), 1e-4);
        }
    }
}

TEST(CarGeo, EllipticalAltitudeAndGeocentricLatitudeOfTheFootPoint) {
    // The elliptical altitude puts the point on the ellipsoid of semi-axes a + h,
    // b + h; the geocentric latitude is that of the foot point, which
    // GeographicLib places at altitude 0.
    Model model;
    GeographicLib::Geocentric ref(kA, kF);
    for (double lat : {-70.0, -20.0, 0.0, 40.0, 88.0})
        for (double h : {-500e3, 0.0, 700e3, 3.5e7}) {
            double x, y, z, fx, fy, fz;
            ref.Forward(lat, 77.0, h, x, y, z);
            ref.Forward(lat, 77.0, 0.0, fx, fy, fz);
            const Geo r = car_geo(&model.id, 0, Path{{x, y, z}, {}, {}}.state(0.0));
            const double e = r.g.ell_alt;
            const double rho2 = x * x + y * y;
            EXPECT_NEAR(rho2 / ((kA + e) * (kA + e)) + z * z / ((kB + e) * (kB + e)), 1.0, 1e-15);
            EXPECT_NEAR(r.g.gc_lat, std::atan2(fz, std::hypot(fx, fy)) * 180.0 / M_PI, 1e-12);
        }
    // Hand values: 1 mm above the equator, and 7000 km on the polar axis (the
    // polar case uses a (1 - f), the elliptical altitude b).
    Geo eq = car_geo(&model.id, 0, Path{{kA + 0.001, 0.0, 0.0}, {}, {}}.state(0.0));
    EXPECT_NEAR(eq.g.alt, 0.001, 1e-9);
    EXPECT_NEAR(eq.g.ell_alt, 0.001, 1e-9);
    EXPECT_EQ(eq.g.gc_lat, 0.0);
    Geo pole = car_geo(&model.id, 0, Path{{0.0, 0.0, 7.0e6}, {}, {}}.state(0.0, RORAZ_FIXED, 0));
    EXPECT_NEAR(pole.g.alt, 7.0e6 - kA * (1.0 - kF), 1e-9);
    EXPECT_NEAR(pole.g.ell_alt, 7.0e6 - kB, 1e-8);
}

TEST(CarGeo, OnThePolarAxis) {
    Model model;
    const double zp = 6.9e6;
    {
        // Order-0 state: longitude undefined, set to 0 with the ambiguity flag.
        const Geo r = car_geo(&model.id, 0, Path{{0, 0, -zp}, {}, {}}.state(0.0, RORAZ_FIXED, 0));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(codes_of(r.err), std::vector<int>{kAmbiguous});
        EXPECT_EQ(r.g.lat, -90.0);
        EXPECT_EQ(r.g.lon, 0.0);
        EXPECT_EQ(r.g.ambiguous, 1);
    }
    {
        // A state of order 1 carries no acceleration to read: with no horizontal
        // velocity the longitude is ambiguous, whatever the acceleration vector holds.
        const Geo r = car_geo(
            &model.id, 0, Path{{0, 0, zp}, {0, 0, 3}, {1.0, 1.0, 0.0}}.state(0.0, RORAZ_FIXED, 1));
        EXPECT_EQ(codes_of(r.err), std::vector<int>{kAmbiguous});
        EXPECT_EQ(r.g.lon, 0.0);
        EXPECT_EQ(r.g.ambiguous, 1);
    }
    {
        // Longitude of the horizontal velocity: atan2(50, 100) = 26.565 deg.
        const Geo r =
            car_geo(&model.id, 0, Path{{0, 0, zp}, {100, 50, 3}, {}}.state(0.0, RORAZ_FIXED, 1));
        EXPECT_EQ(r.status, 0);
        EXPECT_NEAR(r.g.lon, 26.56505117707799, 1e-12);
        EXPECT_EQ(r.g.lat, 90.0);
        EXPECT_EQ(r.g.ambiguous, 0);
    }
    {
        // No horizontal motion with order 2: warning 0, then warning 4 for the
        // longitude rate and again for its acceleration, and warning 6 for the
        // geocentric latitude acceleration at latitude 90.
        const Geo r = car_geo(&model.id, 2, Path{{0, 0, zp}, {}, {}}.state(0.0));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(codes_of(r.err), (std::vector<int>{kAmbiguous, kInternal1, kInternal1, kGdGc}));
        EXPECT_EQ(r.g.ambiguous, 1);
        EXPECT_EQ(r.g.lon_rate, 0.0);
        EXPECT_EQ(r.g.lon_acc, 0.0);
        EXPECT_EQ(r.g.gc_lat, 90.0);
        EXPECT_EQ(r.g.gc_lat_acc, 0.0);
    }
    {
        // Moving through the pole: the longitude follows the horizontal track, and
        // the geocentric latitude rate is phi' / c^2 (its limit at the pole).
        const Path p{{0, 0, zp}, {-3.0e3, 6.0e3, 0.0}, {0.5, 0.3, -8.0}};
        const Geo r = car_geo(&model.id, 2, p.state(0.0));
        EXPECT_EQ(codes_of(r.err), std::vector<int>{kGdGc});
        EXPECT_NEAR(r.g.lon, std::atan2(6.0e3, -3.0e3) * 180.0 / M_PI, 1e-12);
        EXPECT_NEAR(r.g.gc_lat_rate, r.g.lat_rate / ((1 - kF) * (1 - kF)), 1e-12);
        // Rate and acceleration over the 0.1 s step of the track (the point sits
        // on the axis, so the track is its exact horizontal motion).
        const double l1 = ddeg(car_geo(&model.id, 0, p.state(0.1)).g.lon, r.g.lon);
        const double l2 = ddeg(car_geo(&model.id, 0, p.state(0.2)).g.lon, r.g.lon);
        EXPECT_NEAR(r.g.lon_rate, l1 / 0.1, 1e-9);
        EXPECT_NEAR(r.g.lon_acc, (l2 - 2.0 * l1) / 0.01, 1e-8);
        EXPECT_NE(r.g.lon_acc, 0.0);
    }
}

TEST(CarGeo, NearThePolarAxisTheLongitudeRateStaysFinite) {
    // Between 1e-15 m and 1e-8 m from the axis the point is taken on the axis,
    // for its values and for its rates alike: no division by cos(90 deg).
    Model model;
    for (double off : {5e-9, 1e-12}) {
        const Geo r =
            car_geo(&model.id, 2, Path{{off, 0.0, 6.5e6}, {1.0e3, 2.0e3, 0.0}, {}}.state(0.0));
        EXPECT_EQ(r.g.lat, 90.0);
        EXPECT_TRUE(std::isfinite(r.g.lon_rate));
        EXPECT_TRUE(std::isfinite(r.g.lon_acc));
        EXPECT_LT(std::fabs(r.g.lon_rate), 1.0);
    }
}

TEST(CarGeo, RefusedInputs) {
    Model model;
    const struct {
        const char *what;
        V3 p;
        int frame;
        int code;
    } cases[] = {
        {"not Roraz-fixed", {7e6, 0, 0}, TRUE_DATE, kWrongFrame},
        {"centre", {0, 0, 0}, RORAZ_FIXED, kOutOfRange},
        {"below a - b", {1.0e4, 1.0e4, 1.0e4}, RORAZ_FIXED, kOutOfRange},
        {"not a number", {NAN, 1.0, 1.0}, RORAZ_FIXED, kOutOfRange},
        {"infinite", {1.0, -INFINITY, 1.0}, RORAZ_FIXED, kOutOfRange},
    };
    for (const auto &c : cases) {
        const kelvo::CsState s = Path{c.p, {}, {}}.state(0.0, c.frame);
        Geo r = car_geo(&model.id, 2, s);
        EXPECT_EQ(r.status, -1) << c.what;
        EXPECT_EQ(codes_of(r.err), std::vector<int>{c.code}) << c.what;
        Geo d;
        EXPECT_EQ(KL_Car_Geo_Direct(&model.id, 1, s.get(), &d.g, &d.err), -1) << c.what;
        EXPECT_EQ(codes_of(d.err), std::vector<int>{c.code == kWrongFrame ? 0 : 1}) << c.what;
    }
}

TEST(CarGeoDirect, RatesOrderAndPolarAxis) {
    Model model;
    const Path p = kPaths[0];
    Geo d, it = car_geo(&model.id, 1, p.state(0.0));
    ASSERT_EQ(KL_Car_Geo_Direct(&model.id, 1, p.state(0.0).get(), &d.g, &d.err), 0);
    EXPECT_EQ(d.g.order, 1); // the order it computed
    EXPECT_NEAR(d.g.lat_rate, it.g.lat_rate, 1e-12);
    EXPECT_NEAR(d.g.lon_rate, it.g.lon_rate, 1e-12);
    EXPECT_NEAR(d.g.alt_rate, it.g.alt_rate, 1e-6);
    EXPECT_EQ(d.g.lat_acc, 0.0);
    Geo z;
    ASSERT_EQ(KL_Car_Geo_Direct(&model.id, 0, p.state(0.0).get(), &z.g, &z.err), 0);
    EXPECT_EQ(z.g.order, 0);
    Geo pole;
    EXPECT_EQ(KL_Car_Geo_Direct(&model.id, 1, Path{{0, 0, -7e6}, {1, 2, 3}, {}}.state(0.0).get(),
                                &pole.g, &pole.err),
              1);
    EXPECT_EQ(codes_of(pole.err), std::vector<int>{2});
    EXPECT_EQ(pole.g.lat, -90.0);
    EXPECT_NEAR(pole.g.alt, 7e6 - kB, 1e-9);
    EXPECT_EQ(pole.g.alt_rate, -3.0);
    // Leaving the south pole along the meridian of longitude 0 (vx = 1 m/s) the
    // latitude rises at 1 / (M + h), M = a^2 / b the meridian radius at the pole.
    EXPECT_NEAR(pole.g.lat_rate, 180.0 / M_PI / (kA * kA / kB + 7e6 - kB), 1e-15);
    // Just off the axis the closed form keeps its altitude: the iteration's
    // within 1 mm (the model's b lies 0.045 mm below a (1 - f)).
    for (double rho : {2e-8, 1e-7, 1e-3, 1.0, 1e4}) {
        const kelvo::CsState s = Path{{0.0, rho, 7e6}, {}, {}}.state(0.0);
        Geo near;
        EXPECT_EQ(KL_Car_Geo_Direct(&model.id, 0, s.get(), &near.g, &near.err), 0);
        EXPECT_NEAR(near.g.alt, car_geo(&model.id, 0, s).g.alt, 1e-3) << rho;
    }
}

TEST(GdGc, EllipticalAltitudeFromAnyRecordAndADefinedValueWhenThereIsNone) {
    Model model;
    const kelvo::CsState s = kPaths[0].state(0.0);
    const Geo ref = car_geo(&model.id, 0, s);
    // The altitude the record carries only starts the root search.
    for (double start : {1e300, -1e300, std::nan(""), 0.0}) {
        kl_geod_state g = ref.g;
        g.alt = start;
        g.ell_alt = -1.0;
        kl_err_struct err;
        EXPECT_EQ(KL_Gd_Gc(&model.id, 0, s.get(), &g, &err), 0) << start;
        EXPECT_NEAR(g.ell_alt, ref.g.ell_alt, 1e-8) << start;
    }
    // Inside a - b of the centre there is no elliptical altitude: warning 2, and
    // the geodetic altitude of the record stands in for it.
    const kelvo::CsState inner = Path{{1.0e3, 2.0e3, 0.0}, {}, {}}.state(0.0);
    kl_geod_state g{};
    g.alt = 123.0;
    g.ell_alt = NAN;
    kl_err_struct err;
    EXPECT_EQ(KL_Gd_Gc(&model.id, 0, inner.get(), &g, &err), 1);
    EXPECT_EQ(codes_of(err), std::vector<int>{2});
    EXPECT_EQ(g.ell_alt, 123.0);
}

TEST(GeoCar, LatitudeBeyondNinetyIsReportedAfterThePositionIsWritten) {
    kl_model_id none{nullptr};
    kl_geod_state g{};
    g.lat = 95.0;
    g.lon = 10.0;
    kelvo::CsState s(0, 0);
    kl_err_struct err;
    EXPECT_EQ(KL_Geo_Car(&none, 0, &g, s.get(), &err), -1);
    EXPECT_EQ(codes_of(err), std::vector<int>{0});
    EXPECT_EQ(none.id, nullptr); // the default model of the call is closed, the handle untouched
    EXPECT_NE(s.p[3], 0.0);
    EXPECT_EQ(s.s.frame, RORAZ_FIXED);
}

} // namespace
