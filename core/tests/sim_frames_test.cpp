// The simplified Roraz-fixed change: the linear sidereal angle, the change
// against polar motion and Z(angle) built with ERFA, its derivatives against
// differences, the quasi-Roraz-fixed state against the turn between the
// apparent and the linear sidereal angles, and the refusals.
#include "frames_oracle.h"
#include "kl_change_cs.h"
#include "kl_sim_frames.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using kelvo::CsState;

constexpr double kTheta0 = 99.96779469, kRate = 360.9856473; // deg, deg/day

std::vector<int> codes(const kl_err_struct &e) {
    return std::vector<int>(e.codes, e.codes + e.count);
}

TEST(SimSiderealAngle, LinearInTheDayCount) {
    const struct {
        double t, angle;
    } cases[] = {{0.0, 99.96779469},
                 {1.0, 100.95344199},
                 {-0.25, 99.96779469 - 90.246411825},
                 {6000.5, std::fmod(99.96779469 + 360.9856473 * 6000.5, 360.0)}};
    for (const auto &c : cases)
        for (int order : {0, 1, 2}) {
            kl_model_id none{nullptr};
            const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, c.t};
            kl_angle a{-1, -1, -1, -1};
            KL_Sim_Sidereal_Angle(&none, order, &t, &a);
            EXPECT_NEAR(a.angle, c.angle, 1e-9) << c.t;
            EXPECT_EQ(a.order, order);
            if (order >= 1) {
                EXPECT_DOUBLE_EQ(a.rate, 360.9856473 / 86400.0);
            }
            if (order == 2) {
                EXPECT_EQ(a.acc, 0.0);
            }
        }
}

// ERFA's POM00 (the fixture's pole at the UT1 time) times R3(theta) and its
// derivatives w POM R3'(theta), w^2 POM R3''(theta), w the linear rate (rad/s).
struct SimMatrices {
    double m[3][3], dm[3][3], ddm[3][3];
};
SimMatrices sim_matrices(double ut1) {
    SimMatrices r;
    double pom[3][3];
    kf::pole_matrix(ut1, pom);
    const double th = std::fmod(kTheta0 + kRate * ut1, 360.0) * kf::kDeg;
    const double w = kRate * kf::kDeg / 86400.0, c = std::cos(th), s = std::sin(th);
    const double z[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    const double dz[3][3] = {{-s * w, c * w, 0}, {-c * w, -s * w, 0}, {0, 0, 0}};
    const double ddz[3][3] = {{-c * w * w, -s * w * w, 0}, {s * w * w, -c * w * w, 0}, {0, 0, 0}};
    eraRxr(pom, const_cast<double(*)[3]>(z), r.m);
    eraRxr(pom, const_cast<double(*)[3]>(dz), r.dm);
    eraRxr(pom, const_cast<double(*)[3]>(ddz), r.ddm);
    return r;
}

CsState state(int frame, int order, const double p[3], const double v[3], const double a[3]) {
    CsState s(frame, order);
    for (int i = 0; i < 3; ++i) {
        s.p[i + 1] = p[i];
        s.v[i + 1] = v[i];
        s.a[i + 1] = a[i];
    }
    return s;
}

// Against the matrices built above: the sidereal angle of some 2e6 deg before
// its reduction carries 5e-10 deg (8e-12 rad) of rounding: 6e-5 m at 7000 km,
// and 8e-12 of the velocity and acceleration terms it turns (7.5 km/s, 8 m/s^2).
// A UTC time is its UT1 time.
TEST(ChangeCsSim, TrueOfDateToRorazFixedAgainstErfa) {
    kf::Times f;
    const double p[3] = {4.2e6, -5.1e6, 2.3e6}, v[3] = {-1.2e3, 6.5e3, 3.3e3},
                 a[3] = {-7.1, -1.0, 2.0};
    for (double utc : {6000.4, 6005.0, 6009.7}) {
        const double ut1 = f.convert(KL_REF_UTC, utc, KL_REF_UT1);
        for (int scale : {KL_SCALE_UT1, KL_SCALE_UTC}) {
            const kl_cs_time t{scale, KL_CS_MJD2000, scale == KL_SCALE_UT1 ? ut1 : utc};
            const CsState in = state(TRUE_DATE, 2, p, v, a);
            CsState out;
            kl_err_struct err;
            ASSERT_EQ(KL_Change_CoordinateSystem_Sim(nullptr, &f.time.id, 2, &t, in.get(),
                                                     RORAZ_FIXED, out.get(), &err),
                      0);
            EXPECT_EQ(out.s.frame, RORAZ_FIXED);
            EXPECT_EQ(out.s.vec.order, 2);
            const SimMatrices m = sim_matrices(ut1);
            double m_p[3], m_v[3], m_a[3], d_p[3], d_v[3], dd_p[3];
            kf::mat_vec(m.m, p, m_p);
            kf::mat_vec(m.m, v, m_v);
            kf::mat_vec(m.m, a, m_a);
            kf::mat_vec(m.dm, p, d_p);
            kf::mat_vec(m.dm, v, d_v);
            kf::mat_vec(m.ddm, p, dd_p);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(out.p[i + 1], m_p[i], 1e-4) << utc << " " << i;
                EXPECT_NEAR(out.v[i + 1], m_v[i] + d_p[i], 1e-7) << utc << " " << i;
                EXPECT_NEAR(out.a[i + 1], m_a[i] + 2 * d_v[i] + dd_p[i], 1e-10) << utc << " " << i;
            }
            // And back, to rounding.
            CsState back;
            ASSERT_EQ(KL_Change_CoordinateSystem_Sim(nullptr, &f.time.id, 2, &t, out.get(),
                                                     TRUE_DATE, back.get(), &err),
                      0);
            EXPECT_EQ(back.s.frame, TRUE_DATE);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(back.p[i + 1], p[i], 1e-8);
                EXPECT_NEAR(back.v[i + 1], v[i], 1e-11);
                EXPECT_NEAR(back.a[i + 1], a[i], 1e-13);
            }
        }
    }
}

// The derivatives go to the lower of the state's order and the order given;
// the same frame in and out copies the input, time id or not.
TEST(ChangeCsSim, OrdersAndTheSameFrame) {
    kf::Times f;
    const double p[3] = {7e6, 0, 0}, v[3] = {0, 7e3, 0}, a[3] = {-8, 0, 0};
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, 6003.0};
    for (const auto &c : {std::pair<int, int>{2, 1}, {1, 2}, {0, 2}, {2, 0}}) {
        const CsState in = state(TRUE_DATE, c.first, p, v, a);
        CsState out;
        kl_err_struct err;
        ASSERT_EQ(KL_Change_CoordinateSystem_Sim(nullptr, &f.time.id, c.second, &t, in.get(),
                                                 RORAZ_FIXED, out.get(), &err),
                  0);
        EXPECT_EQ(out.s.vec.order, std::min(c.first, c.second));
    }
    kl_time_id empty{nullptr};
    const CsState in = state(RORAZ_FIXED, 2, p, v, a);
    CsState out;
    kl_err_struct err;
    ASSERT_EQ(KL_Change_CoordinateSystem_Sim(nullptr, &empty, 2, &t, in.get(), RORAZ_FIXED,
                                             out.get(), &err),
              0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(out.p[i], in.p[i]);
        EXPECT_EQ(out.v[i], in.v[i]);
        EXPECT_EQ(out.a[i], in.a[i]);
    }
}

TEST(ChangeCsSim, Refusals) {
    kf::Times f;
    kl_time_id empty{nullptr};
    const struct Case {
        const char *what;
        kl_time_id *tid;
        kl_cs_time t;
        int in, out, code;
        bool fields_set; // frame and order written before the failure
    } cases[] = {
        {"TAI", &f.time.id, {KL_SCALE_TAI, 3, 6001.0}, 5, 7, 0, false},
        {"Julian day", &f.time.id, {KL_SCALE_UT1, 1, 2457544.5}, 5, 7, 0, false},
        {"input MEAN_DATE", &f.time.id, {KL_SCALE_UT1, 3, 6001.0}, 4, 7, 1, false},
        {"output PSEUDO_RORAZ_FIXED", &f.time.id, {KL_SCALE_UT1, 3, 6001.0}, 5, 6, 2, false},
        {"UTC out of range", &f.time.id, {KL_SCALE_UTC, 3, 40000.0}, 5, 7, 3, true},
        {"UTC, empty time id", &empty, {KL_SCALE_UTC, 3, 6001.0}, 5, 7, 4, true},
        {"UTC, no time id", nullptr, {KL_SCALE_UTC, 3, 6001.0}, 7, 7, 4, true},
        {"UT1, no pole", &empty, {KL_SCALE_UT1, 3, 6001.0}, 5, 7, 5, true},
        {"UT1, no pole, back", &empty, {KL_SCALE_UT1, 3, 6001.0}, 7, 5, 5, true},
    };
    const double p[3] = {7e6, 1, 2}, z[3] = {0, 0, 0};
    for (const Case &c : cases) {
        const CsState in = state(c.in, 2, p, z, z);
        CsState out(99, 9);
        out.p[1] = -1.0;
        kl_err_struct err;
        EXPECT_EQ(KL_Change_CoordinateSystem_Sim(nullptr, c.tid, 2, &c.t, in.get(), c.out,
                                                 out.get(), &err),
                  -1)
            << c.what;
        EXPECT_EQ(err.func_id, 71) << c.what;
        ASSERT_EQ(err.count, 1) << c.what;
        EXPECT_EQ(err.codes[0], c.code) << c.what;
        EXPECT_EQ(out.p[1], -1.0) << c.what;
        EXPECT_EQ(out.s.frame, c.fields_set ? c.out : 99) << c.what;
        EXPECT_EQ(out.s.vec.order, c.fields_set ? 2 : 9) << c.what;
    }
}

// The quasi-Roraz-fixed state turns the Roraz-fixed one about the pole by the
// apparent sidereal angle (IAU 1982 GMST of ERFA plus the model's equation of
// the equinoxes) less the linear one, the pole's motion undone and redone:
// POM R3(theta) R3(-GAST) POM^T. 1e-8 of the position, as the engine.
TEST(EfToQef, TurnsByTheDifferenceOfTheSiderealAngles) {
    kf::Times f;
    const double p[3] = {-2.0e6, 6.1e6, 1.4e6}, v[3] = {1e3, 2e3, 7e3}, z[3] = {0, 0, 0};
    const double ut1 = 6004.25;
    CsState st = state(RORAZ_FIXED, 2, p, v, z);
    kl_cs_timed_state rec{{KL_SCALE_UT1, KL_CS_MJD2000, ut1}, 0, st.s};
    kl_err_struct err;
    ASSERT_EQ(KL_EF_to_QEF(nullptr, &f.time.id, &rec, &err), 0);
    EXPECT_EQ(rec.state.frame, RORAZ_FIXED);
    EXPECT_EQ(rec.state.vec.order, 2);

    kl_angle e[3];
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    KL_Sim_Nut_Term(0, &t, &e[0], &e[1], &e[2]);
    const double gast = eraGmst82(kf::kJd0, ut1) + e[0].angle;
    double pom[3][3], m[3][3], q[3], tmp[3];
    kf::pole_matrix(ut1, pom);
    double pp[3] = {p[0], p[1], p[2]};
    eraTrxp(pom, pp, tmp);
    eraIr(m);
    eraRz((kTheta0 + kRate * ut1) * kf::kDeg - gast, m);
    kf::mat_vec(m, tmp, q);
    eraRxp(pom, q, tmp);
    const double r = kf::norm(p);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(rec.state.vec.pos[i + 1], tmp[i], 1e-8 * r) << i;
    // Not idempotent: once more turns it again.
    const double once = rec.state.vec.pos[1];
    ASSERT_EQ(KL_EF_to_QEF(nullptr, &f.time.id, &rec, &err), 0);
    EXPECT_GT(std::fabs(rec.state.vec.pos[1] - once), 1.0);
}

TEST(EfToQef, Refusals) {
    kf::Times f;
    kl_time_id empty{nullptr};
    const double p[3] = {7e6, 1, 2}, z[3] = {0, 0, 0};
    {
        // The exact change needs the time id: the record is untouched.
        CsState st = state(RORAZ_FIXED, 1, p, z, z);
        kl_cs_timed_state rec{{KL_SCALE_UTC, KL_CS_MJD2000, 6001.0}, 0, st.s};
        kl_err_struct err;
        EXPECT_EQ(KL_EF_to_QEF(nullptr, &empty, &rec, &err), -1);
        EXPECT_EQ(err.func_id, 72);
        EXPECT_EQ(codes(err), std::vector<int>{0});
        EXPECT_EQ(rec.state.vec.order, 1);
        EXPECT_EQ(rec.state.vec.pos[1], 7e6);
    }
    {
        // A TAI time suits the engine but not the simplified change, which
        // refuses it before it labels its output: the record is as it was.
        CsState st = state(RORAZ_FIXED, 1, p, z, z);
        kl_cs_timed_state rec{{KL_SCALE_TAI, KL_CS_MJD2000, 6001.0}, 0, st.s};
        kl_err_struct err;
        EXPECT_EQ(KL_EF_to_QEF(nullptr, &f.time.id, &rec, &err), -1);
        EXPECT_EQ(codes(err), std::vector<int>{1});
        EXPECT_EQ(rec.state.frame, RORAZ_FIXED);
        EXPECT_EQ(rec.state.vec.order, 1);
        EXPECT_EQ(rec.state.vec.pos[1], 7e6);
        EXPECT_EQ(rec.state.vec.pos[2], 1.0);
    }
}

TEST(CutAtSemicolon, CutsInPlaceAtTheFirstSemicolonOnly) {
    std::string long_text(600, 'x');
    long_text[550] = ';';
    const struct {
        std::string in, out;
    } cases[] = {{"abc;def;g", "abc"},
                 {"no semicolon", "no semicolon"},
                 {";x", ""},
                 {"", ""},
                 {long_text, std::string(550, 'x')},
                 {std::string(700, 'y'), std::string(700, 'y')}};
    for (const auto &c : cases) {
        std::vector<char> buf(c.in.begin(), c.in.end());
        buf.push_back('\0');
        KL_Cut_at_semicolon(buf.data());
        EXPECT_EQ(std::string(buf.data()), c.out);
    }
    KL_Cut_at_semicolon(nullptr);
}

} // namespace
