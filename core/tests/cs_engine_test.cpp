// Frame engine: the chain mean-of-2000 to Roraz-fixed against ERFA's
// primitives, TEME against Z(GMST), round trips, derivatives against central
// differences, time preparation (UT1, TDB, LIF), checks and warnings.
#include "frames_oracle.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_time_conv.h"
#include "kelvo_lib_time_init.h"
#include "kl_change_cs.h"
#include "kl_frames.h"
#include "kl_model.h"
#include "kl_time_conv.h"
#include "time_support.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using kelvo::CsState;

using kf::kDeg;
using kf::kJd0;
using kf::mat_vec;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The daily records of the shared frame oracle, with LIF data on by default
// (LIF from 6003.25 UTC at 40 deg).
struct Fixture : kf::Times {
    explicit Fixture(long lif_flag = 1) : kf::Times(lif_flag) {}
    double to_ut1(long ref, double t) { return convert(ref, t, KL_REF_UT1); }
};

CsState state(int frame, int order, const double p[3], const double v[3] = nullptr,
              const double a[3] = nullptr) {
    CsState s(frame, order);
    for (int i = 0; i < 3; ++i) {
        s.p[i + 1] = p[i];
        s.v[i + 1] = v ? v[i] : 0.0;
        s.a[i + 1] = a ? a[i] : 0.0;
    }
    return s;
}

long change(kl_time_id *tid, int order, kl_cs_time t, const CsState &in, int to, CsState &out,
            kl_err_struct *err = nullptr) {
    kl_err_struct local;
    return KL_Change_CoordinateSystem(nullptr, tid, order, &t, in.get(), to, out.get(),
                                      err ? err : &local);
}

bool stored(const kl_err_struct &e, long code) {
    int32_t found = 0;
    KL_Check_Err(47, code, &e, &found);
    return found == 1;
}

TEST(ChangeCs, MeanOf2000ToRorazFixedMatchesTheErfaChain) {
    Fixture f;
    const double p[3] = {4.2e6, -5.1e6, 2.3e6};
    for (double utc : {6000.0, 6001.37, 6004.5, 6009.99}) {
        CsState in = state(GEO_MEAN_2000, 0, p), out;
        ASSERT_EQ(change(&f.time.id, 0, {KL_SCALE_UTC, KL_CS_MJD2000, utc}, in, RORAZ_FIXED, out),
                  0);
        const double ut1 = f.to_ut1(KL_REF_UTC, utc);
        double c[3][3], ref[3];
        kf::fixed_from_mean2000(ut1, c);
        mat_vec(c, p, ref);
        const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(out.p[j + 1] / r, ref[j] / r, 1e-8) << utc;
        EXPECT_EQ(out.s.frame, RORAZ_FIXED);
    }
}

// Z(GMST) takes TEME to the pseudo-Roraz-fixed frame (the TEME definition of
// the SGP4 papers): TEME is true of date turned by the equation of the equinoxes.
TEST(ChangeCs, TemeToPseudoFixedIsTheMeanSiderealRotation) {
    Fixture f;
    const double p[3] = {-2.0e6, 6.1e6, 1.4e6};
    const double ut1 = 6005.123;
    CsState in = state(TEME, 0, p), out;
    ASSERT_EQ(
        change(&f.time.id, 0, {KL_SCALE_UT1, KL_CS_MJD2000, ut1}, in, PSEUDO_RORAZ_FIXED, out), 0);
    double r3[3][3], ref[3];
    eraIr(r3);
    eraRz(eraGmst82(kJd0, ut1), r3);
    mat_vec(r3, p, ref);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(out.p[j + 1], ref[j], 1e-8 * 6.6e6);
}

// Every pair of frames that needs neither the solar-system ephemeris nor the
// catalogue conversion comes back to its input.
TEST(ChangeCs, RoundTripsBetweenRotatedFrames) {
    Fixture f;
    const double p[3] = {6.9e6, 1.1e6, -2.2e6}, v[3] = {-1.2e3, 6.5e3, 3.3e3},
                 a[3] = {-7.1, -1.0, 2.0};
    const int frames[] = {3, 4, 5, 6, 7, 8, 11, 12, 13};
    const kl_cs_time t{KL_SCALE_TAI, KL_CS_MJD2000, 6002.7};
    for (int from : frames)
        for (int to : frames) {
            CsState in = state(from, 2, p, v, a), mid, back;
            kl_err_struct err;
            ASSERT_EQ(change(&f.time.id, 2, t, in, to, mid, &err), 0) << from << "->" << to;
            ASSERT_EQ(change(&f.time.id, 2, t, mid, from, back), 0) << to << "->" << from;
            EXPECT_EQ(mid.s.frame, to);
            EXPECT_EQ(back.s.vec.order, 2);
            for (int j = 1; j <= 3; ++j) {
                EXPECT_NEAR(back.p[j], in.p[j], 1e-8) << from << "<->" << to;
                EXPECT_NEAR(back.v[j], in.v[j], 1e-11) << from << "<->" << to;
                EXPECT_NEAR(back.a[j], in.a[j], 1e-13) << from << "<->" << to;
            }
        }
}

// Every pair of frames 1 to 13 and back, with a state some 6 AU away so that
// the catalogue steps keep it. The galactic transposes carry ten decimals. A
// change to GALACTIC from a frame other than the mean 2000 and 1950 ones goes
// by the J2000 matrix and comes back by the B1950 one and the catalogue
// conversion: those pairs are no round trip and are left out.
// The catalogue conversion carries a state's motion over the 50 years between
// B1950 and J2000 and its two directions are inverse only to first order in
// it: pairs through it run at rest (a state at rest in FK5 has a motion in FK4,
// which the way back removes again), and those that also cross an origin or a
// rotation run with order 0, where each direction takes the state at rest, so
// the FK4 system's own motion (~0.5"/century) moves the position by ~1e-6 rad.
TEST(ChangeCs, RoundTripsThroughEveryPairOfFrames) {
    Fixture f;
    const double p[3] = {3.0e11, -5.0e11, 6.0e11}, v[3] = {1.0e4, 2.0e4, -5.0e3};
    const double pm = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    const kl_cs_time t{KL_SCALE_UTC, KL_CS_MJD2000, 6003.6};
    auto barycentric = [](int a) {
        return a == BAR_MEAN_2000 || a == BAR_MEAN_1950 || a == GALACTIC;
    };
    auto mean = [](int a) { return a == BAR_MEAN_2000 || a == BAR_MEAN_1950; };
    for (int from = 1; from <= 13; ++from)
        for (int to = 1; to <= 13; ++to) {
            if ((to == GALACTIC && !mean(from)) || (from == GALACTIC && !mean(to))) continue;
            const bool fk = (from == BAR_MEAN_1950 && to != GALACTIC) ||
                            (to == BAR_MEAN_1950 && from != GALACTIC);
            const bool at_rest = fk && barycentric(from) && barycentric(to);
            const int order = fk && !at_rest ? 0 : 1;
            const double tol_p = fk && !at_rest ? 2e-6 : 1e-9;
            CsState in = state(from, order, p, fk ? nullptr : v), mid, back;
            ASSERT_EQ(change(&f.time.id, order, t, in, to, mid), 0) << from << "->" << to;
            ASSERT_EQ(change(&f.time.id, order, t, mid, from, back), 0) << to << "->" << from;
            for (int j = 1; j <= 3; ++j) {
                EXPECT_NEAR(back.p[j] / pm, in.p[j] / pm, tol_p) << from << "<->" << to;
                const double dv = order ? back.v[j] - in.v[j] : 0.0;
                EXPECT_LT(std::fabs(dv), 1e-6) << from << "<->" << to;
            }
        }
}

// The catalogue steps carry a state linearly over the 50 years between B1950
// and J2000: one that moves faster than 2 % of its distance per century, as
// any satellite or solar-system body does, is refused whatever its distance
// (January and July, inside and outside 1 AU of the barycentre), and nothing
// is written; a state at rest is kept at its distance, however near.
TEST(ChangeCs, CatalogueStepsRefuseWhatTheyCannotCarry) {
    double times[4] = {6210.0, 6210.0 - 37.0 / 86400.0, 6210.0 - 37.0 / 86400.0,
                       6210.0 - 19.0 / 86400.0};
    long orbit = 0, ierr[1];
    double sec = 0.0, dur = 6000.0;
    kl_time_id tid{nullptr};
    ASSERT_EQ(kl_time_ref_init(times, &orbit, &sec, &dur, &tid, ierr), 0);
    for (double tai : {6210.0, 6391.0}) {
        long mode = 2, from = RORAZ_FIXED, to = BAR_MEAN_1950, ref = KL_REF_TAI;
        double t = tai, p[3] = {7.0e6, 0.0, 0.0}, v[3] = {0.0, 7.5e3, 0.0}, a[3] = {0, 0, 0};
        double po[3] = {kNaN, kNaN, kNaN}, vo[3], ao[3];
        const long word =
            kl_change_cart_cs(nullptr, &tid, &mode, &from, &to, &ref, &t, p, v, a, po, vo, ao);
        EXPECT_LT(word, 0) << tai;
        EXPECT_EQ(word & (1L << 10), 1L << 10) << tai; // the transformation failed
        EXPECT_TRUE(std::isnan(po[0])) << tai;
    }
    long close_ierr[1];
    kl_time_ref_close(&tid, close_ierr);

    const double p[3] = {7.0e6, 0.0, 0.0};
    CsState in = state(BAR_MEAN_1950, 1, p), out;
    const kl_cs_time t{KL_SCALE_TDB, KL_CS_MJD2000, 100.0};
    ASSERT_EQ(change(nullptr, 1, t, in, BAR_MEAN_2000, out), 0);
    EXPECT_NEAR(std::sqrt(out.p[1] * out.p[1] + out.p[2] * out.p[2] + out.p[3] * out.p[3]), 7.0e6,
                7.0e6 * 1e-6);
}

// A star at 10 pc moving at 40 km/s across and 25 km/s along the line of
// sight, J2000 to B1950 through the frame engine against ERFA's eraFk524 of
// the same catalogue entry (direction within ERFA's revision of the matrices,
// 1e-7 rad; distance to 1e-6), and back to J2000 (1e-9).
TEST(ChangeCs, StarAtTenParsecsFollowsTheCatalogueConversion) {
    constexpr double kPc = 3.0856775814913673e16, kAu = 1.4959787e11; // m
    const double ra = 1.1, dec = 0.4, d = 10.0 * kPc, rv = 25.0e3, vt = 40.0e3;
    const double u[3] = {std::cos(ra) * std::cos(dec), std::sin(ra) * std::cos(dec), std::sin(dec)};
    const double east[3] = {-std::sin(ra), std::cos(ra), 0.0};
    double p[3], v[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = d * u[i];
        v[i] = rv * u[i] + vt * east[i];
    }
    CsState in = state(BAR_MEAN_2000, 1, p, v), b1950, back;
    const kl_cs_time t{KL_SCALE_TDB, KL_CS_MJD2000, 100.0};
    ASSERT_EQ(change(nullptr, 1, t, in, BAR_MEAN_1950, b1950), 0);
    ASSERT_EQ(change(nullptr, 1, t, b1950, BAR_MEAN_2000, back), 0);

    const double year = 365.25 * 86400.0;
    const double dra = vt / d / std::cos(dec) * year, parallax = kAu / d * 206264.80624709636;
    double r[6];
    eraFk524(ra, dec, dra, 0.0, parallax, rv / 1e3, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    const double dist =
        std::sqrt(b1950.p[1] * b1950.p[1] + b1950.p[2] * b1950.p[2] + b1950.p[3] * b1950.p[3]);
    const double w[3] = {std::cos(r[0]) * std::cos(r[1]), std::sin(r[0]) * std::cos(r[1]),
                         std::sin(r[1])};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b1950.p[i + 1] / dist, w[i], 1e-7);
        EXPECT_NEAR(back.p[i + 1] / d, p[i] / d, 1e-9);
        EXPECT_NEAR(back.v[i + 1], v[i], 1e-4 * vt);
    }
    EXPECT_NEAR(dist / (kAu / (r[4] / 206264.80624709636)), 1.0, 1e-6);
}

// With the solar-system series: barycentric and heliocentric states of the
// same point differ by the Sun's barycentric position, and an order-2 change
// across an origin keeps the acceleration (warning 9).
TEST(ChangeCs, OriginShiftsWithTheSeries) {
    Fixture f;
    const double p[3] = {1.0e7, 2.0e7, 3.0e7}, v[3] = {10, 20, 30}, a[3] = {0.1, 0.2, 0.3};
    const kl_cs_time t{KL_SCALE_TAI, KL_CS_MJD2000, 6002.0};
    CsState in = state(GEO_MEAN_2000, 2, p, v, a), bar, hel, back;
    kl_err_struct err;
    ASSERT_EQ(change(&f.time.id, 2, t, in, BAR_MEAN_2000, bar, &err), 0);
    EXPECT_TRUE(stored(err, 9));
    ASSERT_EQ(change(&f.time.id, 2, t, in, HEL_MEAN_2000, hel), 0);
    const double au = 1.496e11;
    const double d = std::sqrt(std::pow(bar.p[1] - p[0], 2) + std::pow(bar.p[2] - p[1], 2) +
                               std::pow(bar.p[3] - p[2], 2));
    EXPECT_NEAR(d / au, 1.0, 0.02); // the Roraz about the barycentre
    for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(bar.a[j], a[j - 1]);
    ASSERT_EQ(change(&f.time.id, 2, t, hel, BAR_MEAN_2000, back), 0);
    for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(back.p[j], bar.p[j], 1e-4);
}

TEST(ChangeCs, GalacticMatricesRoundTripToTheirTenDecimals) {
    const double p[3] = {1.0e17, -3.0e16, 2.0e16};
    CsState in = state(GALACTIC, 1, p, p), mid, back;
    const kl_cs_time t{KL_SCALE_TDB, KL_CS_MJD2000, 100.0};
    ASSERT_EQ(change(nullptr, 1, t, in, BAR_MEAN_2000, mid), 0);
    EXPECT_NEAR(mid.p[1], -0.0548777621 * p[0] + 0.4941083214 * p[1] - 0.8676666398 * p[2], 1.0);
    ASSERT_EQ(change(nullptr, 1, t, mid, GALACTIC, back), 0);
    for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(back.p[j] / 1e17, in.p[j] / 1e17, 1e-9);
}

// Velocity and acceleration of a state at rest in GEO_MEAN_2000 (a point fixed
// in inertial space), seen in rotating and inertial frames, against central
// differences of its positions over 1 s: the truncation (h^2 r w^3 / 6) stays
// below 1e-6 m/s and the day count's resolution (8e-8 s) below 1e-4 m/s^2.
TEST(ChangeCs, DerivativesMatchCentralDifferences) {
    Fixture f;
    const double p[3] = {5.0e6, 4.0e6, 3.0e6};
    for (int to : {RORAZ_FIXED, LIF, TEME, TRUE_DATE}) {
        const double t0 = 6004.25, h = 1.0;
        CsState c, plus, minus;
        CsState in = state(GEO_MEAN_2000, 2, p);
        ASSERT_EQ(change(&f.time.id, 2, {KL_SCALE_UT1, KL_CS_MJD2000, t0}, in, to, c), 0);
        change(&f.time.id, 0, {KL_SCALE_UT1, KL_CS_MJD2000, t0 + h / 86400}, in, to, plus);
        change(&f.time.id, 0, {KL_SCALE_UT1, KL_CS_MJD2000, t0 - h / 86400}, in, to, minus);
        const double hs = h;
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(c.v[j], (plus.p[j] - minus.p[j]) / (2 * hs), 1e-4) << to;
            EXPECT_NEAR(c.a[j], (plus.p[j] - 2 * c.p[j] + minus.p[j]) / (hs * hs), 1e-4) << to;
        }
    }
}

// ---- Times -------------------------------------------------------------------

// A Roraz function that records the time it was asked for and places the Roraz
// at fixed barycentric and heliocentric states.
kl_cs_time seen_time;
long fake_roraz(const kl_cs_time *t, kl_cs_state *bar, kl_cs_state *hel, kl_err_struct *) {
    seen_time = *t;
    const double b[3] = {1.4e11, -3.0e10, 2.0e9}, vb[3] = {6.0e3, 2.8e4, 1.2e4};
    const double h[3] = {1.39e11, -2.9e10, 1.9e9}, vh[3] = {6.1e3, 2.79e4, 1.21e4};
    const double zero[3] = {0, 0, 0};
    KL_Set_cs_state(BAR_MEAN_2000, 1, b, vb, zero, bar);
    KL_Set_cs_state(HEL_MEAN_2000, 1, h, vh, zero, hel);
    return 0;
}

struct FakeModel {
    kl_model_id id{nullptr};
    FakeModel() {
        long mode = 0, ierr[1];
        kl_model_init(&mode, nullptr, &id, ierr);
        static_cast<kl_model_rec *>(id.id)->sun.roraz = fake_roraz;
    }
    ~FakeModel() {
        long ierr[1];
        kl_model_close(&id, ierr);
    }
};

// The origin shifts read the Roraz at the rotation time labelled TDB, with no
// conversion to TDB: an origin-only chain takes the caller's UTC value as it
// is and needs no time id; a chain that turns the Roraz hands them its UT1.
TEST(ChangeCs, OriginShiftsReadTheRotationTime) {
    Fixture f;
    FakeModel m;
    const double p[3] = {1.0e7, 2.0e7, 3.0e7}, v[3] = {1, 2, 3}, a[3] = {0.1, 0.2, 0.3};
    CsState in = state(GEO_MEAN_2000, 2, p, v, a), out, back;
    const double utc = 6001.5;
    kl_cs_time t{KL_SCALE_UTC, KL_CS_MJD2000, utc};
    kl_err_struct err;
    ASSERT_EQ(KL_Change_CoordinateSystem(&m.id, &f.time.id, 2, &t, in.get(), BAR_MEAN_2000,
                                         out.get(), &err),
              0);
    EXPECT_EQ(seen_time.scale, KL_SCALE_TDB);
    EXPECT_EQ(seen_time.format, KL_CS_MJD2000);
    EXPECT_EQ(seen_time.time, utc);
    EXPECT_EQ(out.p[1], 1.0e7 + 1.4e11);
    EXPECT_EQ(out.v[2], 2.0 + 2.8e4);
    EXPECT_EQ(out.a[3], 0.3); // the Roraz's acceleration taken as zero
    EXPECT_TRUE(stored(err, 9));

    ASSERT_EQ(KL_Change_CoordinateSystem(&m.id, &f.time.id, 1, &t, out.get(), HEL_MEAN_2000,
                                         back.get(), &err),
              0);
    EXPECT_NEAR(back.p[1], 1.0e7 + 1.39e11, 1e-4);
    // A TDB time is passed as it is, with no time id.
    t = {KL_SCALE_TDB, KL_CS_JULIAN_DAY, kJd0 + 123.25};
    ASSERT_EQ(KL_Change_CoordinateSystem(&m.id, nullptr, 1, &t, back.get(), GEO_MEAN_2000,
                                         out.get(), &err),
              0);
    EXPECT_EQ(seen_time.time, 123.25);
    EXPECT_NEAR(out.p[2], 2.0e7, 1e-4);

    // Nor does a UTC time of an origin-only chain need one.
    t = {KL_SCALE_UTC, KL_CS_MJD2000, utc};
    ASSERT_EQ(KL_Change_CoordinateSystem(&m.id, nullptr, 1, &t, back.get(), GEO_MEAN_2000,
                                         out.get(), &err),
              0);
    EXPECT_EQ(seen_time.time, utc);

    // Through the Roraz rotation the shift reads the UT1 time of the chain.
    CsState fixed = state(RORAZ_FIXED, 1, p, v, a);
    ASSERT_EQ(KL_Change_CoordinateSystem(&m.id, &f.time.id, 1, &t, fixed.get(), BAR_MEAN_2000,
                                         out.get(), &err),
              0);
    double ut1 = 0.0;
    ASSERT_EQ(KL_Time_change_ref(&f.time.id, KL_REF_UTC, utc, KL_REF_UT1, &ut1), KL_TIME_CHANGE_OK);
    EXPECT_EQ(seen_time.scale, KL_SCALE_TDB);
    EXPECT_EQ(seen_time.time, ut1);
}

// Formats 1 and 2 are converted to day counts since 2000 before any step.
TEST(ChangeCs, TimeFormatsGiveTheSameChange) {
    Fixture f;
    const double p[3] = {7.0e6, 0.0, 1.0e6};
    CsState in = state(GEO_MEAN_2000, 0, p), a, b, c;
    ASSERT_EQ(change(&f.time.id, 0, {KL_SCALE_UTC, KL_CS_MJD2000, 6003.25}, in, RORAZ_FIXED, a), 0);
    ASSERT_EQ(
        change(&f.time.id, 0, {KL_SCALE_UTC, KL_CS_JULIAN_DAY, kJd0 + 6003.25}, in, RORAZ_FIXED, b),
        0);
    ASSERT_EQ(
        change(&f.time.id, 0, {KL_SCALE_UTC, KL_CS_MJD1950, 18262.0 + 6003.25}, in, RORAZ_FIXED, c),
        0);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(a.p[j], b.p[j]);
        EXPECT_EQ(a.p[j], c.p[j]);
    }
}

// A chain of precession alone runs at the time as given, with no time id.
TEST(ChangeCs, PrecessionAloneNeedsNoConversion) {
    const double p[3] = {1.0, 2.0, 3.0};
    CsState in = state(GEO_MEAN_2000, 0, p), out;
    const kl_cs_time t{KL_SCALE_TDB, KL_CS_MJD2000, 5000.0};
    ASSERT_EQ(change(nullptr, 0, t, in, QUASI_MEAN_DATE, out), 0);
    EXPECT_EQ(out.s.frame, QUASI_MEAN_DATE);
    kelvo::Rotation r;
    KL_Precession(0, &t, r.get());
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(out.p[i], r.r(i, 1) * 1 + r.r(i, 2) * 2 + r.r(i, 3) * 3, 1e-15);
}

// ---- Checks and warnings -----------------------------------------------------

TEST(ChangeCs, RefusedCallsWriteNothing) {
    Fixture f(0);
    const double p[3] = {7.0e6, 0.0, 0.0};
    struct Case {
        const char *what;
        kl_time_id *tid;
        kl_cs_time t;
        int from, to;
        std::vector<long> codes;
    } cases[] = {
        {"GPS scale", &f.time.id, {6, 3, 6001.0}, 3, 7, {0}},
        {"scale 0", &f.time.id, {0, 3, 6001.0}, 3, 7, {0}},
        {"format 4", &f.time.id, {3, 4, 6001.0}, 3, 7, {0}},
        {"input frame 0", &f.time.id, {3, 3, 6001.0}, 0, 7, {1}},
        {"input frame 14", &f.time.id, {3, 3, 6001.0}, 14, 7, {1}},
        {"output frame 16", &f.time.id, {3, 3, 6001.0}, 3, 16, {2}},
        {"output frame 17", &f.time.id, {3, 3, 6001.0}, 3, 17, {2}},
        {"LIF without RADA data", &f.time.id, {4, 3, 6001.0}, 7, 8, {10, 11}},
        {"no time id for UT1", nullptr, {3, 3, 6001.0}, 3, 7, {5, 11}},
        {"day out of range", &f.time.id, {5, 3, 40000.0}, 3, 7, {4, 11}},
        {"polar motion off the time id", nullptr, {4, 3, 6001.0}, 3, 7, {3}},
    };
    for (const Case &c : cases) {
        CsState in = state(c.from, 0, p), out;
        out.p[1] = kNaN;
        kl_err_struct err;
        EXPECT_EQ(change(c.tid, 0, c.t, in, c.to, out, &err), -1) << c.what;
        for (long code : c.codes)
            EXPECT_TRUE(stored(err, code)) << c.what << " code " << code;
        EXPECT_EQ(err.count, int(c.codes.size())) << c.what;
        EXPECT_TRUE(std::isnan(out.p[1])) << c.what;
    }
}

TEST(ChangeCs, AliasesAndSameFrameCopyTheState) {
    const double p[3] = {1.0, -2.0, 3.0}, v[3] = {4.0, 5.0, 6.0};
    struct Case {
        int from, to;
        long warning; // -1: none
    } cases[] = {{TRUE_DATE, PSE_TRUE_DATE, 6},
                 {PSE_TRUE_DATE, TRUE_DATE, 6},
                 {QUASI_MEAN_DATE, MEAN_DATE, 7},
                 {PSE_TRUE_DATE, PSE_TRUE_DATE, -1},
                 {RORAZ_FIXED, RORAZ_FIXED, -1}};
    for (const Case &c : cases) {
        CsState in = state(c.from, 1, p, v), out;
        kl_err_struct err;
        ASSERT_EQ(change(nullptr, 1, {KL_SCALE_UT1, 3, 10.0}, in, c.to, out, &err), 0);
        EXPECT_EQ(out.s.frame, c.to);
        EXPECT_EQ(out.s.vec.order, 1);
        EXPECT_EQ(out.p[2], -2.0);
        EXPECT_EQ(out.v[3], 6.0);
        EXPECT_EQ(err.count, c.warning < 0 ? 0 : 1);
        EXPECT_TRUE(c.warning < 0 || stored(err, c.warning));
    }
}

} // namespace

namespace {

// ---- Step directions ---------------------------------------------------------

// A rotation of the orientation functions, applied as given or transposed.
struct Turn {
    std::function<void(kl_rotation *)> make;
    bool transpose;
};

kelvo::Rotation transposed(const kelvo::Rotation &r) {
    kelvo::Rotation t = r;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            t.r(i, j) = r.r(j, i);
            t.dr(i, j) = r.dr(j, i);
            t.d2r(i, j) = r.d2r(j, i);
        }
    return t;
}

// The engine turns a state factor by factor; the same chain built from the
// rotation matrices of the orientation functions (themselves checked against
// ERFA) and KL_Rotate_State, step by step, gives the same state to rounding.
// Each case fixes the direction of its steps: a step applied transposed, or
// the TEME and LIF steps the wrong way round, moves the state by metres.
TEST(ChangeCs, StepsTurnTheStateAsTheirRotationMatrices) {
    Fixture f;
    const double p[3] = {5.1e6, -3.9e6, 2.6e6}, v[3] = {2.1e3, 4.4e3, -5.6e3},
                 a[3] = {-4.0, 3.1, -2.2};
    const double ut1 = 6004.6;
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    const kl_cs_time lif_epoch{KL_SCALE_UT1, KL_CS_MJD2000, f.to_ut1(KL_REF_UTC, 6003.25)};
    const double lif_angle = 40.0;
    kl_time_id *tid = &f.time.id;
    auto prec = [&](kl_rotation *r) { KL_Precession(2, &t, r); };
    auto nut = [&](kl_rotation *r) { KL_Nutation_Rotation(nullptr, 2, &t, r); };
    auto eqx = [&](kl_rotation *r) { KL_Equinox_Rotation(nullptr, 2, &t, r); };
    auto ror = [&](kl_rotation *r) { KL_Roraz_Rotation(nullptr, 2, &t, r); };
    auto pol = [&](kl_rotation *r) {
        kl_err_struct err;
        KL_Polar_Motion_Rotation(tid, &t, r, &err);
    };
    auto lif = [&](kl_rotation *r) { KL_Lif_Rotation(nullptr, 2, &lif_epoch, &t, &lif_angle, r); };
    struct Case {
        int from, to;
        std::vector<Turn> turns;
    } cases[] = {
        {GEO_MEAN_2000, RORAZ_FIXED, {{prec, false}, {nut, false}, {ror, false}, {pol, false}}},
        {RORAZ_FIXED, GEO_MEAN_2000, {{pol, true}, {ror, true}, {nut, true}, {prec, true}}},
        {MEAN_DATE, TEME, {{nut, false}, {eqx, false}}},
        {TEME, MEAN_DATE, {{eqx, true}, {nut, true}}},
        {RORAZ_FIXED, LIF, {{lif, true}}},
        {LIF, PSEUDO_RORAZ_FIXED, {{lif, false}, {pol, true}}},
    };
    for (const Case &c : cases) {
        CsState in = state(c.from, 2, p, v, a), out;
        ASSERT_EQ(change(tid, 2, t, in, c.to, out), 0) << c.from << "->" << c.to;
        CsState ref = in;
        for (const Turn &turn : c.turns) {
            kelvo::Rotation r;
            turn.make(r.get());
            kelvo::Rotation applied = turn.transpose ? transposed(r) : r;
            KL_Rotate_State(ref.get(), applied.get(), ref.get());
        }
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(out.p[j], ref.p[j], 1e-8) << c.from << "->" << c.to;
            EXPECT_NEAR(out.v[j], ref.v[j], 1e-11) << c.from << "->" << c.to;
            EXPECT_NEAR(out.a[j], ref.a[j], 1e-13) << c.from << "->" << c.to;
        }
    }
}

// The nutation step warns that the pseudo-true frame is taken as true of date
// when the change ends at PSE_TRUE_DATE, the frame the warning names.
TEST(ChangeCs, NutationTowardsThePseudoTrueFrameWarns) {
    const double p[3] = {7.0e6, 0.0, 0.0};
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, 10.0};
    struct Case {
        int from, to;
        bool warned;
    } cases[] = {{MEAN_DATE, PSE_TRUE_DATE, true},
                 {GEO_MEAN_2000, PSE_TRUE_DATE, true},
                 {MEAN_DATE, TRUE_DATE, false},
                 {PSE_TRUE_DATE, MEAN_DATE, false}};
    for (const Case &c : cases) {
        CsState in = state(c.from, 0, p), out;
        kl_err_struct err;
        ASSERT_EQ(change(nullptr, 0, t, in, c.to, out, &err), 0);
        EXPECT_EQ(stored(err, 8), c.warned) << c.from << "->" << c.to;
    }
}

} // namespace

namespace {

// A precession model of the caller's own: the IAU 1976 rotation turned a
// further 1e-3 rad about Z, so that the engine's use of the slot shows.
kl_rotation *tilted_precession(int order, const kl_cs_time *t, kl_rotation *out) {
    KL_Precession(order, t, out);
    kelvo::Mat3 z;
    KL_Rot_Z(1e-3, z);
    double m[4][4] = {};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k)
                m[i][j] += z(i, k) * out->rot[k][j];
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            out->rot[i][j] = m[i][j];
    return out;
}

// The precession steps call a replaced precession slot, forward and
// transposed, instead of the default series.
TEST(ChangeCs, PrecessionStepsCallTheModelsSlot) {
    kl_model_id model{nullptr};
    long mode = 0, ierr[1];
    ASSERT_EQ(kl_model_init(&mode, nullptr, &model, ierr), 0);
    static_cast<kl_model_rec *>(model.id)->precession.fn = tilted_precession;
    const double p[3] = {7.0e6, -1.0e6, 2.0e6};
    const kl_cs_time t{KL_SCALE_TDB, KL_CS_MJD2000, 3000.0};
    CsState in = state(GEO_MEAN_2000, 0, p), mean, back, plain;
    kl_err_struct err;
    ASSERT_EQ(
        KL_Change_CoordinateSystem(&model, nullptr, 0, &t, in.get(), MEAN_DATE, mean.get(), &err),
        0);
    ASSERT_EQ(change(nullptr, 0, t, in, MEAN_DATE, plain), 0);
    // The tilt moves the state by 1e-3 of its 7.3e6 m about Z.
    const double c = std::cos(1e-3), s = std::sin(1e-3);
    EXPECT_NEAR(mean.p[1], c * plain.p[1] + s * plain.p[2], 1e-8);
    EXPECT_NEAR(mean.p[2], -s * plain.p[1] + c * plain.p[2], 1e-8);
    ASSERT_EQ(KL_Change_CoordinateSystem(&model, nullptr, 0, &t, mean.get(), GEO_MEAN_2000,
                                         back.get(), &err),
              0);
    for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(back.p[j], in.p[j], 1e-8);
    kl_model_close(&model, ierr);
}

} // namespace
