// Standard atmosphere and refractivity.
#include "atmos/atmos_ids.h"
#include "kp_atmos.h"
#include "kp_err.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kelvo::kp;

constexpr double kR0 = 6356766.0;

double geometric(double z_km) {
    const double z = z_km * 1000.0;
    return z * kR0 / (kR0 - z);
}

TEST(KpStdAtm, UsStandardAtmosphere1976Table) {
    // US Standard Atmosphere 1976, Table I (geometric altitude, T in K, P in Pa
    // to the table's five digits), at heights away from the tropopause blend and
    // the entries just below the bases of layers 3 to 7.
    struct Row {
        double h, t, p, p_digit;
    } rows[] = {{0, 288.150, 101325, 1},         {5000, 255.676, 54048, 1},
                {10000, 223.252, 26500, 1},      {15000, 216.650, 12111, 1},
                {25000, 221.552, 2549.2, 0.1},   {30000, 226.509, 1197.0, 0.1},
                {40000, 250.350, 287.14, 0.01},  {50000, 270.650, 79.779, 0.001},
                {60000, 247.021, 21.959, 0.001}, {70000, 219.585, 5.2209, 1e-4},
                {80000, 198.639, 1.0524, 1e-4}};
    for (const Row &r : rows) {
        kp_atm_state a{};
        kl_err_struct err;
        ASSERT_EQ(KP_Std_Atm(0, &a, &err, r.h), 0) << r.h;
        EXPECT_NEAR(a.t, r.t, 1e-3) << r.h;
        EXPECT_NEAR(a.p, r.p, r.p_digit) << r.h; // the table's digits are cut, not rounded
    }
}

TEST(KpStdAtm, BlendAndShiftedBounds) {
    kp_atm_state a{}, b{};
    kl_err_struct err;
    ASSERT_EQ(KP_Std_Atm(1, &a, &err, 0.0), 0);
    EXPECT_EQ(a.t, 288.15);
    EXPECT_EQ(a.p, 101325.0);
    EXPECT_NEAR(a.dtdh, -0.0065, 1e-15);
    // Geopotential 10.9696 km: layer 1; just above, the arc, continuous in T to
    // 2e-7 K and in slope to 0.3 % (its stored constants are rounded).
    ASSERT_EQ(KP_Std_Atm(1, &a, &err, geometric(10.9696)), 0);
    EXPECT_NEAR(a.t, 216.8476, 1e-9);
    ASSERT_EQ(KP_Std_Atm(1, &b, &err, geometric(10.9696 + 1e-9)), 0);
    EXPECT_NEAR(b.t, a.t, 2e-7);
    EXPECT_NEAR(b.dtdh / a.dtdh, 1.0, 3e-3);
    EXPECT_NEAR(b.p, a.p, 0.01);
    // 11.2 km lies in the blend, at 216.65 K; just above it layer 2.
    ASSERT_EQ(KP_Std_Atm(1, &a, &err, geometric(11.2)), 0);
    EXPECT_NEAR(a.t, 216.65, 1e-7);
    EXPECT_NEAR(a.dtdh, 0.0, 1e-12);
    ASSERT_EQ(KP_Std_Atm(1, &b, &err, geometric(11.2 + 1e-9)), 0);
    EXPECT_NEAR(b.t, 216.65, 1e-12);
    EXPECT_NEAR(b.p, a.p, 0.01);
    // 19.9 km geopotential: layer 3 entered below its base, 0.1 K under 216.65.
    ASSERT_EQ(KP_Std_Atm(0, &a, &err, geometric(19.9)), 0);
    EXPECT_NEAR(a.t, 216.55, 1e-9);
    // 50.8 km: the top of layer 5 at 270.65 K; above it layer 6 starts 0.2 km
    // below its base, 0.56 K warmer.
    ASSERT_EQ(KP_Std_Atm(0, &a, &err, geometric(50.8)), 0);
    ASSERT_EQ(KP_Std_Atm(0, &b, &err, geometric(50.8 + 1e-9)), 0);
    EXPECT_NEAR(b.t - a.t, 0.56, 1e-6);
}

TEST(KpStdAtm, TopOfTheAtmosphereAndBadAltitudes) {
    kl_err_struct err;
    kp_atm_state a{1, 2, 3, 4};
    EXPECT_EQ(KP_Std_Atm(1, &a, &err, 85999.9), 0);
    a = {1, 2, 3, 4};
    EXPECT_EQ(KP_Std_Atm(1, &a, &err, 86000.0), 1);
    EXPECT_EQ(KP_Err_stored(std_atm::kId, std_atm::kOutside, &err), 1);
    EXPECT_EQ(a.p, 1.0); // untouched
    EXPECT_EQ(a.dtdh, 4.0);
    for (double h : {-1e-9, -100.0, std::nan("")}) {
        EXPECT_EQ(KP_Std_Atm(1, &a, &err, h), -1) << h;
        EXPECT_EQ(KP_Err_stored(std_atm::kId, std_atm::kNegativeAltitude, &err), 1);
        EXPECT_EQ(a.t, 2.0);
    }
    // The derivatives are written only when asked for.
    a = {1, 2, 3, 4};
    EXPECT_EQ(KP_Std_Atm(0, &a, &err, 1000.0), 0);
    EXPECT_EQ(a.dpdh, 3.0);
    EXPECT_EQ(a.dtdh, 4.0);

    kp_refr_index idx{7, 0, 0, 0, 7, 7};
    EXPECT_EQ(KP_Std_Ind_Ref(nullptr, &idx, &err, 1e9, 10.0, -20.0, 90000.0), 1);
    EXPECT_EQ(KP_Err_stored(std_ind_ref::kId, std_ind_ref::kOutside, &err), 1);
    EXPECT_EQ(idx.inside, 0);
    EXPECT_EQ(idx.lon, 10.0);
    EXPECT_EQ(idx.lat, -20.0);
    EXPECT_EQ(idx.alt, 90000.0);
    EXPECT_EQ(idx.n, 0.0);
    EXPECT_EQ(idx.dndh, 0.0);
    EXPECT_EQ(KP_Std_Ind_Ref(nullptr, &idx, &err, 1e9, 0, 0, -5.0), -1);
    EXPECT_EQ(KP_Err_stored(std_ind_ref::kId, std_ind_ref::kNegativeAltitude, &err), 1);
}

TEST(KpStdAtm, DerivativesMatchCentralDifferences) {
    // Central differences over +-0.5 m: truncation below 1e-6 relative on the
    // layers and 1e-5 on the tight tropopause arc (11.1 km), rounding about
    // 1e-11 per metre.
    for (double h :
         {500.0, 8000.0, 11100.0, 15000.0, 26000.0, 40000.0, 48000.0, 60000.0, 78000.0}) {
        kp_atm_state a{}, lo{}, hi{};
        kl_err_struct err;
        ASSERT_EQ(KP_Std_Atm(1, &a, &err, h), 0);
        ASSERT_EQ(KP_Std_Atm(0, &lo, &err, h - 0.5), 0);
        ASSERT_EQ(KP_Std_Atm(0, &hi, &err, h + 0.5), 0);
        EXPECT_NEAR(a.dtdh, hi.t - lo.t, 1e-5 * std::fabs(a.dtdh) + 1e-11) << h;
        EXPECT_NEAR(a.dpdh, hi.p - lo.p, 1e-6 * std::fabs(a.dpdh) + 1e-10) << h;

        kp_refr_index idx{}, ilo{}, ihi{};
        ASSERT_EQ(KP_Std_Ind_Ref(nullptr, &idx, &err, 3e14, 0, 0, h), 0);
        ASSERT_EQ(KP_Std_Ind_Ref(nullptr, &ilo, &err, 3e14, 0, 0, h - 0.5), 0);
        ASSERT_EQ(KP_Std_Ind_Ref(nullptr, &ihi, &err, 3e14, 0, 0, h + 0.5), 0);
        EXPECT_EQ(idx.inside, 1);
        EXPECT_NEAR(idx.dndh, ihi.n - ilo.n, 1e-6 * std::fabs(idx.dndh) + 1e-12) << h;
    }
}

TEST(KpEdlen, RadioAndOpticalRefractivity) {
    const kp_atm_state sea{101325.0, 288.15, 0, 0};
    kp_refr_index idx{};
    // Radio: the dispersion terms vanish, 272.62 ppm; Smith and Weintraub's dry
    // term 77.6 P(hPa) / T gives 272.87 ppm, within 0.1 %.
    KP_Edlen(0, &sea, &idx, 1e9);
    EXPECT_NEAR(idx.n, 272.62, 1e-4);
    const double smith_weintraub = 77.6 * 1013.25 / 288.15;
    EXPECT_NEAR(idx.n / smith_weintraub, 1.0, 1e-3);
    // 500 nm in vacuum: Edlen (1966), (n - 1) 1e8 = 8342.13 + 2406030 / (130 -
    // s^2) + 15997 / (38.9 - s^2), s = 2 per micrometre: 278.96 ppm.
    const double s2 = 4.0;
    const double edlen = (8342.13 + 2406030.0 / (130.0 - s2) + 15997.0 / (38.9 - s2)) / 100.0;
    KP_Edlen(0, &sea, &idx, 299792458.0 / 500e-9);
    EXPECT_NEAR(idx.n, edlen, 0.01);
    EXPECT_NEAR(edlen, 278.96, 0.005);
    // Scaled by P / T; the derivative follows both.
    const kp_atm_state half{101325.0 / 2, 288.15 * 2, 10.0, 0.5};
    KP_Edlen(1, &half, &idx, 1e9);
    EXPECT_NEAR(idx.n, 272.62 / 4, 1e-4);
    EXPECT_NEAR(idx.dndh,
                272.62 * (288.15 / 101325.0) * (half.t * half.dpdh - half.p * half.dtdh) /
                    (half.t * half.t),
                1e-9);
}

} // namespace
