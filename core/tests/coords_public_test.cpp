// The public coordinate functions: frame changes against ERFA's Roraz-fixed
// frame, geodetic conversions against GeographicLib on the model's ellipsoid,
// distances against its geodesics where the plane section is one, and the word
// each returns for every code.
#include "frames_oracle.h"
#include "geodesy_support.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_run.h"
#include "kl_coords.h"
#include "kl_run.h"
#include "kl_time.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using geod_test::kA;
using geod_test::kF;
using kf::error_word;
using kf::warning_word;

struct Out {
    double p[3] = {-1, -1, -1}, v[3] = {-2, -2, -2}, a[3] = {-3, -3, -3};
    long word = 0;
};

Out change(kl_time_id *tid, long mode, long in, long out, long ref, double t, const double *p,
           const double *v, const double *a) {
    kl_model_id none{nullptr};
    Out o;
    o.word = kl_change_cart_cs(&none, tid, &mode, &in, &out, &ref, &t, const_cast<double *>(p),
                               const_cast<double *>(v), const_cast<double *>(a), o.p, o.v, o.a);
    return o;
}

constexpr double kP[3] = {4.2e6, -5.1e6, 2.3e6}, kV[3] = {-1.2e3, 6.5e3, 3.3e3},
                 kAcc[3] = {-7.1, -1.0, 2.0};

// GEO_MEAN_2000 to RORAZ_FIXED against the chain of ERFA's primitives at the
// UT1 time of each reference: 1e-8 of the position (the engine's agreement);
// the velocity adds the frame's rotation rate times that position error.
TEST(ChangeCartCs, MeanOf2000ToRorazFixedAgainstErfa) {
    kf::Times f;
    for (long ref : {KL_REF_TAI, KL_REF_UTC, KL_REF_UT1, KL_REF_GPS})
        for (double t : {6000.3, 6004.5, 6009.99}) {
            const Out o =
                change(&f.time.id, 2, GEO_MEAN_2000, RORAZ_FIXED, ref, t, kP, kV, nullptr);
            ASSERT_EQ(o.word, 0) << ref << " " << t;
            double pf[3], vf[3];
            kf::to_fixed(f.convert(ref, t, KL_REF_UT1), kP, kV, pf, vf);
            const double r = kf::norm(kP);
            EXPECT_LE(kf::dist(o.p, pf), 1e-8 * r) << ref << " " << t;
            EXPECT_LE(kf::dist(o.v, vf), 1e-8 * (kf::norm(kV) + 7.3e-5 * r)) << ref << " " << t;
            for (double x : o.a)
                EXPECT_EQ(x, 0.0) << "mode 2 keeps no acceleration";
        }
}

// The mode selects what is read and kept: mode 1 reads the position alone (the
// other inputs may be absent) and its outputs above it are 0; mode 3 gives the
// engine's acceleration; the same frame in and out returns the inputs.
TEST(ChangeCartCs, ModesAndTheSameFrame) {
    kf::Times f;
    const Out m3 = change(&f.time.id, 3, TRUE_DATE, RORAZ_FIXED, KL_REF_UTC, 6003.2, kP, kV, kAcc);
    ASSERT_EQ(m3.word, 0);
    const Out m1 =
        change(&f.time.id, 1, TRUE_DATE, RORAZ_FIXED, KL_REF_UTC, 6003.2, kP, nullptr, nullptr);
    ASSERT_EQ(m1.word, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m1.p[i], m3.p[i]);
        EXPECT_EQ(m1.v[i], 0.0);
        EXPECT_EQ(m1.a[i], 0.0);
    }
    {
        // Mode 1 with no velocity or acceleration outputs either.
        kl_model_id none{nullptr};
        long mode = 1, in = TRUE_DATE, out = RORAZ_FIXED, ref = KL_REF_UTC;
        double t = 6003.2, p[3];
        EXPECT_EQ(kl_change_cart_cs(&none, &f.time.id, &mode, &in, &out, &ref, &t,
                                    const_cast<double *>(kP), nullptr, nullptr, p, nullptr,
                                    nullptr),
                  0);
        EXPECT_EQ(p[2], m3.p[2]);
    }
    const Out m2 =
        change(&f.time.id, 2, TRUE_DATE, RORAZ_FIXED, KL_REF_UTC, 6003.2, kP, kV, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m2.v[i], m3.v[i]);
        EXPECT_EQ(m2.a[i], 0.0);
    }
    // The Roraz-fixed acceleration of a point at rest in TRUE_DATE is the
    // centripetal w^2 r of the Roraz's turn (w = 7.292e-5 rad/s) about the pole.
    const double zero[3] = {0, 0, 0};
    const Out rest =
        change(&f.time.id, 3, TRUE_DATE, RORAZ_FIXED, KL_REF_UT1, 6003.2, kP, zero, zero);
    const double w = 7.2921158e-5, rho = std::hypot(kP[0], kP[1]);
    EXPECT_NEAR(std::hypot(rest.a[0], rest.a[1]), w * w * rho, 1e-6 * w * w * rho);
    for (long frame : {1L, 4L, 7L, 11L}) {
        const Out same = change(&f.time.id, 3, frame, frame, KL_REF_TAI, 6001.0, kP, kV, kAcc);
        EXPECT_EQ(same.word, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(same.p[i], kP[i]) << frame;
            EXPECT_EQ(same.v[i], kV[i]) << frame;
            EXPECT_EQ(same.a[i], kAcc[i]) << frame;
        }
    }
}

// Every error: the word holds the code's bit and the error flag (so it is
// negative), and the outputs are left as they were.
TEST(ChangeCartCs, ErrorWords) {
    kf::Times f;
    kl_time_id empty{nullptr};
    const struct Case {
        const char *what;
        kl_time_id *tid;
        long mode, in, out, ref;
        double t;
        int code;
    } cases[] = {
        {"reference 4", &f.time.id, 1, 3, 7, 4, 6001.0, 0},
        {"reference -1", &f.time.id, 1, 3, 7, -1, 6001.0, 0},
        {"36525 days", &f.time.id, 1, 3, 7, 0, 36525.0, 1},
        {"-18263 days", &f.time.id, 1, 3, 7, 0, -18263.0, 1},
        {"mode 0", &f.time.id, 0, 3, 7, 0, 6001.0, 2},
        {"mode 4", &f.time.id, 4, 3, 7, 0, 6001.0, 2},
        {"input frame 12", &f.time.id, 1, 12, 7, 0, 6001.0, 3},
        {"input frame 0", &f.time.id, 1, 0, 7, 0, 6001.0, 3},
        {"output frame 13", &f.time.id, 1, 3, 13, 0, 6001.0, 4},
        {"no time id", nullptr, 1, 3, 7, 0, 6001.0, 5},
        {"empty time id", &empty, 1, 3, 7, 2, 6001.0, 5},
        {"empty time id, same frame", &empty, 1, 4, 4, 2, 6001.0, 5},
        {"LIF without LIF data", &f.time.id, 1, 7, 8, 0, 6001.0, 11},
        {"from LIF without LIF data", &f.time.id, 1, 8, 3, 0, 6001.0, 11},
    };
    for (const Case &c : cases) {
        const Out o = change(c.tid, c.mode, c.in, c.out, c.ref, c.t, kP, kV, kAcc);
        EXPECT_EQ(o.word, error_word(c.code)) << c.what;
        EXPECT_LT(o.word, 0) << c.what;
        EXPECT_EQ(o.p[0], -1.0) << c.what;
        EXPECT_EQ(o.v[0], -2.0) << c.what;
        EXPECT_EQ(o.a[0], -3.0) << c.what;
    }
    // With LIF data the same change succeeds.
    kf::Times lif(1);
    EXPECT_EQ(change(&lif.time.id, 1, 7, 8, 0, 6001.0, kP, kV, kAcc).word, 0);
    // The word reads back through the public index.
    const Out o = change(&f.time.id, 1, 7, 8, 0, 6001.0, kP, kV, kAcc);
    long index = KL_CHANGE_CART_CS_ID, n = 0, codes[12], word[1] = {o.word};
    ASSERT_EQ(kl_get_code(&index, word, &n, codes), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(codes[0], 11);
}

// Leaving the time id's validity is a warning (code 8) once, at the first
// change that falls outside after one inside: the word is positive and the
// state is computed.
TEST(ChangeCartCs, ValidityWarningOnLeavingTheTimeId) {
    kf::Times f;
    EXPECT_EQ(change(&f.time.id, 1, 3, 7, KL_REF_UTC, 6005.0, kP, kV, kAcc).word, 0);
    const Out out = change(&f.time.id, 1, 3, 7, KL_REF_UTC, 6012.0, kP, kV, kAcc);
    EXPECT_EQ(out.word, warning_word(8));
    EXPECT_GT(out.word, 0);
    EXPECT_NEAR(kf::norm(out.p), kf::norm(kP), 1e-6);
    EXPECT_EQ(change(&f.time.id, 1, 3, 7, KL_REF_UTC, 6012.5, kP, kV, kAcc).word, 0);
}

// The two other regimes of the time id: a table continued by the Bulletin A
// formula (warning 6 on leaving the table) and a Bulletin B table followed by
// Bulletin A records from the sixth day (warning 7 on entering the day between
// them). Each comes once, at the first change of regime, with the state
// computed.
TEST(ChangeCartCs, ValidityWarningsOfTheFormulaAndTheGap) {
    const struct Case {
        const char *what;
        long hold, source, first_a;
        double before, after;
        int code;
    } cases[] = {
        {"Bulletin A formula after the table", 0, 1, 0, 6005.0, 6012.0, 6},
        {"between Bulletin B and Bulletin A", 1, 2, 5, 6003.0, 6004.5, 7},
    };
    for (const Case &c : cases) {
        kf::Times f;
        auto *rec = static_cast<kl_time_id_rec *>(f.time.id.id);
        rec->hold = c.hold;
        rec->iers_source = c.source;
        rec->first_a_record = c.first_a;
        if (c.hold == 0) {
            // A formula time id: its model, and annual and Chandler periods
            // (days) for the pole prediction, whose terms are all zero here.
            rec->header.mode = KL_TIME_MODEL_BULLETIN_A_FORMULA;
            rec->pole_coef[11] = 365.25;
            rec->pole_coef[13] = 435.0;
        }
        EXPECT_EQ(change(&f.time.id, 1, 3, 7, KL_REF_UTC, c.before, kP, kV, kAcc).word, 0)
            << c.what;
        const Out out = change(&f.time.id, 1, 3, 7, KL_REF_UTC, c.after, kP, kV, kAcc);
        EXPECT_EQ(out.word, warning_word(c.code)) << c.what;
        EXPECT_NEAR(kf::norm(out.p), kf::norm(kP), 1e-6) << c.what;
        EXPECT_EQ(change(&f.time.id, 1, 3, 7, KL_REF_UTC, c.after, kP, kV, kAcc).word, 0) << c.what;
    }
}

// The axes-only change: from the barycentric frame to the geocentric one the
// vectors are relabelled unmoved; to a frame of date they are turned as from
// GEO_MEAN_2000; from B1950 they go through the catalogue rotation first.
TEST(ChangeCartCsDir, RelabelsAcrossTheOriginsAndTurnsTheAxes) {
    kf::Times f;
    kl_model_id none{nullptr};
    double p[3], v[3], a[3];
    ASSERT_EQ(KL_Change_cart_cs_dir(&none, &f.time.id, 3, BAR_MEAN_2000, GEO_MEAN_2000, 0, 6002.0,
                                    kP, kV, kAcc, p, v, a),
              0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i], kP[i]);
        EXPECT_EQ(a[i], kAcc[i]);
    }
    ASSERT_EQ(KL_Change_cart_cs_dir(&none, &f.time.id, 2, HEL_MEAN_2000, TRUE_DATE, 0, 6002.0, kP,
                                    kV, nullptr, p, v, a),
              0);
    const Out geo = change(&f.time.id, 2, GEO_MEAN_2000, TRUE_DATE, 0, 6002.0, kP, kV, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i], geo.p[i]);
        EXPECT_EQ(v[i], geo.v[i]);
        EXPECT_EQ(a[i], 0.0);
    }
    // The catalogue rotation takes a distant point (a parallax below 1 rad).
    const double far[3] = {4.2e15, -5.1e15, 2.3e15};
    ASSERT_EQ(KL_Change_cart_cs_dir(&none, &f.time.id, 1, BAR_MEAN_1950, MEAN_DATE, 0, 6002.0, far,
                                    nullptr, nullptr, p, v, a),
              0);
    const Out fk5 = change(&f.time.id, 1, BAR_MEAN_1950, BAR_MEAN_2000, 0, 6002.0, far, kV, kAcc);
    const Out mod = change(&f.time.id, 1, GEO_MEAN_2000, MEAN_DATE, 0, 6002.0, fk5.p, kV, kAcc);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p[i], mod.p[i]);
    // A failure of either change is its word.
    EXPECT_EQ(KL_Change_cart_cs_dir(&none, &f.time.id, 1, GALACTIC, TRUE_DATE, 7, 6002.0, kP, kV,
                                    kAcc, p, v, a),
              error_word(0));
}

// Every side of the relabelling: the result is the change from the input to
// the frame it leaves by, the vectors then taken as expressed in the frame
// they enter from, and the change from there to the output (a pair across no
// origin is the plain change).
TEST(ChangeCartCsDir, EachPairOfOriginsAgainstTwoPlainChanges) {
    kf::Times f(1); // LIF data, for the LIF row
    kl_model_id none{nullptr};
    const struct Case {
        int in, out, leave, enter;
    } cases[] = {
        {BAR_MEAN_2000, RORAZ_FIXED, BAR_MEAN_2000, GEO_MEAN_2000},
        {GALACTIC, HEL_MEAN_2000, BAR_MEAN_2000, HEL_MEAN_2000},
        {BAR_MEAN_1950, TRUE_DATE, BAR_MEAN_2000, GEO_MEAN_2000},
        {HEL_MEAN_2000, BAR_MEAN_1950, HEL_MEAN_2000, BAR_MEAN_2000},
        {HEL_MEAN_2000, RORAZ_FIXED, HEL_MEAN_2000, GEO_MEAN_2000},
        {LIF, BAR_MEAN_2000, GEO_MEAN_2000, BAR_MEAN_2000},
        {RORAZ_FIXED, GALACTIC, GEO_MEAN_2000, BAR_MEAN_2000},
        {TRUE_DATE, HEL_MEAN_2000, GEO_MEAN_2000, HEL_MEAN_2000},
        {MEAN_DATE, RORAZ_FIXED, MEAN_DATE, MEAN_DATE},
        {HEL_MEAN_2000, LIF, HEL_MEAN_2000, HEL_MEAN_2000},
    };
    const double far[3] = {4.2e15, -5.1e15, 2.3e15}; // within the catalogue rotation's range
    for (const Case &c : cases) {
        double p[3], v[3], a[3];
        ASSERT_GE(KL_Change_cart_cs_dir(&none, &f.time.id, 2, c.in, c.out, 0, 6002.0, far, kV,
                                        nullptr, p, v, a),
                  0)
            << c.in << " " << c.out;
        const Out first = change(&f.time.id, 2, c.in, c.leave, 0, 6002.0, far, kV, nullptr);
        const Out second =
            change(&f.time.id, 2, c.enter, c.out, 0, 6002.0, first.p, first.v, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p[i], second.p[i]) << c.in << " " << c.out;
            EXPECT_EQ(v[i], second.v[i]) << c.in << " " << c.out;
            EXPECT_EQ(a[i], 0.0);
        }
    }
}

struct Geo {
    double lon = -9, lat = -9, alt = -9, lon_rate = -9, lat_rate = -9, alt_rate = -9;
    long word = 0;
};

Geo to_geod(long mode, const double p[3], const double v[3]) {
    kl_model_id none{nullptr};
    Geo g;
    g.word = kl_cart_to_geod(&none, &mode, const_cast<double *>(p), const_cast<double *>(v), &g.lon,
                             &g.lat, &g.alt, &g.lon_rate, &g.lat_rate, &g.alt_rate);
    return g;
}

double ddeg(double a, double b) {
    return std::remainder(a - b, 360.0);
}

// Against GeographicLib's Geocentric on (a, f): the iteration to 1e-6 m in
// altitude; Bowring's closed form to its one-step error at 800 km (6 mm, 5e-8
// deg). Rates against a central difference of GeographicLib along the path
// p + v t over +-0.01 s (truncation (|v| / r)^3 h^2 / 6, some 1e-12 deg/s;
// rounding 1e-13 deg/s and 1e-7 m/s).
TEST(CartToGeod, AgainstGeocentricReverse) {
    const GeographicLib::Geocentric ref(kA, kF);
    const struct Case {
        long mode;
        bool rates;
        double alt_tol, lat_tol;
    } cases[] = {{1, false, 1e-6, 1e-11}, {4, false, 1e-6, 1e-11}, {2, true, 1e-6, 1e-11},
                 {5, true, 1e-6, 1e-11},  {6, false, 6e-3, 5e-8},  {7, true, 6e-3, 5e-8}};
    const double points[][3] = {{30.0, -100.0, 800e3}, {-63.0, 12.0, 400e3}, {81.0, 250.0, 790e3}};
    const double v[3] = {-2.1e3, 3.9e3, 6.1e3};
    for (const Case &c : cases)
        for (const auto &pt : points) {
            double p[3];
            ref.Forward(pt[0], pt[1], pt[2], p[0], p[1], p[2]);
            const Geo g = to_geod(c.mode, p, c.rates ? v : nullptr);
            ASSERT_EQ(g.word, 0) << c.mode;
            double lat, lon, h;
            ref.Reverse(p[0], p[1], p[2], lat, lon, h);
            EXPECT_NEAR(g.alt, h, c.alt_tol) << c.mode << " " << pt[0];
            EXPECT_NEAR(g.lat, lat, c.lat_tol) << c.mode << " " << pt[0];
            EXPECT_NEAR(ddeg(g.lon, lon), 0.0, 1e-11) << c.mode;
            EXPECT_GE(g.lon, 0.0);
            EXPECT_LT(g.lon, 360.0);
            if (!c.rates) {
                EXPECT_EQ(g.lon_rate, 0.0);
                EXPECT_EQ(g.lat_rate, 0.0);
                EXPECT_EQ(g.alt_rate, 0.0);
                continue;
            }
            double lp, op, hp, lm, om, hm;
            const double dt = 0.01;
            ref.Reverse(p[0] + v[0] * dt, p[1] + v[1] * dt, p[2] + v[2] * dt, lp, op, hp);
            ref.Reverse(p[0] - v[0] * dt, p[1] - v[1] * dt, p[2] - v[2] * dt, lm, om, hm);
            EXPECT_NEAR(g.lat_rate, (lp - lm) / (2 * dt), 1e-10) << c.mode;
            EXPECT_NEAR(g.lon_rate, ddeg(op, om) / (2 * dt), 1e-10) << c.mode;
            EXPECT_NEAR(g.alt_rate, (hp - hm) / (2 * dt), 1e-5) << c.mode;
        }
}

// A mode that is none of 1, 2, 4 to 7 is warning 2 (a positive word) and the
// closed form without rates; the position at the centre is error 7.
TEST(CartToGeod, WarningAndErrorWords) {
    const GeographicLib::Geocentric ref(kA, kF);
    double p[3];
    ref.Forward(45.0, 10.0, 700e3, p[0], p[1], p[2]);
    const double v[3] = {1e3, 2e3, 3e3};
    const Geo closed = to_geod(6, p, nullptr);
    for (long mode : {3L, 0L, 8L}) {
        const Geo g = to_geod(mode, p, v);
        EXPECT_EQ(g.word, warning_word(2)) << mode;
        EXPECT_GT(g.word, 0);
        EXPECT_EQ(g.lat, closed.lat);
        EXPECT_EQ(g.alt, closed.alt);
        EXPECT_EQ(g.lon_rate, 0.0);
        EXPECT_EQ(g.alt_rate, 0.0);
    }
    const double centre[3] = {0, 0, 0};
    for (long mode : {4L, 7L}) {
        const Geo g = to_geod(mode, centre, v);
        EXPECT_EQ(g.word, error_word(7)) << mode;
        EXPECT_EQ(g.lat, -9.0) << "outputs untouched";
        EXPECT_EQ(g.lat_rate, -9.0);
    }
}

// The kernel's codes under its own ID: the iteration's and the closed form's
// refusals and the ambiguous longitude on the polar axis.
TEST(CartToGeodCompute, CodesOfBothMethods) {
    const struct Case {
        const char *what;
        int frame;
        double p[3];
        int mode, status;
        std::vector<int> codes;
    } cases[] = {
        {"not Roraz-fixed", TRUE_DATE, {7e6, 0, 0}, 4, -1, {0}},
        {"not Roraz-fixed, closed", TRUE_DATE, {7e6, 0, 0}, 6, -1, {0}},
        {"centre", RORAZ_FIXED, {0, 0, 0}, 5, -1, {1}},
        {"centre, closed", RORAZ_FIXED, {0, 0, 0}, 7, -1, {1}},
        // The iteration also reports the ambiguous longitude's rate (its
        // internal warning 1).
        {"polar axis", RORAZ_FIXED, {0, 0, 7e6}, 4, 1, {2, 3}},
        {"polar axis, closed", RORAZ_FIXED, {0, 0, 7e6}, 6, 1, {2}},
    };
    for (const Case &c : cases) {
        kelvo::CsState s(c.frame, 1);
        for (int i = 0; i < 3; ++i)
            s.p[i + 1] = c.p[i];
        kl_geod_state g{};
        kl_err_struct err;
        kl_model_id none{nullptr};
        EXPECT_EQ(KL_Cart_to_geod_compute(&none, 0, s.get(), &g, c.mode, &err), c.status) << c.what;
        EXPECT_EQ(err.func_id, 173) << c.what;
        EXPECT_EQ(geod_test::codes_of(err), c.codes) << c.what;
    }
}

struct Cart {
    double p[3] = {-9, -9, -9}, v[3] = {-9, -9, -9};
    long word = 0;
};

Cart to_cart(long mode, double lon, double lat, double alt, double lr, double la, double hr) {
    kl_model_id none{nullptr};
    Cart c;
    c.word = kl_geod_to_cart(&none, &mode, &lon, &lat, &alt, &lr, &la, &hr, c.p, c.v);
    return c;
}

// Against GeographicLib's Geocentric Forward: the model's b lies 0.045 mm
// below a (1 - f), which moves z by up to 1e-4 m. The velocity against a
// central difference of Forward over +-1 s (below 1e-6 m/s at these rates).
TEST(GeodToCart, AgainstGeocentricForward) {
    const GeographicLib::Geocentric ref(kA, kF);
    const double pts[][6] = {{10.0, 45.0, 700e3, 0.05, -0.03, 5.0},
                             {250.0, -80.0, -50.0, -0.001, 0.04, -20.0},
                             {0.0, 0.0, 36e6, 0.002, 0.0, 0.0}};
    for (const auto &q : pts) {
        const Cart c = to_cart(2, q[0], q[1], q[2], q[3], q[4], q[5]);
        ASSERT_EQ(c.word, 0);
        double x[3], xp[3], xm[3];
        ref.Forward(q[1], q[0], q[2], x[0], x[1], x[2]);
        ref.Forward(q[1] + q[4], q[0] + q[3], q[2] + q[5], xp[0], xp[1], xp[2]);
        ref.Forward(q[1] - q[4], q[0] - q[3], q[2] - q[5], xm[0], xm[1], xm[2]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.p[i], x[i], 2e-4) << q[1] << " " << i;
            EXPECT_NEAR(c.v[i], (xp[i] - xm[i]) / 2.0, 1e-6 * (1.0 + std::fabs(c.v[i])))
                << q[1] << " " << i;
        }
        const Cart m1 = to_cart(1, q[0], q[1], q[2], q[3], q[4], q[5]);
        EXPECT_EQ(m1.word, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m1.p[i], c.p[i]);
            EXPECT_EQ(m1.v[i], 0.0);
        }
    }
}

TEST(GeodToCart, WarningAndErrorWords) {
    const Cart m1 = to_cart(1, 20.0, 30.0, 100.0, 1, 1, 1);
    for (long mode : {0L, 3L}) {
        // Rates are not read outside mode 2: a caller may pass none.
        kl_model_id none{nullptr};
        double lon = 20.0, lat = 30.0, alt = 100.0, p[3], v[3] = {5, 5, 5};
        const long w =
            kl_geod_to_cart(&none, &mode, &lon, &lat, &alt, nullptr, nullptr, nullptr, p, v);
        EXPECT_EQ(w, warning_word(1)) << mode;
        EXPECT_EQ(p[0], m1.p[0]);
        EXPECT_EQ(v[0], 0.0);
    }
    for (double lat : {90.5, -91.0}) {
        const Cart c = to_cart(2, 20.0, lat, 100.0, 0, 0, 0);
        EXPECT_EQ(c.word, error_word(0)) << lat;
        EXPECT_EQ(c.p[0], -9.0) << "outputs untouched";
        EXPECT_EQ(c.v[0], -9.0);
    }
}

struct Dist {
    double d = -1, az12 = -1, az21 = -1;
    long word = 0;
};

Dist distance(double lon1, double lat1, double lon2, double lat2, double alt) {
    kl_model_id none{nullptr};
    Dist r;
    r.word = kl_geod_distance(&none, &lon1, &lat1, &lon2, &lat2, &alt, &r.d, &r.az12, &r.az21);
    return r;
}

// On meridians the section is the geodesic (GeographicLib's Inverse; the
// kernel's series leaves 0.125 m per radian of arc); on the equator raised by h
// it is the circle of radius a + h. The distance is never negative.
TEST(GeodDistance, MeridiansAndTheRaisedEquator) {
    const GeographicLib::Geodesic geo(kA, kF);
    const double meridians[][4] = {{30, 10, 30, 50}, {200, 5, 200, -80}, {-60, -89, -60, 1}};
    for (const auto &m : meridians) {
        const Dist r = distance(m[0], m[1], m[2], m[3], 0.0);
        ASSERT_EQ(r.word, 0);
        double s12, azi1, azi2;
        geo.Inverse(m[1], m[0], m[3], m[2], s12, azi1, azi2);
        EXPECT_NEAR(r.d, s12, 0.125 * s12 / kA + 1e-6) << m[1];
        EXPECT_NEAR(ddeg(r.az12, azi1), 0.0, 1e-9) << m[1];
        EXPECT_NEAR(ddeg(r.az21, azi2 + 180.0), 0.0, 1e-9) << m[1];
    }
    for (double h : {0.0, 1000.0, -300.0}) {
        const Dist r = distance(100.0, 0.0, 70.0, 0.0, h);
        ASSERT_EQ(r.word, 0);
        EXPECT_NEAR(r.d, (kA + h) * 30.0 * kf::kDeg, 1e-6) << h;
        EXPECT_NEAR(r.az12, 270.0, 1e-9);
        EXPECT_NEAR(r.az21, 90.0, 1e-9);
    }
}

TEST(GeodDistance, WarningAndErrorWords) {
    const Dist anti = distance(10, 20, 190, -20, 0.0);
    EXPECT_EQ(anti.word, warning_word(4));
    EXPECT_GT(anti.d, 1.9e7);
    EXPECT_EQ(anti.az12, 0.0);
    const Dist same = distance(33, -12, 33, -12, 0.0);
    EXPECT_EQ(same.word, warning_word(5));
    EXPECT_EQ(same.d, 0.0);
    const Dist bad = distance(33, 95, 40, 10, 0.0);
    EXPECT_EQ(bad.word, error_word(1));
    EXPECT_EQ(bad.d, -1.0) << "outputs untouched";
}

// The twins: a run id that names no run gives -1 and touches nothing; a run's
// ids give what the functions give with them.
TEST(CoordsRunTwins, NoRunAndARun) {
    kf::Times f;
    long mode = 2, in = GEO_MEAN_2000, out = RORAZ_FIXED, ref = KL_REF_UTC, gmode = 5;
    double t = 6002.5, p[3] = {7, 7, 7}, v[3] = {7, 7, 7}, a[3] = {7, 7, 7};
    double lon = 7, lat = 7, alt = 7, lr = 7, la = 7, hr = 7, d = 7, z1 = 7, z2 = 7;
    double lon1 = 10, lat1 = 20, lon2 = 30, lat2 = 40, h = 0;
    double pin[3] = {kP[0], kP[1], kP[2]}, vin[3] = {kV[0], kV[1], kV[2]};
    for (long run : {-1L, 20L, 11L}) {
        EXPECT_EQ(
            kl_change_cart_cs_run(&run, &mode, &in, &out, &ref, &t, pin, vin, nullptr, p, v, a),
            -1);
        EXPECT_EQ(kl_cart_to_geod_run(&run, &gmode, pin, vin, &lon, &lat, &alt, &lr, &la, &hr), -1);
        EXPECT_EQ(kl_geod_to_cart_run(&run, &mode, &lon1, &lat1, &h, &lr, &la, &hr, p, v), -1);
        EXPECT_EQ(kl_geod_distance_run(&run, &lon1, &lat1, &lon2, &lat2, &h, &d, &z1, &z2), -1);
        EXPECT_EQ(p[0], 7.0);
        EXPECT_EQ(lon, 7.0);
        EXPECT_EQ(d, 7.0);
    }
    long sat = 200, run = -1, ierr[1];
    kl_model_id none{nullptr};
    ASSERT_EQ(kl_run_init(&sat, &f.time.id, &none, &run, ierr), 0);
    const Out direct = change(&f.time.id, 2, in, out, ref, t, kP, kV, nullptr);
    EXPECT_EQ(kl_change_cart_cs_run(&run, &mode, &in, &out, &ref, &t, pin, vin, nullptr, p, v, a),
              0);
    EXPECT_EQ(p[1], direct.p[1]);
    EXPECT_EQ(v[2], direct.v[2]);
    const Geo g = to_geod(5, pin, vin);
    EXPECT_EQ(kl_cart_to_geod_run(&run, &gmode, pin, vin, &lon, &lat, &alt, &lr, &la, &hr), 0);
    EXPECT_EQ(lat, g.lat);
    EXPECT_EQ(la, g.lat_rate);
    const Cart c = to_cart(2, lon1, lat1, h, 0.01, 0.02, 3.0);
    lr = 0.01, la = 0.02, hr = 3.0;
    EXPECT_EQ(kl_geod_to_cart_run(&run, &mode, &lon1, &lat1, &h, &lr, &la, &hr, p, v), 0);
    EXPECT_EQ(p[0], c.p[0]);
    EXPECT_EQ(v[1], c.v[1]);
    const Dist r = distance(lon1, lat1, lon2, lat2, h);
    EXPECT_EQ(kl_geod_distance_run(&run, &lon1, &lat1, &lon2, &lat2, &h, &d, &z1, &z2), 0);
    EXPECT_EQ(d, r.d);
    EXPECT_EQ(z2, r.az21);
    KL_Run_close(&run);
}

} // namespace
