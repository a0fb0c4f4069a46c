// MSISE-90 against the model's published check cases, evaluated in binary64
// (the NRL Fortran release promoted to double precision gives these values);
// 1e-12 relative leaves room only for the last bits of libm.
#include "ko_msise90.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Day of year, UT (s), altitude (km), latitude, longitude (deg), local time
// (h), mean F10.7, F10.7 and daily Ap.
struct Inputs {
    long iyd;
    double sec, alt, glat, glong, stl, f107a, f107, ap;
};

struct CheckCase {
    const char *what;
    Inputs in;
    double d[8];
    double t[2];
};

const CheckCase kCases[] = {
    {"400 km, high latitude afternoon",
     {172, 29000., 400., 60., -70., 16., 150., 150., 4.},
     {666487.691670895, 108033727.201784, 20464462.6965908, 663851.403830435, 4160.65561063973,
      3.94395200359492e-15, 34968.5636885926, 3587108.55359591},
     {1277.31317166871, 1270.08260336857}},
    {"ground level: the lower spline",
     {172, 29000., 0., 60., -70., 16., 150., 150., 4.},
     {136893889282202., 0., 2.03992849175948e+19, 5.47251616484315e+18, 2.4400604654181e+17,
      0.00125506173211207, 0., 0.},
     {1037.176452, 281.464757663216}},
    {"65 km: the blend into the thermosphere",
     {200, 64800., 65., 10., 45., 21., 150., 140., 15.},
     {18289182933.069, 0., 2.71987906864513e+15, 728883658808269., 32450676383101.6,
      1.67293125418533e-07, 0., 0.},
     {1037.176452, 220.357934693447}},
    {"150 km, high activity, southern morning",
     {300, 50000., 150., -30., -60., 9.5, 250., 230., 60.},
     {21641445.7495735, 22895729107.0689, 40225044016.8171, 2907436068.08202, 68760588.7180526,
      2.63794790618353e-12, 128863.995289796, 44091009.3252404},
     {1401.02534196946, 872.657752427868}},
    {"800 km near the pole, storm",
     {250, 0., 800., 89., 90., 6., 150., 150., 40.},
     {302516.434101985, 838330.093575967, 7501.23797512068, 109.615769960757, 0.0566366274955993,
      2.52308828049036e-17, 38826.275929672, 23114.9177103922},
     {1297.83818938003, 1297.83525997494}},
};

void gtd6(const Inputs &in, double d[8], double t[2]) {
    const double ap[7] = {in.ap, 0., 0., 0., 0., 0., 0.};
    const long mass = 48;
    KO_gtd6_(&in.iyd, &in.sec, &in.alt, &in.glat, &in.glong, &in.stl, &in.f107a, &in.f107, ap,
             &mass, d, t);
}

TEST(Msise90, CheckCasesAllOutputs) {
    for (const CheckCase &c : kCases) {
        SCOPED_TRACE(c.what);
        double d[8];
        double t[2];
        gtd6(c.in, d, t);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            if (c.d[i] == 0.)
                EXPECT_EQ(d[i], 0.);
            else
                EXPECT_NEAR(d[i] / c.d[i], 1., 1e-12);
        }
        EXPECT_NEAR(t[0] / c.t[0], 1., 1e-12);
        EXPECT_NEAR(t[1] / c.t[1], 1., 1e-12);
    }
}

TEST(Msise90, RepeatedCallsAreIndependent) {
    // No value of one evaluation may leak into the next: the ground case after
    // the 800 km case gives the same bits as alone.
    double d1[8], t1[2], d2[8], t2[2];
    gtd6(kCases[1].in, d1, t1);
    gtd6(kCases[4].in, d2, t2);
    gtd6(kCases[1].in, d2, t2);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(d1[i], d2[i]);
    EXPECT_EQ(t1[1], t2[1]);
}

TEST(Msise90, JoinOfTheTwoLowSplinesAt32_5km) {
    // At exactly 32.5 km the lower spline's nodes are needed as well: the
    // density is finite and lies between its values just above and below.
    double lo[8], at[8], hi[8], t[2];
    Inputs in = kCases[1].in;
    in.alt = 32.5 - 1e-6;
    gtd6(in, lo, t);
    in.alt = 32.5;
    gtd6(in, at, t);
    const double t_at = t[1];
    in.alt = 32.5 + 1e-6;
    gtd6(in, hi, t);
    ASSERT_TRUE(std::isfinite(at[5]));
    ASSERT_TRUE(std::isfinite(t_at));
    EXPECT_LT(hi[5], at[5]);
    EXPECT_LT(at[5], lo[5]);
    EXPECT_NEAR(at[5] / hi[5], 1., 1e-6);
}

} // namespace
