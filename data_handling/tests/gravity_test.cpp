// Gravity-field coefficient files: counting, reading and the tide-system correction.
#include "kd_gravity.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Matrix {
    kd_gravity_coefficients m = nullptr;
    int rows = 0;
    ~Matrix() {
        if (m == nullptr) return;
        for (int i = 0; i < rows; ++i)
            free(m[i]);
        free(m);
    }
};

const std::string kFixture = kdtest::slurp(kdtest::data("gravity_tidefree.txt"));

TEST(Gravity, CountSkipsCommentsAttributesAndEmptyLines) {
    int status = 9;
    EXPECT_EQ(
        KD_Count_gravity_coefficient_rows(kdtest::data("gravity_tidefree.txt").c_str(), &status),
        3);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(KD_Count_gravity_coefficient_rows("/nonexistent/gravity.txt", &status), 0);
    EXPECT_EQ(status, -1);
}

// The first row's C20 drops by 9.3324e-9 / sqrt(5) = 4.173576e-9 (normalised) or
// by 9.3324e-9 (unnormalised); "tidefree no" leaves it alone. The other rows and
// the unrecognised attribute line "model ..." do not move.
TEST(Gravity, LoadAppliesThePermanentTideToC20) {
    struct Case {
        const char *normalized;
        const char *tidefree;
        double drop;
        short flag;
    } cases[] = {
        {"yes", "yes", 9.3324e-9 / std::sqrt(5.0), 1},
        {"no", "yes", 9.3324e-9, 0},
        {"yes", "no", 0.0, 1},
    };
    for (const Case &c : cases) {
        std::string text =
            kdtest::replaced(kFixture, "normalized yes", std::string("normalized ") + c.normalized);
        text = kdtest::replaced(text, "tidefree yes", std::string("tidefree ") + c.tidefree);
        kdtest::TempFile f(text);
        Matrix g;
        short flag = -1;
        int status = 9;
        g.m = KD_Load_gravity_coefficients(f.path(), 2, 2, &flag, &g.rows, &status);
        ASSERT_NE(g.m, nullptr) << c.normalized << c.tidefree;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(flag, c.flag);
        ASSERT_EQ(g.rows, 3);
        EXPECT_EQ(g.m[0][0], 2.0);
        EXPECT_EQ(g.m[0][1], 0.0);
        EXPECT_DOUBLE_EQ(g.m[0][2], -4.84165143790815e-04 - c.drop);
        EXPECT_EQ(g.m[1][1], 1.0);
        EXPECT_DOUBLE_EQ(g.m[1][3], 1.38441389137979e-09);
        EXPECT_DOUBLE_EQ(g.m[2][2], 2.43938357328313e-06);
    }
    EXPECT_NEAR(9.3324e-9 / std::sqrt(5.0), 4.173576e-9, 5e-16);
}

// A field from degree 0 begins with C00 = 1 and the degree-1 rows: the
// correction still goes to C20 and C00 stays 1; a field without a (2, 0) row
// is loaded unchanged.
TEST(Gravity, PermanentTideGoesToTheDegreeTwoZonalRow) {
    kdtest::TempFile from0("normalized yes\ntidefree yes\n0 0 1.0 0.0\n1 0 0.0 0.0\n"
                           "1 1 0.0 0.0\n2 0 -4.84165371736e-04 0.0\n");
    Matrix g;
    short flag = -1;
    int status = 9;
    g.m = KD_Load_gravity_coefficients(from0.path(), 2, 0, &flag, &g.rows, &status);
    ASSERT_NE(g.m, nullptr);
    ASSERT_EQ(g.rows, 4);
    EXPECT_EQ(g.m[0][2], 1.0);
    EXPECT_EQ(g.m[3][2], -4.84165371736e-04 - 9.3324e-9 / std::sqrt(5.0));

    kdtest::TempFile no20("normalized no\ntidefree yes\n3 0 1.5e-6 0.0\n");
    Matrix h;
    h.m = KD_Load_gravity_coefficients(no20.path(), 3, 0, &flag, &h.rows, &status);
    ASSERT_NE(h.m, nullptr);
    ASSERT_EQ(h.rows, 1);
    EXPECT_EQ(h.m[0][2], 1.5e-6);
}

TEST(Gravity, DegreeOrOrderOutsideTheFieldStillLoadsWithStatusOne) {
    kdtest::TempFile f(kFixture);
    const int cases[][2] = {{1, 0}, {2, 3}};
    for (const auto &c : cases) {
        Matrix g;
        short flag = -1;
        int status = 9;
        g.m = KD_Load_gravity_coefficients(f.path(), c[0], c[1], &flag, &g.rows, &status);
        ASSERT_NE(g.m, nullptr);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(g.rows, 3);
    }
}

// Each file fails with status -1 and no matrix.
TEST(Gravity, RefusedFiles) {
    const std::string cases[] = {
        kdtest::replaced(kFixture, "tidefree yes\n", ""),                 // attribute missing
        kdtest::replaced(kFixture, "normalized yes", "normalized y"),     // neither yes nor no
        kdtest::replaced(kFixture, "   2   1  -2.06", "   2   x  -2.06"), // word not a number
        kdtest::replaced(kFixture, "   2   2   2.43938357328313e-06  -1.40027370385934e-06",
                         "   2   2   2.43938357328313e-06"), // three numbers only
    };
    for (const std::string &text : cases) {
        kdtest::TempFile f(text);
        int rows = -1;
        short flag = -1;
        int status = 9;
        EXPECT_EQ(KD_Load_gravity_coefficients(f.path(), 2, 2, &flag, &rows, &status), nullptr)
            << text;
        EXPECT_EQ(status, -1);
    }
    int rows = -1;
    short flag = -1;
    int status = 9;
    EXPECT_EQ(KD_Load_gravity_coefficients("/nonexistent/g.txt", 2, 2, &flag, &rows, &status),
              nullptr);
    EXPECT_EQ(status, -1);
}

// A word that begins with a number reads as that number; words after the fourth
// are ignored; a later attribute line of the same name wins; an overlong
// attribute value is cut to its 31 characters instead of overrunning.
TEST(Gravity, ReadRowsAndAttributes) {
    const std::string long_value(40, 'v');
    kdtest::TempFile f("tidefree no\n3 1 1.5e-7abc 2.5 extra words\ntidefree yes\nnote " +
                       long_value + "\n");
    const char *names[] = {"tidefree", "note"};
    char values[2][KD_GRAVITY_ATTR_SIZE] = {"", ""};
    double row[4] = {0, 0, 0, 0};
    double *rows[1] = {row};
    int status = 9;
    EXPECT_EQ(KD_Read_gravity_coefficient_rows(f.path(), names, 2, 1, 4, values, rows, &status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(row[0], 3.0);
    EXPECT_EQ(row[2], 1.5e-7);
    EXPECT_EQ(row[3], 2.5);
    // Reading stops once the requested rows are stored: the later lines are not seen.
    EXPECT_STREQ(values[0], "no");
    EXPECT_STREQ(values[1], "");

    int n = 0;
    EXPECT_EQ(KD_Read_gravity_coefficient_rows(f.path(), names, 2, 2, 4, values, rows, &n), 0);
    EXPECT_STREQ(values[0], "yes");
    EXPECT_EQ(std::string(values[1]), std::string(31, 'v'));
}

// The published EGM96 field, degrees 2 to 21: (n + 1) rows per degree, 250 rows in
// all, in file order. Values spot-checked against the file's text; C20 is given
// tide-free and comes back zero-tide (4.173576e-9 lower, the field being
// normalised).
TEST(Gravity, LoadsThePublishedEgm96Field) {
    Matrix g;
    short flag = -1;
    int status = 9;
    g.m = KD_Load_gravity_coefficients(kdtest::data("egm96.grv").c_str(), 10, 10, &flag, &g.rows,
                                       &status);
    ASSERT_NE(g.m, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(flag, 1);
    ASSERT_EQ(g.rows, 250);
    struct Row {
        int index;
        double n, m, c, s;
    } rows[] = {
        {0, 2, 0, -0.484165371736e-03 - 9.3324e-9 / std::sqrt(5.0), 0.0},
        {4, 3, 1, 0.202998882184e-05, 0.248513158716e-06},
        {36, 8, 3, -0.191877757009e-07, -0.863454445021e-07},
        {62, 10, 10, 0.100538634409e-06, -0.240148449520e-07},
        {228, 21, 0, 0.587820252575e-08, 0.0},
        {249, 21, 21, 0.830374873932e-08, -0.375546121742e-08},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(g.m[r.index][0], r.n) << r.index;
        EXPECT_EQ(g.m[r.index][1], r.m) << r.index;
        EXPECT_DOUBLE_EQ(g.m[r.index][2], r.c) << r.index;
        EXPECT_DOUBLE_EQ(g.m[r.index][3], r.s) << r.index;
    }
    EXPECT_NEAR(g.m[0][2], -4.84169545312e-04, 1e-15);
}

// A file that holds its attributes and no data row loads as an empty field: the
// attribute lines are still read when no row is asked for.
TEST(Gravity, FileWithoutDataRowsGivesAnEmptyField) {
    kdtest::TempFile f("# no coefficients\nnormalized no\ntidefree yes\n");
    Matrix g;
    short flag = -1;
    int status = 9;
    g.m = KD_Load_gravity_coefficients(f.path(), 2, 2, &flag, &g.rows, &status);
    ASSERT_NE(g.m, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g.rows, 0);
    EXPECT_EQ(flag, 0);

    const char *names[] = {"tidefree"};
    char values[1][KD_GRAVITY_ATTR_SIZE] = {""};
    int st = 9;
    EXPECT_EQ(KD_Read_gravity_coefficient_rows(f.path(), names, 1, 0, 4, values, nullptr, &st), 0);
    EXPECT_STREQ(values[0], "yes");
}

} // namespace
