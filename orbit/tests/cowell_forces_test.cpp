// Third-body, radiation-pressure and drag accelerations of the Cowell code,
// checked against hand calculations (values in the cases), the tidal limit of
// the third-body term, and the MSISE-90 entry called directly with the inputs
// the atmosphere must hand it.
#include "init_file_support.h"
#include "kelvo_lib_celestial.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "ko_cowell_forces.h"
#include "ko_msise90.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kC = 299792458.0;  // m/s
constexpr double kAu = 149597870.7; // km

double norm(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

TEST(CowellSolarTime, LocalTimeOfLongitudeAndWrap) {
    const struct {
        const char *what;
        double ut, lon, hours;
    } cases[] = {
        {"noon at Greenwich", 0.5, 0.0, 12.0},
        {"noon UT at 90 deg east", 0.5, kPi / 2, 18.0},
        {"noon UT at 90 deg west", 0.5, -kPi / 2, 6.0},
        {"past midnight going east", 0.9, kPi / 2, 3.6},
        {"before midnight going west", 0.1, -kPi / 2, 20.4},
        {"midnight UT at 180 deg", 0.0, kPi, 12.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        double x = -1.0;
        KO_CTREF_solar_apparent_time(c.ut, c.lon, &x);
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        EXPECT_NEAR(x * 24.0, c.hours, 1e-12);
    }
}

TEST(CowellDrag, AgainstVelocityByHand) {
    // 1/2 rho C_D (A/m) v^2 = 0.5 * 1e-12 * 2.2 * (10 / 1000) * 7500^2 m/s^2
    // = 6.1875e-7 m/s^2 = 6.1875e-10 km/s^2, against the velocity.
    const double v[3] = {0.0, 7.5 * 0.6, 7.5 * 0.8};
    double a[3];
    ASSERT_EQ(KO_cow_drag_acc(1000.0, 10.0, 2.2, v, 1e-12, a), 0);
    EXPECT_NEAR(norm(a), 6.1875e-10, 1e-24);
    EXPECT_NEAR(a[1] / norm(a), -0.6, 1e-15);
    EXPECT_NEAR(a[2] / norm(a), -0.8, 1e-15);
    EXPECT_EQ(a[0], 0.0);
}

TEST(CowellDrag, ZeroAreaCoefficientOrSpeedGiveZero) {
    const double v[3] = {7.0, 1.0, 0.5};
    const double still[3] = {0.0, 0.0, 0.0};
    const struct {
        const char *what;
        double area, coef;
        const double *vel;
    } cases[] = {
        {"no area", 0.0, 2.2, v}, {"no coefficient", 10.0, 0.0, v}, {"at rest", 10.0, 2.2, still}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        double a[3] = {1.0, 1.0, 1.0};
        ASSERT_EQ(KO_cow_drag_acc(500.0, c.area, c.coef, c.vel, 1e-11, a), 0);
        EXPECT_EQ(a[0], 0.0);
        EXPECT_EQ(a[1], 0.0);
        EXPECT_EQ(a[2], 0.0);
    }
    double a[3];
    EXPECT_EQ(KO_cow_drag_acc(0.0, 10.0, 2.2, v, 1e-11, a), -1);
    EXPECT_EQ(KO_cow_drag_acc(500.0, 10.0, 2.2, v, NAN, a), -1);
}

TEST(CowellThirdBody, PointMassByHandAndAtTheCentre) {
    // Moon on the x axis at 384400 km, satellite at 7000 km on the same axis:
    // a = GM (1 / 377400^2 - 1 / 384400^2) along +x.
    const double moon[3] = {384400.0, 0.0, 0.0};
    const double r[3] = {7000.0, 0.0, 0.0};
    double a[3];
    ASSERT_EQ(KO_GRA_thirdBody(r, moon, 4903.0, a), 0);
    const double expected = 4903.0 * (1.0 / (377400.0 * 377400.0) - 1.0 / (384400.0 * 384400.0));
    EXPECT_NEAR(a[0], expected, 1e-15 * expected);
    EXPECT_EQ(a[1], 0.0);
    EXPECT_EQ(a[2], 0.0);

    const double centre[3] = {0.0, 0.0, 0.0};
    ASSERT_EQ(KO_GRA_thirdBody(centre, moon, 4903.0, a), 0);
    EXPECT_EQ(a[0], 0.0);
    EXPECT_EQ(KO_GRA_thirdBody(moon, moon, 4903.0, a), -1);
}

TEST(CowellThirdBody, SunTermOnTheSunLineIsTheTidalOne) {
    // A satellite 7000 km from the centre towards the Sun: the Sun's term is
    // 2 GM r / d^3 away from the Roraz to within r / d (5e-5).
    ko_test::FixedTime time(32.0, 0.3);
    kl_model_id model{nullptr};
    long ref = 1;
    double t = 100.25;
    double sun_ef[3], sun_vel[3], sun[3], sv[3];
    long ierr[1];
    ASSERT_EQ(kl_sun(&model, &time.id, &ref, &t, sun_ef, sun_vel, ierr), 0);
    long mode = 2, cs_in = RORAZ_FIXED, cs_out = GEO_MEAN_2000;
    ASSERT_EQ(kl_change_cart_cs(&model, &time.id, &mode, &cs_in, &cs_out, &ref, &t, sun_ef, sun_vel,
                                nullptr, sun, sv, nullptr),
              0);
    const double d = norm(sun) / 1000.0;
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = 7000.0 * sun[i] / norm(sun);
    const int32_t bodies[1] = {KO_COW_SUN};
    const double gm[1] = {1.327e11};
    double a[3];
    ASSERT_EQ(KO_cow_thirdbody(&model, &time.id, 1, bodies, gm, 1, t, r, a), 0);
    const double tidal = 2.0 * 1.327e11 * 7000.0 / (d * d * d);
    EXPECT_NEAR(norm(a) / tidal, 1.0, 1e-4);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i] / norm(a), r[i] / 7000.0, 1e-9);

    // The Sun and the Moon at the centre of the Roraz cancel exactly.
    const int32_t both[2] = {KO_COW_SUN, KO_COW_MOON};
    const double gms[2] = {1.327e11, 4903.0};
    const double centre[3] = {0.0, 0.0, 0.0};
    ASSERT_EQ(KO_cow_thirdbody(&model, &time.id, 2, both, gms, 1, t, centre, a), 0);
    EXPECT_EQ(norm(a), 0.0);

    kl_time_id none{nullptr};
    EXPECT_EQ(KO_cow_thirdbody(&model, &none, 2, both, gms, 1, t, r, a), -1);
}

TEST(CowellRadiation, DaySideShadowEdgeAndArea) {
    // 1e-3 (flux / c) A C / m with flux 1367 W/m^2, A 4 m^2, C 1.3, m 800 kg.
    const double sun[3] = {kAu, 0.0, 0.0};
    const double k = 1e-3 * (1367.0 / kC) * 4.0 * 1.3 / 800.0;
    const double R = 6378.136;
    const struct {
        const char *what;
        double p[3];
        double area;
        bool lit;
    } cases[] = {
        {"between the Sun and the Roraz", {7000.0, 0.0, 0.0}, 4.0, true},
        {"behind, 1 m inside the shadow", {-7000.0, R - 1e-3, 0.0}, 4.0, false},
        {"behind, 1 m outside the shadow", {-7000.0, 0.0, R + 1e-3}, 4.0, true},
        {"night side far from the axis", {-100.0, 7000.0, 0.0}, 4.0, true},
        {"no area", {7000.0, 0.0, 0.0}, 0.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        double a[3] = {1.0, 1.0, 1.0};
        ASSERT_EQ(KO_srp_refSurf(1367.0, 800.0, c.area, 1.3, sun, c.p, R, a), 0);
        if (!c.lit) {
            EXPECT_EQ(norm(a), 0.0);
            continue;
        }
        EXPECT_NEAR(norm(a) / k, 1.0, 1e-14);
        // Away from the Sun.
        const double u[3] = {c.p[0] - sun[0], c.p[1] - sun[1], c.p[2] - sun[2]};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a[i] / k, u[i] / norm(u), 1e-14);
    }
    double a[3];
    const double p[3] = {7000.0, 0.0, 0.0};
    EXPECT_EQ(KO_srp_refSurf(1367.0, 0.0, 4.0, 1.3, sun, p, R, a), -1);
}

TEST(CowellRadiation, FluxFallsAsTheInverseSquareOfTheSunDistance) {
    // Near perihelion (early January) and aphelion (early July) the pressure
    // is 1367 W/m^2 scaled by (1 AU / d)^2 with d the Sun's distance.
    ko_test::FixedTime time(32.0, 0.3);
    kl_model_id model{nullptr};
    for (double t : {3.0, 185.0}) {
        SCOPED_TRACE(t);
        long ref = 1;
        double sun_ef[3], sun_vel[3], sun[3], sv[3];
        long ierr[1];
        ASSERT_EQ(kl_sun(&model, &time.id, &ref, &t, sun_ef, sun_vel, ierr), 0);
        long mode = 2, cs_in = RORAZ_FIXED, cs_out = GEO_MEAN_2000;
        ASSERT_EQ(kl_change_cart_cs(&model, &time.id, &mode, &cs_in, &cs_out, &ref, &t, sun_ef,
                                    sun_vel, nullptr, sun, sv, nullptr),
                  0);
        const double d = norm(sun) / 1000.0 / kAu;
        double p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = 7000.0 * sun[i] / norm(sun);
        const int32_t central = KO_COW_RORAZ;
        const double radius = 6378.136, mass = 800.0, area = 4.0, coef = 1.3;
        double a[3];
        ASSERT_EQ(
            KO_cow_srp(&model, &time.id, &central, &ref, &t, &radius, &mass, &area, &coef, p, a),
            0);
        const double k = 1e-3 * (1367.0 / (d * d) / kC) * area * coef / mass;
        EXPECT_NEAR(norm(a) / k, 1.0, 1e-12);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a[i] / norm(a), -sun[i] / norm(sun), 1e-9);
    }
}

// Geodetic inputs of the model for a mean-of-2000 position (km) at time.
struct Geodetic {
    double lon, lat, alt;
};

Geodetic geodetic(kl_time_id *time_id, long ref, double t, const double pos[3]) {
    kl_model_id model{nullptr};
    long mode = 1, cs_in = GEO_MEAN_2000, cs_out = RORAZ_FIXED;
    double p[3] = {pos[0] * 1000.0, pos[1] * 1000.0, pos[2] * 1000.0};
    double ef[3];
    kl_change_cart_cs(&model, time_id, &mode, &cs_in, &cs_out, &ref, &t, p, nullptr, nullptr, ef,
                      nullptr, nullptr);
    Geodetic g{};
    long gmode = 1;
    kl_cart_to_geod(&model, &gmode, ef, nullptr, &g.lon, &g.lat, &g.alt, nullptr, nullptr, nullptr);
    return g;
}

TEST(CowellAtmosphere, DayOfYearOfTheUtcDate) {
    // The model gets the 1-based day of the UTC calendar date and UT of that
    // date, whatever the clock of the propagation.
    ko_test::FixedTime time(32.0, 0.3);
    const double tai_utc = 32.0 / 86400.0;
    const struct {
        const char *what;
        double utc;
        long doy;
    } cases[] = {
        {"2000-01-01 00:00", 0.0, 1},
        {"2000-12-31 23:00", 365.0 + 23.0 / 24.0, 366},
        {"2000-12-31 23:59:50 (TAI already in 2001)", 366.0 - 10.0 / 86400.0, 366},
        {"2001-01-01 03:00", 366.125, 1},
        {"2004-03-01 00:00", 1521.0, 61},
    };
    const double pos[3] = {4000.0, -3000.0, 4500.0};
    for (const auto &c : cases) {
        for (long ref : {1L, 0L}) {
            SCOPED_TRACE(std::string(c.what) + (ref == 1 ? " UTC" : " TAI"));
            const double t = ref == 1 ? c.utc : c.utc + tai_utc;
            kl_model_id model{nullptr};
            double rho = 0.0, temp = 0.0;
            ASSERT_EQ(KO_CENV_neutral_atmosphere(&model, &time.id, ref, pos, t, 15.0, 140.0, 150.0,
                                                 &rho, &temp),
                      0);
            const Geodetic g = geodetic(&time.id, ref, t, pos);
            const double frac = c.utc - std::floor(c.utc);
            double sec = frac * 86400.0;
            double stl = std::fmod(frac * 24.0 + g.lon / 15.0 + 48.0, 24.0);
            double alt = g.alt / 1000.0, lat = g.lat, lon = g.lon, f107a = 150.0, f107 = 140.0;
            const double ap[7] = {15.0, 0, 0, 0, 0, 0, 0};
            const long mass = 48;
            double d[8], tt[2];
            KO_gtd6_(&c.doy, &sec, &alt, &lat, &lon, &stl, &f107a, &f107, ap, &mass, d, tt);
            // The angles pass through radians with a truncated pi: 1e-12.
            EXPECT_NEAR(rho / (d[5] * 1000.0), 1.0, 1e-12);
            EXPECT_NEAR(temp / tt[1], 1.0, 1e-12);
        }
    }
}

// An activity record of constant tables (value at every month) or of the
// fixed values.
ko_cowell_activity activity(bool fixed, double begin, double f107, double ap) {
    ko_cowell_activity act{};
    std::strcpy(act.ap_path, fixed ? "none" : "ap.sga");
    std::strcpy(act.f107_path, fixed ? "none" : "f107.sga");
    act.f107.begin = act.ap.begin = begin;
    act.f107.default_value = 150.0;
    act.ap.default_value = 15.0;
    act.f107.count = act.ap.count = 24;
    for (int i = 0; i < 24; ++i) {
        act.f107.values[i] = f107;
        act.ap.values[i] = ap;
    }
    act.fixed_ap = 15.0;
    act.fixed_f107 = 150.0;
    act.fixed_f107_mean = 150.0;
    return act;
}

TEST(CowellAtmosphere, FixedActivityAndConstantTablesAgree) {
    ko_test::FixedTime time(32.0, 0.3);
    kl_model_id model{nullptr};
    const double pos[3] = {6778.0 * 0.6, 0.0, 6778.0 * 0.8};
    const double vel[3] = {0.0, 7.67, 0.0};
    const double mass = 1200.0, area = 12.0, coef = 2.2, t = 400.3;
    double fixed[3], tables[3], before[3];
    ko_cowell_activity a = activity(true, 0.0, 0.0, 0.0);
    ASSERT_EQ(
        KO_cow_drag(&model, &time.id, 1, "msis90", &t, &a, &mass, &area, &coef, pos, vel, fixed),
        0);
    a = activity(false, 0.0, 150.0, 15.0);
    ASSERT_EQ(
        KO_cow_drag(&model, &time.id, 1, "msis90", &t, &a, &mass, &area, &coef, pos, vel, tables),
        0);
    // Tables that begin after the time: their defaults (150, 15) stand for
    // every value and both means.
    a = activity(false, t + 100.0, 250.0, 80.0);
    ASSERT_EQ(
        KO_cow_drag(&model, &time.id, 1, "msis90", &t, &a, &mass, &area, &coef, pos, vel, before),
        0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tables[i], fixed[i]);
        EXPECT_EQ(before[i], fixed[i]);
    }
    // The same by hand from the density: 1/2 rho C_D (A/m) v^2 against v.
    double rho = 0.0, temp = 0.0;
    ASSERT_EQ(
        KO_CENV_neutral_atmosphere(&model, &time.id, 1, pos, t, 15.0, 150.0, 150.0, &rho, &temp),
        0);
    const double v = 7.67e3;
    EXPECT_NEAR(fixed[1] / (-0.5 * rho * coef * area / mass * v * v / 1000.0), 1.0, 1e-14);
    EXPECT_EQ(fixed[0], 0.0);
    EXPECT_EQ(fixed[2], 0.0);
    EXPECT_GT(rho, 1e-13); // about 400 km up
    EXPECT_LT(rho, 1e-10);

    const double no_area = 0.0;
    double zero[3];
    ASSERT_EQ(
        KO_cow_drag(&model, &time.id, 1, "msis90", &t, &a, &mass, &no_area, &coef, pos, vel, zero),
        0);
    EXPECT_EQ(norm(zero), 0.0);
    EXPECT_EQ(
        KO_cow_drag(&model, &time.id, 1, "jacchia", &t, &a, &mass, &area, &coef, pos, vel, zero),
        -1);
}

} // namespace
