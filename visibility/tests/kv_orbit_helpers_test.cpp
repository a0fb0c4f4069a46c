// Orbit helpers of the visibility computations on an orbit scenario of three
// orbital changes (orbits 1 to 1000: 35 days, 501 orbits; 1001 to 2000: 3
// days, 43 orbits; from 2001: 35 days, 501 orbits), on orbit ids of every
// initialisation mode and on a dense restituted list.
#include "../../orbit/tests/doris_support.h"
#include "kelvo_data_handling.h"
#include "erfa.h"
#include "kv_segments.h"
#include "segments/segments_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180.0;

struct Scenario : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    void SetUp() override {
        ASSERT_EQ(ko_test::osf_orbit_loaded("osf_changes.xml", &t.time.id, &orbit.id), 0);
    }
    ko_orbit_id_rec *rec() { return KO_Orbit_id_record(&orbit.id); }
};

TEST_F(Scenario, OrbitalChangesAndGroupCounts) {
    const struct {
        long orbit, change;
    } find[] = {{0, -1}, {1, 0}, {1000, 0}, {1001, 1}, {2000, 1}, {2001, 2}, {99999, 2}};
    for (const auto &f : find)
        EXPECT_EQ(KV_Find_Orbital_Change(f.orbit, rec()), f.change) << f.orbit;
    EXPECT_EQ(KV_Find_Orbital_Change(5, nullptr), -1);

    const struct {
        long cls, orbit, start, k;
    } groups[] = {
        {0, 1005, 990, 4},  // counted from its change's first orbit
        {0, 1005, 1003, 2}, // or from a later start
        {0, 0, -3, 3},      // before the first change: from the start
        {1, 1005, 990, 15},
    };
    for (const auto &g : groups)
        EXPECT_EQ(KV_Get_Orbital_Change(g.cls, rec(), g.orbit, g.start), g.k) << g.orbit;
}

// The node steps west by 360 R / C degrees per orbit from the change's own.
TEST_F(Scenario, NodeLongitudeOfClassZero) {
    const struct {
        long orbit, repeat, length;
        double lon_deg;
    } cases[] = {
        {1, 35, 501, 349.5},                        // -10.5 reduced
        {2, 35, 501, 349.5 - 360.0 * 35.0 / 501.0}, // 324.350299...
        {1001, 3, 43, 120.25},
        {1002, 3, 43, 120.25 - 360.0 * 3.0 / 43.0},
        {1500, 3, 43, 187.22674418604583}, // 120.25 - 499 x 1080 / 43 + 35 x 360
        {2001, 35, 501, 0.0},
    };
    kl_model_id model{nullptr};
    for (const auto &c : cases) {
        long repeat = -1, length = -1;
        double lon = 1e9;
        ASSERT_EQ(
            KV_OrbitInfo_Aux(&orbit.id, &model, &t.time.id, c.orbit, 1, 0, &repeat, &length, &lon),
            0);
        EXPECT_EQ(repeat, c.repeat);
        EXPECT_EQ(length, c.length);
        EXPECT_NEAR(lon, c.lon_deg * kDeg, 1e-12) << c.orbit;
    }
    // Before the first change: cycle length 0, which no template has.
    long repeat = -1, length = -1;
    double lon = 1.0;
    EXPECT_EQ(KV_OrbitInfo_Aux(&orbit.id, &model, &t.time.id, 0, 1, 0, &repeat, &length, &lon), 0);
    EXPECT_EQ(length, 0);
    // Classes 1 to 4 without the computation: no repeat cycle, the given degrees.
    repeat = -1;
    lon = 90.0;
    EXPECT_EQ(KV_OrbitInfo_Aux(&orbit.id, &model, &t.time.id, 5, 0, 3, &repeat, &length, &lon), 0);
    EXPECT_EQ(length, KV_NO_REPEAT_CYCLE);
    EXPECT_EQ(repeat, -1);
    EXPECT_DOUBLE_EQ(lon, M_PI / 2);
}

TEST_F(Scenario, OrbitsServedByOneTemplate) {
    namespace ids = kelvo::kv::osf_sdf_step;
    const struct {
        const char *what;
        long start, stop, flag, validity, step, status;
    } cases[] = {
        {"flag above the change's validity: warning and the validity", 10, 30, 8, 5, 5, 1},
        {"flag within the change", 10, 30, 8, 99999, 8, 0},
        {"stop in the next change: ends before it", 990, 1020, 15, 99999, 11, 0},
        {"the stop ends it", 10, 12, 15, 99999, 3, 0},
        {"start before the first change: no validity read, ends before it", -5, 30, 8, 5, 6, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        rec()->osf[0].nonlinear_drift.linear_approx_validity = c.validity;
        kv_err_struct err;
        long step = -1;
        EXPECT_EQ(KV_Compute_OSF_SDF_step(&orbit.id, &c.start, &c.stop, &c.flag, &step, &err),
                  c.status);
        EXPECT_EQ(step, c.step);
        int32_t found = 0;
        KV_Check_Err(ids::kId, ids::kMlstValidity, &err, &found);
        EXPECT_EQ(found, c.status);
    }
    kv_err_struct err;
    long start = 30, stop = 10, flag = 5, step = -1;
    EXPECT_EQ(KV_Compute_OSF_SDF_step(&orbit.id, &start, &stop, &flag, &step, &err), -1);
    EXPECT_EQ(err.codes[0], ids::kStopBeforeStart);
    EXPECT_EQ(step, -1);
}

TEST_F(Scenario, OrbitsToComputeAndToCopy) {
    kl_model_id model{nullptr};
    const struct {
        const char *what;
        long start, n;
        double length;
        std::vector<long> compute, compute_k, copy, copy_k;
    } cases[] = {
        {"one cycle of 43 orbits, then copies",
         1001,
         46,
         43,
         {},
         {},
         {1044, 1045, 1046},
         {43, 44, 45}},
        {"only the orbits of the template's cycle length",
         998,
         6,
         501,
         {998, 999, 1000},
         {0, 1, 2},
         {},
         {}},
        {"an orbit before the first change is neither", 0, 3, 501, {1, 2}, {0, 1}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        long nc = -1, ny = -1;
        kv_orbit_entry *compute = nullptr, *copy = nullptr;
        ASSERT_EQ(KV_Get_Orbits_to_compute(&model, &t.time.id, &orbit.id, c.start, c.n, &nc,
                                           &compute, &ny, &copy, c.length),
                  0);
        std::vector<long> co, ck, yo, yk;
        for (long i = 0; i < nc; ++i) {
            co.push_back(compute[i].orbit);
            ck.push_back(compute[i].since_start);
        }
        for (long i = 0; i < ny; ++i) {
            yo.push_back(copy[i].orbit);
            yk.push_back(copy[i].since_start);
        }
        if (c.length == 43) {
            ASSERT_EQ(nc, 43);
            EXPECT_EQ(co.front(), 1001);
            EXPECT_EQ(co.back(), 1043);
            EXPECT_EQ(ck.back(), 42);
            EXPECT_NEAR(compute[1].anx_longitude, (120.25 - 360.0 * 3.0 / 43.0) * kDeg, 1e-12);
        } else {
            EXPECT_EQ(co, c.compute);
            EXPECT_EQ(ck, c.compute_k);
        }
        EXPECT_EQ(yo, c.copy);
        EXPECT_EQ(yk, c.copy_k);
        kd_free_array(&compute);
        kd_free_array(&copy);
    }
    // The Part's own case: a change of cycle length 3 from orbit 1, orbits 1 to 7.
    rec()->osf[0].repeat_cycle = 1;
    rec()->osf[0].cycle_length = 3;
    long nc = 0, ny = 0;
    kv_orbit_entry *compute = nullptr, *copy = nullptr;
    ASSERT_EQ(KV_Get_Orbits_to_compute(&model, &t.time.id, &orbit.id, 1, 7, &nc, &compute, &ny,
                                       &copy, 3.0),
              0);
    ASSERT_EQ(nc, 3);
    ASSERT_EQ(ny, 4);
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(compute[i].since_start, i);
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(copy[i].since_start, 3 + i);
    kd_free_array(&compute);
    kd_free_array(&copy);
}

// The conversions are the orbit library's; what is checked here is what the
// helpers add around them.
long abs_of(ko_orbit_id *id, long rel, long cycle) {
    long abs = -1, phase = 0, ierr[1];
    return ko_orbit_abs_from_rel(id, &rel, &cycle, &abs, &phase, ierr) < 0 ? -1 : abs;
}

TEST_F(Scenario, RelativeAndAbsoluteOrbits) {
    // A start before the first change is that change's first orbit - 1,
    // without the conversion (the first change moved to orbit 11 to tell it
    // from 0).
    rec()->osf[0].abs_orbit = 11;
    const long rel0 = 5, cyc0 = 0, rel_stop = 500, cyc_stop = 2;
    long a = -9, b = -9;
    ASSERT_EQ(
        KV_Relative_interval_to_absolute(&orbit.id, &rel0, &cyc0, &rel_stop, &cyc_stop, &a, &b), 0);
    EXPECT_EQ(a, 10);
    rec()->osf[0].abs_orbit = 1;
    EXPECT_EQ(b, abs_of(&orbit.id, 500, 2));
    // Relative orbit and cycle both 0 give 0; others are converted.
    const long zero = 0, rel7 = 7, cyc1 = 1;
    ASSERT_EQ(KV_Relative_interval_to_absolute(&orbit.id, &rel7, &cyc1, &zero, &zero, &a, &b), 0);
    EXPECT_EQ(a, abs_of(&orbit.id, 7, 1));
    EXPECT_EQ(b, 0);
    const long bad = -3;
    EXPECT_EQ(KV_Relative_interval_to_absolute(&orbit.id, &rel7, &cyc1, &bad, &cyc1, &a, &b), -1);

    long n = 2;
    auto array = [](std::vector<long> v) {
        long *p = static_cast<long *>(std::malloc(v.size() * sizeof(long)));
        for (size_t i = 0; i < v.size(); ++i)
            p[i] = v[i];
        return p;
    };
    long *so = array({5, 1010}), *sc = array({0, 0}), *eo = array({7, 2500}), *ec = array({0, 0});
    ASSERT_EQ(KV_Absolute_segments_to_relative(&orbit.id, &n, &so, &sc, &eo, &ec), 0);
    long rel[4], cyc[4], phase, ierr[1];
    const long abs_in[4] = {5, 1010, 7, 2500};
    for (int k = 0; k < 4; ++k) {
        long o = abs_in[k];
        ASSERT_EQ(ko_orbit_rel_from_abs(&orbit.id, &o, &rel[k], &cyc[k], &phase, ierr), 0);
    }
    EXPECT_EQ((std::vector<long>{so[0], sc[0], so[1], sc[1], eo[1], ec[1]}),
              (std::vector<long>{rel[0], cyc[0], rel[1], cyc[1], rel[3], cyc[3]}));
    ASSERT_EQ(KV_Relative_segments_to_absolute(&orbit.id, &n, &so, &sc, &eo, &ec), 0);
    EXPECT_EQ(
        (std::vector<long>{so[0], so[1], eo[0], eo[1], sc[0], sc[1], ec[0], ec[1]}),
        (std::vector<long>{abs_of(&orbit.id, rel[0], cyc[0]), abs_of(&orbit.id, rel[1], cyc[1]),
                           abs_of(&orbit.id, rel[2], cyc[2]), abs_of(&orbit.id, rel[3], cyc[3]), 0,
                           0, 0, 0}));
    // A failed conversion leaves the arrays as they were.
    so[0] = -4;
    long *before = so;
    EXPECT_EQ(KV_Absolute_segments_to_relative(&orbit.id, &n, &so, &sc, &eo, &ec), -1);
    EXPECT_EQ(so, before);
    EXPECT_EQ(so[0], -4);
    for (long **p : {&so, &sc, &eo, &ec})
        kd_free_array(p);
}

TEST_F(Scenario, UtcOfOrbitInstantsAndSegmentsWithinValidity) {
    const long abs_type = 0, rel_type = 1, orbit_no = 3, secs = 120, us = 5;
    long o = orbit_no, s = secs, u = us, ref = 1, ierr[1];
    double want = 0.0;
    ASSERT_EQ(ko_orbit_to_time(&orbit.id, &o, &s, &u, &ref, &want, ierr), 0);
    double utc = 0.0;
    ASSERT_EQ(KV_Get_UTC_from_orbit(&orbit.id, &abs_type, &orbit_no, &secs, &us, nullptr, &utc), 0);
    EXPECT_EQ(utc, want);
    // Orbit type 1: a relative orbit of a cycle.
    long rel = 0, cyc = 0, phase = 0;
    ASSERT_EQ(ko_orbit_rel_from_abs(&orbit.id, &o, &rel, &cyc, &phase, ierr), 0);
    double utc_rel = 0.0;
    ASSERT_EQ(KV_Get_UTC_from_orbit(&orbit.id, &rel_type, &rel, &secs, &us, &cyc, &utc_rel), 0);
    o = abs_of(&orbit.id, rel, cyc);
    ASSERT_EQ(ko_orbit_to_time(&orbit.id, &o, &s, &u, &ref, &want, ierr), 0);
    EXPECT_EQ(utc_rel, want);
    const long before = 0, zero = 0;
    EXPECT_EQ(KV_Get_UTC_from_orbit(&orbit.id, &abs_type, &before, &zero, &zero, nullptr, &utc),
              -1);

    // Validity (UTC) from the first node on: one segment dropped (its
    // attachment released), one cut, one kept.
    double v0 = 0.0, v1 = 0.0;
    ASSERT_EQ(KO_Get_orbit_validity_tref(&orbit.id, 1, &v0, &v1), 0);
    auto *list = static_cast<kv_time_segment_list *>(std::malloc(sizeof(kv_time_segment_list)));
    list->count = 3;
    list->segment = static_cast<kv_time_segment *>(std::calloc(3, sizeof(kv_time_segment)));
    list->segment[0] = {v0 - 10.0, v0 - 0.5, std::malloc(16)};
    list->segment[1] = {v0 - 1.0, v0 + 1.0, nullptr};
    list->segment[2] = {v0 + 10.0, v0 + 11.0, nullptr};
    kv_err_struct err;
    ASSERT_EQ(KV_Zonevistime_segments_adjust(&orbit.id, &list, &err), 0);
    ASSERT_EQ(list->count, 2);
    EXPECT_EQ(list->segment[0].start_time, v0);
    EXPECT_EQ(list->segment[0].stop_time, v0 + 1.0);
    EXPECT_EQ(list->segment[1].start_time, v0 + 10.0);
    kd_free_array(&list->segment);
    std::free(list);

    ko_orbit_id none{nullptr};
    kv_time_segment_list *nothing = nullptr;
    EXPECT_EQ(KV_Zonevistime_segments_adjust(&none, &nothing, &err), -1);
    EXPECT_EQ(err.func_id, kelvo::kv::segments_adjust::kId);
    EXPECT_EQ(err.codes[0], kelvo::kv::segments_adjust::kValidity);
}

TEST(KvOrbitClass, ModesAndSwathFlags) {
    ko_test::Time t;
    const struct {
        long mode, cls;
    } modes[] = {{1, 0},   {3, 0},   {8, 0},   {2, 1},   {4, 1},   {7, 1},  {9, 1},
                 {5, 2},   {6, 2},   {11, 3},  {40, 3},  {41, 3},  {33, 4}, {38, 4},
                 {39, -1}, {42, -1}, {28, -1}, {32, -1}, {43, -1}, {46, -1}};
    for (const auto &m : modes) {
        ko_test::Orbit orbit;
        ASSERT_EQ(ko_test::osv_orbit(m.mode, {ko_test::osv_at(6212.0, 1)}, &t.time.id, &orbit.id),
                  0);
        long cls = 77;
        EXPECT_EQ(KV_Get_orbit_type(&orbit.id, &cls), m.cls < 0 ? -1 : 0) << m.mode;
        EXPECT_EQ(cls, m.cls < 0 ? 77 : m.cls) << m.mode;
    }
    const struct {
        long cls, flag, ok;
    } flags[] = {{0, 0, 0},  {0, 1, 0}, {0, 2, -1}, {0, -1, -1}, {3, 0, 0},
                 {3, 1, -1}, {1, 0, 0}, {7, 5, 0},  {-1, 9, 0}};
    for (const auto &f : flags)
        EXPECT_EQ(KV_Check_orbit_flag(f.cls, f.flag), f.ok) << f.cls << "," << f.flag;
}

// A dense restituted list on a mean-Keplerian truth orbit: the fallback's node
// from one state of an orbit is the node that the orbit information finds by
// interpolating the list.
TEST(KvOrbitInformation, RestitutedFallbackMatchesTheList) {
    ko_test::Time t;
    ko_test::Truth truth(&t.time.id);
    const double node = truth.node(), period = truth.period();
    constexpr long kFirst = 100;
    std::vector<kd_osv_rec> list;
    // From 300 s before a node to 100 s after the node two orbits later.
    for (long k = 0; k * 30.0 < 2.0 * period + 400.0; ++k) {
        const double ut1 = node + (k * 30.0 - 300.0) / 86400.0;
        const ko_test::Fixed f = truth.at(ut1);
        kd_osv_rec r = ko_test::osv_at(ut1, kFirst);
        for (int j = 0; j < 3; ++j) {
            r.pos[j] = f.pos[j];
            r.vel[j] = f.vel[j];
        }
        list.push_back(r);
    }
    ko_test::Orbit orbit;
    ASSERT_EQ(ko_test::osv_orbit(KO_ORBIT_INIT_POF_MODE, {list[0], list[1]}, &t.time.id, &orbit.id),
              0);
    long n = static_cast<long>(list.size());
    ASSERT_EQ(ko_orbit_set_osv_list(&orbit.id, &n, list.data()), 0);
    ASSERT_EQ(ko_orbit_get_mode(&orbit.id), KO_ORBIT_INIT_ROF_MODE);
    ASSERT_EQ(KO_Init_propag_or_interpol(0, &orbit.id), 0);

    // The orbit of the node: its information from the list.
    kv_orbit_info_rec direct{}, fallback{};
    kv_err_struct err;
    const long orbit_no = kFirst + 1;
    ASSERT_EQ(KV_Compute_orbit_information(&orbit.id, orbit_no, 2, &direct, &err), 0);
    EXPECT_EQ(direct.fallback, 0);
    // A state a quarter of an orbit after that node.
    const kd_osv_rec &s = list[static_cast<size_t>((300.0 + period / 4) / 30.0)];
    kl_model_id model = ko_orbit_get_model_id(&orbit.id);
    kl_time_id time = ko_orbit_get_time_id(&orbit.id);
    ASSERT_EQ(KV_Compute_previous_ANX_for_ROF(&model, &time, &fallback, &err, s), 0);
    EXPECT_EQ(fallback.fallback, 1);
    EXPECT_EQ(fallback.cycle_length, 0);
    // The model's node and the list's crossing agree to the model's node
    // accuracy. The truth carries the along-orbit correction, which a model
    // started from a state a quarter of an orbit on takes into its mean
    // elements: 13 ms in time, 81 ms in period, 1.1e-4 degrees in longitude
    // here.
    EXPECT_NEAR(fallback.anx_time, direct.anx_time, 2.5e-2 / 86400.0);
    EXPECT_NEAR(fallback.nodal_period, direct.nodal_period, 0.15);
    EXPECT_NEAR(fallback.anx_longitude, direct.anx_longitude, 2.5e-4);
    // The orbit information gives the node's right ascension in the true-of-date
    // frame, the fallback in the mean-of-date frame: on the equator they differ
    // by the equation of the equinoxes (IAU 1994 by ERFA, 1.6e-3 degrees here)
    // and what the two nodes' places differ by (5e-5 degrees).
    const double ee = eraEqeq94(2451544.5, fallback.anx_time) / kDeg;
    EXPECT_NEAR(fallback.node_ra - direct.node_ra, -ee, 1.5e-4);
    EXPECT_GE(fallback.anx_longitude, 0.0);
    EXPECT_LT(fallback.anx_longitude, 360.0);

    // An orbit the list does not hold: the fallback from its last state, 100 s
    // after the node two orbits on.
    kv_orbit_info_rec far{};
    ASSERT_EQ(KV_Compute_orbit_information(&orbit.id, kFirst + 40, 2, &far, &err), 0);
    EXPECT_EQ(far.fallback, 1);
    EXPECT_NEAR((far.anx_time - direct.anx_time) * 86400.0, 2.0 * direct.nodal_period, 0.1);
    // Without a time id the model cannot start: code 0, nothing written.
    kl_time_id no_time{nullptr};
    kv_orbit_info_rec untouched{};
    untouched.nodal_period = -1.0;
    EXPECT_EQ(KV_Compute_previous_ANX_for_ROF(&model, &no_time, &untouched, &err, s), -1);
    EXPECT_EQ(err.func_id, kelvo::kv::previous_anx_rof::kId);
    EXPECT_EQ(err.codes[0], kelvo::kv::previous_anx_rof::kInitMko);
    EXPECT_EQ(untouched.nodal_period, -1.0);
    // The same failure in another class is an error.
    EXPECT_EQ(KV_Compute_orbit_information(&orbit.id, kFirst + 40, 1, &far, &err), -1);
    EXPECT_EQ(err.codes[0], kelvo::kv::orbit_information::kOrbitInfo);
}

// Restituted and predicted orbit ids without state vectors: an error, no read
// of an empty list.
TEST(KvOrbitInformation, NoStateVectors) {
    ko_test::Time t;
    ko_orbit_id_rec *r = nullptr;
    ASSERT_EQ(KO_Orbit_id_alloc(&r), 0);
    r->num_rec = 0;
    ko_orbit_id id{nullptr};
    ASSERT_EQ(ko_test::publish_or_free(r, KO_ORBIT_INIT_ROF_MODE, &t.time.id, &id), 0);
    kv_orbit_info_rec info{};
    kv_err_struct err;
    EXPECT_EQ(KV_Compute_orbit_information(&id, 5, 2, &info, &err), -1);
    EXPECT_EQ(err.codes[0], kelvo::kv::orbit_information::kFallback);
    kl_model_id model{nullptr};
    long repeat = 0, length = 0;
    double lon = 0;
    EXPECT_EQ(KV_OrbitInfo_Aux(&id, &model, &t.time.id, 5, 1, 1, &repeat, &length, &lon), -1);
    long ierr[1];
    ko_orbit_close(&id, ierr);
}

// Swath ids relinked to attitude ids of types 7 to 9.
TEST(KvSwathId, RelinkToAttitudeIds) {
    kv_swath_id swath{nullptr};
    ASSERT_EQ(KV_Swath_id_init(200, &swath), 0);
    EXPECT_EQ(KV_Swath_id_init(200, &swath), -1); // in use
    const long sat = 200;
    kl_id_header att[2][3];
    for (auto &set : att)
        for (int k = 0; k < 3; ++k)
            KL_Id_init(&sat, KL_ID_TYPE_SAT_NOM_ATT + k, &set[k]);
    auto def_of = [&](int set, long count) {
        return kv_attitude_def{count, {&att[set][0]}, {&att[set][1]}, {&att[set][2]}};
    };
    for (long count = 0; count <= 3; ++count) {
        SCOPED_TRACE(count);
        const kv_attitude_def def = def_of(static_cast<int>(count % 2), count);
        ASSERT_EQ(KV_Update_swath_id_links(&swath, &def), 0);
        for (long k = 0; k < 3; ++k) {
            void *used = KL_Get_used_id(swath.id, KL_ID_TYPE_SAT_NOM_ATT + k);
            EXPECT_EQ(used, k < count ? static_cast<void *>(&att[count % 2][k]) : nullptr) << k;
            // The set linked before keeps no user.
            kl_id_handle before{&att[1 - count % 2][k]};
            EXPECT_EQ(KL_Is_used(&before), 0) << k;
        }
        EXPECT_EQ(KV_Check_swath_id_atttitude_def(&swath, &def), count == 3 ? 1 : 0);
    }
    const kv_attitude_def other = def_of(0, 3);
    EXPECT_EQ(KV_Check_swath_id_atttitude_def(&swath, &other), 0);
    ASSERT_EQ(KV_Swath_id_close(&swath), 0);
    EXPECT_EQ(swath.id, nullptr);
    for (auto &set : att)
        for (auto &h : set) {
            kl_id_handle handle{&h};
            EXPECT_EQ(KL_Is_used(&handle), 0);
            EXPECT_EQ(KL_Id_close(&handle), 0);
        }
}

} // namespace
