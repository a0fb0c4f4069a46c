/* Kepler's equation and the element/cartesian kernels. */
#include "kepl/kepl_ids.h"
#include "kepl_test_support.h"
#include "kl_math.h"
#include "kl_model.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvo::kl;
using kepl_test::codes_of;
using kepl_test::kModel;

namespace {

constexpr double kD2R = 0.017453292519943295;

/* The solution satisfies Kepler's equation and the true anomaly agrees with
 * the eccentric anomaly through cos nu = (cos E - e) / (1 - e cos E) and
 * sin nu = sqrt(1 - e^2) sin E / (1 - e cos E), independently of the half-angle
 * form the solver uses. */
TEST(KeplerEquation, SolvesAcrossAnomaliesAndEccentricities) {
    const double cases[][2] = {{0.0, 0.0},     {90.0, 0.0},   {359.9, 0.1}, {180.0, 0.5},
                               {10.0, 0.9},    {-30.0, 0.3},  {725.0, 0.2}, {1.0, 0.99},
                               {179.0, 0.999}, {45.0, 1e-12}, {300.0, 0.7}};
    for (const auto &c : cases) {
        const double M = c[0], e = c[1];
        double nu = -1.0, E = -1.0;
        kl_err_struct err;
        ASSERT_EQ(KL_Kepler(M, e, &nu, &E, &err), 0) << M << " " << e;
        ASSERT_GE(nu, 0.0);
        ASSERT_LT(nu, 360.0);
        ASSERT_GE(E, 0.0);
        ASSERT_LT(E, 360.0);
        const double Er = E * kD2R;
        /* 1e-12 rad: the solver stops at a correction of 1e-13 rad. */
        EXPECT_NEAR(std::remainder(Er - e * std::sin(Er) - M * kD2R, 2.0 * M_PI), 0.0, 1e-12)
            << M << " " << e;
        const double den = 1.0 - e * std::cos(Er);
        const double nu_ref =
            std::atan2(std::sqrt(1.0 - e * e) * std::sin(Er) / den, (std::cos(Er) - e) / den);
        EXPECT_NEAR(std::remainder(nu * kD2R - nu_ref, 2.0 * M_PI), 0.0, 1e-12) << M << " " << e;
    }
}

TEST(KeplerEquation, RefusesEccentricitiesOutsideTheEllipse) {
    struct Case {
        double e;
        long status;
        int code;
    };
    const Case cases[] = {{-1e-14, -1, kepler::kEccNegative},
                          {1.0, -1, kepler::kEccNotElliptic},
                          {1.0 - 1e-16, -1, kepler::kEccNotElliptic},
                          {1.5, -1, kepler::kEccNotElliptic}};
    for (const Case &c : cases) {
        double nu = 0, E = 0;
        kl_err_struct err;
        EXPECT_EQ(KL_Kepler(10.0, c.e, &nu, &E, &err), c.status) << c.e;
        EXPECT_EQ(err.func_id, kepler::kId);
        EXPECT_EQ(codes_of(err), std::vector<int>{c.code}) << c.e;
    }
    /* A rounding-level negative eccentricity is a circle: nu = E = M. */
    double nu = 0, E = 0;
    kl_err_struct err;
    EXPECT_EQ(KL_Kepler(123.0, -5e-16, &nu, &E, &err), 0);
    EXPECT_DOUBLE_EQ(nu, 123.0);
    EXPECT_DOUBLE_EQ(E, 123.0);
}

/* Near e = 1 and M = 0 Newton's method from E0 = M + e sin M creeps; after 20
 * passes the warning carries the last correction, and the results are those of
 * the last iterate, still close to a root. */
TEST(KeplerEquation, WarnsWithTheLastCorrectionWhenNotConverged) {
    double nu = 0, E = 0;
    kl_err_struct err;
    ASSERT_EQ(KL_Kepler(1e-7, 1.0 - 1e-14, &nu, &E, &err), 1);
    ASSERT_EQ(codes_of(err), std::vector<int>{kepler::kNoConvergence});
    EXPECT_GT(err.params[0].d, 1e-13);
    EXPECT_GE(E, 0.0);
    EXPECT_LT(E, 360.0);
}

/* State -> elements -> state reproduces the state: position and velocity to
 * 1e-9 of their magnitudes (rounding of the conversions is ~1e-15; 1e-9 leaves
 * room for the ill-conditioned angles of near-circular orbits). */
TEST(KeplCartesian, StateRoundTripsThroughElements) {
    struct Case {
        const char *what;
        double pos[3], vel[3];
    };
    const Case cases[] = {
        {"inclined eccentric", {6524834.0, 6862875.0, 6448296.0}, {4901.327, 5533.756, -1976.341}},
        {"near circular LEO", {7000e3, 0.0, 0.0}, {0.0, 1040.0, 7476.0}},
        {"polar", {0.0, 7200e3, 0.0}, {0.0, 0.0, 7440.0}},
        {"polar at the pole", {0.0, 0.0, -7200e3}, {7100.0, 0.0, 0.0}},
        {"retrograde", {-5000e3, 4000e3, 2000e3}, {-3000.0, -5500.0, 1500.0}},
        {"equatorial eccentric", {7000e3, 1000e3, 0.0}, {-1000.0, 8200.0, 0.0}},
        {"equatorial retrograde eccentric", {7000e3, 1000e3, 0.0}, {1000.0, -8200.0, 0.0}},
        {"highly eccentric", {6678e3, 0.0, 0.0}, {0.0, 7000.0, 7000.0}},
        {"geostationary", {42164e3, 1000.0, 0.0}, {-0.1, 3074.66, 0.5}},
    };
    for (const Case &c : cases) {
        const auto pos = kepl_test::one_based(c.pos);
        const auto vel = kepl_test::one_based(c.vel);
        kl_kepl_elements el;
        kl_err_struct err;
        ASSERT_GE(kepl::car_kep(kModel, pos.data(), vel.data(), 3, &el, &err), 0) << c.what;
        EXPECT_EQ(el.frame, 3);
        EXPECT_EQ(el.kind, 0);
        double p[4], v[4], a[4];
        ASSERT_GE(kepl::kep_car(kModel, &el, p, v, a, &err), 0) << c.what;
        const double rn = std::hypot(c.pos[0], c.pos[1], c.pos[2]);
        const double vn = std::hypot(c.vel[0], c.vel[1], c.vel[2]);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(p[k], pos[k], 1e-9 * rn) << c.what << " pos " << k;
            EXPECT_NEAR(v[k], vel[k], 1e-9 * vn) << c.what << " vel " << k;
        }
    }
}

/* Vallado, Fundamentals of Astrodynamics and Applications, example 2-5 (RV2COE):
 * r = (6524.834, 6862.875, 6448.296) km, v = (4.901327, 5.533756, -1.976341)
 * km/s with mu = 398600.4418 km^3/s^2 give a = 36127.343 km, e = 0.832853,
 * i = 87.870, raan = 227.898, w = 53.38, nu = 92.335 deg. Tolerances follow the
 * printed digits. */
TEST(KeplCartesian, ElementsMatchAPublishedExample) {
    const kepl::Consts c{6378136.0, 3.986004418e14, 0.001082626};
    const double pos[4] = {0, 6524834.0, 6862875.0, 6448296.0};
    const double vel[4] = {0, 4901.327, 5533.756, -1976.341};
    kl_kepl_elements el;
    kl_err_struct err;
    ASSERT_EQ(kepl::car_kep(c, pos, vel, 5, &el, &err), 0);
    EXPECT_NEAR(el.a, 36127343.0, 10.0);
    EXPECT_NEAR(el.e, 0.832853, 1e-6);
    EXPECT_NEAR(el.i, 87.870, 1e-3);
    EXPECT_NEAR(el.raan, 227.898, 1e-3);
    EXPECT_NEAR(el.w, 53.38, 1e-2);
    /* M from nu = 92.335 deg through E: tan(E/2) = sqrt((1-e)/(1+e)) tan(nu/2). */
    const double e = 0.832853, nu = 92.335 * kD2R;
    const double E = 2.0 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu / 2));
    EXPECT_NEAR(el.m, (E - e * std::sin(E)) / kD2R, 2e-3);
}

/* The acceleration of the element state is the point-mass plus J2 gravity,
 * checked against the cartesian gradient form of the J2 potential. */
TEST(KeplCartesian, AccelerationIsTwoBodyPlusJ2) {
    const double sets[][6] = {{7000e3, 0.01, 51.6, 30.0, 60.0, 10.0},
                              {7078e3, 0.001, 98.2, 200.0, 90.0, 300.0},
                              {26560e3, 0.7, 63.4, 300.0, 270.0, 5.0},
                              {8000e3, 0.1, 0.0, 0.0, 45.0, 100.0}};
    for (const auto &s : sets) {
        kl_kepl_elements el;
        KL_Set_kepl_elements(0, 5, s, &el);
        double p[4], v[4], a[4];
        kl_err_struct err;
        ASSERT_EQ(kepl::kep_car(kModel, &el, p, v, a, &err), 0);
        const auto ref = kepl_test::j2_gravity(p + 1, kModel);
        const double scale = std::hypot(ref[0], ref[1], ref[2]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(a[k + 1], ref[k], 1e-13 * scale) << s[0];
    }
}

TEST(KeplCartesian, ElementInputsOutsideAnEllipseAreRefused) {
    struct Case {
        double a, e;
        int code;
    };
    const Case cases[] = {{0.0, 0.1, kep_car::kSmaNotPositive},
                          {-7000e3, 0.1, kep_car::kSmaNotPositive},
                          {7000e3, -1e-14, kep_car::kEccNegative},
                          {7000e3, 1.0, kep_car::kEccNotElliptic}};
    for (const Case &c : cases) {
        const double s[6] = {c.a, c.e, 10, 20, 30, 40};
        kl_kepl_elements el;
        KL_Set_kepl_elements(0, 5, s, &el);
        double p[4], v[4], a[4];
        kl_err_struct err;
        EXPECT_EQ(kepl::kep_car(kModel, &el, p, v, a, &err), -1);
        EXPECT_EQ(codes_of(err), std::vector<int>{c.code}) << c.a << " " << c.e;
    }
    /* A rounding-level negative eccentricity becomes 0 in the caller's record. */
    const double s[6] = {7000e3, -5e-16, 10, 20, 30, 40};
    kl_kepl_elements el;
    KL_Set_kepl_elements(0, 5, s, &el);
    double p[4], v[4], a[4];
    kl_err_struct err;
    EXPECT_EQ(kepl::kep_car(kModel, &el, p, v, a, &err), 0);
    EXPECT_EQ(el.e, 0.0);
    EXPECT_NEAR(std::hypot(p[1], p[2], p[3]), 7000e3, 1e-6);

    /* Kepler's non-convergence becomes this function's warning, with its value */
    const double near_one[6] = {7000e3, 1.0 - 1e-14, 10, 20, 30, 1e-7};
    KL_Set_kepl_elements(0, 5, near_one, &el);
    EXPECT_EQ(kepl::kep_car(kModel, &el, p, v, a, &err), 1);
    EXPECT_EQ(codes_of(err), std::vector<int>{kep_car::kKeplerNotConverged});
    EXPECT_GT(err.params[0].d, 1e-13);

    double acc[4];
    EXPECT_EQ(kepl::j2_acc(kModel, 0.0, 10.0, 20.0, acc, &err), -1);
    EXPECT_EQ(codes_of(err), std::vector<int>{j2_acc::kZeroRadius});
}

/* Unit constants (R = GM = 1) make circular states exact: r = 1, v = 1 give
 * 1/a = 1 and e^2 = 0 with no rounding. */
TEST(KeplCartesian, DegenerateOrbitsWarnAndKeepTheirAngles) {
    const kepl::Consts unit{1.0, 1.0, 0.001};
    struct Case {
        const char *what;
        double pos[3], vel[3];
        std::vector<int> codes;
        double i, raan, w, m;
    };
    const Case cases[] = {
        {"circular equatorial",
         {0, 1, 0},
         {-1, 0, 0},
         {car_kep::kEquatorial, car_kep::kCircular},
         0,
         0,
         0,
         90},
        {"circular equatorial retrograde",
         {0, 1, 0},
         {1, 0, 0},
         {car_kep::kEquatorial, car_kep::kCircular},
         180,
         0,
         0,
         270},
        {"circular polar", {0, 0, 1}, {0, 1, 0}, {car_kep::kCircular}, 90, 270, 0, 90},
        /* perigee at (0.5, 0.5 sqrt 3): longitude 60 deg kept in w */
        {"equatorial eccentric",
         {0.25, 0.4330127018922193, 0},
         {-1.5 * 0.8660254037844386, 1.5 * 0.5, 0},
         {car_kep::kEquatorial},
         0,
         0,
         60,
         0},
        {"equatorial retrograde eccentric",
         {0.25, 0.4330127018922193, 0},
         {1.5 * 0.8660254037844386, -1.5 * 0.5, 0},
         {car_kep::kEquatorial},
         180,
         0,
         300,
         0},
    };
    for (const Case &c : cases) {
        const auto pos = kepl_test::one_based(c.pos);
        const auto vel = kepl_test::one_based(c.vel);
        kl_kepl_elements el;
        kl_err_struct err;
        EXPECT_EQ(kepl::car_kep(unit, pos.data(), vel.data(), 5, &el, &err), 1) << c.what;
        EXPECT_EQ(codes_of(err), c.codes) << c.what;
        EXPECT_EQ(el.i, c.i) << c.what;
        EXPECT_NEAR(el.raan, c.raan, 1e-12) << c.what;
        EXPECT_NEAR(el.w, c.w, 1e-9) << c.what;
        EXPECT_NEAR(std::remainder(el.m - c.m, 360.0), 0.0, 1e-9) << c.what;
    }
}

TEST(KeplCartesian, StatesWithoutAnEllipseAreRefused) {
    const kepl::Consts unit{1.0, 1.0, 0.001};
    struct Case {
        const char *what;
        kepl::Consts c;
        double pos[3], vel[3];
        int code;
    };
    const Case cases[] = {
        {"negative GM", {1.0, -1.0, 0.0}, {1, 0, 0}, {0, 1, 0}, car_kep::kMuNegative},
        {"at the centre", unit, {0, 0, 0}, {0, 1, 0}, car_kep::kZeroRadius},
        {"at rest", unit, {1, 0, 0}, {0, 0, 0}, car_kep::kZeroSpeed},
        {"parabolic", unit, {1, 0, 0}, {0, std::sqrt(2.0), 0}, car_kep::kSmaUndefined},
        {"hyperbolic", unit, {1, 0, 0}, {0, 2, 0}, car_kep::kSmaUndefined},
    };
    for (const Case &c : cases) {
        const auto pos = kepl_test::one_based(c.pos);
        const auto vel = kepl_test::one_based(c.vel);
        kl_kepl_elements el;
        kl_err_struct err;
        EXPECT_EQ(kepl::car_kep(c.c, pos.data(), vel.data(), 5, &el, &err), -1) << c.what;
        EXPECT_EQ(codes_of(err), std::vector<int>{c.code}) << c.what;
    }
}

} // namespace

namespace {

/* The KL_ functions read R, GM and J2 from the model id: with an empty handle
 * (a default model made and closed for the call, the handle left empty) and
 * with an initialised model they give the kernels' results on the default
 * constants, bit for bit. */
TEST(KeplModel, FunctionsReadTheRorazBlockOfTheModel) {
    kl_model_id empty{nullptr}, model{nullptr};
    long mode = 0, ierr[1];
    ASSERT_EQ(kl_model_init(&mode, nullptr, &model, ierr), 0);
    const double s[6] = {7078e3, 0.001, 98.2, 10.0, 90.0, 200.0};
    for (kl_model_id *h : {&empty, &model}) {
        void *const before = h->id;
        kl_kepl_elements el, back, ref_el, mean, corr, osc;
        KL_Set_kepl_elements(0, 4, s, &el);
        ref_el = el;
        double pos[4], vel[4], acc[4], rp[4], rv[4], ra[4];
        kl_cs_state st{0, {0, pos, vel, acc}};
        kl_err_struct err;
        ASSERT_EQ(KL_Kep_Car(h, &el, &st, &err), 0);
        EXPECT_EQ(st.frame, 4);
        EXPECT_EQ(st.vec.order, 2);
        ASSERT_EQ(kepl::kep_car(kModel, &ref_el, rp, rv, ra, &err), 0);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(pos[k], rp[k]);
            EXPECT_EQ(vel[k], rv[k]);
            EXPECT_EQ(acc[k], ra[k]);
        }
        ASSERT_EQ(KL_Car_Kep(h, &st, &back, &err), 0);
        EXPECT_EQ(back.frame, 4);
        EXPECT_NEAR(back.a, s[0], 1e-6);

        ASSERT_EQ(KL_Mean_to_osc(h, &el, &corr, &osc, &err), 0);
        kl_kepl_elements ref_corr, ref_osc;
        ASSERT_EQ(kepl::mean_to_osc(kModel, &el, &ref_corr, &ref_osc, &err), 0);
        EXPECT_EQ(osc.a, ref_osc.a);
        EXPECT_EQ(corr.m, ref_corr.m);
        osc.kind = 0;
        ASSERT_EQ(KL_Osc_to_mean(h, &osc, &mean, &err), 0);
        EXPECT_NEAR(mean.a, s[0], 1e-6);

        double j2[4], ref_j2[4];
        ASSERT_EQ(KL_J2_Acc(h, 7e6, 50.0, 30.0, j2, &err), 0);
        ASSERT_EQ(kepl::j2_acc(kModel, 7e6, 50.0, 30.0, ref_j2, &err), 0);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(j2[k], ref_j2[k]);
        EXPECT_EQ(h->id, before);
    }
    EXPECT_EQ(kl_model_close(&model, ierr), 0);
}

} // namespace
