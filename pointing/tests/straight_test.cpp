// Light travel time, straight rays in the ray plane and straight lines of sight
// intersected with several altitudes.
#include "kp_err.h"
#include "kp_straight.h"
#include "raytrace/raytrace_ids.h"
#include "straight/straight_ids.h"

#include "kelvo_lib.h"
#include "kl_los.h"
#include "kl_model.h"

#include <GeographicLib/Geocentric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace kelvo::kp;
namespace code = raytrace_ref;

constexpr double kUtc = 6000.5; // days since 2000, UTC

/* A model id (light-propagation mode as given), a time id of fixed offsets and
 * an attitude id dated kUtc in UTC that uses both. */
struct Scene {
    kl_model_id model{nullptr};
    kl_time_id time{nullptr};
    kp_attitude_id att{nullptr};
    double a = 0, b = 0;
    explicit Scene(long light = 0) {
        long mode = 1, ierr[1];
        long models[9] = {0, 0, 0, 0, 0, 0, 0, 0, light};
        EXPECT_EQ(kl_model_init(&mode, models, &model, ierr), 0);
        auto *r = static_cast<kl_model_roraz *>(KL_Model_get_data(&model, KL_MODEL_RORAZ));
        a = r->c[KL_RORAZ_A];
        b = r->c[KL_RORAZ_B];
        double t[4] = {kUtc + 36.0 / 86400.0, kUtc, kUtc + 0.2 / 86400.0, kUtc + 17.0 / 86400.0};
        long orbit = 0;
        double sec = 0, dur = 0;
        EXPECT_EQ(kl_time_ref_init(t, &orbit, &sec, &dur, &time, ierr), 0);
        EXPECT_EQ(KP_Attitude_init(&time, &model, 1, kUtc, &att), 0);
    }
    ~Scene() {
        long ierr[1];
        KP_Attitude_close(&att);
        kl_time_ref_close(&time, ierr);
        kl_model_close(&model, ierr);
    }
    GeographicLib::Geocentric oracle() const { return GeographicLib::Geocentric(a, (a - b) / a); }
};

/* A satellite 800 km over (lat, lon) looking off nadir by `off` degrees towards
 * the north, with its geodetic frame from GeographicLib. */
struct Look {
    kelvo::CsState sat{7, 0}, dir{7, 0};
    Look(const Scene &s, double lat, double lon, double off) {
        const auto geo = s.oracle();
        std::vector<double> m(9);
        double x, y, z;
        geo.Forward(lat, lon, 800e3, x, y, z, m);
        sat.p[1] = x, sat.p[2] = y, sat.p[3] = z;
        const double o = off * M_PI / 180.0;
        // Columns of m: east, north, up in Roraz-fixed coordinates.
        for (int i = 0; i < 3; ++i)
            dir.p[i + 1] = std::sin(o) * m[3 * i + 1] - std::cos(o) * m[3 * i + 2];
    }
};

std::unique_ptr<kp_raytrace_result> new_result() {
    return std::make_unique<kp_raytrace_result>();
}

TEST(KpLight, ModeOfTheModelIdAndItsRefusals) {
    kl_err_struct err;
    long mode = -1;
    for (long light : {0L, 1L, 2L}) {
        Scene s(light);
        EXPECT_EQ(KP_Get_light_propagation_model(&s.model, nullptr, 0, &mode, &err), 0);
        EXPECT_EQ(mode, light);
        // Counts of 1 to 4000 refuse a light mode, 0 and 4001 do not.
        EXPECT_EQ(KP_Get_light_propagation_model(&s.model, nullptr, 4000, &mode, &err),
                  light ? 1 : 0);
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(KP_Get_light_propagation_model(&s.model, nullptr, 4001, &mode, &err), 0);
        EXPECT_EQ(mode, light);
        // An initialised atmosphere id refuses it, with the warning.
        kp_atmos_id atm{nullptr};
        ASSERT_EQ(KP_Atmos_init(&atm), 0);
        EXPECT_EQ(KP_Get_light_propagation_model(&s.model, &atm, 0, &mode, &err), light ? 1 : 0);
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(KP_Err_stored(light_model::kId, light_model::kNotSupported, &err), light ? 1 : 0);
        KP_Atmos_close(&atm);
    }
    kl_model_id none{nullptr};
    EXPECT_EQ(KP_Get_light_propagation_model(&none, nullptr, 0, &mode, &err), 0);
    EXPECT_EQ(mode, 0);
}

TEST(KpLight, RotationMovesTheEpochByTheTravelTime) {
    const kl_cs_time sat{KL_SCALE_UTC, KL_CS_MJD2000, kUtc};
    for (long light : {0L, 1L, 2L}) {
        Scene s(light);
        Look l(s, 10.0, 20.0, 30.0);
        kelvo::CsState p = l.sat, u = l.dir;
        RayPlane plane;
        kl_cs_time target{0, 0, 0};
        kl_err_struct err;
        ASSERT_EQ(KP_Rotate_with_light_travel_time(&s.model, &s.time, &sat, p.get(), u.get(),
                                                   plane.get(), 299792458.0, &target, &err),
                  0);
        EXPECT_EQ(target.scale, sat.scale);
        EXPECT_EQ(target.format, sat.format);
        const double shift = light == 0 ? 0.0 : (light == 2 ? 1.0 : -1.0) / 86400.0;
        EXPECT_NEAR(target.time - sat.time, shift, 1e-12);
        if (light == 0) {
            for (int i = 1; i <= 3; ++i)
                EXPECT_EQ(p.p[i], l.sat.p[i]);
            continue;
        }
        // The point is what KP_EF_to_EF gives, and the plane is rebuilt on it.
        kelvo::CsState q = l.sat;
        ASSERT_EQ(KP_EF_to_EF(&s.model, &s.time, sat, target, q.get(), 0, q.get(), &err), 0);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(p.p[i], q.p[i]);
        EXPECT_GT(std::hypot(p.p[1] - l.sat.p[1], p.p[2] - l.sat.p[2]), 400.0); // ~465 m/s x 1 s
        EXPECT_NEAR(plane.rec.point.vec.pos[2], 0.0, 1e-6);
    }
}

TEST(KpStraightRay, TopOfAtmosphereAndRoraz) {
    Scene s;
    Look l(s, -35.0, 140.0, 25.0);
    RayPlane plane;
    kl_err_struct err;
    ASSERT_EQ(KP_Plane_Calculation(l.sat.get(), l.dir.get(), plane.get(), &err), 0);
    kp_ray_plane &r = plane.rec;
    // Each plane point found lies on its raised ellipsoid.
    auto on = [&](const kelvo::CsState &pp, double h) {
        kelvo::CsState e(7, 0), d(7, 0);
        KP_Plane_To_3D(r.plane_to_ef, pp.get(), &r.dir, e.get(), d.get());
        return (e.p[1] * e.p[1] + e.p[2] * e.p[2]) / ((s.a + h) * (s.a + h)) +
               e.p[3] * e.p[3] / ((s.b + h) * (s.b + h));
    };
    kelvo::CsState top(0, 0), ground(0, 0), beyond(0, 0), stay(0, 0);
    ASSERT_EQ(KP_Atmosphere_Intersection(&s.model, &r.point, &r.dir, &r, top.get(), &err, 86000.0),
              0);
    EXPECT_NEAR(on(top, 86000.0), 1.0, 1e-15);
    ASSERT_EQ(KP_Cross_Roraz(&s.model, &r.point, &r.dir, &r, 0, ground.get(), &err), 0);
    EXPECT_NEAR(on(ground, 0.0), 1.0, 1e-15);
    EXPECT_LT(top.p[1], ground.p[1]); // the ray advances towards +x
    double t_near, t_far;
    ASSERT_EQ(
        KP_Ray_ellipsoid_intersection_eq(&s.model, &r.point, &r.dir, &r, &t_near, &t_far, 0.0), 0);
    ASSERT_EQ(KP_Cross_Roraz(&s.model, &r.point, &r.dir, &r, 1, beyond.get(), &err), 0);
    EXPECT_DOUBLE_EQ(beyond.p[1] - r.point.vec.pos[1], t_far * 1.000000001);
    ASSERT_EQ(KP_Cross_Roraz(&s.model, &r.point, &r.dir, &r, 7, stay.get(), &err), 0);
    EXPECT_EQ(stay.p[1], r.point.vec.pos[1]);

    // A horizontal line grazing the Roraz 0.5 m up misses the ellipsoid but meets
    // it raised by 1 m; a line 5 m up misses both, out untouched.
    for (double h : {0.5, 5.0}) {
        kelvo::CsState p(7, 0), u(7, 0);
        p.p[1] = s.a + h, p.p[2] = -1e6;
        u.p[2] = 1.0;
        RayPlane g;
        ASSERT_EQ(KP_Plane_Calculation(p.get(), u.get(), g.get(), &err), 0);
        kelvo::CsState out(0, 0);
        out.p[1] = 42.0;
        EXPECT_EQ(KP_Ray_ellipsoid_intersection_eq(&s.model, &g.rec.point, &g.rec.dir, &g.rec,
                                                   &t_near, &t_far, 0.0),
                  -1);
        const long st =
            KP_Cross_Roraz(&s.model, &g.rec.point, &g.rec.dir, &g.rec, 0, out.get(), &err);
        EXPECT_EQ(st, h < 1.0 ? 0 : -1) << h;
        if (h > 1.0) {
            EXPECT_EQ(out.p[1], 42.0);
            EXPECT_EQ(KP_Err_stored(cross_roraz::kId, cross_roraz::kNoIntersection, &err), 1);
            EXPECT_EQ(KP_Atmosphere_Intersection(&s.model, &g.rec.point, &g.rec.dir, &g.rec,
                                                 out.get(), &err, -100.0),
                      -1);
        }
    }
}

TEST(KpMultiInter, InputChecks) {
    Scene s;
    Look l(s, 0.0, 0.0, 20.0);
    auto res = new_result();
    kl_err_struct err;
    kp_attitude_id none{nullptr};
    double alts[301];
    for (int i = 0; i < 301; ++i)
        alts[i] = 1000.0 * (301 - i);
    EXPECT_EQ(KP_Multi_Inter_Point(&none, nullptr, 0, l.sat.get(), l.dir.get(), 0, alts, 1, 0,
                                   res.get(), &err),
              -1);
    EXPECT_EQ(KP_Err_stored(code::kId, code::kAttitudeNotInit, &err), 1);
    EXPECT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, l.sat.get(), l.dir.get(), 0, alts, 301, 0,
                                   res.get(), &err),
              -1);
    EXPECT_EQ(KP_Err_stored(code::kId, code::kTooManyValues, &err), 1);
    // One warning per pair out of order; the trace still runs.
    struct {
        std::vector<double> list;
        int mode;
        int warnings;
    } cases[] = {{{30000, 40000}, 0, 1},
                 {{30000, 40000, 50000}, 0, 2},
                 {{50000, 50000, 10000}, 0, 0},
                 {{0.002, 0.001, 0.003}, 1, 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, l.sat.get(), l.dir.get(), c.mode,
                                       c.list.data(), static_cast<long>(c.list.size()), 0,
                                       res.get(), &err),
                  c.warnings ? 1 : 0);
        EXPECT_EQ(err.count, c.warnings);
        EXPECT_EQ(res->tangent_found, 1);
    }
}

TEST(KpMultiInter, CrossingsAgainstTheLineOfSightFunctions) {
    // Looking 30 deg off nadir from 800 km with the Roraz flag 1: each altitude
    // met once, going down (the line's far side through the Roraz is not
    // recorded). Crossings agree with KL_Inter_Point to 1 mm;
    // their geodetic altitude (GeographicLib) is the requested one within the
    // 0.12 m by which the raised ellipsoid departs from constant altitude.
    Scene s;
    Look l(s, 45.0, -60.0, 30.0);
    const double alts[] = {86000.0, 50000.0, 20000.0, 5000.0, 0.0};
    const long n = 5;
    auto res = new_result();
    kl_err_struct err;
    ASSERT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, l.sat.get(), l.dir.get(), 0, alts, n, 1,
                                   res.get(), &err),
              0);
    EXPECT_EQ(res->frame, 7);
    EXPECT_EQ(res->roraz_crossed, 1);
    EXPECT_EQ(res->crossing_recorded, 1);
    EXPECT_EQ(res->n_crossings, n);
    const auto geo = s.oracle();
    for (long k = 1; k <= n; ++k) {
        const kp_ray_path_point &c = res->crossings[k];
        kelvo::CsState p1(7, 0), p2(7, 0);
        const kl_scalar_state alt{0, alts[k - 1], 0, 0};
        ASSERT_GE(
            KL_Inter_Point(&s.model, 0, l.sat.get(), l.dir.get(), &alt, p1.get(), p2.get(), &err),
            0);
        double lat, lon, h;
        geo.Reverse(c.pos[1], c.pos[2], c.pos[3], lat, lon, h);
        EXPECT_NEAR(h, alts[k - 1], 0.12) << k;
        EXPECT_NEAR(c.alt, h, 1e-3) << k;
        const double range =
            std::sqrt(std::pow(c.pos[1] - l.sat.p[1], 2) + std::pow(c.pos[2] - l.sat.p[2], 2) +
                      std::pow(c.pos[3] - l.sat.p[3], 2));
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(c.pos[i], p1.p[i], 1e-3) << k;
            EXPECT_EQ(c.dir[i], l.dir.p[i]);
        }
        EXPECT_NEAR(c.path_length, range, 1e-6);
        EXPECT_EQ(c.travel_time, c.path_length / 299792458.0);
        EXPECT_EQ(c.computed, 1);
        EXPECT_EQ(c.time.time, kUtc);
        EXPECT_EQ(res->crossings[2 * n + 1 - k].pos[1], -1.0); // not recorded going up
    }
    // With the Roraz flag 0 the far side is recorded too.
    auto both = new_result();
    ASSERT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, l.sat.get(), l.dir.get(), 0, alts, n, 0,
                                   both.get(), &err),
              0);
    EXPECT_EQ(both->n_crossings, 2 * n);
    EXPECT_GT(both->crossings[2 * n].path_length, both->crossings[1].path_length);
    // The last altitude is the Roraz point itself.
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(res->roraz.pos[i], res->crossings[5].pos[i], 1e-6);
    // The tangent point of a line that meets the Roraz lies below it.
    EXPECT_LT(res->tangent_summary[0].value, 0.0);
    EXPECT_EQ(res->first.alt, res->first.alt);
    EXPECT_NEAR(res->first.alt, 800e3, 1e-3);
}

TEST(KpMultiInter, LimbRayTwoCrossingsAndMisses) {
    // A limb line: tangent near 30 km. Altitudes above the tangent are met twice
    // (records k and 2n + 1 - k), those below not at all, and "crossing
    // recorded" stays set.
    Scene s;
    Look l(s, 0.0, 0.0, 63.5);
    kl_err_struct err;
    kelvo::CsState tp(7, 0);
    kl_scalar_state talt{0, 0, 0, 0};
    ASSERT_EQ(KL_Tangent_Point(&s.model, 0, l.sat.get(), l.dir.get(), &talt, tp.get(), &err), 0);
    ASSERT_GT(talt.value, 20000.0);
    ASSERT_LT(talt.value, 200000.0);
    const double alts[] = {talt.value + 20000.0, talt.value + 1000.0, talt.value - 1000.0};
    for (long flag : {0L, 1L}) {
        auto res = new_result();
        ASSERT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, l.sat.get(), l.dir.get(), 0, alts, 3,
                                       flag, res.get(), &err),
                  0);
        EXPECT_EQ(res->roraz_crossed, 0);
        EXPECT_EQ(res->n_crossings, flag ? 2 : 4);
        EXPECT_EQ(res->crossing_recorded, 1);
        EXPECT_NEAR(res->tangent_summary[0].value, talt.value, 1e-6);
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(res->tangent.pos[i], tp.p[i], 1e-6);
        for (long k = 1; k <= 2; ++k) {
            EXPECT_EQ(res->crossings[k].computed, 1);
            EXPECT_EQ(res->crossings[7 - k].computed, flag ? 0 : 1);
            // Going down first: the descending crossing is nearer.
            if (!flag) {
                EXPECT_LT(res->crossings[k].path_length, res->crossings[7 - k].path_length);
            }
        }
        EXPECT_EQ(res->crossings[3].computed, 0);
        EXPECT_EQ(res->crossings[4].computed, 0);
    }
    // Count 0: first point and tangent, no crossings.
    auto res = new_result();
    ASSERT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, l.sat.get(), l.dir.get(), 0, alts, 0, 0,
                                   res.get(), &err),
              0);
    EXPECT_EQ(res->n_crossings, 0);
    EXPECT_EQ(res->crossings[0].travel_time, -1.0);
    // Looking 30 deg above the horizon: no tangent point, the satellite stands
    // for it.
    Look up(s, 0.0, 0.0, 150.0);
    ASSERT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, up.sat.get(), up.dir.get(), 0, alts, 3, 0,
                                   res.get(), &err),
              1);
    EXPECT_EQ(KP_Err_stored(code::kId, code::kNoSolution, &err), 1);
    EXPECT_EQ(res->tangent.pos[1], l.sat.p[1]);
    EXPECT_NEAR(res->tangent_summary[0].value, 800e3, 1e-3);
}

TEST(KpMultiInter, TimeListGivesTheAltitudesReached) {
    // Each point lies c t along the line; with the light correction (mode 2) it
    // is dated t later and given in the Roraz-fixed frame of that epoch.
    const double times[] = {0.0005, 0.001, 0.002};
    const kl_cs_time sat_epoch{KL_SCALE_UTC, KL_CS_MJD2000, kUtc};
    for (long light : {0L, 2L}) {
        Scene s(light);
        Look l(s, 20.0, 30.0, 10.0);
        auto res = new_result();
        kl_err_struct err;
        ASSERT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, l.sat.get(), l.dir.get(), 1, times, 3, 0,
                                       res.get(), &err),
                  0);
        EXPECT_EQ(res->n_crossings, 3);
        for (long k = 1; k <= 3; ++k) {
            const kp_ray_path_point &c = res->crossings[k];
            EXPECT_EQ(res->req_time[k].value, times[k - 1]);
            EXPECT_EQ(res->req_alt[k].value, c.alt);
            const double dt = light ? times[k - 1] / 86400.0 : 0.0;
            EXPECT_NEAR(c.time.time, kUtc + dt, 1e-15);
            kelvo::CsState q(7, 0);
            for (int i = 1; i <= 3; ++i)
                q.p[i] = l.sat.p[i] + l.dir.p[i] * 299792458.0 * times[k - 1];
            ASSERT_EQ(KP_EF_to_EF(&s.model, &s.time, sat_epoch, c.time, q.get(), 0, q.get(), &err),
                      0);
            for (int i = 1; i <= 3; ++i)
                EXPECT_NEAR(c.pos[i], q.p[i], 1e-6);
            EXPECT_NEAR(c.path_length, 299792458.0 * times[k - 1], 1e-6);
        }
        EXPECT_GT(res->req_alt[1].value, res->req_alt[3].value);
    }
}

TEST(KpMultiInter, LightModeFindsTheRorazPointAsTheAltitudeZeroCrossing) {
    // With the light correction the Roraz point is found as the crossing of
    // altitude 0: the satellite and the look direction taken to the Roraz-fixed
    // frame of the epoch at which the light reaches the ground, intersected
    // there, the point taken back to the frame of the satellite epoch. Taking
    // the point found at the satellite epoch back as if it came from the target
    // epoch would put it 1.5 m off (30 deg off nadir from 800 km over the
    // equator, 465 m/s for 3.2 ms).
    for (long light : {1L, 2L}) {
        Scene s(light), plain(0);
        Look l(s, 0.0, -60.0, 30.0);
        const double zero[] = {0.0};
        auto res = new_result(), ref = new_result();
        kl_err_struct err;
        ASSERT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, l.sat.get(), l.dir.get(), 0, zero, 1, 1,
                                       res.get(), &err),
                  0);
        ASSERT_EQ(KP_Multi_Inter_Point(&plain.att, nullptr, 0, l.sat.get(), l.dir.get(), 0, zero, 1,
                                       1, ref.get(), &err),
                  0);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(res->roraz.pos[i], res->crossings[1].pos[i]);
            EXPECT_NEAR(res->roraz.pos[i], ref->roraz.pos[i], 1e-3);
        }
        EXPECT_EQ(res->roraz.time.time, res->crossings[1].time.time);
        kelvo::CsState wrong(7, 0);
        for (int i = 1; i <= 3; ++i)
            wrong.p[i] = ref->roraz.pos[i];
        const kl_cs_time sat_epoch{KL_SCALE_UTC, KL_CS_MJD2000, kUtc};
        ASSERT_EQ(KP_EF_to_EF(&s.model, &s.time, res->roraz.time, sat_epoch, wrong.get(), 0,
                              wrong.get(), &err),
                  0);
        const double off = std::sqrt(std::pow(wrong.p[1] - res->roraz.pos[1], 2) +
                                     std::pow(wrong.p[2] - res->roraz.pos[2], 2) +
                                     std::pow(wrong.p[3] - res->roraz.pos[3], 2));
        EXPECT_NEAR(off, 1.5, 0.1);
        // The crossing, taken to its own epoch's frame, is on the ellipsoid.
        const double dt = res->crossings[1].travel_time / 86400.0;
        EXPECT_NEAR(res->crossings[1].time.time - kUtc, light == 2 ? dt : -dt, 1e-12);
        kelvo::CsState p(7, 0);
        for (int i = 1; i <= 3; ++i)
            p.p[i] = res->crossings[1].pos[i];
        const kl_cs_time sat{KL_SCALE_UTC, KL_CS_MJD2000, kUtc};
        ASSERT_EQ(
            KP_EF_to_EF(&s.model, &s.time, sat, res->crossings[1].time, p.get(), 0, p.get(), &err),
            0);
        EXPECT_NEAR((p.p[1] * p.p[1] + p.p[2] * p.p[2]) / (s.a * s.a) +
                        p.p[3] * p.p[3] / (s.b * s.b),
                    1.0, 1e-9);
        // An altitude the line misses (below a limb line's tangent) gives no
        // crossing in light mode either, and no error.
        Look limb(s, 0.0, 0.0, 63.5);
        const double low[] = {1000.0};
        ASSERT_EQ(KP_Multi_Inter_Point(&s.att, nullptr, 0, limb.sat.get(), limb.dir.get(), 0, low,
                                       1, 0, res.get(), &err),
                  0);
        EXPECT_EQ(res->n_crossings, 0);
        EXPECT_EQ(res->crossings[1].computed, 0);
    }
}

} // namespace
