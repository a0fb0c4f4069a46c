// Activity index tables: the ".sga" reader line by line, the shipped index
// files, and the value and three-month mean of a table at a time.
#include "ko_precise_config.h"
#include "ko_propag.h"
#include "orbit_support.h"
#include "temp_file_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Mean length of a month, about 30.43685 days. The expected values below place entry k of a table
// at begin + k * kMonth, so the spacing is even and not that of the calendar.
constexpr double kMonth = 365.2422 / 12.0; // days

struct SgaFile : ko_test::TempFile {
    explicit SgaFile(const std::string &text) : TempFile(text, ".sga") {}
};

// The starting values are ones that the expectations can tell from loaded data: -7.0 in begin or
// def means that no attribute line set it, and a count of -1 means that the load did not report
// one.
struct Loaded {
    long status = 0;
    double begin = -7.0, def = -7.0; // the caller's values, kept until set
    double values[KO_INDEX_TABLE_SIZE] = {};
    long count = -1;
    std::string out;
};

// Standard output is captured around the single call, so out holds just what the loader printed,
// and the capture ends before a caller's failed expectation prints anything.
Loaded load(const std::string &path) {
    Loaded l;
    testing::internal::CaptureStdout();
    l.status = KO_CENV_indextab_load(path.c_str(), &l.begin, &l.def, l.values, &l.count);
    l.out = testing::internal::GetCapturedStdout();
    return l;
}

TEST(IndexTable, ShippedFilesLoad) {
    const struct {
        const char *name;
        double def, first;
    } files[] = {
        {"ap_ozu_ecss_jan2000_mean.sga", 10.0, 13.0},
        {"f107_ozu_ecss_jan2000_mean.sga", 108.2, 158.1},
    };
    for (const auto &f : files) {
        const Loaded l = load(ko_test::data(f.name));
        ASSERT_EQ(l.status, 0) << f.name << l.out;
        EXPECT_EQ(l.out, "");
        // Twenty full years of 12 months plus one more January: 20 * 12 + 1 = 241.
        EXPECT_EQ(l.count, 241) << f.name; // 2000-01 to 2020-01
        EXPECT_EQ(l.begin, 0.0) << f.name;
        EXPECT_EQ(l.def, f.def) << f.name;
        EXPECT_EQ(l.values[0], f.first) << f.name;
        for (long i = 0; i < l.count; ++i)
            EXPECT_GT(l.values[i], 0.0) << f.name << " " << i;
    }
}

TEST(IndexTable, EachKindOfLine) {
    // For a refused file the count stays at -1, even where a good row follows or precedes the bad
    // item. The length limit leaves out the newline: "2000 1 13.0" is 11 characters, so 116 blanks
    // make 127, which is accepted, and 117 make 128, which is refused.
    const struct {
        const char *what;
        std::string text;
        long status, count;
        double begin, def, first;
        const char *line;
    } cases[] = {
        {"comments, attributes, rows and an empty line",
         "# c\nbegindate 31.5\ndefault 12.5\n2000 1 13.0\n\n   \n2000 2 15.4\r\n", 0, 2, 31.5, 12.5,
         13.0, ""},
        {"no attribute lines: the caller's values", "2000 1 13.0\n", 0, 1, -7.0, -7.0, 13.0, ""},
        {"default 0 is allowed", "default 0\n", 0, 0, -7.0, 0.0, 0.0, ""},
        {"negative default", "default -1.0\n2000 1 13.0\n", -1, -1, -7.0, -7.0, 0.0,
         "Unrecognised attribute value in data file"},
        {"other attribute", "enddate 40.0\n", -1, -1, -7.0, -7.0, 0.0,
         "Unrecognised attribute in data file"},
        {"attribute without its number", "begindate\n", -1, -1, -7.0, -7.0, 0.0,
         "Missing item in data file"},
        {"row of two integers", "2000 1\n", -1, -1, -7.0, -7.0, 0.0, "Missing item in data file"},
        {"row of one item", "2000\n", -1, -1, -7.0, -7.0, 0.0, "Missing item in data file"},
        {"row not numeric", "*\n", -1, -1, -7.0, -7.0, 0.0, "Missing item in data file"},
        {"line over 127 characters", "2000 1 13.0" + std::string(117, ' ') + "\n", -1, -1, -7.0,
         -7.0, 0.0, "Line too long in data file"},
        {"line of 127 characters", "2000 1 13.0" + std::string(116, ' ') + "\n", 0, 1, -7.0, -7.0,
         13.0, ""},
    };
    for (const auto &c : cases) {
        const SgaFile f(c.text);
        const Loaded l = load(f.str());
        EXPECT_EQ(l.status, c.status) << c.what;
        EXPECT_EQ(l.count, c.count) << c.what;
        // The begin, def and first columns count only for accepted files; in the refused cases
        // they are fillers and are not compared.
        if (c.status == 0) {
            EXPECT_EQ(l.begin, c.begin) << c.what;
            EXPECT_EQ(l.def, c.def) << c.what;
            // A file with no rows is valid, and then values[0] holds only its initial zero.
            if (c.count > 0) {
                EXPECT_EQ(l.values[0], c.first) << c.what;
            }
            EXPECT_EQ(l.out, "") << c.what;
        } else {
            // The comparison is of the whole output, so a second message would fail the case too.
            EXPECT_EQ(l.out, std::string("Function <KO_CENV_indextab_load>: ") + c.line + "\n")
                << c.what;
        }
    }
    const Loaded missing = load("/nonexistent/ap.sga");
    EXPECT_EQ(missing.status, -1);
    EXPECT_EQ(missing.out, "Function <KO_CENV_indextab_load>: Could not open data file\n");
}

// A table holds 300 values: the 301st row is refused, not written past it.
TEST(IndexTable, MoreThanThreeHundredRowsAreRefused) {
    std::string rows;
    // Every row carries the same year and month, yet each takes its own entry: position comes from
    // row order, not from the date columns. The value i identifies the entry it should land in.
    for (int i = 0; i < KO_INDEX_TABLE_SIZE; ++i)
        rows += "2000 1 " + std::to_string(i) + "\n";
    // The temporary SgaFile lives until the end of the full expression, so its destructor runs
    // only after load has returned.
    const Loaded full = load(SgaFile(rows).str());
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.count, KO_INDEX_TABLE_SIZE);
    EXPECT_EQ(full.values[KO_INDEX_TABLE_SIZE - 1], KO_INDEX_TABLE_SIZE - 1.0);
    const Loaded over = load(SgaFile(rows + "2025 1 7.0\n").str());
    EXPECT_EQ(over.status, -1);
    EXPECT_EQ(over.out, "Function <KO_CENV_indextab_load>: Too many values in data file\n");
}

TEST(IndexTable, InterpolationBetweenMonths) {
    // The steps are uneven (30, 30, 60), so interpolating in the wrong interval gives a different
    // number.
    const double v[] = {100.0, 130.0, 160.0, 220.0};
    const double begin = 20.0, def = 55.0;
    double out = 0.0;
    // Four values bound three intervals, so only entries 0 to 2 are checked as exact nodes; from
    // the last one on there is no next value to interpolate towards.
    for (long k = 0; k < 3; ++k) {
        ASSERT_EQ(KO_CENV_indextab_interpol(begin + k * kMonth, begin, def, v, 4, &out), 0);
        EXPECT_NEAR(out, v[k], 1e-9) << k;
    }
    // Half-way through month 2: the mean of values 2 and 3.
    ASSERT_EQ(KO_CENV_indextab_interpol(begin + 2.5 * kMonth, begin, def, v, 4, &out), 0);
    EXPECT_NEAR(out, 190.0, 1e-9);
    // Before the begin date, at and after the last value: the default.
    for (double t : {begin - 1e-6, begin + 3 * kMonth + 1e-6, begin + 100 * kMonth, -1e300}) {
        // The 1e-6 day margins keep rounding from moving a time across the table's edge. At -1e300
        // the month number does not fit a long, so the range has to be settled before any
        // conversion to an integer.
        ASSERT_EQ(KO_CENV_indextab_interpol(t, begin, def, v, 4, &out), 0);
        EXPECT_EQ(out, def) << t;
    }
    // A table of one value always gives the default.
    ASSERT_EQ(KO_CENV_indextab_interpol(begin + 0.1, begin, def, v, 1, &out), 0);
    EXPECT_EQ(out, def);
    // Refused input: no table, a time that is not a number, and a count one above the table's
    // capacity.
    EXPECT_EQ(KO_CENV_indextab_interpol(begin, begin, def, nullptr, 4, &out), -1);
    EXPECT_EQ(KO_CENV_indextab_interpol(std::nan(""), begin, def, v, 4, &out), -1);
    EXPECT_EQ(KO_CENV_indextab_interpol(begin, begin, def, v, KO_INDEX_TABLE_SIZE + 1, &out), -1);
}

TEST(IndexTable, ThreeMonthMeanMixesInTheDefault) {
    const double v[] = {100.0, 130.0, 160.0, 220.0};
    const double begin = 20.0, def = 55.0;
    // The mean takes the month containing the time and the two before it, with the default
    // standing in for each month outside the table. At 1.5 months that is (130 + 100 + 55) / 3 =
    // 95, using the whole monthly values without interpolation. At 3.5 the last value, 220, still
    // counts, whereas interpolation there returns the default.
    const struct {
        // Time since begin in units of kMonth; the halves keep each case well away from a month
        // boundary.
        double months;
        double mean;
    } cases[] = {
        {0.5, (100.0 + 2 * def) / 3},     // first month: twice the default
        {1.5, (130.0 + 100.0 + def) / 3}, // second month
        {3.5, (220.0 + 160.0 + 130.0) / 3},
        {4.5, (def + 220.0 + 160.0) / 3}, // past the table
        {-0.5, def},
    };
    for (const auto &c : cases) {
        double out = 0.0;
        ASSERT_EQ(KO_CENV_indextab_average(begin + c.months * kMonth, begin, def, v, 4, &out), 0);
        EXPECT_NEAR(out, c.mean, 1e-12) << c.months;
    }
    double out = 0.0;
    EXPECT_EQ(KO_CENV_indextab_average(begin, begin, def, nullptr, 4, &out), -1);
    EXPECT_EQ(KO_CENV_indextab_average(std::nan(""), begin, def, v, 4, &out), -1);
}

} // namespace
