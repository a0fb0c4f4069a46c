// Loading an orbit scenario for an orbit id: the two-change fixture (a linear
// and a non-linear MLST drift) read from its file and copied from memory, and
// the refusals, which leave nothing allocated.
#include "global_osf/global_osf_ids.h"
#include "ko_genstate.h"
#include "ko_global_osf.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

namespace lg = kelvo::ko::load_global_osf;
constexpr double kDay = 86400.0;

struct Loaded {
    kd_osf osf{0, nullptr};
    ko_osf_anx_rec *anx = nullptr;
    ~Loaded() {
        kd_free_osf(&osf);
        std::free(anx);
    }
};

long load(kl_time_id *time_id, int flag, const char *file, const kd_osf *given, Loaded &out,
          ko_err_struct *err) {
    long sat = 200;
    kl_model_id model{nullptr};
    return KO_Load_global_osf(&sat, &model, time_id, flag, file, given, &out.osf, &out.anx, err);
}

/* Each change: drift mode 10 (linear) or 12 (non-linear); ANX times on whole
 * microseconds, with the file's UT1-UTC and TAI-UTC kept; the node at the
 * file's longitude 12.5 deg crosses at MLST 10:30, so at UT1 about
 * 10.5 - 12.5 / 15 h into the file's day (the mean Sun against UT1: 5 s); the
 * nodal period is (R / L) 86400 / (1 - D' / 86400) with D' the MLST drift
 * rate at the node: 0 s/day for the first change, for the second
 * 2 + (2 pi 3 / 16) cos(2 pi (t - E) / 16) s/day from its harmonic term
 * (amplitude 3 s, period 16 days, reference E); an ANX state on the equator
 * going north. */
void expect_scenario(const Loaded &l) {
    ASSERT_EQ(l.osf.num_rec, 2);
    ASSERT_NE(l.anx, nullptr);
    const double pi = 3.14159265358979323846;
    const struct {
        long drift_mode;
        double day, ut1_utc;
    } expected[] = {{10, 6212.0, 0.592}, {12, 6244.0, 0.587}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const kd_osf_rec &c = l.osf.osf_rec[i];
        EXPECT_EQ(c.drift_mode, expected[i].drift_mode);
        const double us = c.anx_ut1 * kDay * 1e6;
        EXPECT_NEAR(us, std::round(us), 0.1) << "double resolution is 0.06 us here";
        EXPECT_NEAR(c.anx_ut1, expected[i].day + (10.5 - 12.5 / 15.0) / 24.0, 5.0 / kDay);
        EXPECT_NEAR((c.anx_ut1 - c.anx_utc) * kDay, expected[i].ut1_utc, 1e-6);
        EXPECT_NEAR((c.anx_tai - c.anx_utc) * kDay, 37.0, 1e-6);
        const double e = 6244.0 + 0.587 / kDay;
        const double rate =
            i == 0 ? 0.0 : 2.0 + 2 * pi * 3 / 16 * std::cos(2 * pi * (c.anx_ut1 - e) / 16);
        const ko_osf_anx_rec &a = l.anx[i];
        EXPECT_NEAR(a.nodal_period, 16.0 / 231.0 * kDay / (1.0 - rate / kDay), 1e-5);
        const double r = std::sqrt(a.pos[0] * a.pos[0] + a.pos[1] * a.pos[1] + a.pos[2] * a.pos[2]);
        EXPECT_GT(r, 6.9e6);
        EXPECT_LT(r, 7.3e6);
        EXPECT_LT(std::fabs(a.pos[2]), 10.0);
        EXPECT_GT(a.vel[2], 0.0);
        EXPECT_GT(a.mean_elements[2], 90.0) << "sun-synchronous inclination";
    }
}

TEST(LoadGlobalOsf, TwoChangeScenarioFromItsFileAndFromMemory) {
    ko_test::Time t;
    const std::string file = ko_test::data("osf_sun_sync.xml");
    Loaded from_file;
    ko_err_struct err;
    ASSERT_GE(load(&t.time.id, 0, file.c_str(), nullptr, from_file, &err), 0);
    expect_scenario(from_file);

    kd_osf given{0, nullptr};
    long ierr[1];
    ASSERT_GE(kd_read_osf(file.c_str(), &given, ierr), 0);
    const double given_ut1 = given.osf_rec[1].anx_ut1;
    Loaded copied;
    ASSERT_GE(load(&t.time.id, 1, nullptr, &given, copied, &err), 0);
    expect_scenario(copied);
    EXPECT_EQ(given.osf_rec[1].anx_ut1, given_ut1) << "the given data stay as they were";
    EXPECT_EQ(given.osf_rec[1].drift_mode, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(copied.osf.osf_rec[i].anx_ut1, from_file.osf.osf_rec[i].anx_ut1);
    kd_free_osf(&given);
}

/* Refusals return -1 with the outputs empty (the sanitizer build checks that
 * nothing read or copied is left behind). */
TEST(LoadGlobalOsf, RefusalsLeaveNothingAllocated) {
    ko_test::Time t;
    const std::string file = ko_test::data("osf_sun_sync.xml");
    kd_osf zero_cycle{0, nullptr};
    long ierr[1];
    ASSERT_GE(kd_read_osf(file.c_str(), &zero_cycle, ierr), 0);
    zero_cycle.osf_rec[1].cycle_length = 0; /* the second change numbers no orbits */
    const std::string missing = ko_test::data("no_such_scenario.xml");
    const struct {
        int flag;
        const char *file;
        const kd_osf *given;
        long code;
        const char *what;
    } cases[] = {
        {0, "", nullptr, lg::kEmptyFileName, "empty file name"},
        {0, missing.c_str(), nullptr, lg::kReadFile, "file not found"},
        {1, nullptr, &zero_cycle, lg::kAnxData, "cycle length 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Loaded out;
        ko_err_struct err;
        EXPECT_EQ(load(&t.time.id, c.flag, c.file, c.given, out, &err), -1);
        EXPECT_EQ(KO_Err_stored(lg::kId, c.code, &err), 1);
        EXPECT_EQ(out.osf.num_rec, 0);
        EXPECT_EQ(out.osf.osf_rec, nullptr);
        EXPECT_EQ(out.anx, nullptr);
        if (c.code == lg::kReadFile) { // the message names the file
            long n = 0;
            static char msg[KELVO_MAX_COD][KELVO_MAX_STR];
            ASSERT_EQ(KO_Err_Msg(&err, &n, msg), 0);
            ASSERT_EQ(n, 1);
            EXPECT_NE(std::string(msg[0]).find(missing), std::string::npos) << msg[0];
        }
    }
    kd_free_osf(&zero_cycle);
}

} // namespace
