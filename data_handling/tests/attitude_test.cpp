// Attitude files: reading quaternion and angle lists, decimation, joining and cutting.
#include "kd_attitude.h"

#include "kelvo_data_handling.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Code n is bit n of ierr[0], so several codes can be stored at once: code 12 is 4096 and code 16
// is 65536.
bool has_code(const long *ierr, int code) {
    return (ierr[0] >> code) & 1L;
}

// An attitude file around the given data block.
std::string att_file(const std::string &data_type, const std::string &block) {
    // RefusedFiles makes its faults by replacing exact pieces of this text, such as "Sat_Attitude"
    // and "60.0</Max_Gap>". If the wording changes here, those cases must change with it.
    return "<?xml version=\"1.0\"?>\n<Roraz_Kelvo_File>\n<Roraz_Kelvo_Header>\n<Fixed_Header>\n"
           "<File_Name>ATT</File_Name><File_Type> INT_ATTREF </File_Type>\n"
           "</Fixed_Header>\n</Roraz_Kelvo_Header>\n<Data_Block type=\"xml\">\n"
           "<Attitude_File_Type>Sat_Attitude</Attitude_File_Type>\n"
           "<Attitude_Data_Type>" +
           data_type + "</Attitude_Data_Type>\n<Max_Gap unit=\"s\">60.0</Max_Gap>\n" + block +
           "</Data_Block>\n</Roraz_Kelvo_File>\n";
}

std::string quaternion(const std::string &time, double q1, double q2, double q3, double q4) {
    char buf[512];
    // Ten decimals keep the small modulus errors of the tests visible: 1.0000005 and 1.00001 would
    // both become 1 if they were written with four.
    std::snprintf(buf, sizeof buf,
                  "<Quaternions><Time>%s</Time><Q1>%.10f</Q1><Q2>%.10f</Q2><Q3>%.10f</Q3>"
                  "<Q4>%.10f</Q4></Quaternions>\n",
                  time.c_str(), q1, q2, q3, q4);
    return buf;
}

std::string quaternion_block(const std::string &frame_tag, const std::vector<std::string> &recs) {
    // The frame tag goes in as it stands, and an empty string leaves it out. The count attribute
    // is the true number of records; tests that need a wrong count replace it afterwards.
    std::string s = "<Quaternion_Data>\n" + frame_tag + "<List_of_Quaternions count=\"" +
                    std::to_string(recs.size()) + "\">\n";
    for (const std::string &r : recs)
        s += r;
    return s + "</List_of_Quaternions>\n</Quaternion_Data>\n";
}

// The angles are passed as text, so limits such as "-180" and "180" reach the reader exactly as
// written.
std::string angles(const std::string &time, const char *p, const char *r, const char *y) {
    return "<Attitude_Angles><Time>" + time + "</Time><Pitch>" + p + "</Pitch><Roll>" + r +
           "</Roll><Yaw>" + y + "</Yaw></Attitude_Angles>\n";
}

std::string angles_block(const std::string &frame_tag, const std::vector<std::string> &recs) {
    std::string s = "<Attitude_Angles_Data>\n" + frame_tag + "<List_of_Attitude_Angles count=\"" +
                    std::to_string(recs.size()) + "\">\n";
    for (const std::string &r : recs)
        s += r;
    return s + "</List_of_Attitude_Angles>\n</Attitude_Angles_Data>\n";
}

// Owns the record list and releases it at the end of the scope, also when an ASSERT leaves the
// test early. The structure starts zeroed, so the destructor has a defined state to work on when
// no list was read.
struct Att {
    kd_att a{};
    ~Att() { kd_free_att(&a); }
};

const char *kT0 = "UTC=2005-01-01T00:00:00.000000";
const char *kT1 = "UTC=2005-01-01T00:00:10.000000";

TEST(Attitude, ReadsQuaternionsAndNormalisesThem) {
    // Modulus 1.0000005 passes the 1e-6 check and is divided out.
    const double s = 1.0000005 / std::sqrt(2.0);
    kdtest::TempFile f(
        att_file("Quaternions",
                 quaternion_block("<Reference_Frame>GM2000</Reference_Frame>\n",
                                  {quaternion(kT0, s, 0, 0, s), quaternion(kT1, 0, 0, 0, 1)})));
    Att h;
    long ierr[1] = {-1};
    ASSERT_EQ(kd_read_att(f.path(), &h.a, ierr), 0) << ierr[0];
    EXPECT_EQ(h.a.file_type, 2);
    EXPECT_EQ(h.a.frame, 3);
    EXPECT_EQ(h.a.data_type, 0);
    EXPECT_EQ(h.a.max_gap, 60.0);
    ASSERT_EQ(h.a.num_rec, 2);
    EXPECT_EQ(h.a.att_rec[0].time_ref, 1);
    // The day count starts at 2000-01-01: 366 days of 2000 and 1461 days of 2001 to 2004 give
    // 1827.
    EXPECT_NEAR(h.a.att_rec[0].time, 1827.0, 1e-12); // 2005-01-01 is day 1827
    // The tolerance of 1e-12 day is about 0.1 microseconds. Doubles near 1827 are about 2.3e-13
    // apart, so exact equality could fail on rounding alone.
    EXPECT_NEAR(h.a.att_rec[1].time - h.a.att_rec[0].time, 10.0 / 86400.0, 1e-12);
    // Without the division the value would be about 3.5e-7 too large, far outside the 1e-10
    // allowed here.
    EXPECT_NEAR(h.a.att_rec[0].values[0], 1.0 / std::sqrt(2.0), 1e-10);
    EXPECT_NEAR(h.a.att_rec[0].values[3], 1.0 / std::sqrt(2.0), 1e-10);
}

// Both files are read in full and return 1, a warning, instead of -1. A missing frame is tolerated
// for angles only: RefusedFiles expects code 1 for quaternions without one.
TEST(Attitude, ObsoleteOrMissingFrameTagsWarn) {
    Att q;
    long ierr[1] = {0};
    kdtest::TempFile old(att_file(
        "Quaternions", quaternion_block("<Inertial_Ref_Frame>BM2000</Inertial_Ref_Frame>\n",
                                        {quaternion(kT0, 0, 0, 0, 1)})));
    EXPECT_EQ(kd_read_att(old.path(), &q.a, ierr), 1);
    EXPECT_TRUE(has_code(ierr, 16));
    EXPECT_EQ(q.a.frame, 1);
    EXPECT_EQ(q.a.num_rec, 1);

    Att a;
    kdtest::TempFile no_frame(
        att_file("Attitude_Angles", angles_block("", {angles(kT0, "-180", "0", "179.9")})));
    EXPECT_EQ(kd_read_att(no_frame.path(), &a.a, ierr), 1);
    EXPECT_TRUE(has_code(ierr, 16));
    // Angles without a frame tag get 16, the code that KD_Att_frame_code gives for
    // SATELLITE_RELATIVE.
    EXPECT_EQ(a.a.frame, 16);
    EXPECT_EQ(a.a.data_type, 1);
    // The lower limit of -180 is accepted, while RefusedFiles shows 180 being refused with code
    // 14. The fourth value has no angle to hold and stays 0.
    EXPECT_EQ(a.a.att_rec[0].values[0], -180.0);
    EXPECT_EQ(a.a.att_rec[0].values[3], 0.0);
}

TEST(Attitude, RefusedFiles) {
    const std::string frame = "<Reference_Frame>BM2000</Reference_Frame>\n";
    // Pairs a file text with the one code it must produce. Most texts start from a valid file and
    // spoil a single thing; the last two hold two faults each, to fix which one is reported.
    struct Case {
        std::string text;
        int code;
    } cases[] = {
        {"not xml", 0},
        {kdtest::replaced(
             att_file("Quaternions", quaternion_block(frame, {quaternion(kT0, 0, 0, 0, 1)})),
             "Sat_Attitude", "Other"),
         2},
        {att_file("Quaternions", "<Other_Data/>\n"), 4},
        {att_file("Attitude_Angles", quaternion_block(frame, {quaternion(kT0, 0, 0, 0, 1)})), 5},
        {att_file("Quaternions", quaternion_block("", {quaternion(kT0, 0, 0, 0, 1)})), 1},
        {att_file("Quaternions", quaternion_block("<Reference_Frame>NOWHERE</Reference_Frame>\n",
                                                  {quaternion(kT0, 0, 0, 0, 1)})),
         7},
        {kdtest::replaced(
             att_file("Quaternions", quaternion_block(frame, {quaternion(kT0, 0, 0, 0, 1)})),
             "count=\"1\"", "count=\"0\""),
         6},
        {kdtest::replaced(
             att_file("Quaternions", quaternion_block(frame, {quaternion(kT0, 0, 0, 0, 1)})),
             "count=\"1\"", "count=\"2\""),
         8}, // fewer records than the count
        {att_file("Quaternions", quaternion_block(frame, {quaternion("yesterday", 0, 0, 0, 1)})),
         9},
        {att_file(
             "Quaternions",
             quaternion_block(frame, {quaternion(kT0, 0, 0, 0, 1),
                                      quaternion("TAI=2005-01-01T00:00:10.000000", 0, 0, 0, 1)})),
         12},
        {att_file("Quaternions", quaternion_block(frame, {quaternion(kT0, 0, 0, 0, 1.00001)})), 13},
        {att_file("Attitude_Angles", angles_block(frame, {angles(kT0, "0", "180", "0")})), 14},
        {kdtest::replaced(
             att_file("Quaternions", quaternion_block(frame, {quaternion(kT0, 0, 0, 0, 1)})),
             "60.0</Max_Gap>", "0.0</Max_Gap>"),
         15},
        // The whole list is read before the values are checked: a list fault of a
        // later record is reported, not the bad value of an earlier one.
        {att_file("Attitude_Angles",
                  angles_block(frame, {angles(kT0, "180", "0", "0"),
                                       angles("TAI=2005-01-01T00:00:10.000000", "0", "0", "0")})),
         12},
        {kdtest::replaced(
             att_file("Quaternions", quaternion_block(frame, {quaternion(kT0, 0, 0, 0, 1.00001)})),
             "count=\"1\"", "count=\"2\""),
         8},
    };
    for (const Case &c : cases) {
        kdtest::TempFile f(c.text);
        // A new holder for each case keeps the empty-list checks below from depending on an
        // earlier read.
        Att h;
        long ierr[1] = {0};
        EXPECT_EQ(kd_read_att(f.path(), &h.a, ierr), -1) << c.code;
        EXPECT_TRUE(has_code(ierr, c.code)) << c.code << " " << ierr[0];
        // The mask keeps bits 0 to 16. For code 12 the result must be exactly 4096, so an extra
        // error or the frame warning 16 also fails the case.
        EXPECT_EQ(ierr[0] & 0x1ffffL, 1L << c.code) << c.code; // that code alone
        // A refused file must leave no partial list, even when the fault is in a later record, as
        // with the TAI time after a UTC one.
        EXPECT_EQ(h.a.num_rec, 0);
        EXPECT_EQ(h.a.att_rec, nullptr);
    }
}

// A list of records at the given seconds after 2005-01-01 00:00 (reference ref).
kd_att list_at(const std::vector<double> &seconds, int ref = 1) {
    // The caller takes over the allocated list and stores it in an Att, which releases it. The
    // zeroed memory and values[3] = 1 make each record the unit quaternion (0, 0, 0, 1).
    kd_att a{};
    a.file_type = 1;
    a.frame = 1;
    // The gap warnings in the decimation tests are measured against these 60 s.
    a.max_gap = 60.0;
    a.num_rec = static_cast<int>(seconds.size());
    a.att_rec = static_cast<kd_att_rec *>(calloc(seconds.size(), sizeof(kd_att_rec)));
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        a.att_rec[i].time_ref = ref;
        a.att_rec[i].time = 1827.0 + seconds[i] / 86400.0;
        a.att_rec[i].values[3] = 1.0;
    }
    return a;
}

std::vector<double> seconds_of(const kd_att &a) {
    std::vector<double> s;
    // Rounds to whole milliseconds. A time in days near 1827 resolves only about 2e-8 s, so 10 s
    // may come back slightly off and the exact vector comparisons would fail.
    for (int i = 0; i < a.num_rec; ++i)
        s.push_back(std::round((a.att_rec[i].time - 1827.0) * 86400.0 * 1e3) / 1e3);
    return s;
}

// Each record is kept at most once: the last one is no longer repeated for the
// targets after it.
TEST(Attitude, DecimationTable) {
    // The expected lists follow from targets every step seconds after the first record, each
    // taking the nearest record. For {0, 1, 2, 3, 100} with step 30, target 30 takes 3 (27 s away
    // against 70) and target 60 takes 100 (40 s against 57). Target 90 takes 100 again, which is
    // stored once. A gap of exactly 60 s gives no warning.
    struct Case {
        std::vector<double> in;
        double step;
        std::vector<double> out;
        bool gap_warning;
    } cases[] = {
        {{0, 10, 20, 30}, 15, {0, 10, 30}, false},  // a tie goes to the earlier record
        {{0, 1, 2, 3, 100}, 30, {0, 3, 100}, true}, // 97 s between kept records > 60 s
        {{0, 60, 120}, 100, {0, 120}, false},
        {{0, 30, 60, 90, 120}, 60, {0, 60, 120}, false},
        {{0}, 10, {0}, false},
        {{0, 10, 20}, 0, {0, 10, 20}, true}, // a step of zero thins nothing out
    };
    for (const Case &c : cases) {
        Att in;
        // The list passes to the holder, so the input is released after each case. The output has
        // a holder of its own.
        in.a = list_at(c.in);
        kd_fhr fin;
        std::memset(&fin, 0, sizeof fin);
        std::strcpy(fin.file_type, "INT_ATTREF");
        fin.version = 2;
        kd_fhr fout;
        // The output header starts zeroed, so the file type and version checked below can only
        // come from the call.
        std::memset(&fout, 0, sizeof fout);
        Att out;
        long ierr[1] = {0};
        const long status = kd_attitude_file_decimate(&fin, &in.a, c.step, &fout, &out.a, ierr);
        // A warning returns 1 and still delivers the list. Code 1 also covers the zero step, where
        // the gaps are only 10 s.
        EXPECT_EQ(status, c.gap_warning ? 1 : 0);
        EXPECT_EQ(has_code(ierr, 1), c.gap_warning);
        EXPECT_EQ(seconds_of(out.a), c.out);
        EXPECT_STREQ(fout.file_type, "INT_ATTREF");
        EXPECT_EQ(fout.version, 2);
        EXPECT_EQ(out.a.file_type, 1);
    }
}

TEST(Attitude, DecimationValidity) {
    kd_fhr fin;
    std::memset(&fin, 0, sizeof fin);
    // UTC records: the validity is their times.
    {
        Att in, out;
        // With a step of 60 both records are kept, and their 60 s gap does not exceed the limit,
        // so the call returns 0.
        in.a = list_at({30, 90});
        kd_fhr fout;
        long ierr[1];
        EXPECT_EQ(kd_attitude_file_decimate(&fin, &in.a, 60, &fout, &out.a, ierr), 0);
        EXPECT_STREQ(fout.validity_start, "UTC=2005-01-01T00:00:30.000000");
        EXPECT_STREQ(fout.validity_stop, "UTC=2005-01-01T00:01:30.000000");
    }
    // TAI records: widened by a minute and rounded outwards to whole minutes.
    {
        Att in, out;
        // Reference 0 is TAI. The start goes from 30 s to -30 s, which is 23:59:30, and down to
        // 23:59:00. The stop goes from 90 s to 150 s, which is 00:02:30, and up to 00:03:00.
        in.a = list_at({30, 90}, 0);
        kd_fhr fout;
        long ierr[1];
        EXPECT_EQ(kd_attitude_file_decimate(&fin, &in.a, 60, &fout, &out.a, ierr), 1);
        EXPECT_TRUE(has_code(ierr, 3));
        EXPECT_STREQ(fout.validity_start, "UTC=2004-12-31T23:59:00.000000");
        EXPECT_STREQ(fout.validity_stop, "UTC=2005-01-01T00:03:00.000000");
    }
}

TEST(Attitude, AppendAndCut) {
    Att a, b;
    // The calls change a.a in place and each step starts from the previous result, so their order
    // matters.
    a.a = list_at({0, 10, 20, 30});
    b.a = list_at({25, 35});
    // The first argument is added to the second. Its list starts at 25 s, so the record at 30 s
    // gives way to it and the times stay ascending.
    ASSERT_EQ(KD_Append_att(&b.a, &a.a), 0);
    EXPECT_EQ(seconds_of(a.a), (std::vector<double>{0, 10, 20, 25, 35}));

    // Lists in different frames cannot be joined: the call fails and the target keeps its five
    // records.
    b.a.frame = 2;
    EXPECT_EQ(KD_Append_att(&b.a, &a.a), -1);
    EXPECT_EQ(a.a.num_rec, 5);

    // [12, 22] holds 20 s; one record is added on each side.
    ASSERT_EQ(KD_Cut_att(1827.0 + 12 / 86400.0, 1827.0 + 22 / 86400.0, &a.a), 0);
    EXPECT_EQ(seconds_of(a.a), (std::vector<double>{10, 20, 25}));
    // A window after the list keeps its last record only.
    ASSERT_EQ(KD_Cut_att(1900.0, 1901.0, &a.a), 0);
    EXPECT_EQ(seconds_of(a.a), (std::vector<double>{25}));

    EXPECT_EQ(KD_Att_frame_code("SATELLITE_RELATIVE"), 16);
    EXPECT_EQ(KD_Att_frame_code("PSEUDO_RORAZ_FIXED"), 6);
    // Names must match in case: BM2000 is a known frame, but its lower-case form gives -1, the
    // result for an unknown name.
    EXPECT_EQ(KD_Att_frame_code("bm2000"), -1);
}

} // namespace
