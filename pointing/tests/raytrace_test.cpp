// Refracted ray tracing: vacuum against the straight line of sight, the
// Bouguer invariant in a spherically layered atmosphere, path bounds, Roraz
// contact and the refracted altitude search.
#include "kp_err.h"
#include "kp_raytrace.h"
#include "raytrace/raytrace_ids.h"

#include "kelvo_lib.h"
#include "kl_los.h"
#include "kl_model.h"

#include <GeographicLib/Geocentric.hpp>
#include <gtest/gtest.h>

#include "kp_test_scene.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace kelvo::kp;
namespace code = raytrace_ref;

constexpr double kC = 299792458.0;
const double kFreq = kC / 550e-9; // 550 nm

long vacuum_index(void *, kp_refr_index *idx, kl_err_struct *, double, double, double, double h) {
    if (h < 0.0) return -1;
    idx->inside = 0;
    idx->n = 0.0;
    idx->dndh = 0.0;
    return 1;
}

/* A satellite at 800 km on the equator (longitude 0) looking west within the
 * equatorial plane, so that its straight line of sight is tangent to altitude h. */
struct Limb {
    kelvo::CsState sat{7, 0}, dir{7, 0};
    Limb(const Scene &s, double h, double r_sat = 0.0) {
        const double r = r_sat > 0 ? r_sat : s.a + 800e3;
        sat.p[1] = r;
        const double sp = (s.a + h) / r, cp = std::sqrt(1.0 - sp * sp);
        dir.p[1] = -cp;
        dir.p[2] = sp;
    }
};

struct Trace {
    std::unique_ptr<kp_raytrace_result> res = std::make_unique<kp_raytrace_result>();
    std::vector<kp_ray_path_point> path = std::vector<kp_ray_path_point>(KP_MAX_RAY_PATH);
    kl_err_struct err;
    Trace() { res->path = path.data(); }
    long run(Scene &s, const Limb &l, kp_refr_index_fn fn, int mode, std::vector<double> list,
             long roraz_flag = 0, int enabled = 1) {
        return KP_Raytrace_Mul_Ref(&s.att, kp_atmos_id{nullptr}, fn, l.sat.get(), l.dir.get(),
                                   enabled, kFreq, mode, list.data(), (long)list.size(), roraz_flag,
                                   res.get(), &err);
    }
    bool stored(long c) const { return KP_Err_stored(code::kId, c, &err) == 1; }
};

/* Distance of p from the line sat + t dir. */
double off_line(const Limb &l, const double *p) {
    double d[3], t = 0;
    for (int i = 0; i < 3; ++i)
        t += (p[i + 1] - l.sat.p[i + 1]) * l.dir.p[i + 1];
    double s = 0;
    for (int i = 0; i < 3; ++i) {
        d[i] = p[i + 1] - l.sat.p[i + 1] - t * l.dir.p[i + 1];
        s += d[i] * d[i];
    }
    return std::sqrt(s);
}

TEST(KpRaytrace, VacuumFollowsTheStraightLine) {
    Scene s;
    for (double h : {5000.0, 15000.0, -20000.0}) {
        SCOPED_TRACE(h);
        Limb l(s, h);
        Trace t;
        const long st = t.run(s, l, vacuum_index, 0, {60000.0, 30000.0, 10000.0}, 0);
        ASSERT_GE(st, 0);
        for (long i = 0; i < t.res->n_path; ++i)
            EXPECT_LT(off_line(l, t.res->path[i].pos), 1e-3) << i;
        kelvo::CsState tp(7, 0);
        kl_scalar_state alt{0, 0, 0, 0};
        kl_err_struct e;
        KL_Tangent_Point(&s.model, 0, l.sat.get(), l.dir.get(), &alt, tp.get(), &e);
        ASSERT_EQ(t.res->tangent_found, 1);
        if (h > 0) {
            // Against the tangent point's altitude by the tracer's own geodetic
            // series, whose error (a decimetre at 15 km) is not the tracer's.
            kl_geod_state g;
            ASSERT_GE(KP_Geodetic_Coord_Calculation(&s.model, tp.get(), &g, &e), 0);
            EXPECT_NEAR(t.res->tangent_summary[0].value, g.alt, 0.05);
            EXPECT_NEAR(t.res->tangent_summary[0].value, alt.value, 0.2);
            EXPECT_LT(KP_Raytrace_diff_mod(t.res->tangent.pos, tp.p), 12.0);
            EXPECT_EQ(t.res->roraz_crossed, 0);
        } else {
            // The chord through the Roraz: its negative tangent, the Roraz point
            // where the straight line meets the ellipsoid, then out again.
            EXPECT_EQ(t.res->roraz_crossed, 1);
            EXPECT_LE(t.res->tangent_summary[0].value, 0.0);
            kelvo::CsState p1(7, 0), p2(7, 0);
            const kl_scalar_state zero{0, 0.0, 0, 0};
            KL_Inter_Point(&s.model, 0, l.sat.get(), l.dir.get(), &zero, p1.get(), p2.get(), &e);
            EXPECT_LT(KP_Raytrace_diff_mod(p1.p, t.res->roraz.pos), 1e-3);
            EXPECT_GT(t.res->exit.alt, 99000.0);
        }
        // Every altitude above the tangent crossed going down and going up;
        // right after the chord the first crossing up is taken without the
        // fine step.
        for (long k = 1; k <= 3; ++k) {
            if (t.res->req_alt[k].value < h) continue;
            EXPECT_NEAR(t.res->crossings[k].alt, t.res->req_alt[k].value, 1.0);
            EXPECT_NEAR(t.res->crossings[7 - k].alt, t.res->req_alt[k].value, h > 0 ? 1.0 : 5.0);
        }
    }
}

TEST(KpRaytrace, VacuumRorazFlagOneEndsOnTheEllipsoid) {
    Scene s;
    Limb l(s, -50000.0);
    Trace t;
    ASSERT_EQ(t.run(s, l, vacuum_index, 0, {20000.0}, 1), 0);
    kelvo::CsState p1(7, 0), p2(7, 0);
    const kl_scalar_state zero{0, 0.0, 0, 0};
    kl_err_struct e;
    KL_Inter_Point(&s.model, 0, l.sat.get(), l.dir.get(), &zero, p1.get(), p2.get(), &e);
    EXPECT_LT(KP_Raytrace_diff_mod(p1.p, t.res->roraz.pos), 1e-3);
    EXPECT_LT(KP_Raytrace_diff_mod(t.res->exit.pos, t.res->roraz.pos), 1e-9);
    EXPECT_NEAR(t.res->crossings[1].alt, 20000.0, 1.0);
    EXPECT_EQ(t.res->roraz_crossed, 0);
}

TEST(KpRaytrace, BouguerInvariantInTheStandardAtmosphere) {
    Scene s;
    for (double h : {2000.0, 10000.0, 30000.0}) {
        SCOPED_TRACE(h);
        Limb l(s, h);
        Trace t;
        ASSERT_GE(t.run(s, l, KP_Std_Ind_Ref, 0, {}, 0, 0), 0);
        ASSERT_GT(t.res->n_path, 10);
        double ref = 0;
        for (long i = 1; i < t.res->n_path; ++i) {
            const kp_ray_path_point &p = t.res->path[i];
            kp_refr_index idx{};
            kl_err_struct e;
            KP_Std_Ind_Ref(nullptr, &idx, &e, kFreq, p.lon, p.lat, p.alt);
            const double n = 1.0 + 1.0035e-6 * idx.n;
            const double r = std::hypot(p.pos[1], p.pos[2]);
            const double cross = std::fabs(p.pos[1] * p.dir[2] - p.pos[2] * p.dir[1]);
            const double inv = n * cross;
            if (i == 1) ref = inv;
            EXPECT_NEAR(inv / ref - 1.0, 0.0, 5e-8) << i << " r " << r;
        }
        // Refraction bends the ray down: the tangent lies below the straight one.
        EXPECT_LT(t.res->tangent_summary[0].value, h);
    }
}

TEST(KpRaytrace, InputChecks) {
    Scene s;
    Limb l(s, 10000.0);
    {
        Trace t;
        std::vector<double> many(301, 1000.0);
        EXPECT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, many), -1);
        EXPECT_TRUE(t.stored(code::kTooManyValues));
    }
    for (long flag : {2L, -1L}) {
        Trace t;
        EXPECT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, {50000.0}, flag), -1);
        EXPECT_TRUE(t.stored(code::kRorazFlag));
    }
    {
        // Out of order: the warning, and the flag is then not looked at.
        Trace t;
        EXPECT_GE(t.run(s, l, KP_Std_Ind_Ref, 0, {50000.0, 60000.0}, 2), 0);
        EXPECT_TRUE(t.stored(code::kNotDescending));
    }
    {
        Trace t;
        kp_attitude_id none{nullptr};
        std::vector<double> one{1000.0};
        EXPECT_EQ(KP_Raytrace_Mul_Ref(&none, kp_atmos_id{nullptr}, KP_Std_Ind_Ref, l.sat.get(),
                                      l.dir.get(), 1, kFreq, 0, one.data(), 1, 0, t.res.get(),
                                      &t.err),
                  -1);
        EXPECT_TRUE(t.stored(code::kAttitudeNotInit));
    }
    for (double bad : {0.0, double(NAN)}) {
        Trace t;
        Limb z(s, 10000.0);
        for (int i = 1; i <= 3; ++i)
            z.dir.p[i] = bad;
        EXPECT_EQ(t.run(s, z, KP_Std_Ind_Ref, 0, {1000.0}), -1);
        EXPECT_TRUE(t.stored(code::kPlane));
    }
}

/* A gradient of 1e6 ppm/m changing sign at every call: no step is smooth, the
 * error estimate stays at h times the slope's jump, and the step shrinks below
 * what x can take (1e-12 m at 360 km). */
long rough_index(void *, kp_refr_index *idx, kl_err_struct *, double, double, double, double h) {
    static unsigned calls = 0;
    if (h < 0.0) return -1;
    idx->inside = 1;
    idx->n = 100.0;
    idx->dndh = ++calls % 2 ? 1e6 : -1e6;
    return 0;
}

TEST(KpRaytrace, StepShrunkToNothingEndsTheTrace) {
    // Accepted, such a step leaves x where it was for ever; from a satellite
    // inside the atmosphere nothing would be stored either.
    Scene s;
    Limb l(s, 40000.0, s.a + 50000.0);
    Trace t;
    EXPECT_EQ(t.run(s, l, rough_index, 0, {}, 0, 0), -1);
    EXPECT_TRUE(t.stored(code::kRungeKutta));
}

TEST(KpRaytrace, LimbListsCountZeroAndTheSingleAltitudeForm) {
    Scene s;
    Limb l(s, 8000.0);
    {
        Trace t;
        EXPECT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, {}), 0);
        EXPECT_EQ(t.res->n_crossings, 0);
        EXPECT_EQ(t.res->tangent_found, 1);
        EXPECT_GT(t.res->exit.alt, 86000.0);
    }
    {
        // Every requested altitude above the tangent: the walk turns back at
        // once and every value is crossed twice; one below it is never met.
        std::vector<double> list;
        for (int k = 0; k < 8; ++k)
            list.push_back(150000.0 - 17000.0 * k);
        Trace t;
        EXPECT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, list), 0);
        const long n = (long)list.size();
        for (long k = 1; k <= n; ++k) {
            if (list[k - 1] < t.res->tangent_summary[0].value) continue;
            EXPECT_NEAR(t.res->crossings[k].alt, list[k - 1], 2.0) << k;
            EXPECT_NEAR(t.res->crossings[2 * n + 1 - k].alt, list[k - 1], 2.0) << k;
        }
        for (long i = 1; i < t.res->n_path; ++i)
            EXPECT_GE(t.res->path[i].path_length, t.res->path[i - 1].path_length - 1e-6) << i;
    }
    {
        Trace a, b;
        ASSERT_EQ(KP_Raytrace_Ref(&s.att, kp_atmos_id{nullptr}, KP_Std_Ind_Ref, l.sat.get(),
                                  l.dir.get(), 1, kFreq, 20000.0, a.res.get(), &a.err),
                  0);
        ASSERT_EQ(b.run(s, l, KP_Std_Ind_Ref, 0, {20000.0}), 0);
        ASSERT_EQ(a.res->n_path, b.res->n_path);
        EXPECT_EQ(a.res->crossings[2].alt, b.res->crossings[2].alt);
    }
    {
        // All requested altitudes below the tangent.
        Trace t;
        EXPECT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, {1000.0}), -1);
        EXPECT_TRUE(t.stored(code::kAllBelowTangent));
    }
}

TEST(KpRaytrace, PathLimitIsNeverPassed) {
    Scene s;
    Limb l(s, 8000.0);
    // A path that stops short: the trace ends at the limit with code 3.
    struct Small : Trace {
        Small() {
            path.assign(KP_MAX_RAY_PATH + 8, kp_ray_path_point{});
            path[KP_MAX_RAY_PATH].reserved = 12345;
            res->path = path.data();
        }
    };
    // Rays that stay in a dense medium for long: N growing to 3e5 ppm downwards.
    auto dense = [](void *, kp_refr_index *idx, kl_err_struct *, double, double, double,
                    double h) -> long {
        if (h < 0.0) return -1;
        if (h > 100000.0) return idx->inside = 0, idx->n = 0, idx->dndh = 0, 1;
        idx->inside = 1;
        idx->n = 300.0 * std::exp(-h / 7000.0);
        idx->dndh = -idx->n / 7000.0;
        return 0;
    };
    for (int n : {6, 12, 20}) {
        SCOPED_TRACE(n);
        std::vector<double> list;
        for (int k = 0; k < n; ++k)
            list.push_back(80000.0 - 70000.0 * k / n);
        for (auto fn : {static_cast<kp_refr_index_fn>(dense), KP_Std_Ind_Ref}) {
            Small t;
            const long st = t.run(s, l, fn, 0, list);
            EXPECT_GE(st, 0);
            EXPECT_LE(t.res->n_path, KP_MAX_RAY_PATH);
            EXPECT_EQ(t.path[KP_MAX_RAY_PATH].reserved, 12345);
            if (t.res->n_path == KP_MAX_RAY_PATH) {
                EXPECT_EQ(st, 1);
                EXPECT_TRUE(t.stored(code::kPathFull));
            }
            if (n == 20 && fn == KP_Std_Ind_Ref) {
                EXPECT_EQ(st, 1); // ten-odd events fit
            }
        }
    }
}

TEST(KpAltitudeRef, TangentAtTheTargetAltitude) {
    Scene s;
    Limb l(s, 10000.0);
    kelvo::CsState normal(7, 0);
    normal.p[3] = 1.0; // equatorial plane
    for (double h : {5000.0, 10000.0, 20000.0}) {
        SCOPED_TRACE(h);
        Trace t;
        const kl_scalar_state target{0, h, 0, 0};
        ASSERT_EQ(KP_Altitude_Ref(&s.att, kp_atmos_id{nullptr}, KP_Std_Ind_Ref, l.sat.get(),
                                  normal.get(), &target, kFreq, t.res.get(), &t.err),
                  0);
        EXPECT_NEAR(t.res->tangent_summary[0].value, h, 1.0);
        // Bouguer: n(h) (a + h) = r sin psi at the satellite.
        kp_refr_index idx{};
        kl_err_struct e;
        KP_Std_Ind_Ref(nullptr, &idx, &e, kFreq, 0.0, 0.0, h);
        const double n = 1.0 + 1.0035e-6 * idx.n;
        const double r = l.sat.p[1];
        const double sinpsi = std::fabs(t.res->first.dir[2]);
        EXPECT_NEAR(std::asin(sinpsi), std::asin(n * (s.a + h) / r), 4e-7);
    }
    {
        Trace t;
        kp_attitude_id none{nullptr};
        const kl_scalar_state target{0, 10000.0, 0, 0};
        EXPECT_EQ(KP_Altitude_Ref(&none, kp_atmos_id{nullptr}, KP_Std_Ind_Ref, l.sat.get(),
                                  normal.get(), &target, kFreq, t.res.get(), &t.err),
                  -1);
        EXPECT_EQ(KP_Err_stored(altitude_ref::kId, altitude_ref::kAttitudeNotInit, &t.err), 1);
        // Satellite below the target altitude: no straight tangent direction.
        Limb low(s, 0.0, s.a + 5000.0);
        const kl_scalar_state high{0, 10000.0, 0, 0};
        EXPECT_EQ(KP_Altitude_Ref(&s.att, kp_atmos_id{nullptr}, KP_Std_Ind_Ref, low.sat.get(),
                                  normal.get(), &high, kFreq, t.res.get(), &t.err),
                  -1);
        EXPECT_EQ(KP_Err_stored(altitude_ref::kId, altitude_ref::kNoTangent, &t.err), 1);
    }
}

} // namespace

namespace {

/* Angle (rad) between two 1-based 3-vectors. */
double angle(const double *u, const double *v) {
    double c[3] = {u[2] * v[3] - u[3] * v[2], u[3] * v[1] - u[1] * v[3], u[1] * v[2] - u[2] * v[1]};
    return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                      u[1] * v[1] + u[2] * v[2] + u[3] * v[3]);
}

TEST(KpRaytrace, RaysToTheGroundBendAsBennettsRefraction) {
    Scene s;
    const auto geo = s.oracle();
    for (double h : {-800e3, -400e3, -200e3, -100e3}) {
        SCOPED_TRACE(h);
        Limb l(s, h);
        Trace t;
        ASSERT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, {20000.0}, 1), 0);
        const kp_ray_path_point &g = t.res->roraz;
        EXPECT_LT(std::fabs(g.alt), 0.01);
        // Apparent elevation at the ground, and the total bending of the ray.
        const double up[4] = {0, g.pos[1], g.pos[2], 0}; // equator: the vertical is radial
        const double back[4] = {0, -g.dir[1], -g.dir[2], -g.dir[3]};
        const double el = 90.0 - angle(up, back) * 180.0 / M_PI;
        const double bend = angle(l.dir.p, g.dir) * 180.0 / M_PI * 60.0;
        if (el < 5.0) continue;
        // Bennett (1982) for 1010 hPa and 10 C, scaled to 1013.25 hPa, 288.15 K.
        const double r = 1.0 / std::tan((el + 7.31 / (el + 4.4)) * M_PI / 180.0) *
                         (1013.25 / 1010.0) * (283.15 / 288.15);
        EXPECT_NEAR(bend, r, 0.1) << "elevation " << el;
        // Path points' geodetic coordinates against an exact conversion.
        for (long i = 1; i < t.res->n_path; ++i) {
            const kp_ray_path_point &p = t.res->path[i];
            if (p.alt > 20000.0) continue;
            double lat, lon, alt;
            geo.Reverse(p.pos[1], p.pos[2], p.pos[3], lat, lon, alt);
            EXPECT_NEAR(p.alt, alt, 0.03) << i;
            EXPECT_NEAR(p.lat, lat, 1e-9) << i;
        }
    }
}

} // namespace

namespace {

/* The point at distance d from the satellite on the straight line of sight. */
kelvo::CsState on_line(const Limb &l, double d) {
    kelvo::CsState p(7, 0);
    for (int i = 1; i <= 3; ++i)
        p.p[i] = l.sat.p[i] + d * l.dir.p[i];
    return p;
}

/* Distance from the satellite of the straight line's near (far) crossing of
 * altitude h, by KL_Inter_Point. */
double line_crossing(Scene &s, const Limb &l, double h, bool far) {
    kelvo::CsState p1(7, 0), p2(7, 0);
    const kl_scalar_state alt{0, h, 0, 0};
    kl_err_struct e;
    EXPECT_GE(KL_Inter_Point(&s.model, 0, l.sat.get(), l.dir.get(), &alt, p1.get(), p2.get(), &e),
              0);
    return KP_Raytrace_diff_mod(far ? p2.p : p1.p, l.sat.p);
}

TEST(KpRaytrace, VacuumMillimetreChordPassesOnce) {
    // A chord 1 mm deep meets the ellipsoid at 2e-5 rad: its far end lies on
    // the ellipsoid only to the rounding of the geodetic series.
    Scene s;
    Limb l(s, -1e-3);
    // On the equator the ellipsoid is the circle of radius a (KL_Inter_Point
    // takes a line this close for a tangent).
    const double to_tangent = std::sqrt(std::pow(l.sat.p[1], 2) - std::pow(s.a - 1e-3, 2));
    const double contact = to_tangent - std::sqrt(1e-3 * (2.0 * s.a - 1e-3));
    for (long flag : {0L, 1L})
        for (int enabled : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "flag " << flag << " list " << enabled);
            Trace t;
            ASSERT_EQ(t.run(s, l, vacuum_index, 0, {}, flag, enabled), 0);
            EXPECT_LT(KP_Raytrace_diff_mod(t.res->roraz.pos, on_line(l, contact).p), 1e-3);
            if (flag == 1 && enabled == 1) { // ends on the ellipsoid
                EXPECT_EQ(t.res->roraz_crossed, 0);
                EXPECT_EQ(t.res->exit.pos[1], t.res->roraz.pos[1]);
                continue;
            }
            // Without a list the contact passes through whatever the flag.
            EXPECT_EQ(t.res->roraz_crossed, 1);
            EXPECT_NEAR(t.res->tangent_summary[0].value, -1e-3, 1e-6);
            EXPECT_GT(t.res->exit.alt, 100000.0);
            int turns = 0;
            for (long i = 1; i < t.res->n_path; ++i) {
                turns += t.res->path[i].side != t.res->path[i - 1].side;
                EXPECT_LT(off_line(l, t.res->path[i].pos), 1e-3) << i;
            }
            EXPECT_EQ(turns, 1);
        }
}

TEST(KpRaytrace, VacuumTimeLists) {
    // In vacuum the point at time t lies on the straight line at c t.
    Scene s;
    auto check = [&](const Trace &t, const Limb &l, long k, double time) {
        SCOPED_TRACE(k);
        const kp_ray_path_point &c = t.res->crossings[k];
        EXPECT_EQ(c.computed, 1);
        EXPECT_NEAR(c.travel_time, time, 1e-12);
        EXPECT_NEAR(c.path_length, kC * time, 1e-3);
        EXPECT_LT(KP_Raytrace_diff_mod(c.pos, on_line(l, kC * time).p), 1e-3);
        EXPECT_EQ(t.res->req_alt[k].value, c.alt);
        EXPECT_EQ(t.res->req_time[k].value, time);
    };
    {
        // Before the entry at 100 km (straight line), inside, after the exit.
        Limb l(s, 15000.0);
        const double entry = line_crossing(s, l, 100000.0, false);
        const double exit = line_crossing(s, l, 100000.0, true);
        const std::vector<double> times{0.5 * entry / kC, 0.5 * (entry + exit) / kC,
                                        (exit + 50e3) / kC};
        Trace t;
        ASSERT_EQ(t.run(s, l, vacuum_index, 1, times), 0);
        EXPECT_EQ(t.res->n_crossings, 3);
        for (long k = 1; k <= 3; ++k)
            check(t, l, k, times[k - 1]);
        EXPECT_EQ(KP_Raytrace_diff_mod(t.res->path[t.res->n_path - 1].pos, t.res->crossings[3].pos),
                  0.0);
    }
    {
        // A ray to the ground: a time 1 mm before the contact is still recorded
        // (found on the fine step that meets the Roraz); with Roraz flag 0 a
        // time inside the chord is passed over and one beyond it recorded.
        Limb l(s, -50000.0);
        const double contact = line_crossing(s, l, 0.0, false);
        const double out = line_crossing(s, l, 0.0, true);
        const std::vector<double> times{0.5 * contact / kC, (contact - 1e-3) / kC,
                                        0.5 * (contact + out) / kC, (out + 10e3) / kC};
        for (long flag : {1L, 0L}) {
            SCOPED_TRACE(flag);
            Trace t;
            ASSERT_EQ(t.run(s, l, vacuum_index, 1, times, flag), 0);
            check(t, l, 1, times[0]);
            check(t, l, 2, times[1]);
            EXPECT_EQ(t.res->crossings[3].computed, 0);
            if (flag == 1) {
                EXPECT_EQ(t.res->n_crossings, 2);
                EXPECT_EQ(t.res->crossings[4].computed, 0);
                continue;
            }
            EXPECT_EQ(t.res->n_crossings, 3);
            check(t, l, 4, times[3]);
        }
    }
}

TEST(KpRaytrace, ExitPlacesTheAltitudesAboveTheAtmosphere) {
    // 120 km lies above the standard atmosphere's 86 km: crossed on the
    // straight line before the entry and after the exit.
    Scene s;
    const auto geo = s.oracle();
    Limb l(s, 10000.0);
    Trace t;
    ASSERT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, {120000.0, 20000.0}), 0);
    const kp_raytrace_result &r = *t.res;
    EXPECT_EQ(r.n_crossings, 4);
    EXPECT_EQ(r.crossings[1].alt, 120000.0);
    EXPECT_LT(off_line(l, r.crossings[1].pos), 1e-3);
    EXPECT_NEAR(r.crossings[2].alt, 20000.0, 1.0);
    EXPECT_NEAR(r.crossings[3].alt, 20000.0, 1.0);
    const kp_ray_path_point &up = r.crossings[4];
    EXPECT_EQ(up.alt, 120000.0);
    EXPECT_GT(r.exit.alt, 86000.0);
    // The last path point, on the straight line from the exit point.
    EXPECT_EQ(KP_Raytrace_diff_mod(r.path[r.n_path - 1].pos, up.pos), 0.0);
    EXPECT_EQ(KP_Raytrace_diff_mod(r.path[r.n_path - 2].pos, r.exit.pos), 0.0);
    double v[4], along = 0, off = 0;
    for (int i = 1; i <= 3; ++i) {
        v[i] = up.pos[i] - r.exit.pos[i];
        along += v[i] * r.exit.dir[i];
    }
    for (int i = 1; i <= 3; ++i)
        off += std::pow(v[i] - along * r.exit.dir[i], 2);
    EXPECT_LT(std::sqrt(off), 1e-3);
    EXPECT_NEAR(up.path_length, r.exit.path_length + along, 1e-6);
    double lat, lon, alt;
    geo.Reverse(up.pos[1], up.pos[2], up.pos[3], lat, lon, alt);
    EXPECT_NEAR(alt, 120000.0, 0.01); // the raised ellipsoid is the 120 km height on the equator
}

/* Index n = 1 + 1.0035e-6 N of the tracer's standard atmosphere over the
 * equator and dn/dh (1/m). */
void std_index(double h, double &n, double &dn) {
    kp_refr_index idx{};
    kl_err_struct e;
    KP_Std_Ind_Ref(nullptr, &idx, &e, kFreq, 0.0, 0.0, h);
    n = 1.0 + 1.0035e-6 * idx.n;
    dn = 1.0035e-6 * idx.dndh;
}

/* Bending (rad) of the ray of invariant k = n r sin(zenith) between radius
 * a + h_low (the ground, or the tangent) and the top of the atmosphere:
 * -int k n' / (n sqrt(n^2 r^2 - k^2)) dr (spherical layers), with r = a + h_low
 * + u^2 to take the square root's zero at a tangent, midpoint rule. */
double refraction_integral(double a, double k, double h_low) {
    const int steps = 200000;
    const double top = 86000.0, umax = std::sqrt(top - h_low), du = umax / steps;
    double sum = 0.0;
    for (int i = 0; i < steps; ++i) {
        const double u = (i + 0.5) * du, h = h_low + u * u, r = a + h;
        double n, dn;
        std_index(h, n, dn);
        sum += 2.0 * u * -k * dn / (n * std::sqrt(n * n * r * r - k * k));
    }
    return sum * du;
}

TEST(KpRaytrace, BendingAgainstTheRefractionIntegral) {
    Scene s;
    // Rays to the ground: the invariant is the straight tangent radius a + h.
    for (double h : {-1500e3, -400e3, -100e3, -20e3, -1e3}) {
        SCOPED_TRACE(h);
        Limb l(s, h);
        Trace t;
        ASSERT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, {20000.0}, 1), 0);
        // To the last point integrated (the contact lies a straight fine step
        // further on, which the integral would bend by up to 3e-7 rad).
        const kp_ray_path_point &p = t.res->path[t.res->n_path - 1];
        const double bend = angle(l.dir.p, p.dir);
        EXPECT_NEAR(bend / refraction_integral(s.a, s.a + h, p.alt) - 1.0, 0.0, 1e-4);
    }
    // The ray of straight tangent 1.80 km sinks to its tangent at about 26 m
    // (n(h) (a + h) = a + 1800), bent 33.1' there (Bennett's 34.0' at the
    // horizon counts the whole ray, both halves).
    Limb l(s, 1800.0);
    Trace t;
    ASSERT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, {}, 0, 0), 0);
    const double k = s.a + 1800.0;
    double lo = 0.0, hi = 1800.0;
    while (hi - lo > 1e-6) {
        const double mid = 0.5 * (lo + hi);
        double n, dn;
        std_index(mid, n, dn);
        (n * (s.a + mid) > k ? hi : lo) = mid;
    }
    EXPECT_NEAR(lo, 26.0, 1.0);
    // Bouguer's invariant holds to 5e-8 along the trace: 0.3 m of radius.
    EXPECT_NEAR(t.res->tangent_summary[0].value, lo, 0.3);
    const double q = refraction_integral(s.a, k, hi) * 180.0 / M_PI * 60.0;
    EXPECT_NEAR(q, 33.1, 0.05);
    // Against the tangent point's direction: located within a fine step (12 m,
    // 0.007' of the ray's turn).
    EXPECT_NEAR(angle(l.dir.p, t.res->tangent.dir) * 180.0 / M_PI * 60.0, q, 0.01);
}

/* A refractivity that alternates between two profiles from one trace to the
 * next (a new trace starts when the ray comes back above 99.9 km), so that the
 * secant search never settles. Its state is the atmosphere id's record. */
struct Flipping {
    int init_flag = 0; // not a KP_Atmos_init record
    int traces = 0;
    bool low = false;
};
long flipping_index(void *ctx, kp_refr_index *idx, kl_err_struct *, double, double, double,
                    double h) {
    if (h < 0.0) return -1;
    auto *f = static_cast<Flipping *>(static_cast<kp_atmos_id *>(ctx)->id);
    if (h < 50000.0) f->low = true;
    if (h > 99900.0 && f->low) {
        f->low = false;
        ++f->traces;
    }
    idx->inside = 1;
    idx->n = (f->traces % 2 ? 600.0 : 300.0) * std::exp(-h / 7000.0);
    idx->dndh = -idx->n / 7000.0;
    return 0;
}

/* Refuses every point below 30 km as below the ellipsoid. */
long floor_index(void *c, kp_refr_index *idx, kl_err_struct *e, double f, double lon, double lat,
                 double h) {
    return h < 30000.0 ? -1 : vacuum_index(c, idx, e, f, lon, lat, h);
}

TEST(KpAltitudeRef, VacuumAndFailures) {
    Scene s;
    Limb l(s, 10000.0);
    kelvo::CsState normal(7, 0);
    normal.p[3] = 1.0;
    const kl_scalar_state target{0, 20000.0, 0, 0};
    {
        // In vacuum the straight tangent direction itself.
        Trace t;
        ASSERT_EQ(KP_Altitude_Ref(&s.att, kp_atmos_id{nullptr}, vacuum_index, l.sat.get(),
                                  normal.get(), &target, kFreq, t.res.get(), &t.err),
                  0);
        kelvo::CsState u(7, 0), p(7, 0);
        kl_err_struct e;
        ASSERT_GE(KL_Altitude_Point(&s.model, 0, l.sat.get(), normal.get(), &target, u.get(),
                                    p.get(), &e),
                  0);
        // 5 cm of tangent altitude over the 3,300 km to the tangent: 2e-8 rad.
        EXPECT_LT(angle(t.res->first.dir, u.p), 1e-7);
        EXPECT_NEAR(t.res->tangent_summary[0].value, 20000.0, 1.0);
    }
    {
        Trace t;
        EXPECT_EQ(KP_Altitude_Ref(&s.att, kp_atmos_id{nullptr}, floor_index, l.sat.get(),
                                  normal.get(), &target, kFreq, t.res.get(), &t.err),
                  -1);
        EXPECT_EQ(KP_Err_stored(altitude_ref::kId, altitude_ref::kRaytrace, &t.err), 1);
    }
    {
        Flipping f;
        Trace t;
        EXPECT_EQ(KP_Altitude_Ref(&s.att, kp_atmos_id{&f}, flipping_index, l.sat.get(),
                                  normal.get(), &target, kFreq, t.res.get(), &t.err),
                  -1);
        EXPECT_EQ(KP_Err_stored(altitude_ref::kId, altitude_ref::kMaxIterations, &t.err), 1);
        EXPECT_GT(f.traces, 20);
    }
}

} // namespace
namespace {

TEST(KpRaytrace, LightModeFollowsTheEpochOfArrival) {
    // Light mode 2 (1) moves the ray to the Roraz-fixed frame of the epoch of
    // arrival, later (earlier) by the light travel: an atmosphere in layers
    // about the pole turns with the Roraz, so on the equator the ray is the
    // plain one turned by the Roraz's rotation over the epochs (7.292115e-5
    // rad/s, 5 m in the 7 ms to the ground), in longitude only.
    for (long light : {1L, 2L}) {
        SCOPED_TRACE(light);
        Scene s(light), plain(0);
        Limb l(s, -200e3);
        Trace t, u;
        ASSERT_EQ(t.run(s, l, KP_Std_Ind_Ref, 0, {20000.0}, 1), 0);
        ASSERT_EQ(u.run(plain, l, KP_Std_Ind_Ref, 0, {20000.0}, 1), 0);
        const kp_ray_path_point &g = t.res->roraz, &g0 = u.res->roraz;
        const double dt = (g.time.time - kSceneUtc) * 86400.0, sign = light == 2 ? 1.0 : -1.0;
        // The epoch advances by each step tried, a little more than the ray's
        // travel time.
        EXPECT_GT(sign * dt, g.travel_time);
        EXPECT_LT(sign * dt, 1.03 * g.travel_time);
        const double turn = -7.292115e-5 * dt * 180.0 / M_PI;
        EXPECT_NEAR((g.lon - g0.lon) / turn, 1.0, 1e-3);
        EXPECT_NEAR(g.lat, g0.lat, 1e-9);
        // Successive points lie in the frames of their epochs: their distances
        // take the ground's 465 m/s with them, 3.3 m over the ray.
        EXPECT_NEAR(g.travel_time, g0.travel_time, 465.0 * std::fabs(dt) / kC);
        // Crossings share the epoch of the step that found them.
        for (long i = 1; i < t.res->n_path; ++i)
            EXPECT_GE(sign * (t.res->path[i].time.time - t.res->path[i - 1].time.time), 0.0) << i;
    }
}

} // namespace
namespace {

/* An exponential refractivity; with `below` it also answers for points under
 * the ellipsoid, so that an accepted step can end below it. */
template <bool below>
long exp_index(void *, kp_refr_index *idx, kl_err_struct *, double, double, double, double h) {
    if (!below && h < 0.0) return -1;
    idx->inside = 1;
    idx->n = 300.0 * std::exp(-h / 7000.0);
    idx->dndh = -idx->n / 7000.0;
    return 0;
}

TEST(KpRaytrace, StepEndingBelowTheEllipsoidMeetsTheRorazAsARefusedOne) {
    // One refractivity, refused below the ellipsoid (the contact is found from a
    // failed step) or answered there (from an accepted step that ends below it):
    // the same contact, path length and crossings either way, and no tangent
    // point for a ray that goes into the ground.
    Scene s;
    Limb l(s, -200e3);
    for (long flag : {1L, 0L}) {
        SCOPED_TRACE(flag);
        Trace refused, answered;
        ASSERT_EQ(refused.run(s, l, exp_index<false>, 0, {20000.0}, flag), 0);
        ASSERT_EQ(answered.run(s, l, exp_index<true>, 0, {20000.0}, flag), 0);
        const kp_raytrace_result &a = *refused.res, &b = *answered.res;
        EXPECT_LT(KP_Raytrace_diff_mod(a.roraz.pos, b.roraz.pos), 1e-3);
        // Sums of chords of one curve over different subdivisions: 1 mm.
        EXPECT_NEAR(b.roraz.path_length, a.roraz.path_length, 1e-3);
        EXPECT_NEAR(b.crossings[1].alt, 20000.0, 1.0);
        if (flag == 1) {
            EXPECT_EQ(b.tangent_found, a.tangent_found);
            continue;
        }
        // The chord takes the direction of a point up to a fine step before the
        // contact: 5e-7 rad of the ray's turn there, 1 m of depth at 1,600 km.
        EXPECT_NEAR(b.tangent_summary[0].value, a.tangent_summary[0].value, 2.0);
        EXPECT_EQ(b.crossings[2].computed, 1);
        EXPECT_NEAR(b.crossings[2].alt, 20000.0, 5.0);
    }
}

TEST(KpRaytrace, MissedAtmosphereWithoutListKeepsTheRequestedValues) {
    // A line of sight above the atmosphere, list not enabled: the straight-line
    // answer traces the ray alone.
    Scene s;
    Limb l(s, 95000.0);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Trace t;
        t.res->req_alt[1].value = 42.0;
        t.res->req_time[1].value = 43.0;
        ASSERT_EQ(t.run(s, l, KP_Std_Ind_Ref, mode, {mode == 0 ? 90000.0 : 0.01}, 0, 0), 0);
        EXPECT_EQ(t.res->list_enabled, 0);
        EXPECT_EQ(t.res->req_alt[1].value, 42.0);
        EXPECT_EQ(t.res->req_time[1].value, 43.0);
        EXPECT_EQ(t.res->crossing_recorded, 0);
        EXPECT_EQ(t.res->n_crossings, 0);
        EXPECT_NEAR(t.res->tangent_summary[0].value, 95000.0, 1.0);
    }
}

} // namespace
