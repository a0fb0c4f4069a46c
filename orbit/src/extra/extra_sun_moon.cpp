/*
 * Sun and Moon extra results of a Roraz-fixed state: where the two bodies
 * stand in true of date, how large they look from the satellite, whether the
 * Roraz hides the Sun, the solar zenith angle under the satellite, its local
 * solar times and the phase of the Moon.
 */
#include "extra/extra_ids.h"
#include "extra/extra_support.h"
#include "kl_change_cs.h"
#include "kl_direction.h"
#include "kl_los.h"
#include "kl_math.h"
#include "kl_satframes.h"
#include "kl_time.h"
#include "kl_time_conv.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSunRadius = 6.96e8;   // m
constexpr double kMoonRadius = 1.738e6; // m
/* Right ascension of the mean Sun, deg, and its rate, deg per day, counted
 * from J2000.0 (2000-01-01 12:00). */
constexpr double kMeanSunRa0 = 280.46592;
constexpr double kMeanSunRate = 0.9856473516;

/* KL_Tangent_Point and the codes by which it gives up on a line through or
 * near the centre. */
constexpr long kTangentPointId = 22;
constexpr long kThroughCentre = 0, kNoConvergence = 2;

enum : int {
    kShadow = 20,
    kZenith = 21,
    kMlst = 22,
    kTlst = 23,
    kSunRa = 24,
    kSunRadiusSlot = 26,
    kMoonRa = 27,
    kMoonRadiusSlot = 29,
    kMoonPhase = 30
};

double distance(const double *a, const double *b) {
    double s = 0.0;
    for (int j = 1; j <= 3; ++j)
        s += (a[j] - b[j]) * (a[j] - b[j]);
    return std::sqrt(s);
}

/* The state in another frame at the work record's time; -1 on failure. */
long to_frame(ko_extra_work *w, int order, const kl_cs_state *in, int frame, kelvo::CsState *out) {
    kl_err_struct err;
    out->s.vec.order = order;
    return KL_Change_CoordinateSystem(&w->model_id, &w->time_id, order, &w->time, in, frame,
                                      out->get(), &err) < 0
               ? -1
               : 0;
}

/* The satellite in true of date (position and velocity). */
long satellite_tod(ko_extra_work *w, kelvo::CsState *out) {
    const kl_cs_state in{RORAZ_FIXED, {1, w->pos, w->vel, w->acc}};
    return to_frame(w, 1, &in, TRUE_DATE, out);
}

/* TDB of the state's UT1 time, through TAI. */
long tdb_of(ko_extra_work *w, kl_cs_time *tdb) {
    double tai = 0.0, t = 0.0;
    kl_err_struct err;
    if (KL_Get_time_in_ref(&w->time_id, KL_REF_UT1, KL_REF_TAI, w->time.time, &tai, &err) != 0)
        return -1;
    KL_Time_p2p_ref_tai_to_tdb(&tai, &t);
    *tdb = {KL_SCALE_TDB, KL_CS_MJD2000, t};
    return 0;
}

/* Right ascension and declination (deg) of a geocentric true-of-date vector. */
long ra_dec(const double *v, double *ra, double *dec) {
    kelvo::CsState dir(TRUE_DATE, 0);
    const double r = distance(v, dir.p);
    for (int j = 1; j <= 3; ++j)
        dir.p[j] = v[j] / r;
    TrueDateRotation tod;
    kl_pointing_angles ang{};
    kl_err_struct err;
    if (KL_Dir_Pointing(0, tod.r.get(), dir.get(), &ang, &err) < 0) return -1;
    *ra = ang.az;
    *dec = ang.el;
    return 0;
}

/* Local solar time (hours, [0, 24)) of a right ascension against the Sun's:
 * noon when they agree. */
double solar_time(double ra_deg, double sun_ra_deg) {
    return 12.0 / M_PI * KL_to_2pi(KL_to_rad(ra_deg - sun_ra_deg) + M_PI);
}

double ra_of(const double *v) {
    return std::atan2(v[2], v[1]) * KL_RAD2DEG;
}

/* Whether the ray from the satellite towards the Sun meets the ellipsoid in
 * front of the satellite: the ray and the ellipsoid scaled along Z by a / b
 * to a sphere of radius a, where the question is a quadratic. */
bool ray_meets_ellipsoid(kl_model_id *model_id, const double *sat, const double *dir) {
    const auto *rz = static_cast<kl_model_roraz *>(KL_Model_get_data(model_id, KL_MODEL_RORAZ));
    if (!rz) return false;
    const double a = rz->c[KL_RORAZ_A], k = a / rz->c[KL_RORAZ_B];
    const double p[3] = {sat[1], sat[2], sat[3] * k}, u[3] = {dir[1], dir[2], dir[3] * k};
    const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    const double pu = p[0] * u[0] + p[1] * u[1] + p[2] * u[2];
    const double pp = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
    return pu < 0.0 && pu * pu - uu * (pp - a * a) >= 0.0;
}

/* 1 when the Roraz hides the Sun: the line from the satellite to the Sun has
 * its tangent point below the ellipsoid. A tangent point behind the
 * satellite (no solution in that direction) means sunlight. Where the tangent
 * point cannot be had because the line passes through or near the centre
 * (refused, or its altitude not settled), the ray itself is tested against
 * the ellipsoid, so that the deepest shadow is not reported as sunlight.
 * -1 when the geometry cannot be had. */
long shadow_flag(ko_extra_work *w, const kl_cs_state *sat, const kl_cs_state *sun, double *flag,
                 bool *tangent_failed) {
    kelvo::CsState dir(RORAZ_FIXED, 0), point(RORAZ_FIXED, 0);
    kl_scalar_state range{}, alt{};
    kl_err_struct err;
    if (KL_Pt_Dir_Range(0, sat, sun, dir.get(), &range, &err) < 0) return -1;
    const int st = KL_Tangent_Point(&w->model_id, 0, sat, dir.get(), &alt, point.get(), &err);
    const bool near_centre = KL_Err_stored(kTangentPointId, kThroughCentre, &err) == 1 ||
                             (st > 0 && KL_Err_stored(kTangentPointId, kNoConvergence, &err) == 1);
    if (near_centre) {
        *flag = ray_meets_ellipsoid(&w->model_id, sat->vec.pos, dir.p) ? 1.0 : 0.0;
        return 0;
    }
    if (st < 0) {
        *tangent_failed = true;
        return -1;
    }
    *flag = st == 0 && alt.value < 0.0 ? 1.0 : 0.0;
    return 0;
}

/* Zenith angle (deg) of the Sun at the sub-satellite point. */
long zenith_angle(ko_extra_work *w, const kl_cs_state *sun, double *zenith) {
    kelvo::CsState foot(RORAZ_FIXED, 0), dir(RORAZ_FIXED, 0);
    if (extra_foot_point(&w->model_id, 0, w->geo, foot.get()) < 0) return -1;
    kl_scalar_state range{};
    kl_err_struct err;
    if (KL_Pt_Dir_Range(0, foot.get(), sun, dir.get(), &range, &err) < 0) return -1;
    kl_geod_state g = w->geo;
    g.alt = 0.0;
    kelvo::RotRecord enu;
    KL_Topo_Rotation(0, &g, enu.get());
    kl_pointing_angles ang{};
    if (KL_Dir_Pointing(0, enu.get(), dir.get(), &ang, &err) < 0) return -1;
    *zenith = 90.0 - ang.el;
    return 0;
}

/* Geocentric body (MEAN_DATE, from the model's slot) at TDB. */
long body_mean(ko_extra_work *w, bool moon, const kl_cs_time *tdb, kelvo::CsState *out) {
    kl_err_struct err;
    if (moon) {
        const auto *slot =
            static_cast<kl_model_moon *>(KL_Model_get_data(&w->model_id, KL_MODEL_MOON));
        return slot && slot->fn(tdb, out->get(), &err) >= 0 ? 0 : -1;
    }
    const auto *slot = static_cast<kl_model_sun *>(KL_Model_get_data(&w->model_id, KL_MODEL_SUN));
    return slot && slot->sun(&w->model_id, &w->time_id, tdb, out->get(), &err) >= 0 ? 0 : -1;
}

} // namespace

extern "C" {

long KO_EXTRA_Sun(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(extra_sun::kId, err, nullptr, 0, &ctx);
    const auto fail = [&ctx]() { return KO_Store_function_error(&ctx, extra_sun::kSun, nullptr); };
    kelvo::CsState sat(TRUE_DATE, 1), sun_mean(MEAN_DATE, 1), sun(TRUE_DATE, 0);
    kl_cs_time tdb{};
    if (satellite_tod(w, &sat) < 0 || tdb_of(w, &tdb) < 0) return fail();
    if (body_mean(w, false, &tdb, &sun_mean) < 0) return fail();
    sun_mean.s.frame = MEAN_DATE;
    if (to_frame(w, 0, sun_mean.get(), TRUE_DATE, &sun) < 0) return fail();
    for (int j = 1; j <= 3; ++j)
        w->sun_tod[j] = sun.p[j];
    if (ra_dec(sun.p, &extra[kSunRa], &extra[kSunRa + 1]) < 0) return fail();
    extra[kSunRadiusSlot] = KL_to_deg(kSunRadius / distance(sun.p, sat.p));

    /* Local solar times from right ascensions of date: the mean Sun's, from
     * the day count of J2000.0, and the true Sun's. */
    const kl_cs_state fixed{RORAZ_FIXED, {1, w->pos, w->vel, w->acc}};
    kelvo::CsState sat_mean(QUASI_MEAN_DATE, 0);
    if (to_frame(w, 0, &fixed, QUASI_MEAN_DATE, &sat_mean) < 0) return fail();
    const double ra = ra_of(sat_mean.p);
    const double mean_sun = kMeanSunRa0 + kMeanSunRate * (w->time.time - 0.5);
    extra[kMlst] = solar_time(ra, mean_sun);
    extra[kTlst] = solar_time(ra, ra_of(sun_mean.p));

    kelvo::CsState sun_fixed(RORAZ_FIXED, 0);
    if (to_frame(w, 0, sun_mean.get(), RORAZ_FIXED, &sun_fixed) < 0) return fail();
    const kl_cs_state sat_fixed{RORAZ_FIXED, {0, w->pos, w->vel, w->acc}};
    bool tangent_failed = false;
    if (shadow_flag(w, &sat_fixed, sun_fixed.get(), &extra[kShadow], &tangent_failed) < 0)
        return tangent_failed ? KO_Store_function_error(&ctx, extra_sun::kTangentPoint, nullptr)
                              : fail();
    if (zenith_angle(w, sun_fixed.get(), &extra[kZenith]) < 0) return fail();
    return 0;
}

long KO_EXTRA_Moon(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(extra_moon::kId, err, nullptr, 0, &ctx);
    const auto fail = [&ctx]() {
        return KO_Store_function_error(&ctx, extra_moon::kMoon, nullptr);
    };
    kelvo::CsState sat(TRUE_DATE, 1), moon_mean(MEAN_DATE, 1), moon(TRUE_DATE, 0);
    kl_cs_time tdb{};
    if (satellite_tod(w, &sat) < 0 || tdb_of(w, &tdb) < 0) return fail();
    if (body_mean(w, true, &tdb, &moon_mean) < 0) return fail();
    moon_mean.s.frame = MEAN_DATE;
    if (to_frame(w, 0, moon_mean.get(), TRUE_DATE, &moon) < 0) return fail();
    if (ra_dec(moon.p, &extra[kMoonRa], &extra[kMoonRa + 1]) < 0) return fail();
    extra[kMoonRadiusSlot] = KL_to_deg(kMoonRadius / distance(moon.p, sat.p));
    /* Phase angle at the Moon between the satellite and the Sun. */
    double to_sat[4] = {0, 0, 0, 0}, to_sun[4] = {0, 0, 0, 0};
    for (int j = 1; j <= 3; ++j) {
        to_sat[j] = sat.p[j] - moon.p[j];
        to_sun[j] = w->sun_tod[j] - moon.p[j];
    }
    const double c = KL_dvdot(to_sat, 3, to_sun) / (KL_dvmag(to_sat, 3) * KL_dvmag(to_sun, 3));
    extra[kMoonPhase] = 0.5 * (1.0 + c);
    return 0;
}

} // extern "C"
