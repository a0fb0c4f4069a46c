// XML orbit files: a hand-written fixture (gap, repetition, quality names) and
// files written by the test for windows at the edges of the data, header variants,
// the gap limits of low and high orbits and broken files.
#include "kd_common.h"
#include "kd_orbit_file.h"
#include "kd_osv.h"
#include "kelvo_data_handling.h"
#include "test_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kdtest::data;
using kdtest::replaced;
using kdtest::TempFile;

constexpr double kDay2004 = 1461.0; // 2004-01-01 in days since 2000-01-01
constexpr double kSecond = 1.0 / 86400.0;

bool has_code(const long *ierr, int code) {
    return (ierr[0] >> code) & 1L;
}

size_t count_of(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct Read {
    long status = 0;
    long ierr[1] = {0};
    kd_orbit_file data{};
    std::string messages;
    Read() = default;
    Read(const Read &) = delete;
    ~Read() { kd_free_orbit_file(&data); }
};

void read(Read &r, const char *file, long interp_flag = 1, long window_mode = 0, long time_ref = 1,
          double start = 0.0, double stop = 0.0, long full_flag = 1) {
    kd_verbose();
    testing::internal::CaptureStderr();
    r.status = kd_read_orbit_file(file, &interp_flag, &window_mode, &time_ref, &start, &stop,
                                  &full_flag, &r.data, r.ierr);
    r.messages = testing::internal::GetCapturedStderr();
    kd_silent();
}

// ------------------------------------------------------------- generated files

struct Osv {
    double utc_s; // seconds after 2004-01-01 00:00 UTC (TAI-UTC 32 s, UT1-UTC 0.3 s)
    long orbit;
    double radius; // m
};

std::string stamp(const char *tag, double s) {
    const long day = static_cast<long>(std::floor(s / 86400.0));
    double in_day = s - 86400.0 * day;
    long us = std::lround(in_day * 1e6);
    const long sec = us / 1000000;
    us %= 1000000;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s=2004-01-%02ldT%02ld:%02ld:%02ld.%06ld", tag, 1 + day,
                  sec / 3600, (sec / 60) % 60, sec % 60, us);
    return buf;
}

std::string
orbit_file(const std::vector<Osv> &osvs, bool version3 = false,
           const std::string &variable_header =
               "<Ref_Frame>RORAZ_FIXED</Ref_Frame><Time_Reference>UTC</Time_Reference>") {
    const std::string root = version3 ? "Roraz_Observation_File" : "Roraz_Kelvo_File";
    const std::string header = version3 ? "Roraz_Observation_Header" : "Roraz_Kelvo_Header";
    std::string x = "<?xml version=\"1.0\"?>\n<" + root + ">\n<" + header +
                    "><Fixed_Header><File_Name>T</File_Name></Fixed_Header><Variable_Header>" +
                    variable_header + "</Variable_Header></" + header +
                    ">\n<Data_Block type=\"xml\">\n<List_of_OSVs count=\"" +
                    std::to_string(osvs.size()) + "\">\n";
    for (const Osv &o : osvs) {
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "<OSV><TAI>%s</TAI><UTC>%s</UTC><UT1>%s</UT1>"
                      "<Absolute_Orbit>%ld</Absolute_Orbit><X unit=\"m\">%.3f</X>"
                      "<Y unit=\"m\">0.000</Y><Z unit=\"m\">0.000</Z><VX unit=\"m/s\">0.0</VX>"
                      "<VY unit=\"m/s\">7500.0</VY><VZ unit=\"m/s\">0.0</VZ>"
                      "<Quality>0000000000000</Quality></OSV>\n",
                      stamp("TAI", o.utc_s + 32.0).c_str(), stamp("UTC", o.utc_s).c_str(),
                      stamp("UT1", o.utc_s + 0.3).c_str(), o.orbit, o.radius);
        x += buf;
    }
    x += "</List_of_OSVs>\n</Data_Block>\n</" + root + ">\n";
    return x;
}

// Twenty state vectors 60 s apart; the orbit grows by one every five.
std::vector<Osv> twenty() {
    std::vector<Osv> v;
    for (long k = 0; k < 20; ++k)
        v.push_back({60.0 * k, 100 + k / 5, 7e6});
    return v;
}

double utc(double s) {
    return kDay2004 + s * kSecond;
}

// ------------------------------------------------------------------- tests

TEST(OrbitFileTables, QualityNamesAndFrameNames) {
    struct Q {
        const char *text;
        double quality;
    };
    const Q qualities[] = {{"3_ADJUST_NOMI", 1.0}, {"8_EXTRAP_GT2D", 6.0}, {"8_EXTRAP_AMAN", 7.0},
                           {"0000000000000", 0.0}, {"12.5", 12.5},         {"3_adjust_nomi", 3.0},
                           {"unknown", 0.0},       {"3_ADJUST_NOMI ", 3.0}};
    for (const Q &q : qualities)
        EXPECT_EQ(KD_Quality_from_text(q.text), q.quality) << q.text;
    EXPECT_EQ(KD_Quality_from_text(nullptr), 0.0);

    EXPECT_EQ(KD_Ref_frame_code("BAR_MEAN_2000"), 1);
    EXPECT_EQ(KD_Ref_frame_code("RORAZ_FIXED"), 7);
    EXPECT_EQ(KD_Ref_frame_code("BAR_MEAN_1950"), 9);
    EXPECT_EQ(KD_Ref_frame_code("PSE_TRUE_DATE"), 13);
    EXPECT_EQ(KD_Ref_frame_code("roraz_fixed"), -1);
    EXPECT_EQ(KD_Ref_frame_code("EARTH_FIXED"), -1);
}

TEST(OrbitFile, ReadsTheFixtureWithItsGapAndRepetition) {
    Read r;
    read(r, data("orbit_file_small.xml").c_str());
    ASSERT_EQ(r.status, 1) << r.messages;
    ASSERT_EQ(r.data.num_osv, 6);
    EXPECT_TRUE(has_code(r.ierr, 9));   // repeated
    EXPECT_TRUE(has_code(r.ierr, 10));  // gap above 330 s
    EXPECT_FALSE(has_code(r.ierr, 11)); // a repetition is not time going back
    EXPECT_FALSE(has_code(r.ierr, 12));
    EXPECT_FALSE(has_code(r.ierr, 13)); // never for a low orbit
    EXPECT_THAT(r.messages, testing::HasSubstr("Repeated OSV found at OSV no. 3"));
    EXPECT_THAT(r.messages, testing::HasSubstr("Gap found at OSV no. 4"));

    const kd_osv_rec &o = r.data.osv[0];
    EXPECT_DOUBLE_EQ(o.tai, utc(32.0));
    EXPECT_DOUBLE_EQ(o.utc, utc(0.0));
    EXPECT_DOUBLE_EQ(o.ut1, utc(0.3));
    EXPECT_EQ(o.abs_orbit, 9876);
    EXPECT_EQ(o.frame, 7);
    EXPECT_EQ(o.time_ref, 1);
    EXPECT_DOUBLE_EQ(o.pos[0], 7000000.0);
    EXPECT_DOUBLE_EQ(o.pos[1], -1000.5);
    EXPECT_DOUBLE_EQ(o.pos[2], 500.25);
    EXPECT_DOUBLE_EQ(o.vel[1], -2.0);
    EXPECT_DOUBLE_EQ(o.vel[2], 7400.0);
    const double qualities[6] = {1.0, 12.5, 7.0, 0.0, 3.0, 0.0};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(r.data.osv[k].quality, qualities[k]) << k;
    EXPECT_EQ(r.data.osv[5].abs_orbit, 9877);

    kd_free_orbit_file(&r.data);
    EXPECT_EQ(r.data.osv, nullptr);
    EXPECT_EQ(r.data.num_osv, 6);
}

TEST(OrbitFile, GapCheckDependsOnTheInterpolationFlag) {
    const std::string file = data("orbit_file_small.xml");
    Read coarse;
    read(coarse, file.c_str(), 0);
    EXPECT_TRUE(has_code(coarse.ierr, 9));
    EXPECT_FALSE(has_code(coarse.ierr, 10)); // 480 s is below 9100 s
    Read none;
    read(none, file.c_str(), 2);
    EXPECT_TRUE(has_code(none.ierr, 9));
    EXPECT_FALSE(has_code(none.ierr, 10));
    EXPECT_EQ(none.data.num_osv, 6);

    // Times only: no other field and no check.
    Read times;
    read(times, file.c_str(), 1, 0, 1, 0.0, 0.0, 0);
    EXPECT_EQ(times.status, 0) << times.messages;
    ASSERT_EQ(times.data.num_osv, 6);
    const kd_osv_rec &o = times.data.osv[1];
    EXPECT_DOUBLE_EQ(o.utc, utc(60.0));
    EXPECT_EQ(o.time_ref, 1);
    EXPECT_EQ(o.abs_orbit, 0);
    EXPECT_EQ(o.frame, 0);
    EXPECT_EQ(o.pos[0], 0.0);
    EXPECT_EQ(o.quality, 0.0);
}

TEST(OrbitFile, WindowsAtTheEdgesOfTheData) {
    TempFile f(orbit_file(twenty()));
    struct Case {
        const char *what;
        long interp_flag, window_mode, time_ref;
        double start, stop;
        long first, last; // 0-based indices of the first and last OSV returned
    };
    const Case cases[] = {
        {"whole list, no margin", 1, 0, 1, 0.0, 0.0, 0, 19},
        {"start on the first OSV", 0, 1, 1, utc(0.0), utc(180.0), 0, 4},
        {"start on an OSV: the margin brings it back", 0, 1, 1, utc(300.0), utc(330.0), 5, 6},
        {"wide margin clipped at both ends", 1, 1, 1, utc(30.0), utc(1000.0), 0, 19},
        {"wide margin inside", 1, 1, 1, utc(600.0), utc(610.0), 6, 15},
        {"stop after the data", 0, 1, 1, utc(1050.0), utc(5000.0), 17, 19},
        {"window in TAI", 0, 1, 0, utc(332.0), utc(362.0), 5, 6},
        {"window in UT1", 0, 1, 2, utc(300.3), utc(330.0), 5, 6},
        {"orbit window from the first orbit", 0, 2, 1, 100.0, 100.0, 0, 5},
        {"orbit window in the middle, wide", 1, 2, 1, 102.0, 102.0, 6, 19},
        {"orbit window of the last orbit", 0, 2, 1, 103.0, 103.0, 15, 19},
    };
    for (const Case &c : cases) {
        Read r;
        read(r, f.path(), c.interp_flag, c.window_mode, c.time_ref, c.start, c.stop);
        ASSERT_GE(r.status, 0) << c.what << ": " << r.messages;
        ASSERT_EQ(r.data.num_osv, c.last - c.first + 1) << c.what;
        EXPECT_DOUBLE_EQ(r.data.osv[0].utc, utc(60.0 * c.first)) << c.what;
        EXPECT_FALSE(has_code(r.ierr, 10)) << c.what;
    }

    // Windows outside the data.
    struct Bad {
        const char *what;
        long window_mode;
        double start, stop;
    };
    const Bad bad[] = {
        {"before the data", 1, utc(-600.0), utc(-60.0)},
        {"after the data", 1, utc(1140.0), utc(2000.0)},
        {"orbits after the data", 2, 200.0, 300.0},
        {"orbits before the data", 2, 10.0, 20.0},
        {"unknown window mode", 3, 0.0, 0.0},
    };
    for (const Bad &b : bad) {
        Read r;
        read(r, f.path(), 0, b.window_mode, 1, b.start, b.stop);
        EXPECT_EQ(r.status, -1) << b.what;
        EXPECT_TRUE(has_code(r.ierr, 2)) << b.what;
        EXPECT_EQ(r.data.num_osv, 0) << b.what;
        EXPECT_EQ(r.data.osv, nullptr) << b.what;
    }
}

TEST(OrbitFile, HeaderVariants) {
    // Version 3 names, and a missing Ref_Frame: the time reference is looked for
    // in the second element only.
    {
        TempFile f(orbit_file(twenty(), true, "<Time_Reference>UTC</Time_Reference><X>1</X>"));
        Read r;
        read(r, f.path(), 1, 0, 2);
        ASSERT_EQ(r.status, 1) << r.messages;
        EXPECT_TRUE(has_code(r.ierr, 7));
        EXPECT_TRUE(has_code(r.ierr, 8));
        EXPECT_EQ(r.data.osv[0].frame, 7);
        EXPECT_EQ(r.data.osv[0].time_ref, 2); // the caller's
    }
    {
        TempFile f(
            orbit_file(twenty(), true,
                       "<Ref_Frame>MEAN_DATE</Ref_Frame><Time_Reference>TAI</Time_Reference>"));
        Read r;
        read(r, f.path());
        ASSERT_EQ(r.status, 0) << r.messages;
        EXPECT_EQ(r.data.osv[3].frame, 4);
        EXPECT_EQ(r.data.osv[3].time_ref, 0);
    }
    const char *broken[] = {
        "<Ref_Frame>EARTH_FIXED</Ref_Frame><Time_Reference>UTC</Time_Reference>",
        "<Ref_Frame>RORAZ_FIXED</Ref_Frame><Time_Reference>GPS</Time_Reference>",
    };
    for (const char *vh : broken) {
        TempFile f(orbit_file(twenty(), false, vh));
        Read r;
        read(r, f.path());
        EXPECT_EQ(r.status, -1) << vh;
        EXPECT_TRUE(has_code(r.ierr, 0)) << vh;
    }
}

TEST(OrbitFile, StepLimitsOfLowAndHighOrbits) {
    struct Case {
        const char *what;
        double radius, step;
        long interp_flag;
        bool gap, wide_step;
    };
    const Case cases[] = {
        {"low orbit, 400 s", 7e6, 400.0, 1, true, false},
        {"low orbit, 320 s", 7e6, 320.0, 1, false, false},
        {"high orbit, 400 s", 2.6e7, 400.0, 1, false, true},
        {"high orbit, 1200 s", 2.6e7, 1200.0, 1, true, false},
        {"high orbit, 280 s", 2.6e7, 280.0, 1, false, false},
        {"coarse check, 9000 s", 7e6, 9000.0, 0, false, false},
        {"coarse check, 9200 s", 7e6, 9200.0, 0, true, false},
        {"no check, 9200 s", 7e6, 9200.0, 2, false, false},
    };
    for (const Case &c : cases) {
        std::vector<Osv> v;
        for (long k = 0; k < 4; ++k)
            v.push_back({c.step * k, 1, c.radius});
        TempFile f(orbit_file(v));
        Read r;
        read(r, f.path(), c.interp_flag);
        ASSERT_EQ(r.data.num_osv, 4) << c.what;
        EXPECT_EQ(has_code(r.ierr, 10), c.gap) << c.what;
        EXPECT_EQ(has_code(r.ierr, 13), c.wide_step) << c.what;
        // The wide-step warning is given once per read.
        // (The text is stored once by the list reader and once by the file reader.)
        const size_t expected = c.wide_step ? 2u : 0u;
        EXPECT_EQ(count_of(r.messages, "larger than 300s detected"), expected) << c.what;
    }
}

TEST(OrbitFile, OrderingChecks) {
    std::vector<Osv> v = twenty();
    v[5].utc_s = v[4].utc_s + 0.5e-6; // repeated within about 1 us, not going back
    v[10].utc_s = v[9].utc_s - 30.0;  // going back
    v[15].orbit = 90;                 // orbit number decreases
    TempFile f(orbit_file(v));
    Read r;
    read(r, f.path());
    ASSERT_EQ(r.status, 1);
    EXPECT_TRUE(has_code(r.ierr, 9));
    EXPECT_TRUE(has_code(r.ierr, 11));
    EXPECT_TRUE(has_code(r.ierr, 12));
    EXPECT_THAT(r.messages, testing::HasSubstr("Repeated OSV found at OSV no. 5"));
    EXPECT_THAT(r.messages, testing::HasSubstr("Time going back at OSV no. 10"));
    EXPECT_THAT(r.messages, testing::HasSubstr("Orbit number is not consistent at OSV no. 15"));
    EXPECT_THAT(r.messages, testing::Not(testing::HasSubstr("Time going back at OSV no. 5")));
}

TEST(OrbitFile, BrokenFiles) {
    const std::string good = orbit_file(twenty());
    struct Case {
        const char *what;
        std::string content;
        int code;
    };
    const Case cases[] = {
        {"not XML", "this is not xml", 0},
        {"no variable header",
         replaced(replaced(good, "<Variable_Header>", "<VH>"), "</Variable_Header>", "</VH>"), 1},
        {"data block type", replaced(good, "type=\"xml\"", "type=\"bin\""), 2},
        {"empty list", replaced(good, "count=\"20\"", "count=\"0\""), 2},
        {"count beyond the list", replaced(good, "count=\"20\"", "count=\"2000000000\""), 2},
        {"bad date", replaced(good, "UTC=2004-01-01T00:03:00.000000", "UTC=yesterday"), 5},
        {"missing element", replaced(good, "<Absolute_Orbit>100</Absolute_Orbit>", ""), 5},
        {"missing time", replaced(good, "<UT1>UT1=2004-01-01T00:05:00.300000</UT1>", ""), 5},
        {"bad number", replaced(good, "<X unit=\"m\">7000000.000</X>", "<X>abc</X>"), 5},
    };
    for (const Case &c : cases) {
        TempFile f(c.content);
        Read r;
        read(r, f.path());
        EXPECT_EQ(r.status, -1) << c.what << ": " << r.messages;
        EXPECT_TRUE(has_code(r.ierr, c.code)) << c.what << ": " << r.messages;
        EXPECT_EQ(r.data.num_osv, 0) << c.what;
        EXPECT_EQ(r.data.osv, nullptr) << c.what;
    }
    Read missing;
    read(missing, "/nonexistent/orbit.xml");
    EXPECT_EQ(missing.status, -1);
    EXPECT_TRUE(has_code(missing.ierr, 0));
}

// The text with the element <name>...</name> removed from the OSV of 0-based index k.
std::string without_element(const std::string &text, size_t k, const std::string &name) {
    size_t at = 0;
    for (size_t n = 0; n <= k; ++n)
        at = text.find("<OSV>", at) + 1;
    const size_t from = text.find("<" + name, at);
    const size_t to = text.find("</" + name + ">", from) + name.size() + 3;
    return text.substr(0, from) + text.substr(to);
}

// An OSV that lacks an element must not borrow it from a later OSV, even when that
// OSV repeats its times, and an OSV without a TAI must not be replaced by the next
// one. The window read stops well before the end of the list, where running out
// of elements would reveal the shift.
TEST(OrbitFile, MissingElementsAreNotTakenFromTheNextOsv) {
    std::vector<Osv> v = twenty();
    v[5].utc_s = v[4].utc_s; // OSV 5 repeats OSV 4
    const std::string good = orbit_file(v);
    struct Case {
        const char *what;
        std::string content;
    };
    const Case cases[] = {
        {"quality missing before a repeated OSV", without_element(good, 4, "Quality")},
        {"position missing before a repeated OSV", without_element(good, 4, "X")},
        {"TAI missing", without_element(good, 7, "TAI")},
        {"TAI missing, times only", without_element(good, 7, "TAI")},
    };
    for (const Case &c : cases) {
        TempFile f(c.content);
        Read r;
        const long full = std::string(c.what).find("only") == std::string::npos ? 1 : 0;
        read(r, f.path(), 0, 1, 1, utc(30.0), utc(600.0), full);
        EXPECT_EQ(r.status, -1) << c.what << ": " << r.messages;
        EXPECT_TRUE(has_code(r.ierr, 5)) << c.what;
        EXPECT_EQ(r.data.osv, nullptr) << c.what;
    }
}

// The reader converts the usual date layout itself; its result must be the general
// date reader's to the last bit, on both sides of 2000 and across leap days, and a
// layout of its own (here with '_') must still be accepted.
TEST(OrbitFile, DatesConvertExactlyAsTheGeneralDateReader) {
    const char *dates[] = {
        "TAI=1999-12-31T23:59:59.999999", "TAI=2000-02-29T12:00:00.000001",
        "TAI=2099-12-31T00:00:00.500000", "TAI=1950-06-15T06:30:15.250000",
        "TAI=2004-01-01T00:00:32",        "TAI=2004-01-01_00:00:32.000001",
        "2004-01-01T00:00:32.123456",     "GPS=2016-12-31T23:59:60.000000",
    };
    const std::string good = orbit_file(twenty());
    for (const char *d : dates) {
        TempFile f(replaced(good, "TAI=2004-01-01T00:00:32.000000", d));
        Read r;
        read(r, f.path(), 2, 0, 1, 0.0, 0.0, 0);
        ASSERT_EQ(r.status, 0) << d << ": " << r.messages;
        long ref = 0;
        double expected = 0.0;
        kd_err_struct err;
        ASSERT_EQ(KD_Get_proc_time(d, &ref, &expected, &err), 0) << d;
        EXPECT_EQ(r.data.osv[0].tai, expected) << d;
    }
}

// The window search reads one time (or orbit) of each OSV in turn: an OSV before
// the window that lacks it must not shift the indices of all that follow.
TEST(OrbitFile, WindowSearchStopsAtAnOsvWithoutItsTimeOrOrbit) {
    const std::string good = orbit_file(twenty());
    struct Case {
        const char *what;
        std::string content;
        long window_mode;
        double start, stop;
    };
    const Case cases[] = {
        {"UTC missing before a time window", without_element(good, 2, "UTC"), 1, utc(600.0),
         utc(610.0)},
        {"orbit missing before an orbit window", without_element(good, 2, "Absolute_Orbit"), 2,
         102.0, 102.0},
    };
    for (const Case &c : cases) {
        TempFile f(c.content);
        Read r;
        read(r, f.path(), 0, c.window_mode, 1, c.start, c.stop);
        EXPECT_EQ(r.status, -1) << c.what << ": " << r.messages;
        EXPECT_TRUE(has_code(r.ierr, 2)) << c.what;
        EXPECT_THAT(r.messages, testing::HasSubstr("Error reading element: OSV[3]/")) << c.what;
    }
}

// The check above must not reject a well-formed window that holds a repetition.
TEST(OrbitFile, WindowWithARepeatedOsvIsRead) {
    std::vector<Osv> v = twenty();
    v[5].utc_s = v[4].utc_s;
    TempFile f(orbit_file(v));
    Read r;
    read(r, f.path(), 0, 1, 1, utc(30.0), utc(600.0));
    ASSERT_EQ(r.status, 1) << r.messages;
    EXPECT_TRUE(has_code(r.ierr, 9));
    // First after 30 s is the OSV at 60 s, brought back to the one at 0 s by the
    // margin; the first after 600 s is the one at 660 s (index 11).
    ASSERT_EQ(r.data.num_osv, 12);
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(r.data.osv[k].abs_orbit, v[k].orbit) << k;
        EXPECT_NEAR(r.data.osv[k].utc, utc(v[k].utc_s), 1e-9) << k;
    }
}

} // namespace
