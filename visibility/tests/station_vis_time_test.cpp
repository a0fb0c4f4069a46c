// Station visibility from end to end on the orbit scenario osf_leap_2016.xml
// (orbits from 2001: 35 days, 501 orbits) and the 70 deg north station of
// stations.txt, against a brute-force elevation scan at 1 s steps on the
// orbit id's own states; and its errors.
#include "kelvo_data_handling.h"
#include "kelvo_orbit_info.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_to_time.h"
#include "kelvo_visibility.h"
#include "kl_geodesy.h"
#include "ko_orbit_id.h"
#include "kv_station.h"
#include "station/station_ids.h"
#include "station_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180.0;
namespace ids = kelvo::kv::station_vis_time;

using kv_test::Args;
using kv_test::call;
using kv_test::Result;

struct StationVis : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    std::string stf, sdf;
    std::unique_ptr<kv_test::TempFile> stf_file, sdf_file;

    void SetUp() override {
        ASSERT_EQ(ko_test::osf_orbit_loaded("osf_leap_2016.xml", &t.time.id, &orbit.id), 0);
        ASSERT_EQ(KO_Init_propag_or_interpol(110, &orbit.id), 0); // mean Keplerian
        // The ground track of orbit 2030 every 10 s, from its node longitude.
        stf_file =
            std::make_unique<kv_test::TempFile>(kv_test::template_text(&orbit.id, 2030, 35, 501));
        sdf_file = std::make_unique<kv_test::TempFile>(kv_test::kGroundTrack);
        stf = stf_file->name;
        sdf = sdf_file->name;
    }
    double time_of(long o, double s) { return kv_test::time_of(&orbit.id, o, s); }
};

struct Pass {
    double aos, los, closest;
};

// Passes above a flat mask sampled every second, from the station by KL_Geo_Car.
std::vector<Pass> scan(ko_orbit_id *id, double t0, double t1, double mask) {
    kl_model_id none{nullptr};
    kl_geod_state g{};
    g.lon = 20.0;
    g.lat = 70.0;
    g.alt = 300.0;
    double sp[4] = {}, sv[4] = {}, sa[4] = {};
    kl_cs_state sta{7, {0, sp, sv, sa}};
    kl_err_struct err;
    KL_Geo_Car(&none, 0, &g, &sta, &err);
    const double cl = std::cos(70 * kDeg), sl = std::sin(70 * kDeg), co = std::cos(20 * kDeg),
                 so = std::sin(20 * kDeg);
    const double up[3] = {cl * co, cl * so, sl};
    std::vector<Pass> out;
    bool in = false;
    double best = 0;
    Pass p{};
    for (double k = 0; t0 + k / 86400.0 <= t1; k += 1.0) {
        const double t = t0 + k / 86400.0;
        long mode = 0, utc = 1, ierr[1];
        double tt = t, pos[3], vel[3], acc[3];
        ko_osv_compute(id, &mode, &utc, &tt, pos, vel, acc, ierr);
        double r[3], du = 0, r2 = 0;
        for (int i = 0; i < 3; ++i) {
            r[i] = pos[i] - sp[i + 1];
            du += r[i] * up[i];
            r2 += r[i] * r[i];
        }
        const double el = std::asin(du / std::sqrt(r2)) / kDeg;
        const bool vis = el >= mask;
        if (vis && !in) p = {t, 0, t}, best = r2;
        if (vis && r2 < best) best = r2, p.closest = t;
        if (!vis && in) p.los = t - 1 / 86400.0, out.push_back(p);
        in = vis;
    }
    return out;
}

// Orbits 2030 to 2099, the leap second at the end of 2016 lying in orbit 2097.
TEST_F(StationVis, PassesMatchTheBruteForceScan) {
    const long start = 2030, stop = 2099;
    const std::vector<Pass> truth = scan(&orbit.id, time_of(start, 0), time_of(stop + 1, 0), 5.0);
    ASSERT_GE(truth.size(), 50u);
    for (long flag : {0L, 3L}) {
        Args g;
        g.swath = flag == 0 ? stf : sdf;
        g.flag = flag;
        g.start = start;
        g.stop = stop;
        Result r;
        ASSERT_EQ(call(&orbit.id, g, r), 1) << flag;
        EXPECT_TRUE(r.has(ids::kDeprecated));
        ASSERT_EQ(r.n, static_cast<long>(truth.size())) << flag;
        for (long k = 0; k < r.n; ++k) {
            const double aos = time_of(r.a[0][k], r.a[1][k] + r.a[2][k] * 1e-6);
            const double los = time_of(r.a[4][k], r.a[5][k] + r.a[6][k] * 1e-6);
            const double zd = time_of(r.a[8][k], r.a[9][k] + r.a[10][k] * 1e-6);
            // The scan's AOS is the first second above the mask, its LOS the last.
            EXPECT_NEAR((truth[k].aos - aos) * 86400.0, 0.5, 0.51) << k;
            EXPECT_NEAR((los - truth[k].los) * 86400.0, 0.5, 0.51) << k;
            EXPECT_NEAR((zd - truth[k].closest) * 86400.0, 0.0, 1.0) << k;
        }
        EXPECT_EQ(r.a[3], nullptr); // no cycles for absolute orbits
    }
}

TEST_F(StationVis, ErrorsReleaseEveryOutput) {
    struct Case {
        const char *what;
        void (*change)(Args &);
        long code;
    };
    const Case cases[] = {
        {"negative swath flag", [](Args &g) { g.flag = -1; }, ids::kSwathFlag},
        {"mask mode 7", [](Args &g) { g.mode = 7; }, ids::kInput},
        {"relative orbits refused", [](Args &g) { g.type = 2; }, ids::kInput},
        {"no such station", [](Args &g) { g.station = "NOWHERE"; }, ids::kReadMask},
        {"no such template", [](Args &g) { g.swath = "/nonexistent"; }, ids::kReadSwath},
        {"mask type unknown",
         [](Args &g) {
             g.station = "SHAPED";
             g.mode = 3;
         },
         ids::kMaskType},
        {"stop before start", [](Args &g) { g.stop = 2020; }, ids::kStopBeforeStart},
        {"satellite not at the station",
         [](Args &g) {
             g.station = "NOSAT";
             g.mode = 3;
         },
         ids::kNoSpacecraft},
        {"template outside its validity",
         [](Args &g) {
             g.start = 10001;
             g.stop = 10002;
         },
         ids::kOutsideStf},
    };
    for (const Case &c : cases) {
        Args g;
        g.swath = stf;
        c.change(g);
        Result r;
        EXPECT_EQ(call(&orbit.id, g, r), -1) << c.what;
        EXPECT_TRUE(r.has(c.code)) << c.what;
        EXPECT_EQ(r.n, 0) << c.what;
        for (long *p : r.a)
            EXPECT_EQ(p, nullptr) << c.what;
    }
    ko_orbit_id none{nullptr};
    Args g;
    g.swath = stf;
    Result r;
    EXPECT_EQ(call(&none, g, r), -1);
    EXPECT_TRUE(r.has(ids::kOrbitId));
    // A geostationary satellite, and orbit modes without station visibility.
    ko_orbit_id_rec *rec = KO_Orbit_id_record(&orbit.id);
    const struct {
        long sat, mode, code;
    } ids_cases[] = {{300, rec->header.mode, ids::kGeostationary},
                     {rec->header.sat_id, 42, ids::kInitMode},
                     {rec->header.sat_id, 28, ids::kInitMode}};
    const long sat0 = rec->header.sat_id, mode0 = rec->header.mode;
    for (const auto &c : ids_cases) {
        rec->header.sat_id = c.sat;
        rec->header.mode = static_cast<int32_t>(c.mode);
        Result rc;
        EXPECT_EQ(call(&orbit.id, g, rc), -1) << c.code;
        EXPECT_TRUE(rc.has(c.code)) << c.code;
    }
    rec->header.sat_id = sat0;
    rec->header.mode = static_cast<int32_t>(mode0);
    // The run twin on a run that does not exist stores nothing.
    long run = 19, ierr[2] = {77, 77}, n = 5;
    long *a[12] = {};
    EXPECT_EQ(kv_station_vis_time_run(&run, &g.type, &g.start, &g.start_cycle, &g.stop,
                                      &g.stop_cycle, &g.flag, g.swath.data(), g.station.data(),
                                      g.db.data(), &g.mode, &g.aos, &g.los, &g.min_duration, &n,
                                      &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8],
                                      &a[9], &a[10], &a[11], ierr),
              -1);
    EXPECT_EQ(ierr[0], 77);
    EXPECT_EQ(n, 5);
}

TEST_F(StationVis, MaskModesAndRelativeOrbits) {
    // Mode 3 writes the station's elevations for the satellite (GENERIC: 7 and 6).
    Args g;
    g.swath = stf;
    g.mode = 3;
    Result r3;
    ASSERT_EQ(call(&orbit.id, g, r3), 1);
    EXPECT_DOUBLE_EQ(g.aos, 7.0);
    EXPECT_DOUBLE_EQ(g.los, 6.0);
    // Mode 1 at the same elevations: the same passes.
    Args g1;
    g1.swath = stf;
    g1.aos = 7.0;
    g1.los = 6.0;
    Result r1;
    ASSERT_EQ(call(&orbit.id, g1, r1), 1);
    ASSERT_EQ(r1.n, r3.n);
    ASSERT_GT(r1.n, 0);
    for (long k = 0; k < r1.n; ++k) {
        EXPECT_EQ(r1.a[1][k], r3.a[1][k]);
        EXPECT_EQ(r1.a[5][k], r3.a[5][k]);
    }
    // A higher AOS than LOS elevation: acquisition later than at 6 deg.
    Args g6;
    g6.swath = stf;
    g6.aos = g6.los = 6.0;
    Result r6;
    ASSERT_EQ(call(&orbit.id, g6, r6), 1);
    ASSERT_EQ(r6.n, r1.n);
    for (long k = 0; k < r1.n; ++k) {
        EXPECT_GT(time_of(r1.a[0][k], r1.a[1][k]), time_of(r6.a[0][k], r6.a[1][k]) - 1e-9);
        EXPECT_NEAR(time_of(r1.a[4][k], r1.a[5][k] + r1.a[6][k] * 1e-6),
                    time_of(r6.a[4][k], r6.a[5][k] + r6.a[6][k] * 1e-6), 1e-6 / 86400.0);
    }
    // A minimum duration above the longest pass leaves none.
    Args gm;
    gm.swath = stf;
    gm.min_duration = 3000.0;
    Result rm;
    ASSERT_EQ(call(&orbit.id, gm, rm), 1);
    EXPECT_EQ(rm.n, 0);
    // Mask only (the station's flat 5 deg mask) gives the mode-1 passes at 5 deg.
    Args g2, g5;
    g2.swath = g5.swath = stf;
    g2.mode = 2;
    Result r2, r5;
    ASSERT_EQ(call(&orbit.id, g2, r2), 1);
    ASSERT_EQ(call(&orbit.id, g5, r5), 1);
    ASSERT_EQ(r2.n, r5.n);
    for (long k = 0; k < r2.n; ++k)
        EXPECT_EQ(r2.a[1][k], r5.a[1][k]);
    // Relative orbits: cycles filled, orbits relative (orbit 2030 is relative 30 of cycle 1).
    Args gr;
    gr.swath = stf;
    gr.type = 1;
    gr.start = 30;
    gr.start_cycle = 1;
    gr.stop = 45;
    gr.stop_cycle = 1;
    Result rr;
    ASSERT_EQ(call(&orbit.id, gr, rr), 1);
    ASSERT_EQ(rr.n, r5.n);
    for (long k = 0; k < rr.n; ++k) {
        EXPECT_EQ(rr.a[0][k], r5.a[0][k] - 2000);
        EXPECT_EQ(rr.a[3][k], 1);
        EXPECT_EQ(rr.a[1][k], r5.a[1][k]);
    }
}

} // namespace

namespace {

// Beyond the first repeat cycle of a group the passes are those one cycle
// length (501 orbits) earlier, orbits shifted, seconds the same.
TEST_F(StationVis, LaterCycleRepeatsTheFirst) {
    Args g;
    g.swath = stf;
    g.start = 2030;
    g.stop = 2030 + 501 + 14;
    Result r;
    ASSERT_EQ(call(&orbit.id, g, r), 1);
    long repeated = 0;
    for (long k = 0; k < r.n; ++k) {
        if (r.a[0][k] < 2030 + 501) continue;
        long j = 0;
        while (j < k && r.a[0][j] + 501 != r.a[0][k])
            ++j;
        ASSERT_LT(j, k) << k;
        for (int f : {1, 2, 5, 6, 9, 10})
            EXPECT_EQ(r.a[f][k], r.a[f][j]) << k;
        EXPECT_EQ(r.a[4][k], r.a[4][j] + 501);
        EXPECT_EQ(r.a[8][k], r.a[8][j] + 501);
        ++repeated;
    }
    EXPECT_GE(repeated, 5);
}

} // namespace

namespace {

// A station 3 deg south of the ascending node of orbit 2030 (5 deg mask),
// called NODE.
std::string node_station(ko_orbit_id *id) {
    long o = 2030, ierr[1];
    double info[KO_ORBIT_INFO_NUM_RESULTS];
    EXPECT_EQ(ko_orbit_info(id, &o, info, ierr), 0);
    char position[80];
    std::snprintf(position, sizeof position, "POSITION %.6f -3.0 0.0\n", info[4] + 0.5);
    return std::string("STATION NODE\n") + position +
           "MASK_POINT 0.0 5.0\nMASK_POINT 360.0 5.0\nEND\n";
}

// A station 3 deg south of the ascending node of orbit 2030, which the
// satellite passed closest some 45 s before that node: the pass that the range
// cuts at its start opens throughout, so it has no zero-Doppler instant (-1 in
// its three entries and as cycle), and its AOS stays at the cut.
TEST_F(StationVis, PassCutAfterItsClosestApproachHasNoZeroDoppler) {
    kv_test::TempFile db(node_station(&orbit.id));
    Args g;
    g.swath = stf;
    g.station = "NODE";
    g.db = db.name;
    g.type = 1;
    g.start = g.stop = 30; // orbit 2030
    g.start_cycle = g.stop_cycle = 1;
    Result r;
    ASSERT_EQ(call(&orbit.id, g, r), 1);
    ASSERT_GE(r.n, 1);
    EXPECT_EQ(r.a[0][0], 30);
    EXPECT_EQ(r.a[3][0], 1);
    EXPECT_EQ(r.a[1][0], 0);
    EXPECT_EQ(r.a[2][0], 0);
    EXPECT_EQ(r.a[7][0], 1);
    EXPECT_GT(r.a[5][0], 60); // in view for minutes
    for (int f : {8, 9, 10, 11})
        EXPECT_EQ(r.a[f][0], -1) << f;
    // From the orbit before, the pass runs across the node as one pass, with
    // its closest approach in orbit 29 and the same LOS; also when the ground
    // track is made anew for each orbit.
    g.start = 29;
    for (long flag : {0L, 1L}) {
        g.flag = flag;
        g.swath = flag == 0 ? stf : sdf;
        Result across;
        ASSERT_EQ(call(&orbit.id, g, across), 1) << flag;
        long k = 0;
        while (k < across.n && across.a[4][k] != 30)
            ++k;
        ASSERT_LT(k, across.n) << flag;
        EXPECT_EQ(std::count(across.a[4], across.a[4] + across.n, 30L), 1) << flag;
        EXPECT_EQ(across.a[0][k], 29) << flag;
        EXPECT_EQ(across.a[8][k], 29) << flag;
        EXPECT_EQ(across.a[11][k], 1) << flag;
        EXPECT_NEAR(across.a[5][k] + 1e-6 * across.a[6][k], r.a[5][0] + 1e-6 * r.a[6][0], 1e-5)
            << flag;
    }
}

} // namespace

namespace {

// The same station, the range ending with orbit 2029: the pass under way at
// the range's end is cut there, at the end of orbit 2029, not refined into
// orbit 2030. Also with an MLST drift of 0.01 s/day, where the end of the
// orbit, P = 35 / 501 (86400 + 0.01) s = 6035.92884231537 s, reads
// 6035.928842 s to the microsecond, just short of P.
TEST_F(StationVis, PassCutAtTheRangeEndKeepsItsCut) {
    for (const char *osf : {"osf_leap_2016.xml", "osf_drift.xml"}) {
        SCOPED_TRACE(osf);
        ko_test::Time time;
        ko_test::Orbit id;
        ASSERT_EQ(ko_test::osf_orbit_loaded(osf, &time.time.id, &id.id), 0);
        ASSERT_EQ(KO_Init_propag_or_interpol(110, &id.id), 0);
        const double drift = osf[4] == 'd' ? 0.01 : 0.0;
        std::string text = kv_test::template_text(&id.id, 2030, 35, 501);
        const std::string zero = "MLST_DRIFT 0\n";
        text.replace(text.find(zero), zero.size(), "MLST_DRIFT " + std::to_string(drift) + "\n");
        kv_test::TempFile swath(text), db(node_station(&id.id));
        Args g;
        g.swath = swath.name;
        g.station = "NODE";
        g.db = db.name;
        g.start = g.stop = 2029;
        Result r;
        ASSERT_EQ(call(&id.id, g, r), 1);
        ASSERT_GE(r.n, 1);
        const long k = r.n - 1;
        EXPECT_EQ(r.a[4][k], 2029);
        EXPECT_NEAR(r.a[5][k] + 1e-6 * r.a[6][k], 35.0 / 501.0 * (86400.0 + drift), 1e-6);
    }
}

} // namespace
