// Roraz orientation: precession, nine-term nutation, sidereal angle, polar
// motion and LIF against ERFA (an independent implementation of the same IAU
// models), derivatives against central differences, and the rotation of a state.
#include "kelvo_lib_time_conv.h"
#include "kl_frames.h"
#include "kl_model.h"
#include "time_support.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using kelvo::Mat3;
using kelvo::Rotation;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDeg = 0.017453292519943295;

kl_cs_time mjd2000(double t, int scale = KL_SCALE_TDB) {
    return kl_cs_time{scale, KL_CS_MJD2000, t};
}

double max_diff(const Mat3 &a, const double b[3][3]) {
    double d = 0.0;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            d = std::fmax(d, std::fabs(a(i, j) - b[i - 1][j - 1]));
    return d;
}

double max_abs(const Mat3 &a) {
    double d = 0.0;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            d = std::fmax(d, std::fabs(a(i, j)));
    return d;
}

// Nine-term nutation angles of the default model at a time (rad).
void nutation(double t, kl_angle e[3], int order = 0) {
    const kl_cs_time ct = mjd2000(t);
    KL_Sim_Nut_Term(order, &ct, &e[0], &e[1], &e[2]);
}

// Days since 2000-01-01 00:00 spread over the core library's range.
constexpr double kDays[] = {-18000.25, -3652.5, 0.0, 0.5, 1234.5678, 6204.0, 9131.25, 18262.0};

// ERFA takes the same day count as a two-part Julian date.
constexpr double kJd0 = 2451544.5;

// The IAU 1976 angles here are the published ones in degrees (0.6406161 deg
// against ERFA's 2306.2181"): they differ by below 1e-9 rad within 50 years.
TEST(Precession, MatchesIau1976) {
    for (double t : kDays) {
        if (std::fabs(t) > 18262.5) continue;
        Rotation r;
        const kl_cs_time ct = mjd2000(t);
        ASSERT_EQ(KL_Precession(0, &ct, r.get()), r.get());
        double ref[3][3];
        eraPmat76(kJd0, t, ref);
        EXPECT_LT(max_diff(r.r, ref), 1e-9) << t;
        EXPECT_EQ(r.rec.order, 0);
        EXPECT_EQ(r.rec.dim, 3);
    }
    Rotation r; // at J2000.0 the three angles are 0
    const kl_cs_time j2000 = mjd2000(0.5);
    KL_Precession(0, &j2000, r.get());
    const double id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(max_diff(r.r, id), 0.0);
}

// ERFA's nutation matrix from the same nine-term angles: the two products agree
// to second order in the angles (dpsi deps ~ 4e-9 rad).
TEST(Nutation, RotationMatchesTheIau1980MatrixOfTheSameAngles) {
    const double eps0 = 23.439291 * kDeg;
    for (double t : kDays) {
        kl_angle e[3];
        nutation(t, e);
        const double dpsi = e[2].angle / std::sin(eps0);
        EXPECT_NEAR(e[0].angle, dpsi * std::cos(eps0), 1e-18);
        double ref[3][3];
        eraNumat(eps0, dpsi, e[1].angle, ref);
        Rotation r;
        const kl_cs_time ct = mjd2000(t);
        ASSERT_EQ(KL_Nutation_Rotation(nullptr, 0, &ct, r.get()), 0);
        EXPECT_LT(max_diff(r.r, ref), 5e-9) << t;
    }
}

// The nine largest terms carry all but ~1e-6 rad (0.2") of the full IAU 1980
// series.
TEST(Nutation, NineTermsFollowTheFullSeries) {
    for (double t : kDays) {
        kl_angle e[3];
        nutation(t, e);
        double dpsi, deps;
        eraNut80(kJd0, t, &dpsi, &deps);
        EXPECT_NEAR(e[1].angle, deps, 1.5e-6) << t;
        EXPECT_NEAR(e[2].angle / std::sin(23.439291 * kDeg), dpsi, 3e-6) << t;
    }
}

// Mean sidereal angle: the model's polynomial is IAU 1982 GMST from a 0h day
// origin; without its cubic term it stays within 1e-9 rad of eraGmst82.
TEST(SiderealAngle, MeanPartMatchesGmst82) {
    for (double t : kDays) {
        const kl_cs_time ct = mjd2000(t, KL_SCALE_UT1);
        kl_angle g{}, e[3];
        ASSERT_EQ(KL_Sidereal_Angle(nullptr, 0, &ct, &g), 0);
        nutation(t, e);
        const double mean = (g.angle - e[0].angle / kDeg) * kDeg;
        const double diff = std::remainder(mean - eraGmst82(kJd0, t), 2 * M_PI);
        EXPECT_LT(std::fabs(diff), 1e-9) << t;
        EXPECT_GE(g.angle, 0.0);
        EXPECT_LT(g.angle, 360.0);
    }
    const kl_cs_time t0 = mjd2000(0.0, KL_SCALE_UT1);
    kl_angle g{}, e[3];
    KL_Sidereal_Angle(nullptr, 0, &t0, &g);
    nutation(0.0, e);
    EXPECT_NEAR(g.angle - e[0].angle / kDeg, 99.96779469, 1e-12);
}

// The elementary rotations take the sine and cosine of angles below 2^-5 rad
// (nutation, pole, precession) from their series: they must agree with the
// library functions to one unit in the last place, on both sides of the switch.
TEST(ElementaryRotations, SmallAnglesKeepFullPrecision) {
    const double angles[] = {1e-300,  -3.1e-12,      4.8e-7,  -8.3e-5, 1.9e-3, -0.0112,
                             0.03124, -0.0312499999, 0.03125, 0.5,     -2.9};
    for (double a : angles) {
        const double s = std::sin(a), c = std::cos(a), w = 7.3e-5;
        Mat3 m, d;
        KL_Rot_Z(a, m);
        KL_Rot_Z_Rate(a, w, d);
        EXPECT_NEAR(m(1, 1), c, 1.12e-16 * std::fabs(c)) << a;
        EXPECT_NEAR(m(1, 2), s, 2.23e-16 * std::fabs(s)) << a;
        EXPECT_EQ(m(2, 1), -m(1, 2)) << a;
        EXPECT_NEAR(d(1, 1), -s * w, 2.23e-16 * std::fabs(s * w)) << a;
        EXPECT_NEAR(d(1, 2), c * w, 2.23e-16 * std::fabs(c * w)) << a;
        KL_Rot_X(a, m);
        EXPECT_NEAR(m(2, 3), s, 2.23e-16 * std::fabs(s)) << a;
        KL_Rot_Y(a, m);
        EXPECT_NEAR(m(1, 3), -s, 2.23e-16 * std::fabs(s)) << a;
        EXPECT_NEAR(m(3, 3), c, 1.12e-16 * std::fabs(c)) << a;
    }
}

// One instant in the three formats: 2000-01-01 06:00.
TEST(FrameTime, FormatsNameTheSameInstant) {
    const kl_cs_time jd{KL_SCALE_UT1, KL_CS_JULIAN_DAY, 2451544.75};
    const kl_cs_time d50{KL_SCALE_UT1, KL_CS_MJD1950, 18262.25};
    const kl_cs_time d00{KL_SCALE_UT1, KL_CS_MJD2000, 0.25};
    EXPECT_EQ(KL_Cs_time_days(&jd), 0.25);
    EXPECT_EQ(KL_Cs_time_days(&d50), 0.25);
    EXPECT_EQ(KL_Cs_time_days(&d00), 0.25);
    const kl_cs_time bad{KL_SCALE_UT1, 4, 0.25};
    EXPECT_TRUE(std::isnan(KL_Cs_time_days(&bad)));

    Rotation a, b;
    KL_Roraz_Rotation(nullptr, 2, &jd, a.get());
    KL_Roraz_Rotation(nullptr, 2, &d50, b.get());
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(a.r(i, j), b.r(i, j));
            EXPECT_EQ(a.d2r(i, j), b.d2r(i, j));
        }
}

// Rotation functions of one time (s offset from t0 in days), with order.
using RotFn = std::function<void(int order, const kl_cs_time *, kl_rotation *)>;

struct DerivCase {
    const char *name;
    RotFn fn;
    double t0;   // days
    double h;    // step, s
    double tol1; // relative tolerance of dR (of max |dR|)
    double tol2; // relative tolerance of d2R
};

// dR and d2R against (R(t+h) - R(t-h)) / 2h and (R(t+h) - 2R(t) + R(t-h)) / h^2;
// the steps keep the truncation error (of order (w h)^2) and the rounding error
// (eps / h^2) well below the tolerances.
TEST(Derivatives, MatchCentralDifferences) {
    const double lif_ref = 12.5;
    const kl_cs_time lif_epoch = mjd2000(5000.125, KL_SCALE_UT1);
    const DerivCase cases[] = {
        {"precession", [](int o, const kl_cs_time *t, kl_rotation *r) { KL_Precession(o, t, r); },
         3000.0, 20 * 86400.0, 1e-6, 1e-4},
        {"nutation",
         [](int o, const kl_cs_time *t, kl_rotation *r) { KL_Nutation_Rotation(nullptr, o, t, r); },
         3000.0, 0.005 * 86400.0, 1e-5, 1e-3},
        {"equinox",
         [](int o, const kl_cs_time *t, kl_rotation *r) { KL_Equinox_Rotation(nullptr, o, t, r); },
         -700.0, 0.005 * 86400.0, 1e-5, 1e-3},
        {"roraz",
         [](int o, const kl_cs_time *t, kl_rotation *r) { KL_Roraz_Rotation(nullptr, o, t, r); },
         100.25, 10.0, 1e-6, 1e-5},
        {"lif",
         [&](int o, const kl_cs_time *t, kl_rotation *r) {
             KL_Lif_Rotation(nullptr, o, &lif_epoch, t, &lif_ref, r);
         },
         100.25, 10.0, 1e-6, 1e-5},
    };
    for (const DerivCase &c : cases) {
        const double hd = c.h / 86400.0;
        const kl_cs_time t0 = mjd2000(c.t0, KL_SCALE_UT1);
        const kl_cs_time tp = mjd2000(c.t0 + hd, KL_SCALE_UT1);
        const kl_cs_time tm = mjd2000(c.t0 - hd, KL_SCALE_UT1);
        const double h = (tp.time - tm.time) * 86400.0 / 2.0; // the step as represented
        Rotation r0, rp, rm;
        c.fn(2, &t0, r0.get());
        c.fn(0, &tp, rp.get());
        c.fn(0, &tm, rm.get());
        EXPECT_EQ(r0.rec.order, 2) << c.name;
        double e1 = 0.0, e2 = 0.0;
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                const double d1 = (rp.r(i, j) - rm.r(i, j)) / (2 * h);
                const double d2 = (rp.r(i, j) - 2 * r0.r(i, j) + rm.r(i, j)) / (h * h);
                e1 = std::fmax(e1, std::fabs(d1 - r0.dr(i, j)));
                e2 = std::fmax(e2, std::fabs(d2 - r0.d2r(i, j)));
            }
        EXPECT_GT(max_abs(r0.dr), 0.0) << c.name;
        EXPECT_LT(e1, c.tol1 * max_abs(r0.dr)) << c.name;
        EXPECT_LT(e2, c.tol2 * max_abs(r0.d2r)) << c.name;
    }
}

// Nutation angles' rates and accelerations against differences of the angles.
TEST(Derivatives, NutationAnglesMatchCentralDifferences) {
    const double t = 4321.0, h = 0.005; // days
    kl_angle e[3], ep[3], em[3];
    nutation(t, e, 2);
    nutation(t + h, ep);
    nutation(t - h, em);
    const double hs = h * 86400.0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(e[k].order, 2);
        const double d1 = (ep[k].angle - em[k].angle) / (2 * hs);
        const double d2 = (ep[k].angle - 2 * e[k].angle + em[k].angle) / (hs * hs);
        EXPECT_NEAR(e[k].rate, d1, 1e-5 * std::fabs(e[k].rate) + 1e-22) << k;
        EXPECT_NEAR(e[k].acc, d2, 1e-3 * std::fabs(e[k].acc) + 1e-26) << k;
    }
}

// Derivative matrices above the order are left as the caller had them.
TEST(Derivatives, OrderBoundsWhatIsWritten) {
    const kl_cs_time t = mjd2000(2000.0, KL_SCALE_UT1);
    const double lif_ref = 0.0;
    const std::function<void(int, kl_rotation *)> fns[] = {
        [&](int o, kl_rotation *r) { KL_Precession(o, &t, r); },
        [&](int o, kl_rotation *r) { KL_Nutation_Rotation(nullptr, o, &t, r); },
        [&](int o, kl_rotation *r) { KL_Equinox_Rotation(nullptr, o, &t, r); },
        [&](int o, kl_rotation *r) { KL_Roraz_Rotation(nullptr, o, &t, r); },
        [&](int o, kl_rotation *r) { KL_Lif_Rotation(nullptr, o, &t, &t, &lif_ref, r); },
    };
    for (const auto &fn : fns)
        for (int order : {0, 1, 7}) {
            Rotation r;
            r.dr(2, 3) = kNaN;
            r.d2r(2, 3) = kNaN;
            fn(order, r.get());
            EXPECT_EQ(r.rec.order, order == 1 ? 1 : 0);
            EXPECT_EQ(std::isnan(r.dr(2, 3)), order != 1);
            EXPECT_TRUE(std::isnan(r.d2r(2, 3)));
            EXPECT_FALSE(std::isnan(r.r(2, 3)));
        }
}

// LIF at its own epoch with a zero reference angle is the identity; a reference
// angle a turns the frame by -a about Z.
TEST(Lif, AngleIsTheSiderealDifferenceLessTheReference) {
    const kl_cs_time t = mjd2000(777.3, KL_SCALE_UT1);
    Rotation r;
    double ref = 0.0;
    ASSERT_EQ(KL_Lif_Rotation(nullptr, 0, &t, &t, &ref, r.get()), 0);
    EXPECT_NEAR(r.r(1, 1), 1.0, 1e-15);
    EXPECT_NEAR(r.r(1, 2), 0.0, 1e-13);
    ref = 30.0;
    ASSERT_EQ(KL_Lif_Rotation(nullptr, 0, &t, &t, &ref, r.get()), 0);
    EXPECT_NEAR(r.r(1, 1), std::cos(30.0 * kDeg), 1e-12);
    EXPECT_NEAR(r.r(1, 2), -std::sin(30.0 * kDeg), 1e-12);
}

// ---- Polar motion ----------------------------------------------------------

// Three daily records with poles in degrees; UT1 = UTC + 0.25 s.
struct PoleTable {
    std::vector<kt::Row> rows{{6000.0, 37.0, 0.25}, {6001.0, 37.0, 0.25}, {6002.0, 37.0, 0.25}};
    std::vector<kl_pole_record> pole{{1.0e-5, 2.0e-5}, {3.0e-5, 1.0e-5}, {4.0e-5, -2.0e-5}};
    kt::Mirror mirror{rows};
    kt::TimeId id;
    explicit PoleTable(long hold) {
        mirror.data.pole = pole.data();
        mirror.data.hold = hold;
        const double c[14] = {1e-5, 2e-6, -3e-6, 4e-7,   5e-7,   2e-5,   -1e-6,
                              3e-6, 2e-7, -4e-7, 5900.0, 365.25, 5950.0, 435.0};
        for (int i = 0; i < 14; ++i)
            mirror.data.pole_coef[i] = c[i];
        id.init(1, &mirror.data);
    }
    double ut1(int k) const { return rows[k].utc + rows[k].ut1_utc / 86400.0; }
};

struct PoleResult {
    long status;
    double x, y; // deg, from R = Y(-x) X(-y)
    Rotation r;
};

PoleResult polar(kl_time_id *id, double t, int scale = KL_SCALE_UT1) {
    PoleResult p;
    const kl_cs_time ct = mjd2000(t, scale);
    kl_err_struct err;
    p.status = KL_Polar_Motion_Rotation(id, &ct, p.r.get(), &err);
    // R(1,3) = sin x, R(3,2) = sin y cos x for small angles of these rotations.
    p.x = std::asin(p.r.r(1, 3)) / kDeg;
    p.y = std::asin(p.r.r(3, 2) / std::cos(p.x * kDeg)) / kDeg;
    return p;
}

TEST(PolarMotion, MatchesPom00AndHasZeroDerivatives) {
    PoleTable table(1);
    ASSERT_NE(table.id.id.id, nullptr);
    const double t = table.ut1(0) + 0.3;
    PoleResult p = polar(&table.id.id, t);
    ASSERT_EQ(p.status, 0);
    const double x = 1.0e-5 + 0.3 * 2.0e-5, y = 2.0e-5 - 0.3 * 1.0e-5;
    double ref[3][3];
    eraPom00(x * kDeg, y * kDeg, 0.0, ref);
    EXPECT_LT(max_diff(p.r.r, ref), 1e-12); // the factor order differs at x y ~ 1e-13
    EXPECT_EQ(p.r.rec.order, 2);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(p.r.dr(i, j), 0.0);
            EXPECT_EQ(p.r.d2r(i, j), 0.0);
        }
}

// Where the pole comes from along the table, with the hold-last flag.
TEST(PolarMotion, PoleAlongTheTable) {
    PoleTable table(1);
    struct Case {
        const char *what;
        double t;
        double x, y;
    } cases[] = {
        {"first knot", table.ut1(0), 1.0e-5, 2.0e-5},
        {"inside the last interval", table.ut1(1) + 0.75, 3.75e-5, -1.25e-5},
        {"last knot", table.ut1(2), 4.0e-5, -2.0e-5},
        {"before the table", table.ut1(0) - 10.0, 1.0e-5, 2.0e-5},
        {"after the table, held", table.ut1(2) + 3.0, 4.0e-5, -2.0e-5},
    };
    for (const Case &c : cases) {
        PoleResult p = polar(&table.id.id, c.t);
        ASSERT_EQ(p.status, 0) << c.what;
        EXPECT_NEAR(p.x, c.x, 1e-15) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-15) << c.what;
    }
    // Before the table the first record is taken as it is.
    PoleResult p = polar(&table.id.id, table.ut1(0) - 1.0);
    double ref[3][3];
    Mat3 y, x, r;
    KL_Rot_Y(-1.0e-5 * kDeg, y);
    KL_Rot_X(-2.0e-5 * kDeg, x);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            ref[i - 1][j - 1] = y(i, 1) * x(1, j) + y(i, 2) * x(2, j) + y(i, 3) * x(3, j);
    EXPECT_EQ(max_diff(p.r.r, ref), 0.0);
}

// After the table without the hold-last flag: the Bulletin A formula at the UTC
// time that the time id gives.
TEST(PolarMotion, BulletinAFormulaAfterTheTable) {
    PoleTable table(0);
    const double t = table.ut1(2) + 5.5;
    long fmt = 0, in = KL_REF_UT1, out = KL_REF_UTC, ierr[1];
    double ut1 = t, u = 0.0;
    ASSERT_GE(kl_time_processing_to_processing(&table.id.id, &fmt, &in, &ut1, &fmt, &out, &u, ierr),
              0);
    const double *c = table.mirror.data.pole_coef;
    const double A = 2 * M_PI * (u - c[10]) / c[11], C = 2 * M_PI * (u - c[12]) / c[13];
    const double x = c[0] + c[1] * cos(A) + c[2] * sin(A) + c[3] * cos(C) + c[4] * sin(C);
    const double y = c[5] + c[6] * cos(A) + c[7] * sin(A) + c[8] * cos(C) + c[9] * sin(C);
    PoleResult p = polar(&table.id.id, t);
    ASSERT_EQ(p.status, 0);
    EXPECT_NEAR(p.x, x, 1e-15);
    EXPECT_NEAR(p.y, y, 1e-15);
}

// Refused inputs stop before the output is touched.
TEST(PolarMotion, RefusedInputsLeaveTheOutput) {
    PoleTable table(1);
    kl_time_id empty{nullptr};
    kt::Mirror no_pole{{{6000.0, 37.0, 0.0}, {6001.0, 37.0, 0.0}}};
    kt::TimeId without(1, &no_pole.data);
    // A table whose pole records were never made.
    kl_pole_record *saved = without.rec()->pole;
    without.rec()->pole = nullptr;
    struct Case {
        const char *what;
        kl_time_id *id;
        int scale;
        int format;
        long code;
    } cases[] = {
        {"TAI time", &table.id.id, KL_SCALE_TAI, KL_CS_MJD2000, 0},
        {"UTC time", &table.id.id, KL_SCALE_UTC, KL_CS_MJD2000, 0},
        {"TDB time", &table.id.id, KL_SCALE_TDB, KL_CS_MJD2000, 0},
        {"no time id", &empty, KL_SCALE_UT1, KL_CS_MJD2000, 1},
        {"NULL time id", nullptr, KL_SCALE_UT1, KL_CS_MJD2000, 1},
        {"no pole records", &without.id, KL_SCALE_UT1, KL_CS_MJD2000, 1},
        {"unknown format", &table.id.id, KL_SCALE_UT1, 9, 1},
    };
    for (const Case &c : cases) {
        Rotation r;
        r.r(1, 1) = kNaN;
        r.rec.order = -3;
        const kl_cs_time t{c.scale, c.format, 6001.0};
        kl_err_struct err;
        EXPECT_EQ(KL_Polar_Motion_Rotation(c.id, &t, r.get(), &err), -1) << c.what;
        int32_t found = 0;
        KL_Check_Err(174, c.code, &err, &found);
        EXPECT_EQ(found, 1) << c.what;
        EXPECT_TRUE(std::isnan(r.r(1, 1))) << c.what;
        EXPECT_EQ(r.rec.order, -3) << c.what;
    }
    without.rec()->pole = saved;
}

// ---- Rotating a state --------------------------------------------------------

// The rotated state is the derivative of R(t) r(t): checked against central
// differences of the rotated positions of a state moving with constant
// acceleration.
TEST(RotateState, VelocityAndAccelerationFollowFromTheRotatedPosition) {
    const double r0[3] = {7.0e6, -1.2e6, 3.3e5}, v0[3] = {-100.0, 7500.0, 20.0},
                 a0[3] = {-7.5, 1.3, -0.4};
    auto state_at = [&](double s, kelvo::CsState &st) {
        for (int i = 0; i < 3; ++i) {
            st.p[i + 1] = r0[i] + v0[i] * s + 0.5 * a0[i] * s * s;
            st.v[i + 1] = v0[i] + a0[i] * s;
            st.a[i + 1] = a0[i];
        }
        st.s.vec.order = 2;
    };
    // Near the day origin the rotation time is exact to 1e-11 s; h = 0.1 s keeps
    // the truncation (h^2 / 6 times 3 w a, ~3e-6 m/s) below the tolerance.
    const double t0 = 0.5, h = 0.1; // days, s
    auto rotated = [&](double s, kelvo::CsState &out) {
        kelvo::CsState in;
        state_at(s, in);
        Rotation r;
        const kl_cs_time t = mjd2000(t0 + s / 86400.0, KL_SCALE_UT1);
        KL_Roraz_Rotation(nullptr, 2, &t, r.get());
        KL_Rotate_State(in.get(), r.get(), out.get());
    };
    kelvo::CsState c, p, m;
    rotated(0.0, c);
    rotated(h, p);
    rotated(-h, m);
    EXPECT_EQ(c.s.vec.order, 2);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(c.v[i], (p.p[i] - m.p[i]) / (2 * h), 1e-5);
        EXPECT_NEAR(c.a[i], (p.p[i] - 2 * c.p[i] + m.p[i]) / (h * h), 1e-4);
    }
    // Rotating in place gives the same state.
    kelvo::CsState in;
    state_at(0.0, in);
    Rotation r;
    const kl_cs_time t = mjd2000(t0, KL_SCALE_UT1);
    KL_Roraz_Rotation(nullptr, 2, &t, r.get());
    EXPECT_EQ(KL_Rotate_State(in.get(), r.get(), in.get()), in.get());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(in.p[i], c.p[i]);
        EXPECT_EQ(in.v[i], c.v[i]);
        EXPECT_EQ(in.a[i], c.a[i]);
    }
}

TEST(RotateState, OutputOrderIsTheLowerOfTheTwo) {
    const int table[3][3] = {{0, 0, 0}, {0, 1, 1}, {0, 1, 2}};
    const kl_cs_time t = mjd2000(10.0, KL_SCALE_UT1);
    for (int so = 0; so <= 2; ++so)
        for (int ro = 0; ro <= 2; ++ro) {
            Rotation r;
            KL_Roraz_Rotation(nullptr, ro, &t, r.get());
            kelvo::CsState in(TRUE_DATE, so), out(0, 0);
            in.p[1] = in.v[2] = in.a[3] = 1.0;
            out.v[1] = out.a[1] = kNaN;
            KL_Rotate_State(in.get(), r.get(), out.get());
            const int want = table[so][ro];
            EXPECT_EQ(out.s.vec.order, want) << so << ro;
            EXPECT_EQ(std::isnan(out.v[1]), want < 1) << so << ro;
            EXPECT_EQ(std::isnan(out.a[1]), want < 2) << so << ro;
            EXPECT_EQ(out.s.frame, 0); // left to the caller
        }
}

} // namespace
