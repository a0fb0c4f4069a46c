// Mean-Keplerian propagation of predicted lists whose state vectors lie off
// the ascending nodes: a J2-J4 orbit integrated in true of date, written as
// Roraz-fixed state vectors an hour apart at several phases, propagated by
// the automatic double model the orbit initialisation gives such lists.
#include "init_file_support.h"
#include "kelvo_lib_coords.h"
#include "kelvo_orbit_osv.h"
#include "ko_mko.h"
#include "ko_orbit_id.h"
#include "ko_propag.h"
#include "orbit_support.h"
#include "zonal_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kDay = 86400.0;
/* The zonal field of the default model (J2 to J4). */
constexpr ko_zonal_constants kZonal = {6378136.0, 3.9860044e14, 0.001082626, -2.536e-6, -1.623e-6};
constexpr double kStartUt1 = 6212.25; /* inside the test time id's rows */
constexpr double kStep = 2.0;         /* s, RK4 step: its own error is far below a millimetre */
constexpr long kFirstOrbit = 500;

double distance(const double *a, const double *b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

/* True of date <-> Roraz-fixed at a UT1 time through the frame engine. */
void change(kl_time_id *time_id, long from, long to, double ut1, const double *in, double *out) {
    long mode = 2, ref = 2;
    double zero[3] = {0, 0, 0}, acc[3], t = ut1;
    double p[3] = {in[0], in[1], in[2]}, v[3] = {in[3], in[4], in[5]};
    kl_model_id none{nullptr};
    ASSERT_GE(kl_change_cart_cs(&none, time_id, &mode, &from, &to, &ref, &t, p, v, zero, out,
                                out + 3, acc),
              0);
}

/* The integrated orbit, true of date, sampled every 60 s from kStartUt1, and
 * its state vectors every hour (orbit numbers counted at the north-going
 * crossings of the equator). */
struct Reference {
    std::vector<std::vector<double>> tod; /* one 6-vector a minute */
    std::vector<long> orbit_at;           /* its orbit, a minute apart */
    std::vector<double> since_node;       /* s since the last crossing, likewise */
    std::vector<kd_osv_rec> osv;
    Reference(kl_time_id *time_id, double mean_anomaly, double hours) {
        const kl_kepl_elements k{0, 5, 7078137.0, 0.001, 98.2, 30.0, 90.0, mean_anomaly};
        double y[6];
        ko_test::kepler_state(kZonal.gm, k, y);
        long orbit = kFirstOrbit;
        double last_node = -1e9;
        const int steps = static_cast<int>(hours * 3600.0 / kStep);
        for (int step = 0; step <= steps; ++step) {
            if (step > 0) {
                const double z = y[2];
                ko_test::rk4(kZonal, y, kStep);
                if (z < 0.0 && y[2] >= 0.0) {
                    ++orbit;
                    last_node = step * kStep;
                }
            }
            const double s = step * kStep;
            if (std::fmod(s, 60.0) == 0.0) {
                tod.emplace_back(y, y + 6);
                orbit_at.push_back(orbit);
                since_node.push_back(s - last_node);
            }
            if (std::fmod(s, 3600.0) != 0.0) continue;
            const double ut1 = kStartUt1 + s / kDay;
            kd_osv_rec r{};
            r.ut1 = ut1;
            r.utc = ut1 - 0.592 / kDay;
            r.tai = r.utc + 37.0 / kDay;
            r.abs_orbit = orbit;
            r.frame = 7;
            r.time_ref = 2;
            double f[6];
            change(time_id, TRUE_DATE, RORAZ_FIXED, ut1, y, f);
            std::copy(f, f + 3, r.pos);
            std::copy(f + 3, f + 6, r.vel);
            osv.push_back(r);
        }
    }
};

/* ko_osv_compute at a UT1 time, the state into y (Roraz-fixed). */
long osv_at(ko_orbit_id *orbit_id, double ut1, double y[6], long ierr[1]) {
    long mode = 0, ref = 2;
    double a[3];
    return ko_osv_compute(orbit_id, &mode, &ref, &ut1, y, y + 3, a, ierr);
}

/* A list an hour apart: the propagation gives each state vector back at its
 * own time, and between them stays with the orbit to what the first-order
 * theory allows (the orbit scenario's day against the same integration keeps
 * within 120 m over its first orbit). Phases that put two neighbouring state
 * vectors on the same side of one node, or a request past the first node of
 * the pair chosen, are those that used to lose the orbit. */
TEST(PredictedListPropag, OffNodeHourlyStatesFollowTheOrbit) {
    ko_test::Time t;
    for (double m : {0.0, 60.0, 120.0, 200.0, 250.0, 300.0}) {
        SCOPED_TRACE(m);
        Reference ref(&t.time.id, m, 12.0);
        ko_test::Orbit orbit;
        ASSERT_EQ(ko_test::osv_orbit(4, ref.osv, &t.time.id, &orbit.id), 0);
        ASSERT_EQ(KO_Init_propag_or_interpol(110, &orbit.id), 0);
        const ko_propag_id *propag = &KO_Orbit_id_record(&orbit.id)->propag;
        double worst_state = 0.0, worst = 0.0;
        long ierr[1];
        for (size_t k = 0; k < ref.tod.size(); k += 5) {
            const double ut1 = kStartUt1 + 60.0 * static_cast<double>(k) / kDay;
            SCOPED_TRACE(k);
            double fixed[6], y[6];
            ASSERT_GE(osv_at(&orbit.id, ut1, fixed, ierr), 0) << ierr[0];
            change(&t.time.id, RORAZ_FIXED, TRUE_DATE, ut1, fixed, y);
            const double d = distance(y, ref.tod[k].data());
            worst = std::max(worst, d);
            if (k % 60 == 0) worst_state = std::max(worst_state, d);
            // The orbit of the time (away from a crossing by more than the
            // integration's 2 s step and the model's node offset).
            ko_propag_data pd{};
            ASSERT_EQ(KO_Propag_get_data(propag, &pd), 0);
            if (ref.since_node[k] > 5.0) {
                EXPECT_EQ(pd.orbit, ref.orbit_at[k]);
            }
        }
        EXPECT_LT(worst_state, 0.2);
        // The truth has the zonal field alone, while the correction table is
        // fitted to the full field at the node: a record made off the node
        // carries the table's change from its own place, some hundreds of
        // metres within half an hour (a lost orbit would be kilometres).
        EXPECT_LT(worst, 700.0);
    }
}

/* The same from an orbit file, as the orbit initialisation reads it: a day of
 * a circular two-body orbit an hour apart. Two-body states are no orbit of
 * the model (J2 moves the model off them by kilometres within the hour), so
 * only the states themselves are judged; the propagation reaches every time
 * of the day. */
TEST(PredictedListPropag, TwoBodyFileIsPropagatedThroughTheDay) {
    ko_test::CircularOrbit circle;
    ko_test::TempDir dir;
    const long long start_us = 6219LL * 86400000000LL;
    std::string pof = dir.write("pof.xml", ko_test::orbit_file(circle, start_us, 25, 3600, 1200));
    ko_test::FileTime t(KL_TIME_MODEL_ORBIT_PREDICTED, {pof});
    ASSERT_NE(t.id.id, nullptr);
    {
        ko_test::Orbit o;
        ko_test::Call c;
        c.mode = 4;
        c.files = {pof};
        ASSERT_EQ(c.run(&t.id, &o.id), 0) << c.ierr[0];
        double worst_state = 0.0;
        for (int minute = 0; minute <= 24 * 60; minute += 10) {
            SCOPED_TRACE(minute);
            const double ut1 = circle.t0 + minute / 1440.0;
            double y[6], e[6];
            long ierr[1];
            ASSERT_GE(osv_at(&o.id, ut1, y, ierr), 0) << ierr[0];
            circle.state(ut1, e, e + 3);
            if (minute % 60 == 0) worst_state = std::max(worst_state, distance(y, e));
        }
        EXPECT_LT(worst_state, 0.2);
    }
    EXPECT_EQ(t.close(), 0);
}

/* A list whose states lie on their nodes, a nodal period apart (made by the
 * model from one record, so every state is on its node to the node search's
 * window): between two nodes the propagation is the blend of the two nodes'
 * own predictions, correction included, by cos^2(pi dt / 2P) of the time dt
 * since each node. */
TEST(PredictedListPropag, OnNodeListBlendsItsTwoNodesByThePeriod) {
    ko_test::Time t;
    Reference ref(&t.time.id, 0.0, 0.0);
    kl_model_id none{nullptr};
    const kd_osv_rec &s0 = ref.osv[0];
    double p[4] = {0, s0.pos[0], s0.pos[1], s0.pos[2]}, v[4] = {0, s0.vel[0], s0.vel[1], s0.vel[2]};
    double a[4] = {0, 0, 0, 0}, acc[3];
    const kl_cs_state in{RORAZ_FIXED, {1, p, v, a}};
    const kl_cs_time at0{KL_SCALE_UT1, KL_CS_MJD2000, s0.ut1};
    ko_mko_rec seed{};
    kl_kepl_elements osc{};
    ko_err_struct err;
    ASSERT_GE(KO_KELVO_Init_MKO(&none, &t.time.id, 2, &at0, &in, &seed, &osc, acc, seed.coef, &err),
              0);
    const double period = seed.nodal_period;
    std::vector<kd_osv_rec> list;
    for (int k = 0; k < 4; ++k) {
        kl_cs_time at{};
        kl_cs_flat_state st{};
        ASSERT_EQ(KO_KELVO_Predict_MKO(&none, &t.time.id, 1, &seed, seed.coef, k * period, &osc,
                                       &at, &st, &err),
                  0);
        kd_osv_rec r = s0;
        r.ut1 = at.time;
        r.utc = r.ut1 - 0.592 / kDay;
        r.tai = r.utc + 37.0 / kDay;
        r.abs_orbit = kFirstOrbit + k;
        std::copy(st.pos, st.pos + 3, r.pos);
        std::copy(st.vel, st.vel + 3, r.vel);
        list.push_back(r);
    }
    ko_test::Orbit orbit;
    ASSERT_EQ(ko_test::osv_orbit(4, list, &t.time.id, &orbit.id), 0);
    ASSERT_EQ(KO_Init_propag_or_interpol(110, &orbit.id), 0);
    for (double f : {0.0, 0.25, 0.5, 0.9}) {
        SCOPED_TRACE(f);
        const double ut1 = list[1].ut1 + f * period / kDay;
        double y[6];
        long ierr[1];
        ASSERT_GE(osv_at(&orbit.id, ut1, y, ierr), 0) << ierr[0];
        const auto *rec =
            static_cast<const ko_propag_rec *>(KO_Orbit_id_record(&orbit.id)->propag.id);
        ASSERT_NE(rec->mko2, nullptr);
        // At the node itself either pair may be held (the time comes back
        // from the conversions a rounding either side of the state's).
        if (f > 0.0) {
            EXPECT_EQ(rec->mko.ref_orbit, kFirstOrbit + 1);
            EXPECT_EQ(rec->mko2->ref_orbit, kFirstOrbit + 2);
        }
        ko_mko_rec m1 = rec->mko, m2 = *rec->mko2;
        const double dt1 = (ut1 - m1.anx_time.time) * kDay, dt2 = (ut1 - m2.anx_time.time) * kDay;
        kl_cs_time when{};
        kl_cs_flat_state x1{}, x2{};
        ASSERT_EQ(
            KO_KELVO_Predict_MKO(&none, &t.time.id, 2, &m1, m1.coef, dt1, &osc, &when, &x1, &err),
            0);
        ASSERT_EQ(
            KO_KELVO_Predict_MKO(&none, &t.time.id, 2, &m2, m2.coef, dt2, &osc, &when, &x2, &err),
            0);
        const double pi = 3.141592653589793, c1 = std::cos(pi * dt1 / (2.0 * m1.nodal_period)),
                     c2 = std::cos(pi * dt2 / (2.0 * m1.nodal_period));
        const double w1 = c1 * c1 / (c1 * c1 + c2 * c2), w2 = c2 * c2 / (c1 * c1 + c2 * c2);
        // The states' times stand in for the nodes' and their spacing for the
        // period: both within microseconds, some 1e-9 of the weights, on two
        // predictions kilometres apart once the correction table applies.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(y[k], w1 * x1.pos[k] + w2 * x2.pos[k], 1e-4) << k;
        ko_propag_data pd{};
        ASSERT_EQ(KO_Propag_get_data(&KO_Orbit_id_record(&orbit.id)->propag, &pd), 0);
        EXPECT_EQ(pd.orbit, kFirstOrbit + 1);
    }
}

} // namespace
