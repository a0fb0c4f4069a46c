// The mean-Keplerian model: the node found from a state past it, predictions
// back to that state, the correction of state-vector orbits, and predictions
// against a J2-J4 numerical integration.
#include "kl_change_cs.h"
#include "ko_mko.h"
#include "ko_propag.h"
#include "mko/mko_ids.h"
#include "propag/propag_ids.h"
#include "orbit_support.h"
#include "zonal_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

namespace im = kelvo::ko::init_mko;

constexpr ko_zonal_constants kRoraz = {6378136.0, 3.9860044e14, 0.001082626, -2.536e-6, -1.623e-6};
constexpr double kT0 = 6212.3; /* UT1 */

double distance(const double *a, const double *b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

struct Mko : testing::Test {
    ko_test::Time t;
    kl_model_id model{nullptr};
    const kl_cs_time t0{KL_SCALE_UT1, KL_CS_MJD2000, kT0};
    double tod[6] = {};   /* the reference state, true of date */
    double fixed[6] = {}; /* the same, Roraz-fixed */

    /* A reference state of mean argument of latitude u (deg) on a 7077 km,
     * 98.19 deg orbit, true of date and Roraz-fixed. */
    void reference(double u) {
        const kl_kepl_elements mean{0, 5, 7.077e6, 0.001, 98.19, 10.0, 90.0, u - 90.0 + 360.0};
        kl_kepl_elements corr{}, osc{};
        kl_err_struct e;
        ASSERT_GE(KL_Mean_to_osc(&model, &mean, &corr, &osc, &e), 0);
        ko_test::kepler_state(kRoraz.gm, osc, tod);
        to_fixed(t0, tod, fixed);
    }
    void to_fixed(const kl_cs_time &at, const double *in, double *out) {
        move(at, in, TRUE_DATE, RORAZ_FIXED, out);
    }
    void to_tod(const kl_cs_time &at, const double *in, double *out) {
        move(at, in, RORAZ_FIXED, TRUE_DATE, out);
    }
    void move(const kl_cs_time &at, const double *in, int from, int to, double *out) {
        double p[4] = {0, in[0], in[1], in[2]}, v[4] = {0, in[3], in[4], in[5]},
               a[4] = {0, 0, 0, 0};
        double po[4], vo[4], ao[4];
        kl_cs_state s{from, {1, p, v, a}}, o{to, {1, po, vo, ao}};
        kl_err_struct e;
        ASSERT_EQ(KL_Change_CoordinateSystem(&model, &t.time.id, 1, &at, &s, to, &o, &e), 0);
        for (int k = 0; k < 3; ++k) {
            out[k] = po[k + 1];
            out[k + 3] = vo[k + 1];
        }
    }
    long init(ko_mko_rec *mko, ko_err_struct *err, long warn = 1) {
        double p[4] = {0, fixed[0], fixed[1], fixed[2]}, v[4] = {0, fixed[3], fixed[4], fixed[5]};
        double a[4] = {0, 0, 0, 0};
        const kl_cs_state in{RORAZ_FIXED, {1, p, v, a}};
        kl_kepl_elements osc{};
        double acc[3];
        return KO_KELVO_Init_MKO(&model, &t.time.id, warn, &t0, &in, mko, &osc, acc, mko->coef,
                                 err);
    }
    void predict(ko_mko_rec *mko, long mode, double dt, double *out_fixed, kl_cs_time *at) {
        kl_kepl_elements osc{};
        kl_cs_flat_state st{};
        ko_err_struct err;
        ASSERT_EQ(
            KO_KELVO_Predict_MKO(&model, &t.time.id, mode, mko, mko->coef, dt, &osc, at, &st, &err),
            0);
        for (int k = 0; k < 3; ++k) {
            out_fixed[k] = st.pos[k];
            out_fixed[k + 3] = st.vel[k];
        }
    }
};

TEST_F(Mko, NodeFoundThirtyDegreesBack) {

    reference(30.0);
    ko_mko_rec mko{};
    ko_err_struct err;
    ASSERT_EQ(init(&mko, &err), 1);
    EXPECT_EQ(KO_Err_stored(im::kId, im::kFarFromNode, &err), 1);
    EXPECT_EQ(KO_Err_stored(im::kId, im::kNotConverged, &err), 0);
    EXPECT_EQ(mko.near_node, 0);
    // 30 deg of a 5932 s period back: about 494 s, within the 1 to 2 s that the
    // short-period terms move the osculating node.
    const double back = (kT0 - mko.anx_time.time) * 86400.0;
    EXPECT_NEAR(back, 30.0 / 360.0 * mko.nodal_period, 2.0);
    EXPECT_NEAR(mko.nodal_period, 5932.124, 5e-3);
    // At the node: z = 0 and rising, the mean argument of latitude near 0.
    double node_tod[6] = {};
    const double node_fixed[6] = {mko.anx_state.pos[0], mko.anx_state.pos[1], mko.anx_state.pos[2],
                                  mko.anx_state.vel[0], mko.anx_state.vel[1], mko.anx_state.vel[2]};
    to_tod(mko.anx_time, node_fixed, node_tod);
    EXPECT_NEAR(node_tod[2], 0.0, 1e-3);
    EXPECT_GT(node_tod[5], 0.0);
    EXPECT_EQ(mko.anx_state.frame, RORAZ_FIXED);
    EXPECT_NEAR(std::remainder(mko.mean.w + mko.mean.m, 360.0), 0.0, 0.2);
    // Without the warning flag the far state is taken silently.
    ko_mko_rec quiet{};
    EXPECT_EQ(init(&quiet, &err, 2), 0);
    EXPECT_EQ(quiet.anx_time.time, mko.anx_time.time);
    // A state 3 deg past the node is near it.
    reference(3.0);
    ko_mko_rec near{};
    EXPECT_EQ(init(&near, &err), 0);
    EXPECT_EQ(near.near_node, 1);
}

TEST_F(Mko, PredictionsReturnToTheReferenceAndAddTheCorrection) {
    reference(30.0);
    ko_mko_rec mko{};
    ko_err_struct err;
    ASSERT_GE(init(&mko, &err), 0);
    const double dt = (kT0 - mko.anx_time.time) * 86400.0;
    double back[6] = {};
    kl_cs_time at{};
    predict(&mko, 1, dt, back, &at);
    EXPECT_NEAR(at.time, kT0, 1e-12);
    EXPECT_EQ(at.scale, KL_SCALE_UT1);
    EXPECT_LT(distance(back, fixed), 1e-3);         // mm: the mean/osculating round trip
    EXPECT_LT(distance(back + 3, fixed + 3), 1e-6); // m/s
    EXPECT_EQ(mko.last_mean.a, mko.mean.a);

    // Mode 2 adds the correction of the node longitude's coefficients: at
    // dt = 0 (x = 0, U_n = 1, 0, -1, 0, 1, ...) its size is that of the
    // alternating sums of the coefficients.
    double node1[6] = {}, node2[6] = {};
    predict(&mko, 1, 0.0, node1, &at);
    predict(&mko, 2, 0.0, node2, &at);
    double c[3];
    for (int j = 0; j < 3; ++j) {
        c[j] = 0.0;
        for (int n = 0; n < KO_MKO_NUM_ORDER; n += 2)
            c[j] += (n % 4 == 0 ? 1.0 : -1.0) * mko.coef[j][n];
    }
    EXPECT_NEAR(distance(node1, node2), 1000.0 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                1e-6);
    EXPECT_GT(distance(node1, node2), 1.0);
}

TEST_F(Mko, PredictionsFollowAZonalIntegration) {
    // From the reference state, integrated under J2, J3 and J4 in true of date
    // (RK4, 2 s steps), against mode-1 predictions every 10 min over a day.
    // The model is the first-order theory: its radial error stays at the size
    // of the J2^2 short-period terms it leaves out (tens of metres), while the
    // second-order part of the start state's energy, which depends on where on
    // the orbit it lies, makes the along-track error grow steadily (here 242 m
    // an orbit, a period 32 ms off; the correction table is meant to take it).
    reference(30.0);
    ko_mko_rec mko{};
    ko_err_struct err;
    ASSERT_GE(init(&mko, &err), 0);
    const double dt0 = (kT0 - mko.anx_time.time) * 86400.0;
    double y[6];
    std::copy(tod, tod + 6, y);
    const double h = 2.0;
    double worst_radial = 0.0, worst_cross = 0.0, worst_orbit = 0.0, worst_day = 0.0;
    for (int step = 1; step <= 43200; ++step) {
        ko_test::rk4(kRoraz, y, h);
        if (step % 300 != 0) continue;
        double pred_fixed[6] = {}, pred[6] = {};
        kl_cs_time at{};
        predict(&mko, 1, dt0 + step * h, pred_fixed, &at);
        to_tod(at, pred_fixed, pred);
        double radial = 0.0, cross = 0.0;
        ko_test::radial_cross(pred, y, &radial, &cross);
        worst_radial = std::max(worst_radial, std::fabs(radial));
        worst_cross = std::max(worst_cross, std::fabs(cross));
        const double d = distance(pred, y);
        if (step * h <= 6000.0) worst_orbit = std::max(worst_orbit, d);
        worst_day = std::max(worst_day, d);
    }
    EXPECT_LT(worst_radial, 50.0);
    EXPECT_LT(worst_cross, 20.0);
    EXPECT_LT(worst_orbit, 300.0);
    EXPECT_LT(worst_day, 4000.0);
}

} // namespace

namespace {

namespace ci = kelvo::ko::cart_init_mko;
namespace pd = kelvo::ko::propag_data;

TEST_F(Mko, PropagationIdFromOneState) {
    // The reference state 30 deg past the node given in UTC: the record's node
    // and mean orbit are those of the state taken in UT1, the validity the
    // whole time range, the last state the reference itself.
    reference(30.0);
    ko_propag_rec rec{};
    double start = 0, stop = 0;
    ko_err_struct err;
    const double utc = kT0 - 0.5917 / 86400.0; /* UT1-UTC 0.5917 s on day 6212.3 */
    ASSERT_EQ(
        KO_Propag_data(&model, &t.time.id, 1, utc, fixed, fixed + 3, &start, &stop, &rec, &err), 1);
    EXPECT_EQ(start, -18262.0);
    EXPECT_EQ(stop, 36524.0);
    EXPECT_EQ(rec.ref_validity.time_ref, 2);
    EXPECT_NEAR(rec.time, kT0, 2e-11);
    EXPECT_EQ(rec.pos[0], fixed[0]);
    EXPECT_EQ(rec.vel[2], fixed[5]);
    EXPECT_EQ(rec.mko.correction_mode, 2);
    EXPECT_EQ(rec.mko.last_mean.a, rec.mko.mean.a);
    ko_mko_rec direct{};
    ASSERT_GE(init(&direct, &err), 0);
    EXPECT_NEAR(rec.mko.anx_time.time, direct.anx_time.time, 1e-9);
    EXPECT_NEAR(rec.mko.mean.a, direct.mean.a, 1e-3);
    // The Roraz-fixed acceleration with the frame's Coriolis and centrifugal
    // terms put back (rotation 7.292115e-5 rad/s about z) is the inertial
    // one, GM / r^2 within J2's 0.02 m/s^2.
    const double om = 7.292115e-5, *r = fixed, *v = fixed + 3;
    const double in[3] = {rec.acc[0] - 2.0 * om * v[1] - om * om * r[0],
                          rec.acc[1] + 2.0 * om * v[0] - om * om * r[1], rec.acc[2]};
    const double rn = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    EXPECT_NEAR(std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]), 3.9860044e14 / (rn * rn),
                0.03);
    EXPECT_NEAR(rec.osc_elements[2], 98.19, 0.05);

    // A copy owns its second record.
    ko_propag_rec *src = nullptr;
    ASSERT_EQ(KO_Propag_id_alloc(&src), 0);
    *src = rec;
    const long sat = 200;
    KL_Id_init(&sat, KL_ID_TYPE_PROPAG, src);
    src->mko2 = static_cast<ko_mko_rec *>(std::malloc(sizeof(ko_mko_rec)));
    ASSERT_NE(src->mko2, nullptr);
    *src->mko2 = rec.mko;
    ko_propag_id a{src}, b{nullptr};
    ASSERT_EQ(KO_Copy_propag_id(&a, &b), 0);
    auto *copy = static_cast<ko_propag_rec *>(b.id);
    EXPECT_NE(copy->mko2, src->mko2);
    EXPECT_EQ(copy->mko2->anx_time.time, rec.mko.anx_time.time);
    ko_err_struct cerr;
    EXPECT_EQ(KO_propag_close(&a, &cerr), 0);
    EXPECT_EQ(copy->mko2->mean.a, rec.mko.mean.a); // still the copy's
    EXPECT_EQ(KO_propag_close(&b, &cerr), 0);
    EXPECT_EQ(KO_propag_close(&b, &cerr), -1);
}

TEST_F(Mko, PropagationIdRefusesTimesItCannotTake) {
    reference(30.0);
    ko_propag_rec rec{};
    double start = 0, stop = 0;
    ko_err_struct err;
    const struct {
        const char *what;
        long ref;
        double time;
        long code;
        bool no_time_id;
    } cases[] = {
        {"UT1 past the last day", 2, 36524.0, ci::kTimeRange, false},
        {"TAI without a time id", 0, kT0, ci::kTimeTransformation, true},
    };
    for (const auto &c : cases) {
        kl_time_id none{nullptr};
        kl_time_id *tid = c.no_time_id ? &none : &t.time.id;
        double ut1 = -1;
        kl_kepl_elements osc{};
        double acc[3];
        ko_mko_rec mko{};
        EXPECT_EQ(KO_Propag_cart_init_MKO(&model, tid, c.ref, c.time, fixed, fixed + 3, &ut1, &mko,
                                          &osc, acc, &err),
                  -1)
            << c.what;
        EXPECT_EQ(KO_Err_stored(ci::kId, c.code, &err), 1) << c.what;
        EXPECT_EQ(ut1, -1.0);
        EXPECT_EQ(
            KO_Propag_data(&model, tid, c.ref, c.time, fixed, fixed + 3, &start, &stop, &rec, &err),
            -1);
        EXPECT_EQ(KO_Err_stored(pd::kId, pd::kCartInit, &err), 1) << c.what;
    }
}

} // namespace
