// Euler-angle rotation matrices and the IAU 1976 precession matrix.
#include "kl_series.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

double max_diff(const double a[3][3], const double b[3][3]) {
    double d = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            d = std::fmax(d, std::fabs(a[i][j] - b[i][j]));
    return d;
}

// The same sequence built from ERFA's frame rotations (eraRx/Ry/Rz turn R into
// Rn R, the convention of the system); an unknown character stops it.
void erfa_sequence(const std::string &order, const double ang[3], double r[3][3]) {
    eraIr(r);
    for (std::size_t n = 0; n < order.size() && n < 3; ++n) {
        const char c = order[n];
        if (c == 'X' || c == 'x' || c == '1')
            eraRx(ang[n], r);
        else if (c == 'Y' || c == 'y' || c == '2')
            eraRy(ang[n], r);
        else if (c == 'Z' || c == 'z' || c == '3')
            eraRz(ang[n], r);
        else
            break;
    }
}

// Every axis, the digit and lower-case spellings, and a stop character in
// positions 1, 2 and 3. ERFA forms the same products with the zero terms left
// out, which changes nothing: agreement to 1e-15 (a few ulp of 1) is expected.
TEST(SeriesDeuler, MatchesErfaRotationProducts) {
    const char *orders[] = {"XYZ", "zxz", "213", "ZyX", "ZQ",  "Y",   ".XY",
                            "X.Z", "YX!", "",    "123", "yxz", "3z2", "ZZZZ"};
    const double ang[3] = {0.3, -1.1, 2.5};
    for (const char *o : orders) {
        double got[3][3], want[3][3];
        EXPECT_EQ(KL_SlaDeuler(o, ang[0], ang[1], ang[2], got), 0) << o;
        erfa_sequence(o, ang, want);
        EXPECT_LE(max_diff(got, want), 1e-15) << "order \"" << o << "\"";
    }
    double got[3][3], id[3][3];
    eraIr(id);
    KL_SlaDeuler(nullptr, 1.0, 2.0, 3.0, got);
    EXPECT_EQ(max_diff(got, id), 0.0) << "no order text is the identity";
}

// The published check value, written to 16 digits (measured agreement 1.1e-16).
TEST(SeriesDeuler, PublishedCheckValue) {
    const double want[3][3] = {{-0.1681574770810878, 0.1981362273264315, 0.9656423242187410},
                               {-0.2285369373983370, 0.9450659587140423, -0.2337117924378156},
                               {-0.9589024617479674, -0.2599853247796050, -0.1136384607117296}};
    double got[3][3];
    KL_SlaDeuler("YZY", 2.345, -0.333, 2.222, got);
    EXPECT_LE(max_diff(got, want), 1e-15);
}

TEST(SeriesPrec, PublishedCheckValue) {
    const double want[3][3] = {{9.999257249850045e-1, -1.117719859160180e-2, -4.859500474027002e-3},
                               {1.117719858025860e-2, 9.999375327960091e-1, -2.716114374174549e-5},
                               {4.859500500117173e-3, -2.715647545167383e-5, 9.999881921889954e-1}};
    double got[3][3];
    EXPECT_EQ(KL_SlaPrec(1925.0, 1975.0, got), 0);
    EXPECT_LE(max_diff(got, want), 1e-15);
}

// ERFA's IAU 1976 precession from J2000 (eraPmat76) and between two epochs
// (eraPrec76 angles composed as Rz(-z) Ry(theta) Rz(-zeta)), years 0 to 4000:
// the same polynomials, so agreement to 1e-15 per element (rounding only).
TEST(SeriesPrec, MatchesErfaOverFourMillennia) {
    for (double year = 0.0; year <= 4000.0; year += 137.0) {
        const double mjd = 51544.5 + (year - 2000.0) * 365.25;
        double got[3][3], want[3][3];
        KL_SlaPrec(2000.0, year, got);
        eraPmat76(2400000.5, mjd, want);
        EXPECT_LE(max_diff(got, want), 1e-15) << "J2000 to " << year;

        const double year1 = 4000.0 - 0.73 * year;
        const double mjd1 = 51544.5 + (year1 - 2000.0) * 365.25;
        double zeta, z, theta;
        eraPrec76(2400000.5, mjd, 2400000.5, mjd1, &zeta, &z, &theta);
        eraIr(want);
        eraRz(-zeta, want);
        eraRy(theta, want);
        eraRz(-z, want);
        KL_SlaPrec(year, year1, got);
        EXPECT_LE(max_diff(got, want), 1e-15) << year << " to " << year1;

        // There and back again is the identity.
        double back[3][3], prod[3][3], id[3][3];
        KL_SlaPrec(year1, year, back);
        eraRxr(back, got, prod);
        eraIr(id);
        EXPECT_LE(max_diff(prod, id), 1e-15) << year << " and back";
    }
}

} // namespace
