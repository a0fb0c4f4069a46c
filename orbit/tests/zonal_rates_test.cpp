// Secular rates of mean elements under J2, J3 and J4 and the nodal period,
// against Brouwer's secular theory and the Keplerian limit.
#include "ko_nodal.h"
#include "nodal/nodal_ids.h"
#include "zonal_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace vxl = kelvo::ko::var_x_long;
namespace np = kelvo::ko::nodal_period;

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;
/* Default Roraz constants of the model id. */
constexpr ko_zonal_constants kRoraz = {6378136.0, 3.9860044e14, 0.001082626, -2.536e-6, -1.623e-6};

struct Rates {
    double r[KO_EL_COUNT], adv[KO_EL_COUNT];
    long status;
};

Rates rates_of(const ko_zonal_constants &k, double a, double e, double i, double w, double dt = 0.0,
               double raan = 10.0, double m = 20.0) {
    const double mean[KO_EL_COUNT] = {a, e, i, raan, w, m};
    Rates out{};
    ko_err_struct err;
    out.status = KO_Zonal_secular_rates(&k, mean, dt, out.r, out.adv, &err);
    return out;
}

/* Brouwer's secular node and perigee rates (rad/s) to J2^2 and J4, written in
 * his variables: gamma2' = J2 R^2 / (2 p^2), gamma4' = -3 J4 R^4 / (8 p^4),
 * theta = cos i (Brouwer 1959, eqs. for h' and g'). */
void brouwer(const ko_zonal_constants &k, double a, double e, double i, double *node,
             double *perigee) {
    const double n = std::sqrt(k.gm / (a * a * a)), eta = std::sqrt(1.0 - e * e);
    const double p = a * eta * eta, eta2 = eta * eta;
    const double g2 = k.j2 * k.radius * k.radius / (2.0 * p * p);
    const double g4 = -3.0 * k.j4 * std::pow(k.radius / p, 4) / 8.0;
    const double th = std::cos(i * kDeg), t2 = th * th, t4 = t2 * t2;
    *node =
        n *
        (-3.0 * g2 * th +
         3.0 / 8.0 * g2 * g2 *
             ((-5.0 + 12.0 * eta + 9.0 * eta2) * th + (-35.0 - 36.0 * eta - 5.0 * eta2) * th * t2) +
         5.0 / 4.0 * g4 * (5.0 - 3.0 * eta2) * th * (3.0 - 7.0 * t2));
    *perigee =
        n * (-1.5 * g2 * (1.0 - 5.0 * t2) +
             3.0 / 32.0 * g2 * g2 *
                 (-35.0 + 24.0 * eta + 25.0 * eta2 + (90.0 - 192.0 * eta - 126.0 * eta2) * t2 +
                  (385.0 + 360.0 * eta + 45.0 * eta2) * t4) +
             5.0 / 16.0 * g4 *
                 (21.0 - 9.0 * eta2 + (-270.0 + 126.0 * eta2) * t2 + (385.0 - 189.0 * eta2) * t4));
}

TEST(ZonalRates, AveragedOverPerigeeTheyAreBrouwersSecularRates) {
    // omega = 45, 135, 225, 315 deg cancel every sin(omega), cos(omega) and
    // cos(2 omega) term, leaving the secular part. Relative 1e-12: both sides
    // are the same polynomials to rounding (away from the critical inclination,
    // where the perigee rate vanishes).
    const struct {
        double a, e, i;
    } orbits[] = {{7.077e6, 0.001, 98.19}, {7.2e6, 0.05, 63.0}, {2.6e7, 0.7, 56.0},
                  {7.0e6, 0.01, 30.0},     {4.2e7, 0.2, 150.0}, {6.9e6, 1e-4, 89.0}};
    for (const auto &o : orbits) {
        double node = 0.0, perigee = 0.0;
        for (double w : {45.0, 135.0, 225.0, 315.0}) {
            const Rates r = rates_of(kRoraz, o.a, o.e, o.i, w);
            ASSERT_EQ(r.status, 0);
            node += r.r[KO_EL_RAAN] * kDeg / 4.0;
            perigee += r.r[KO_EL_AOP] * kDeg / 4.0;
            EXPECT_EQ(r.r[KO_EL_A], 0.0);
        }
        double bn = 0.0, bp = 0.0;
        brouwer(kRoraz, o.a, o.e, o.i, &bn, &bp);
        EXPECT_NEAR(node / bn, 1.0, 1e-12) << o.a << " " << o.e << " " << o.i;
        EXPECT_NEAR(perigee / bp, 1.0, 1e-12) << o.a << " " << o.e << " " << o.i;
    }
}

TEST(ZonalRates, WithoutZonalsTheNodalPeriodIsKeplers) {
    const ko_zonal_constants kepler = {6378136.0, 3.9860044e14, 0.0, 0.0, 0.0};
    const double a = 7.077e6;
    const Rates r = rates_of(kepler, a, 0.001, 98.19, 90.0);
    ASSERT_EQ(r.status, 0);
    for (int k : {KO_EL_E, KO_EL_I, KO_EL_RAAN, KO_EL_AOP})
        EXPECT_EQ(r.r[k], 0.0);
    double t = 0.0;
    ko_err_struct err;
    ASSERT_EQ(KO_Nodal_Period_of_rates(r.r[KO_EL_AOP], r.r[KO_EL_M], &t, &err), 0);
    EXPECT_NEAR(t, 2.0 * kPi * std::sqrt(a * a * a / kepler.gm), 1e-10);
}

TEST(ZonalRates, SunSynchronousExample) {
    // a = 7077 km, e = 0.001, i = 98.19 deg, omega = 90 deg: the node turns
    // about 0.98351 deg/day (the Sun's 0.9856 within J2's sensitivity) and the
    // nodal period, about 5932.124 s, exceeds the Keplerian 5924.951 s.
    const Rates r = rates_of(kRoraz, 7.077e6, 0.001, 98.19, 90.0);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.r[KO_EL_RAAN] * 86400.0, 0.98351, 5e-6);
    double t = 0.0;
    ko_err_struct err;
    ASSERT_EQ(KO_Nodal_Period_of_rates(r.r[KO_EL_AOP], r.r[KO_EL_M], &t, &err), 0);
    EXPECT_NEAR(t, 5932.124, 5e-4);
}

TEST(ZonalRates, AdvanceKeepsAnglesInRange) {
    // dt = 0: the elements themselves, angles brought into [0, 360).
    Rates r = rates_of(kRoraz, 7.077e6, 0.001, 98.19, -90.0, 0.0, 370.0, -20.0);
    ASSERT_EQ(r.status, 0);
    const double expected0[KO_EL_COUNT] = {7.077e6, 0.001, 98.19, 10.0, 270.0, 340.0};
    for (int k = 0; k < KO_EL_COUNT; ++k)
        EXPECT_NEAR(r.adv[k], expected0[k], 1e-9) << k;

    // One day: each angle moves by its rate times 86400 s, modulo 360.
    r = rates_of(kRoraz, 7.077e6, 0.001, 98.19, 90.0, 86400.0);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.adv[KO_EL_RAAN], 10.0 + r.r[KO_EL_RAAN] * 86400.0, 1e-9);
    EXPECT_NEAR(std::remainder(r.adv[KO_EL_M] - 20.0 - r.r[KO_EL_M] * 86400.0, 360.0), 0.0, 1e-8);
    EXPECT_EQ(r.adv[KO_EL_A], 7.077e6);
    EXPECT_NEAR(r.adv[KO_EL_E], 0.001 + r.r[KO_EL_E] * 86400.0, 1e-18);

    // An inclination carried past 180 deg, or below 0, comes back below 180.
    // Eccentric orbit, omega = 0: the J3 term drives i at about 1e-10 rad/s.
    for (double dt : {3.0e9, -3.0e9}) {
        r = rates_of(kRoraz, 7.2e6, 0.3, 179.0, 0.0, dt);
        ASSERT_EQ(r.status, 0);
        EXPECT_GE(r.adv[KO_EL_I], 0.0);
        EXPECT_LT(r.adv[KO_EL_I], 180.0);
    }
}

TEST(ZonalRates, RefusedElementsWriteNothing) {
    const struct {
        double a, e, i;
        long code;
    } cases[] = {
        {0.0, 0.001, 98.0, vxl::kZeroAxis},     {7e6, 0.0, 98.0, vxl::kNotEccentric},
        {7e6, 1e-16, 98.0, vxl::kNotEccentric}, {7e6, 1.0, 98.0, vxl::kNotElliptic},
        {7e6, 0.001, 0.0, vxl::kEquatorial},    {7e6, 0.001, 180.0, vxl::kRetroEquatorial},
        {0.0, 0.0, 0.0, vxl::kZeroAxis}, // checks in the order of the codes
        {NAN, 0.001, 98.0, vxl::kZeroAxis},     {7e6, 0.001, NAN, vxl::kEquatorial},
    };
    for (const auto &c : cases) {
        const double mean[KO_EL_COUNT] = {c.a, c.e, c.i, 1.0, 2.0, 3.0};
        double rates[KO_EL_COUNT] = {-7, -7, -7, -7, -7, -7},
               adv[KO_EL_COUNT] = {-7, -7, -7, -7, -7, -7};
        ko_err_struct err;
        EXPECT_EQ(KO_Zonal_secular_rates(&kRoraz, mean, 10.0, rates, adv, &err), -1);
        EXPECT_EQ(KO_Err_stored(vxl::kId, c.code, &err), 1) << c.a << " " << c.e << " " << c.i;
        EXPECT_EQ(err.count, 1);
        for (int k = 0; k < KO_EL_COUNT; ++k) {
            EXPECT_EQ(rates[k], -7.0);
            EXPECT_EQ(adv[k], -7.0);
        }
    }
}

TEST(ZonalRates, NodalPeriodRefusesAStillArgumentOfLatitude) {
    ko_err_struct err;
    double t = -1.0;
    EXPECT_EQ(KO_Nodal_Period_of_rates(0.06, -0.06 + 5e-16, &t, &err), -1);
    EXPECT_EQ(KO_Err_stored(np::kId, np::kInfinite, &err), 1);
    EXPECT_EQ(t, -1.0);
    EXPECT_EQ(KO_Nodal_Period_of_rates(0.0, 2e-15, &t, &err), 0);
    // Retrograde motion of the argument of latitude gives a negative period.
    EXPECT_EQ(KO_Nodal_Period_of_rates(0.0, -0.06, &t, &err), 0);
    EXPECT_NEAR(t, -6000.0, 1e-9);
}

} // namespace

namespace {

using ko_test::crossing;
using ko_test::kepler_state;
using ko_test::rk4;

TEST(ZonalRates, NodalPeriodMatchesAZonalIntegration) {
    // Mean elements of the first-order J2 theory, turned osculating and
    // integrated under J2, J3 and J4 (RK4, 2 s steps: the same crossings to
    // 1 us with 0.5 s steps); the node-to-node time averaged over 10 orbits
    // against the nodal period of the mean elements: +6.6 ms and -3.8 ms. 8 ms:
    // on the first orbit the J2^2 terms of the mean-anomaly rate exceed
    // Brouwer's by 1.1e-6 n (6.7 ms a revolution), and the integration follows
    // Brouwer's rate to 0.1 ms; on the second (e = 0.01) a term in e cos(omega)
    // of the start state, which the first-order conversion leaves, adds some.
    const struct {
        double a, e, i, w;
    } orbits[] = {{7.077e6, 0.001, 98.19, 90.0}, {7.2e6, 0.01, 63.0, 30.0}};
    for (const auto &o : orbits) {
        kl_kepl_elements mean{0, 5, o.a, o.e, o.i, 0.0, o.w, 360.0 - o.w - 1.0};
        kl_kepl_elements rates{}, adv{}, corr{}, osc{};
        ko_err_struct err;
        kl_model_id none{nullptr};
        ASSERT_EQ(KO_Var_X_Long(&none, &mean, 0.0, &rates, &adv, &err), 0);
        double period = 0.0;
        ASSERT_EQ(KO_Nodal_Period(&rates, &period, &err), 0);
        kl_err_struct kerr;
        ASSERT_GE(KL_Mean_to_osc(&none, &mean, &corr, &osc, &kerr), 0);
        double y[6];
        kepler_state(kRoraz.gm, osc, y);
        const double h = 2.0;
        std::vector<double> nodes;
        double t = 0.0;
        while (nodes.size() < 11 && t < 12.0 * period) {
            double prev[6];
            std::copy(y, y + 6, prev);
            rk4(kRoraz, y, h);
            if (prev[2] < 0.0 && y[2] >= 0.0)
                nodes.push_back(t + crossing(prev[2], prev[5], y[2], y[5], h));
            t += h;
        }
        ASSERT_EQ(nodes.size(), 11u);
        const double measured = (nodes.back() - nodes.front()) / 10.0;
        EXPECT_NEAR(measured, period, 8e-3) << o.a << " " << o.i;
    }
}

TEST(ZonalRates, DefaultModelForTheCall) {
    // No model id: the default Roraz constants, the caller's handle untouched;
    // the frame tag follows the input, the kind tag is not written.
    kl_model_id none{nullptr};
    const kl_kepl_elements mean{9, 5, 7.077e6, 0.001, 98.19, 10.0, 90.0, 20.0};
    kl_kepl_elements rates{-1, -1, 0, 0, 0, 0, 0, 0}, adv{-1, -1, 0, 0, 0, 0, 0, 0};
    ko_err_struct err;
    ASSERT_EQ(KO_Var_X_Long(&none, &mean, 60.0, &rates, &adv, &err), 0);
    EXPECT_EQ(none.id, nullptr);
    EXPECT_EQ(rates.kind, -1);
    EXPECT_EQ(rates.frame, 5);
    EXPECT_EQ(adv.frame, 5);
    const Rates k = rates_of(kRoraz, 7.077e6, 0.001, 98.19, 90.0, 60.0);
    EXPECT_EQ(rates.raan, k.r[KO_EL_RAAN]);
    EXPECT_EQ(rates.m, k.r[KO_EL_M]);
    EXPECT_EQ(adv.w, k.adv[KO_EL_AOP]);
    // A refused element set: nothing written.
    const kl_kepl_elements circular{0, 5, 7.077e6, 0.0, 98.19, 10.0, 90.0, 20.0};
    kl_kepl_elements r2 = rates;
    EXPECT_EQ(KO_Var_X_Long(&none, &circular, 60.0, &rates, &adv, &err), -1);
    EXPECT_EQ(KO_Err_stored(vxl::kId, vxl::kNotEccentric, &err), 1);
    EXPECT_EQ(rates.raan, r2.raan);
}

} // namespace
