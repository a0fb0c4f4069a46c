// Orbit ids from lists of state vectors in orbit files: restituted lists
// interpolated over their ANX list, predicted lists propagated, user lists
// without a sub-id, windows by time and by orbit, and the lists that a mode
// cannot take. The files hold a circular two-body orbit in the rotating
// frame, so the nodes, orbit numbers and states are known in closed form.
#include "init_file_support.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "ko_interpol.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace oi = kelvo::ko::orbit_init_file;
using ko_test::Call;
using ko_test::CircularOrbit;
using ko_test::FileTime;
using ko_test::FixedTime;
using ko_test::has;
constexpr double kDay = 86400.0;
constexpr long long kStartUs = 6219LL * 86400000000LL; /* 2017-01-10 00:00 UTC */
constexpr long kFirstOrbit = 1200;

/* A day of restituted data at a 60 s step in two files that overlap by ten
 * minutes; and a predicted list of an orbit of 5925 s, one state vector on
 * each of its ascending nodes. */
struct Lists {
    CircularOrbit orbit;
    CircularOrbit at_nodes = nodal(5925.0);
    ko_test::TempDir dir;
    std::string rof1, rof2, pof;
    static CircularOrbit nodal(double period) {
        CircularOrbit o;
        const double n = 2.0 * CircularOrbit::kPi / period;
        o.a = std::cbrt(CircularOrbit::kMu / (n * n));
        o.u0 = 0.0;
        return o;
    }
    Lists() {
        rof1 = dir.write("rof1.xml", ko_test::orbit_file(orbit, kStartUs, 731, 60, kFirstOrbit));
        rof2 = dir.write(
            "rof2.xml", ko_test::orbit_file(orbit, kStartUs + 43200000000LL, 721, 60, kFirstOrbit));
        pof = dir.write("pof.xml", ko_test::orbit_file(at_nodes, kStartUs, 16, 5925, kFirstOrbit));
    }
    double first_ut1() const { return orbit.t0; }
    double last_ut1() const { return orbit.t0 + 1.0; }
};

/* A call of mode 5 over the restituted day. */
Call restituted(const Lists &l) {
    Call c;
    c.mode = 5;
    c.files = {l.rof1, l.rof2};
    return c;
}

double distance(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

/* The restituted day, by mode and by detection: validity over its state
 * vectors (UT1), an interpolation sub-id, and an ANX list whose crossings
 * inside the data fall on the orbit's nodes. The ANX search interpolates the
 * 60 s list, so its times agree to a millisecond; each crossing opens the
 * orbit that follows the node. */
TEST(OrbitInitFileList, RestitutedDayIsInterpolatedOverItsNodes) {
    Lists l;
    FileTime t(KL_TIME_MODEL_ORBIT_RESTITUTED, {l.rof1, l.rof2});
    ASSERT_NE(t.id.id, nullptr);
    for (long mode : {5L, 0L}) {
        SCOPED_TRACE(mode);
        ko_test::Orbit o;
        Call c;
        c.mode = mode;
        c.files = {l.rof1, l.rof2};
        ASSERT_EQ(c.run(&t.id, &o.id), 0) << c.ierr[0] << " " << c.ierr[1];
        EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_ROF_MODE);
        EXPECT_EQ(ko_orbit_get_interpol_model(&o.id), 0);
        EXPECT_EQ(ko_orbit_get_propag_model(&o.id), -1);
        EXPECT_NEAR(c.v0, l.first_ut1(), 1e-9);
        EXPECT_NEAR(c.v1, l.last_ut1(), 1e-9);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->num_rec, 1441) << "the overlap is taken once";
        EXPECT_EQ(r->osv[0].frame, 7);

        long n = 0;
        ko_anx_list_rec *anx = nullptr;
        ASSERT_EQ(ko_orbit_get_anx_list(&o.id, &n, &anx), 0);
        EXPECT_LE(n, static_cast<long>(kDay / 5000.0) + 4) << "room for one every 5000 s";
        long inside = 0;
        for (long k = 0; k < n; ++k) {
            if (anx[k].anx_time < l.first_ut1() || anx[k].anx_time > l.last_ut1()) continue;
            const double p = l.orbit.period() / kDay;
            const long j = std::lround((anx[k].anx_time - l.orbit.node(0)) / p);
            EXPECT_NEAR((anx[k].anx_time - l.orbit.node(j)) * kDay, 0.0, 1e-3) << k;
            EXPECT_EQ(anx[k].abs_orbit, kFirstOrbit + 1 + j) << k;
            ++inside;
        }
        long nodes = 0;
        while (l.orbit.node(nodes) <= l.last_ut1())
            ++nodes;
        EXPECT_EQ(inside, nodes);
        std::free(anx);
    }
    EXPECT_EQ(t.close(), 0);
}

/* ko_osv_compute on the orbit id interpolates the orbit's own states: an
 * 8-node Lagrange fit over a 60 s step of a 5900 s orbit is good to far
 * below a millimetre, the file's millimetre rounding aside; at a state
 * vector's time it gives that state vector. */
TEST(OrbitInitFileList, RestitutedStatesAreTheOrbitsStates) {
    Lists l;
    FileTime t(KL_TIME_MODEL_ORBIT_RESTITUTED, {l.rof1, l.rof2});
    ko_test::Orbit o;
    Call c = restituted(l);
    ASSERT_EQ(c.run(&t.id, &o.id), 0);
    long mode = 0, ut1 = 2, ierr[1];
    for (double h : {0.0, 1.2345, 11.99, 12.05, 20.5, 24.0}) {
        SCOPED_TRACE(h);
        double time = l.first_ut1() + h / 24.0;
        double p[3], v[3], a[3], pe[3], ve[3];
        ASSERT_GE(ko_osv_compute(&o.id, &mode, &ut1, &time, p, v, a, ierr), 0);
        l.orbit.state(time, pe, ve);
        EXPECT_LT(distance(p, pe), 2e-3);
        EXPECT_LT(distance(v, ve), 2e-6);
    }
}

/* A window by time (UTC, the caller's reference) keeps the state vectors
 * inside it and gives the validity in that reference; one by orbit keeps
 * the orbits asked for. */
TEST(OrbitInitFileList, WindowsSelectTheData) {
    Lists l;
    FileTime t(KL_TIME_MODEL_ORBIT_RESTITUTED, {l.rof1, l.rof2});
    {
        ko_test::Orbit o;
        Call c = restituted(l);
        c.tim = KO_SEL_TIME;
        c.ref = 1;
        c.t0 = 6219.25;
        c.t1 = 6219.5;
        ASSERT_EQ(c.run(&t.id, &o.id), 0);
        EXPECT_NEAR(c.v0, 6219.25, 10.0 * 60.0 / kDay) << "a few nodes of margin at most";
        EXPECT_NEAR(c.v1, 6219.5, 10.0 * 60.0 / kDay);
        EXPECT_LE(c.v0, 6219.25);
        EXPECT_GE(c.v1, 6219.5);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->time_init_mode, KO_SEL_TIME);
        EXPECT_EQ(r->window_start, 6219.25);
        EXPECT_EQ(r->window_ref, 1);
    }
    {
        ko_test::Orbit o;
        Call c = restituted(l);
        c.tim = KO_SEL_ORBIT;
        c.o0 = kFirstOrbit + 3;
        c.o1 = kFirstOrbit + 5;
        ASSERT_EQ(c.run(&t.id, &o.id), 0);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_LE(r->osv[0].abs_orbit, kFirstOrbit + 3);
        EXPECT_GE(r->osv[r->num_rec - 1].abs_orbit, kFirstOrbit + 5);
        EXPECT_LT(r->num_rec, 1441);
        EXPECT_EQ(r->window_stop, static_cast<double>(kFirstOrbit + 5));
    }
    {
        /* GPS is UTC + 18 s here (TAI-GPS 19 s): the window selects in TAI and
         * the validity comes back in GPS. */
        ko_test::Orbit o;
        Call c = restituted(l);
        c.tim = KO_SEL_TIME;
        c.ref = 3;
        c.t0 = 6219.25 + 18.0 / kDay;
        c.t1 = 6219.5 + 18.0 / kDay;
        ASSERT_EQ(c.run(&t.id, &o.id), 0);
        EXPECT_LE(c.v0, c.t0);
        EXPECT_GE(c.v1, c.t1);
        EXPECT_NEAR(c.v0, c.t0, 10.0 * 60.0 / kDay);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR((c.v0 - r->val_start) * kDay, 18.0 - 0.592, 1e-6) << "GPS against UT1";
        EXPECT_EQ(r->window_ref, 3);
        EXPECT_EQ(r->window_start, c.t0) << "the window is kept as given";
    }
    EXPECT_EQ(t.close(), 0);
}

TEST(OrbitInitFileList, WindowsThatAreRefused) {
    Lists l;
    FileTime t(KL_TIME_MODEL_ORBIT_RESTITUTED, {l.rof1, l.rof2});
    struct Case {
        const char *what;
        double t0, t1;
        long status, code;
    } cases[] = {
        {"start after stop", 6219.5, 6219.25, -1, oi::kWrongTime},
        {"stop at the first day refused", 6219.0, 36525.0, -1, oi::kWrongTime},
        {"start before the range", -18262.5, 6220.0, -1, oi::kWrongTime},
        {"the whole range is accepted", -18262.0, 36524.99, 0, -1},
        {"a window after the data", 6230.0, 6231.0, -1, oi::kReadFiles},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ko_orbit_id o{nullptr};
        Call c = restituted(l);
        c.tim = KO_SEL_TIME;
        c.ref = 2;
        c.t0 = k.t0;
        c.t1 = k.t1;
        EXPECT_EQ(c.run(&t.id, &o), k.status);
        if (k.code >= 0) {
            EXPECT_TRUE(has(c.ierr, k.code));
            EXPECT_EQ(o.id, nullptr);
        } else {
            long cerr[1];
            EXPECT_EQ(ko_orbit_close(&o, cerr), 0);
        }
    }
    EXPECT_EQ(t.close(), 0);
}

/* The predicted day is propagated (mean-Keplerian, from the node states of
 * the file) over the span of its state vectors; detection finds it sparse.
 * The model carries J2 and the file's orbit is two-body, so they part by up
 * to 8 km within an orbit of a node state (a state from another frame or
 * another time would be thousands of km away). */
TEST(OrbitInitFileList, PredictedListIsPropagated) {
    Lists l;
    FileTime t(KL_TIME_MODEL_ORBIT_PREDICTED, {l.pof});
    ASSERT_NE(t.id.id, nullptr);
    const double last = l.first_ut1() + 15.0 * 5925.0 / kDay;
    for (long mode : {4L, 0L}) {
        SCOPED_TRACE(mode);
        ko_test::Orbit o;
        Call c;
        c.mode = mode;
        c.files = {l.pof};
        ASSERT_EQ(c.run(&t.id, &o.id), 0) << c.ierr[0];
        EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_POF_MODE);
        EXPECT_EQ(ko_orbit_get_propag_model(&o.id), 110);
        EXPECT_NEAR(c.v0, l.first_ut1(), 1e-9);
        EXPECT_NEAR(c.v1, last, 1e-9);
        long m = 0, ut1 = 2, ierr[1];
        for (double h = 0.0; h <= 23.0; h += 1.5) {
            SCOPED_TRACE(h);
            double time = l.first_ut1() + h / 24.0;
            double p[3], v[3], a[3], pe[3], ve[3];
            ASSERT_GE(ko_osv_compute(&o.id, &m, &ut1, &time, p, v, a, ierr), 0);
            l.at_nodes.state(time, pe, ve);
            EXPECT_LT(distance(p, pe), 20e3);
            EXPECT_LT(distance(v, ve), 20.0);
        }
    }
    EXPECT_EQ(t.close(), 0);
}

/* A user list keeps its state vectors and gets no sub-id. */
TEST(OrbitInitFileList, UserListHasNoSubId) {
    Lists l;
    FileTime t(KL_TIME_MODEL_ORBIT_PREDICTED, {l.pof});
    ko_test::Orbit o;
    Call c;
    c.mode = KO_ORBIT_INIT_USER_OSV_MODE;
    c.files = {l.pof};
    ASSERT_EQ(c.run(&t.id, &o.id), 0);
    EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_USER_OSV_MODE);
    ko_val_time v;
    EXPECT_EQ(ko_orbit_get_val_time(&o.id, &v), -1);
    EXPECT_EQ(KO_Orbit_id_record(&o.id)->num_rec, 16);
}

/* Times of the files against a time id whose UT1-UTC is 0.1 s: both warnings,
 * and the UT1 times rewritten from the files' own reference (UTC). */
TEST(OrbitInitFileList, OtherTimeCorrelationsAreOverridden) {
    Lists l;
    FixedTime t(37.0, 0.1);
    ko_test::Orbit o;
    Call c;
    c.mode = 5;
    c.files = {l.rof1};
    ASSERT_EQ(c.run(&t.id, &o.id), 1);
    EXPECT_TRUE(has(c.ierr, oi::kTimeCorrDiffer));
    EXPECT_TRUE(has(c.ierr, oi::kTimeCorrOverride));
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR((r->osv[0].ut1 - r->osv[0].utc) * kDay, 0.1, 1e-6);
    EXPECT_NEAR(c.v0, 6219.0 + 0.1 / kDay, 1e-9);
}

/* Where two files overlap, the later one's states replace the earlier one's;
 * a replaced state farther from the orbit built than the mode's tolerance
 * (1 m for restituted lists, 5 m for OEM lists) is reported. The second
 * file's orbit is shifted along the track by the case's distance. A replaced
 * state is compared as the list's states are taken: OEM files state UTC only,
 * so its UT1 comes from the time id (else 0.592 s off, 4.5 km), and an OEM of
 * the mean frame of 2000 is changed to the Roraz-fixed frame (else thousands
 * of km off). */
TEST(OrbitInitFileList, OverlappingFilesThatDisagreeWarn) {
    Lists l;
    FileTime t(KL_TIME_MODEL_ORBIT_RESTITUTED, {l.rof1, l.rof2});
    const long long half = kStartUs + 43200000000LL;
    struct Case {
        long mode;
        const char *frame; /* of the OEM files */
        double shift;      /* m */
        bool warned;
    } cases[] = {
        {KO_ORBIT_INIT_ROF_MODE, nullptr, 0.5, false},
        {KO_ORBIT_INIT_ROF_MODE, nullptr, 3.0, true},
        {KO_ORBIT_INIT_OEM_MODE, "ITRF2000", 0.0, false},
        {KO_ORBIT_INIT_OEM_MODE, "ITRF2000", 3.0, false},
        {KO_ORBIT_INIT_OEM_MODE, "ITRF2000", 8.0, true},
        {KO_ORBIT_INIT_OEM_MODE, "EME2000", 0.0, false},
        {KO_ORBIT_INIT_OEM_MODE, "EME2000", 8.0, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.shift);
        SCOPED_TRACE(k.frame ? k.frame : "orbit files");
        CircularOrbit first = l.orbit;
        if (k.frame && std::string(k.frame) == "EME2000") first.omega = 0.0;
        CircularOrbit moved = first;
        moved.u0 += k.shift / moved.a;
        std::vector<std::string> files;
        if (k.frame) {
            files = {
                l.dir.write("first.oem",
                            ko_test::oem_file(first, k.frame, kStartUs, 731, 60, 0.592)),
                l.dir.write("moved.oem", ko_test::oem_file(moved, k.frame, half, 721, 60, 0.592))};
        } else {
            files = {l.rof1, l.dir.write("moved.xml",
                                         ko_test::orbit_file(moved, half, 721, 60, kFirstOrbit))};
        }
        ko_test::Orbit o;
        Call c;
        c.mode = k.mode;
        c.files = files;
        /* (OEM lists also carry the warnings of their rewritten times.) */
        EXPECT_EQ(c.run(&t.id, &o.id), k.warned || k.frame ? 1 : 0)
            << c.ierr[0] << " " << c.ierr[1];
        EXPECT_EQ(has(c.ierr, oi::kDiscontinuity), k.warned);
        EXPECT_EQ(ko_orbit_init_status(&o.id), 1);
    }
}

/* Lists that the modes cannot take. */
TEST(OrbitInitFileList, ListsThatAreRefused) {
    Lists l;
    const std::string one =
        l.dir.write("one.xml", ko_test::orbit_file(l.orbit, kStartUs, 1, 60, kFirstOrbit));
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    struct Case {
        const char *what;
        long mode;
        std::vector<std::string> files;
        long code;
    } cases[] = {
        {"one state vector to interpolate", 5, {one}, oi::kNoDataInRange},
        {"an orbit scenario then nothing to renumber", 44, {osf}, oi::kReadFiles},
        {"predicted files but no DORIS file", 7, {l.pof}, oi::kReadFiles},
        {"no scenario to renumber by, once the orbit id exists",
         44,
         {l.rof1, l.rof1, l.rof2},
         oi::kReadOsfChange},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        FileTime t(KL_TIME_MODEL_ORBIT_PREDICTED, {l.pof});
        ko_orbit_id o{nullptr};
        Call c;
        c.mode = k.mode;
        c.files = k.files;
        EXPECT_EQ(c.run(&t.id, &o), -1);
        EXPECT_TRUE(has(c.ierr, k.code));
        EXPECT_EQ(o.id, nullptr);
        EXPECT_EQ(t.close(), 0);
    }
}

/* An orbit scenario file followed by a list is detected as such (mode 43,
 * 44 or 46, the same result as asked for), loaded as the list's own mode and
 * renumbered: the first state vector then lies in the orbit that the scenario
 * gives for its time, and the ANX list of an interpolated list follows from
 * there. The restituted day and a day of OEM states in the Roraz-fixed frame
 * are interpolated, the predicted day is propagated. */
TEST(OrbitInitFileList, ScenarioLedListIsRenumbered) {
    Lists l;
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    const std::string oem =
        l.dir.write("day.oem", ko_test::oem_file(l.orbit, "ITRF2000", kStartUs, 1441, 60, 0.592));
    FileTime t(KL_TIME_MODEL_SCENARIO, {osf});
    long scenario_orbit = 0;
    {
        ko_test::Orbit s;
        Call c;
        c.mode = 3;
        c.files = {osf};
        ASSERT_EQ(c.run(&t.id, &s.id), 0);
        long ref = 2, sec = 0, us = 0, ierr[1];
        double time = l.first_ut1();
        ASSERT_GE(ko_time_to_orbit(&s.id, &ref, &time, &scenario_orbit, &sec, &us, ierr), 0);
    }
    struct Case {
        long mode;
        std::vector<std::string> list;
        long stored_mode, propag_model, interpol_model;
    } cases[] = {
        {KO_ORBIT_INIT_OSF_ROF_MODE, {l.rof1, l.rof2}, KO_ORBIT_INIT_ROF_MODE, -1, 0},
        {KO_ORBIT_INIT_OSF_OEM_MODE, {oem}, KO_ORBIT_INIT_OEM_MODE, -1, 0},
        {KO_ORBIT_INIT_OSF_POF_MODE, {l.pof}, KO_ORBIT_INIT_POF_MODE, 110, -1},
    };
    for (const Case &k : cases) {
        for (long mode : {k.mode, 0L}) {
            SCOPED_TRACE(k.mode);
            SCOPED_TRACE(mode);
            ko_test::Orbit o;
            Call c;
            c.mode = mode;
            c.files = {osf};
            c.files.insert(c.files.end(), k.list.begin(), k.list.end());
            EXPECT_GE(c.run(&t.id, &o.id), 0) << c.ierr[0] << " " << c.ierr[1];
            EXPECT_FALSE(has(c.ierr, oi::kOrbitChange));
            ASSERT_EQ(ko_orbit_init_status(&o.id), 1);
            EXPECT_EQ(ko_orbit_get_mode(&o.id), k.stored_mode);
            EXPECT_EQ(ko_orbit_get_propag_model(&o.id), k.propag_model);
            EXPECT_EQ(ko_orbit_get_interpol_model(&o.id), k.interpol_model);
            const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->osv[0].abs_orbit, scenario_orbit);
            EXPECT_EQ(r->num_files, static_cast<long>(c.files.size()))
                << "the scenario's name is kept with the list's";
            if (k.interpol_model != 0) continue;
            ASSERT_GT(r->num_anx, 1);
            EXPECT_EQ(r->anx_orbit[0], scenario_orbit);
            EXPECT_EQ(r->anx_orbit[1], scenario_orbit + 1);
        }
    }
    EXPECT_EQ(t.close(), 0);
}

/* Predicted files then a DORIS product that cannot be processed: error 9,
 * with the predicted list released and nothing linked. */
TEST(OrbitInitFileList, PredictedWithUnusableDorisFileLeavesNothing) {
    Lists l;
    FileTime t(KL_TIME_MODEL_ORBIT_PREDICTED, {l.pof});
    ko_orbit_id o{nullptr};
    Call c;
    c.mode = KO_ORBIT_INIT_POF_DORIS_MODE;
    c.files = {l.pof, l.dir.path + "/no_doris_product.N1"};
    EXPECT_EQ(c.run(&t.id, &o), -1);
    EXPECT_TRUE(has(c.ierr, oi::kDoris));
    EXPECT_EQ(o.id, nullptr);
    EXPECT_EQ(t.close(), 0);
}

} // namespace
