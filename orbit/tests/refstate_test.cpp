// Reference states of a propagation id from the orbit data of its orbit id.
#include "kl_change_cs.h"
#include "ko_mko.h"
#include "ko_propag.h"
#include "propag/propag_ids.h"
#include "ko_refstate.h"
#include "orbit_support.h"
#include "refstate/refstate_ids.h"
#include "zonal_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

namespace gsv = kelvo::ko::get_state_vector;
using ko_test::Orbit;

/* Roraz-fixed state vectors every step seconds (a quarter orbit unless
 * given) from UT1 day 6212.3, 30 deg past a node, from the
 * mean-Keplerian model of a 7077 km, 98.19 deg orbit. */
std::vector<kd_osv_rec> predicted_list(kl_time_id *time_id, int count, double step = 1483.0) {
    kl_model_id model{nullptr};
    const kl_kepl_elements mean{0, 5, 7.077e6, 0.001, 98.19, 10.0, 90.0, 300.0};
    kl_kepl_elements corr{}, osc{};
    kl_err_struct e;
    KL_Mean_to_osc(&model, &mean, &corr, &osc, &e);
    double tod[6];
    ko_test::kepler_state(3.9860044e14, osc, tod);
    double p[4] = {0, tod[0], tod[1], tod[2]}, v[4] = {0, tod[3], tod[4], tod[5]}, a[4] = {};
    double pf[4], vf[4], af[4];
    const kl_cs_time t0{KL_SCALE_UT1, KL_CS_MJD2000, 6212.3};
    kl_cs_state in{TRUE_DATE, {1, p, v, a}}, fixed{RORAZ_FIXED, {1, pf, vf, af}};
    KL_Change_CoordinateSystem(&model, time_id, 1, &t0, &in, RORAZ_FIXED, &fixed, &e);
    ko_mko_rec mko{};
    kl_kepl_elements o{};
    double acc[3];
    ko_err_struct err;
    KO_KELVO_Init_MKO(&model, time_id, 2, &t0, &fixed, &mko, &o, acc, mko.coef, &err);
    std::vector<kd_osv_rec> list;
    for (int k = 0; k < count; ++k) {
        const double dt = (6212.3 - mko.anx_time.time) * 86400.0 + k * step;
        kl_cs_time at{};
        kl_cs_flat_state st{};
        KO_KELVO_Predict_MKO(&model, time_id, 1, &mko, mko.coef, dt, &o, &at, &st, &err);
        kd_osv_rec s = ko_test::osv_at(at.time, 10 + k / 4);
        for (int j = 0; j < 3; ++j) {
            s.pos[j] = st.pos[j];
            s.vel[j] = st.vel[j];
        }
        list.push_back(s);
    }
    return list;
}

struct RefState : testing::Test {
    ko_test::Time t;
    Orbit orbit;
    double times[2] = {-1, -1}, pos[2][3] = {}, vel[2][3] = {};
    long outcome = -1, n_ref = -1;
    ko_tle_elements tle{};
    long search(long model, long selector, long ref, double time, long *orbit_io,
                ko_err_struct *err) {
        return KO_Get_state_vector(&orbit.id, model, selector, ref, time, orbit_io, times, pos, vel,
                                   &outcome, &n_ref, &tle, err);
    }
};

TEST_F(RefState, PredictedListByTime) {
    const std::vector<kd_osv_rec> list = predicted_list(&t.time.id, 12);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, list, &t.time.id, &orbit.id), 0);
    ko_err_struct err;
    const struct {
        const char *what;
        long model;
        double time;
        long status, outcome, n_ref, first;
    } cases[] = {
        // After the last state vector: the last, and for an automatic model
        // only that one, with the warning.
        {"after the list", 0, list.back().ut1 + 1.0, 0, KO_REF_AFTER, 1, 11},
        {"after the list, automatic", 110, list.back().ut1 + 1.0, 1, KO_REF_AFTER, 1, 11},
        {"before the list", 0, list.front().ut1 - 1.0, 0, KO_REF_BEFORE, 1, 0},
        {"before the list, automatic", 100, list.front().ut1 - 1.0, 1, KO_REF_BEFORE, 1, 0},
        // Inside: the automatic model brackets the time with two references.
        {"inside, automatic", 110, list[5].ut1 + 0.001, 0, KO_REF_INSIDE, 2, -1},
    };
    for (const auto &c : cases) {
        long orbit_io = 0;
        EXPECT_EQ(search(c.model, KO_REF_BY_TIME, 2, c.time, &orbit_io, &err), c.status) << c.what;
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(n_ref, c.n_ref) << c.what;
        if (c.first >= 0) {
            EXPECT_EQ(times[0], list[static_cast<size_t>(c.first)].ut1) << c.what;
            EXPECT_EQ(pos[0][0], list[static_cast<size_t>(c.first)].pos[0]) << c.what;
            EXPECT_EQ(orbit_io, list[static_cast<size_t>(c.first)].abs_orbit) << c.what;
        } else {
            EXPECT_LT(times[0], c.time) << c.what;
            EXPECT_GT(times[1], times[0]) << c.what;
        }
        EXPECT_EQ(KO_Err_stored(gsv::kId, gsv::kNotEnoughData, &err), c.status == 1 ? 1 : 0);
    }
    // Times are handed back in the requested reference.
    long orbit_io = 0;
    ASSERT_EQ(search(0, KO_REF_BY_TIME, 0, list.back().tai + 1.0, &orbit_io, &err), 0);
    EXPECT_EQ(times[0], list.back().tai);
}

TEST_F(RefState, PredictedListByOrbitNeverStepsBeforeTheList) {
    const std::vector<kd_osv_rec> list = predicted_list(&t.time.id, 8); // orbits 10, 11
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, list, &t.time.id, &orbit.id), 0);
    ko_err_struct err;
    long orbit_io = 5; // below the list
    ASSERT_EQ(search(0, KO_REF_BY_ORBIT, 2, 0.0, &orbit_io, &err), 0);
    EXPECT_EQ(outcome, KO_REF_BEFORE);
    EXPECT_EQ(times[0], list[0].ut1);
    orbit_io = 10; // the last state vector of orbit 10
    ASSERT_EQ(search(0, KO_REF_BY_ORBIT, 2, 0.0, &orbit_io, &err), 0);
    EXPECT_EQ(times[0], list[3].ut1);
    EXPECT_EQ(orbit_io, 10);
}

TEST_F(RefState, FirstStateVectorAndPreciseLists) {
    std::vector<kd_osv_rec> list = {ko_test::osv_at(6212.0, 1), ko_test::osv_at(6212.5, 8),
                                    ko_test::osv_at(6213.0, 16)};
    ko_err_struct err;
    {
        Orbit cart;
        ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_CART_MODE, {list[1]}, &t.time.id, &cart.id), 0);
        long orbit_io = 0;
        ASSERT_EQ(KO_Get_state_vector(&cart.id, 0, KO_REF_BY_TIME, 1, 6300.0, &orbit_io, times, pos,
                                      vel, &outcome, &n_ref, &tle, &err),
                  0);
        EXPECT_EQ(times[0], list[1].utc);
        EXPECT_EQ(orbit_io, 8);
        EXPECT_EQ(outcome, KO_REF_BEFORE); // the search leaves it as it starts
    }
    ASSERT_EQ(ko_test::osv_orbit(35, list, &t.time.id, &orbit.id), 0);
    long orbit_io = 0;
    ASSERT_EQ(search(3, KO_REF_BY_TIME, 2, 6212.7, &orbit_io, &err), 0);
    EXPECT_EQ(times[0], list[1].ut1);
    EXPECT_EQ(times[1], list[2].ut1);
    ASSERT_EQ(search(3, KO_REF_BY_TIME, 2, 6213.5, &orbit_io, &err), 0);
    EXPECT_EQ(times[1], 36524.0); // after the last
    EXPECT_EQ(search(3, KO_REF_BY_TIME, 2, 6211.9, &orbit_io, &err), -1);
    EXPECT_EQ(KO_Err_stored(gsv::kId, gsv::kNoPreviousState, &err), 1);
}

TEST_F(RefState, ElementSetsByTimeAndOrbit) {
    ko_orbit_id_rec *r = nullptr;
    ASSERT_EQ(KO_Orbit_id_alloc(&r), 0);
    r->num_rec = 3;
    r->tle = static_cast<kd_tle_rec *>(std::calloc(3, sizeof(kd_tle_rec)));
    const double epochs[3] = {6212.0, 6213.0, 6214.0};
    for (int k = 0; k < 3; ++k) {
        r->tle[k].epoch = epochs[k];
        r->tle[k].rev_number = 100 + 15 * k;
        r->tle[k].mean_motion = 14.5;
    }
    kl_model_id none{nullptr};
    ASSERT_EQ(KO_Orbit_id_publish(r, 200, KO_ORBIT_INIT_SGP4_MODE, &t.time.id, &none, &orbit.id),
              0);
    ko_err_struct err;
    const struct {
        long selector;
        double utc;
        long orbit;
        double epoch;
    } cases[] = {
        {KO_REF_BY_TIME, 6211.0, 0, 6212.0}, // before the first: the first
        {KO_REF_BY_TIME, 6213.0, 0, 6212.0}, // at an epoch: the set before it
        {KO_REF_BY_TIME, 6213.5, 0, 6213.0},
        {KO_REF_BY_TIME, 6220.0, 0, 6214.0}, // after the last: the last
        {KO_REF_BY_ORBIT, 0.0, 115, 6212.0}, // its successor starts at 115
        {KO_REF_BY_ORBIT, 0.0, 116, 6213.0},
        {KO_REF_FROM_START, 0.0, 0, 6212.0},
    };
    for (const auto &c : cases) {
        long orbit_io = c.orbit;
        ASSERT_EQ(search(12, c.selector, 1, c.utc, &orbit_io, &err), 0);
        EXPECT_EQ(tle.epoch, c.epoch) << c.selector << " " << c.utc << " " << c.orbit;
        EXPECT_EQ(orbit_io, tle.rev_number);
    }
}

TEST_F(RefState, ModesWithoutASearch) {
    ko_err_struct err;
    long orbit_io = 1;
    Orbit rof;
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_ROF_MODE, {ko_test::osv_at(6212.0, 1)}, &t.time.id,
                                 &rof.id),
              0);
    EXPECT_EQ(KO_Get_state_vector(&rof.id, 0, KO_REF_BY_TIME, 2, 6212.0, &orbit_io, times, pos, vel,
                                  &outcome, &n_ref, &tle, &err),
              -1);
    EXPECT_EQ(KO_Err_stored(gsv::kId, gsv::kWrongMode, &err), 1);
}

/* The one change of osf_on_node.xml: orbit 1, 16 days in 231 orbits without
 * drift, ANX at longitude 12.5 deg and MLST 10:30 on 2017-01-03 at
 * 09:40:01.272398 UT1, a time that meets both (the simulated node stays
 * there). */
constexpr double kChangeUt1 = 6212.0 + (9 * 3600 + 40 * 60 + 1.272398) / 86400.0;
constexpr double kPeriodDays = 16.0 / 231.0;

bool on_node(const double p[3], const double v[3]) {
    return std::fabs(p[2]) < 30.0 && v[2] > 7000.0; /* polar motion: tens of metres */
}

TEST_F(RefState, OrbitScenarioNodes) {
    ASSERT_EQ(ko_test::osf_orbit("osf_on_node.xml", &t.time.id, &orbit.id), 0);
    ko_err_struct err;
    // By orbit, automatic: the node of the orbit and of the next, earlier
    // first, one nodal period apart (1e-9 day: rounding of day counts).
    long orbit_io = 5;
    ASSERT_EQ(search(110, KO_REF_BY_ORBIT, 2, 0.0, &orbit_io, &err), 0);
    EXPECT_EQ(orbit_io, 5);
    EXPECT_EQ(n_ref, 2);
    EXPECT_EQ(outcome, KO_REF_INSIDE);
    EXPECT_NEAR(times[1] - times[0], kPeriodDays, 1e-9);
    EXPECT_TRUE(on_node(pos[0], vel[0]));
    EXPECT_TRUE(on_node(pos[1], vel[1]));
    const double node5 = times[0];
    EXPECT_NEAR(node5, kChangeUt1 + 4.0 * kPeriodDays, 2e-11); /* the fixture's microseconds */

    // By time (UT1), one reference: the node nearest the time, counted in
    // nodal periods from the change's ANX time.
    const struct {
        double periods; // after the change's ANX
        long orbit;
    } by_time[] = {{4.3, 5}, {4.7, 6}, {0.2, 1}};
    for (const auto &c : by_time) {
        SCOPED_TRACE(c.periods);
        orbit_io = 0;
        ASSERT_EQ(
            search(0, KO_REF_BY_TIME, 2, kChangeUt1 + c.periods * kPeriodDays, &orbit_io, &err), 0);
        EXPECT_EQ(orbit_io, c.orbit);
        EXPECT_EQ(n_ref, 1);
        EXPECT_NEAR(times[0] - node5, (c.orbit - 5) * kPeriodDays, 1e-9);
        EXPECT_TRUE(on_node(pos[0], vel[0]));
    }

    // Automatic by time, just after a node: that node and the next one.
    orbit_io = 0;
    ASSERT_EQ(search(110, KO_REF_BY_TIME, 2, kChangeUt1 + 4.1 * kPeriodDays, &orbit_io, &err), 0);
    EXPECT_EQ(orbit_io, 5);
    EXPECT_EQ(n_ref, 2);
    EXPECT_NEAR(times[0], node5, 1e-9);

    // Before the first change: 1.5 periods is still served by its first node
    // (warning when automatic), 3 periods is refused.
    orbit_io = 0;
    ASSERT_EQ(search(110, KO_REF_BY_TIME, 2, kChangeUt1 - 1.5 * kPeriodDays, &orbit_io, &err), 1);
    EXPECT_EQ(KO_Err_stored(gsv::kId, gsv::kNotEnoughData, &err), 1);
    EXPECT_EQ(outcome, KO_REF_BEFORE);
    EXPECT_EQ(n_ref, 1);
    EXPECT_EQ(orbit_io, 1);
    EXPECT_EQ(search(0, KO_REF_BY_TIME, 2, kChangeUt1 - 3.0 * kPeriodDays, &orbit_io, &err), -1);
    EXPECT_EQ(KO_Err_stored(gsv::kId, gsv::kBeforeFirstChange, &err), 1);
    orbit_io = -2;
    EXPECT_EQ(search(0, KO_REF_BY_ORBIT, 2, 0.0, &orbit_io, &err), -1);
    EXPECT_EQ(KO_Err_stored(gsv::kId, gsv::kBeforeFirstChange, &err), 1);
}

TEST_F(RefState, InitAnxChoicesAndReferences) {
    ASSERT_EQ(ko_test::osf_orbit("osf_on_node.xml", &t.time.id, &orbit.id), 0);
    const ko_orbit_id_rec *rec = KO_Orbit_id_record(&orbit.id);
    kl_model_id none{nullptr};
    long sat = 200;
    ko_err_struct err;
    ko_mko_rec node{};
    long found = 0;
    double when_ut1 = 0, when_tai = 0;
    // 4.7 periods after the change: nearest node is orbit 6, the last one
    // at or before is orbit 5.
    const double t_ut1 = kChangeUt1 + 4.7 * kPeriodDays;
    ASSERT_EQ(KO_Init_ANX(&sat, &none, &t.time.id, KO_REF_BY_TIME, 2, t_ut1, 0, 1, &rec->osf[0],
                          &rec->osf_anx[0], &node, &found, &when_ut1, &err),
              0);
    EXPECT_EQ(found, 5);
    EXPECT_EQ(node.ref_orbit, 5);
    EXPECT_EQ(when_ut1, node.anx_time.time);
    // The same node by orbit, its time in TAI: TAI - UT1 of the time id on
    // that day (37 s - 0.592 s).
    ASSERT_EQ(KO_Init_ANX(&sat, &none, &t.time.id, KO_REF_BY_ORBIT, 0, 0.0, 5, 0, &rec->osf[0],
                          &rec->osf_anx[0], &node, &found, &when_tai, &err),
              0);
    EXPECT_EQ(found, 5);
    EXPECT_NEAR((when_tai - when_ut1) * 86400.0, 36.408, 1e-3);
    // Refused: a time outside 1950-2100, a reference the time id cannot convert.
    EXPECT_EQ(KO_Init_ANX(&sat, &none, &t.time.id, KO_REF_BY_TIME, 2, 40000.0, 0, 0, &rec->osf[0],
                          &rec->osf_anx[0], &node, &found, &when_ut1, &err),
              -1);
    EXPECT_EQ(KO_Err_stored(kelvo::ko::init_anx::kId, kelvo::ko::init_anx::kTimeRange, &err), 1);
    EXPECT_EQ(KO_Init_ANX(&sat, &none, &t.time.id, KO_REF_BY_TIME, 7, t_ut1, 0, 0, &rec->osf[0],
                          &rec->osf_anx[0], &node, &found, &when_ut1, &err),
              -1);
    EXPECT_EQ(
        KO_Err_stored(kelvo::ko::init_anx::kId, kelvo::ko::init_anx::kTimeTransformation, &err), 1);
    EXPECT_EQ(none.id, nullptr);
}

} // namespace

namespace {

namespace pi = kelvo::ko::propag_init;

struct PropagInit : testing::Test {
    ko_test::Time t;
    Orbit orbit;
    ko_propag_id propag{nullptr};
    double start = 0, stop = 0;
    long init(long model, long selector, long ref, double time, long orbit_no, ko_err_struct *err) {
        return KO_propag_init(&orbit.id, &model, &selector, &ref, &time, &orbit_no, &start, &stop,
                              &propag, err);
    }
    void TearDown() override {
        ko_err_struct e;
        if (propag.id) { // closed before its orbit id
            EXPECT_EQ(KO_propag_close(&propag, &e), 0);
        }
    }
    /* Hands the propagation id to the orbit id, as its initialisation does. */
    void adopt() {
        ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
        r->propag = propag;
        r->propag_flag = 1;
        propag.id = nullptr;
    }
};

TEST_F(PropagInit, OneCartesianStateWithTheMeanKeplerianModel) {
    const std::vector<kd_osv_rec> list = predicted_list(&t.time.id, 1);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_CART_MODE, list, &t.time.id, &orbit.id), 0);
    ko_err_struct err;
    ASSERT_EQ(init(0, KO_REF_BY_TIME, 1, 0.0, 0, &err), 0);
    const auto *rec = static_cast<const ko_propag_rec *>(propag.id);
    const double a = rec->mko.anx_time.time, d = rec->mko.nodal_period / 86400.0;
    EXPECT_LT(a, list[0].ut1); // the state lies 30 deg past its node
    EXPECT_NEAR(rec->ref_validity.start, a - 2 * d, 1e-12);
    EXPECT_NEAR(rec->ref_validity.stop, a + 2 * d, 1e-12);
    // Returned in UTC, the request's reference: UT1-UTC is about 0.5917 s.
    EXPECT_NEAR(start, a - 2 * d - 0.5917 / 86400.0, 2e-9);
    EXPECT_EQ(rec->validity.time_ref, 1);
    EXPECT_EQ(rec->mko.correction_mode, 2);
    EXPECT_EQ(KO_Propag_get_model(&propag), 0);
    EXPECT_EQ(KO_Propag_get_orbit_id(&propag), orbit.id.id);
    // Owned by the orbit id, it closes with it, and only after it.
    adopt();
    long ierr[1];
    EXPECT_EQ(kl_time_ref_close(&t.time.id, ierr), -1);
    ASSERT_EQ(ko_orbit_close(&orbit.id, ierr), 0);
    EXPECT_EQ(kl_time_ref_close(&t.time.id, ierr), 0);
}

TEST_F(PropagInit, AutomaticModelAfterAPredictedList) {
    const std::vector<kd_osv_rec> list = predicted_list(&t.time.id, 12);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, list, &t.time.id, &orbit.id), 0);
    ko_err_struct err;
    ASSERT_EQ(init(110, KO_REF_BY_TIME, 2, list.back().ut1 + 1.0, 0, &err), 1);
    EXPECT_EQ(KO_Err_stored(pi::kId, pi::kOutsideFile, &err), 1);
    const auto *rec = static_cast<const ko_propag_rec *>(propag.id);
    const double a = rec->mko.anx_time.time, d = rec->mko.nodal_period / 86400.0;
    EXPECT_EQ(rec->mko2, nullptr); // one reference only
    // From its node or its state, the earlier: the last state need not lie
    // after its node.
    EXPECT_NEAR(rec->ref_validity.start, std::min(a, list.back().ut1), 1e-12);
    EXPECT_NEAR(rec->ref_validity.stop, a + 2 * d, 1e-12);
    EXPECT_NEAR(start, list.front().ut1 - 2 * d, 1e-12); // the whole list, 2 periods wider
    EXPECT_NEAR(stop, list.back().ut1 + 2 * d, 1e-12);

    // Inside the list: two references, the second one orbit on, used from
    // the first state to the second (the states that bracket the time).
    ko_propag_id second{nullptr};
    long model = 110, sel = KO_REF_BY_TIME, ref = 2, orb = 0;
    double time = list[5].ut1 + 0.001;
    ASSERT_EQ(
        KO_propag_init(&orbit.id, &model, &sel, &ref, &time, &orb, &start, &stop, &second, &err),
        0);
    const auto *two = static_cast<const ko_propag_rec *>(second.id);
    ASSERT_NE(two->mko2, nullptr);
    EXPECT_EQ(two->double_state, 1);
    EXPECT_EQ(two->mko2->ref_orbit, two->mko.ref_orbit + 1);
    EXPECT_NEAR(two->ref_validity.start, list[5].ut1, 1e-12);
    EXPECT_NEAR(two->ref_validity.stop, list[6].ut1, 1e-12);
    EXPECT_EQ(KO_propag_close(&second, &err), 0);
}

TEST_F(PropagInit, DoubleModelWithoutAutomaticChoiceValidities) {
    // Model 10 keeps one reference: half a period either side of its node,
    // two periods on the side where the list has no more data (with the
    // warning). The returned validity is the whole list, two periods wider.
    const std::vector<kd_osv_rec> list = predicted_list(&t.time.id, 12);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, list, &t.time.id, &orbit.id), 0);
    const struct {
        double time;
        double before, after; // validity either side of the node, in periods
        long status;
        const char *what;
    } cases[] = {
        {list[5].ut1 + 0.001, 0.5, 0.5, 0, "inside the list"},
        {list.front().ut1 - 0.01, 2.0, 0.5, 1, "before the list"},
        {list.back().ut1 + 0.01, 0.5, 2.0, 1, "after the list"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ko_err_struct err;
        ASSERT_EQ(init(10, KO_REF_BY_TIME, 2, c.time, 0, &err), c.status);
        EXPECT_EQ(KO_Err_stored(pi::kId, pi::kOutsideFile, &err), c.status);
        const auto *rec = static_cast<const ko_propag_rec *>(propag.id);
        const double a = rec->mko.anx_time.time, d = rec->mko.nodal_period / 86400.0;
        EXPECT_EQ(rec->mko2, nullptr);
        EXPECT_NEAR(rec->ref_validity.start, a - c.before * d, 1e-12);
        EXPECT_NEAR(rec->ref_validity.stop, a + c.after * d, 1e-12);
        EXPECT_EQ(rec->validity.time_ref, 2);
        EXPECT_NEAR(start, list.front().ut1 - 2 * d, 1e-12);
        EXPECT_NEAR(stop, list.back().ut1 + 2 * d, 1e-12);
        ASSERT_EQ(KO_propag_close(&propag, &err), 0);
    }
}

TEST_F(PropagInit, RefusedModelsAndOrbitIds) {
    ko_err_struct err;
    EXPECT_EQ(init(0, KO_REF_BY_TIME, 2, 6212.3, 0, &err), -1); // no orbit id yet
    EXPECT_EQ(KO_Err_stored(pi::kId, pi::kNoOrbitId, &err), 1);
    const std::vector<kd_osv_rec> list = predicted_list(&t.time.id, 1);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_CART_MODE, list, &t.time.id, &orbit.id), 0);
    const struct {
        long model, selector, ref, code;
    } cases[] = {
        {10, 1, 2, pi::kIncompatible}, // double needs data on both sides
        {100, 1, 2, pi::kIncompatible}, {102, 1, 2, pi::kWrongInput}, // not a model code
        {0, 4, 2, pi::kWrongInput},     {0, 1, 5, pi::kWrongInput},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(init(c.model, c.selector, c.ref, 6212.3, 0, &err), -1) << c.model;
        EXPECT_EQ(KO_Err_stored(pi::kId, c.code, &err), 1) << c.model;
        EXPECT_EQ(propag.id, nullptr);
    }
    // The fixed-state model keeps the state over the whole range, whose ends
    // are not converted to the requested UT1.
    EXPECT_EQ(init(4, KO_REF_BY_TIME, 2, 6212.3, 0, &err), 0);
    EXPECT_EQ(KO_Propag_get_model(&propag), 4);
    EXPECT_EQ(start, -18262.0);
    EXPECT_EQ(stop, 36524.0);
}

TEST_F(PropagInit, ElementSetsTakeTheirOwnModel) {
    ko_orbit_id_rec *r = nullptr;
    ASSERT_EQ(KO_Orbit_id_alloc(&r), 0);
    r->num_rec = 3;
    r->tle = static_cast<kd_tle_rec *>(std::calloc(3, sizeof(kd_tle_rec)));
    for (int k = 0; k < 3; ++k) {
        r->tle[k].epoch = 6212.0 + 0.5 * k;
        r->tle[k].rev_number = 100 + 7 * k;
        r->tle[k].mean_motion = 14.5;
    }
    kl_model_id none{nullptr};
    ASSERT_EQ(KO_Orbit_id_publish(r, 200, KO_ORBIT_INIT_SGP4_MODE, &t.time.id, &none, &orbit.id),
              0);
    ko_err_struct err;
    for (long bad : {0L, 100L}) {
        EXPECT_EQ(init(bad, KO_REF_BY_TIME, 1, 6212.6, 0, &err), -1) << bad;
        EXPECT_EQ(KO_Err_stored(pi::kId, pi::kIncompatible, &err), 1) << bad;
    }
    EXPECT_EQ(init(102, KO_REF_BY_TIME, 1, 6212.6, 0, &err), -1);
    EXPECT_EQ(KO_Err_stored(pi::kId, pi::kWrongInput, &err), 1);
    // Double propagation narrows the day either side to the neighbouring epochs.
    ASSERT_EQ(init(12, KO_REF_BY_TIME, 1, 6212.6, 0, &err), 0);
    const auto *rec = static_cast<const ko_propag_rec *>(propag.id);
    EXPECT_EQ(rec->tle.epoch, 6212.5);
    EXPECT_EQ(rec->ref_validity.time_ref, 1);
    EXPECT_EQ(rec->ref_validity.start, 6212.0);
    EXPECT_EQ(rec->ref_validity.stop, 6213.0);
    EXPECT_EQ(start, 6211.0);
    EXPECT_EQ(stop, 36524.0);
    EXPECT_EQ(rec->orbit, 107);
}

} // namespace

namespace {

namespace rp = kelvo::ko::reinit_propag;

TEST_F(PropagInit, ReferenceMovesWithTheTimeOfADoubleModel) {
    // One state vector an orbit, as predicted orbit files hold them.
    const std::vector<kd_osv_rec> list = predicted_list(&t.time.id, 16, 5932.124);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, list, &t.time.id, &orbit.id), 0);
    ko_err_struct err;
    ASSERT_GE(init(110, KO_REF_BY_TIME, 2, list[2].ut1 + 0.001, 0, &err), 0);
    const auto *rec = static_cast<const ko_propag_rec *>(propag.id);
    const double outer = 1.157e-11, inner = 5e-8;
    const double stop = rec->ref_validity.stop, anx = rec->mko.anx_time.time;
    // On the widened edge nothing moves.
    EXPECT_EQ(KO_Reinit_propag(stop + outer, outer, inner, &propag, &err), 0);
    EXPECT_EQ(rec->mko.anx_time.time, anx);
    // Eight orbits later the reference follows, and covers the time.
    const double later = list[10].ut1 + 0.001;
    EXPECT_GE(KO_Reinit_propag(later, outer, inner, &propag, &err), 0);
    EXPECT_GT(rec->mko.anx_time.time, anx);
    EXPECT_LE(rec->ref_validity.start, later + inner);
    EXPECT_GE(rec->ref_validity.stop, later - inner);
    EXPECT_EQ(propag.id, rec); // rebuilt in place
}

TEST_F(PropagInit, WithoutTheDoubleFlagTheReferenceStays) {
    const std::vector<kd_osv_rec> list = predicted_list(&t.time.id, 1);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_CART_MODE, list, &t.time.id, &orbit.id), 0);
    ko_err_struct err;
    ASSERT_EQ(init(0, KO_REF_BY_TIME, 2, 0.0, 0, &err), 0);
    const auto *rec = static_cast<const ko_propag_rec *>(propag.id);
    const double stop = rec->ref_validity.stop, anx = rec->mko.anx_time.time;
    EXPECT_EQ(KO_Reinit_propag(stop + 2e-11, 1.157e-11, 5e-8, &propag, &err), -1);
    EXPECT_EQ(KO_Err_stored(rp::kId, rp::kOutOfValidity, &err), 1);
    EXPECT_EQ(rec->mko.anx_time.time, anx);
    EXPECT_EQ(rec->ref_validity.stop, stop);
}

} // namespace

namespace {

TEST_F(PropagInit, SubIdOfANewOrbitId) {
    const std::vector<kd_osv_rec> list = predicted_list(&t.time.id, 6, 5932.124);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, list, &t.time.id, &orbit.id), 0);
    ASSERT_EQ(KO_Init_propag_or_interpol(110, &orbit.id), 0);
    EXPECT_EQ(ko_orbit_get_propag_model(&orbit.id), 110);
    ko_val_time v{};
    ASSERT_EQ(ko_orbit_get_val_time(&orbit.id, &v), 0);
    EXPECT_EQ(v.time_ref, 2);
    EXPECT_LT(v.start, list.front().ut1); // the list, two periods wider
    EXPECT_GT(v.stop, list.back().ut1);
    Orbit other;
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_ROF_MODE, list, &t.time.id, &other.id), 0);
    EXPECT_EQ(KO_Init_propag_or_interpol(0, &other.id), -1); // no ANX list to number it
    EXPECT_EQ(ko_orbit_get_propag_model(&other.id), -1);
}

} // namespace

namespace {

TEST_F(PropagInit, GeostationaryPositionMoves) {
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_GEO_MODE, {ko_test::osv_at(6212.0, 1)}, &t.time.id,
                                 &orbit.id),
              0);
    ASSERT_EQ(KO_Init_propag_or_interpol(4, &orbit.id), 0);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    const struct {
        double lon, lat, alt;
        long status;
    } cases[] = {
        {360.0, 0.0, 35786e3, -1}, {10.0, 90.000001, 0.0, -1}, {10.0, 0.0, -1.0, -1},
        {0.0, -90.0, 0.0, 0},      {75.0, 0.0, 35786e3, 0},
    };
    for (const auto &c : cases) {
        double lon = c.lon, lat = c.lat, alt = c.alt;
        EXPECT_EQ(ko_orbit_set_geo_position(&orbit.id, &lon, &lat, &alt), c.status) << c.lon;
    }
    // The last accepted point: on the equator at 75 deg, 35786 km up.
    double lon = 0, lat = 0, alt = 0;
    ASSERT_EQ(ko_orbit_get_geo_position(&orbit.id, &lon, &lat, &alt), 0);
    EXPECT_EQ(lon, 75.0);
    const double rr = 6378137.0 + 35786e3;
    EXPECT_NEAR(r->osv[0].pos[0], rr * std::cos(75.0 * 3.141592653589793 / 180.0), 1e-6);
    EXPECT_NEAR(r->osv[0].pos[2], 0.0, 1e-6);
    EXPECT_EQ(r->num_rec, 1);
    // A new fixed-state sub-id (the allocator may hand the old record's
    // address out again, so its state tells it apart).
    EXPECT_EQ(ko_orbit_get_propag_model(&orbit.id), 4);
    ko_propag_data d{};
    ASSERT_EQ(ko_orbit_get_propag_data(&orbit.id, &d), 0);
    EXPECT_EQ(d.pos[0], r->osv[0].pos[0]);
}

} // namespace

namespace {

TEST_F(PropagInit, PreciseReferences) {
    // A precise list searched from its start: the state before the middle,
    // the validity from it to the end of the range (no double flag).
    const std::vector<kd_osv_rec> list = {ko_test::osv_at(6212.0, 1), ko_test::osv_at(6212.5, 8),
                                          ko_test::osv_at(6213.0, 16)};
    ASSERT_EQ(ko_test::osv_orbit(35, list, &t.time.id, &orbit.id), 0);
    ko_err_struct err;
    ASSERT_EQ(init(3, KO_REF_BY_TIME, 1, list[1].utc + 0.1, 0, &err), 0);
    const auto *rec = static_cast<const ko_propag_rec *>(propag.id);
    EXPECT_EQ(rec->precise_time, list[1].utc);
    EXPECT_EQ(rec->precise_orbit, 8);
    EXPECT_EQ(rec->precise_pos[0], list[1].pos[0]);
    EXPECT_EQ(rec->state_time_ref, 2);
    // In UT1 by the time id, which interpolates UT1-UTC where the fixture's
    // UTC times hold day 6212's 0.592 s: 1 ms a day apart.
    const double tol = 1.2e-3 / 86400.0;
    EXPECT_NEAR(rec->time, list[1].ut1, tol);
    EXPECT_NEAR(rec->ref_validity.start, list[1].ut1, tol);
    EXPECT_EQ(rec->ref_validity.stop, 36524.0);
    EXPECT_EQ(start, list[1].utc);
    EXPECT_EQ(stop, 36524.0);
    // Double propagation keeps the next state as the reference's end and
    // returns the list from its first state.
    ko_propag_id other{nullptr};
    long model = 13, sel = KO_REF_BY_TIME, ref = 1, orb = 0;
    double time = list[1].utc + 0.1;
    ASSERT_EQ(
        KO_propag_init(&orbit.id, &model, &sel, &ref, &time, &orb, &start, &stop, &other, &err), 0);
    const auto *two = static_cast<const ko_propag_rec *>(other.id);
    EXPECT_NEAR(two->ref_validity.stop, list[2].ut1, tol);
    EXPECT_EQ(start, list[0].utc);
    EXPECT_EQ(KO_propag_close(&other, &err), 0);
}

} // namespace
