// Along-orbit correction of the mean-Keplerian model: the table's given rows
// and its range, the harmonic sums over the node longitude and the Chebyshev
// series.
#include "ko_mko.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

TEST(MkoCorrection, KnownRowsOfTheTable) {
    const struct {
        int n, row;
        double v[6];
    } rows[] = {
        {0, 0, {0.00168745, 0.0106363, -0.00537253, -1.11883e-05, 6.08682e-07, 3.63335e-07}},
        {0, 1, {0.00758385, 0.0582003, 0.021979, -5.74198e-05, -5.99866e-06, 1.43434e-06}},
        {0, 2, {0.0386211, 0.00977964, -0.00210573, -1.11511e-05, -1.97402e-05, -2.70424e-06}},
        {1, 0, {-0.000290898, -0.0474748, -0.000352604, 4.92971e-05, 9.87791e-08, 6.33823e-07}},
        {24,
         50,
         {-6.56147e-05, -0.000559741, -1.11149e-05, 6.14479e-07, 3.08183e-08, -7.92317e-08}},
    };
    for (const auto &r : rows)
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(KO_Mko_table_entry(r.n, r.row, j), r.v[j]) << r.n << " " << r.row << " " << j;
    // Every other entry is fitted: none is zero, all within the 0.64 of the
    // fit's largest value (0.6412, an order-0 entry).
    for (int n = 0; n < 25; ++n)
        for (int row = 0; row < 51; ++row)
            for (int j = 0; j < 6; ++j) {
                const double v = KO_Mko_table_entry(n, row, j);
                EXPECT_NE(v, 0.0) << n << " " << row << " " << j;
                EXPECT_LT(std::fabs(v), 0.645) << n << " " << row << " " << j;
            }
    EXPECT_EQ(KO_Mko_table_entry(25, 0, 0), 0.0);
    EXPECT_EQ(KO_Mko_table_entry(0, 51, 0), 0.0);
    EXPECT_EQ(KO_Mko_table_entry(0, 0, 6), 0.0);
}

TEST(MkoCorrection, HarmonicSumsOverTheNodeLongitude) {
    // Against the sums of the table's rows with sin and cos taken directly:
    // the angle-addition recurrence has run 24 times by the 25th harmonic
    // (1e-13 of the sum of the terms' sizes).
    for (double lambda : {0.0, 30.0, -123.4, 271.8}) {
        double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER];
        KO_Mko_correction_coefficients(lambda, coef);
        for (int j = 0; j < 6; ++j)
            for (int n = 0; n < 25; ++n) {
                double sum = KO_Mko_table_entry(n, 0, j), size = std::fabs(sum);
                for (int m = 0; m < 25; ++m) {
                    const double s = KO_Mko_table_entry(n, 2 * m + 1, j) *
                                     std::sin((m + 1) * lambda * kDeg),
                                 c = KO_Mko_table_entry(n, 2 * m + 2, j) *
                                     std::cos((m + 1) * lambda * kDeg);
                    sum += s + c;
                    size += std::fabs(s) + std::fabs(c);
                }
                EXPECT_NEAR(coef[j][n], sum, 1e-13 * size) << lambda << " " << j << " " << n;
            }
    }
}

TEST(MkoCorrection, ChebyshevSeriesAlongTheOrbitFrame) {
    // Radial along x, velocity along y: R = x, A = y, C = z. One coefficient at
    // a time, of order n, gives 1000 U_n(x) m (m/s) along its axis, U_n the
    // Chebyshev polynomial of the second kind: sin((n+1) t) / sin t at x = cos t.
    const double period = 6000.0;
    for (int n : {0, 1, 2, 7, 24}) {
        for (int j = 0; j < 6; ++j) {
            double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER] = {};
            coef[j][n] = 1.0;
            const double dt = 1500.0; // x = 0.125
            const double th = std::acos(0.125);
            const double un = std::sin((n + 1) * th) / std::sin(th);
            double pos[3] = {7.0e6, 0.0, 0.0}, vel[3] = {0.0, 7.5e3, 0.0};
            KO_Mko_add_correction(coef, dt, period, pos, vel);
            double expected_pos[3] = {7.0e6, 0.0, 0.0}, expected_vel[3] = {0.0, 7.5e3, 0.0};
            if (j < 3)
                expected_pos[j] += 1000.0 * un;
            else
                expected_vel[j - 3] += 1000.0 * un;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(pos[k], expected_pos[k], 1e-9) << n << " " << j << " " << k;
                EXPECT_NEAR(vel[k], expected_vel[k], 1e-9) << n << " " << j << " " << k;
            }
        }
    }
    // A retrograde, tilted state: the three axes stay orthonormal, R x A = C.
    double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER] = {};
    coef[1][0] = 0.001; // 1 m along-track
    double pos[3] = {4.0e6, -3.0e6, 4.8e6}, vel[3] = {-2.0e3, -5.0e3, -1.5e3};
    const double before[3] = {pos[0], pos[1], pos[2]};
    KO_Mko_add_correction(coef, 0.0, 6000.0, pos, vel);
    const double d[3] = {pos[0] - before[0], pos[1] - before[1], pos[2] - before[2]};
    EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 1.0, 1e-9);
    // Normal to R, within the rounding of differences of 4e6 m coordinates.
    const double rn =
        std::sqrt(before[0] * before[0] + before[1] * before[1] + before[2] * before[2]);
    EXPECT_NEAR((d[0] * before[0] + d[1] * before[1] + d[2] * before[2]) / rn, 0.0, 1e-8);
    EXPECT_GT(d[0] * vel[0] + d[1] * vel[1] + d[2] * vel[2], 0.0); // with the motion
}

} // namespace
