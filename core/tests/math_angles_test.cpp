// Degree trigonometry and angle reduction.
#include "kl_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Expected values are the remainder of the angle by 2 pi brought into [0, 2 pi),
// as the standard-library fmod gives it exactly (the eraAnp convention), worked
// out once with a desk calculator and written as literals. Tolerance 1e-13 rad:
// the reduction subtracts whole turns counted in integers, which rounds at the
// last bits of the turn product (15 turns of 2 pi near 100 rad: ~1e-14).
struct Reduce {
    const char *what;
    double in;
    double out;
};

constexpr Reduce kTo2Pi[] = {
    {"zero stays", 0.0, 0.0},
    {"inside stays", 1.0, 1.0},
    {"just below 2 pi stays", 6.28, 6.28},
    {"2 pi maps to 0 (eraAnp gives 0 too)", kTwoPi, 0.0},
    {"-2 pi maps to 0", -kTwoPi, 0.0},
    {"-4 pi maps to 0", -2.0 * kTwoPi, 0.0},
    {"-pi maps to pi", -kPi, kPi},
    {"7 rad: one turn off", 7.0, 0.7168146928204138},
    {"100 rad: 15 turns off", 100.0, 5.7522203923062065},
    {"-100 rad: 16 turns on", -100.0, 0.5309649148733797},
    // Differs from eraAnp, which returns 2 pi itself: the sum rounds to 2 pi,
    // which this reduction maps to 0.
    {"tiny negative maps to 0", -1e-300, 0.0},
};

TEST(MathAngles, To2PiReducesIntoZeroToTwoPi) {
    for (const Reduce &c : kTo2Pi) {
        const double r = KL_to_2pi(c.in);
        EXPECT_NEAR(r, c.out, 1e-13) << c.what;
        EXPECT_GE(r, 0.0) << c.what;
        EXPECT_LT(r, kTwoPi) << c.what;
    }
    EXPECT_EQ(KL_to_2pi(1.0), 1.0) << "an angle in range comes back bit for bit";
}

TEST(MathAngles, ToPiReducesIntoMinusPiToPi) {
    const Reduce cases[] = {
        {"pi maps to -pi (eraAnpm also gives -pi)", kPi, -kPi},
        // eraAnpm(-pi) is +pi; here the interval is closed at -pi.
        {"-pi stays -pi", -kPi, -kPi},
        {"3 pi / 2 maps to -pi / 2", 1.5 * kPi, -0.5 * kPi},
        {"-3 pi / 2 maps to pi / 2", -1.5 * kPi, 0.5 * kPi},
        {"0.5 stays", 0.5, 0.5},
        {"100 rad", 100.0, 5.7522203923062065 - kTwoPi},
    };
    for (const Reduce &c : cases) {
        const double r = KL_to_pi(c.in);
        EXPECT_NEAR(r, c.out, 1e-13) << c.what;
        EXPECT_GE(r, -kPi) << c.what;
        EXPECT_LT(r, kPi) << c.what;
    }
}

TEST(MathAngles, DegreeReductionsGoThroughRadians) {
    // Whole turns in degrees come back as exactly 0; 370 deg leaves 10 deg up to
    // the rounding of the two conversion constants (1e-12 deg).
    const Reduce to360[] = {
        {"360", 360.0, 0.0},       {"-360", -360.0, 0.0}, {"720", 720.0, 0.0},
        {"370", 370.0, 10.0},      {"-90", -90.0, 270.0}, {"45 stays", 45.0, 45.0},
        {"-1e-300", -1e-300, 0.0},
    };
    for (const Reduce &c : to360)
        EXPECT_NEAR(KL_to_360(c.in), c.out, 1e-12) << "to_360 " << c.what;
    EXPECT_EQ(KL_to_360(360.0), 0.0);
    EXPECT_EQ(KL_to_360(720.0), 0.0);

    const Reduce to180[] = {
        {"180", 180.0, -180.0}, {"-180", -180.0, -180.0},    {"540", 540.0, -180.0},
        {"190", 190.0, -170.0}, {"-10 stays", -10.0, -10.0},
    };
    for (const Reduce &c : to180)
        EXPECT_NEAR(KL_to_180(c.in), c.out, 1e-12) << "to_180 " << c.what;
}

TEST(MathAngles, NearWholeTurnsTheResultStaysInRange) {
    // Counting whole turns in integers rounds the turn product: at k turns of
    // 2 pi the sum can land up to ~2e-9 rad below 0 or above 2 pi (e.g. at
    // -1e6 turns, -6283141.3248824356 rad). The result must still lie in
    // [0, 2 pi) and be the same angle as the exact remainder (fmod is exact),
    // within that rounding of the turn product: 4e-9 rad on the circle.
    int checked = 0;
    for (int k = -3000000; k <= 3000000; k += 997) {
        const double base = k * kTwoPi;
        for (double x : {base, std::nextafter(base, 1e300), std::nextafter(base, -1e300)}) {
            const double r = KL_to_2pi(x);
            ASSERT_GE(r, 0.0) << x;
            ASSERT_LT(r, kTwoPi) << x;
            double ref = std::fmod(x, kTwoPi);
            if (ref < 0.0) ref += kTwoPi;
            const double gap = std::fabs(r - ref);
            EXPECT_LE(std::fmin(gap, kTwoPi - gap), 4e-9) << x;
            const double p = KL_to_pi(x);
            ASSERT_GE(p, -kPi) << x;
            ASSERT_LT(p, kPi) << x;
            ++checked;
        }
    }
    EXPECT_GT(checked, 18000);
    // The same in degrees: 73270 whole turns below zero (-26377200 deg).
    for (double deg : {-26377200.0, -26244360.0, 26377200.0}) {
        const double r = KL_to_360(deg);
        EXPECT_GE(r, 0.0) << deg;
        EXPECT_LT(r, 360.0) << deg;
        EXPECT_LT(std::fmin(r, 360.0 - r), 1e-6) << deg << ": a whole number of turns";
    }
}

TEST(MathAngles, HugeAndNonFiniteAnglesAreHandled) {
    // Beyond about 1e9 whole turns the turn count no longer fits 32-bit integer
    // arithmetic; the reduction then takes the exact remainder (values as above).
    const Reduce huge[] = {
        {"1.2e10 rad", 1.2e10, 0.6455602426176554},
        {"-1.2e10 rad", -1.2e10, 5.637625064561931},
        {"1e15 rad", 1e15, 2.1486798353953063},
        {"1e300 rad", 1e300, 5.559758606652565},
    };
    for (const Reduce &c : huge) {
        const double r = KL_to_2pi(c.in);
        EXPECT_NEAR(r, c.out, 1e-12) << c.what;
        EXPECT_GE(r, 0.0) << c.what;
        EXPECT_LT(r, kTwoPi) << c.what;
        EXPECT_GE(KL_to_pi(c.in), -kPi) << c.what;
        EXPECT_LT(KL_to_pi(c.in), kPi) << c.what;
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {std::nan(""), inf, -inf}) {
        EXPECT_TRUE(std::isnan(KL_to_2pi(x))) << x;
        EXPECT_TRUE(std::isnan(KL_to_pi(x))) << x;
        EXPECT_TRUE(std::isnan(KL_to_360(x))) << x;
        EXPECT_TRUE(std::isnan(KL_to_180(x))) << x;
    }
}

TEST(MathAngles, DegreeTrigonometry) {
    struct Case {
        const char *what;
        double got;
        double want;
    };
    const Case cases[] = {
        {"sin 30", KL_degsin(30.0), 0.5},
        {"sin -90", KL_degsin(-90.0), -1.0},
        {"cos 60", KL_degcos(60.0), 0.5},
        {"cos 180", KL_degcos(180.0), -1.0},
        {"asin 0.5", KL_degasin(0.5), 30.0},
        {"acos -0.5", KL_degacos(-0.5), 120.0},
        {"atan2 second quadrant", KL_degatan2(1.0, -1.0), 135.0},
        {"atan2 third quadrant", KL_degatan2(-1.0, -1.0), -135.0},
        {"atan2 on the negative axis, -0", KL_degatan2(-0.0, -1.0), -180.0},
        {"atan2 on the negative axis, +0", KL_degatan2(0.0, -1.0), 180.0},
        // tan of the quotient of the two angles: tan(1 rad) = 1.5574077246549023.
        {"tan of a ratio", KL_degtan(45.0, 45.0), 1.5574077246549023},
        {"to_rad 180", KL_to_rad(180.0), kPi},
        {"to_deg pi", KL_to_deg(kPi), 180.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-12) << c.what;
}

TEST(MathAngles, InverseFunctionsClampWithOneMessage) {
    struct Case {
        double (*f)(double);
        double in;
        double want;
        const char *line;
    };
    const Case cases[] = {
        {KL_degasin, 1.5, 90.0, "ERROR in KL_degasin: arc-sine out of limits \n"},
        {KL_degasin, -3.0, -90.0, "ERROR in KL_degasin: arc-sine out of limits \n"},
        {KL_degacos, -2.0, 180.0, "ERROR in KL_degacos: arc-cosine out of limits \n"},
        {KL_degacos, 1.0000001, 0.0, "ERROR in KL_degacos: arc-cosine out of limits \n"},
        {KL_degacos, 1.0, 0.0, ""},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStderr();
        const double r = c.f(c.in);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NEAR(r, c.want, 1e-12) << c.in;
        EXPECT_EQ(err, c.line) << c.in;
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(std::isnan(KL_degasin(std::nan(""))));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "NaN passes without a message";
}

} // namespace
