// IERS Bulletin A and B readers, on the public bulletins and hand-made variants.
#include "kd_bulletin.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool has_code(const long *ierr, int code) {
    return (ierr[0] >> code) & 1L;
}

struct Bulletin {
    kd_bulletin b{};
    Bulletin() { b.kind = -1; }
    ~Bulletin() { kd_free_bulletin(&b); }
};

long read2(const std::string &path, kd_bulletin *b, long *ierr) {
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    return kd_read_bulletin_2(name.data(), b, ierr);
}

long read_old(const std::string &path, double (*t)[3], long *ierr) {
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    return kd_read_bulletin(name.data(), t, ierr);
}

// A Bulletin B of the current layout with the given daily rows (MJD, UT1-UTC in
// ms): final rows, then the preliminary extension, then section 2 and the time
// scales line.
struct BRowSpec {
    long mjd;
    double ut1_utc_ms;
};
std::string bulletin_b(const std::vector<BRowSpec> &finals, const std::vector<BRowSpec> &prelims,
                       bool with_prelim_title = true,
                       const char *tai_line = "     TAI - UTC = 37 s.\n") {
    std::string s = "                 BULLETIN B 999\n"
                    "                 1 January 2017\n"
                    " 1 - DAILY FINAL VALUES OF  x, y, UT1-UTC, dX, dY\n"
                    "       DATE     MJD       x       y      UT1-UTC      dX     dY     x err    "
                    "y err   UT1 err  X err  Y err\n\n";
    char line[256];
    auto rows = [&](const std::vector<BRowSpec> &v) {
        for (const auto &r : v) {
            std::snprintf(line, sizeof line,
                          "2016  12  31  %6ld   10.000  300.000 %9.4f    0.100  0.100    0.010    "
                          "0.010    0.0100  0.050  0.050\n",
                          r.mjd, r.ut1_utc_ms);
            s += line;
        }
    };
    rows(finals);
    s += "\n";
    if (with_prelim_title) s += " Preliminary extension \n";
    rows(prelims);
    s += "\n 2 - DAILY FINAL VALUES OF CELESTIAL POLE OFFSETS dPsi1980 & dEps1980\n";
    s += "2016  12  31   57753   -63.134    -9.990     0.196     0.144\n";
    s += " 4 - INFORMATION ON TIME SCALES\n";
    if (tai_line) s += tai_line;
    return s;
}

TEST(NormaliseLine, CollapsesBlanksAndTrims) {
    struct Case {
        const char *in, *out;
    } const cases[] = {
        {"  \t a  \t b   c \r\n", "a b c"},
        {" \t \t", ""},
        {"x", "x"},
        {"\t\tTAI-UTC(MJD 56541) = 35.0   \n", "TAI-UTC(MJD 56541) = 35.0"},
    };
    for (const auto &c : cases) {
        char buf[64];
        std::strcpy(buf, c.in);
        KD_Normalise_line(buf);
        EXPECT_STREQ(buf, c.out) << c.in;
    }
}

// Values checked against the text of Bulletin A XXVI 036: the first prediction
// row "2013 9 6 56541 0.1638 0.3185 0.03517", the last "2014 9 5 56905 0.2361
// 0.2833 -0.33791", TAI-UTC(MJD 56541) = 35.0 and the printed formulas.
TEST(BulletinA, PublicBulletinPredictionsAndFormulas) {
    Bulletin h;
    long ierr[1] = {-1};
    ASSERT_EQ(read2(kdtest::data("bulletina-xxvi-036.txt"), &h.b, ierr), 0);
    EXPECT_EQ(ierr[0], 0);
    EXPECT_EQ(h.b.kind, 0);
    EXPECT_STREQ(h.b.header, "5 September 2013 Vol. XXVI No. 036");
    ASSERT_EQ(h.b.num_final, 365);
    const kd_bulletin_row &r0 = h.b.final_rows[0];
    EXPECT_EQ(r0.mjd, 56541.0);
    EXPECT_DOUBLE_EQ(r0.ut1_utc, 0.03517);
    EXPECT_DOUBLE_EQ(r0.ut1_tai, 0.03517 - 35.0);
    EXPECT_DOUBLE_EQ(r0.x, 0.1638 / 3600.0);
    EXPECT_DOUBLE_EQ(r0.y, 0.3185 / 3600.0);
    const kd_bulletin_row &rm = h.b.final_rows[176]; // "2014 3 1 56717 0.0067 0.3812 -0.18499"
    EXPECT_EQ(rm.mjd, 56717.0);
    EXPECT_DOUBLE_EQ(rm.ut1_utc, -0.18499);
    EXPECT_DOUBLE_EQ(rm.ut1_tai, -0.18499 - 35.0);
    EXPECT_DOUBLE_EQ(rm.x, 0.0067 / 3600.0);
    EXPECT_DOUBLE_EQ(rm.y, 0.3812 / 3600.0);
    const kd_bulletin_row &rl = h.b.final_rows[364];
    EXPECT_EQ(rl.mjd, 56905.0);
    EXPECT_DOUBLE_EQ(rl.ut1_utc, -0.33791);
    EXPECT_DOUBLE_EQ(rl.ut1_tai, -0.33791 - 35.0);

    const kd_bulletin_a_formula &f = h.b.formula;
    const double x[5] = {0.0969, 0.1110, -0.0103, -0.0435, -0.0171};
    const double y[5] = {0.3457, -0.0061, -0.1001, -0.0171, 0.0435};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(f.x[i], x[i] / 3600.0) << i;
        EXPECT_DOUBLE_EQ(f.y[i], y[i] / 3600.0) << i;
    }
    EXPECT_EQ(f.a_epoch, 56540.0);
    EXPECT_EQ(f.a_period, 365.25);
    EXPECT_EQ(f.c_epoch, 56540.0);
    EXPECT_EQ(f.c_period, 435.0);
    EXPECT_DOUBLE_EQ(f.ut1_utc_const, -0.0052);
    EXPECT_DOUBLE_EQ(f.ut1_utc_rate, -0.00104);
    EXPECT_EQ(f.ut1_utc_ref_mjd, 56548.0);
}

// Bulletin B 270: final values 55349-55378, preliminary 55379-55409, TAI - UTC = 34 s.
TEST(BulletinB, PublicBulletinFinalAndPreliminary) {
    Bulletin h;
    long ierr[1] = {-1};
    ASSERT_EQ(read2(kdtest::data("bulletinb.270"), &h.b, ierr), 0);
    EXPECT_EQ(h.b.kind, 1);
    EXPECT_STREQ(h.b.header, "2 August 2010 BULLETIN B 270");
    ASSERT_EQ(h.b.num_final, 30);
    ASSERT_EQ(h.b.num_prelim, 31);
    const kd_bulletin_row &f0 = h.b.final_rows[0]; // 55349 -22.378 453.703 -52.1635
    EXPECT_EQ(f0.mjd, 55349.0);
    EXPECT_DOUBLE_EQ(f0.ut1_utc, -0.0521635);
    EXPECT_DOUBLE_EQ(f0.ut1_tai, -0.0521635 - 34.0);
    EXPECT_DOUBLE_EQ(f0.x, -22.378 / 3600000.0);
    EXPECT_DOUBLE_EQ(f0.y, 453.703 / 3600000.0);
    EXPECT_EQ(h.b.final_rows[29].mjd, 55378.0);
    const kd_bulletin_row &p = h.b.prelim_rows[30]; // 55409 138.967 467.871 -50.0127
    EXPECT_EQ(p.mjd, 55409.0);
    EXPECT_DOUBLE_EQ(p.ut1_utc, -0.0500127);
    EXPECT_DOUBLE_EQ(p.ut1_tai, -0.0500127 - 34.0);
    EXPECT_EQ(h.b.prelim_rows[0].mjd, 55379.0);
    const kd_bulletin_row &f8 = h.b.final_rows[8]; // 2010 6 10 55357 -3.745 466.149 -56.9918
    EXPECT_EQ(f8.mjd, 55357.0);
    EXPECT_DOUBLE_EQ(f8.ut1_utc, -0.0569918);
    EXPECT_DOUBLE_EQ(f8.x, -3.745 / 3600000.0);
    EXPECT_DOUBLE_EQ(f8.y, 466.149 / 3600000.0);
    const kd_bulletin_row &p12 = h.b.prelim_rows[12]; // 2010 7 14 55391 98.096 483.826 -53.5294
    EXPECT_EQ(p12.mjd, 55391.0);
    EXPECT_DOUBLE_EQ(p12.ut1_tai, -0.0535294 - 34.0);
    EXPECT_DOUBLE_EQ(p12.x, 98.096 / 3600000.0);
}

// A leap second between two rows (UT1-UTC -0.6 s -> +0.4 s) with TAI - UTC = 37 s
// at the end: rows before it are 36 s from TAI, rows after 37 s. The first
// preliminary row repeats the last final day and is kept once.
TEST(BulletinB, LeapSecondAndRepeatedDay) {
    const kdtest::TempFile file(bulletin_b({{57752, -600.0}, {57753, -601.0}, {57754, 399.0}},
                                           {{57754, 399.0}, {57755, 398.0}}));
    Bulletin h;
    long ierr[1];
    ASSERT_EQ(read2(file.path(), &h.b, ierr), 0);
    ASSERT_EQ(h.b.num_final, 3);
    ASSERT_EQ(h.b.num_prelim, 1);
    EXPECT_DOUBLE_EQ(h.b.final_rows[0].ut1_tai, -0.600 - 36.0);
    EXPECT_DOUBLE_EQ(h.b.final_rows[1].ut1_tai, -0.601 - 36.0);
    EXPECT_DOUBLE_EQ(h.b.final_rows[2].ut1_tai, 0.399 - 37.0);
    EXPECT_EQ(h.b.prelim_rows[0].mjd, 57755.0);
    EXPECT_DOUBLE_EQ(h.b.prelim_rows[0].ut1_tai, 0.398 - 37.0);
}

// A later section with a preliminary part of its own leaves the tables of
// section 1 as they were stored.
TEST(BulletinB, LaterPreliminaryTitleKeepsTheTables) {
    const std::string text =
        kdtest::replaced(bulletin_b({{57752, -600.0}, {57753, -601.0}}, {{57754, -602.0}}),
                         "dPsi1980 & dEps1980\n", "dPsi1980 & dEps1980\n Preliminary extension \n");
    const kdtest::TempFile file(text);
    Bulletin h;
    long ierr[1];
    ASSERT_EQ(read2(file.path(), &h.b, ierr), 0);
    ASSERT_EQ(h.b.num_final, 2);
    ASSERT_EQ(h.b.num_prelim, 1);
    EXPECT_DOUBLE_EQ(h.b.final_rows[1].ut1_tai, -0.601 - 37.0);
}

TEST(BulletinB, SectionLongerThanItsTableKeepsTheFirstRows) {
    std::vector<BRowSpec> finals;
    for (long k = 0; k < 150; ++k)
        finals.push_back({50000 + k, -100.0});
    const kdtest::TempFile file(bulletin_b(finals, {{50150, -100.0}}));
    Bulletin h;
    long ierr[1];
    ASSERT_EQ(read2(file.path(), &h.b, ierr), 0);
    ASSERT_EQ(h.b.num_final, KD_BULLETIN_B_MAX_ROWS);
    EXPECT_EQ(h.b.final_rows[99].mjd, 50099.0);
    EXPECT_EQ(h.b.num_prelim, 1);
}

// Broken or foreign files: which code each reader stores.
TEST(Bulletin, BrokenFilesGiveTheirCodes) {
    const std::string b_ok = bulletin_b({{57752, -600.0}}, {{57753, -601.0}});
    const std::string a_text = kdtest::slurp(kdtest::data("bulletina-xxvi-036.txt"));
    struct Case {
        const char *what;
        std::string content;
        int code;
    } const cases[] = {
        {"not a bulletin", "hello\nworld\n", 2},
        {"B without the preliminary extension",
         bulletin_b({{57752, -600.0}}, {{57753, -601.0}}, false), 1},
        {"B without the TAI - UTC line",
         bulletin_b({{57752, -600.0}}, {{57753, -601.0}}, true, nullptr), 1},
        {"B truncated before section 2", b_ok.substr(0, b_ok.find(" 2 - DAILY")), 1},
        {"A truncated before its predictions", a_text.substr(0, a_text.find("      PREDICTIONS:")),
         1},
        {"A without TAI-UTC before its rows",
         kdtest::replaced(a_text, "TAI-UTC(MJD 56541) = 35.0", "                         "), 1},
    };
    for (const auto &c : cases) {
        const kdtest::TempFile file(c.content);
        Bulletin h;
        long ierr[1] = {0};
        EXPECT_EQ(read2(file.path(), &h.b, ierr), -1) << c.what;
        EXPECT_TRUE(has_code(ierr, c.code)) << c.what << " ierr " << ierr[0];
    }
    // A record that still holds what the caller left in it (here a pointer that
    // is not the reader's) is emptied first: releasing it after a failure is safe.
    for (const char *name : {"/nonexistent/bulletin", "foreign"}) {
        const kdtest::TempFile foreign("hello\n");
        const std::string path = std::strcmp(name, "foreign") == 0 ? foreign.path() : name;
        kd_bulletin_row not_owned{};
        Bulletin h;
        h.b.kind = 1;
        h.b.num_final = 7;
        h.b.final_rows = &not_owned;
        h.b.prelim_rows = &not_owned;
        long ierr[1] = {0};
        EXPECT_EQ(read2(path, &h.b, ierr), -1) << name;
        EXPECT_TRUE(has_code(ierr, path == name ? 0 : 2)) << name;
        EXPECT_EQ(h.b.kind, -1) << name;
        EXPECT_EQ(h.b.num_final, 0) << name;
        EXPECT_EQ(h.b.final_rows, nullptr) << name;
        EXPECT_EQ(h.b.prelim_rows, nullptr) << name;
    }
}

// Bulletin B 220 (older layout 2): table 1 from section 1 (UT1R-UTC, UT1R-TAI),
// table 2 from section 2, whose MJD starts again at 53829; section 3 starts a
// third block that is not kept.
TEST(OldBulletin, Layout2PublicBulletin) {
    static double t[KD_OLD_BULLETIN_ROWS][3];
    long ierr[1] = {0};
    ASSERT_EQ(read_old(kdtest::data("bulletinb_IAU1980-220.txt"), t, ierr), 1);
    EXPECT_TRUE(has_code(ierr, 3)); // deprecation warning, always
    EXPECT_FALSE(has_code(ierr, 1));
    EXPECT_EQ(t[0][0], 53829.0); // APR 4 53829 0.10406 0.37271 0.264960 -32.735040
    EXPECT_DOUBLE_EQ(t[0][1], 0.264960);
    EXPECT_DOUBLE_EQ(t[0][2], -32.735040);
    EXPECT_EQ(t[23][0], 53944.0); // JUL 28, last row of section 1
    EXPECT_EQ(t[24][0], 0.0);
    EXPECT_EQ(t[100][0], 53829.0); // APR 4 53829 0.10406 0.37271 0.263951 -1.009
    EXPECT_DOUBLE_EQ(t[100][1], 0.263951);
    EXPECT_EQ(t[151][0], 53880.0); // MAY 25, last row of section 2
    EXPECT_EQ(t[152][0], 0.0);

    // The current-layout reader does not recognise it, which sends callers here.
    Bulletin h;
    EXPECT_EQ(read2(kdtest::data("bulletinb_IAU1980-220.txt"), &h.b, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 2));
}

// The current layout read as layout 1: final values, then the preliminary
// extension (the second block ends the rows), UT1-TAI from TAI - UTC = 34 s.
TEST(OldBulletin, Layout1FromCurrentBulletin) {
    static double t[KD_OLD_BULLETIN_ROWS][3];
    long ierr[1] = {0};
    ASSERT_EQ(read_old(kdtest::data("bulletinb.270"), t, ierr), 1);
    EXPECT_EQ(t[0][0], 55349.0);
    EXPECT_DOUBLE_EQ(t[0][1], -0.0521635);
    EXPECT_DOUBLE_EQ(t[0][2], -0.0521635 - 34.0);
    EXPECT_EQ(t[60][0], 55409.0);
    EXPECT_DOUBLE_EQ(t[60][2], -0.0500127 - 34.0);
    EXPECT_EQ(t[61][0], 0.0);
    for (int k = 100; k < KD_OLD_BULLETIN_ROWS; ++k)
        EXPECT_EQ(t[k][0], 0.0);
}

TEST(OldBulletin, TablesNeverTakeMoreThanTheirRows) {
    std::string s = "    Date    MJD       x       y    UT1R-UTC    UT1R-TAI    dPsi dEpsilon\n";
    char line[128];
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < 130; ++k) {
            std::snprintf(line, sizeof line,
                          "  APR   4  %5d  0.10406 0.37271  0.264960  -32.735040   -54.8    -5.9\n",
                          40000 + k);
            s += line;
        }
    const kdtest::TempFile file(s);
    static double t[KD_OLD_BULLETIN_ROWS][3];
    long ierr[1] = {0};
    ASSERT_EQ(read_old(file.path(), t, ierr), 1);
    EXPECT_EQ(t[99][0], 40099.0);
    EXPECT_EQ(t[199][0], 40099.0);
}

TEST(OldBulletin, ForeignFileWarnsAndFails) {
    const kdtest::TempFile file("nothing to see\n");
    static double t[KD_OLD_BULLETIN_ROWS][3];
    long ierr[1] = {0};
    EXPECT_EQ(read_old(file.path(), t, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 2));
    EXPECT_TRUE(has_code(ierr, 3));
    EXPECT_EQ(read_old("/nonexistent/bulletin", t, ierr), -1);
    EXPECT_TRUE(has_code(ierr, 0));
}

} // namespace
