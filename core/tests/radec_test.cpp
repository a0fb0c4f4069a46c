// Right ascension, declination, parallax and their rates, and back.
#include "kelvo_lib.h"
#include "kl_model.h"
#include "kl_run.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Converts positions and velocities to right ascension, declination, parallax and rates and back,
// and checks the results against ERFA, closed-form cases and the expected refusal words. Most
// tests go through two wrappers, to_radec and to_cart, which share one record of angles, so the
// output of one direction can be fed straight into the other. A null model handle, an empty one
// and an initialised one are all tried, since the astronomical unit comes from the model. The
// closing fixture opens a run over a model and a bare time header, then repeats the conversions
// through the run entry points.
constexpr unsigned long kTop = 1UL << (sizeof(long) * 8 - 1);
constexpr double kPi = 3.141592653589793;
// Rates are per this many seconds, which is longer than 36525 days of 86400 s (3155760000 s).
// Swapping in that rounder value would shift every rate by about 1.7e-5 relative, far beyond the
// 1e-14 tolerances below.
constexpr double kCentury = 3155814976.32; // s
// Positions here are in metres while the model record keeps its unit in kilometres, hence the
// factor 1e3.
constexpr double kAuM = 149597870.0e3;     // the default model's astronomical unit

// Sets the sign bit and the bit numbered by the code: code 3 gives the sign bit plus 8. The result
// is negative as a long, and the code must stay below the sign bit's own position.
long error_word(int code) {
    return static_cast<long>(kTop | (1UL << code));
}

// Owns a model id for the length of a scope, initialised with mode 0 and no model list.
struct Model {
    kl_model_id id{nullptr};
    Model() {
        long mode = 0, ierr[1];
        kl_model_init(&mode, nullptr, &id, ierr);
    }
    ~Model() {
        long ierr[1];
        // The status check keeps a handle whose initialisation failed from being closed.
        if (kl_model_init_status(&id)) kl_model_close(&id, ierr);
    }
    // Gives direct access to the record behind the handle, so that a test can change a constant in
    // place. Valid only once the constructor's initialisation has succeeded.
    kl_model_rec *rec() { return static_cast<kl_model_rec *>(id.id); }
};

// The -9 defaults are marks: a call that zeroes its outputs, one that stores results and one that
// writes nothing can all be told apart.
struct Radec {
    double ra = -9, dec = -9, ra_rate = -9, dec_rate = -9, range_rate = -9, parallax = -9;
};

// Calls the library on local copies of the vectors, so the caller's const arrays, which several
// calls share, are never handed out. The result record and the error word are passed through
// unchanged.
long to_radec(kl_model_id *m, long mode, long frame, const double p[3], const double v[3], Radec &o,
              long ierr[1]) {
    double pos[3] = {p[0], p[1], p[2]}, vel[3] = {v[0], v[1], v[2]};
    return kl_cart_to_radec(m, &mode, &frame, pos, vel, &o.ra, &o.dec, &o.ra_rate, &o.dec_rate,
                            &o.range_rate, &o.parallax, ierr);
}

// The angles come in by value, so the addresses passed on belong to a copy and the caller's record
// can be used again for a second mode.
long to_cart(kl_model_id *m, long mode, long frame, Radec in, double p[3], double v[3],
             long ierr[1]) {
    return kl_radec_to_cart(m, &mode, &frame, &in.ra, &in.dec, &in.ra_rate, &in.dec_rate,
                            &in.range_rate, &in.parallax, p, v, ierr);
}

// A labelled state in metres and metres per second; the label is printed when a check fails.
struct Pv {
    const char *what;
    double p[3], v[3];
};

// Satellite-like, Moon-like and star-like states in every octant.
constexpr Pv kStates[] = {
    {"low orbit", {6778137.0, -12345.0, 1000.0}, {10.0, 7000.0, 1200.0}},
    {"third quadrant, south", {-4.1e6, -3.9e6, -2.2e6}, {5100.0, -5300.0, 800.0}},
    {"Moon distance", {-2.1e8, 3.0e8, 1.1e8}, {-800.0, -500.0, -150.0}},
    {"one light year", {5.0e15, 6.5e15, -4.2e15}, {2.0e4, -1.0e4, 3.0e4}},
};

// ERFA's eraPv2s gives the same spherical coordinates and their rates per
// second (the right-ascension rate without the cos(dec) factor): agreement to
// 1e-14 relative, rounding of formulas written differently.
TEST(CartToRadec, MatchesErfaSphericalCoordinates) {
    for (const Pv &c : kStates) {
        Radec o;
        long ierr[1] = {-1};
        ASSERT_EQ(to_radec(nullptr, 2, 3, c.p, c.v, o, ierr), 0) << c.what;
        EXPECT_EQ(ierr[0], 0);
        // ERFA takes position and velocity as the two rows of one array.
        double pv[2][3] = {{c.p[0], c.p[1], c.p[2]}, {c.v[0], c.v[1], c.v[2]}};
        double theta, phi, r, td, pd, rd;
        eraPv2s(pv, &theta, &phi, &r, &td, &pd, &rd);
        // eraPv2s gives an angle between -pi and pi, so eraAnp shifts it into 0 to 2 pi before
        // comparing. The third-quadrant state has theta near -2.381, which becomes about 3.902.
        EXPECT_NEAR(o.ra, eraAnp(theta), 1e-14) << c.what;
        EXPECT_GE(o.ra, 0.0);
        EXPECT_LT(o.ra, 2 * kPi);
        EXPECT_NEAR(o.dec, phi, 1e-14) << c.what;
        // Parallax is the astronomical unit divided by the distance, so it shrinks as the distance
        // grows: the farthest state, at about 9.2e15 m, gives about 1.6e-5. The tolerance is
        // scaled by the expected value to stay relative.
        EXPECT_NEAR(o.parallax, kAuM / r, 1e-14 * kAuM / r) << c.what;
        // Rates are compared on the scale of the whole velocity: a nearly
        // circular orbit's range rate is a difference of large products.
        const double speed = std::sqrt(eraPdp(pv[1], pv[1]));
        // Speed over distance is the largest angular rate the state could have, which makes it a
        // fair scale even when one of the rates is close to zero.
        const double angle_tol = 1e-14 * speed / r * kCentury;
        // The library's rate already includes the cos(dec) factor, so ERFA's plain rate of the
        // angle is multiplied by it here.
        EXPECT_NEAR(o.ra_rate, td * std::cos(phi) * kCentury, angle_tol) << c.what;
        EXPECT_NEAR(o.dec_rate, pd * kCentury, angle_tol) << c.what;
        // The range rate is converted from metres per second to astronomical units per century.
        EXPECT_NEAR(o.range_rate, rd * kCentury / kAuM, 1e-14 * speed * kCentury / kAuM) << c.what;
    }
}

// The inverse at mode 2 gives back the state (1e-15 relative, about 5 ulp
// through the trigonometry); mode 1 gives the position and a zero velocity.
TEST(RadecToCart, InvertsCartToRadec) {
    for (const Pv &c : kStates) {
        // The same frame goes into both directions, and the round trip must hold alike in each.
        for (long frame : {1L, 9L}) {
            Radec o;
            long ierr[1];
            ASSERT_EQ(to_radec(nullptr, 2, frame, c.p, c.v, o, ierr), 0);
            double p[3] = {-1, -1, -1}, v[3] = {-1, -1, -1};
            ASSERT_EQ(to_cart(nullptr, 2, frame, o, p, v, ierr), 0) << c.what;
            const double r = std::sqrt(c.p[0] * c.p[0] + c.p[1] * c.p[1] + c.p[2] * c.p[2]);
            const double s = std::sqrt(c.v[0] * c.v[0] + c.v[1] * c.v[1] + c.v[2] * c.v[2]);
            for (int i = 0; i < 3; ++i) {
                // The tolerance follows the length of the whole vector, not the component. The low
                // orbit's 1000 m component is therefore held to about 2.7e-8 m, the rounding left
                // by its 6.8e6 m radius.
                EXPECT_NEAR(p[i], c.p[i], 4e-15 * r) << c.what << " " << i;
                EXPECT_NEAR(v[i], c.v[i], 4e-15 * s) << c.what << " " << i;
            }
            // The rates in the record are still non-zero and v still holds the mode 2 velocity, so
            // the zeros checked below must have been written by this call.
            ASSERT_EQ(to_cart(nullptr, 1, frame, o, p, v, ierr), 0);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(p[i], c.p[i], 4e-15 * r) << c.what;
                EXPECT_EQ(v[i], 0.0) << c.what;
            }
        }
    }
}

// At a pole the right ascension has no geometric value, and 0 is the expected convention. The -y
// case expects 1.5 pi and not -pi/2, which pins the 0 to 2 pi range.
TEST(CartToRadec, PolesAndOneAstronomicalUnit) {
    const double zero[3] = {0, 0, 0};
    struct Case {
        const char *what;
        double p[3];
        double ra, dec, parallax;
    } cases[] = {
        {"north pole", {0, 0, 5}, 0.0, kPi / 2, kAuM / 5},
        {"south pole", {0, 0, -5}, 0.0, -kPi / 2, kAuM / 5},
        {"1 AU on -y", {0, -kAuM, 0}, 1.5 * kPi, 0.0, 1.0},
        {"1 AU on -x", {-kAuM, 0, 0}, kPi, 0.0, 1.0},
    };
    for (const Case &c : cases) {
        Radec o;
        long ierr[1];
        ASSERT_EQ(to_radec(nullptr, 1, 10, c.p, zero, o, ierr), 0) << c.what;
        EXPECT_DOUBLE_EQ(o.ra, c.ra) << c.what;
        EXPECT_DOUBLE_EQ(o.dec, c.dec) << c.what;
        EXPECT_DOUBLE_EQ(o.parallax, c.parallax) << c.what;
        EXPECT_EQ(o.ra_rate, 0.0) << "mode 1 gives no rates";
        EXPECT_EQ(o.range_rate, 0.0);
    }
}

// Every refusal in its order of checks: each stores its own bit and leaves
// every output zero; the galactic frame is allowed without rates.
TEST(RadecRefusals, CodesInTheirOrderAndOutputsZero) {
    // Each row gives a mode, a frame and the code expected from both directions. Where mode and
    // frame are both wrong (3 and 6) the mode's code 1 wins, and mode 3 with frame 10 also reports
    // 1, not the galactic code 0.
    struct Case {
        const char *what;
        long mode, frame;
        int code;
    } cases[] = {
        {"galactic with rates", 2, 10, 0},
        {"mode 0", 0, 3, 1},
        {"mode 3 in galactic", 3, 10, 1},
        {"mode before frame", 3, 6, 1},
        {"frame 6", 1, 6, 2},
        {"frame 0", 2, 0, 2},
        {"frame 11", 2, 11, 2},
        {"frame 8", 1, 8, 2},
    };
    const double p[3] = {1e7, 2e7, 3e7}, v[3] = {1, 2, 3};
    for (const Case &c : cases) {
        Radec o;
        long ierr[1] = {0};
        EXPECT_EQ(to_radec(nullptr, c.mode, c.frame, p, v, o, ierr), -1) << c.what;
        EXPECT_EQ(ierr[0], error_word(c.code)) << c.what;
        for (double x : {o.ra, o.dec, o.ra_rate, o.dec_rate, o.range_rate, o.parallax})
            EXPECT_EQ(x, 0.0) << c.what;

        // These angles and the parallax are acceptable, so only the mode or the frame can cause
        // the refusal.
        Radec in{1.0, 0.5, 1e-3, 1e-3, 1e-3, 1e-4};
        double q[3] = {7, 7, 7}, w[3] = {7, 7, 7};
        EXPECT_EQ(to_cart(nullptr, c.mode, c.frame, in, q, w, ierr), -1) << c.what;
        EXPECT_EQ(ierr[0], error_word(c.code)) << c.what;
        // Untouched vectors would add up to 14 and a single untouched one to 7.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(q[i] + w[i], 0.0) << c.what;
    }

    Radec o;
    long ierr[1];
    const double origin[3] = {0, 0, 0};
    EXPECT_EQ(to_radec(nullptr, 1, 3, origin, v, o, ierr), -1);
    EXPECT_EQ(ierr[0], error_word(3)) << "position at the origin";
    // Frame 10 passes at mode 1, although the table above has it refused at mode 2.
    EXPECT_EQ(to_radec(nullptr, 1, 10, p, v, o, ierr), 0) << "galactic without rates";

    // The distance is the astronomical unit over the parallax, so a parallax of zero has no finite
    // position.
    Radec flat{1.0, 0.5, 0, 0, 0, 0.0};
    double q[3] = {7, 7, 7}, w[3] = {7, 7, 7};
    EXPECT_EQ(to_cart(nullptr, 2, 4, flat, q, w, ierr), -1);
    EXPECT_EQ(ierr[0], error_word(3)) << "parallax 0";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(q[i] + w[i], 0.0);

    // A caller reads the texts back through the public index.
    long index = KL_RADEC_TO_CART_ID, n = 0;
    static char msg[KL_MAX_COD][KL_MAX_STR]; // every slot is cleared
    // The error word is still the one from the refused to_cart call. It has to be read before
    // another conversion overwrites it, and the index must name the function that produced it.
    ASSERT_EQ(kl_get_msg(&index, ierr, &n, msg), 0);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(msg[0],
                 "KELVO_LIB >>> ERROR in kl_radec_to_cart: parallax can't be equal to zero.");
    const double origin2[3] = {0, 0, 0};
    to_radec(nullptr, 1, 3, origin2, v, o, ierr);
    index = KL_CART_TO_RADEC_ID;
    ASSERT_EQ(kl_get_msg(&index, ierr, &n, msg), 0);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(msg[0], "KELVO_LIB >>> ERROR in kl_cart_to_radec: The frame's center is not an "
                         "allowed position input");
}

// The astronomical unit is the model's: a model whose unit is changed changes
// the parallax, an empty handle reads the default model's and stays empty.
TEST(RadecModel, AstronomicalUnitComesFromTheModel) {
    const double p[3] = {kAuM, 0, 0}, v[3] = {0, 0, 0};
    Radec o;
    long ierr[1];
    kl_model_id empty{nullptr};
    ASSERT_EQ(to_radec(&empty, 1, 1, p, v, o, ierr), 0);
    EXPECT_EQ(o.parallax, 1.0);
    EXPECT_EQ(empty.id, nullptr);

    Model m;
    // The same position is now half a unit away, so its parallax doubles to 2. The inverse must
    // use the same changed unit to get back to the original distance.
    m.rec()->constants.au_km = 2 * 149597870.0;
    ASSERT_EQ(to_radec(&m.id, 1, 1, p, v, o, ierr), 0);
    EXPECT_EQ(o.parallax, 2.0);
    double q[3], w[3];
    ASSERT_EQ(to_cart(&m.id, 1, 1, o, q, w, ierr), 0);
    EXPECT_DOUBLE_EQ(q[0], kAuM);
}

// Closes every run a test made, so that tests do not depend on their order.
struct RadecRuns : ::testing::Test {
    // TearDown runs before the fixture's members are destroyed. The order matters because an id
    // that a run still uses cannot be closed.
    void TearDown() override {
        for (long i = 0; i < KL_MAX_RUN_IDS; ++i)
            KL_Run_close(&i);
    }
    // A time id of header alone: the conversions never read it.
    struct TimeHeader {
        kl_id_header h{};
        TimeHeader() {
            long none = -1;
            KL_Id_init(&none, KL_ID_TYPE_TIME, &h);
        }
        ~TimeHeader() {
            kl_id_handle handle{&h};
            if (KL_Id_init_status(&handle)) KL_Id_close(&handle);
        }
    };
    Model model;
    TimeHeader time;
};

TEST_F(RadecRuns, TwinsUseTheRunsModelAndRefuseUnknownRuns) {
    kl_time_id time_id{&time.h};
    long sat = 200, run = -1, ierr[1];
    ASSERT_EQ(kl_run_init(&sat, &time_id, &model.id, &run, ierr), 0);
    // Changed after the run was opened: the parallax of 4 below shows that the run reads the
    // model's record at call time, not a copy taken at initialisation.
    model.rec()->constants.au_km = 4 * 149597870.0;

    long mode = 2, frame = 4;
    double p[3] = {kAuM, 0, 0}, v[3] = {0, 1000, 0};
    Radec o;
    ASSERT_EQ(kl_cart_to_radec_run(&run, &mode, &frame, p, v, &o.ra, &o.dec, &o.ra_rate,
                                   &o.dec_rate, &o.range_rate, &o.parallax, ierr),
              0);
    EXPECT_EQ(o.parallax, 4.0);
    double q[3], w[3];
    ASSERT_EQ(kl_radec_to_cart_run(&run, &mode, &frame, &o.ra, &o.dec, &o.ra_rate, &o.dec_rate,
                                   &o.range_rate, &o.parallax, q, w, ierr),
              0);
    // At this distance neighbouring doubles are about 3e-5 m apart, so the tolerance allows
    // roughly three steps.
    EXPECT_NEAR(q[0], kAuM, 1e-4);
    EXPECT_NEAR(w[1], 1000.0, 1e-9);

    // One id is past the end of the table, one is negative and one names a slot with no run in it.
    for (long bad : {20L, -1L, run + 1}) {
        long untouched[1] = {12345};
        Radec u;
        EXPECT_EQ(kl_cart_to_radec_run(&bad, &mode, &frame, p, v, &u.ra, &u.dec, &u.ra_rate,
                                       &u.dec_rate, &u.range_rate, &u.parallax, untouched),
                  -1);
        // An unknown run differs from a bad mode or frame: the call returns -1 but leaves the
        // error word and the outputs as they were.
        EXPECT_EQ(untouched[0], 12345);
        EXPECT_EQ(u.ra, -9.0) << "outputs untouched";
        EXPECT_EQ(kl_radec_to_cart_run(&bad, &mode, &frame, &o.ra, &o.dec, &o.ra_rate, &o.dec_rate,
                                       &o.range_rate, &o.parallax, q, w, untouched),
                  -1);
        EXPECT_EQ(untouched[0], 12345);
    }
}

} // namespace
