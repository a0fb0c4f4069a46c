// Orbital-change arithmetic: ANX offsets and MLST of later orbits of a change,
// against hand calculations of the drift laws.
#include "ko_osf.h"
#include "osf/osf_ids.h"
#include "../../core/tests/time_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using kelvo::ko::compute_anx_time::kId;
using kelvo::ko::compute_anx_time::kTimeRefChange;

/* A 16-day, 231-orbit change from orbit 100, ANX at UT1 day 6205.0. */
kd_osf_rec sun_sync_change(double mlst, double drift) {
    kd_osf_rec r{};
    r.abs_orbit = 100;
    r.repeat_cycle = 16;
    r.cycle_length = 231;
    r.mlst = mlst;
    r.mlst_drift = drift;
    r.anx_ut1 = 6205.0;
    r.anx_longitude = 12.5;
    r.nonlinear_drift.linear_approx_validity = 99999;
    return r;
}

struct Drift {
    double mlst, rate, days, accumulated;
};

Drift drift_of(const kd_osf_rec &r, long orbit) {
    ko_osf_cycle_data c;
    KO_Get_osf_cycle_data(&c, &r);
    Drift d{};
    KO_Compute_mlst_drift(&c, orbit, &d.mlst, &d.rate, &d.days, &d.accumulated);
    return d;
}

TEST(OsfCycle, LinearDriftStretchesTheNominalOffset) {
    // No drift: q = (N - N0) R / L exactly; at N0 the change's own MLST.
    const kd_osf_rec still = sun_sync_change(10.5, 0.0);
    EXPECT_EQ(drift_of(still, 100).days, 0.0);
    EXPECT_EQ(drift_of(still, 100).mlst, 10.5);
    EXPECT_EQ(drift_of(still, 331).days, 16.0);
    EXPECT_DOUBLE_EQ(drift_of(still, 101).days, 16.0 / 231.0);

    // 8.64 s/day: q = 16 / (1 - 1e-4) = 16.00160016... days, r = 8.64 q s and
    // the MLST grows by r / 3600 h.
    const Drift d = drift_of(sun_sync_change(10.5, 8.64), 331);
    EXPECT_NEAR(d.days, 16.001600160016, 1e-11);
    EXPECT_NEAR(d.accumulated, 138.25382538254, 1e-9);
    EXPECT_NEAR(d.mlst, 10.5 + 138.25382538254 / 3600.0, 1e-12);
    EXPECT_EQ(d.rate, 8.64);

    // Orbits before the change go back in time.
    EXPECT_EQ(drift_of(still, 100 - 231).days, -16.0);
}

TEST(OsfCycle, MlstIsBroughtIntoTheDay) {
    // The reduction by 24 h starts above 23.9 h, so 23.95 h survives it.
    const struct {
        double mlst, drift;
        long orbit;
        double expected;
    } cases[] = {
        {23.95, 0.0, 100, 23.95},
        {24.0, 0.0, 100, 0.0},
        {-0.5, 0.0, 100, 23.5},
        {23.8, 0.0, 100, 23.8},
        {47.5, 0.0, 100, 23.5},
        // 23.5 h plus 16 days of 225 s/day (q = 16 / (1 - 225 / 86400)) wraps past midnight.
        {23.5, 225.0, 331, 23.5 + 225.0 * 16.0 / (1.0 - 225.0 / 86400.0) / 3600.0 - 24.0},
    };
    for (const auto &c : cases) {
        const Drift d = drift_of(sun_sync_change(c.mlst, c.drift), c.orbit);
        EXPECT_NEAR(d.mlst, c.expected, 1e-12) << "MLST " << c.mlst << " drift " << c.drift;
        EXPECT_GE(d.mlst, 0.0);
        EXPECT_LT(d.mlst, 24.0);
    }
}

TEST(OsfCycle, NonlinearBlockAppliesOnlyInItsModesAndWhenNotEmpty) {
    kd_osf_rec r = sun_sync_change(10.5, 8.64);
    ko_osf_cycle_data c;
    for (long mode : {2L, 12L}) {
        r.drift_mode = mode;
        KO_Get_osf_cycle_data(&c, &r);
        EXPECT_EQ(c.nonlinear, &r.nonlinear_drift);
        // Validity 99999, no quadratic term and no harmonics: the linear law.
        EXPECT_EQ(KO_Has_nonlinear_drift(&c), 0);
        EXPECT_EQ(drift_of(r, 331).days, drift_of(sun_sync_change(10.5, 8.64), 331).days);
    }
    const struct {
        long validity;
        double quad;
        long terms;
    } nonempty[] = {{1000, 0.0, 0}, {99999, 1e-14, 0}, {99999, 0.0, 1}};
    kd_harmonic_term term{};
    for (const auto &n : nonempty) {
        r.drift_mode = 2;
        r.nonlinear_drift.linear_approx_validity = n.validity;
        r.nonlinear_drift.quadratic_term = n.quad;
        r.nonlinear_drift.num_harmonics = n.terms;
        r.nonlinear_drift.harmonics = n.terms ? &term : nullptr;
        KO_Get_osf_cycle_data(&c, &r);
        EXPECT_EQ(KO_Has_nonlinear_drift(&c), 1) << n.validity << " " << n.quad << " " << n.terms;
        for (long mode : {0L, 1L, 10L, 11L}) {
            r.drift_mode = mode;
            KO_Get_osf_cycle_data(&c, &r);
            EXPECT_EQ(c.nonlinear, nullptr);
            EXPECT_EQ(KO_Has_nonlinear_drift(&c), 0);
        }
    }
}

TEST(OsfCycle, NonlinearDriftUsesTheFirstTwoHarmonics) {
    // One repeat day (R 1, L 14: orbit N0 + 14 is m = 1 day on); D = 2 s/day,
    // Q = 0.5 s/day^2, term 1 a daily cosine of 86.4 s referred to the change's
    // ANX, term 2 (taken at twice its phase) a sine of 43.2 s over 4 days
    // referred half a day earlier. By hand:
    //   B = 2 + 0.5 + 86.4 cos(2 pi) + 43.2 sin(4 pi 1.5 / 4) = 45.7 s,
    //   q = 1 + 45.7 / 86400 days,
    //   r = 2 q + 0.5 q^2 + 86.4 cos(2 pi q) + 43.2 sin(pi (q + 0.5)),
    //   rate = 2 + q - 2 pi 86.4 sin(2 pi q) + pi 43.2 cos(pi (q + 0.5)).
    // A third term, however large, is not used.
    kd_harmonic_term terms[3] = {
        {6205.0, 1.0, 0.0, 86.4}, {6204.5, 4.0, 43.2, 0.0}, {6205.0, 3.0, 1.0e5, 1.0e5}};
    kd_osf_rec r = sun_sync_change(10.5, 2.0);
    r.repeat_cycle = 1;
    r.cycle_length = 14;
    r.drift_mode = 2;
    r.nonlinear_drift = {99999, 0.5, 3, terms};
    const Drift d = drift_of(r, 114);
    EXPECT_NEAR(d.days, 1.0005289351851852, 1e-15);
    EXPECT_NEAR(d.accumulated, 45.70116944589423, 1e-10);
    // The rate sums terms of 543 s/day whose phases lose ~1e-12 to the day count
    // 6206: a few 1e-9 s/day.
    EXPECT_NEAR(d.rate, 1.4218889285995908, 1e-8);
    EXPECT_NEAR(d.mlst, 10.512694769290526, 1e-12);
    r.nonlinear_drift.num_harmonics = 2;
    EXPECT_EQ(drift_of(r, 114).accumulated, d.accumulated);

    // No harmonic terms but a quadratic one: P = 1 and no amplitudes.
    r.nonlinear_drift = {99999, 0.5, 0, nullptr};
    const Drift quad = drift_of(r, 114);
    EXPECT_NEAR(quad.days, 1.0 + 2.5 / 86400.0, 1e-15);
    const double q = quad.days;
    EXPECT_NEAR(quad.accumulated, 2.0 * q + 0.5 * q * q, 1e-12);
    EXPECT_NEAR(quad.rate, 2.0 + q, 1e-12);
}

TEST(OsfCycle, DriftDescriptionGivesTheSameCycle) {
    kd_harmonic_term terms[1] = {{6205.0, 1.0, 0.0, 86.4}};
    kd_osf_rec r = sun_sync_change(10.5, 2.0);
    r.drift_mode = 12;
    r.nonlinear_drift = {99999, 0.5, 1, terms};
    ko_osf_drift_rec desc;
    KO_Osf_rec_to_drift(&desc, &r);
    EXPECT_EQ(desc.nonlinear_drift.harmonics, terms); // shared until deep-copied
    ko_osf_cycle_data from_rec, from_desc;
    KO_Get_osf_cycle_data(&from_rec, &r);
    KO_Get_drift_cycle_data(&from_desc, &desc, r.anx_ut1, r.abs_orbit);
    EXPECT_EQ(from_desc.nonlinear, &desc.nonlinear_drift);
    double a[4], b[4];
    KO_Compute_mlst_drift(&from_rec, 400, &a[0], &a[1], &a[2], &a[3]);
    KO_Compute_mlst_drift(&from_desc, 400, &b[0], &b[1], &b[2], &b[3]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a[i], b[i]);
}

TEST(OsfCycle, NonlinearBlockCopyOwnsItsTerms) {
    kd_harmonic_term terms[2] = {{1.0, 2.0, 3.0, 4.0}, {5.0, 6.0, 7.0, 8.0}};
    const kd_mlst_nonlinear_drift src{1200, 0.25, 2, terms};
    kd_mlst_nonlinear_drift dst{};
    ASSERT_EQ(KO_Copy_nonlinear_drift(&src, &dst), 0);
    ASSERT_NE(dst.harmonics, nullptr);
    EXPECT_NE(dst.harmonics, terms);
    EXPECT_EQ(dst.linear_approx_validity, 1200);
    EXPECT_EQ(dst.quadratic_term, 0.25);
    EXPECT_EQ(dst.num_harmonics, 2);
    EXPECT_EQ(dst.harmonics[1].amplitude_sin, 7.0);
    std::free(dst.harmonics);

    const kd_mlst_nonlinear_drift none{99999, 0.0, 0, terms};
    ASSERT_EQ(KO_Copy_nonlinear_drift(&none, &dst), 0);
    EXPECT_EQ(dst.harmonics, nullptr);
}

TEST(OsfCycle, AnxTimeInAnyReference) {
    kt::Mirror mirror(kt::leap_2016_rows());
    kt::TimeId time{KL_TIME_MODEL_BULLETIN_B, &mirror.data};
    const kd_osf_rec r = sun_sync_change(10.5, 0.0);
    ko_osf_cycle_data c;
    KO_Get_osf_cycle_data(&c, &r);
    ko_err_struct err;
    // On day 6205 TAI-UTC is 36 s and UT1-UTC -0.401 s (1 ms a day less each
    // day), so TAI - UT1 = 36.401 s at the change's node.
    const struct {
        long orbit, ref;
        double expected;
    } cases[] = {
        {100, 2, 6205.0},
        {100, 0, 6205.0 + 36.401 / 86400.0},
        {100, 1, 6205.0 + 0.401 / 86400.0},
        {100 + 231 / 16 * 3, 2, 6205.0 + 42.0 * 16.0 / 231.0}, // 42 orbits on
    };
    for (const auto &k : cases) {
        double t = -1.0;
        ASSERT_EQ(KO_Compute_ANX_time(&time.id, &c, &k.orbit, &k.ref, &t, &err), 0);
        EXPECT_NEAR(t, k.expected, 2e-11) << k.orbit << " " << k.ref; // microsecond steps
    }
    // A node past the last day the library accepts (32000 days on) cannot be
    // converted: error 0, no output.
    const long far = 100 + 231 * 2000, tai = 0;
    double t = -1.0;
    EXPECT_EQ(KO_Compute_ANX_time(&time.id, &c, &far, &tai, &t, &err), -1);
    EXPECT_EQ(t, -1.0);
    EXPECT_EQ(KO_Err_stored(kId, kTimeRefChange, &err), 1);
    kl_time_id none{nullptr};
    EXPECT_EQ(KO_Compute_ANX_time(&none, &c, &r.abs_orbit, &tai, &t, &err), -1);
    EXPECT_EQ(t, -1.0);
}

} // namespace
