// Satellite reference, relative and attitude frames, and the attitude angles
// between two frames.
#include "geodesy_support.h"
#include "kl_math.h"
#include "kl_satframes.h"

#include <gtest/gtest.h>

namespace {

using namespace geod_test;
using kelvo::RotRecord;

/* The true-of-date state of the examples: 7000, 1000, -2000 km with a velocity
 * of (1000, 5000, 5500) m/s and a central-gravity acceleration. */
Path example_path() {
    const V3 p{7000e3, 1000e3, -2000e3};
    const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    const double k = -3.986004418e14 / (r * r * r);
    return Path{p, {1000.0, 5000.0, 5500.0}, {k * p[0], k * p[1], k * p[2]}};
}

kl_cs_flat_state flat(const kelvo::CsState &s) {
    kl_cs_flat_state f{};
    KL_Cs_state_to_flat(s.get(), &f);
    return f;
}

double rot(const RotRecord &r, int which, int i, int j) {
    return (which == 0 ? r.rec.rot : which == 1 ? r.rec.rot_rate : r.rec.rot_acc)[i][j];
}

/* The rotation of a record at time t along the path, for differencing. */
template <class Build> double element(Build build, double t, int i, int j) {
    RotRecord r;
    build(t, r);
    return r.rec.rot[i][j];
}

/* The second difference with Richardson's step, error O(h^4). */
template <class F> double d2r(F f, double h) {
    return (4.0 * d2(f, 0.5 * h) - d2(f, h)) / 3.0;
}

/* dR and d2R of a record equal Richardson differences of R along the path.
 * With steps of 0.1 and 0.2 s the truncation (h^4 times the fifth and sixth
 * derivatives of R, rates of order 1e-3 per s) is below 1e-17; the rounding of
 * R (1e-16) gives about 1e-15 on dR and 1e-14 on d2R. */
template <class Build> void expect_derivatives_match(Build build, double tol1, double tol2) {
    RotRecord r;
    build(0.0, r);
    ASSERT_EQ(r.rec.order, 2);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            auto f = [&](double t) { return element(build, t, i, j); };
            EXPECT_NEAR(rot(r, 1, i, j), d1r(f, 0.2), tol1) << i << j;
            EXPECT_NEAR(rot(r, 2, i, j), d2r(f, 0.4), tol2) << i << j;
        }
}

TEST(SrCs, RowsAreOrbitNormalAntiAlongTrackAndRadial) {
    const Path path = example_path();
    RotRecord r;
    kl_err_struct err{};
    const kelvo::CsState s = path.state(0.0, TRUE_DATE);
    ASSERT_EQ(KL_Sr_Cs(2, s.get(), &r.rec, &err), 0);
    EXPECT_EQ(r.rec.from_frame, TRUE_DATE);
    EXPECT_EQ(r.rec.to_frame, SAT_REF);
    EXPECT_EQ(r.rec.order, 2);
    const V3 p = path.p, v = path.v;
    const double rn = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    const V3 h{p[1] * v[2] - p[2] * v[1], p[2] * v[0] - p[0] * v[2], p[0] * v[1] - p[1] * v[0]};
    const double hn = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    /* Along-track: h x u, the direction of motion; the Y row is its opposite. */
    const V3 u{p[0] / rn, p[1] / rn, p[2] / rn}, hu{h[0] / hn, h[1] / hn, h[2] / hn};
    const V3 t{hu[1] * u[2] - hu[2] * u[1], hu[2] * u[0] - hu[0] * u[2],
               hu[0] * u[1] - hu[1] * u[0]};
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(rot(r, 0, 1, j + 1), hu[j], 1e-15);
        EXPECT_NEAR(rot(r, 0, 2, j + 1), -t[j], 1e-15);
        EXPECT_NEAR(rot(r, 0, 3, j + 1), u[j], 1e-15);
        EXPECT_EQ(r.rec.pos[j + 1], p[j]);
        EXPECT_EQ(r.rec.vel[j + 1], v[j]);
        EXPECT_EQ(r.rec.acc[j + 1], path.w[j]);
    }
    /* The along-track row points with the velocity. */
    EXPECT_LT(rot(r, 0, 2, 1) * v[0] + rot(r, 0, 2, 2) * v[1] + rot(r, 0, 2, 3) * v[2], 0.0);
    /* Under central gravity r x w = 0 and the orbit normal stands still; a
     * thrust of about 1 m/s2 across the plane turns it, so that h' and h''
     * (and the h' x u' term of the middle row) are exercised too. */
    Path thrust = path;
    thrust.w = {path.w[0] + 0.6, path.w[1] - 0.9, path.w[2] + 0.4};
    for (const Path &pp : {path, thrust})
        expect_derivatives_match(
            [&](double tt, RotRecord &out) {
                kl_err_struct e{};
                KL_Sr_Cs(2, pp.state(tt, TRUE_DATE).get(), &out.rec, &e);
            },
            1e-14, 1e-13);
}

TEST(SatFrames, ParallelPositionAndVelocityDefineNoFrame) {
    const Path along{{7000e3, 0, 0}, {7000.0, 0, 0}, {1, 0, 0}};
    const Path still{{7000e3, 1e3, 0}, {0, 0, 0}, {0, 0, 0}};
    const double law[3] = {0.1, 0.2, 0.3};
    const kl_att_angles att{};
    for (const Path &p : {along, still}) {
        const kelvo::CsState s = p.state(0.0, TRUE_DATE);
        const kl_cs_flat_state f = flat(s);
        RotRecord r;
        r.rec.pos[1] = -1.0;
        kl_att_angles out{};
        kl_err_struct e1{}, e2{}, e3{};
        EXPECT_EQ(KL_Sr_Cs(2, s.get(), &r.rec, &e1), -1);
        EXPECT_EQ(r.rec.pos[1], -1.0) << "nothing written";
        EXPECT_EQ(KL_Sr_Cs_Aocs(2, &f, law, &r.rec, &out, &e2), -1);
        EXPECT_EQ(kl_srar_cs(2, &f, law, &att, &r.rec, &out, &e3), -1);
        EXPECT_EQ(codes_of(e1), std::vector<int>{0});
        EXPECT_EQ(e1.func_id, 13);
        EXPECT_EQ(codes_of(e2), std::vector<int>{0});
        EXPECT_EQ(e2.func_id, 18);
        EXPECT_EQ(codes_of(e3), std::vector<int>{0});
        EXPECT_EQ(e3.func_id, 19);
    }
}

kl_att_angles angles(V3 a, V3 rate = {}, V3 acc = {}) {
    return kl_att_angles{2, a[0], a[1], a[2], rate[0], rate[1], rate[2], acc[0], acc[1], acc[2]};
}

/* Angles moving along t with their rates and accelerations (deg, deg/s, deg/s2). */
kl_att_angles angles_at(const kl_att_angles &a, double t) {
    kl_att_angles m = a;
    m.pitch += a.pitch_rate * t + 0.5 * a.pitch_acc * t * t;
    m.roll += a.roll_rate * t + 0.5 * a.roll_acc * t * t;
    m.yaw += a.yaw_rate * t + 0.5 * a.yaw_acc * t * t;
    m.pitch_rate += a.pitch_acc * t;
    m.roll_rate += a.roll_acc * t;
    m.yaw_rate += a.yaw_acc * t;
    return m;
}

TEST(AttAngles, TurnedFrameCarriesExactDerivatives) {
    const Path path = example_path();
    const kl_att_angles a = angles({12.0, -35.0, 140.0}, {0.05, -0.02, 0.03}, {1e-3, 2e-3, -1e-3});
    expect_derivatives_match(
        [&](double t, RotRecord &out) {
            RotRecord ref;
            kl_err_struct e{};
            KL_Sr_Cs(2, path.state(t, TRUE_DATE).get(), &ref.rec, &e);
            const kl_att_angles at = angles_at(a, t);
            KL_Apply_att_angles(2, &ref.rec, &at, &out.rec);
        },
        1e-14, 1e-13);
}

TEST(AttAngles, MatrixTurnsAboutYThenXThenZ) {
    /* The identity frame turned by one angle at a time: a yaw of 90 deg is the
     * frame rotation about Z, a roll of 90 deg about Y by -90, a pitch of 90 deg
     * about X by -90. */
    const struct {
        V3 pry;
        double rows[3][3];
    } cases[] = {
        {{0, 0, 90}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
        {{0, 90, 0}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
        {{90, 0, 0}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
    };
    for (const auto &c : cases) {
        RotRecord id, out;
        for (int i = 1; i <= 3; ++i)
            id.r(i, i) = 1.0;
        const kl_att_angles a = angles(c.pry);
        KL_Apply_att_angles(0, &id.rec, &a, &out.rec);
        EXPECT_EQ(out.rec.order, 0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(out.r(i + 1, j + 1), c.rows[i][j], 1e-15) << c.pry[0] << c.pry[1];
    }
}

TEST(CsRotation, InvertsTheTurnWithRatesAndAccelerations) {
    const Path path = example_path();
    RotRecord base;
    kl_err_struct e{};
    ASSERT_EQ(KL_Sr_Cs(2, path.state(0.0, TRUE_DATE).get(), &base.rec, &e), 0);
    const struct {
        kl_att_angles in;
        kl_att_angles expect; /* the equivalent angles with |pitch| <= 90 */
    } cases[] = {
        {angles({10, 20, 30}, {0.1, -0.2, 0.3}, {1e-3, -2e-3, 3e-3}),
         angles({10, 20, 30}, {0.1, -0.2, 0.3}, {1e-3, -2e-3, 3e-3})},
        {angles({-45, 170, -120}, {-0.01, 0.02, 0.0}, {0, 0, 1e-4}),
         angles({-45, 170, -120}, {-0.01, 0.02, 0.0}, {0, 0, 1e-4})},
        {angles({0, 0, 0}), angles({0, 0, 0})},
        /* roll and yaw near 90 deg: their rates come from M33 and M22 */
        {angles({25, 70, 100}, {0.04, -0.03, 0.05}, {2e-3, 1e-3, -3e-3}),
         angles({25, 70, 100}, {0.04, -0.03, 0.05}, {2e-3, 1e-3, -3e-3})},
        {angles({-30, -110, -80}, {-0.02, 0.05, -0.04}, {-1e-3, 3e-3, 2e-3}),
         angles({-30, -110, -80}, {-0.02, 0.05, -0.04}, {-1e-3, 3e-3, 2e-3})},
        /* pitch beyond 90: (180 - p, r + 180, y + 180) gives the same frame */
        {angles({120, 10, 20}, {0.1, 0.2, 0.3}, {1e-3, 2e-3, 3e-3}),
         angles({60, -170, -160}, {-0.1, 0.2, 0.3}, {-1e-3, 2e-3, 3e-3})},
    };
    for (const auto &c : cases) {
        RotRecord turned;
        KL_Apply_att_angles(2, &base.rec, &c.in, &turned.rec);
        kl_att_angles out{};
        kl_err_struct err{};
        ASSERT_EQ(KL_CS_Rotation(2, &base.rec, &turned.rec, &out, &err), 0);
        EXPECT_EQ(out.order, 2);
        const double got[9] = {out.pitch,      out.roll,      out.yaw,
                               out.pitch_rate, out.roll_rate, out.yaw_rate,
                               out.pitch_acc,  out.roll_acc,  out.yaw_acc};
        const kl_att_angles &x = c.expect;
        const double want[9] = {x.pitch,    x.roll,      x.yaw,      x.pitch_rate, x.roll_rate,
                                x.yaw_rate, x.pitch_acc, x.roll_acc, x.yaw_acc};
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(got[k], want[k], k < 3 ? 1e-12 : 1e-13) << c.in.pitch << " item " << k;
    }
}

/* A roll of +-90 deg leaves M33 = cos r cos p at rounding level, of either
 * sign: the angles found must still rebuild the frame they came from. */
TEST(CsRotation, RollAtRightAngleRebuildsTheFrame) {
    const Path path = example_path();
    RotRecord base;
    kl_err_struct e{};
    ASSERT_EQ(KL_Sr_Cs(0, path.state(0.0, TRUE_DATE).get(), &base.rec, &e), 0);
    for (double p : {30.0, 120.0, -60.0, -150.0})
        for (double r : {90.0, -90.0})
            for (double y : {20.0, -135.0}) {
                const kl_att_angles in = angles({p, r, y});
                RotRecord turned, again;
                KL_Apply_att_angles(0, &base.rec, &in, &turned.rec);
                kl_att_angles out{};
                kl_err_struct err{};
                ASSERT_EQ(KL_CS_Rotation(0, &base.rec, &turned.rec, &out, &err), 0);
                EXPECT_LE(std::fabs(out.pitch), 90.0) << p << " " << r << " " << y;
                KL_Apply_att_angles(0, &base.rec, &out, &again.rec);
                for (int i = 1; i <= 3; ++i)
                    for (int j = 1; j <= 3; ++j)
                        EXPECT_NEAR(again.r(i, j), turned.r(i, j), 1e-14)
                            << p << " " << r << " " << y << " element " << i << j;
            }
}

TEST(SrarCs, TotalAnglesOfTheActualFrame) {
    const Path path = example_path();
    const kl_cs_flat_state f = flat(path.state(0.0, TRUE_DATE));
    const double no_law[3] = {0, 0, 0};
    const kl_att_angles att = angles({5, -7, 11}, {0.01, 0.02, -0.03}, {1e-4, 0, -1e-4});
    RotRecord rec;
    kl_att_angles total{};
    kl_err_struct err{};
    /* Without a law the total angles are the given ones. */
    ASSERT_EQ(kl_srar_cs(2, &f, no_law, &att, &rec.rec, &total, &err), 0);
    EXPECT_EQ(rec.rec.from_frame, TRUE_DATE);
    EXPECT_EQ(rec.rec.to_frame, 11);
    const double got[9] = {total.pitch,      total.roll,      total.yaw,
                           total.pitch_rate, total.roll_rate, total.yaw_rate,
                           total.pitch_acc,  total.roll_acc,  total.yaw_acc};
    const double want[9] = {5, -7, 11, 0.01, 0.02, -0.03, 1e-4, 0, -1e-4};
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(got[k], want[k], 1e-12) << k;

    /* Without given angles they are the law's, in [-180, 180). */
    const double law[3] = {0.3, -0.2, 4.0};
    kl_att_angles law_angles{}, zero = angles({0, 0, 0});
    RotRecord rel;
    ASSERT_EQ(KL_Sr_Cs_Aocs(2, &f, law, &rel.rec, &law_angles, &err), 0);
    EXPECT_EQ(rel.rec.to_frame, SAT_REL_REF);
    ASSERT_EQ(kl_srar_cs(2, &f, law, &zero, &rec.rec, &total, &err), 0);
    EXPECT_NEAR(total.pitch, ddeg(law_angles.pitch, 0.0), 1e-12);
    EXPECT_NEAR(total.roll, ddeg(law_angles.roll, 0.0), 1e-12);
    EXPECT_NEAR(total.yaw, ddeg(law_angles.yaw, 0.0), 1e-12);
    EXPECT_NEAR(total.yaw_rate, law_angles.yaw_rate, 1e-13);
    EXPECT_NEAR(total.pitch_acc, law_angles.pitch_acc, 1e-13);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_NEAR(rec.rec.rot[i][j], rel.rec.rot[i][j], 1e-15);

    /* A pitch of 90 deg leaves roll and yaw undetermined: warning, record kept. */
    const kl_att_angles up = angles({90, 10, 20});
    ASSERT_EQ(kl_srar_cs(2, &f, no_law, &up, &rec.rec, &total, &err), 1);
    EXPECT_EQ(codes_of(err), std::vector<int>{3});
    EXPECT_EQ(total.order, 0);
    EXPECT_EQ(total.pitch, 90.0);
    EXPECT_EQ(rec.rec.order, 2);
}

TEST(AocsLaw, AnglesOfTheTrueLatitudeWithExactDerivatives) {
    const double law[3] = {0.3, -0.2, 4.0};
    const double ay = 4.0 * KL_DEG2RAD;
    /* At the ascending node (u = 0) only the yaw differs from 0. */
    const Path node{{7000e3, 0, 0}, {0, 5000.0, 5000.0}, {-8.1, 0, 0}};
    kl_att_angles a{};
    kl_err_struct err{};
    const kl_cs_flat_state fn = flat(node.state(0.0, TRUE_DATE));
    ASSERT_EQ(KL_AOCS_kelvo(0, law, &fn, &a, &err), 0);
    EXPECT_NEAR(ddeg(a.pitch, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(ddeg(a.roll, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(a.yaw, ay * (1.0 - ay * ay / 3.0) * KL_RAD2DEG, 1e-12);

    /* Rates and accelerations against differences along an orbit arc; the
     * negative roll amplitude keeps the angles in [0, 360). */
    const Path path = example_path();
    const kl_cs_flat_state f0 = flat(path.state(0.0, TRUE_DATE));
    ASSERT_EQ(KL_AOCS_kelvo(2, law, &f0, &a, &err), 0);
    EXPECT_EQ(a.order, 2);
    for (double v : {a.pitch, a.roll, a.yaw}) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 360.0);
    }
    auto at = [&](double t, int k) {
        kl_att_angles x{};
        kl_err_struct e{};
        const kl_cs_flat_state f = flat(path.state(t, TRUE_DATE));
        KL_AOCS_kelvo(0, law, &f, &x, &e);
        const double v[3] = {x.pitch, x.roll, x.yaw};
        return ddeg(v[k], 0.0);
    };
    const double rate[3] = {a.pitch_rate, a.roll_rate, a.yaw_rate};
    const double acc[3] = {a.pitch_acc, a.roll_acc, a.yaw_acc};
    for (int k = 0; k < 3; ++k) {
        auto f = [&](double t) { return at(t, k); };
        EXPECT_NEAR(rate[k], d1r(f, 2.0), 1e-11) << k;
        EXPECT_NEAR(acc[k], d2(f, 1.0), 1e-11) << k;
    }

    /* An equatorial orbit has no ascending node. */
    const Path equatorial{{7000e3, 0, 0}, {0, 7500.0, 0}, {-8.1, 0, 0}};
    const kl_cs_flat_state fe = flat(equatorial.state(0.0, TRUE_DATE));
    EXPECT_EQ(KL_AOCS_kelvo(1, law, &fe, &a, &err), -1);
    EXPECT_EQ(codes_of(err), std::vector<int>{0});
}

TEST(RotateAboutAxis, QuarterTurnAboutZ) {
    RotRecord id, out;
    for (int i = 1; i <= 3; ++i)
        id.r(i, i) = 1.0;
    kelvo::CsState z(0, 0);
    z.p[3] = 1.0;
    const kl_angle quarter{0, 90.0, 0.0, 0.0};
    KL_Rotate_about_axis(2, &id.rec, z.get(), &quarter, &out.rec);
    const double rows[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(out.r(i + 1, j + 1), rows[i][j], 1e-15);
}

} // namespace
