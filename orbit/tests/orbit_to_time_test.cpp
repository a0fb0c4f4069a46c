// Orbit positions to times on hand-made orbit data: the node of an orbital
// change and the nodal-period limit, ANX lists, the mean orbit of a predicted
// state vector, the input refusals in their order, and the run twin.
#include "kelvo_orbit_to_time.h"
#include "ko_global_osf.h"
#include "ko_orbit_time.h"
#include "orbit_time/orbit_time_ids.h"
#include "kelvo_lib_run.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using ko_test::error_word;
using ko_test::Orbit;

constexpr double kDay = 86400.0;
constexpr double kMicrosecond = 1e-6 / kDay;
/* Nodal period of the changes (s) and TAI ANX times inside the time id's
 * table (TAI-UTC is 37 s from day 6210 on). */
constexpr double kPeriod = 6035.9284;
constexpr double kAnx0 = 6210.25, kAnx1 = 6211.75;

/* An orbit id of mode 3 with two orbital changes, at orbits 1 and 200. */
long scenario(long sat, kl_time_id *time_id, ko_orbit_id *orbit_id) {
    ko_orbit_id_rec *r = nullptr;
    if (KO_Orbit_id_alloc(&r) != 0) return -1;
    r->num_rec = 2;
    r->osf = static_cast<kd_osf_rec *>(std::calloc(2, sizeof(kd_osf_rec)));
    r->osf_anx = static_cast<ko_osf_anx_rec *>(std::calloc(2, sizeof(ko_osf_anx_rec)));
    const double anx[2] = {kAnx0, kAnx1};
    const long orbit[2] = {1, 200};
    for (int i = 0; i < 2; ++i) {
        r->osf[i].abs_orbit = orbit[i];
        r->osf[i].anx_tai = anx[i];
        r->osf[i].cycle_length = 369;
        r->osf[i].repeat_cycle = 26;
        r->osf_anx[i].nodal_period = kPeriod;
    }
    r->val_start = kAnx0;
    r->val_stop = 36524.0;
    kl_model_id none{nullptr};
    if (KO_Orbit_id_publish(r, sat, KO_ORBIT_INIT_OSF_MODE, time_id, &none, orbit_id) != 0) {
        KO_Free_orbit_data(r);
        std::free(r);
        return -1;
    }
    return 0;
}

struct Call {
    long orbit, sec, usec, ref;
};

long to_time(ko_orbit_id *id, Call c, double *t, long *ierr) {
    return ko_orbit_to_time(id, &c.orbit, &c.sec, &c.usec, &c.ref, t, ierr);
}

/* Times of the first orbit of each change: its node plus the offset; within
 * 0.5 ms past the nodal period the next node; beyond, refused. Expectations
 * in TAI are the node plus s/86400 (1 us: the double's resolution at day 6210
 * is about 1e-7 s, so 1 us catches any unit slip). */
TEST(OrbitToTime, ScenarioNodesOfTheirChangesAndTheNodalPeriodLimit) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(scenario(200, &t.time.id, &o.id), 0);
    const struct {
        Call call;
        double expected; /* TAI */
        const char *what;
    } cases[] = {
        {{1, 0, 0, 0}, kAnx0, "node of the first change"},
        {{200, 1234, 567890, 0}, kAnx1 + 1234.56789 / kDay, "second change, seconds and us"},
        {{200, 6035, 928400, 0}, kAnx1 + kPeriod / kDay, "exactly the nodal period"},
        {{200, 6035, 928700, 0}, kAnx1 + kPeriod / kDay, "0.3 ms past: the next node"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        double time = -1.0;
        long ierr[1] = {-1};
        ASSERT_EQ(to_time(&o.id, c.call, &time, ierr), 0);
        EXPECT_EQ(ierr[0], 0) << "a step's warning stays out of the public word";
        EXPECT_NEAR(time, c.expected, kMicrosecond);
    }
    /* The same position in UTC: 37 s earlier after the leap second of 6210. */
    double utc = 0.0;
    long ierr[1];
    ASSERT_EQ(to_time(&o.id, {200, 10, 0, 1}, &utc, ierr), 0);
    EXPECT_NEAR(utc, kAnx1 + (10.0 - 37.0) / kDay, kMicrosecond);

    double time = 5.0;
    EXPECT_EQ(to_time(&o.id, {200, 6035, 929000, 0}, &time, ierr), -1) << "0.6 ms past";
    EXPECT_EQ(ierr[0], error_word(3));
    EXPECT_EQ(time, 0.0);
}

/* An orbit before the first change keeps its own code. */
TEST(OrbitToTime, OrbitBeforeTheFirstChange) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(scenario(200, &t.time.id, &o.id), 0);
    KO_Orbit_id_record(&o.id)->osf[0].abs_orbit = 5;
    double time = 1.0;
    long ierr[1];
    EXPECT_EQ(to_time(&o.id, {3, 0, 0, 0}, &time, ierr), -1);
    EXPECT_EQ(ierr[0], error_word(4));
}

/* The scenario fixture loaded as an orbit id does: its first change has no
 * MLST drift, so the node of a later orbit N falls at T_c + (N - N0) T* / 86400
 * (UT1) with T* = 16 x 86400 / 231 s (repeat cycle over cycle length) and T_c
 * the change's loaded UT1 node, within 1 us; the 0.5 ms margin past the nodal
 * period holds for these orbits too. */
TEST(OrbitToTime, ScenarioOrbitsFallOnWholeNodalPeriods) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(ko_test::osf_orbit_loaded("osf_sun_sync.xml", &t.time.id, &o.id), 0);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    const double tc = r->osf[0].anx_ut1, period = 16.0 * kDay / 231.0;
    long ierr[1];
    for (long n : {2L, 50L, 231L, 232L, 462L}) {
        double time = 0.0;
        ASSERT_EQ(to_time(&o.id, {n, 0, 0, 2}, &time, ierr), 0) << n;
        EXPECT_NEAR(time, tc + static_cast<double>(n - 1) * period / kDay, kMicrosecond) << n;
    }
    /* The changes' own nodes, as loaded (TAI: the file's UT1-UTC is not the
     * time id's, so these are compared where they are stored). */
    double time = 0.0;
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(to_time(&o.id, {r->osf[c].abs_orbit, 0, 0, 0}, &time, ierr), 0);
        EXPECT_NEAR(time, r->osf[c].anx_tai, kMicrosecond) << c;
    }

    /* T* = 5984.415584 s: 0.3 ms past it is the next node, 0.6 ms refused
     * (the node plus the period in TAI, where the step adds it). */
    double node = 0.0;
    ASSERT_EQ(to_time(&o.id, {50, 0, 0, 0}, &node, ierr), 0);
    ASSERT_EQ(to_time(&o.id, {50, 5984, 415884, 0}, &time, ierr), 0);
    EXPECT_NEAR(time, node + period / kDay, kMicrosecond);
    EXPECT_EQ(to_time(&o.id, {50, 5984, 416184, 0}, &time, ierr), -1);
    EXPECT_EQ(ierr[0], error_word(3));
}

/* An interpolated list times an orbit from its ANX entry (UT1); an orbit
 * inside the list without an entry, or outside it, cannot be timed. */
TEST(OrbitToTime, AnxListEntriesGiveTheirNodes) {
    ko_test::Time t;
    Orbit o;
    const std::vector<kd_osv_rec> osv = {ko_test::osv_at(6210.0, 10), ko_test::osv_at(6210.3, 13)};
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_ROF_MODE, osv, &t.time.id, &o.id), 0);
    ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    ko_test::set_anx_list(r, {10, 11, 13}, {6210.01, 6210.08, 6210.22}, {6000.0, 6000.0, 6000.0});
    double time = 0.0;
    long ierr[1];
    ASSERT_EQ(to_time(&o.id, {11, 100, 250000, 2}, &time, ierr), 0);
    EXPECT_NEAR(time, 6210.08 + 100.25 / kDay, kMicrosecond);
    /* Past the orbit's duration only a step warning: the time goes on. */
    ASSERT_EQ(to_time(&o.id, {13, 7000, 0, 2}, &time, ierr), 0);
    EXPECT_NEAR(time, 6210.22 + 7000.0 / kDay, kMicrosecond);
    EXPECT_EQ(ierr[0], 0);
    for (long orbit : {9L, 12L, 14L}) {
        EXPECT_EQ(to_time(&o.id, {orbit, 0, 0, 2}, &time, ierr), -1) << orbit;
        EXPECT_EQ(ierr[0], error_word(7)) << orbit;
    }
}

/* A predicted list times an orbit from the mean orbit through its first state
 * vector of that orbit: a state on the equator going north lies at the node
 * of its osculating orbit, and the mean node differs from it by the J2
 * short-period terms only (seconds at most, 30 s bound). */
TEST(OrbitToTime, PredictedStateGivesTheNodeOfItsMeanOrbit) {
    ko_test::Time t;
    Orbit o;
    std::vector<kd_osv_rec> osv = {ko_test::osv_at(6210.5, 10), ko_test::osv_at(6210.6, 11),
                                   ko_test::osv_at(6210.8, 13)};
    for (kd_osv_rec &s : osv) {
        s.pos[0] = 7.078e6;
        s.vel[0] = 0.0;
        s.vel[1] = -1.6e3;
        s.vel[2] = 7.33e3;
    }
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, osv, &t.time.id, &o.id), 0);
    double node = 0.0, later = 0.0;
    long ierr[1];
    ASSERT_EQ(to_time(&o.id, {11, 0, 0, 2}, &node, ierr), 0);
    EXPECT_NEAR(node, 6210.6, 30.0 / kDay);
    ASSERT_EQ(to_time(&o.id, {11, 600, 500000, 2}, &later, ierr), 0);
    EXPECT_NEAR((later - node) * kDay, 600.5, 1e-5);
    for (long orbit : {9L, 12L, 14L}) {
        EXPECT_EQ(to_time(&o.id, {orbit, 0, 0, 2}, &node, ierr), -1) << orbit;
        EXPECT_EQ(ierr[0], error_word(7)) << orbit;
    }
}

/* The checks run in their order before any orbit data are read; modes with
 * no orbit numbering are refused with code 7, SP3 lists with 10. */
TEST(OrbitToTime, RefusalsInTheirOrder) {
    ko_test::Time t;
    Orbit scen, geo, fitted, point, user, sp3, none;
    ASSERT_EQ(scenario(200, &t.time.id, &scen.id), 0);
    ASSERT_EQ(scenario(300, &t.time.id, &geo.id), 0);
    const std::vector<kd_osv_rec> osv = {ko_test::osv_at(6210.0, 10)};
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_DORIS_MODE, osv, &t.time.id, &fitted.id), 0);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_GEO_MODE, osv, &t.time.id, &point.id), 0);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_USER_OSV_MODE, osv, &t.time.id, &user.id), 0);
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_SP3_MODE, osv, &t.time.id, &sp3.id), 0);
    const struct {
        ko_orbit_id *id;
        Call call;
        long code;
        const char *what;
    } cases[] = {
        {&none.id, {1, 0, 0, 4}, 0, "time reference first"},
        {&scen.id, {1, 0, 0, -2}, 0, "time reference below -1"},
        {&none.id, {0, -1, 1000000, 0}, 2, "then the orbit id"},
        {&scen.id, {0, -1, 1000000, 0}, 1, "then the orbit"},
        {&scen.id, {1, -1, 1000000, 0}, 5, "then the seconds"},
        {&scen.id, {1, 0, 1000000, 0}, 6, "then the microseconds"},
        {&scen.id, {1, 0, -1, 0}, 6, "negative microseconds"},
        {&geo.id, {1, 0, 0, 0}, 9, "geostationary satellite"},
        {&fitted.id, {10, 0, 0, 0}, 7, "a fitted DORIS orbit has no conversion"},
        {&point.id, {10, 0, 0, 0}, 7, "nor a fixed point"},
        {&user.id, {10, 0, 0, 0}, 7, "nor a user list"},
        {&sp3.id, {10, 0, 0, 0}, 10, "SP3 list"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        double time = 9.0;
        long ierr[1] = {0};
        EXPECT_EQ(to_time(c.id, c.call, &time, ierr), -1);
        EXPECT_EQ(ierr[0], error_word(c.code));
        EXPECT_EQ(time, 0.0);
    }
}

/* A precise list of state vectors (orbit, z in m) with a propagation sub-id
 * of the given model. */
long precise_orbit(const std::vector<std::pair<long, double>> &states, long model,
                   kl_time_id *time_id, ko_orbit_id *orbit_id) {
    std::vector<kd_osv_rec> osv;
    double t = 6210.0;
    for (const auto &s : states) {
        osv.push_back(ko_test::osv_at(t, s.first));
        osv.back().pos[2] = s.second;
        t += 0.05;
    }
    if (ko_test::osv_orbit(KO_ORBIT_INIT_CART_PRECISE_MODE, osv, time_id, orbit_id) != 0) return -1;
    return model < 0 ? 0 : ko_test::attach_propag(orbit_id, model);
}

/* The precise step refuses in its order: a sub-id of another model, then no
 * state vector before the orbit (the orbit's own counts only on the node,
 * |z| < 1e-4 m), then a failed node search; each is error 7 of the public
 * function, the time cleared and the ANX cache left alone. The sub-id has
 * no configuration (its step is 0), so every propagation and search fails:
 * a step code 2 shows that the search was reached from an acceptable start. */
TEST(OrbitToTime, PreciseStepRefusalsBeforeAndAtTheSearch) {
    namespace pp = kelvo::ko::orbit_to_time_precise;
    ko_test::Time t;
    const struct {
        std::vector<std::pair<long, double>> states;
        long model, orbit, step_code;
        const char *what;
    } cases[] = {
        {{{10, 1.0}}, 0, 11, pp::kNotPrecise, "a mean-Keplerian sub-id"},
        {{{10, 1.0}}, -1, 11, pp::kNotPrecise, "no sub-id at all"},
        {{{10, 1.0}, {11, 1.0}}, 3, 10, pp::kNoOsv, "the orbit's own state is off the node"},
        {{{10, 1e-4}}, 3, 10, pp::kNoOsv, "1e-4 m is off the node"},
        {{{10, 1.0}, {11, 1.0}}, 3, 11, pp::kGetAnx, "from the state before"},
        {{{10, 1.0}, {11, 1.0}}, 3, 40, pp::kGetAnx, "from the last state"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Orbit o;
        ASSERT_EQ(precise_orbit(c.states, c.model, &t.time.id, &o.id), 0);
        long ref = 1;
        double time = 3.0;
        ko_err_struct err;
        EXPECT_EQ(KO_Orbit_to_time_Propag_Precise(&o.id, c.orbit, 0, 0, &ref, &time, &err), -1);
        for (long code = 0; code < pp::kCount; ++code)
            EXPECT_EQ(KO_Err_stored(pp::kId, code, &err), code == c.step_code ? 1 : 0) << code;

        long ierr[1] = {0};
        EXPECT_EQ(to_time(&o.id, {c.orbit, 10, 0, 1}, &time, ierr), -1);
        EXPECT_EQ(ierr[0], error_word(7));
        EXPECT_EQ(time, 0.0);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        if (c.model >= 0) {
            EXPECT_EQ(static_cast<const ko_propag_rec *>(r->propag.id)->anx_cache.valid, 0);
        }
    }
}

TEST(OrbitToTime, RunTwinWritesNothingForNoRun) {
    for (long bad : {-1L, static_cast<long>(KL_MAX_RUN_IDS)}) {
        long orbit = 1, sec = 0, usec = 0, ref = 0, untouched[1] = {12345};
        double time = 7.0;
        EXPECT_EQ(ko_orbit_to_time_run(&bad, &orbit, &sec, &usec, &ref, &time, untouched), -1);
        EXPECT_EQ(untouched[0], 12345);
        EXPECT_EQ(time, 7.0);
    }
}

} // namespace
