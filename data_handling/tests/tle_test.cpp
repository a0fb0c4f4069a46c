// Two-line element reader, on the public element series and hand-made sets.
#include "kd_tle.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads element files through kd_read_tle and checks the decoded records, the return status and
// the error bits in ierr[0], where a code is a bit position. Status 0 means success, 1 that some
// set was dropped while another was kept, and -1 that no set was kept. Inputs are the public
// series or two known good lines altered column by column and written to a temporary file. Altered
// lines normally get a fresh checksum, so that the changed field is what the reader reacts to and
// not the sum.
bool has_code(const long *ierr, int code) {
    return (ierr[0] >> code) & 1L;
}

// First set of the public series (spot-5.tle, lines 1 and 2).
const std::string kL1 = "1 27421U 02021A   02124.48976499 -.00021470  00000-0 -89879-2 0    20";
// Carries the same catalogue number as kL1, 27421, because a pair with differing numbers is
// rejected. The last two digits are separate fields: revolution number 6, then checksum 2.
const std::string kL2 = "2 27421  98.7490 199.5121 0001333 133.9522 226.1918 14.26113993    62";

// The line with columns [first, first + text.size()) overwritten and its
// checksum column set to the line's checksum.
std::string edit(std::string line, std::size_t first, const std::string &text) {
    // Columns count from 0. As many characters are replaced as are inserted, so the fields behind
    // keep their columns.
    line.replace(first, text.size(), text);
    // This must follow the replacement, since the sum depends on the new text. The old digit in
    // column 68 does not disturb it: kL2 sums to 192 without its last digit, which gives the 2 it
    // ends with.
    line[68] = static_cast<char>('0' + KD_Tle_checksum(line.c_str()));
    return line;
}

// Owns the records of one read. The structure starts zeroed, so the destructor has defined fields
// to pass to kd_free_tle even when the read failed or an ASSERT left the test early.
struct Tle {
    kd_tle t{};
    ~Tle() { kd_free_tle(&t); }
};

// Passes the path and filter as writable, terminated copies, hence the + 1 that takes the
// terminator along. A null filter stays null, which asks for all sets.
long read(const char *path, const char *filter, kd_tle *t, long *ierr) {
    std::vector<char> name(path, path + std::strlen(path) + 1);
    std::vector<char> f;
    if (filter) f.assign(filter, filter + std::strlen(filter) + 1);
    return kd_read_tle(name.data(), filter ? f.data() : nullptr, t, ierr);
}

TEST(Tle, ChecksumOfThePublicLines) {
    EXPECT_EQ(KD_Tle_checksum(kL1.c_str()), 0);
    EXPECT_EQ(KD_Tle_checksum(kL2.c_str()), 2);
    EXPECT_EQ(KD_Tle_checksum("1-2-"), 5); // digits add their value, '-' adds 1
}

// 500 lines of element pairs without name lines; values from the file's first
// set. Epoch 2002 day 124.48976499: 731 days (2000, 2001) + 123.48976499.
TEST(Tle, PublicSeriesWithoutNameLines) {
    Tle h;
    long ierr[1] = {-1};
    ASSERT_EQ(read(kdtest::data("spot-5.tle").c_str(), nullptr, &h.t, ierr), 0) << ierr[0];
    ASSERT_EQ(h.t.num_rec, 250);
    const kd_tle_rec &r = h.t.tle_rec[0];
    EXPECT_STREQ(r.sat_name, "");
    EXPECT_EQ(r.catalogue_number, 27421);
    EXPECT_EQ(r.classification, 'U');
    EXPECT_STREQ(r.int_designator, "02021A");
    EXPECT_NEAR(r.epoch, 854.48976499, 1e-9);
    // The line holds half of the first derivative of the mean motion, so the reader doubles it.
    // The second derivative is stored as a sixth and is multiplied by 6.
    EXPECT_DOUBLE_EQ(r.ndot, -0.00021470 * 2.0);
    EXPECT_EQ(r.nddot, 0.0);
    // The field "-89879-2" has an implied decimal point before its digits and a power of ten at
    // its end: -0.89879 times 10 to the -2.
    EXPECT_DOUBLE_EQ(r.bstar, -0.89879e-2);
    EXPECT_EQ(r.ephemeris_type, 0);
    EXPECT_EQ(r.element_number, 2);
    EXPECT_EQ(r.checksum1, 0);
    EXPECT_DOUBLE_EQ(r.inclination, 98.7490);
    EXPECT_DOUBLE_EQ(r.ra_asc_node, 199.5121);
    // The columns hold "0001333" with an implied "0." in front.
    EXPECT_DOUBLE_EQ(r.eccentricity, 0.0001333);
    EXPECT_DOUBLE_EQ(r.arg_perigee, 133.9522);
    EXPECT_DOUBLE_EQ(r.mean_anomaly, 226.1918);
    EXPECT_DOUBLE_EQ(r.mean_motion, 14.26113993);
    EXPECT_EQ(r.rev_number, 6);
    EXPECT_EQ(r.checksum2, 2);
    // Last set: "1 27421U 02021A   02175.75884944  .00000116  00000-0  75113-4 0  2133",
    // "2 27421  98.7475 250.2649 0001047 101.7128 258.4166 14.20012164  7345".
    const kd_tle_rec &l = h.t.tle_rec[249];
    // Day 1 of the year has offset 0, so day 175.75884944 of 2002 adds 174.75884944 to the 731
    // days before that year.
    EXPECT_NEAR(l.epoch, 731.0 + 174.75884944, 1e-9);
    EXPECT_DOUBLE_EQ(l.ndot, 0.00000116 * 2.0);
    EXPECT_DOUBLE_EQ(l.bstar, 0.75113e-4);
    EXPECT_EQ(l.element_number, 213);
    EXPECT_EQ(l.checksum1, 3);
    EXPECT_DOUBLE_EQ(l.ra_asc_node, 250.2649);
    EXPECT_DOUBLE_EQ(l.eccentricity, 0.0001047);
    EXPECT_DOUBLE_EQ(l.mean_motion, 14.20012164);
    EXPECT_EQ(l.rev_number, 734);
    EXPECT_EQ(l.checksum2, 5);
}

TEST(Tle, NamedSetsAndFilter) {
    // Both sets share their satellite data, so element number 999 in columns 64 to 67 is what
    // tells the second record from the first.
    const std::string l1b = edit(kL1, 64, " 999");
    const kdtest::TempFile file("SPOT 5   \n" + kL1 + "\n" + kL2 + "\nOTHER\n" + l1b + "\n" + kL2 +
                                "\nSPOT 5 B\n");
    {
        Tle h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), nullptr, &h.t, ierr), 0);
        ASSERT_EQ(h.t.num_rec, 2); // 7 lines: the last one is not a set
        // The name line has three blanks at its end, which the reader removes.
        EXPECT_STREQ(h.t.tle_rec[0].sat_name, "SPOT 5");
        EXPECT_STREQ(h.t.tle_rec[1].sat_name, "OTHER");
        EXPECT_EQ(h.t.tle_rec[1].element_number, 999);
        kd_tle_rec copy;
        EXPECT_EQ(KD_Copy_tle_rec(&h.t.tle_rec[1], &copy), 0);
        // Compares the records byte for byte, including what lies behind the terminators of the
        // texts.
        EXPECT_EQ(std::memcmp(&copy, &h.t.tle_rec[1], sizeof copy), 0);
    }
    {
        Tle h;
        long ierr[1];
        // The filter need not be the full name: "OTH" selects "OTHER" and leaves out "SPOT 5".
        ASSERT_EQ(read(file.path(), "OTH", &h.t, ierr), 0);
        ASSERT_EQ(h.t.num_rec, 1);
        EXPECT_STREQ(h.t.tle_rec[0].sat_name, "OTHER");
    }
    {
        Tle h;
        long ierr[1];
        EXPECT_EQ(read(file.path(), "KESTREL-9", &h.t, ierr), -1); // no set of that name
        EXPECT_TRUE(has_code(ierr, 6));
        EXPECT_EQ(h.t.num_rec, 0);
        // A failed read leaves an empty result with a null record pointer, not a partly filled
        // one.
        EXPECT_EQ(h.t.tle_rec, nullptr);
    }
}

// Decoded fields of edited first sets.
TEST(Tle, FieldDecoding) {
    struct Case {
        const char *what;
        std::string l1, l2;
        // A pointer to member lets one loop check a different field in each row. The rows fix the
        // century split between 55 (2055) and 56 (1956), and the exponent sign: " 12345+1" is
        // 0.12345 times 10, or 1.2345.
        double kd_tle_rec::*field;
        double expected;
    } const cases[] = {
        // Day counts from Python's datetime: (date(2055, 1, 1) - date(2000, 1, 1)).days
        {"year 55 is 2055", edit(kL1, 18, "55001.00000000"), kL2, &kd_tle_rec::epoch, 20089.0},
        {"year 56 is 1956", edit(kL1, 18, "56001.00000000"), kL2, &kd_tle_rec::epoch, -16071.0},
        {"year 00 day 1.5", edit(kL1, 18, "00001.50000000"), kL2, &kd_tle_rec::epoch, 0.5},
        {"negative exponent", edit(kL1, 44, "-11606-4"), kL2, &kd_tle_rec::nddot,
         -0.11606e-4 * 6.0},
        {"positive exponent applied", edit(kL1, 53, " 12345+1"), kL2, &kd_tle_rec::bstar, 1.2345},
        {"mean motion below 10 rev/day", kL1, edit(kL2, 52, " 1.0027379112345"),
         &kd_tle_rec::mean_motion, 1.00273791},
    };
    for (const auto &c : cases) {
        const kdtest::TempFile file(c.l1 + "\n" + c.l2 + "\n");
        Tle h;
        long ierr[1];
        ASSERT_EQ(read(file.path(), nullptr, &h.t, ierr), 0) << c.what;
        ASSERT_EQ(h.t.num_rec, 1);
        EXPECT_NEAR(h.t.tle_rec[0].*(c.field), c.expected, 1e-9) << c.what;
    }
    // The 16 characters put at column 52 span two fields with no blank between them: " 1.00273791"
    // is the mean motion and "12345" the revolution number. This shows that the reader splits by
    // column and not at blanks.
    const kdtest::TempFile file(kL1 + "\n" + edit(kL2, 52, " 1.0027379112345") + "\n");
    Tle h;
    long ierr[1];
    ASSERT_EQ(read(file.path(), nullptr, &h.t, ierr), 0);
    EXPECT_EQ(h.t.tle_rec[0].rev_number, 12345);

    // A blank designator: the epoch is still that of columns 18-31, not the
    // designator's eight characters taken from it.
    const kdtest::TempFile nodesig(edit(kL1, 9, "        ") + "\n" + kL2 + "\n");
    Tle d;
    ASSERT_EQ(read(nodesig.path(), nullptr, &d.t, ierr), 0);
    EXPECT_STREQ(d.t.tle_rec[0].int_designator, "");
    EXPECT_NEAR(d.t.tle_rec[0].epoch, 854.48976499, 1e-9);
    EXPECT_DOUBLE_EQ(d.t.tle_rec[0].bstar, -0.89879e-2);
}

TEST(Tle, BrokenSets) {
    std::string bad_sum1 = kL1;
    // The true checksums are 0 and 2, so a 7 is wrong in both lines while all other columns stay
    // valid.
    bad_sum1[68] = '7';
    std::string bad_sum2 = kL2;
    bad_sum2[68] = '7';
    struct Case {
        const char *what;
        std::string content;
        // The status expected from the dropped set alone; the loop adjusts it where no set is
        // kept. The code is one bit that must be set, and others may be set beside it.
        long status;
        int code;
        int kept;
    } const cases[] = {
        {"line 1 checksum: set dropped, next read",
         "A\n" + bad_sum1 + "\n" + kL2 + "\nB\n" + kL1 + "\n" + kL2 + "\n", 1, 7, 1},
        {"line 2 checksum", "A\n" + kL1 + "\n" + bad_sum2 + "\nB\n" + kL1 + "\n" + kL2 + "\n", 1, 8,
         1},
        {"catalogue numbers differ", "A\n" + kL1 + "\n" + edit(kL2, 2, "27422") + "\n", -1, 5, 0},
        {"blank drag field", "A\n" + edit(kL1, 53, "        ") + "\n" + kL2 + "\n", -1, 2, 0},
        {"line 1 of another number", "A\n" + edit(kL1, 0, "3") + "\n" + kL2 + "\n", -1, 2, 0},
        {"garbage line 2", "A\n" + kL1 + "\nnot an element line\n", -1, 3, 0},
        {"truncated line 1 (no checksum)", "A\n" + kL1.substr(0, 62) + "\n" + kL2 + "\n", 1, 7, 0},
        {"only a name and one line", "A\n" + kL1 + "\n", -1, 6, 0},
    };
    for (const auto &c : cases) {
        const kdtest::TempFile file(c.content);
        Tle h;
        long ierr[1] = {0};
        const long status = read(file.path(), nullptr, &h.t, ierr);
        // A bad checksum alone gives status 1, but with no other set to keep the call ends with -1
        // and also sets bit 6. The truncated line takes this branch; the two checksum rows do not,
        // because their set B survives.
        if (c.kept == 0 && c.status == 1) {
            // every set dropped: no set kept is an error
            EXPECT_EQ(status, -1) << c.what;
            EXPECT_TRUE(has_code(ierr, 6)) << c.what;
        } else {
            EXPECT_EQ(status, c.status) << c.what;
        }
        // Checked in both branches: the bit for the cause must remain even when bit 6 is added.
        EXPECT_TRUE(has_code(ierr, c.code)) << c.what << " ierr " << ierr[0];
        EXPECT_EQ(h.t.num_rec, c.kept) << c.what;
    }
    Tle h;
    long ierr[1] = {0};
    EXPECT_EQ(read("/nonexistent/file.tle", nullptr, &h.t, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 0));
}

} // namespace

// A caller's record whose texts fill their fields without a terminator: the
// copy stays inside the fields and ends them.
TEST(Tle, CopyOfUnterminatedTextsStaysInItsFields) {
    kd_tle_rec source;
    std::memset(&source, 0, sizeof source);
    std::memset(source.sat_name, 'N', sizeof source.sat_name);
    std::memset(source.int_designator, 'D', sizeof source.int_designator);
    source.element_number = 7;
    // Left uninitialised, so a terminator found in it must have been written by the copy.
    kd_tle_rec copy;
    EXPECT_EQ(KD_Copy_tle_rec(&source, &copy), 0);
    // The last character gives way to the terminator, so a full field loses one character.
    EXPECT_EQ(std::strlen(copy.sat_name), sizeof copy.sat_name - 1);
    EXPECT_EQ(std::strlen(copy.int_designator), sizeof copy.int_designator - 1);
    EXPECT_EQ(copy.element_number, 7);
}
