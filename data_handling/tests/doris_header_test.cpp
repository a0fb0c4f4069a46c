// DORIS product headers and control files.
#include "kelvo_data_handling.h"

#include "kd_err.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The header reader's codes 0 to 3 sit at bits 4 to 7 of its vector.
bool has_header_code(const long *ierr, int code) {
    // Code 2, for example, is bit 6 and adds 64 to ierr[0].
    return (ierr[0] >> (code + 4)) & 1L;
}

std::string message_of(const kd_err_struct &err) {
    long n = 0;
    char msg[KELVO_MAX_COD][KELVO_MAX_STR];
    KD_Err_Msg(&err, &n, msg);
    // Several messages can be stored; the last one is returned, or an empty string if there is
    // none.
    return n > 0 ? msg[n - 1] : "";
}

// Read once before main starts; the tests build changed copies from it and leave it as it is.
const std::string kHeader = kdtest::slurp(kdtest::data("doris_header.txt"));

TEST(DorisHeader, ReadsEveryKeyword) {
    kd_doris_header h;
    // Starting from -1 sets all bits, so the zero checked below shows that the reader clears the
    // vector itself.
    long ierr[1] = {-1};
    ASSERT_EQ(kd_read_doris_header(kdtest::data("doris_header.txt").c_str(), &h, ierr), 0);
    EXPECT_EQ(ierr[0], 0);
    EXPECT_STREQ(h.product, "DOR_NAV_0PTEST20050101_000000_000000002005_00123_14999_0000.N1");
    EXPECT_STREQ(h.sensing_start, "01-JAN-2005 00:00:00.000000"); // cut at 27 characters
    EXPECT_STREQ(h.sensing_stop, "02-JAN-2005 00:00:00.000000");
    EXPECT_EQ(h.rel_orbit, 123);
    EXPECT_EQ(h.abs_orbit, 14999); // the commented-out line is skipped
    // The file writes -.503286, without a digit before the point.
    EXPECT_DOUBLE_EQ(h.delta_ut1, -0.503286);
    EXPECT_STREQ(h.leap_utc, "31-DEC-2005 23:59:60.000000");
    EXPECT_EQ(h.leap_sign, 1);
    EXPECT_EQ(h.leap_err, 0);
    EXPECT_EQ(h.num_dsd, 3);
    EXPECT_EQ(h.ds_offset, 1247);
    EXPECT_EQ(h.num_dsr, 44);
}

TEST(DorisHeader, DeltaUt1ThatIsNotANumberStaysZero) {
    // The replacement has as many characters as the number it replaces, so nothing behind it moves
    // in the file.
    kdtest::TempFile f(kdtest::replaced(kHeader, "DELTA_UT1=-.503286", "DELTA_UT1=unknown!"));
    kd_doris_header h;
    long ierr[1] = {-1};
    ASSERT_EQ(kd_read_doris_header(f.path(), &h, ierr), 0);
    EXPECT_EQ(h.delta_ut1, 0.0);
    // A later field is checked to show that reading goes on. A bad ABS_ORBIT, in contrast, ends it
    // with code 3.
    EXPECT_EQ(h.leap_sign, 1);
}

// Keywords are searched forwards in a fixed order. Code 2 means that a keyword was not found, code
// 3 that its value could not be read.
TEST(DorisHeader, Failures) {
    struct Case {
        // In the last text, 15 characters are kept from the start of LEAP_UTC=. The keyword takes
        // nine of them, so the value ends after its opening quote and five characters.
        std::string text;
        int code;
        // This labels the output of a failed check; it is not compared with anything from the
        // reader.
        const char *keyword;
    } cases[] = {
        // REL_ORBIT moved after ABS_ORBIT: the search for it runs past ABS_ORBIT.
        {kdtest::replaced(kdtest::replaced(kHeader, "REL_ORBIT=+00123\n", ""),
                          "NUM_DSR=+0000000044", "NUM_DSR=+0000000044\nREL_ORBIT=+00123"),
         2, "ABS_ORBIT="},
        {kdtest::replaced(kHeader, "NUM_DSR=+0000000044", ""), 2, "NUM_DSR="},
        {kdtest::replaced(kHeader, "ABS_ORBIT=+14999", "ABS_ORBIT=none"), 3, "ABS_ORBIT="},
        // A file cut inside the quoted value.
        {kHeader.substr(0, kHeader.find("LEAP_UTC=") + 15), 3, "LEAP_UTC="},
    };
    for (const Case &c : cases) {
        kdtest::TempFile f(c.text);
        kd_doris_header h;
        long ierr[1] = {0};
        EXPECT_EQ(kd_read_doris_header(f.path(), &h, ierr), -1) << c.keyword;
        EXPECT_TRUE(has_header_code(ierr, c.code)) << c.keyword << " " << ierr[0];
    }
    // An empty name and a file that cannot be opened have separate codes, 0 and 1.
    kd_doris_header h;
    long ierr[1] = {0};
    EXPECT_EQ(kd_read_doris_header("", &h, ierr), -1);
    EXPECT_TRUE(has_header_code(ierr, 0));
    EXPECT_EQ(kd_read_doris_header("/nonexistent/doris.N1", &h, ierr), -1);
    EXPECT_TRUE(has_header_code(ierr, 1));
}

TEST(DorisControl, ReadsTheIntervalAndTheList) {
    kd_doris_control c;
    kd_err_struct err;
    ASSERT_EQ(kd_read_doris_control_file(kdtest::data("doris_control.xml").c_str(), &c, &err), 0);
    // Days from 2000-01-01, as in the orbit data: 1827 is 2005-01-01, and the interval lasts one
    // day.
    EXPECT_DOUBLE_EQ(c.start_time, 1827.0);
    EXPECT_DOUBLE_EQ(c.stop_time, 1828.0);
    ASSERT_EQ(c.num_rec, 2);
    // The list times are seconds in the file and days in the struct: 43200 / 86400 = 0.5, exact in
    // binary, so EXPECT_EQ holds.
    EXPECT_EQ(c.rec[0].time, 0.5); // 43200 s
    EXPECT_EQ(c.rec[0].radial, 1.5);
    EXPECT_EQ(c.rec[0].along, 3.5);
    EXPECT_EQ(c.rec[0].radial_2, -1.5);
    EXPECT_EQ(c.rec[0].along_2, -3.5);
    EXPECT_EQ(c.rec[0].position, 10.25);
    EXPECT_EQ(c.rec[1].time, 1.0);
    EXPECT_EQ(c.rec[1].across_2, 8.0);
    // The release must clear both pointer and count, so that the struct does not describe freed
    // records.
    kd_free_doris_control(&c);
    EXPECT_EQ(c.rec, nullptr);
    EXPECT_EQ(c.num_rec, 0);
}

// Each text spoils one thing in the good file. List elements are counted from 0 in the messages:
// with count 3 and two elements present, the search for the third fails as element 2, and the
// missing POSITION of 11 belongs to the second record, element 1.
TEST(DorisControl, Failures) {
    const std::string good = kdtest::slurp(kdtest::data("doris_control.xml"));
    struct Case {
        std::string text;
        const char *message;
    } cases[] = {
        {kdtest::replaced(good, "count=\"2\"", "count=\"3\""),
         "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error reading file "
         "element: List element: 2, Element TIME"},
        {kdtest::replaced(good, "<POSITION>11</POSITION>", ""),
         "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error reading file "
         "element: List element: 1, Element POSITION"},
        {kdtest::replaced(good, "<STOP_TIME>UTC=2005-01-02T00:00:00.000000</STOP_TIME>", ""),
         "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error reading file "
         "element: STOP_TIME"},
        {kdtest::replaced(good, "UTC=2005-01-02T00:00:00.000000", "tomorrow"),
         "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error converting "
         "processing time to ascii"},
        {kdtest::replaced(good, " count=\"2\"", ""),
         "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error reading \"count\" "
         "attribute for the list"},
    };
    for (const Case &c : cases) {
        kdtest::TempFile f(c.text);
        // ctl is left uninitialised, so the null pointer and zero count below show that the reader
        // sets them on failure, even when the list breaks off after its first record.
        kd_doris_control ctl;
        kd_err_struct err;
        EXPECT_EQ(kd_read_doris_control_file(f.path(), &ctl, &err), -1);
        // The whole text is compared, so a change of wording in the library breaks this test.
        EXPECT_EQ(message_of(err), c.message);
        EXPECT_EQ(ctl.rec, nullptr);
        EXPECT_EQ(ctl.num_rec, 0);
    }
    kd_doris_control ctl;
    kd_err_struct err;
    EXPECT_EQ(kd_read_doris_control_file("/nonexistent/ctl.xml", &ctl, &err), -1);
    // This message ends with the path as it was passed in.
    EXPECT_EQ(message_of(err), "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error "
                               "opening Control File: /nonexistent/ctl.xml");
}

} // namespace
