// Attitude and atmosphere stand-ins, Roraz-fixed frames at two epochs and the
// ray-path point helpers.
#include "kp_err.h"
#include "kp_ray_path.h"
#include "kp_services.h"
#include "services/services_ids.h"

#include "kelvo_lib.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kUtc = 6000.5;       // 2016-06-05 12:00 UTC, days since 2000
constexpr double kUt1MinusUtc = 0.2;  // s
constexpr double kTaiMinusUtc = 36.0; // s

/* A time id of fixed offsets and an attitude id dated kUtc (UTC) using it. */
struct Ids {
    kl_time_id time{nullptr};
    kp_attitude_id att{nullptr};
    Ids() {
        double t[4] = {kUtc + kTaiMinusUtc / 86400.0, kUtc, kUtc + kUt1MinusUtc / 86400.0,
                       kUtc + (kTaiMinusUtc - 19.0) / 86400.0};
        long orbit = 0, ierr[1];
        double sec = 0, dur = 0;
        EXPECT_EQ(kl_time_ref_init(t, &orbit, &sec, &dur, &time, ierr), 0);
        EXPECT_EQ(KP_Attitude_init(&time, nullptr, 1, kUtc, &att), 0);
    }
    ~Ids() {
        KP_Attitude_close(&att);
        long ierr[1];
        kl_time_ref_close(&time, ierr);
    }
};

TEST(KpAttitude, StandInDatesARayAndNamesItsIds) {
    Ids ids;
    ASSERT_EQ(kp_attitude_init_status(&ids.att), 1);
    EXPECT_EQ(kp_attitude_get_time_id(&ids.att).id, ids.time.id);
    EXPECT_EQ(kp_attitude_get_model_id(&ids.att).id, nullptr);
    auto *rec = static_cast<kp_attitude_rec *>(ids.att.id);
    EXPECT_EQ(rec->time_ref, 1);
    EXPECT_EQ(rec->epoch, kUtc);
    // The time id is used: it cannot be closed under the attitude id.
    long ierr[1];
    EXPECT_NE(kl_time_ref_close(&ids.time, ierr), 0);
    // A second init on the same handle, a bad reference, an empty time id.
    kl_time_id none{nullptr};
    kp_attitude_id other{nullptr};
    EXPECT_EQ(KP_Attitude_init(&ids.time, nullptr, 0, kUtc, &ids.att), -1);
    EXPECT_EQ(KP_Attitude_init(&ids.time, nullptr, 4, kUtc, &other), -1);
    EXPECT_EQ(KP_Attitude_init(&none, nullptr, 1, kUtc, &other), -1);
    EXPECT_EQ(KP_Attitude_init(&ids.time, nullptr, 1, NAN, &other), -1);
    EXPECT_EQ(other.id, nullptr);
    EXPECT_EQ(kp_attitude_init_status(&other), 0);
    EXPECT_EQ(kp_attitude_init_status(nullptr), 0);
    EXPECT_EQ(kp_attitude_get_time_id(&other).id, nullptr);
    EXPECT_EQ(KP_Attitude_close(&other), -1);

    kp_atmos_id atm{nullptr};
    EXPECT_EQ(kp_atmos_init_status(&atm), 0);
    ASSERT_EQ(KP_Atmos_init(&atm), 0);
    EXPECT_NE(kp_atmos_init_status(&atm), 0);
    EXPECT_EQ(KP_Atmos_init(&atm), -1);
    EXPECT_EQ(KP_Atmos_close(&atm), 0);
    EXPECT_EQ(atm.id, nullptr);
    EXPECT_EQ(KP_Atmos_close(&atm), -1);
}

kl_cs_time utc_epoch(double days) {
    return kl_cs_time{KL_SCALE_UTC, KL_CS_MJD2000, days};
}

TEST(KpEfToEf, EqualEpochsGiveTheInput) {
    Ids ids;
    kl_model_id model{nullptr};
    kelvo::CsState in(RORAZ_FIXED, 0), out(0, 0);
    in.p[1] = 7000e3, in.p[2] = -1234.5, in.p[3] = 1e6;
    kl_err_struct err;
    ASSERT_EQ(KP_EF_to_EF(&model, &ids.time, utc_epoch(kUtc), utc_epoch(kUtc), in.get(), 0,
                          out.get(), &err),
              0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(out.p[i], in.p[i]);
    EXPECT_EQ(out.s.frame, RORAZ_FIXED);
}

TEST(KpEfToEf, SixtySecondsTurnAboutThePoleBySiderealTime) {
    // A direction fixed in space seen 60 s later from the rotating frame turns by
    // minus the sidereal angle gone by: x' = c x + s y, y' = -s x + c y. The
    // oracle is ERFA's IAU 1982 apparent sidereal time; precession and nutation
    // change by under 3 mm at 7000 km in 60 s, polar motion cancels to 1e-4 m.
    Ids ids;
    kl_model_id model{nullptr};
    const double dt = 60.0 / 86400.0;
    const double jd0 = 2451544.5;
    const double ut1 = kUtc + kUt1MinusUtc / 86400.0;
    const double dth = eraGst94(jd0, ut1 + dt) - eraGst94(jd0, ut1);
    kelvo::CsState in(RORAZ_FIXED, 0), out(0, 0);
    in.p[1] = 5000e3, in.p[2] = 4000e3, in.p[3] = 2500e3;
    kl_err_struct err;
    ASSERT_EQ(KP_EF_to_EF(&model, &ids.time, utc_epoch(kUtc), utc_epoch(kUtc + dt), in.get(), 0,
                          out.get(), &err),
              0);
    const double c = std::cos(dth), s = std::sin(dth);
    EXPECT_NEAR(out.p[1], c * in.p[1] + s * in.p[2], 0.01);
    EXPECT_NEAR(out.p[2], -s * in.p[1] + c * in.p[2], 0.01);
    EXPECT_NEAR(out.p[3], in.p[3], 0.01);
    // In place, and back again.
    ASSERT_EQ(KP_EF_to_EF(&model, &ids.time, utc_epoch(kUtc + dt), utc_epoch(kUtc), out.get(), 0,
                          out.get(), &err),
              0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(out.p[i], in.p[i], 1e-6);
}

TEST(KpEfToEf, FailuresNameTheirStep) {
    kl_model_id model{nullptr};
    kl_time_id none{nullptr};
    kelvo::CsState in(RORAZ_FIXED, 0), out(0, 0);
    in.p[1] = 7e6;
    out.p[1] = 42.0;
    kl_err_struct err;
    EXPECT_EQ(KP_EF_to_EF(&model, &none, utc_epoch(kUtc), utc_epoch(kUtc + 0.001), in.get(), 0,
                          out.get(), &err),
              -1);
    EXPECT_EQ(KP_Err_stored(kelvo::kp::ef_to_ef::kId, kelvo::kp::ef_to_ef::kToGm2000, &err), 1);
    EXPECT_EQ(out.p[1], 42.0);
    // The target epoch beyond what the core library accepts fails the second step.
    Ids ids;
    EXPECT_EQ(KP_EF_to_EF(&model, &ids.time, utc_epoch(kUtc), utc_epoch(1e6), in.get(), 0,
                          out.get(), &err),
              -1);
    EXPECT_EQ(KP_Err_stored(kelvo::kp::ef_to_ef::kId, kelvo::kp::ef_to_ef::kToTargetEf, &err), 1);
    EXPECT_EQ(KP_EF_to_EF(&model, &ids.time, utc_epoch(kUtc), utc_epoch(kUtc), nullptr, 0,
                          out.get(), &err),
              -1);
}

TEST(KpRayPath, PointsAndInterpolation) {
    const double a[4] = {0, 1000, 2000, 3000}, b[4] = {0, 3000, 2000, 1000};
    double out[4] = {0, 7, 7, 7};
    ASSERT_EQ(KP_Ray_path_r_interpol_height(a, b, out, 1000.0, 2000.0, 1500.0), 0);
    EXPECT_EQ(out[1], 2000.0);
    EXPECT_EQ(out[2], 2000.0);
    EXPECT_EQ(out[3], 2000.0);
    // Equal end altitudes leave no fraction: refused, out untouched.
    out[1] = 7;
    EXPECT_EQ(KP_Ray_path_r_interpol_height(a, b, out, 1000.0, 1000.0, 1000.0), -1);
    EXPECT_EQ(out[1], 7.0);

    const double p[4] = {0, 1, 2, 3}, d[4] = {0, 0, 2, 0};
    ASSERT_EQ(KP_Ray_path_r_interpol_travel_time(p, d, out, 0.5, 1.5), 0);
    EXPECT_EQ(out[1], 1.0);
    EXPECT_EQ(out[2], 2.0 + 299792458.0);
    EXPECT_EQ(out[3], 3.0);
    const double zero[4] = {0, 0, 0, 0};
    EXPECT_EQ(KP_Ray_path_r_interpol_travel_time(p, zero, out, 0.0, 1.0), -1);
    EXPECT_DOUBLE_EQ(KP_Raytrace_diff_mod(a, b), std::sqrt(8e6));

    kp_ray_path_point pt{};
    pt.pos_rate[1] = 9;
    const double rate[3] = {4, 5, 6};
    kl_cs_time t{5, 3, 1.5};
    KP_Ray_path_set_path_pt(0, 1, 1, &a[1], rate, 10, 20, 30, nullptr, &b[1], rate, 1e-3, 2, 3e5, 4,
                            t, 0, &pt);
    EXPECT_EQ(pt.side, 1);
    EXPECT_EQ(pt.pos[3], 3000.0);
    EXPECT_EQ(pt.dir[1], 3000.0);
    EXPECT_EQ(pt.pos_rate[1], 9.0); // not full: rates kept
    EXPECT_EQ(pt.time.time, 1.5);
    KP_Ray_path_set_path_pt(0, 1, 1, &a[1], rate, 10, 20, 30, nullptr, &b[1], rate, 1e-3, 2, 3e5, 4,
                            t, 1, &pt);
    EXPECT_EQ(pt.pos_rate[1], 4.0);
    EXPECT_EQ(pt.geo_extra[2], 0.0);
    EXPECT_EQ(pt.travel_time_rate, 2.0);
    EXPECT_EQ(pt.path_length_rate, 4.0);
}

} // namespace
