// Orbit ids from orbit files: each kind of file through detection and by its
// own mode, the validity and orbit numbers it gives, the sub-id it gets, and
// the refusals, which leave the handle none and the time id closable.
#include "init_file/init_file_ids.h"
#include "init_file_support.h"
#include "../../core/tests/alloc_failure.h"
#include "ko_interpol.h"
#include "ko_tle.h"
#include "kelvo_orbit_info.h"
#include "kelvo_orbit_osv.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace oi = kelvo::ko::orbit_init_file;
using ko_test::Call;
using ko_test::FileTime;
using ko_test::FixedTime;
using ko_test::has;
constexpr double kDay = 86400.0;

/* --- Orbit scenario files ----------------------------------------------- */

TEST(OrbitInitFile, OrbitScenarioByModeAndByDetection) {
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    FileTime t(KL_TIME_MODEL_SCENARIO, {osf});
    ASSERT_NE(t.id.id, nullptr);
    kd_osf read{0, nullptr};
    long rerr[1];
    ASSERT_EQ(kd_read_osf(osf.c_str(), &read, rerr), 0);
    const double first_anx = read.osf_rec[0].anx_ut1;
    kd_free_osf(&read);
    for (long mode : {3L, 0L}) {
        SCOPED_TRACE(mode);
        ko_test::Orbit o;
        Call c;
        c.mode = mode;
        c.files = {osf};
        ASSERT_EQ(c.run(&t.id, &o.id), 0);
        EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_OSF_MODE);
        EXPECT_EQ(ko_orbit_get_propag_model(&o.id), 110);
        /* The first change's node is the simulated one: at longitude 12.5 deg
         * and MLST 10:30 it crosses about 10.5 - 12.5 / 15 h into the file's
         * day (the mean Sun against UT1 within 5 s); the validity runs on to
         * the end of the range. */
        EXPECT_NEAR(c.v0, std::floor(first_anx) + (10.5 - 12.5 / 15.0) / 24.0, 5.0 / kDay);
        EXPECT_EQ(c.v1, 36524.0);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->num_rec, 2);
        EXPECT_DOUBLE_EQ(r->val_start, r->osf[0].anx_ut1);
        EXPECT_EQ(r->num_files, 1);
        EXPECT_EQ(std::string(r->file_names[0]), osf);
        EXPECT_EQ(r->window_start, KO_NO_WINDOW_START);
        EXPECT_EQ(r->window_stop, KO_NO_WINDOW_STOP);
        ko_osf_change_rec *changes = nullptr;
        long n = 0;
        ASSERT_EQ(ko_orbit_get_osf_data(&o.id, &n, &changes), 0);
        EXPECT_EQ(n, 2);
        EXPECT_EQ(changes[1].abs_orbit, 463);
        for (long k = 0; k < n; ++k)
            std::free(changes[k].drift.nonlinear_drift.harmonics);
        std::free(changes);
    }
    EXPECT_EQ(t.close(), 0);
}

/* UT1-UTC of 0.1 s against the file's 0.592 s: the file's correlations are
 * kept for the orbit and the caller is told. */
TEST(OrbitInitFile, OrbitScenarioWithOtherTimeCorrelationsWarns) {
    FixedTime t(37.0, 0.1);
    ko_test::Orbit o;
    Call c;
    c.mode = 3;
    c.files = {ko_test::data("osf_sun_sync.xml")};
    EXPECT_EQ(c.run(&t.id, &o.id), 1);
    EXPECT_TRUE(has(c.ierr, oi::kTimeCorrDiffer));
    EXPECT_FALSE(has(c.ierr, oi::kTimeCorrOverride));
    EXPECT_NE(c.ierr[0] & (1L << 30), 0) << "warning flag";
    EXPECT_EQ(ko_orbit_init_status(&o.id), 1);
}

/* A model id given initialised is used by the orbit id, which must then be
 * closed first; a failed call leaves no link on it. */
TEST(OrbitInitFile, LinksAnInitialisedModelId) {
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    FileTime t(KL_TIME_MODEL_SCENARIO, {osf});
    kl_model_id model{nullptr};
    long mode = 0, merr[1];
    ASSERT_EQ(kl_model_init(&mode, nullptr, &model, merr), 0);
    {
        ko_orbit_id o{nullptr};
        Call c;
        c.mode = 3;
        c.files = {osf};
        ASSERT_EQ(c.run(&t.id, &o, &model), 0);
        EXPECT_EQ(ko_orbit_get_model_id(&o).id, model.id);
        EXPECT_EQ(kl_model_close(&model, merr), -1) << "still used by the orbit id";
        long cerr[1];
        EXPECT_EQ(ko_orbit_close(&o, cerr), 0);
        Call bad = c;
        bad.files = {ko_test::data("no_such_file.xml")};
        EXPECT_EQ(bad.run(&t.id, &o, &model), -1);
    }
    EXPECT_EQ(kl_model_close(&model, merr), 0);
    EXPECT_EQ(t.close(), 0);
}

/* A name longer than its 512-byte slot is kept cut to 511 characters. */
TEST(OrbitInitFile, LongFileNamesAreCutToTheirSlot) {
    ko_test::TempDir dir;
    std::string path = dir.path;
    std::vector<std::string> made;
    for (char c : {'a', 'b', 'c'}) {
        path += "/" + std::string(200, c);
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        made.push_back(path);
    }
    std::string text;
    {
        FILE *in = std::fopen(ko_test::data("osf_sun_sync.xml").c_str(), "rb");
        ASSERT_NE(in, nullptr);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
            text.append(buf, n);
        std::fclose(in);
    }
    const std::string file = dir.write(path.substr(dir.path.size() + 1) + "/osf.xml", text);
    ASSERT_GT(file.size(), 600u);
    FileTime t(KL_TIME_MODEL_SCENARIO, {file});
    {
        ko_test::Orbit o;
        Call c;
        c.mode = 3;
        c.files = {file};
        ASSERT_EQ(c.run(&t.id, &o.id), 0);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(std::string(r->file_names[0]), file.substr(0, KO_FILE_NAME_SIZE - 1));
    }
    std::remove(file.c_str());
    for (auto d = made.rbegin(); d != made.rend(); ++d)
        rmdir(d->c_str()); /* innermost first */
}

/* --- Refusals ------------------------------------------------------------- */

TEST(OrbitInitFile, RefusalsLeaveNothingBehind) {
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    const std::string none = ko_test::data("no_such_file.xml");
    struct Case {
        const char *what;
        long sat, mode, ref;
        std::vector<std::string> files;
        long code;
    } cases[] = {
        {"satellite not in the catalogue", 999, 3, 2, {osf}, oi::kWrongSatId},
        {"time reference 4", 200, 3, 4, {osf}, oi::kWrongInputFlag},
        {"orbit mode 47", 200, 47, 2, {osf}, oi::kWrongInputFlag},
        {"a bulletin mode has no loader", 200, 10, 2, {osf}, oi::kWrongInputFlag},
        {"no file", 200, 3, 2, {}, oi::kWrongInputFlag},
        {"geostationary satellite, orbit scenario", 300, 3, 2, {osf}, oi::kGeoSatellite},
        {"scenario file missing", 200, 3, 2, {none}, oi::kReadOsf},
        {"list file missing", 200, 5, 2, {none}, oi::kReadFiles},
        {"element file missing", 200, 11, 2, {none}, oi::kReadFiles},
        {"detection of a missing file", 200, 0, 2, {none}, oi::kDetectFiles},
        {"an orbit scenario read as restituted", 200, 5, 2, {osf}, oi::kReadFiles},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        FileTime t(KL_TIME_MODEL_SCENARIO, {osf});
        ko_orbit_id o{nullptr};
        Call c;
        c.sat = k.sat;
        c.mode = k.mode;
        c.ref = k.ref;
        c.files = k.files;
        EXPECT_EQ(c.run(&t.id, &o), -1);
        EXPECT_TRUE(has(c.ierr, k.code));
        EXPECT_LT(c.ierr[0] | c.ierr[1], 0) << "error flag";
        EXPECT_EQ(o.id, nullptr);
        EXPECT_EQ(t.close(), 0) << "no orbit id left on the time id";
    }
}

TEST(OrbitInitFile, RefusesAnUninitialisedTimeIdAndAnInitialisedOrbitId) {
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    kl_time_id no_time{nullptr};
    ko_orbit_id o{nullptr};
    Call c;
    c.mode = 3;
    c.files = {osf};
    EXPECT_EQ(c.run(&no_time, &o), -1);
    EXPECT_TRUE(has(c.ierr, oi::kTimeIdNotInit));

    FileTime t(KL_TIME_MODEL_SCENARIO, {osf});
    ko_test::Orbit first;
    ASSERT_EQ(c.run(&t.id, &first.id), 0);
    const void *held = first.id.id;
    Call again = c;
    EXPECT_EQ(again.run(&t.id, &first.id), -1);
    EXPECT_TRUE(has(again.ierr, oi::kOrbitIdInit));
    EXPECT_EQ(first.id.id, held) << "the orbit id given is left as it was";

    std::vector<char *> names = {&again.files[0][0]};
    long n = 1, ierr[2] = {0, 0}, st = 0;
    kl_model_id none{nullptr};
    /* No handle at all is a wrong argument, not an initialised orbit id. */
    EXPECT_EQ(ko_orbit_init_file(&again.sat, &none, &t.id, &again.mode, &n, names.data(),
                                 &again.tim, &again.ref, &again.t0, &again.t1, &again.o0, &again.o1,
                                 &again.v0, &again.v1, nullptr, ierr),
              -1);
    EXPECT_TRUE(has(ierr, oi::kWrongInputFlag));
    EXPECT_FALSE(has(ierr, oi::kOrbitIdInit));

    /* Out of memory before any check: the orbit id given stays the caller's. */
    ierr[0] = ierr[1] = 0;
    {
        kt::FailingAllocations no_memory;
        st = ko_orbit_init_file(&again.sat, &none, &t.id, &again.mode, &n, names.data(), &again.tim,
                                &again.ref, &again.t0, &again.t1, &again.o0, &again.o1, &again.v0,
                                &again.v1, &first.id, ierr);
    }
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(has(ierr, oi::kMemory));
    EXPECT_EQ(first.id.id, held);
    EXPECT_EQ(ko_orbit_init_status(&first.id), 1);
}

/* --- Two-line elements ---------------------------------------------------- */

/* Two sets of the public SPOT-5 series under the catalogue name of the
 * satellite, with the mean motion of the case. */
std::string tle_text(const char *name, double mean_motion) {
    const std::string l1a = "1 27421U 02021A   02124.48976499 -.00021470  00000-0 -89879-2 0    20";
    const std::string l2a = "2 27421  98.7490 199.5121 0001333 133.9522 226.1918 14.26113993    62";
    const std::string l1b = "1 27421U 02021A   02124.77040167 -.00012463  00000-0 -52031-2 0    40";
    const std::string l2b = "2 27421  98.7488 199.7850 0001398 132.6843 227.4462 14.26114001    66";
    return ko_test::tle_set(name, l1a, l2a, mean_motion) +
           ko_test::tle_set(name, l1b, l2b, mean_motion);
}

/* Periods of 1440 / n minutes: up to 200 min SGP4, from 250 min SDP4;
 * between the two the element mode has no model. Epochs 2002-05-04 (day 124)
 * are days 854.48976499 and 854.77040167 of 2000, UTC. */
TEST(OrbitInitFile, ElementSetsChooseTheirModelByPeriod) {
    ko_test::TempDir dir;
    FixedTime t(32.0, -0.2);
    struct Case {
        long sat, mode;
        double mean_motion;
        long status, final_mode, code;
    } cases[] = {
        {200, 11, 7.2, 0, 40, -1},   /* 200 min */
        {200, 11, 5.76, 0, 41, -1},  /* 250 min */
        {200, 11, 14.26, 0, 40, -1}, /* the series as published */
        {200, 11, 6.4, -1, 0, oi::kTlePeriod},
        {200, 40, 5.76, 0, 40, -1}, /* a mode given is kept */
        {300, 40, 1.0027, 1, 40, oi::kGeoTle},
        {300, 11, 1.0027, 0, 41, -1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.mean_motion);
        SCOPED_TRACE(k.sat);
        const std::string f =
            dir.write("sets.tle", tle_text(k.sat == 300 ? "GENERICGEO" : "GENERIC", k.mean_motion));
        ko_orbit_id o{nullptr};
        Call c;
        c.sat = k.sat;
        c.mode = k.mode;
        c.ref = 1;
        c.files = {f};
        EXPECT_EQ(c.run(&t.id, &o), k.status);
        if (k.code >= 0) {
            EXPECT_TRUE(has(c.ierr, k.code));
        }
        if (k.status < 0) {
            EXPECT_EQ(o.id, nullptr);
            continue;
        }
        EXPECT_EQ(ko_orbit_get_mode(&o), k.final_mode);
        EXPECT_EQ(ko_orbit_get_propag_model(&o), 12);
        EXPECT_NEAR(c.v0, 854.48976499, 1e-8);
        EXPECT_NEAR(c.v1, 854.77040167 + 1.0, 1e-8);
        long cerr[1];
        EXPECT_EQ(ko_orbit_close(&o, cerr), 0);
    }
}

/* ko_osv_compute on the orbit id gives the set's own model state: the change
 * from the model's frame to the Roraz-fixed one turns about z only (no polar
 * motion in this time id), so the radius and z agree to the millimetre. */
TEST(OrbitInitFile, ElementSetStateIsTheModelState) {
    ko_test::TempDir dir;
    FixedTime t(32.0, -0.2);
    const std::string f = dir.write("spot.tle", tle_text("GENERIC", 14.26113993));
    ko_test::Orbit o;
    Call c;
    c.mode = 11;
    c.files = {f};
    ASSERT_EQ(c.run(&t.id, &o.id), 0);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->num_rec, 2);
    ko_tle_elements el;
    KO_Tle_to_elements(r->tle, 0, &el);
    for (double minutes : {0.0, 30.0, 150.0}) {
        SCOPED_TRACE(minutes);
        double p[3], v[3];
        KO_Sgp4(minutes, &el, p, v);
        long mode = 0, utc = 1, ierr[1];
        double time = r->tle[0].epoch + minutes / 1440.0;
        double pe[3], ve[3], ae[3];
        ASSERT_GE(ko_osv_compute(&o.id, &mode, &utc, &time, pe, ve, ae, ierr), 0);
        EXPECT_NEAR(std::hypot(pe[0], pe[1], pe[2]), std::hypot(p[0], p[1], p[2]), 1e-3);
        EXPECT_NEAR(pe[2], p[2], 1e-3);
    }
}

TEST(OrbitInitFile, ElementFileWithoutTheSatelliteIsRefused) {
    ko_test::TempDir dir;
    FixedTime t(32.0, -0.2);
    ko_orbit_id o{nullptr};
    Call c;
    c.mode = 11;
    c.files = {dir.write("other.tle", tle_text("OTHER SATELLITE", 14.26))};
    EXPECT_EQ(c.run(&t.id, &o), -1);
    EXPECT_TRUE(has(c.ierr, oi::kReadFiles));
    EXPECT_EQ(o.id, nullptr);
}

} // namespace

/* An orbit scenario opened as a caller opens it answers spacecraft midnight
 * for orbits well past its first node: the propagation sub-id stays valid
 * while its reference moves from orbit to orbit. */
TEST(OrbitInitFile, ScenarioOrbitsHaveTheirMidnight) {
    const std::string osf = ko_test::data("osf_sun_sync.xml");
    FileTime t(KL_TIME_MODEL_SCENARIO, {osf});
    ko_orbit_id o{nullptr};
    Call c;
    c.files = {osf};
    ASSERT_GE(c.run(&t.id, &o), 0);
    long item = 0, on = 1, ierr[1];
    ASSERT_EQ(ko_orbit_info_configure(&o, &item, &on, ierr), 0);
    for (long orbit : {5L, 40L, 400L}) {
        SCOPED_TRACE(orbit);
        double res[26];
        EXPECT_EQ(ko_orbit_info(&o, &orbit, res, ierr), 0);
        EXPECT_GT(res[25], res[5]);
        EXPECT_LT(res[25], res[5] + 2.0 * res[24] / 86400.0);
    }
    long cerr[1];
    EXPECT_EQ(ko_orbit_close(&o, cerr), 0);
    EXPECT_EQ(t.close(), 0);
}
