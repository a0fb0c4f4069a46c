// Simulated mean orbits of an orbital change: the repeat-cycle fits and the
// osculating node of the fitted orbit.
#include "genstate/genstate_ids.h"
#include "kl_sat.h"
#include "ko_genstate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr long kGeneric = 60; /* catalogue index of satellite 200 */
constexpr long kMeo = 63;     /* medium-orbit slot: a and i ranges of zero width */

kl_kepl_elements start_elements(long index, double i) {
    const kl_sat_nominal *n = KL_Get_sat_nominal_orbit(index);
    return {0, 5, n->nom_semi_major_axis, n->nom_eccentricity, i, 0.0, n->nom_arg_perigee, 0.0};
}

TEST(GenstateFit, NodalTimeOfARepeatCycle) {
    EXPECT_DOUBLE_EQ(KO_nodal_time_from_mlst_drift(16, 231, 0.0), 16.0 / 231.0 * 86400.0);
    EXPECT_NEAR(KO_nodal_time_from_mlst_drift(16, 231, 86.4), 16.0 / 231.0 * 86400.0 / 0.999, 1e-9);
    EXPECT_DOUBLE_EQ(KO_nodal_time_from_mlst_drift(1, 14, 0.0), 86400.0 / 14.0);
}

TEST(GenstateFit, SunSynchronousRepeatOf16DaysAnd231Orbits) {
    // No MLST drift: the nodal period 16 x 86400 / 231 = 5984.415584 s and the
    // node turning with the mean Sun, 0.9856473 deg/day. The first-order J2
    // design of this repeat is a = 7118602 m, i = 98.354 deg (e 0.001165): the
    // fit, with J2^2, J3 and J4, lies within 30 m and 0.04 deg of it.
    kl_kepl_elements mean =
        start_elements(kGeneric, KL_Get_sat_nominal_orbit(kGeneric)->nom_inclination);
    kl_model_id none{nullptr};
    const double target = KO_nodal_time_from_mlst_drift(16, 231, 0.0);
    EXPECT_NEAR(target, 5984.415584, 5e-7);
    double t = 0, w = 0, j[2][2], s[2];
    ASSERT_EQ(KO_Genstate_sim_mlst_init(kGeneric, &none, 0.0, &mean, &t, target, &w, j, s), 0);
    ko_err_struct err;
    ASSERT_EQ(KO_Genstate_sim_mlst_Regula_Falsi(&none, 0.0, &mean, &t, target, &w, j, s, &err), 0);
    EXPECT_NEAR(t, 5984.415584, 5e-7);
    EXPECT_LT(std::fabs(t - target), 5e-11);
    EXPECT_NEAR(w * 86400.0, 0.9856473, 1e-8);
    EXPECT_NEAR(mean.a, 7118602.0, 30.0);
    EXPECT_NEAR(mean.i, 98.354, 0.04);
    EXPECT_EQ(none.id, nullptr);

    // The node of that orbit: the osculating argument of latitude is 0 there.
    kl_kepl_elements corr{}, osc{};
    ASSERT_EQ(KO_Genstate_sim_Second_it(&none, &mean, &corr, &osc, &err), 0);
    double nu = 0, ea = 0;
    kl_err_struct kerr;
    kl_kepl_elements check_corr{}, check_osc{};
    ASSERT_GE(KL_Mean_to_osc(&none, &mean, &check_corr, &check_osc, &kerr), 0);
    ASSERT_GE(KL_Kepler(check_osc.m, check_osc.e, &nu, &ea, &kerr), 0);
    EXPECT_NEAR(std::remainder(check_osc.w + nu, 360.0), 0.0, 1e-9);
    // Mean node 270 deg of mean anomaly from perigee 90: near M = 270.
    EXPECT_NEAR(mean.m, 270.0, 0.5);
}

TEST(GenstateFit, MlstDriftShiftsTheTargets) {
    // A drift of D s/day: the period lengthens by 1 / (1 - D / 86400) and the
    // node must gain D x 360 / (86400 + D) deg/day on the Sun.
    const double d = 30.0;
    kl_kepl_elements mean =
        start_elements(kGeneric, KL_Get_sat_nominal_orbit(kGeneric)->nom_inclination);
    kl_model_id none{nullptr};
    const double target = KO_nodal_time_from_mlst_drift(16, 231, d);
    double t = 0, w = 0, j[2][2], s[2];
    ASSERT_EQ(KO_Genstate_sim_mlst_init(kGeneric, &none, d, &mean, &t, target, &w, j, s), 0);
    ko_err_struct err;
    ASSERT_EQ(KO_Genstate_sim_mlst_Regula_Falsi(&none, d, &mean, &t, target, &w, j, s, &err), 0);
    EXPECT_LT(std::fabs(t - target), 5e-11);
    EXPECT_NEAR(w * 86400.0, 0.9856473 + d * 360.0 / (86400.0 + d), 1e-8);
}

TEST(GenstateFit, InclinationVariantDerivesTheDrift) {
    // At a given 66 deg, a 10-day, 127-orbit repeat: the axis alone is fitted,
    // the node's rate against the Sun giving rho, and the period T0 (1 + rho).
    const double t0 = 10.0 * 86400.0 / 127.0;
    kl_kepl_elements mean = start_elements(kGeneric, 66.0);
    kl_model_id none{nullptr};
    double t = 0, w = 0, slope = 0, s = 0, rho = 0;
    ASSERT_EQ(KO_Genstate_sim_incl_init(kGeneric, &none, &mean, &t, t0, &w, &slope, &s), 0);
    EXPECT_EQ(mean.a, KL_Get_sat_nominal_orbit(kGeneric)->max_semi_major_axis);
    ko_err_struct err;
    ASSERT_EQ(KO_Genstate_sim_incl_Regula_Falsi(&none, &mean, &t, t0, &w, &slope, &s, &rho, &err),
              0);
    const double wr = w * 86400.0 - 0.9856473;
    EXPECT_NEAR(rho, wr / (360.0 - wr), 1e-15);
    EXPECT_NEAR(t, t0 * (1.0 + rho), 1e-9);
    EXPECT_EQ(mean.i, 66.0);
    EXPECT_LT(rho, 0.0); // the node regresses at 66 deg: it falls behind the Sun
}

TEST(GenstateFit, RangesWithoutWidthAreRefused) {
    // The medium-orbit slot has minimum = nominal = maximum: no difference
    // quotient exists, and the fits refuse to start instead of working on 0/0.
    kl_kepl_elements mean = start_elements(kMeo, 55.0);
    kl_model_id none{nullptr};
    double t = -1, w = -1, j[2][2] = {{-1, -1}, {-1, -1}}, s[2] = {-1, -1}, slope = -1, r = -1;
    EXPECT_EQ(KO_Genstate_sim_mlst_init(kMeo, &none, 0.0, &mean, &t, 43082.0, &w, j, s), -1);
    EXPECT_EQ(KO_Genstate_sim_incl_init(kMeo, &none, &mean, &t, 43082.0, &w, &slope, &r), -1);
    EXPECT_EQ(t, -1.0);
    EXPECT_EQ(KO_Genstate_sim_mlst_init(64, &none, 0.0, &mean, &t, 43082.0, &w, j, s), -1);
}

} // namespace
