/* The public Keplerian conversions, their error vectors and their run twins. */
#include "kelvo_lib.h"
#include "kl_ids.h"
#include "kl_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr unsigned long kTop = 1UL << (sizeof(long) * 8 - 1);
constexpr unsigned long kWarn = 1UL << 30;
constexpr double kR = 6378136.0;     /* reference radius of the default model, m */
constexpr double kGM = 3.9860044e14; /* GM of the default model, m^3/s^2 */

std::vector<long> codes_of(long index, long *ierr) {
    long n = 0, codes[KL_MAX_COD];
    EXPECT_EQ(kl_get_code(&index, ierr, &n, codes), 0);
    return std::vector<long>(codes, codes + n);
}

struct State {
    const char *what;
    double pos[3], vel[3];
};

/* Neither circular nor equatorial, plus the equatorial eccentric orbits whose
 * perigee longitude the elements keep. */
const State kStates[] = {
    {"inclined eccentric", {6524834.0, 6862875.0, 6448296.0}, {4901.327, 5533.756, -1976.341}},
    {"sun-synchronous", {-2290e3, 6700e3, 80e3}, {-1000.0, -430.0, 7400.0}},
    {"retrograde", {-5000e3, 4000e3, 2000e3}, {-3000.0, -5500.0, 1500.0}},
    {"equatorial eccentric", {7000e3, 1000e3, 0.0}, {-1000.0, 8200.0, 0.0}},
    {"equatorial retrograde", {7000e3, 1000e3, 0.0}, {1000.0, -8200.0, 0.0}},
};

void expect_state_near(const State &s, const double *pos, const double *vel, double rel) {
    const double rn = std::hypot(s.pos[0], s.pos[1], s.pos[2]);
    const double vn = std::hypot(s.vel[0], s.vel[1], s.vel[2]);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(pos[k], s.pos[k], rel * rn) << s.what << " pos " << k;
        EXPECT_NEAR(vel[k], s.vel[k], rel * vn) << s.what << " vel " << k;
    }
}

/* Osculating and mean elements both lead back to the state: to 1e-9 of its
 * size, far above the ~1e-15 rounding of the conversions and far below the
 * ~1e-3 short-period J2 terms that the mean road removes and adds back. A
 * mode other than 1 means osculating, whatever its value. */
TEST(KeplPublic, StatesRoundTripThroughOsculatingAndMeanElements) {
    kl_model_id model{nullptr};
    for (const State &s : kStates) {
        for (long mode : {0L, 1L, 2L, -5L}) {
            double pos[3] = {s.pos[0], s.pos[1], s.pos[2]};
            double vel[3] = {s.vel[0], s.vel[1], s.vel[2]};
            double kepl[6], p[3], v[3];
            long ierr[1] = {-1};
            const long expected = std::fabs(pos[2]) == 0.0 ? 1 : 0; /* equatorial warning */
            ASSERT_EQ(kl_cart_to_kepl(&model, pos, vel, &mode, kepl, ierr), expected) << s.what;
            ASSERT_EQ(kl_kepl_to_cart(&model, &mode, kepl, p, v, ierr), 0) << s.what;
            EXPECT_EQ(ierr[0], 0);
            expect_state_near(s, p, v, 1e-9);
        }
        EXPECT_EQ(model.id, nullptr) << "the caller's handle is left empty";
    }
}

/* The mean elements differ from the osculating ones by the J2 short-period
 * terms, up to some 10 km in a for a low orbit. */
TEST(KeplPublic, MeanElementsDifferFromOsculatingByTheJ2Terms) {
    kl_model_id model{nullptr};
    double pos[3] = {-2290e3, 6700e3, 80e3}, vel[3] = {-1000.0, -430.0, 7400.0};
    double osc[6], mean[6];
    long ierr[1], zero = 0, one = 1;
    ASSERT_EQ(kl_cart_to_kepl(&model, pos, vel, &zero, osc, ierr), 0);
    ASSERT_EQ(kl_cart_to_kepl(&model, pos, vel, &one, mean, ierr), 0);
    EXPECT_GT(std::fabs(osc[0] - mean[0]), 100.0);
    EXPECT_LT(std::fabs(osc[0] - mean[0]), 30e3);
    EXPECT_NEAR(osc[2], mean[2], 0.1);
}

/* Circular equatorial states built from the model's own constants at one
 * model radius: r = 1, v^2 = mu in model units, so e rounds to below 1e-15. */
TEST(KeplPublic, CircularEquatorialStatesGiveBothWarnings) {
    kl_model_id model{nullptr};
    const double v = std::sqrt(kGM / kR);
    struct Case {
        double vel_x, i, m;
    };
    const Case cases[] = {{-v, 0.0, 90.0}, {v, 180.0, 270.0}};
    for (const Case &c : cases) {
        double pos[3] = {0.0, kR, 0.0}, vel[3] = {c.vel_x, 0.0, 0.0}, kepl[6];
        long ierr[1], mode = 0;
        ASSERT_EQ(kl_cart_to_kepl(&model, pos, vel, &mode, kepl, ierr), 1);
        EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kWarn | (1UL << 7) | (1UL << 8));
        EXPECT_EQ(codes_of(KL_CART_TO_KEPL_ID, ierr), (std::vector<long>{7, 8}));
        EXPECT_NEAR(kepl[0], kR, 1e-6);
        EXPECT_EQ(kepl[1], 0.0);
        EXPECT_EQ(kepl[2], c.i);
        EXPECT_EQ(kepl[3], 0.0);
        EXPECT_EQ(kepl[4], 0.0);
        EXPECT_NEAR(kepl[5], c.m, 1e-9);
        /* circular mean elements do not exist in the theory */
        mode = 1;
        EXPECT_EQ(kl_cart_to_kepl(&model, pos, vel, &mode, kepl, ierr), -1);
        EXPECT_EQ(codes_of(KL_CART_TO_KEPL_ID, ierr), (std::vector<long>{6, 7, 8})); /* bit order */
        EXPECT_EQ(kepl[1], 0.0) << "the osculating elements stay";
    }
}

TEST(KeplPublic, StatesWithoutAnEllipseAreRefused) {
    kl_model_id model{nullptr};
    struct Case {
        double pos[3], vel[3];
        long code;
    };
    const Case cases[] = {{{0, 0, 0}, {0, 7000, 0}, 1},
                          {{7000e3, 0, 0}, {0, 0, 0}, 2},
                          {{7000e3, 0, 0}, {0, 11000, 1000}, 3}};
    for (const Case &c : cases) {
        double pos[3] = {c.pos[0], c.pos[1], c.pos[2]}, vel[3] = {c.vel[0], c.vel[1], c.vel[2]};
        double kepl[6];
        long ierr[1], mode = 0;
        EXPECT_EQ(kl_cart_to_kepl(&model, pos, vel, &mode, kepl, ierr), -1);
        EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kTop | (1UL << c.code));
    }
}

TEST(KeplPublic, ElementsOutsideAnEllipseAreRefused) {
    kl_model_id model{nullptr};
    struct Case {
        const char *what;
        long mode;
        double a, e;
        unsigned long word; /* expected error vector */
    };
    const Case cases[] = {
        {"a = 0", 0, 0.0, 0.1, kTop | 1UL},
        {"e < 0", 0, 7000e3, -0.01, kTop | 2UL},
        /* code 2 has no bit: the status alone tells */
        {"e = 1", 0, 7000e3, 1.0, 0UL},
        {"circular mean elements", 1, 7000e3, 0.0, kTop | 8UL},
    };
    for (const Case &c : cases) {
        double kepl[6] = {c.a, c.e, 10.0, 20.0, 30.0, 40.0}, pos[3], vel[3];
        long ierr[1] = {-1}, mode = c.mode;
        EXPECT_EQ(kl_kepl_to_cart(&model, &mode, kepl, pos, vel, ierr), -1) << c.what;
        EXPECT_EQ(static_cast<unsigned long>(ierr[0]), c.word) << c.what;
    }
    /* a rounding-level negative e is a circle, in the function's own copy */
    double kepl[6] = {7000e3, -5e-16, 10.0, 20.0, 30.0, 40.0}, pos[3], vel[3];
    long ierr[1], mode = 0;
    EXPECT_EQ(kl_kepl_to_cart(&model, &mode, kepl, pos, vel, ierr), 0);
    EXPECT_EQ(kepl[1], -5e-16);
    EXPECT_NEAR(std::hypot(pos[0], pos[1], pos[2]), 7000e3, 1e-6);
}

/* Near e = 1 Kepler's equation may stop unconverged; the position is still
 * computed and the warning reaches the caller's vector. */
TEST(KeplPublic, KeplerNonConvergenceIsAWarning) {
    kl_model_id model{nullptr};
    double kepl[6] = {7000e3, 1.0 - 1e-14, 10.0, 20.0, 30.0, 1e-7}, pos[3], vel[3];
    long ierr[1], mode = 0;
    EXPECT_EQ(kl_kepl_to_cart(&model, &mode, kepl, pos, vel, ierr), 1);
    EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kWarn | (1UL << 6));
    EXPECT_TRUE(std::isfinite(pos[0]) && std::isfinite(vel[0]));
}

/* The twins work on the run's model id; a run id naming no run writes nothing. */
TEST(KeplPublic, RunTwinsUseTheRunsModel) {
    long none = -1;
    kl_id_header time_header{};
    KL_Id_init(&none, KL_ID_TYPE_TIME, &time_header);
    kl_time_id time_id{&time_header};
    kl_model_id model{nullptr};
    long mode0 = 0, ierr[1];
    ASSERT_EQ(kl_model_init(&mode0, nullptr, &model, ierr), 0);
    long sat = 200, run = -1;
    ASSERT_EQ(kl_run_init(&sat, &time_id, &model, &run, ierr), 0);

    double pos[3] = {6524834.0, 6862875.0, 6448296.0}, vel[3] = {4901.327, 5533.756, -1976.341};
    double kepl[6], ref[6], p[3], v[3];
    long mode = 1;
    ASSERT_EQ(kl_cart_to_kepl(&model, pos, vel, &mode, ref, ierr), 0);
    ASSERT_EQ(kl_cart_to_kepl_run(&run, pos, vel, &mode, kepl, ierr), 0);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(kepl[k], ref[k]);
    ASSERT_EQ(kl_kepl_to_cart_run(&run, &mode, kepl, p, v, ierr), 0);
    EXPECT_NEAR(p[0], pos[0], 1e-3);

    long bad_runs[] = {-1, KL_MAX_RUN_IDS, (run + 1) % KL_MAX_RUN_IDS};
    for (long bad : bad_runs) {
        if (kl_run_init_status(&bad) == 1) continue;
        long untouched[1] = {12345};
        double out[6] = {7, 7, 7, 7, 7, 7};
        EXPECT_EQ(kl_cart_to_kepl_run(&bad, pos, vel, &mode, out, untouched), -1);
        EXPECT_EQ(kl_kepl_to_cart_run(&bad, &mode, kepl, p, out, untouched), -1);
        EXPECT_EQ(untouched[0], 12345);
        EXPECT_EQ(out[0], 7.0);
    }

    KL_Run_close(&run);
    EXPECT_EQ(kl_model_close(&model, ierr), 0);
    kl_id_handle th{&time_header};
    KL_Id_close(&th);
}

} // namespace
