// Pointing angles of a direction, their inverses, and direction-range points.
#include "geodesy_support.h"

#include <gtest/gtest.h>

namespace {

using namespace geod_test;

constexpr int kOutOfRange = 0, kNoTaylor = 1;

/* A rotation record from one frame to another with R = Rz(a) Rx(b), a and b
 * turning at constant rates (frame rotations, rows the to-frame axes), with its
 * exact first and second derivatives by the product rule. */
void turning(RotRecord &rr, int from, int to, double a, double da, double b, double db, double t) {
    using M = std::array<std::array<double, 3>, 3>;
    const double ca = std::cos(a + da * t), sa = std::sin(a + da * t);
    const double cb = std::cos(b + db * t), sb = std::sin(b + db * t);
    /* Rz and Rx with their first and second derivatives. */
    const M z0{{{ca, sa, 0}, {-sa, ca, 0}, {0, 0, 0}}}, x0{{{0, 0, 0}, {0, cb, sb}, {0, -sb, cb}}};
    M z[3], x[3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            z[0][i][j] = z0[i][j] + (i == 2 && j == 2 ? 1.0 : 0.0);
            x[0][i][j] = x0[i][j] + (i == 0 && j == 0 ? 1.0 : 0.0);
        }
    z[1] = M{{{-sa * da, ca * da, 0}, {-ca * da, -sa * da, 0}, {0, 0, 0}}};
    z[2] = M{{{-ca * da * da, -sa * da * da, 0}, {sa * da * da, -ca * da * da, 0}, {0, 0, 0}}};
    x[1] = M{{{0, 0, 0}, {0, -sb * db, cb * db}, {0, -cb * db, -sb * db}}};
    x[2] = M{{{0, 0, 0}, {0, -cb * db * db, -sb * db * db}, {0, sb * db * db, -cb * db * db}}};
    auto mul = [](const M &p, const M &q) {
        M m{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    m[i][j] += p[i][k] * q[k][j];
        return m;
    };
    const M r = mul(z[0], x[0]);
    const M d1a = mul(z[1], x[0]), d1b = mul(z[0], x[1]);
    const M d2a = mul(z[2], x[0]), d2b = mul(z[1], x[1]), d2c = mul(z[0], x[2]);
    rr.rec.from_frame = from;
    rr.rec.to_frame = to;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            rr.r(i + 1, j + 1) = r[i][j];
            rr.dr(i + 1, j + 1) = d1a[i][j] + d1b[i][j];
            rr.ddr(i + 1, j + 1) = d2a[i][j] + 2.0 * d2b[i][j] + d2c[i][j];
        }
}

void identity(RotRecord &rr, int from, int to) {
    turning(rr, from, to, 0, 0, 0, 0, 0);
}

kelvo::CsState dir(V3 d, V3 dd = {}, V3 ddd = {}) {
    kelvo::CsState s(0, 2);
    for (int i = 0; i < 3; ++i) {
        s.p[i + 1] = d[i];
        s.v[i + 1] = dd[i];
        s.a[i + 1] = ddd[i];
    }
    return s;
}

struct Pointing {
    kl_pointing_angles a{};
    kl_err_struct err{};
    int status = 0;
};

Pointing point(int order, RotRecord &rr, const kelvo::CsState &d) {
    Pointing p;
    p.status = KL_Dir_Pointing(order, &rr.rec, d.get(), &p.a, &p.err);
    return p;
}

TEST(DirPointing, ConventionsOfTheFramePairs) {
    const double s = std::sqrt(0.5);
    const struct {
        const char *what;
        int from, to;
        V3 d;
        double az, el;
    } cases[] = {
        {"right ascension 90 in true of date", TRUE_DATE, TRUE_DATE, {0, 1, 0}, 90, 0},
        {"declination 45", TRUE_DATE, TRUE_DATE, {s, 0, s}, 0, 45},
        {"topocentric north", TOPOCENTRIC, TOPOCENTRIC, {0, 1, 0}, 0, 0},
        {"topocentric east", TOPOCENTRIC, TOPOCENTRIC, {1, 0, 0}, 90, 0},
        {"Roraz-fixed to topocentric, south-west and up",
         RORAZ_FIXED,
         TOPOCENTRIC,
         {-0.5, -0.5, s},
         225,
         45},
        {"satellite frame: half turn, elevation negated", TRUE_DATE, SAT_REF, {0, 1, 0}, 180, 0},
        {"attitude frame 11 as a satellite frame", RORAZ_FIXED, 11, {s, 0, -s}, 270, 45},
    };
    for (const auto &c : cases) {
        RotRecord rr;
        identity(rr, c.from, c.to);
        const Pointing p = point(0, rr, dir(c.d));
        EXPECT_EQ(p.status, 0) << c.what;
        EXPECT_EQ(p.a.frame, c.to) << c.what;
        EXPECT_NEAR(p.a.az, c.az, 1e-12) << c.what;
        EXPECT_NEAR(p.a.el, c.el, 1e-12) << c.what;
    }
}

TEST(DirPointing, AxisCodesPermuteTheAxes) {
    // (3, 1, 5): first row +X (the second code), second +Y, third +Z: identity.
    // (1, 3, 5) exchanges the first two axes; (1, 2, 4) gives the rows -Y, +X, -Z.
    const struct {
        int codes[3];
        V3 d;
        double az, el;
    } cases[] = {{{3, 1, 5}, {1, 0, 0}, 90.0, 0.0},
                 {{1, 3, 5}, {1, 0, 0}, 0.0, 0.0},
                 {{1, 2, 4}, {0, 0.6, 0.8}, 270.0, -53.13010235415598}};
    for (const auto &c : cases) {
        RotRecord rr;
        identity(rr, TOPOCENTRIC, TOPOCENTRIC);
        rr.rec.axis_flag = 1;
        for (int i = 0; i < 3; ++i)
            rr.rec.axis[i] = c.codes[i];
        const Pointing p = point(0, rr, dir(c.d));
        EXPECT_NEAR(p.a.az, c.az, 1e-12) << c.codes[0] << c.codes[1] << c.codes[2];
        EXPECT_NEAR(p.a.el, c.el, 1e-12);
    }
    RotRecord bad;
    identity(bad, TOPOCENTRIC, TOPOCENTRIC);
    bad.rec.axis_flag = 1;
    bad.rec.axis[1] = 6;
    const Pointing p = point(0, bad, dir({1, 0, 0}));
    EXPECT_EQ(p.status, -1);
    EXPECT_EQ(codes_of(p.err), std::vector<int>{kOutOfRange});
}

TEST(DirPointing, RatesAndAccelerationsInATurningFrame) {
    // A direction moving on the unit sphere seen from a turning frame: the angles
    // differenced over 1e-3 s (truncation (h w)^2 / 6, below 1e-7 of the rates).
    for (int to : {TOPOCENTRIC, TRUE_DATE, SAT_REF}) {
        const int from = to == SAT_REF ? TRUE_DATE : to;
        auto direction = [](double t) {
            const double lon = 0.3 + 0.2 * t + 0.05 * t * t, lat = 0.4 - 0.1 * t + 0.03 * t * t;
            const double dlon = 0.2 + 0.1 * t, dlat = -0.1 + 0.06 * t, ddlon = 0.1, ddlat = 0.06;
            const double cl = std::cos(lon), sl = std::sin(lon), cp = std::cos(lat),
                         sp = std::sin(lat);
            const V3 d{cp * cl, cp * sl, sp};
            const V3 dd{-sp * cl * dlat - cp * sl * dlon, -sp * sl * dlat + cp * cl * dlon,
                        cp * dlat};
            const double q = dlat * dlat + dlon * dlon;
            const V3 ddd{
                -cp * cl * q + 2 * sp * sl * dlat * dlon - sp * cl * ddlat - cp * sl * ddlon,
                -cp * sl * q - 2 * sp * cl * dlat * dlon - sp * sl * ddlat + cp * cl * ddlon,
                -sp * dlat * dlat + cp * ddlat};
            return dir(d, dd, ddd);
        };
        auto angles = [&](double t) {
            RotRecord rr;
            turning(rr, from, to, 0.7, 0.05, 0.2, -0.03, t);
            return point(2, rr, direction(t)).a;
        };
        const kl_pointing_angles a0 = angles(0.0);
        EXPECT_EQ(a0.order, 2);
        auto az = [&](double t) { return a0.az + ddeg(angles(t).az, a0.az); };
        auto el = [&](double t) { return angles(t).el; };
        EXPECT_NEAR(a0.az_rate, d1(az, 1e-3), 1e-7 * std::fabs(a0.az_rate)) << to;
        EXPECT_NEAR(a0.el_rate, d1(el, 1e-3), 1e-7 * std::fabs(a0.el_rate)) << to;
        EXPECT_NEAR(a0.az_acc, d2(az, 1e-3), 1e-5) << to;
        EXPECT_NEAR(a0.el_acc, d2(el, 1e-3), 1e-5) << to;
    }
}

TEST(DirPointing, AlongTheThirdAxis) {
    RotRecord topo;
    identity(topo, TOPOCENTRIC, TOPOCENTRIC);
    {
        // Order 0: azimuth undefined, 0 with warning 1.
        const Pointing p = point(0, topo, dir({0, 0, 1}));
        EXPECT_EQ(p.status, 1);
        EXPECT_EQ(codes_of(p.err), std::vector<int>{kNoTaylor});
        EXPECT_EQ(p.a.el, 90.0);
        EXPECT_EQ(p.a.az, 0.0);
    }
    {
        // Order 1 moving east: azimuth 90 from the first derivative; the rates have
        // no expansion at order 1 (warning 1 once, from the rate step).
        const Pointing p = point(1, topo, dir({0, 0, 1}, {0.1, 0, 0}));
        EXPECT_EQ(p.status, 1);
        EXPECT_EQ(codes_of(p.err), std::vector<int>{kNoTaylor});
        EXPECT_NEAR(p.a.az, 90.0, 1e-12);
        EXPECT_EQ(p.a.el, 90.0);
        EXPECT_EQ(p.a.az_rate, 0.0);
        EXPECT_EQ(p.a.el_rate, 0.0);
    }
    {
        // Order 2 through the zenith: the elevation rate is sqrt|z''|, downwards.
        const Pointing p = point(2, topo, dir({0, 0, 1}, {0, 0.2, 0}, {0, 0, -0.04}));
        EXPECT_NEAR(p.a.az, 0.0, 1e-12);
        EXPECT_NEAR(p.a.el_rate, -0.2 * 180.0 / M_PI, 1e-12);
        EXPECT_EQ(codes_of(p.err), std::vector<int>{kNoTaylor}); // accelerations
    }
    {
        // Order 2 at rest in the zenith: the azimuth from the second derivative,
        // atan2(0.3, 0.1); no first derivative to expand the rates from.
        const Pointing p = point(2, topo, dir({0, 0, 1}, {}, {0.3, 0.1, -0.1}));
        EXPECT_NEAR(p.a.az, 71.56505117707799, 1e-12);
        EXPECT_EQ(p.a.az_rate, 0.0);
        EXPECT_EQ(codes_of(p.err), (std::vector<int>{kNoTaylor, kNoTaylor}));
    }
    {
        // A satellite frame along +Z: elevation -90, no half turn of the undefined azimuth.
        RotRecord sat;
        identity(sat, TRUE_DATE, SAT_REF);
        const Pointing p = point(0, sat, dir({0, 0, 1}));
        EXPECT_EQ(p.a.el, -90.0);
        EXPECT_EQ(p.a.az, 0.0);
        EXPECT_EQ(p.status, 1);
    }
    {
        // A component just beyond 1 is taken as 1; well beyond it is refused.
        EXPECT_EQ(point(0, topo, dir({0, 0, 1.0000000000005})).a.el, 90.0);
        const Pointing p = point(1, topo, dir({0, 0, 1.00001}));
        EXPECT_EQ(p.status, -1);
        EXPECT_EQ(codes_of(p.err), std::vector<int>{kOutOfRange});
        EXPECT_EQ(p.a.order, 0);
        EXPECT_EQ(p.a.frame, TOPOCENTRIC);
    }
}

TEST(DirPointing, AzimuthRateLeavingTheZenith) {
    // A direction leaving the zenith along x = xd t + xdd t^2 / 2, y likewise,
    // z = sqrt(1 - x^2 - y^2): the azimuth it departs on is atan2(xd, yd), and
    // its rate the one-sided derivative of atan2(x, y) at t = 0+, here taken
    // over 1e-5 s (error about t a''/2, below 2e-5 deg/s; a shorter step would
    // stay within the 1e-15 of the zenith that counts as on it). Motion along
    // x alone (yd = 0) and along x with a y rate just above 1e-15 take the two
    // forms of the expansion, which must agree.
    RotRecord topo;
    identity(topo, TOPOCENTRIC, TOPOCENTRIC);
    const struct {
        double xd, yd, xdd, ydd;
    } cases[] = {{0.2, 0.0, 0.0, 0.01},
                 {0.2, 1e-14, 0.0, 0.01},
                 {-0.3, 0.0, 0.02, -0.05},
                 {0.0, 0.2, 0.03, 0.0},
                 {0.1, -0.2, 0.03, 0.01}};
    for (const auto &c : cases) {
        auto at = [&](double t) {
            const double x = c.xd * t + 0.5 * c.xdd * t * t, y = c.yd * t + 0.5 * c.ydd * t * t;
            return dir({x, y, std::sqrt(1.0 - x * x - y * y)}, {c.xd, c.yd, 0.0},
                       {c.xdd, c.ydd, -(c.xd * c.xd + c.yd * c.yd)});
        };
        const Pointing p = point(2, topo, at(0.0));
        EXPECT_NEAR(p.a.az, std::atan2(c.xd, c.yd) * 180.0 / M_PI + (c.xd < 0 ? 360.0 : 0.0), 1e-9)
            << c.xd << " " << c.yd;
        const double t = 1e-5;
        const double later = point(0, topo, at(t)).a.az;
        EXPECT_NEAR(p.a.az_rate, ddeg(later, p.a.az) / t, 1e-4) << c.xd << " " << c.yd;
    }
}

TEST(PointingDir, UndoesThePointingAngles) {
    for (int to : {TOPOCENTRIC, TRUE_DATE, SAT_REF}) {
        const int from = to == TOPOCENTRIC ? RORAZ_FIXED : TRUE_DATE;
        RotRecord rr;
        turning(rr, from, to, 1.1, 0.02, -0.4, 0.01, 0.0);
        // A unit direction's motion: d . d' = 0 and d . d'' = -|d'|^2.
        const V3 u{0.36, -0.48, 0.8}, du{0.01, 0.03, 0.0135}, across{1e-3, 0.0, -4.5e-4};
        const double q = du[0] * du[0] + du[1] * du[1] + du[2] * du[2];
        const kelvo::CsState d =
            dir(u, du, {across[0] - q * u[0], across[1] - q * u[1], across[2] - q * u[2]});
        const Pointing p = point(2, rr, d);
        kelvo::CsState back(0, 0), perp(0, 0);
        EXPECT_EQ(KL_Pointing_Dir(2, &rr.rec, &p.a, back.get(), perp.get()), 0);
        EXPECT_EQ(back.s.frame, from);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(back.p[i], d.p[i], 1e-14) << to;
            // Degrees and back cost some 1e-12.
            EXPECT_NEAR(back.v[i], d.v[i], 1e-11);
            EXPECT_NEAR(back.a[i], d.a[i], 1e-11);
        }
        double dot = 0.0, norm = 0.0;
        for (int i = 1; i <= 3; ++i) {
            dot += perp.p[i] * back.p[i];
            norm += perp.p[i] * perp.p[i];
        }
        EXPECT_NEAR(dot, 0.0, 1e-15);
        EXPECT_NEAR(norm, 1.0, 1e-15);

        // The by-value record gives the same vectors.
        kl_cs_rot_flat_record flat{};
        flat.from_frame = from;
        flat.to_frame = to;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                flat.rot[i][j] = rr.r(i + 1, j + 1);
                flat.rot_rate[i][j] = rr.dr(i + 1, j + 1);
                flat.rot_acc[i][j] = rr.ddr(i + 1, j + 1);
            }
        kl_cs_flat_state fd{}, fp{};
        EXPECT_EQ(KL_Pointing_Dir_flat(2, &flat, &p.a, &fd, &fp), 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fd.pos[i], back.p[i + 1]);
            EXPECT_EQ(fd.acc[i], back.a[i + 1]);
            EXPECT_EQ(fp.vel[i], perp.v[i + 1]);
        }
    }
    // Along the third axis: 1, the perpendicular is the first axis.
    RotRecord topo;
    identity(topo, TOPOCENTRIC, TOPOCENTRIC);
    kl_pointing_angles zen{};
    zen.el = 90.0;
    kelvo::CsState back(0, 0), perp(0, 0);
    EXPECT_EQ(KL_Pointing_Dir(0, &topo.rec, &zen, back.get(), perp.get()), 1);
    EXPECT_EQ(back.p[3], 1.0);
    EXPECT_EQ(perp.p[1], 1.0);
}

TEST(PtDirRange, DirectionAndRangeWithTheirDerivatives) {
    const Path a{{1e6, 2e6, -3e6}, {100, -200, 50}, {1, 2, -3}};
    const Path b{{-4e6, 5e5, 2e6}, {-300, 40, 700}, {-2, 0.5, 1}};
    auto run = [&](double t, kelvo::CsState &d, kl_scalar_state &r) {
        kl_err_struct err;
        return KL_Pt_Dir_Range(2, a.state(t).get(), b.state(t).get(), d.get(), &r, &err);
    };
    kelvo::CsState d0(0, 0);
    kl_scalar_state r0{};
    ASSERT_EQ(run(0.0, d0, r0), 0);
    const V3 pa = a.pos(0), pb = b.pos(0);
    EXPECT_DOUBLE_EQ(r0.value, std::sqrt((pb[0] - pa[0]) * (pb[0] - pa[0]) +
                                         (pb[1] - pa[1]) * (pb[1] - pa[1]) +
                                         (pb[2] - pa[2]) * (pb[2] - pa[2])));
    auto range = [&](double t) {
        kelvo::CsState d(0, 0);
        kl_scalar_state r{};
        run(t, d, r);
        return r.value;
    };
    EXPECT_NEAR(r0.rate, d1(range, 0.01), 1e-7);
    EXPECT_NEAR(r0.acc, d2(range, 0.01), 1e-4);
    for (int i = 1; i <= 3; ++i) {
        auto u = [&](double t) {
            kelvo::CsState d(0, 0);
            kl_scalar_state r{};
            run(t, d, r);
            return d.p[i];
        };
        EXPECT_NEAR(d0.v[i], d1(u, 0.01), 1e-13);
        EXPECT_NEAR(d0.a[i], d2(u, 0.01), 1e-11);
    }
    // And back: the point at that range along that direction is point 2.
    kelvo::CsState p(0, 0);
    kl_err_struct err;
    ASSERT_EQ(KL_Dir_Range_Pt(2, a.state(0).get(), d0.get(), &r0, p.get(), &err), 0);
    const kelvo::CsState pb0 = b.state(0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(p.p[i], pb0.p[i], 1e-8);
        EXPECT_NEAR(p.v[i], pb0.v[i], 1e-10);
        EXPECT_NEAR(p.a[i], pb0.a[i], 1e-12);
    }
}

TEST(PtDirRange, CoincidentPointsAndZeroRange) {
    const Path a{{1e6, 2e6, 3e6}, {1, 2, 3}, {}};
    kelvo::CsState d(0, 0), p(0, 0);
    kl_scalar_state r{};
    kl_err_struct err;
    EXPECT_EQ(KL_Pt_Dir_Range(0, a.state(0).get(), a.state(0).get(), d.get(), &r, &err), 0);
    EXPECT_EQ(r.value, 0.0);
    EXPECT_EQ(d.p[1], 0.0);
    EXPECT_EQ(KL_Pt_Dir_Range(1, a.state(0).get(), a.state(0).get(), d.get(), &r, &err), -1);
    EXPECT_EQ(codes_of(err), std::vector<int>{0});
    const kl_scalar_state zero{2, 0.0, 1.0, 0.0};
    EXPECT_EQ(KL_Dir_Range_Pt(2, a.state(0).get(), d.get(), &zero, p.get(), &err), -1);
    EXPECT_EQ(codes_of(err), std::vector<int>{0});
    EXPECT_EQ(p.s.vec.order, 2);
    EXPECT_EQ(p.s.frame, RORAZ_FIXED);
    EXPECT_EQ(p.p[1], 0.0);
}

} // namespace
