// Orbit information: an orbit scenario with a zero-drift change (the
// change's own node, then k nodal periods on), element sets against the
// nodes of the report's model as python3-sgp4 gives them, an interpolated
// orbit read from its ANX list, a predicted state vector at its node, and
// the refusals.
#include "info/info_ids.h"
#include "info_support.h"
#include "kelvo_lib_coords.h"
#include "kelvo_orbit_info.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "kl_model.h"
#include "kl_run.h"
#include "kl_time_conv.h"
#include "ko_global_osf.h"
#include "ko_interpol.h"
#include "ko_orbit_info.h"
#include "ko_sza.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace oi = kelvo::ko::orbit_info;
namespace oc = kelvo::ko::info_configure;

constexpr double kDay = 86400.0;

long info(ko_orbit_id *orbit_id, long orbit, double result[26], long ierr[1]) {
    return ko_orbit_info(orbit_id, &orbit, result, ierr);
}

/* The orbit scenario fixture as its loading leaves it: change 1 from orbit 1
 * (16 days, 231 orbits, MLST 10:30, no drift, node at 12.5 deg), change 2
 * from orbit 463 with a drift. */
struct Scenario : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_orbit_id_rec *r = nullptr;
    void SetUp() override {
        ASSERT_EQ(ko_test::osf_orbit_loaded("osf_sun_sync.xml", &t.time.id, &orbit.id), 0);
        r = KO_Orbit_id_record(&orbit.id);
    }
    double convert(long in, double time, long out) {
        double v = 0.0;
        kl_err_struct e;
        KL_Get_time_in_ref(&t.time.id, static_cast<int>(in), static_cast<int>(out), time, &v, &e);
        return v;
    }
};

/* The MLST (hours) of a node at right ascension ra (rad) at UT1 time ut1:
 * its hour angle from the mean Sun of longitude 280.46592 + 0.9856473516
 * (t - 0.5) deg, plus 12 h. */
double mlst_hours(double ra, double ut1) {
    const double sun = 280.46592 + 0.9856473516 * (ut1 - 0.5);
    const double h = std::fmod(ra / ko_test::kDeg - sun + 180.0, 360.0);
    return (h < 0.0 ? h + 360.0 : h) / 15.0;
}

/* The MLST of a node from its Roraz-fixed state: the right ascension of the
 * position in the mean-of-date frame against the mean Sun (hours). */
double mlst_from_state(kl_time_id *time_id, double ut1, const double *state) {
    long mode = 2, from = 7, to = 4, ref = 2;
    double p[3] = {state[0], state[1], state[2]}, v[3] = {state[3], state[4], state[5]};
    double a[3] = {0, 0, 0}, po[3], vo[3], ao[3];
    kl_model_id none{nullptr};
    kl_change_cart_cs(&none, time_id, &mode, &from, &to, &ref, &ut1, p, v, a, po, vo, ao);
    return mlst_hours(std::atan2(po[1], po[0]), ut1);
}

TEST_F(Scenario, FirstOrbitOfAChangeIsItsOwnNode) {
    double res[26];
    std::fill(res, res + 26, -7.0);
    long ierr[1] = {-1};
    ASSERT_EQ(info(&orbit.id, 1, res, ierr), 0);
    EXPECT_EQ(ierr[0], 0);
    const kd_osf_rec &c = r->osf[0];
    const ko_osf_anx_rec &a = r->osf_anx[0];
    EXPECT_EQ(res[0], 16.0);
    EXPECT_EQ(res[1], 231.0);
    EXPECT_EQ(res[2], 0.0);
    EXPECT_NEAR(res[3], 10.5, 1e-9);
    EXPECT_NEAR(res[4], 12.5, 1e-9);
    EXPECT_EQ(res[5], c.anx_utc);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(res[6 + i], a.pos[i]);
        EXPECT_EQ(res[9 + i], a.vel[i]);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(res[12 + i], a.mean_elements[i]);
    EXPECT_EQ(res[24], a.nodal_period);
    EXPECT_EQ(res[25], 0.0) << "the option is off";
    // The osculating set differs from the mean one by the J2 short periods:
    // of order 1e-3 of a (km), not more.
    EXPECT_GT(std::fabs(res[18] - res[12]), 1.0);
    EXPECT_LT(std::fabs(res[18] - res[12]), 2e4);
    EXPECT_NEAR(res[20], res[14], 0.05);
    // The change's MLST is that of its node's right ascension against the
    // mean Sun, within a second.
    EXPECT_NEAR(res[3], mlst_from_state(&t.time.id, convert(1, res[5], 2), &res[6]), 1.0 / 3600.0);
}

/* Zero drift: k orbits on the node is k nodal periods later (in UT1: the
 * fixture's UT1-UTC drifts by 1 ms a day) and 360 k R / L degrees west, at the
 * same MLST; the duration stays the change's period. */
TEST_F(Scenario, LaterOrbitsAdvanceByNodalPeriods) {
    const double tc = r->osf[0].anx_ut1, period = r->osf_anx[0].nodal_period;
    for (long k : {1L, 17L, 230L, 461L}) {
        SCOPED_TRACE(k);
        double res[26];
        long ierr[1];
        ASSERT_EQ(info(&orbit.id, 1 + k, res, ierr), 0);
        EXPECT_NEAR((convert(1, res[5], 2) - tc - k * period / kDay) * kDay, 0.0, 1e-6);
        const double lon = std::fmod(12.5 - 360.0 * k * 16.0 / 231.0, 360.0);
        EXPECT_NEAR(std::remainder(res[4] - lon, 360.0), 0.0, 1e-3);
        EXPECT_NEAR(res[3], 10.5, 1e-6);
        EXPECT_EQ(res[24], period);
        EXPECT_EQ(res[0], 16.0);
        EXPECT_EQ(res[1], 231.0);
        EXPECT_LT(std::fabs(res[8]), 1.0) << "on the equator";
        EXPECT_GT(res[11], 0.0) << "going north";
        EXPECT_NEAR(res[3], mlst_from_state(&t.time.id, convert(1, res[5], 2), &res[6]),
                    1.0 / 3600.0);
    }
    // Orbit 463 opens the second change: its own node and drift.
    double res[26];
    long ierr[1];
    ASSERT_EQ(info(&orbit.id, 463, res, ierr), 0);
    EXPECT_EQ(res[5], r->osf[1].anx_utc);
    EXPECT_EQ(res[24], r->osf_anx[1].nodal_period);
    EXPECT_NE(res[2], 0.0);
}

/* An inclination drift mode: later orbits are simulated at the change's
 * inclination, and result 2 keeps the change's own linear drift rather than
 * the simulated one. */
TEST_F(Scenario, LaterOrbitOfAnInclinationDriftMode) {
    const double incl = r->osf_anx[0].mean_elements[2];
    for (long mode : {1L, 11L}) {
        SCOPED_TRACE(mode);
        r->osf[0].drift_mode = mode;
        r->osf[0].mlst_drift = 0.75;
        double res[26];
        long ierr[1];
        ASSERT_EQ(info(&orbit.id, 40, res, ierr), 0);
        EXPECT_EQ(ierr[0], 0);
        EXPECT_EQ(res[2], 0.75);
        EXPECT_NEAR(res[14], incl, 1e-6) << "the simulation keeps the inclination";
        EXPECT_LT(std::fabs(res[8]), 1.0) << "on the equator";
        EXPECT_GT(res[11], 0.0) << "going north";
        EXPECT_EQ(res[24], r->osf_anx[0].nodal_period);
    }
}

/* Only the MLST and inclination drift modes describe an orbit to simulate:
 * another drift mode is refused with code 0 of the simulation step, and the
 * orbit information reports its computation failed. */
TEST_F(Scenario, LaterOrbitOfAnUnknownDriftMode) {
    r->osf[0].drift_mode = 5;
    double res[26];
    long ierr[1];
    EXPECT_EQ(info(&orbit.id, 1, res, ierr), 0) << "the change's own node needs no simulation";
    EXPECT_EQ(info(&orbit.id, 2, res, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kVariant));
    ko_osf_cycle_data cycle;
    double pos[3], vel[3], mlst = 0.0, drift = 0.0, anx = 0.0, mean[6], lon = 0.0;
    kl_kepl_elements mean_rec{};
    kl_model_id none{nullptr};
    ko_err_struct err;
    EXPECT_EQ(KO_set_info_from_Genstate(&r->osf[0], 200, 2, &none, &t.time.id, 98.0, &cycle, pos,
                                        vel, &mlst, &drift, &anx, mean, &mean_rec, &lon, &err),
              -1);
    EXPECT_EQ(
        KO_Err_stored(kelvo::ko::info_genstate::kId, kelvo::ko::info_genstate::kGenstate, &err), 1);
}

TEST_F(Scenario, ConfigurationAndRefusals) {
    double res[26];
    for (double &x : res)
        x = -7.0;
    long ierr[1];
    EXPECT_EQ(info(&orbit.id, 0, res, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kOutOfLimits));
    EXPECT_EQ(res[5], -7.0) << "nothing written";

    struct Case {
        long item, option, status, word, kept;
    } cases[] = {
        {1, 1, -1, ko_test::error_word(oc::kItem), 0},
        {0, 2, -1, ko_test::error_word(oc::kOption), 0},
        {0, 1, 0, 0, 1},
        {0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        long item = c.item, option = c.option;
        EXPECT_EQ(ko_orbit_info_configure(&orbit.id, &item, &option, ierr), c.status) << c.item;
        EXPECT_EQ(ierr[0], c.word) << c.item << " " << c.option;
        EXPECT_EQ(r->orbit_info_option, c.kept) << c.item << " " << c.option;
    }
    ko_orbit_id none{nullptr};
    long item = 0, option = 1;
    EXPECT_EQ(ko_orbit_info_configure(&none, &item, &option, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oc::kNotInitialised));
    EXPECT_EQ(info(&none, 1, res, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kNotInitialised));

    // Modes without this function, and a geostationary satellite before the
    // mode is looked at.
    for (long mode : {28L, 39L, 42L}) {
        r->header.mode = static_cast<int32_t>(mode);
        EXPECT_EQ(info(&orbit.id, 1, res, ierr), -1) << mode;
        EXPECT_EQ(ierr[0], ko_test::error_word(oi::kMode)) << mode;
    }
    r->header.sat_id = 300;
    EXPECT_EQ(info(&orbit.id, 1, res, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kGeostationary));
    r->header.mode = KO_ORBIT_INIT_OSF_MODE;
    r->header.sat_id = 200;

    // The run twin of a run that does not exist writes nothing.
    long run = 20, orbit_no = 1;
    ierr[0] = 12345;
    if (kl_run_init_status(&run) != 1) {
        EXPECT_EQ(ko_orbit_info_run(&run, &orbit_no, res, ierr), -1);
        EXPECT_EQ(ierr[0], 12345);
    }
}

/* The run twin answers on the run's orbit id, as a handle without one when
 * the run has none. */
TEST_F(Scenario, RunTwinUsesTheRunsOrbitId) {
    kl_model_id none{nullptr};
    long sat = 200, run = -1, ierr[1];
    ASSERT_EQ(kl_run_init(&sat, &t.time.id, &none, &run, ierr), 0);
    long orbit_no = 17;
    double direct[26], twin[26];
    EXPECT_EQ(ko_orbit_info_run(&run, &orbit_no, twin, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kNotInitialised));
    kl_run_id_array[run]->orbit_id = orbit.id.id;
    ASSERT_EQ(ko_orbit_info(&orbit.id, &orbit_no, direct, ierr), 0);
    ASSERT_EQ(ko_orbit_info_run(&run, &orbit_no, twin, ierr), 0);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(twin[i], direct[i]) << i;
    kl_run_id_array[run]->orbit_id = nullptr;
    KL_Run_close(&run);
}

/* One line of info_anx.txt. */
struct Node {
    long orbit;
    double anx, next;
    double pos[3], vel[3]; // TEME, m and m/s
};

std::vector<Node> stored_nodes() {
    std::ifstream in(ko_test::data("info_anx.txt"));
    std::vector<Node> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        Node n{};
        s >> n.orbit >> n.anx >> n.next;
        for (double &x : n.pos)
            s >> x;
        for (double &x : n.vel)
            s >> x;
        for (int i = 0; i < 3; ++i) {
            n.pos[i] *= 1e3;
            n.vel[i] *= 1e3;
        }
        out.push_back(n);
    }
    return out;
}

/* Element sets: the node and the time to the next one as python3-sgp4 finds
 * them with the report's model (1 ms: both bisect z to far below that), and
 * the Roraz-fixed state within 1 m and 1 mm/s of ERFA's R3(GMST82) of the
 * stored TEME state (zero pole in the fixture's time id). */
TEST(TleOrbitInfo, NodesAgainstPythonSgp4) {
    ko_test::Spot5Orbit o(860.5);
    ASSERT_TRUE(o.ready());
    const std::vector<Node> nodes = stored_nodes();
    ASSERT_EQ(nodes.size(), 6u);
    kelvo::LocalModel model(nullptr);
    const kl_model_roraz *k = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    ASSERT_NE(k, nullptr);
    const double gm = k->c[KL_RORAZ_GM];
    for (Node n : nodes) {
        SCOPED_TRACE(n.orbit);
        double res[26];
        long ierr[1];
        ASSERT_EQ(info(&o.orbit.id, n.orbit, res, ierr), 0);
        EXPECT_NEAR((res[5] - n.anx) * kDay, 0.0, 1e-3);
        EXPECT_NEAR(res[24], (n.next - n.anx) * kDay, 1e-3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(res[i], 0.0);
        const double ut1 = o.convert(1, res[5], 2);
        const double g = eraGmst82(ko_test::kMjd2000, ut1), w = 7.292115146706979e-5;
        double rz[3][3];
        eraIr(rz);
        eraRz(g, rz);
        double p[3], v[3];
        eraRxp(rz, n.pos, p);
        eraRxp(rz, n.vel, v);
        v[0] += w * p[1];
        v[1] -= w * p[0];
        EXPECT_LT(ko_test::distance(p, &res[6]), 1.0);
        EXPECT_LT(ko_test::distance(v, &res[9]), 1e-3);
        // The osculating semi-major axis is the node state's by vis-viva
        // (the same in any inertial axes; 1 m covers the 1 ms between the
        // nodes); the mean one differs from it by the J2 short periods.
        const double r = std::sqrt(n.pos[0] * n.pos[0] + n.pos[1] * n.pos[1] + n.pos[2] * n.pos[2]);
        const double v2 = n.vel[0] * n.vel[0] + n.vel[1] * n.vel[1] + n.vel[2] * n.vel[2];
        EXPECT_NEAR(res[18], 1.0 / (2.0 / r - v2 / gm), 1.0);
        EXPECT_GT(std::fabs(res[12] - res[18]), 100.0);
        // The node of a polar orbit: on the equator, sun-synchronous.
        EXPECT_LT(std::fabs(res[8]), 1.0);
        EXPECT_NEAR(res[20], 98.7, 0.1);
        EXPECT_NEAR(res[14], 98.7, 0.1);
        // MLST: the node's true-of-date right ascension (TEME's plus ERFA's
        // equation of the equinoxes) against the mean Sun. 0.05 s covers the
        // 1 ms between the two nodes; the mean-of-date right ascension would
        // be off by the nutation in right ascension, about 1 s.
        const double tt = o.convert(1, res[5], 0) + 32.184 / kDay;
        const double ra = std::atan2(n.pos[1], n.pos[0]) + eraEqeq94(ko_test::kMjd2000, tt);
        EXPECT_NEAR(std::remainder(res[3] - mlst_hours(ra, ut1), 24.0) * 3600.0, 0.0, 0.05);
        EXPECT_GE(res[3], 0.0);
        EXPECT_LT(res[3], 24.0);
        EXPECT_NEAR(res[4], std::fmod(std::atan2(p[1], p[0]) / ko_test::kDeg + 360.0, 360.0), 1e-6);
    }
    // Before the day that the first set numbers back from its epoch (its
    // revolution 6 less 16 orbits): the node cannot be had.
    double res[26];
    long ierr[1];
    EXPECT_EQ(info(&o.orbit.id, -11, res, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kVariant));
}

/* With the midnight switched on: the middle of the orbit's night, found from
 * the node and the duration of results 5 and 24; a validity that ends before
 * the night does gives warning 6 and result 25 at 0. */
TEST(TleOrbitInfo, SpacecraftMidnight) {
    ko_test::Spot5Orbit o(860.5);
    ASSERT_TRUE(o.ready());
    long item = 0, on = 1, ierr[1];
    ASSERT_EQ(ko_orbit_info_configure(&o.orbit.id, &item, &on, ierr), 0);
    const long orbit = stored_nodes()[3].orbit;
    double res[26];
    ASSERT_EQ(info(&o.orbit.id, orbit, res, ierr), 0);
    double midnight = 0.0;
    kelvo_err_struct err;
    ASSERT_EQ(
        kelvo::ko::sza_midnight(ko_test::tle_state, &o.orbit.id, res[5], res[24], &midnight, &err),
        0);
    EXPECT_NEAR((res[25] - midnight) * kDay, 0.0, 1e-6);
    EXPECT_GT(res[25], res[5]);
    EXPECT_LT(res[25], res[5] + 2.0 * res[24] / kDay);
    // At midnight the Sun is well below the sub-satellite point's horizon.
    double at = 0.0;
    const long utc = 1;
    ASSERT_EQ(KO_SZA_calc(&o.orbit.id, &utc, &res[25], &at, &err), 0);
    EXPECT_GT(at, 100.0);

    ko_propag_rec *p = static_cast<ko_propag_rec *>(o.rec()->propag.id);
    p->validity = {1, res[5] - 1.0, res[5] + 600.0 / kDay};
    EXPECT_EQ(info(&o.orbit.id, orbit, res, ierr), 1);
    EXPECT_EQ(ierr[0], (1L << 30) | (1L << oi::kNoMidnight));
    EXPECT_EQ(res[25], 0.0);
}

/* An interpolated orbit: the node time and duration of its ANX list entry,
 * the interpolated state at it. */
TEST(RofOrbitInfo, ResultsFromTheAnxList) {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    const std::vector<kd_osv_rec> list =
        c.list(c.t_anx - 600.0 / kDay, 60.0, static_cast<long>(3.2 * c.period() / 60.0), 1000);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_ROF_MODE, list, &t.time.id, &orbit.id), 0);
    ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    ASSERT_EQ(KO_Build_anx_list(&orbit.id, list.data(), static_cast<long>(list.size())), 0);
    long model = 0, ref = 2;
    double a = 0.0, b = 0.0;
    kelvo_err_struct err;
    ASSERT_EQ(KO_Interpol_init(&orbit.id, &model, &ref, &a, &b, &r->interpol, &err), 0);
    ASSERT_GE(r->num_anx, 3);
    int inside = 0;
    for (long j = 0; j < r->num_anx; ++j) {
        const long n = r->anx_orbit[j];
        const double ut1 = r->anx_time[j];
        if (ut1 < list.front().ut1 || ut1 > list.back().ut1) continue;
        SCOPED_TRACE(n);
        ++inside;
        double res[26];
        long ierr[1];
        ASSERT_EQ(info(&orbit.id, n, res, ierr), 0);
        double utc = 0.0;
        kl_err_struct e;
        KL_Get_time_in_ref(&t.time.id, 2, 1, ut1, &utc, &e);
        EXPECT_EQ(res[5], utc);
        EXPECT_EQ(res[24], r->anx_duration[j]);
        double p[3], v[3];
        c.state(ut1, p, v);
        EXPECT_LT(ko_test::distance(p, &res[6]), 1e-3);
        EXPECT_NEAR(res[20], 98.2, 1e-3) << "the circle's inclination";
        EXPECT_NEAR(res[18], c.radius, 1.0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(res[i], 0.0);
        EXPECT_NEAR(res[4], std::fmod(std::atan2(p[1], p[0]) / ko_test::kDeg + 360.0, 360.0), 1e-6);
        // MLST from the true-of-date right ascension: the Roraz-fixed one plus
        // ERFA's apparent sidereal time (zero pole); tolerance as for the
        // element sets.
        const double ra = std::atan2(p[1], p[0]) + eraGst94(ko_test::kMjd2000, ut1);
        EXPECT_NEAR(std::remainder(res[3] - mlst_hours(ra, ut1), 24.0) * 3600.0, 0.0, 0.05);
    }
    EXPECT_EQ(inside, 4);
    EXPECT_EQ(KL_Is_used(&orbit.id), 1) << "the second interpolation id is closed again";
    double res[26];
    long ierr[1];
    EXPECT_EQ(info(&orbit.id, 5000, res, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kVariant));
}

/* A predicted orbit: its state vectors lie at their nodes; an orbit without
 * one is out of the data. */
TEST(PofOrbitInfo, StateVectorAtTheNode) {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    const std::vector<kd_osv_rec> list = {c.osv(c.t_anx, 1000),
                                          c.osv(c.t_anx + c.period() / kDay, 1001)};
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, list, &t.time.id, &orbit.id), 0);
    double res[26];
    long ierr[1];
    ASSERT_EQ(info(&orbit.id, 1001, res, ierr), 0);
    EXPECT_NEAR((res[5] - list[1].utc) * kDay, 0.0, 0.5) << "the node of the mean orbit";
    EXPECT_NEAR(res[24], c.period(), 60.0) << "the J2 nodal period of a 700 km circle";
    EXPECT_LT(std::fabs(res[8]), 5e3);
    EXPECT_NEAR(res[14], 98.2, 0.1);
    // The osculating elements are those of the state vector itself: the
    // circle's radius and inclination.
    EXPECT_NEAR(res[18], c.radius, 1.0);
    EXPECT_NEAR(res[20], 98.2, 1e-3);
    EXPECT_GT(std::fabs(res[12] - res[18]), 100.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(res[i], 0.0);
    // The MLST of a predicted node is that of its mean-of-date right
    // ascension (the same frame change, so to rounding).
    double ut1 = 0.0;
    kl_err_struct e;
    KL_Get_time_in_ref(&t.time.id, 1, 2, res[5], &ut1, &e);
    EXPECT_NEAR(res[3], mlst_from_state(&t.time.id, ut1, &res[6]), 1e-8);
    EXPECT_EQ(info(&orbit.id, 1002, res, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kOutOfLimits));
    EXPECT_EQ(info(&orbit.id, 999, res, ierr), -1);
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kOutOfLimits));
}

/* A predicted state vector three quarters round its orbit: the nearest node
 * of the mean orbit is the next orbit's, yet the results are those of the
 * state's own orbit, whose node lies behind it. */
TEST(PofOrbitInfo, StatePastHalfItsOrbitGivesItsOwnNode) {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    const double past = 0.75 * c.period() / kDay;
    const std::vector<kd_osv_rec> list = {c.osv(c.t_anx + past, 1000)};
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, list, &t.time.id, &orbit.id), 0);
    double res[26];
    long ierr[1];
    ASSERT_EQ(info(&orbit.id, 1000, res, ierr), 0);
    // The circle is not the model's orbit: its node is placed to the model's
    // period, within the 60 s that the two periods may differ.
    EXPECT_NEAR((res[5] - (list[0].utc - past)) * kDay, 0.0, 45.0) << "the node behind the state";
    EXPECT_NEAR(res[24], c.period(), 60.0);
    // Time to orbit counts the same orbit from the same node.
    long utc = 1, n = 0, sec = 0, usec = 0;
    double just_after = res[5] + 10.0 / kDay;
    ASSERT_GE(ko_time_to_orbit(&orbit.id, &utc, &just_after, &n, &sec, &usec, ierr), 0);
    EXPECT_EQ(n, 1000);
    EXPECT_NEAR(sec + 1e-6 * usec, 10.0, 1e-3);
    EXPECT_LT(std::fabs(res[8]), 5e3) << "the node lies on the equator";
    EXPECT_GT(res[11], 0.0) << "heading north";
}

/* A precise orbit whose state vectors lie on the nodes: the node and the
 * duration from them, left in the propagation id's cache; a node that must be
 * propagated to fails when the sub-id has no configuration (no step). */
TEST(PreciseOrbitInfo, NodesFromStateVectorsOnTheNode) {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    const double p = c.period() / kDay;
    const std::vector<kd_osv_rec> list = {c.osv(c.t_anx, 1000), c.osv(c.t_anx + p, 1001),
                                          c.osv(c.t_anx + 1.5 * p, 1001)};
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_CART_PRECISE_MODE, list, &t.time.id, &orbit.id), 0);
    ASSERT_EQ(ko_test::attach_propag(&orbit.id, 3), 0);
    double res[26];
    long ierr[1];
    ASSERT_EQ(info(&orbit.id, 1000, res, ierr), 0);
    EXPECT_EQ(res[5], list[0].utc);
    EXPECT_NEAR(res[24], (list[1].utc - list[0].utc) * kDay, 1e-9);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(res[6 + i], list[0].pos[i]);
        EXPECT_EQ(res[9 + i], list[0].vel[i]);
        EXPECT_EQ(res[i], 0.0);
    }
    EXPECT_NEAR(res[20], 98.2, 1e-6);
    EXPECT_NEAR(res[18], c.radius, 1.0);
    EXPECT_GT(std::fabs(res[12] - res[18]), 100.0) << "mean, not osculating";
    const ko_propag_rec *pr =
        static_cast<const ko_propag_rec *>(KO_Orbit_id_record(&orbit.id)->propag.id);
    EXPECT_EQ(pr->anx_cache.valid, 1);
    EXPECT_EQ(pr->anx_cache.abs_orbit, 1000);
    EXPECT_EQ(pr->anx_cache.time, list[0].utc);
    EXPECT_EQ(pr->anx_cache.pos[0], list[0].pos[0]);
    EXPECT_EQ(pr->duration_cache.valid, 1);
    EXPECT_EQ(pr->duration_cache.duration, res[24]);

    EXPECT_EQ(info(&orbit.id, 1001, res, ierr), -1) << "orbit 1002 starts after the data";
    EXPECT_EQ(ierr[0], ko_test::error_word(oi::kVariant));
    double time = 0.0, pos[3], vel[3], next = 0.0;
    ko_err_struct err;
    EXPECT_EQ(KO_get_anx_data(&orbit.id, 999, &time, pos, vel, &next, &err), -1);
    EXPECT_EQ(KO_Err_stored(kelvo::ko::anx_data::kId, kelvo::ko::anx_data::kNoOsv, &err), 1)
        << "no state vector before orbit 999";
}

/* A first state vector of the orbit 10 ms past the node (z about 70 m) is not
 * the node: it is searched from the state vector before, and there is none. */
TEST(PreciseOrbitInfo, StateVectorOffTheNodeIsNotTheNode) {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    const double p = c.period() / kDay;
    const std::vector<kd_osv_rec> list = {c.osv(c.t_anx + 0.01 / kDay, 1000),
                                          c.osv(c.t_anx + p, 1001)};
    ASSERT_GT(std::fabs(list[0].pos[2]), 10.0);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_CART_PRECISE_MODE, list, &t.time.id, &orbit.id), 0);
    double time = -1.0, pos[3], vel[3], next = -1.0;
    ko_err_struct err;
    EXPECT_EQ(KO_get_anx_data(&orbit.id, 1000, &time, pos, vel, &next, &err), -1);
    EXPECT_EQ(KO_Err_stored(kelvo::ko::anx_data::kId, kelvo::ko::anx_data::kNoOsv, &err), 1);
    EXPECT_EQ(time, -1.0);
}

/* Two-body plus J2, J3 and J4 acceleration (m/s^2) of an inertial position
 * (Vallado, Fundamentals of Astrodynamics, zonal harmonics in cartesian form). */
void zonal_acc(const kl_model_roraz &k, const double p[3], double a[3]) {
    const double mu = k.c[KL_RORAZ_GM], re = k.c[KL_RORAZ_GRAV_RADIUS];
    const double j2 = k.c[KL_RORAZ_J2], j3 = k.c[KL_RORAZ_J3], j4 = k.c[KL_RORAZ_J4];
    const double x = p[0], y = p[1], z = p[2];
    const double r2 = x * x + y * y + z * z, r = std::sqrt(r2), r3 = r2 * r, r7 = r3 * r2 * r2;
    const double s2 = z * z / r2, k2 = 1.5 * j2 * re * re / r2;
    const double c3 = -5.0 * j3 * mu * re * re * re / (2.0 * r7);
    const double c4 = 15.0 * j4 * mu * re * re * re * re / (8.0 * r7);
    const double f = -mu / r3 * (1.0 - k2 * (5.0 * s2 - 1.0));
    const double fz = -mu / r3 * (1.0 - k2 * (5.0 * s2 - 3.0));
    const double g =
        f + c3 * (3.0 * z - 7.0 * z * z * z / r2) + c4 * (1.0 - 14.0 * s2 + 21.0 * s2 * s2);
    a[0] = g * x;
    a[1] = g * y;
    a[2] = fz * z + c3 * (6.0 * z * z - 7.0 * z * z * z * z / r2 - 0.6 * r2) +
           c4 * z * (5.0 - 70.0 / 3.0 * s2 + 21.0 * s2 * s2);
}

/* One fourth-order Runge-Kutta step of h seconds of an inertial state. */
void rk4(const kl_model_roraz &k, double h, double y[6]) {
    auto deriv = [&](const double *u, double *du) {
        zonal_acc(k, u, du + 3);
        for (int i = 0; i < 3; ++i)
            du[i] = u[3 + i];
    };
    double k1[6], k2[6], k3[6], k4[6], u[6];
    deriv(y, k1);
    for (int i = 0; i < 6; ++i)
        u[i] = y[i] + 0.5 * h * k1[i];
    deriv(u, k2);
    for (int i = 0; i < 6; ++i)
        u[i] = y[i] + 0.5 * h * k2[i];
    deriv(u, k3);
    for (int i = 0; i < 6; ++i)
        u[i] = y[i] + h * k3[i];
    deriv(u, k4);
    for (int i = 0; i < 6; ++i)
        y[i] += h / 6.0 * (k1[i] + 2.0 * k2[i] + 2.0 * k3[i] + k4[i]);
}

/* Seconds from a node (z = 0 going north) of an inertial state to the next,
 * integrated in 5 s steps and the crossing step bisected to 1 us. */
double node_to_node(const kl_model_roraz &k, const double y0[6]) {
    double y[6];
    std::copy(y0, y0 + 6, y);
    double t = 0.0;
    for (int n = 0; n < 3000; ++n) {
        double next[6];
        std::copy(y, y + 6, next);
        rk4(k, 5.0, next);
        if (t > 1000.0 && y[2] < 0.0 && next[2] >= 0.0) {
            double lo = 0.0, hi = 5.0;
            while (hi - lo > 1e-6) {
                const double mid = 0.5 * (lo + hi);
                double m[6];
                std::copy(y, y + 6, m);
                rk4(k, mid, m);
                (m[2] < 0.0 ? lo : hi) = mid;
            }
            return t + hi;
        }
        std::copy(next, next + 6, y);
        t += 5.0;
    }
    return -1.0;
}

/* A predicted state vector at a node of a J2-J4 orbit (700 km, 98.2 deg,
 * near-circular): the mean-Keplerian model's node within 10 ms of it, and its
 * nodal period within 0.05 s of the integrated node-to-node time. The frame
 * of the integration is true of date, taken as inertial over one orbit
 * (precession moves the node by 1e-7 deg in that time). */
TEST(PofOrbitInfo, NodeAndPeriodOfAZonalOrbit) {
    ko_test::Time t;
    kelvo::LocalModel model(nullptr);
    const kl_model_roraz *k = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    ASSERT_NE(k, nullptr);
    const double a = 7078137.0, incl = 98.2 * ko_test::kDeg, raan = 0.3;
    const double v = std::sqrt(k->c[KL_RORAZ_GM] / a) * 1.0005;
    const double y0[6] = {a * std::cos(raan),
                          a * std::sin(raan),
                          0.0,
                          -v * std::sin(raan) * std::cos(incl),
                          v * std::cos(raan) * std::cos(incl),
                          v * std::sin(incl)};
    const double period = node_to_node(*k, y0);
    ASSERT_GT(period, 5900.0);

    const double ut1 = 6212.25;
    long mode = 2, from = 5, to = 7, ref = 2;
    double p[3] = {y0[0], y0[1], y0[2]}, vel[3] = {y0[3], y0[4], y0[5]}, acc[3] = {0, 0, 0};
    kd_osv_rec s = ko_test::osv_at(ut1, 1000);
    double acc_out[3];
    kl_model_id none{nullptr};
    double time = ut1;
    ASSERT_GE(kl_change_cart_cs(&none, &t.time.id, &mode, &from, &to, &ref, &time, p, vel, acc,
                                s.pos, s.vel, acc_out),
              0);
    ko_test::Orbit orbit;
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, {s}, &t.time.id, &orbit.id), 0);
    double res[26];
    long ierr[1];
    ASSERT_EQ(info(&orbit.id, 1000, res, ierr), 0);
    EXPECT_NEAR((res[5] - s.utc) * kDay, 0.0, 0.01);
    EXPECT_NEAR(res[24], period, 0.05);
}

} // namespace
