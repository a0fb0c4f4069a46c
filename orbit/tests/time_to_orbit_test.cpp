// Times to orbit positions: the orbit scenario fixture walked across its
// orbital changes and checked on its nodes, ANX lists and their boundaries,
// the mean orbits of a predicted list, element sets, the microsecond rounding,
// the refusals in their order and the run twin. Round trips go through
// ko_orbit_to_time in the same reference.
#include "init_file_support.h"
#include "kelvo_lib_run.h"
#include "kelvo_orbit_cart_init.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "kelvo_orbit_to_time.h"
#include "ko_mko.h"
#include "ko_propag.h"
#include "orbit_support.h"
#include "tle_orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using ko_test::error_word;
using ko_test::Orbit;

constexpr double kDay = 86400.0;
constexpr double kMicrosecond = 1e-6 / kDay;
constexpr long kTai = 0, kUtc = 1, kUt1 = 2;

/* An error word with a warning's bit alone, under the word's warning flag. */
long warning_word(long code) {
    return (1L << 30) | (1L << code);
}

struct Position {
    long orbit, sec, usec;
};

long to_orbit(ko_orbit_id *id, long ref, double t, Position *p, long *ierr) {
    return ko_time_to_orbit(id, &ref, &t, &p->orbit, &p->sec, &p->usec, ierr);
}

double to_time(ko_orbit_id *id, long ref, Position p) {
    double t = 0.0;
    long ierr[1];
    EXPECT_EQ(ko_orbit_to_time(id, &p.orbit, &p.sec, &p.usec, &ref, &t, ierr), 0)
        << p.orbit << " " << p.sec << " " << p.usec;
    return t;
}

void expect_position(const Position &got, const Position &want) {
    EXPECT_EQ(got.orbit, want.orbit);
    EXPECT_EQ(got.sec, want.sec);
    EXPECT_EQ(got.usec, want.usec);
}

/* The scenario fixture: orbit 1 from 2017-01-03 without MLST drift, orbit 463
 * from 2017-02-04 with a drift, both 16 days / 231 orbits. Positions of
 * either change and far into the second (the jump by whole periods and the
 * nodes of the drifting mean orbit) come back exactly from their own times,
 * in the step's TAI and through UT1. */
TEST(TimeToOrbit, ScenarioPositionsComeBackFromTheirTimes) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_sun_sync.xml", &t.time.id, &o.id), 0);
    const Position positions[] = {
        {1, 0, 0},   {1, 4000, 1},        {2, 17, 250000},  {230, 5984, 415000}, {462, 5000, 0},
        {463, 0, 0}, {463, 1234, 567891}, {464, 3, 999999}, {1000, 2500, 500},   {3000, 60, 0},
    };
    for (long ref : {kTai, kUt1}) {
        for (const Position &p : positions) {
            SCOPED_TRACE(testing::Message() << "orbit " << p.orbit << " ref " << ref);
            const double time = to_time(&o.id, ref, p);
            Position got{};
            long ierr[1] = {-1};
            ASSERT_EQ(to_orbit(&o.id, ref, time, &got, ierr), 0);
            EXPECT_EQ(ierr[0], 0);
            expect_position(got, p);
            EXPECT_NEAR(to_time(&o.id, ref, got), time, kMicrosecond);
        }
    }
}

/* The scenario file as a caller opens it (time id and orbit id from the
 * file): the state that the orbit id computes at the node of an orbit lies on
 * the equator heading north (the node of the simulated mean orbit, whose
 * state is propagated without the along-orbit correction: 10 m, 1.3 ms of
 * flight), and times a minute either side of it fall in that orbit and the
 * one before. In TAI: a minute of UT1 is not a minute of TAI to 1 us. */
TEST(TimeToOrbit, ScenarioFileNodesAreWhereTheStateCrossesTheEquator) {
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    ko_test::FileTime t(KL_TIME_MODEL_SCENARIO, {osf});
    ASSERT_NE(t.id.id, nullptr);
    {
        Orbit o;
        ko_test::Call c;
        c.mode = KO_ORBIT_INIT_OSF_MODE;
        c.files = {osf};
        ASSERT_GE(c.run(&t.id, &o.id), 0);
        for (long n : {1L, 2L, 150L, 462L, 463L, 600L}) {
            SCOPED_TRACE(n);
            const double node = to_time(&o.id, kTai, {n, 0, 0});
            long mode = 0, ref = kTai, ierr[1];
            double when = node, pos[3], vel[3], acc[3];
            ASSERT_GE(ko_osv_compute(&o.id, &mode, &ref, &when, pos, vel, acc, ierr), 0);
            EXPECT_NEAR(pos[2], 0.0, 10.0);
            EXPECT_GT(vel[2], 7000.0);
            Position got{};
            ASSERT_EQ(to_orbit(&o.id, kTai, node + 60.0 / kDay, &got, ierr), 0);
            expect_position(got, {n, 60, 0});
            if (n == 1) continue;
            ASSERT_EQ(to_orbit(&o.id, kTai, node - 60.0 / kDay, &got, ierr), 0);
            EXPECT_EQ(got.orbit, n - 1);
            EXPECT_NEAR(static_cast<double>(got.sec), 16.0 * kDay / 231.0 - 60.0, 2.0);
        }
    }
    EXPECT_EQ(t.close(), 0);
}

/* Without drift the later nodes of the first change fall on whole periods
 * T* = 16 x 86400 / 231 s after its loaded UT1 node (within the microsecond
 * that the orbit-to-time tests hold them to), so a time 100.25 s after node N
 * is orbit N from that formula alone. (The change's own node is kept in TAI
 * as the file gives it, and the file's UT1-UTC is not the time id's.) */
TEST(TimeToOrbit, ScenarioOrbitsOfTheUndriftedChangeOnWholePeriods) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_sun_sync.xml", &t.time.id, &o.id), 0);
    const double tc = KO_Orbit_id_record(&o.id)->osf[0].anx_ut1, period = 16.0 * kDay / 231.0;
    for (long n : {2L, 77L, 231L, 400L}) {
        Position got{};
        long ierr[1];
        const double time = tc + (static_cast<double>(n - 1) * period + 100.25) / kDay;
        ASSERT_EQ(to_orbit(&o.id, kUt1, time, &got, ierr), 0) << n;
        expect_position(got, {n, 100, 250000});
    }
}

/* A time on a node belongs to the new orbit, also up to half a microsecond
 * before it; 2 us before it is the end of the previous orbit. Nodes are taken
 * in TAI, where the step works, so no conversion rounds them. The first
 * change's node is the start of the data: 1 s before it is refused. */
TEST(TimeToOrbit, ScenarioNodesStartTheirOrbits) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_sun_sync.xml", &t.time.id, &o.id), 0);
    for (long n : {2L, 231L, 463L, 464L}) {
        SCOPED_TRACE(n);
        const double node = to_time(&o.id, kTai, {n, 0, 0});
        const double previous = to_time(&o.id, kTai, {n - 1, 0, 0});
        const double length = (node - previous) * kDay;
        const long whole = static_cast<long>(length - 2e-6);
        const long micro = std::lround((length - 2e-6 - static_cast<double>(whole)) * 1e6);
        const struct {
            double offset; /* s from the node */
            Position want;
        } cases[] = {
            {0.0, {n, 0, 0}},
            {-0.3e-6, {n, 0, 0}},
            {-2e-6, {n - 1, whole, micro}},
            {10.0, {n, 10, 0}},
        };
        for (const auto &c : cases) {
            Position got{};
            long ierr[1];
            ASSERT_EQ(to_orbit(&o.id, kTai, node + c.offset / kDay, &got, ierr), 0) << c.offset;
            expect_position(got, c.want);
        }
    }
    const double first = to_time(&o.id, kTai, {1, 0, 0});
    Position got{7, 7, 7};
    long ierr[1];
    EXPECT_EQ(to_orbit(&o.id, kTai, first - 1.0 / kDay, &got, ierr), -1);
    EXPECT_EQ(ierr[0], error_word(3));
    expect_position(got, {0, 0, 0});
    EXPECT_EQ(to_orbit(&o.id, kTai, -18262.0, &got, ierr), -1) << "in range, before the data";
    EXPECT_EQ(ierr[0], error_word(3));
}

/* An interpolated list of orbits 10 to 12 with nodes 6048 s apart (the last
 * crossing has no duration). A time on the first node is refused, one on a
 * later node starts that orbit, the offset rounds to the nearest microsecond
 * with its carry, and past the last node the orbit goes on; all round trips. */
TEST(TimeToOrbit, AnxListOrbitsAndTheirBoundaries) {
    ko_test::Time t;
    Orbit o;
    const std::vector<kd_osv_rec> osv = {ko_test::osv_at(6210.0, 10), ko_test::osv_at(6210.3, 12)};
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_ROF_MODE, osv, &t.time.id, &o.id), 0);
    ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    const double nodes[] = {6210.01, 6210.08, 6210.15};
    ko_test::set_anx_list(r, {10, 11, 12}, {nodes[0], nodes[1], nodes[2]},
                          {(nodes[1] - nodes[0]) * kDay, (nodes[2] - nodes[1]) * kDay, 0.0});
    const struct {
        double time; /* UT1 */
        Position want;
        const char *what;
    } cases[] = {
        {6210.08, {11, 0, 0}, "on the second node"},
        {6210.15, {12, 0, 0}, "on the last node"},
        {6210.08 + 1.25 / kDay, {11, 1, 250000}, "1.25 s"},
        {6210.08 + 1.9999996 / kDay, {11, 2, 0}, "rounded up into the next second"},
        {6210.01 + 1.0 / kDay, {10, 1, 0}, "just after the first node"},
        {6210.15 + 0.3e-6 / kDay, {12, 0, 0}, "just after the last node, no next orbit"},
        {6210.15 + 7000.0 / kDay, {12, 7000, 0}, "past the last node"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Position got{};
        long ierr[1] = {-1};
        ASSERT_EQ(to_orbit(&o.id, kUt1, c.time, &got, ierr), 0);
        EXPECT_EQ(ierr[0], 0);
        expect_position(got, c.want);
        EXPECT_NEAR(to_time(&o.id, kUt1, got), c.time, kMicrosecond);
    }
    for (double time : {6210.01, 6210.0}) {
        Position got{};
        long ierr[1];
        EXPECT_EQ(to_orbit(&o.id, kUt1, time, &got, ierr), -1) << time;
        EXPECT_EQ(ierr[0], error_word(4)) << time;
    }
    /* The last day of the range is still counted on from the last node. */
    Position got{};
    long ierr[1];
    EXPECT_EQ(to_orbit(&o.id, kUt1, std::nextafter(36524.0, 0.0), &got, ierr), 0);
    EXPECT_EQ(got.orbit, 12);
}

/* The node (UT1) and nodal period (s) of the mean orbit through a state
 * vector, from the model itself. */
double mean_node(const kd_osv_rec &s, kl_time_id *time_id, double *period) {
    double p[4] = {0, s.pos[0], s.pos[1], s.pos[2]};
    double v[4] = {0, s.vel[0], s.vel[1], s.vel[2]};
    double a[4] = {0, 0, 0, 0};
    const kl_cs_state state{RORAZ_FIXED, {1, p, v, a}};
    const kl_cs_time at{KL_SCALE_UT1, KL_CS_MJD2000, s.ut1};
    ko_mko_rec mko{};
    kl_kepl_elements osc{};
    double acc[3];
    ko_err_struct err;
    kl_model_id model{nullptr};
    EXPECT_GE(KO_KELVO_Init_MKO(&model, time_id, 2, &at, &state, &mko, &osc, acc, mko.coef, &err),
              0);
    *period = mko.nodal_period;
    return mko.anx_time.time;
}

/* A predicted list of states on the equator heading north (each at the node
 * of its osculating orbit, one per orbit): a time between them is counted
 * from the mean node of the state before it and comes back through orbit to
 * time; a time 0.05 s before the first state is taken as on it, 0.2 s before
 * warns (code 6), after the last warns (code 7). */
TEST(TimeToOrbit, PredictedListNodesAndTheirEnds) {
    ko_test::Time t;
    Orbit o;
    std::vector<kd_osv_rec> osv = {ko_test::osv_at(6210.5, 10), ko_test::osv_at(6210.6, 11),
                                   ko_test::osv_at(6210.7, 12)};
    for (kd_osv_rec &s : osv) {
        s.pos[0] = 7.078e6;
        s.vel[0] = 0.0;
        s.vel[1] = -1.6e3;
        s.vel[2] = 7.33e3;
    }
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, osv, &t.time.id, &o.id), 0);
    for (double time : {6210.6 + 1000.0 / kDay, 6210.5 + 4000.5 / kDay}) {
        Position got{};
        long ierr[1] = {-1};
        ASSERT_EQ(to_orbit(&o.id, kUt1, time, &got, ierr), 0) << time;
        EXPECT_EQ(ierr[0], 0);
        EXPECT_NEAR(to_time(&o.id, kUt1, got), time, kMicrosecond) << time;
    }
    const struct {
        double time;
        long status, word;
    } ends[] = {
        {6210.5 - 0.05 / kDay, 0, 0},
        {6210.5 - 0.2 / kDay, 1, warning_word(6)},
        {6210.7 + 0.3, 1, warning_word(7)},
    };
    for (const auto &c : ends) {
        Position got{};
        long ierr[1] = {-1};
        EXPECT_EQ(to_orbit(&o.id, kUt1, c.time, &got, ierr), c.status) << c.time;
        EXPECT_EQ(ierr[0], c.word) << c.time;
    }
    /* A list of one state: 0.05 s before it is on it, not after it. */
    Orbit one;
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, {osv[0]}, &t.time.id, &one.id), 0);
    for (const auto &c : {ends[0], ends[1]}) {
        Position got{};
        long ierr[1] = {-1};
        EXPECT_EQ(to_orbit(&one.id, kUt1, c.time, &got, ierr), c.status) << c.time;
        EXPECT_EQ(ierr[0], c.word) << c.time;
    }
    /* Two days before the list the offset is negative, counted from one nodal
     * period P before the first state vector's mean node A (both from the
     * model itself): -172800.2499997 s rounds to -172800 s and -250000 us,
     * to the nearest microsecond as positive offsets do. */
    double period = 0.0;
    const double node = mean_node(osv[0], &t.time.id, &period) - period / kDay;
    Position got{};
    long ierr[1];
    EXPECT_EQ(to_orbit(&o.id, kUt1, node - 172800.2499997 / kDay, &got, ierr), 1);
    expect_position(got, {9, -172800, -250000});
}

/* A Roraz-fixed state: position (m), velocity (m/s). */
struct State {
    double pos[3], vel[3];
};

/* Three quarters round a 98 deg orbit of radius 7078 km: south of the
 * equator, heading east. */
const State kPastHalf = {
    {0.0, 7.078e6 * std::cos(98.0 * M_PI / 180.0), -7.078e6 * std::sin(98.0 * M_PI / 180.0)},
    {7.5e3, 0.0, 0.0}};

/* An orbit id of one state (UT1 day time, absolute orbit) propagated by the
 * mean-Keplerian model with no model id. */
long single_state(kl_time_id *time_id, double time, State s, long abs_orbit,
                  ko_orbit_id *orbit_id) {
    kl_model_id model{nullptr};
    long sat = 200, ref = kUt1, ierr[1];
    double v0 = 0.0, v1 = 0.0;
    return ko_orbit_cart_init(&sat, &model, time_id, &ref, &time, s.pos, s.vel, &abs_orbit, &v0,
                              &v1, orbit_id, ierr);
}

/* A state three quarters round its orbit 100 (south of the equator, heading
 * east on a 98 deg orbit; the model's nodal period is 6110 s): the nearest
 * node, 1489 s after it, starts orbit 101. The orbit of a time is the same
 * from the time-to-orbit conversion and from the propagation of the
 * single-state orbit id, up to that node and after it, and the state's orbit
 * comes back through orbit to time. A time before the state is still counted
 * in the state's orbit as far back as its node (3000 s back is u = 96 deg). */
TEST(TimeToOrbit, StatePastHalfItsOrbitKeepsItsNumber) {
    ko_test::Time t;
    const double time = 6210.5;
    Orbit o;
    ASSERT_EQ(single_state(&t.time.id, time, kPastHalf, 100, &o.id), 0);
    long ierr[1];
    const struct {
        double offset; /* s from the state */
        long orbit;
    } cases[] = {{-3000.0, 100}, {0.0, 100}, {1000.0, 100}, {3000.0, 101}, {7000.0, 101}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        double when = time + c.offset / kDay;
        Position got{};
        ASSERT_GE(to_orbit(&o.id, kUt1, when, &got, ierr), 0);
        EXPECT_EQ(got.orbit, c.orbit);
        long mode = 0, tref = kUt1;
        double p[3], v[3], a[3];
        ASSERT_GE(ko_osv_compute(&o.id, &mode, &tref, &when, p, v, a, ierr), 0);
        ko_propag_data d{};
        ASSERT_EQ(KO_Propag_get_data(&KO_Orbit_id_record(&o.id)->propag, &d), 0);
        EXPECT_EQ(d.orbit, c.orbit);
        EXPECT_NEAR(d.sec_anx, static_cast<double>(got.sec) + 1e-6 * got.usec, 1e-6);
        if (c.orbit == 100) {
            EXPECT_NEAR(to_time(&o.id, kUt1, got), when, kMicrosecond);
        }
    }
    /* A state given as on its node but 1 ms short of the model's (7 m south
     * of the equator) starts its own orbit, not the one before. */
    const State short_of_node = {{7.078e6, 0.0, -7.33}, {0.0, -1.6e3, 7.33e3}};
    Orbit at_node;
    ASSERT_EQ(single_state(&t.time.id, time, short_of_node, 100, &at_node.id), 0);
    double when = time + 10.0 / kDay;
    Position got{};
    ASSERT_GE(to_orbit(&at_node.id, kUt1, when, &got, ierr), 0);
    EXPECT_EQ(got.orbit, 100);
    EXPECT_EQ(got.sec, 9) << "9.999 s after the model's node";
}

/* States of orbits 10 to 12 propagated from the single state of orbit 10
 * above: one per orbit, at the given offset (s) from the node of its orbit as
 * the propagation counts the nodes (A + k P). */
std::vector<kd_osv_rec> propagated_list(ko_orbit_id *single, double from_node, double *node,
                                        double *period) {
    const ko_propag_rec *p = static_cast<ko_propag_rec *>(KO_Orbit_id_record(single)->propag.id);
    *period = p->mko.nodal_period;
    *node = p->mko.anx_time.time - *period / kDay; /* its node is orbit 11's */
    std::vector<kd_osv_rec> osv;
    for (long k = 0; k < 3; ++k) {
        kd_osv_rec s = ko_test::osv_at(*node + (k * *period + from_node) / kDay, 10 + k);
        long mode = 0, tref = kUt1, ierr[1];
        double a[3];
        EXPECT_GE(ko_osv_compute(single, &mode, &tref, &s.ut1, s.pos, s.vel, a, ierr), 0);
        osv.push_back(s);
    }
    return osv;
}

/* Predicted lists, one state per orbit. States 4280 s past their nodes (u =
 * 252 deg): a time is counted from the node of the orbit it falls in, whether
 * that comes from the state before the time or, for a time between a state
 * and its next node, from the state before that (or one nodal period back
 * from the first). States 10 s past their nodes: a time just past the next
 * node, before its state, is counted from that state's node, and just short
 * of it stays in the orbit. Orbit to time takes the same node back: the nodes
 * of mean orbits fitted to neighbouring states lie some 50 ms from whole
 * periods apart, so a round trip to the microsecond shows which node was
 * taken. Where a state is missing, the node of the orbit before it is one
 * nodal period back from the next, not the node of the state before the gap.
 * A time on the last state warns of nothing. */
TEST(TimeToOrbit, PredictedListsNumberByTheNodeOfTheOrbit) {
    ko_test::Time t;
    Orbit single;
    ASSERT_EQ(single_state(&t.time.id, 6210.5, kPastHalf, 10, &single.id), 0);
    const struct {
        double from_node; /* s, of each state */
        long orbit;       /* of the node the time is given from */
        double offset;    /* s from that node */
        long want, status;
        bool gap = false; /* orbit 11's state left out */
    } cases[] = {
        {4280.0, 10, 1280.0, 10, 1}, {4280.0, 10, 5280.0, 10, 0}, {4280.0, 11, 1280.0, 11, 0},
        {4280.0, 11, 4280.0, 11, 0}, {4280.0, 11, 5280.0, 11, 0}, {4280.0, 12, 5280.0, 12, 1},
        {4280.0, 13, 1574.0, 13, 1}, {10.0, 11, 0.5, 11, 0},      {10.0, 12, -0.5, 11, 0},
        {10.0, 11, 600.0, 11, 0},    {10.0, 12, 10.0, 12, 0},     {4280.0, 12, 5280.0, 12, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from_node << " " << c.orbit << " " << c.offset);
        double node = 0.0, period = 0.0;
        std::vector<kd_osv_rec> osv = propagated_list(&single.id, c.from_node, &node, &period);
        if (c.gap) osv.erase(osv.begin() + 1);
        Orbit o;
        ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, osv, &t.time.id, &o.id), 0);
        const double when = node + ((c.orbit - 10) * period + c.offset) / kDay;
        Position got{};
        long ierr[1];
        EXPECT_EQ(to_orbit(&o.id, kUt1, when, &got, ierr), c.status);
        EXPECT_EQ(got.orbit, c.want);
        if (c.want <= 12) {
            EXPECT_NEAR(to_time(&o.id, kUt1, got), when, kMicrosecond);
        }
    }
    /* A time 0.7 us short of the next state's node is on that node: 0 s, not
     * a microsecond before it. */
    double node = 0.0, period = 0.0;
    const std::vector<kd_osv_rec> osv = propagated_list(&single.id, 10.0, &node, &period);
    Orbit o;
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, osv, &t.time.id, &o.id), 0);
    Position got{};
    long ierr[1];
    ASSERT_EQ(
        to_orbit(&o.id, kUt1, mean_node(osv[1], &t.time.id, &period) - 0.7e-6 / kDay, &got, ierr),
        0);
    expect_position(got, {11, 0, 0});
}

/* Element sets: a time in the orbit after a set's own, or further on, within
 * a day of a set gives no warning; 100 days after the last set +1 with no
 * bit in the word for the far set. Each comes back through orbit to time to
 * 2 us (nodes found to 1e-6 s, microseconds rounded): the set's own orbit
 * ends at the node that orbit to time finds for the next, not at its node
 * plus its nodal period (about 10 ms apart on these sets). */
TEST(TimeToOrbit, ElementSetsAndTheFarSetWarning) {
    ko_test::TleOrbit o("spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0);
    ASSERT_TRUE(o.rec());
    const struct {
        double time; /* UTC */
        long status;
    } cases[] = {
        {o.set(10).epoch + 0.07, 0},
        {o.set(10).epoch + 0.3, 0},
        {o.set(100).epoch + 1.123, 0},
        {o.set(o.last()).epoch + 100.0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        Position got{};
        long ierr[1] = {-1};
        ASSERT_EQ(to_orbit(&o.orbit.id, kUtc, c.time, &got, ierr), c.status);
        EXPECT_EQ(ierr[0], 0);
        EXPECT_GT(got.orbit, o.set(0).rev_number);
        EXPECT_NEAR((to_time(&o.orbit.id, kUtc, got) - c.time) * kDay, 0.0, 2e-6);
    }
}

/* The checks in their order, then the orbit modes without a conversion. */
TEST(TimeToOrbit, RefusalsInTheirOrder) {
    ko_test::Time t;
    Orbit scen, geo, fitted, point, user, sp3, precise, none;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_sun_sync.xml", &t.time.id, &scen.id), 0);
    const std::vector<kd_osv_rec> osv = {ko_test::osv_at(6210.0, 10)};
    {
        ko_orbit_id_rec *r = nullptr;
        ASSERT_EQ(KO_Orbit_id_alloc(&r), 0);
        ASSERT_EQ(KO_Copy_osv_list_in(r, osv.data(), 1), 0);
        kl_model_id no_model{nullptr};
        ASSERT_EQ(
            KO_Orbit_id_publish(r, 300, KO_ORBIT_INIT_ROF_MODE, &t.time.id, &no_model, &geo.id), 0);
    }
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_DORIS_MODE, osv, &t.time.id, &fitted.id), 0);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_GEO_MODE, osv, &t.time.id, &point.id), 0);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_USER_OSV_MODE, osv, &t.time.id, &user.id), 0);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_SP3_MODE, osv, &t.time.id, &sp3.id), 0);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_CART_PRECISE_MODE, osv, &t.time.id, &precise.id), 0);
    ASSERT_EQ(ko_test::attach_propag(&precise.id, 3), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        ko_orbit_id *id;
        long ref;
        double time;
        long code;
        const char *what;
    } cases[] = {
        {&none.id, 4, 6210.0, 0, "time reference first"},
        {&scen.id, -2, 6210.0, 0, "time reference below -1"},
        {&none.id, 0, 40000.0, 1, "then the orbit id"},
        {&scen.id, 0, 36524.0, 2, "then the time: 36524 is out"},
        {&scen.id, 0, -18262.000001, 2, "below -18262"},
        {&scen.id, 0, nan, 2, "not a number"},
        {&geo.id, 0, 6210.0, 9, "geostationary satellite"},
        {&fitted.id, 0, 6210.0, 5, "a fitted DORIS orbit has no conversion"},
        {&point.id, 0, 6210.0, 5, "nor a fixed point"},
        {&user.id, 0, 6210.0, 5, "nor a user list"},
        {&sp3.id, 0, 6210.0, 10, "SP3 list"},
        {&precise.id, 1, 6210.1, 4,
         "precise list whose sub-id has no configuration: its node search fails"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Position got{5, 5, 5};
        long ierr[1] = {0};
        EXPECT_EQ(to_orbit(c.id, c.ref, c.time, &got, ierr), -1);
        EXPECT_EQ(ierr[0], error_word(c.code));
        expect_position(got, {0, 0, 0});
    }
}

TEST(TimeToOrbit, RunTwinWritesNothingForNoRun) {
    for (long bad : {-1L, static_cast<long>(KL_MAX_RUN_IDS)}) {
        long ref = 0, orbit = 3, sec = 4, usec = 5, untouched[1] = {12345};
        double time = 6210.0;
        EXPECT_EQ(ko_time_to_orbit_run(&bad, &ref, &time, &orbit, &sec, &usec, untouched), -1);
        EXPECT_EQ(untouched[0], 12345);
        EXPECT_EQ(orbit, 3);
        EXPECT_EQ(usec, 5);
    }
}

} // namespace
