// CCSDS OEM reader, KVN and XML, on the CCSDS examples and hand-made messages.
#include "kelvo_data_handling_oem.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Code n is bit n of the first word: an ierr[0] of 32 means code 5. The codes tested here go up to
// 11, so one word is enough.
bool has_code(const long *ierr, int code) {
    return (ierr[0] >> code) & 1L;
}

// Frees the record when the scope ends, also when an ASSERT leaves the test early. The record
// starts zeroed, so the release has defined values to work on even if the read failed or never
// ran.
struct Oem {
    kd_oem o{};
    ~Oem() { kd_free_oem(&o); }
};

// A zeroed configuration has time_mode 0, which loads the file without a time window. Tests that
// need something else set time_mode themselves: 1 selects a window, 4 reads the header only, and 2
// is refused.
kd_osv_read_config whole() {
    return kd_osv_read_config{};
}

// Calls kd_read_oem with a writable copy of the path, terminator included, because name.data()
// must supply a non-const char pointer. The configuration comes in by value, so the caller's own
// copy stays unchanged between calls.
long read(const char *path, kd_osv_read_config c, kd_oem *o, long *ierr) {
    std::vector<char> name(path, path + std::strlen(path) + 1);
    return kd_read_oem(name.data(), &c, o, ierr);
}

// Processing time of the epochs of the examples (days from 2000-01-01, seconds
// and microseconds from Python's datetime).
constexpr double kFirstEpoch = -1109.0 + (43200.0 + 0.331) / 86400.0; // 1996-12-18T12:00:00.331
// 21:28:00 is 21 * 3600 + 28 * 60 = 77280 seconds into the day.
constexpr double kLastEpoch = -1099.0 + (77280.0 + 0.331) / 86400.0;  // 1996-12-28T21:28:00.331

// Example 1: three segments; the first data block is read, the metadata of the
// last segment stays; the first segment names its frame J2000.
TEST(OemKvn, CcsdsExampleSeveralSegments) {
    Oem h;
    long ierr[1] = {-1};
    ASSERT_EQ(read(kdtest::data("OEMExample1.txt").c_str(), whole(), &h.o, ierr), 0) << ierr[0];
    const kd_oem &o = h.o;
    EXPECT_STREQ(o.version, "3.0");
    EXPECT_STREQ(o.creation_date, "1996-11-04T17:22:31");
    EXPECT_STREQ(o.originator, "NASA/JPL");
    EXPECT_STREQ(o.object_name, "MARS GLOBAL SURVEYOR");
    EXPECT_STREQ(o.object_id, "1996-062A");
    EXPECT_STREQ(o.center_name, "MARS BARYCENTER");
    EXPECT_STREQ(o.ref_frame, "EME2000");
    EXPECT_STREQ(o.time_system, "UTC");
    // This start lies after the last state vector checked below (21:28:00.331 on the same day),
    // because the metadata come from the last segment and the vectors from the first.
    EXPECT_STREQ(o.start_time, "1996-12-28T21:29:07.267");
    EXPECT_STREQ(o.stop_time, "1996-12-30T01:28:02.267");
    EXPECT_STREQ(o.header_comment, "");
    EXPECT_STREQ(o.metadata_comment, "");
    ASSERT_EQ(o.num_osv, 4);
    const kd_osv_rec &r = o.osv[0]; // 2789.619 -280.045 -1746.755 4.73372 -2.49586 -1.04195
    // The tolerance is in days: 1e-12 day is about 0.09 microseconds, finer than the microsecond
    // to which epochs are rounded.
    EXPECT_NEAR(r.tai, kFirstEpoch, 1e-12);
    // The epoch goes unconverted into the three time fields, and time_ref tells which system it is
    // really in (1 for this UTC file).
    EXPECT_EQ(r.utc, r.tai);
    EXPECT_EQ(r.ut1, r.tai);
    EXPECT_EQ(r.frame, 3);
    EXPECT_EQ(r.time_ref, 1);
    // The file gives km and km/s, the record holds m and m/s: 2789.619 becomes 2789619.0.
    EXPECT_DOUBLE_EQ(r.pos[0], 2789619.0);
    EXPECT_DOUBLE_EQ(r.pos[2], -1746755.0);
    EXPECT_DOUBLE_EQ(r.vel[0], 4733.72);
    EXPECT_DOUBLE_EQ(r.vel[2], -1041.95);
    EXPECT_NEAR(o.osv[3].tai, kLastEpoch, 1e-12);
    EXPECT_DOUBLE_EQ(o.osv[3].pos[0], -3881024.0);
    // "1996-12-18T12:02:00.331 2776.033 -336.859 -2008.682 5.63678 -2.33951 -1.94687"
    EXPECT_NEAR(o.osv[2].tai, kFirstEpoch + 2.0 / 1440.0, 1e-12);
    EXPECT_DOUBLE_EQ(o.osv[2].pos[1], -336859.0);
    EXPECT_DOUBLE_EQ(o.osv[2].vel[1], -2339.51);
}

// Example 3: one segment of four state vectors with accelerations, and a
// covariance matrix whose EPOCH is not a state vector's.
TEST(OemXml, CcsdsExample) {
    Oem h;
    long ierr[1] = {-1};
    ASSERT_EQ(read(kdtest::data("OEMExample3.xml").c_str(), whole(), &h.o, ierr), 0) << ierr[0];
    const kd_oem &o = h.o;
    EXPECT_STREQ(o.version, "3.0");
    EXPECT_STREQ(o.header_comment, "OEM WITH OPTIONAL ACCELERATIONS");
    EXPECT_STREQ(o.creation_date, "1996-11-04T17:22:31");
    EXPECT_STREQ(o.object_id, "2000-028A");
    // The text keeps the file's spelling, while the frame number checked below is 3, the same as
    // for EME2000.
    EXPECT_STREQ(o.ref_frame, "J2000");
    EXPECT_STREQ(o.start_time, "1996-12-18T12:00:00.331");
    EXPECT_STREQ(o.stop_time, "1996-12-28T21:28:00.331");
    ASSERT_EQ(o.num_osv, 4);
    EXPECT_NEAR(o.osv[0].tai, kFirstEpoch, 1e-12);
    EXPECT_DOUBLE_EQ(o.osv[0].pos[0], 2789600.0);
    EXPECT_DOUBLE_EQ(o.osv[0].vel[1], -2500.0);
    EXPECT_NEAR(o.osv[3].tai, kLastEpoch, 1e-12);
    EXPECT_DOUBLE_EQ(o.osv[3].pos[0], -3881000.0);
    EXPECT_DOUBLE_EQ(o.osv[3].vel[2], 1640.0);
    // One minute is 1/1440 of a day.
    EXPECT_NEAR(o.osv[1].tai, kFirstEpoch + 1.0 / 1440.0, 1e-12); // 1996-12-18T12:01:00.331
    EXPECT_DOUBLE_EQ(o.osv[1].pos[0], 2783400.0);
    EXPECT_DOUBLE_EQ(o.osv[1].vel[1], -2420.0);
    EXPECT_EQ(o.osv[3].frame, 3);
    EXPECT_EQ(o.osv[3].time_ref, 1);
}

TEST(Oem, HeaderOnlyMode) {
    for (const char *f : {"OEMExample1.txt", "OEMExample3.xml"}) {
        Oem h;
        long ierr[1];
        kd_osv_read_config c{};
        // Mode 4 fills the header and metadata fields but loads no state vectors, so osv stays
        // null for both the KVN and the XML form.
        c.time_mode = 4;
        ASSERT_EQ(read(kdtest::data(f).c_str(), c, &h.o, ierr), 0) << f;
        EXPECT_EQ(h.o.osv, nullptr) << f;
        EXPECT_EQ(h.o.num_osv, 0) << f;
        EXPECT_STREQ(h.o.object_name, "MARS GLOBAL SURVEYOR") << f;
    }
}

// A one-segment KVN message with the given metadata values and data lines.
std::string kvn(const std::string &frame, const std::string &time_system, const std::string &data,
                const std::string &object = "SAT") {
    // The data text goes in unchanged after META_STOP, so callers can append further sections or
    // segments to it. The two COMMENT lines stand in different sections to show that header and
    // metadata notes are stored apart.
    return "CCSDS_OEM_VERS = 2.0\nCOMMENT header note\nCREATION_DATE = 2020-01-01T00:00:00\n"
           "ORIGINATOR = ME\n\nMETA_START\nCOMMENT meta note\nOBJECT_NAME = " +
           object + "\nOBJECT_ID = 2020-001A\nCENTER_NAME = EARTH\nREF_FRAME = " + frame +
           "\nTIME_SYSTEM = " + time_system +
           "\nSTART_TIME = 2000-01-01T00:00:00.000000\nSTOP_TIME = 2000-01-01T00:02:00\n"
           "META_STOP\n\n" +
           data;
}
// The epochs start at day 0 of the processing time and are a minute apart, so the expected times
// are simply 0, 1/1440 and 2/1440. Positions are in km.
const std::string kData = "2000-01-01T00:00:00 7000 0 0 0 7.5 0\n"
                          "2000-01-01T00:01:00 6999 450 0 -0.1 7.5 0\n"
                          "2000-01-01T00:02:00 6998 900 0 -0.2 7.5 0\n";

// Besides text handling, the blocks pin the numbers given to names: ITRFxxxx is frame 7, TOD 5 and
// ICRF 1; GPS is time_ref 3, TAI 0 and UT1 2.
TEST(OemKvn, HandMadeMessages) {
    {
        const kdtest::TempFile file(kvn("ITRFxxxx", "GPS", kData));
        Oem h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), whole(), &h.o, ierr), 0);
        // A KVN comment is stored with its COMMENT keyword, whereas the XML example above yields
        // the bare text.
        EXPECT_STREQ(h.o.header_comment, "COMMENT header note");
        EXPECT_STREQ(h.o.metadata_comment, "COMMENT meta note");
        EXPECT_STREQ(h.o.start_time, "2000-01-01T00:00:00.000000"); // 26 characters
        ASSERT_EQ(h.o.num_osv, 3);
        EXPECT_EQ(h.o.osv[0].frame, 7);
        EXPECT_EQ(h.o.osv[0].time_ref, 3);
        EXPECT_EQ(h.o.osv[1].tai, 1.0 / 1440.0); // GPS epochs as written, no shift
        EXPECT_DOUBLE_EQ(h.o.osv[1].pos[1], 450000.0);
    }
    {
        // Accelerations (10 fields) give the same state vectors; the covariance
        // block after the data is not read as data.
        const std::string acc = "2000-01-01T00:00:00 7000 0 0 0 7.5 0 1e-3 2e-3 3e-3\n"
                                "2000-01-01T00:01:00 6999 450 0 -0.1 7.5 0 1e-3 2e-3 3e-3\n"
                                "2000-01-01T00:02:00 6998 900 0 -0.2 7.5 0 1e-3 2e-3 3e-3\n"
                                "\nCOVARIANCE_START\nEPOCH = 2000-01-01T00:00:00\n"
                                "2000-01-01T00:05:00 1 2 3 4 5 6\nCOVARIANCE_STOP\n";
        const kdtest::TempFile a(kvn("EME2000", "UTC", acc)), b(kvn("EME2000", "UTC", kData));
        Oem ha, hb;
        long ierr[1];
        ASSERT_EQ(read(a.path(), whole(), &ha.o, ierr), 0);
        ASSERT_EQ(read(b.path(), whole(), &hb.o, ierr), 0);
        // The covariance block holds a line at 00:05:00 with an epoch and six numbers, just like a
        // state vector. A count of 3 shows it was left out.
        ASSERT_EQ(ha.o.num_osv, 3);
        ASSERT_EQ(hb.o.num_osv, 3);
        // memcmp compares whole records, including fields that the file does not supply, so the
        // reader must fill those the same way in both reads.
        EXPECT_EQ(std::memcmp(ha.o.osv, hb.o.osv, 3 * sizeof(kd_osv_rec)), 0);
    }
    {
        // A long keyword line is read whole; its value is cut at the field's width.
        const std::string long_name(700, 'N');
        const kdtest::TempFile file(kvn("TOD", "TAI", kData, long_name));
        Oem h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), whole(), &h.o, ierr), 0);
        // The last byte of the field is kept for the terminator, so 700 letters shrink to
        // KD_OEM_TEXT_SIZE - 1.
        EXPECT_EQ(std::string(h.o.object_name), std::string(KD_OEM_TEXT_SIZE - 1, 'N'));
        EXPECT_EQ(h.o.osv[0].frame, 5);
        EXPECT_EQ(h.o.osv[0].time_ref, 0);
    }
    {
        // Decimal seconds are rounded to the microsecond, with carry.
        const kdtest::TempFile file(kvn("ICRF", "UT1",
                                        "2000-01-01T00:00:12.001 1 2 3 4 5 6\n"
                                        "2000-01-01T00:00:59.9999996 1 2 3 4 5 6\n"));
        Oem h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), whole(), &h.o, ierr), 0);
        EXPECT_NEAR(h.o.osv[0].tai * 86400.0, 12.001, 1e-9);
        // 59.9999996 s rounds to 60.000000 s and must carry into the next minute. Without rounding
        // the value would be off by 4e-7 s, well beyond the tolerance of 1e-9.
        EXPECT_NEAR(h.o.osv[1].tai * 86400.0, 60.0, 1e-9);
        EXPECT_EQ(h.o.osv[0].frame, 1);
        EXPECT_EQ(h.o.osv[0].time_ref, 2);
    }
}

// Blank lines may stand anywhere in a KVN message: one inside the ephemeris data
// does not end it, while the next segment still does.
TEST(OemKvn, BlankLinesInsideTheData) {
    // One separator is an empty line and another holds only blanks and a tab. The vector at
    // 00:05:00 belongs to the second segment.
    const std::string data = "2000-01-01T00:00:00 7000 0 0 0 7.5 0\n\n"
                             "2000-01-01T00:01:00 6999 450 0 -0.1 7.5 0\n \t \n"
                             "2000-01-01T00:02:00 6998 900 0 -0.2 7.5 0\n\n"
                             "META_START\nOBJECT_NAME = SECOND\nMETA_STOP\n\n"
                             "2000-01-01T00:05:00 1 2 3 4 5 6\n";
    const kdtest::TempFile file(kvn("EME2000", "UTC", data));
    Oem h;
    long ierr[1];
    ASSERT_EQ(read(file.path(), whole(), &h.o, ierr), 0);
    // Three vectors, not four: the second META_START ends the loading of data, but its OBJECT_NAME
    // still replaces the first one.
    ASSERT_EQ(h.o.num_osv, 3);
    EXPECT_DOUBLE_EQ(h.o.osv[2].pos[1], 900000.0);
    EXPECT_STREQ(h.o.object_name, "SECOND");
}

// Ephemeris lines of 173 characters (wide numbers and accelerations) are read
// whole: each gives its state vector, none is dropped.
TEST(OemKvn, LongEphemerisLines) {
    Oem h;
    long ierr[1] = {-1};
    ASSERT_EQ(read(kdtest::data("oem_long_lines.txt").c_str(), whole(), &h.o, ierr), 0) << ierr[0];
    ASSERT_EQ(h.o.num_osv, 3);
    EXPECT_STREQ(h.o.object_name, "LONG LINES");
    // "+7.0001234568e+03 ... -1.2345600000e-05" km and km/s, times 1000
    EXPECT_DOUBLE_EQ(h.o.osv[0].pos[0], 7000123.4568);
    EXPECT_DOUBLE_EQ(h.o.osv[0].vel[2], -0.0123456);
    EXPECT_DOUBLE_EQ(h.o.osv[2].pos[1], 887000.0);
    EXPECT_DOUBLE_EQ(h.o.osv[2].vel[1], 7497.5308642);
    EXPECT_NEAR(h.o.osv[2].tai, 2.0 / 1440.0, 1e-12);
}

// A line longer than the reader holds is refused with the number of the line,
// never cut into a shorter line that would be dropped as no ephemeris line.
TEST(OemKvn, ALineBeyondTheReaderIsRefused) {
    // The start of this line is a complete state vector by itself, and the 7 stands behind 5000
    // blanks. A reader that cut the line could therefore take it as good data without any report.
    const std::string wide = "2000-01-01T00:01:00 1 2 3 4 5 6" + std::string(5000, ' ') + "7\n";
    const kdtest::TempFile file(kvn("EME2000", "UTC", "2000-01-01T00:00:00 1 2 3 4 5 6\n" + wide));
    Oem h;
    long ierr[1] = {0};
    ASSERT_EQ(read(file.path(), whole(), &h.o, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 5)) << ierr[0];
    // The valid first line is given up too: a failed read hands back no partial set of vectors.
    EXPECT_EQ(h.o.osv, nullptr);
}

// A keyword line inside the ephemeris data is a keyword line: taken (or ignored
// when unknown), and the data goes on after it.
TEST(OemKvn, AKeywordLineInsideTheData) {
    const std::string data = "2000-01-01T00:00:00 7000 0 0 0 7.5 0\n"
                             "2000-01-01T00:01:00 6999 450 0 -0.1 7.5 0\n"
                             "USEABLE_STOP_TIME = 2000-01-01T00:03:00\n"
                             "OBJECT_NAME = RENAMED\n"
                             "2000-01-01T00:02:00 6998 900 0 -0.2 7.5 0\n"
                             "2000-01-01T00:03:00 6997 1350 0 -0.3 7.5 0\n";
    const kdtest::TempFile file(kvn("EME2000", "UTC", data));
    Oem h;
    long ierr[1] = {-1};
    ASSERT_EQ(read(file.path(), whole(), &h.o, ierr), 0) << ierr[0];
    // The vector at 00:03:00 lies past the STOP_TIME of 00:02:00 written by kvn() and is still
    // loaded, so the metadata interval does not limit a read of the whole file.
    ASSERT_EQ(h.o.num_osv, 4);
    EXPECT_DOUBLE_EQ(h.o.osv[3].pos[1], 1350000.0);
    EXPECT_STREQ(h.o.object_name, "RENAMED");
}

// Epochs out of order are warnings: the read returns 1, sets a code, and keeps both vectors in the
// record. An equal epoch gives code 8, an earlier one code 7.
TEST(OemKvn, OrderWarnings) {
    const struct {
        const char *what;
        std::string data;
        int code;
    } cases[] = {
        {"repeated epoch", "2000-01-01T00:00:00 1 2 3 4 5 6\n2000-01-01T00:00:00 1 2 3 4 5 6\n", 8},
        {"time going back", "2000-01-01T00:01:00 1 2 3 4 5 6\n2000-01-01T00:00:00 1 2 3 4 5 6\n",
         7},
    };
    for (const auto &c : cases) {
        const kdtest::TempFile file(kvn("EME2000", "UTC", c.data));
        Oem h;
        long ierr[1];
        EXPECT_EQ(read(file.path(), whole(), &h.o, ierr), 1) << c.what;
        EXPECT_TRUE(has_code(ierr, c.code)) << c.what;
        EXPECT_EQ(h.o.num_osv, 2) << c.what;
    }
}

TEST(OemKvn, BrokenMessages) {
    // Errors, unlike the order warnings, return -1 and leave osv null. A message that never names
    // a frame fails with the same code 3 as an unknown frame, and a calendar date is required
    // although CCSDS also defines the day-of-year form.
    const struct {
        const char *what;
        std::string content;
        int code;
    } cases[] = {
        {"ITRF realisation not in the table", kvn("ITRF2008", "UTC", kData), 3},
        {"unknown time system", kvn("EME2000", "TDB", kData), 4},
        {"day-of-year epoch", kvn("EME2000", "UTC", "2000-001T00:00:00 1 2 3 4 5 6\n"), 5},
        {"data before any frame",
         "CCSDS_OEM_VERS = 2.0\nMETA_START\nMETA_STOP\n2000-01-01T00:00:00 1 2 3 4 5 6\n", 3},
    };
    for (const auto &c : cases) {
        const kdtest::TempFile file(c.content);
        Oem h;
        // Zeroed beforehand so that a bit found set afterwards comes from this read.
        long ierr[1] = {0};
        EXPECT_EQ(read(file.path(), whole(), &h.o, ierr), -1) << c.what;
        EXPECT_TRUE(has_code(ierr, c.code)) << c.what << " ierr " << ierr[0];
        EXPECT_EQ(h.o.osv, nullptr) << c.what;
    }
    // One record serves both failing calls below: neither loads state vectors, so nothing has to
    // be freed between them.
    Oem h;
    long ierr[1] = {0};
    EXPECT_EQ(read("/nonexistent/file.oem", whole(), &h.o, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 1));
    kd_osv_read_config bad{};
    // Mode 2 is not accepted by this reader and gives code 0, although the file itself is
    // readable.
    bad.time_mode = 2;
    EXPECT_EQ(read(kdtest::data("OEMExample1.txt").c_str(), bad, &h.o, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 0));
}

// The blocks share c and change only what they need, so their order matters: the last one relies
// on time_mode 1 and on the time_ref restored by the block before it.
TEST(OemKvn, TimeWindow) {
    const kdtest::TempFile file(kvn("EME2000", "UTC", kData));
    kd_osv_read_config c{};
    c.time_mode = 1;
    c.time_ref = 1;
    // The window runs from 0.5 to 1.5 minutes. Of the vectors at 0, 1 and 2 minutes only the
    // middle one falls inside.
    c.start_time = 0.5 / 1440.0;
    c.stop_time = 1.5 / 1440.0;
    {
        Oem h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), c, &h.o, ierr), 0);
        ASSERT_EQ(h.o.num_osv, 1);
        EXPECT_EQ(h.o.osv[0].tai, 1.0 / 1440.0);
    }
    {
        // The window is now given in time system 0 (TAI) while the file is in UTC. The mismatch is
        // reported as a warning, code 10, and not as an error.
        c.time_ref = 0;
        Oem h;
        long ierr[1];
        EXPECT_EQ(read(file.path(), c, &h.o, ierr), 1);
        EXPECT_TRUE(has_code(ierr, 10));
    }
    {
        c.time_ref = 1;
        // Days 2 to 3 lie far beyond the two minutes of data, so the window selects nothing, which
        // is an error with code 9.
        c.start_time = 2.0;
        c.stop_time = 3.0;
        Oem h;
        long ierr[1];
        EXPECT_EQ(read(file.path(), c, &h.o, ierr), -1);
        EXPECT_TRUE(has_code(ierr, 9));
    }
    {
        // A message without state vectors covers no window.
        const kdtest::TempFile empty(kvn("EME2000", "UTC", ""));
        c.start_time = 0.0;
        c.stop_time = 1.0;
        Oem h;
        long ierr[1];
        EXPECT_EQ(read(empty.path(), c, &h.o, ierr), -1);
        EXPECT_TRUE(has_code(ierr, 9));
        EXPECT_EQ(h.o.osv, nullptr);
        Oem all;
        // Having no vectors is an error only when a window is asked for: the same file read whole
        // returns 0 with an empty record.
        EXPECT_EQ(read(empty.path(), whole(), &all.o, ierr), 0); // the whole (empty) file
        EXPECT_EQ(all.o.num_osv, 0);
    }
}

// Wraps ready-made segments in a complete document. Passing false for originator drops the
// ORIGINATOR element, which the reader requires.
std::string xml(const std::string &segments, bool originator = true) {
    return std::string("<?xml version=\"1.0\"?>\n<oem id=\"CCSDS_OEM_VERS\" version=\"2.0\">\n"
                       "<header><CREATION_DATE>2020-01-01T00:00:00</CREATION_DATE>") +
           (originator ? "<ORIGINATOR>ME</ORIGINATOR>" : "") + "</header>\n<body>" + segments +
           "</body></oem>\n";
}
// Only the frame and the content of the data element vary. The time system is fixed to UTC, so the
// expected epochs need no other setting.
std::string segment(const std::string &frame, const std::string &data) {
    return "<segment><metadata><OBJECT_NAME>SAT</OBJECT_NAME><OBJECT_ID>X</OBJECT_ID>"
           "<CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>" +
           frame +
           "</REF_FRAME><TIME_SYSTEM>UTC</TIME_SYSTEM><START_TIME>2000-01-01T00:00:00</START_TIME>"
           "<STOP_TIME>2000-01-01T00:02:00</STOP_TIME></metadata><data>" +
           data + "</data></segment>";
}
// Only the epoch and X (in km) vary; the other components are the constants 2 to 6, which lets a
// test recognise a vector by its X.
std::string sv(const char *epoch, double x) {
    return std::string("<stateVector><EPOCH>") + epoch + "</EPOCH><X>" + std::to_string(x) +
           "</X><Y>2</Y><Z>3</Z><X_DOT>4</X_DOT><Y_DOT>5</Y_DOT><Z_DOT>6</Z_DOT></stateVector>";
}

TEST(OemXml, HandMadeMessages) {
    {
        // A covariance EPOCH between the segments' state vectors pairs with none.
        const kdtest::TempFile file(
            xml(segment("EME2000", sv("2000-01-01T00:00:00", 1.0) +
                                       "<covarianceMatrix><EPOCH>1999-01-01T00:00:00</EPOCH>"
                                       "</covarianceMatrix>") +
                segment("EME2000", sv("2000-01-01T00:01:00", 7.0))));
        Oem h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), whole(), &h.o, ierr), 0) << ierr[0];
        // Vectors of both segments are loaded here, unlike in KVN, where only the first data block
        // is read.
        ASSERT_EQ(h.o.num_osv, 2);
        // If epochs were matched to vectors by position in the file, this one would get the
        // covariance date of 1999.
        EXPECT_EQ(h.o.osv[1].tai, 1.0 / 1440.0);
        EXPECT_EQ(h.o.osv[1].pos[0], 7000.0);
    }
    {
        // XML values longer than their fields are cut to the field, never past it.
        std::string content = xml(segment("EME2000", sv("2000-01-01T00:00:00", 1.0)));
        content =
            kdtest::replaced(content, "<OBJECT_NAME>SAT", "<OBJECT_NAME>" + std::string(700, 'N'));
        content = kdtest::replaced(content, "<STOP_TIME>2000-01-01T00:02:00",
                                   "<STOP_TIME>2000-01-01T00:02:00.000000000000000000000");
        const kdtest::TempFile file(content);
        Oem h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), whole(), &h.o, ierr), 0) << ierr[0];
        EXPECT_EQ(std::strlen(h.o.object_name), KD_OEM_TEXT_SIZE - 1u);
        // 31 characters remain, so the cut falls within the decimals.
        EXPECT_STREQ(h.o.stop_time, "2000-01-01T00:02:00.00000000000");
    }
    // A code of -1 marks the one case that must succeed. A missing mandatory element gives code
    // 11; a wrong frame and a bad epoch give 3 and 5, the same codes as in KVN.
    const struct {
        const char *what;
        std::string content;
        int code;
    } cases[] = {
        {"missing ORIGINATOR", xml(segment("EME2000", sv("2000-01-01T00:00:00", 1.0)), false), 11},
        {"missing Z_DOT",
         xml(segment("EME2000", "<stateVector><EPOCH>2000-01-01T00:00:00</EPOCH><X>1</X><Y>2</Y>"
                                "<Z>3</Z><X_DOT>4</X_DOT><Y_DOT>5</Y_DOT></stateVector>")),
         11},
        {"wrong frame", xml(segment("ITRF2008", sv("2000-01-01T00:00:00", 1.0))), 3},
        {"day-of-year epoch", xml(segment("EME2000", sv("2000-001T00:00:00", 1.0))), 5},
        {"not well-formed XML read as KVN without data", "<oem><broken", -1},
    };
    for (const auto &c : cases) {
        const kdtest::TempFile file(c.content);
        Oem h;
        long ierr[1] = {0};
        const long status = read(file.path(), whole(), &h.o, ierr);
        // The broken text cannot be parsed as XML, so it goes to the KVN reader, which finds no
        // data in it and returns 0 with an empty record.
        if (c.code < 0) {
            EXPECT_EQ(status, 0) << c.what;
            EXPECT_EQ(h.o.num_osv, 0) << c.what;
            continue;
        }
        EXPECT_EQ(status, -1) << c.what;
        EXPECT_TRUE(has_code(ierr, c.code)) << c.what << " ierr " << ierr[0];
        EXPECT_EQ(h.o.osv, nullptr) << c.what;
    }
}

} // namespace
