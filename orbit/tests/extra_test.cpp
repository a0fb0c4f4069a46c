// Extra results of the last state of an orbit id: geodetic values and the
// ground track against GeographicLib, Sun, Moon and the inertial quantities
// against ERFA, the node timing against the state's own time, the choice mask
// and the errors, on a propagated and on an interpolated orbit id.
#include "extra/extra_ids.h"
#include "interpol_support.h"
#include "tle_orbit_support.h"
#include "kelvo_orbit_cart_init.h"
#include "kelvo_orbit_init_file.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_lib_time_conv.h"
#include "kelvo_lib_time_init.h"
#include "kl_model.h"
#include "ko_extra.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

namespace oe = kelvo::ko::osv_extra;
namespace pe = kelvo::ko::propag_extra;
namespace ie = kelvo::ko::interpol_extra;

using ko_test::error_word;

constexpr double kDay = 86400.0;
constexpr double kDeg = M_PI / 180.0;
constexpr double kJd2000 = 2451544.5; // JD of 2000-01-01 00:00
constexpr double kAu = 1.49597870700e11;
/* UT1-UTC and TAI-UTC of the fixture's time id around day 6212, and TT-TAI. */
constexpr double kUt1Utc = 0.592, kTaiUtc = 37.0, kTtTai = 32.184;

/* The default model's ellipsoid, for the geodetic oracles. */
struct Ellipsoid {
    double a = 0.0, f = 0.0;
    Ellipsoid() {
        kl_model_id none{nullptr};
        kelvo::LocalModel model(&none);
        const auto *rz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
        a = rz->c[KL_RORAZ_A];
        f = rz->c[KL_RORAZ_F];
    }
};

/* A state moved along its own Taylor expansion by s seconds. */
void taylor(const double p[3], const double v[3], const double a[3], double s, double out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = p[i] + v[i] * s + 0.5 * a[i] * s * s;
}

/* Geocentric true-of-date <-> Roraz-fixed at a UT1 day (no polar motion in
 * the fixture's time id): R3(GAST), GAST of IAU 1982 with the 1994 equation
 * of the equinoxes. */
double gast(double ut1) {
    return eraGst94(kJd2000, ut1);
}
void rot_z(double angle, const double in[3], double out[3]) {
    const double c = std::cos(angle), s = std::sin(angle);
    out[0] = c * in[0] + s * in[1];
    out[1] = -s * in[0] + c * in[1];
    out[2] = in[2];
}

double tt_of(double ut1) {
    return ut1 + (kTaiUtc + kTtTai - kUt1Utc) / kDay;
}

/* A UT1 day in UTC through the time id (UT1-UTC interpolated in its rows). */
double utc_of(kl_time_id *time_id, double ut1) {
    long fmt = 0, in = 2, out = 1, ierr[1];
    double utc = 0.0;
    kl_time_processing_to_processing(time_id, &fmt, &in, &ut1, &fmt, &out, &utc, ierr);
    return utc;
}

/* The sidereal rate (rad/s) at a UT1 day, by a central difference of GAST
 * over +-60 s. */
double sidereal_rate(double ut1) {
    const double h = 60.0 / kDay;
    return std::remainder(eraGst94(kJd2000, ut1 + h) - eraGst94(kJd2000, ut1 - h), 2 * M_PI) /
           120.0;
}

/* Geocentric Sun or Moon (m) at a UT1 day from ERFA's Roraz ephemeris or
 * lunar theory (BCRS/GCRS, no aberration), carried to true of date by the
 * IAU 1976/1980 precession-nutation or to mean of date by the precession. */
enum class Body { Sun, Moon };
enum class Frame { TrueOfDate, MeanOfDate };
void erfa_body(Body body, Frame frame, double ut1, double out[3]) {
    const double tt = tt_of(ut1);
    double pv[2][3], pvb[2][3], m[3][3], s[3];
    if (body == Body::Sun)
        eraEpv00(kJd2000, tt, pv, pvb);
    else
        eraMoon98(kJd2000, tt, pv);
    for (int i = 0; i < 3; ++i)
        s[i] = (body == Body::Sun ? -pv[0][i] : pv[0][i]) * kAu;
    if (frame == Frame::TrueOfDate)
        eraPnm80(kJd2000, tt, m);
    else
        eraPmat76(kJd2000, tt, m);
    eraRxp(m, s, out);
}
void erfa_sun_tod(double ut1, double out[3]) {
    erfa_body(Body::Sun, Frame::TrueOfDate, ut1, out);
}
void erfa_sun_mod(double ut1, double out[3]) {
    erfa_body(Body::Sun, Frame::MeanOfDate, ut1, out);
}
void erfa_moon_tod(double ut1, double out[3]) {
    erfa_body(Body::Moon, Frame::TrueOfDate, ut1, out);
}

double ra_deg(const double v[3]) {
    const double a = std::atan2(v[1], v[0]) / kDeg;
    return a < 0.0 ? a + 360.0 : a;
}
double dec_deg(const double v[3]) {
    return std::asin(v[2] / std::hypot(v[0], v[1], v[2])) / kDeg;
}
double angle_diff(double a, double b) {
    return std::remainder(a - b, 360.0);
}
double hours_diff(double a, double b) {
    return std::remainder(a - b, 24.0);
}

/* A propagated orbit id of satellite 200 (mean-Keplerian model) from one
 * Roraz-fixed state: its last state is that state, at its UT1 time. */
struct ExtraPropagated : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    Ellipsoid ell;
    ko_propag_data d{};

    long make(double ut1, const double pos[3], const double vel[3]) {
        long sat = 200, ref = 2, abs_orbit = 1000, ierr[1];
        double time = ut1, p[3] = {pos[0], pos[1], pos[2]}, v[3] = {vel[0], vel[1], vel[2]};
        double v0 = 0.0, v1 = 0.0;
        kl_model_id none{nullptr};
        const long st = ko_orbit_cart_init(&sat, &none, &t.time.id, &ref, &time, p, v, &abs_orbit,
                                           &v0, &v1, &orbit.id, ierr);
        ko_orbit_get_propag_data(&orbit.id, &d);
        return st;
    }
    // The circle 1000 s after its node (over the southern hemisphere's edge
    // of the northern half: latitude about 50 deg).
    long make_circle(double after_node = 1000.0) {
        double p[3], v[3];
        const double ut1 = c.t_anx + after_node / kDay;
        c.state(ut1, p, v);
        return make(ut1, p, v);
    }
    long extra(long mask, double model[10], double ex[49], long ierr[1]) {
        return ko_osv_compute_extra(&orbit.id, &mask, model, ex, ierr);
    }
};

// Geodetic values against GeographicLib's exact inverse; their derivatives
// against central differences of it along the state's Taylor expansion.
// Step 0.1 s: the truncation (h^2/6 of the third derivative, some 1e-9 deg/s
// and 1e-6 m/s here; 1e-7 deg/s with 1 s steps) and the rounding (1e-14 deg
// over h^2) are well below the limits.
TEST_F(ExtraPropagated, GeodeticResultsAgainstGeographicLib) {
    ASSERT_EQ(make_circle(), 0);
    double model[10], ex[49];
    long ierr[1];
    ASSERT_EQ(extra(KO_EXTRA_GEO_2, model, ex, ierr), 0);
    const GeographicLib::Geocentric geo(ell.a, ell.f);
    const double h = 0.1;
    double lat[3], lon[3], alt[3];
    for (int k = 0; k < 3; ++k) {
        double p[3];
        taylor(d.pos, d.vel, d.acc, (k - 1) * h, p);
        geo.Reverse(p[0], p[1], p[2], lat[k], lon[k], alt[k]);
    }
    EXPECT_NEAR(angle_diff(ex[0], lon[1]), 0.0, 1e-10);
    EXPECT_NEAR(ex[1], lat[1], 1e-10);
    EXPECT_NEAR(ex[2], alt[1], 1e-5); // the iteration stops at 1e-6 m
    const double dlon = angle_diff(lon[2], lon[0]) / (2 * h);
    const double ddlon = (angle_diff(lon[2], lon[1]) - angle_diff(lon[1], lon[0])) / (h * h);
    EXPECT_NEAR(ex[3], dlon, 1e-8);
    EXPECT_NEAR(ex[4], (lat[2] - lat[0]) / (2 * h), 1e-8);
    EXPECT_NEAR(ex[5], (alt[2] - alt[0]) / (2 * h), 1e-3);
    EXPECT_NEAR(ex[6], ddlon, 1e-7);
    EXPECT_NEAR(ex[7], (lat[2] - 2 * lat[1] + lat[0]) / (h * h), 1e-7);
    EXPECT_NEAR(ex[8], (alt[2] - 2 * alt[1] + alt[0]) / (h * h), 1e-4);
}

// The ground track: the sub-satellite point of the Taylor expansion, by
// GeographicLib, differenced over +-0.1 s (truncation below 1e-5 m/s and
// m/s^2 on a point moving at 7 km/s, rounding 1e-9 m over h^2); the radii of
// curvature from GeographicLib's ellipsoid.
TEST_F(ExtraPropagated, GroundTrackAndRadiiAgainstGeographicLib) {
    ASSERT_EQ(make_circle(), 0);
    double model[10], ex[49];
    long ierr[1];
    ASSERT_EQ(extra(KO_EXTRA_GEO_AUX, model, ex, ierr), 0);
    const GeographicLib::Geocentric geo(ell.a, ell.f);
    const double h = 0.1;
    double foot[3][3], lat1 = 0.0, lon1 = 0.0;
    for (int k = 0; k < 3; ++k) {
        double p[3], lat, lon, alt;
        taylor(d.pos, d.vel, d.acc, (k - 1) * h, p);
        geo.Reverse(p[0], p[1], p[2], lat, lon, alt);
        geo.Forward(lat, lon, 0.0, foot[k][0], foot[k][1], foot[k][2]);
        if (k == 1) lat1 = lat, lon1 = lon;
    }
    const double sl = std::sin(lon1 * kDeg), cl = std::cos(lon1 * kDeg);
    const double sp = std::sin(lat1 * kDeg), cp = std::cos(lat1 * kDeg);
    double east[3] = {-sl, cl, 0.0}, north[3] = {-sp * cl, -sp * sl, cp};
    double v[3], a[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = (foot[2][i] - foot[0][i]) / (2 * h);
        a[i] = (foot[2][i] - 2 * foot[1][i] + foot[0][i]) / (h * h);
    }
    const double vn = eraPdp(v, north), ve = eraPdp(v, east);
    const double an = eraPdp(a, north), ae = eraPdp(a, east);
    EXPECT_NEAR(ex[12], vn, 1e-3);
    EXPECT_NEAR(ex[13], ve, 1e-3);
    EXPECT_NEAR(ex[14], eraPm(v), 1e-3);
    double az = std::atan2(ve, vn) / kDeg;
    if (az < 0) az += 360.0;
    EXPECT_NEAR(ex[15], az, 1e-5);
    EXPECT_NEAR(ex[16], an, 1e-3);
    EXPECT_NEAR(ex[17], ae, 1e-3);
    EXPECT_NEAR(ex[18], an * std::cos(az * kDeg) + ae * std::sin(az * kDeg), 1e-3);
    double aaz = std::atan2(ae, an) / kDeg;
    if (aaz < 0) aaz += 360.0;
    EXPECT_NEAR(ex[19], aaz, 1e-2);
    const GeographicLib::Ellipsoid e(ell.a, ell.f);
    EXPECT_NEAR(ex[9], e.MeridionalCurvatureRadius(ex[1]), 1e-6);
    EXPECT_NEAR(ex[10], e.TransverseCurvatureRadius(ex[1]), 1e-6);
    EXPECT_NEAR(ex[11], e.NormalCurvatureRadius(ex[1], ex[15]), 1e-6);
}

// Which slots each mask fills: the derivative level, the groups each bit
// brings, and the model slots 2 and 3 that every mask fills.
TEST_F(ExtraPropagated, ChoiceMaskSelectsTheSlots) {
    ASSERT_EQ(make_circle(), 0);
    struct Case {
        long mask;
        // One character per extra slot: 'x' nonzero, '.' zero, '?' either
        // (the circle's osculating mean anomaly is 0 by the circular
        // convention).
        const char *filled;
    } cases[] = {
        // 0         1         2         3         4
        // 0123456789012345678901234567890123456789012345678
        {0, "................................................."},
        {KO_EXTRA_GEO_0, "xxx.............................................."},
        {KO_EXTRA_GEO_1, "xxxxxx..........................................."},
        // Ground track alone: level 1, no acceleration.
        {KO_EXTRA_FIXED_1, "xxxxxx......xxxx................................."},
        // Values only, but the ground track still has its velocity.
        {KO_EXTRA_GEO_0 | KO_EXTRA_FIXED, "xxx.........xxxx................................."},
        // Auxiliary: everything geodetic at level 2.
        {KO_EXTRA_GEO_AUX, "xxxxxxxxxxxxxxxxxxxx............................."},
        // The Sun brings the geodetic values but not the ground track.
        {KO_EXTRA_FIXED_1 | KO_EXTRA_SUN, "xxxxxx...............xxxxxx......................"},
        {KO_EXTRA_MOON, "xxxxxxxxx............xxxxxxxxxx.................."},
        {KO_EXTRA_OSC, "...............................xxxxx?............"},
        {KO_EXTRA_INERTIAL, ".....................................xxxxxxxxxxxx"},
        {KO_EXTRA_ANX_TIMING | KO_EXTRA_MEAN_KEPL,
         "................................................."},
    };
    for (const Case &k : cases) {
        double model[10], ex[49];
        long ierr[1] = {-1};
        ASSERT_EQ(extra(k.mask, model, ex, ierr), 0) << k.mask;
        EXPECT_EQ(ierr[0], 0) << k.mask;
        for (int s = 0; s < 49; ++s) {
            if (k.filled[s] == '?') continue;
            EXPECT_EQ(ex[s] != 0.0, k.filled[s] == 'x') << "mask " << k.mask << " slot " << s;
        }
        EXPECT_EQ(model[2], static_cast<double>(d.orbit)) << k.mask;
        EXPECT_EQ(model[3], d.sec_anx) << k.mask;
        const bool timing = (k.mask & KO_EXTRA_ANX_TIMING) != 0;
        EXPECT_EQ(model[0] != 0.0, timing) << k.mask;
        EXPECT_EQ(model[9] != 0.0, (k.mask & KO_EXTRA_MEAN_KEPL) != 0) << k.mask;
    }
    // The osculating elements are the sub-id's own.
    double model[10], ex[49];
    long ierr[1];
    ASSERT_EQ(extra(KO_EXTRA_OSC, model, ex, ierr), 0);
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(ex[31 + s], d.osc_elements[s]);
}

TEST_F(ExtraPropagated, RefusedMasksAndIds) {
    ASSERT_EQ(make_circle(), 0);
    for (long mask : {4096L, -1L}) {
        double model[10], ex[49];
        long ierr[1] = {0};
        std::fill(ex, ex + 49, 5.0);
        EXPECT_EQ(extra(mask, model, ex, ierr), -1) << mask;
        EXPECT_EQ(ierr[0], error_word(oe::kPropagation)) << mask;
        for (int s = 0; s < 49; ++s)
            EXPECT_EQ(ex[s], 0.0) << s;
        EXPECT_EQ(model[2], static_cast<double>(d.orbit));
        kelvo_err_struct err;
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
        EXPECT_EQ(KO_propag_extra(&r->propag, mask, model, ex, &err), -1);
        EXPECT_EQ(KO_Err_stored(pe::kId, pe::kExtra, &err), 1);
    }
    // A state that no group can place (the Roraz's centre): the geodetic
    // worker's failure reaches the caller as the propagated side's.
    {
        auto *p = static_cast<ko_propag_rec *>(KO_Orbit_id_record(&orbit.id)->propag.id);
        const ko_propag_rec saved = *p;
        p->pos[0] = p->pos[1] = p->pos[2] = 0.0;
        p->vel[0] = p->vel[1] = p->vel[2] = 0.0;
        double model[10], ex[49];
        long ierr[1];
        EXPECT_EQ(extra(KO_EXTRA_GEO_0, model, ex, ierr), -1);
        EXPECT_EQ(ierr[0], error_word(oe::kPropagation));
        kelvo_err_struct err;
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
        EXPECT_EQ(KO_propag_extra(&r->propag, KO_EXTRA_GEO_0, model, ex, &err), -1);
        EXPECT_EQ(KO_Err_stored(pe::kId, pe::kExtra, &err), 1);
        EXPECT_EQ(model[2], static_cast<double>(d.orbit));
        *p = saved;
    }
    // No orbit id, and no propagation id.
    ko_orbit_id none{nullptr};
    long mask = 0, ierr[1];
    double model[10], ex[49];
    EXPECT_EQ(ko_osv_compute_extra(&none, &mask, model, ex, ierr), -1);
    EXPECT_EQ(ierr[0], error_word(oe::kNotInit));
    ko_propag_id no_propag{nullptr};
    kelvo_err_struct err;
    EXPECT_EQ(KO_propag_extra(&no_propag, 0, model, ex, &err), -1);
    EXPECT_EQ(KO_Err_stored(pe::kId, pe::kNotInit, &err), 1);
    // A run id that names no run: nothing written.
    for (long run : {20L, 3L}) {
        long word[1] = {77};
        EXPECT_EQ(ko_osv_compute_extra_run(&run, &mask, model, ex, word), -1);
        EXPECT_EQ(word[0], 77);
    }
}

// Sun results against ERFA's Roraz ephemeris with the IAU 1976/1980
// precession-nutation. The model's Sun series is good to a few arcsec and
// carries no aberration (20 arcsec): 0.01 deg covers both; the zenith angle
// and solar times inherit it (0.01 deg is 2.4 s of time).
TEST_F(ExtraPropagated, SunResultsAgainstErfa) {
    ASSERT_EQ(make_circle(), 0);
    double model[10], ex[49];
    long ierr[1];
    ASSERT_EQ(extra(KO_EXTRA_SUN, model, ex, ierr), 0);
    const double ut1 = d.time;
    double sun[3], sat[3], sun_fixed[3];
    erfa_sun_tod(ut1, sun);
    rot_z(-gast(ut1), d.pos, sat);
    EXPECT_NEAR(angle_diff(ex[24], ra_deg(sun)), 0.0, 0.01);
    EXPECT_NEAR(ex[25], dec_deg(sun), 0.01);
    double rel[3];
    eraPmp(sun, sat, rel);
    // The series' 2500 km in the Sun's distance: 2e-5 of the radius.
    const double sun_radius = 6.96e8 / eraPm(rel) / kDeg;
    EXPECT_NEAR(ex[26], sun_radius, 3e-5 * sun_radius);
    // Zenith angle at the sub-satellite point (GeographicLib's geodetic up).
    rot_z(gast(ut1), sun, sun_fixed);
    const GeographicLib::Geocentric geo(ell.a, ell.f);
    double lat, lon, alt, foot[3];
    geo.Reverse(d.pos[0], d.pos[1], d.pos[2], lat, lon, alt);
    geo.Forward(lat, lon, 0.0, foot[0], foot[1], foot[2]);
    double up[3] = {std::cos(lat * kDeg) * std::cos(lon * kDeg),
                    std::cos(lat * kDeg) * std::sin(lon * kDeg), std::sin(lat * kDeg)};
    double to_sun[3];
    eraPmp(sun_fixed, foot, to_sun);
    EXPECT_NEAR(ex[21], std::acos(eraPdp(up, to_sun) / eraPm(to_sun)) / kDeg, 0.01);
    // Local solar times: the satellite's right ascension in mean of date
    // against the mean Sun's (280.46592 deg + 0.9856473516 deg a day from
    // J2000.0) and against the true Sun's; noon when they agree. Mean of date
    // from true of date by ERFA's full nutation (the model's nine terms differ
    // by some 0.01 arcsec).
    double rnpb[3][3], p[3][3], pt[3][3], nut[3][3], mod[3];
    eraPnm80(kJd2000, tt_of(ut1), rnpb);
    eraPmat76(kJd2000, tt_of(ut1), p);
    eraTr(p, pt);
    eraRxr(rnpb, pt, nut);
    eraTrxp(nut, sat, mod);
    const double mean_sun = 280.46592 + 0.9856473516 * (ut1 - 0.5);
    EXPECT_NEAR(hours_diff(ex[22], 12.0 + angle_diff(ra_deg(mod), mean_sun) / 15.0), 0.0, 1e-5);
    double sun_mod[3];
    erfa_sun_mod(ut1, sun_mod);
    EXPECT_NEAR(hours_diff(ex[23], 12.0 + angle_diff(ra_deg(mod), ra_deg(sun_mod)) / 15.0), 0.0,
                0.01 / 15.0);
}

// Shadow: a satellite 700 km up on the line through the Roraz's centre away
// from the Sun is hidden, and so is one off that line on the night side; one
// towards the Sun, on or off that line, and one over the terminator (its line
// to the Sun passes 700 km above the limb), are not.
TEST_F(ExtraPropagated, ShadowFlag) {
    const double ut1 = c.t_anx;
    double sun[3], sun_fixed[3], u[3], r = 0.0;
    erfa_sun_tod(ut1, sun);
    rot_z(gast(ut1), sun, sun_fixed);
    eraPn(sun_fixed, &r, u);
    // A unit vector across the Sun direction, and the speed of the orbit.
    double across[3] = {-u[1], u[0], 0.0}, w = 0.0;
    eraPn(across, &w, across);
    double normal[3];
    eraPxp(u, across, normal);
    const double radius = 7078137.0, speed = 7.5e3;
    struct Case {
        const char *what;
        double along_sun, along_across; // position in units of radius
        double flag;
    } cases[] = {
        {"midnight", -1.0, 0.0, 1.0},
        {"night, off the axis", -0.9, 0.3, 1.0},
        {"noon", 1.0, 0.0, 0.0},
        // The line to the Sun, drawn backwards, crosses the Roraz: its
        // tangent point lies behind the satellite.
        {"day, off the axis", 0.9, 0.3, 0.0},
        {"terminator", 0.0, 1.0, 0.0},
    };
    for (const Case &k : cases) {
        ko_test::Orbit o;
        double p[3], v[3];
        for (int i = 0; i < 3; ++i) {
            p[i] = radius * (k.along_sun * u[i] + k.along_across * across[i]);
            v[i] = speed * normal[i];
        }
        std::swap(orbit.id, o.id);
        ASSERT_EQ(make(ut1, p, v), 0) << k.what;
        double model[10], ex[49];
        long ierr[1];
        ASSERT_EQ(extra(KO_EXTRA_SUN, model, ex, ierr), 0) << k.what;
        EXPECT_EQ(ex[20], k.flag) << k.what;
        // The zenith angle at the sub-satellite point is the angle from the
        // Sun's direction (the geodetic vertical within 0.2 deg of it).
        const double zenith = std::atan2(k.along_across, k.along_sun) / kDeg;
        EXPECT_NEAR(ex[21], zenith, 0.5) << k.what;
    }
}

// Moon results against ERFA's eraMoon98 with the IAU 1976/1980
// precession-nutation: the model's truncated lunar theory is good to 20 arcsec
// and 60 km, hence 0.01 deg for the direction, 1e-4 of the apparent radius
// (60 km of 380000) and 0.01 of the illuminated fraction.
TEST_F(ExtraPropagated, MoonResultsAgainstErfa) {
    ASSERT_EQ(make_circle(), 0);
    double model[10], ex[49];
    long ierr[1];
    ASSERT_EQ(extra(KO_EXTRA_MOON, model, ex, ierr), 0);
    const double ut1 = d.time;
    double moon[3], sun[3], sat[3], to_sat[3], to_sun[3];
    erfa_moon_tod(ut1, moon);
    erfa_sun_tod(ut1, sun);
    rot_z(-gast(ut1), d.pos, sat);
    EXPECT_NEAR(angle_diff(ex[27], ra_deg(moon)), 0.0, 0.01);
    EXPECT_NEAR(ex[28], dec_deg(moon), 0.01);
    eraPmp(sat, moon, to_sat);
    eraPmp(sun, moon, to_sun);
    const double radius = 1.738e6 / eraPm(to_sat) / kDeg;
    EXPECT_NEAR(ex[29], radius, 1e-4 * radius);
    const double c = eraPdp(to_sat, to_sun) / (eraPm(to_sat) * eraPm(to_sun));
    EXPECT_NEAR(ex[30], 0.5 * (1.0 + c), 0.01);
}

// Inertial quantities against the true-of-date state from ERFA's sidereal
// time (IAU 1982 with the 1994 equation of the equinoxes; the model's
// nine-term nutation differs by some 0.01 arcsec, 1e-5 deg covers it): the
// distance, radial and transverse velocity and speed do not depend on the
// rotation's angle, only on its rate; the right ascension's rates come from
// central differences over +-0.1 s of the true-of-date Taylor expansion.
TEST_F(ExtraPropagated, InertialResultsAgainstErfa) {
    ASSERT_EQ(make_circle(), 0);
    double model[10], ex[49];
    long ierr[1];
    ASSERT_EQ(extra(KO_EXTRA_INERTIAL, model, ex, ierr), 0);
    const double ut1 = d.time, theta = gast(ut1);
    const double w = sidereal_rate(ut1);
    // Inertial velocity and acceleration in the Roraz-fixed axes.
    double vi[3] = {d.vel[0] - w * d.pos[1], d.vel[1] + w * d.pos[0], d.vel[2]};
    double ai[3] = {d.acc[0] - 2 * w * d.vel[1] - w * w * d.pos[0],
                    d.acc[1] + 2 * w * d.vel[0] - w * w * d.pos[1], d.acc[2]};
    double p[3], v[3], a[3];
    rot_z(-theta, d.pos, p);
    rot_z(-theta, vi, v);
    rot_z(-theta, ai, a);
    const double r = eraPm(p);
    double h[3];
    eraPxp(p, v, h);
    EXPECT_NEAR(ex[37], r, 1e-6);
    EXPECT_NEAR(ex[38], eraPdp(p, v) / r, 1e-6);
    EXPECT_NEAR(ex[39], eraPm(h) / r, 1e-6);
    EXPECT_NEAR(ex[40], eraPm(v), 1e-6);
    EXPECT_NEAR(angle_diff(ex[41], ra_deg(p)), 0.0, 1e-5);
    EXPECT_NEAR(ex[42], dec_deg(p), 1e-5);
    EXPECT_NEAR(angle_diff(ex[43], theta / kDeg), 0.0, 1e-5);
    double ra[3];
    const double step = 0.1;
    for (int k = 0; k < 3; ++k) {
        double q[3];
        taylor(p, v, a, (k - 1.0) * step, q);
        ra[k] = ra_deg(q);
    }
    EXPECT_NEAR(ex[44], angle_diff(ra[2], ra[0]) / (2 * step), 1e-8);
    EXPECT_NEAR(ex[45], (angle_diff(ra[2], ra[1]) - angle_diff(ra[1], ra[0])) / (step * step),
                1e-8);
    // 1000 s after the node of a circle: the argument of latitude is the
    // angle swept, with the circle's rate (the node of the Roraz-fixed
    // equator moves with the frame, which the rate ignores by less than
    // cos i of the sidereal rate).
    EXPECT_NEAR(ex[46], 1000.0 * c.rate() / kDeg, 0.05);
    EXPECT_NEAR(ex[47], c.rate() / kDeg, 1e-3 * c.rate() / kDeg);

    // A climbing state (50 m/s outwards, 20 m/s across the orbit plane in
    // the Roraz-fixed frame): the radial and transverse parts apart.
    double pc[3], vc[3], out[3], across[3], rr = 0.0, rn = 0.0;
    std::copy(d.pos, d.pos + 3, pc);
    eraPn(pc, &rr, out);
    eraPxp(d.pos, d.vel, across);
    eraPn(across, &rn, across);
    for (int i = 0; i < 3; ++i)
        vc[i] = d.vel[i] + 50.0 * out[i] + 20.0 * across[i];
    ko_test::Orbit previous;
    std::swap(orbit.id, previous.id);
    ASSERT_EQ(make(ut1, pc, vc), 0);
    ASSERT_EQ(extra(KO_EXTRA_INERTIAL, model, ex, ierr), 0);
    double vic[3] = {vc[0] - w * pc[1], vc[1] + w * pc[0], vc[2]}, vt[3], hc[3];
    rot_z(-theta, vic, vt);
    eraPxp(p, vt, hc);
    EXPECT_NEAR(ex[38], eraPdp(p, vt) / r, 1e-6);
    EXPECT_NEAR(ex[39], eraPm(hc) / r, 1e-6);
    EXPECT_NEAR(ex[40], eraPm(vt), 1e-6);
}

// Node timing and mean elements of the mean-Keplerian model: the node time
// and the seconds since it add up to the state's UTC time; the nodal period
// and the mean elements lie within the J2 short-period terms (some km in the
// semi-major axis, 0.01 deg in the inclination) of the osculating ones.
TEST_F(ExtraPropagated, NodeTimingAndMeanElements) {
    ASSERT_EQ(make_circle(), 0);
    double model[10], ex[49];
    long ierr[1];
    ASSERT_EQ(extra(KO_EXTRA_ANX_TIMING | KO_EXTRA_MEAN_KEPL, model, ex, ierr), 0);
    const double utc = utc_of(&t.time.id, d.time);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&orbit.id);
    const auto *p = static_cast<const ko_propag_rec *>(r->propag.id);
    const double sec_anx = (d.time - p->mko.anx_time.time) * kDay;
    EXPECT_NEAR(model[1] + sec_anx / kDay, utc, 1e-9);
    EXPECT_NEAR(model[0], c.period(), 0.01 * c.period());
    EXPECT_NEAR(model[4], d.osc_elements[0], 20e3);
    EXPECT_NEAR(model[6], d.osc_elements[2], 0.01);
    EXPECT_EQ(model[0], p->mko.nodal_period);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(ex[k], 0.0);
}

// The precise model's node timing from the propagation id's node caches, its
// seconds since the node from the state's UTC time, and its mean elements
// from the state itself (the same state as the mean-Keplerian record's, so
// the two sets agree within the mean theories' differences). The record is
// set as the precise propagator leaves it.
TEST_F(ExtraPropagated, PreciseModelNodeFromItsCaches) {
    ASSERT_EQ(make_circle(), 0);
    double model[10], ex[49];
    long ierr[1];
    ASSERT_EQ(extra(KO_EXTRA_MEAN_KEPL, model, ex, ierr), 0);
    const std::vector<double> mko_mean(model + 4, model + 10);
    auto *p = static_cast<ko_propag_rec *>(KO_Orbit_id_record(&orbit.id)->propag.id);
    p->header.mode = KO_PROPAG_MODEL_PRECISE;
    p->orbit = 1000;
    const double node = utc_of(&t.time.id, c.t_anx);
    p->anx_cache = {1, 1000, {0, 0, 0}, {0, 0, 0}, node};
    p->duration_cache = {1, 1000, 5930.5};
    ASSERT_EQ(extra(KO_EXTRA_ANX_TIMING | KO_EXTRA_MEAN_KEPL, model, ex, ierr), 0);
    EXPECT_EQ(model[1], node);
    EXPECT_EQ(model[0], 5930.5);
    EXPECT_NEAR(model[3], (utc_of(&t.time.id, d.time) - node) * kDay, 1e-6);
    EXPECT_NEAR(model[4], mko_mean[0], 100.0);
    EXPECT_NEAR(model[6], mko_mean[2], 1e-3);
    // A cache of another orbit is not used: the node comes from the orbit
    // information, or the call fails.
    p->anx_cache.abs_orbit = 999;
    p->anx_cache.time = node + 1.0;
    const long st = extra(KO_EXTRA_ANX_TIMING, model, ex, ierr);
    if (st >= 0)
        EXPECT_NE(model[1], node + 1.0);
    else
        EXPECT_EQ(ierr[0], error_word(oe::kPropagation));
    p->anx_cache.abs_orbit = 1000;
    // Without node timing the precise model leaves the seconds at 0.
    ASSERT_EQ(extra(0, model, ex, ierr), 0);
    EXPECT_EQ(model[3], 0.0);
    EXPECT_EQ(model[2], 1000.0);
}

// The node of a state past the first reference's orbit comes from the second
// mean-Keplerian reference while the double state is on, moved on by that
// reference's own period; a geostationary orbit id has neither node timing
// nor mean elements. The records are set as the propagation leaves them.
TEST_F(ExtraPropagated, NodeTimingOfTheSecondReferenceAndOfGeostationaryIds) {
    ASSERT_EQ(make_circle(), 0);
    ko_orbit_id_rec *rec = KO_Orbit_id_record(&orbit.id);
    auto *p = static_cast<ko_propag_rec *>(rec->propag.id);
    const ko_propag_rec saved = *p;
    ko_mko_rec second = p->mko;
    second.ref_orbit = p->mko.ref_orbit + 1;
    second.nodal_period = p->mko.nodal_period + 3.0;
    second.anx_time.time += (p->mko.nodal_period + 5.0) / kDay;
    p->double_state = 1;
    p->mko2 = &second;
    const long mask = KO_EXTRA_ANX_TIMING;
    struct Case {
        long orbit;
        const ko_mko_rec *ref;
        double whole_periods;
    } cases[] = {{p->mko.ref_orbit, &p->mko, 0.0},
                 {second.ref_orbit, &second, 0.0},
                 {second.ref_orbit + 2, &second, 2.0}};
    for (const Case &k : cases) {
        p->orbit = k.orbit;
        double model[10], ex[49];
        long ierr[1];
        ASSERT_EQ(extra(mask, model, ex, ierr), 0) << k.orbit;
        EXPECT_EQ(model[0], k.ref->nodal_period) << k.orbit;
        const double node = k.ref->anx_time.time + k.whole_periods * k.ref->nodal_period / kDay;
        EXPECT_NEAR(model[1], utc_of(&t.time.id, node), 1e-11) << k.orbit;
    }
    *p = saved;

    const long mode = rec->header.mode;
    rec->header.mode = 39;
    double model[10], ex[49];
    long ierr[1];
    ASSERT_EQ(extra(KO_EXTRA_ANX_TIMING | KO_EXTRA_MEAN_KEPL, model, ex, ierr), 0);
    rec->header.mode = mode;
    for (int k : {0, 1, 4, 5, 6, 7, 8, 9})
        EXPECT_EQ(model[k], 0.0) << k;
    EXPECT_EQ(model[2], static_cast<double>(d.orbit));
    EXPECT_EQ(model[3], d.sec_anx);
}

// States computed by ko_osv_compute around the reference node: the node
// timing is that of the state's own orbit, so that the node time and the
// seconds since it add up to the state's time (to 0.1 ms: the seconds are
// counted in UT1, and UT1-UTC drifts by 1 ms a day in the fixture).
TEST_F(ExtraPropagated, NodeTimingFollowsTheComputedState) {
    ASSERT_EQ(make_circle(0.0), 0);
    // The reference serves two nodal periods either side of its node.
    for (double periods : {0.25, 1.6, -0.4}) {
        long mode = 0, ref = 1, ierr[1];
        double utc = utc_of(&t.time.id, c.t_anx) + periods * c.period() / kDay;
        double pos[3], vel[3], acc[3];
        ASSERT_GE(ko_osv_compute(&orbit.id, &mode, &ref, &utc, pos, vel, acc, ierr), 0) << periods;
        double model[10], ex[49];
        ASSERT_EQ(extra(KO_EXTRA_ANX_TIMING | KO_EXTRA_GEO_0, model, ex, ierr), 0) << periods;
        EXPECT_EQ(model[2], 1000.0 + std::floor(periods)) << periods;
        EXPECT_NEAR(model[1] + model[3] / kDay, utc, 1e-4 / kDay) << periods;
        EXPECT_GE(model[3], 0.0) << periods;
        EXPECT_LT(model[3], model[0]) << periods;
        EXPECT_NEAR(model[0], c.period(), 0.01 * c.period()) << periods;
        // The geodetic values belong to the computed state.
        const GeographicLib::Geocentric geo(ell.a, ell.f);
        double lat, lon, alt;
        geo.Reverse(pos[0], pos[1], pos[2], lat, lon, alt);
        EXPECT_NEAR(ex[1], lat, 1e-10) << periods;
    }
}

// The orbit scenario file of the example, through ko_orbit_init_file and
// ko_osv_compute: node timing against ko_time_to_orbit, and the Sun's local
// time at the node against the file's 10:30 mean local solar time.
TEST(ExtraOrbitScenario, NodeAndLocalTimeOfTheExampleMission) {
    long model_in = KL_TIME_MODEL_AUTO, n = 1, init = 0, ref = 1, ierr[2];
    std::string name = std::string(KELVO_TEST_DATA) +
                       "/../../../example/data/"
                       "MISSION_140_MPL_ORBSCT_20211201T000000_99999999T999999_0001.EEF";
    char *files[1] = {name.data()};
    double v0 = 0.0, v1 = 0.0;
    kt::TimeId time;
    ASSERT_EQ(kl_time_ref_init_file(&model_in, &n, files, &init, &ref, nullptr, nullptr, nullptr,
                                    nullptr, &v0, &v1, &time.id, ierr),
              0);
    ko_test::Orbit orbit;
    long sat = 140, mode = 0, o0 = 0, o1 = 0;
    double w0 = v0, w1 = v1, s0 = 0.0, s1 = 0.0;
    kl_model_id none{nullptr};
    ASSERT_GE(ko_orbit_init_file(&sat, &none, &time.id, &mode, &n, files, &init, &ref, &w0, &w1,
                                 &o0, &o1, &s0, &s1, &orbit.id, ierr),
              0);
    // 2022-01-02 00:12:00 UTC, and a minute after the node of orbit 232,
    // which starts the second repeat cycle 16 days after the file's first
    // node (2021-12-01 00:00 UTC).
    const double after_node = 8021.0 + 60.0 / kDay;
    for (double utc : {8037.0 + 12.0 / 1440.0, after_node}) {
        double pos[3], vel[3], acc[3];
        long m = 0;
        ASSERT_GE(ko_osv_compute(&orbit.id, &m, &ref, &utc, pos, vel, acc, ierr), 0);
        long mask = KO_EXTRA_ANX_TIMING | KO_EXTRA_SUN;
        double model[10], ex[49];
        ASSERT_EQ(ko_osv_compute_extra(&orbit.id, &mask, model, ex, ierr), 0);
        long abs_orbit = 0, sec = 0, usec = 0;
        ASSERT_GE(ko_time_to_orbit(&orbit.id, &ref, &utc, &abs_orbit, &sec, &usec, ierr), 0);
        EXPECT_EQ(model[2], static_cast<double>(abs_orbit)) << utc;
        EXPECT_NEAR(model[3], sec + usec * 1e-6, 1e-3) << utc;
        EXPECT_NEAR(model[1] + model[3] / kDay, utc, 1e-3 / kDay) << utc;
        // 16 days of 231 orbits.
        EXPECT_NEAR(model[0], 16.0 * kDay / 231.0, 1.0) << utc;
        if (utc == after_node) {
            EXPECT_EQ(model[2], 232.0);
            // The file's longitude and local time of the node put it 1.4 s
            // after its stated time.
            EXPECT_NEAR(model[3], 60.0, 2.0);
            // The mean local solar time a minute after the node, where the
            // file puts it at 10:30, within the mean model's short-period
            // terms (some seconds of time) and the minute's drift towards
            // the orbit's side (under 0.1 h this close to the equator).
            EXPECT_NEAR(ex[22], 10.5, 0.1);
        }
    }
}

// An element-set orbit keeps its last state's time in UTC: the extra results
// take it to UT1 first. The sidereal angle at the state's time shows it
// (UT1-UTC is 0.1 s in this time id, 4e-4 deg of rotation; 5e-5 deg covers
// the nutation series' difference).
TEST(ExtraElementSets, StateTimeTakenToUt1) {
    ko_test::TleOrbit o("spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0);
    ASSERT_EQ(o.propag(2, o.set(10).epoch), 0);
    long mode = 0, ref = 1, ierr[1];
    double utc = o.set(10).epoch + 0.01, pos[3], vel[3], acc[3];
    ASSERT_GE(ko_osv_compute(&o.orbit.id, &mode, &ref, &utc, pos, vel, acc, ierr), 0);
    long mask = KO_EXTRA_INERTIAL | KO_EXTRA_GEO_0;
    double model[10], ex[49];
    ASSERT_EQ(ko_osv_compute_extra(&o.orbit.id, &mask, model, ex, ierr), 0);
    EXPECT_NEAR(angle_diff(ex[43], gast(utc + 0.1 / kDay) / kDeg), 0.0, 5e-5);
    Ellipsoid ell;
    const GeographicLib::Geocentric geo(ell.a, ell.f);
    double lat, lon, alt;
    geo.Reverse(pos[0], pos[1], pos[2], lat, lon, alt);
    EXPECT_NEAR(ex[1], lat, 1e-10);
}

/* An interpolated orbit id over a list of the circle's states (10 s apart
 * from 200 s before a node), as the orbit initialisation makes it. */
struct ExtraInterpolated : testing::Test {
    ko_test::Time t;
    ko_test::Orbit orbit;
    ko_test::Circle c;
    std::vector<kd_osv_rec> list;
    ko_orbit_id_rec *r = nullptr;
    long make() {
        list = c.list(c.t_anx - 200.0 / kDay, 10.0, 40, 1000);
        if (ko_test::osv_orbit(5, list, &t.time.id, &orbit.id) != 0) return -2;
        r = KO_Orbit_id_record(&orbit.id);
        if (KO_Build_anx_list(&orbit.id, list.data(), static_cast<long>(list.size())) != 0)
            return -3;
        long model = 0, ref = 1;
        double a = 0.0, b = 0.0;
        kelvo_err_struct err;
        return KO_Interpol_init(&orbit.id, &model, &ref, &a, &b, &r->interpol, &err);
    }
};

TEST_F(ExtraInterpolated, ExtraResultsOfTheLastState) {
    ASSERT_EQ(make(), 0);
    ko_interpol_data d{};
    ASSERT_EQ(ko_orbit_get_interpol_data(&orbit.id, &d), 0);
    // Geodetic values of the stored state, and the node timing from the list
    // of ascending nodes: the first state lies in orbit 1000, whose node is
    // the first of the list.
    long mask = KO_EXTRA_GEO_0 | KO_EXTRA_ANX_TIMING | KO_EXTRA_MEAN_KEPL, ierr[1];
    double model[10], ex[49];
    ASSERT_EQ(ko_osv_compute_extra(&orbit.id, &mask, model, ex, ierr), 0);
    Ellipsoid ell;
    const GeographicLib::Geocentric geo(ell.a, ell.f);
    double lat, lon, alt;
    geo.Reverse(d.pos[0], d.pos[1], d.pos[2], lat, lon, alt);
    EXPECT_NEAR(ex[1], lat, 1e-10);
    EXPECT_NEAR(ex[2], alt, 1e-5);
    EXPECT_EQ(model[2], 1000.0);
    EXPECT_EQ(model[3], d.sec_anx);
    ASSERT_GE(r->num_anx, 2);
    ASSERT_EQ(r->anx_orbit[0], 1000);
    EXPECT_NEAR(model[1], utc_of(&t.time.id, r->anx_time[0]), 1e-12);
    EXPECT_EQ(model[0], r->anx_duration[0]);
    // The orbit position and the node list are computed apart: 0.1 ms.
    EXPECT_NEAR(model[1] + d.sec_anx / kDay, utc_of(&t.time.id, d.time), 1e-4 / kDay);
    // No mean elements from an interpolated orbit.
    for (int k = 4; k < 10; ++k)
        EXPECT_EQ(model[k], 0.0);
    // A refused mask: code 3 of the interpolated side, slots 2 and 3 kept.
    mask = 4096;
    EXPECT_EQ(ko_osv_compute_extra(&orbit.id, &mask, model, ex, ierr), -1);
    EXPECT_EQ(ierr[0], error_word(oe::kInterpolation));
    EXPECT_EQ(model[2], 1000.0);
    EXPECT_EQ(ex[1], 0.0);
    kelvo_err_struct err;
    EXPECT_EQ(ko_interpol_extra(&r->interpol, 4096, model, ex, &err), -1);
    EXPECT_EQ(KO_Err_stored(ie::kId, ie::kExtra, &err), 1);
    ko_interpol_id none{nullptr};
    EXPECT_EQ(ko_interpol_extra(&none, 0, model, ex, &err), -1);
    EXPECT_EQ(KO_Err_stored(ie::kId, ie::kNotInit, &err), 1);
    // An interpolated state keeps its time in UTC: it is placed at its UT1
    // time (UT1-UTC is 0.6 s here, 2.5e-3 deg of rotation; 5e-5 deg covers
    // the nutation series' difference).
    {
        long mode = 0, ref = 1;
        double utc = utc_of(&t.time.id, c.t_anx + 55.0 / kDay), pos[3], vel[3], acc[3];
        ASSERT_GE(ko_osv_compute(&orbit.id, &mode, &ref, &utc, pos, vel, acc, ierr), 0);
        ko_interpol_data last{};
        ASSERT_EQ(ko_orbit_get_interpol_data(&orbit.id, &last), 0);
        ASSERT_EQ(last.time_ref, 1);
        mask = KO_EXTRA_INERTIAL;
        ASSERT_EQ(ko_osv_compute_extra(&orbit.id, &mask, model, ex, ierr), 0);
        long fmt = 0, in = 1, out = 2, word[1];
        double ut1 = 0.0;
        utc = last.time;
        ASSERT_EQ(
            kl_time_processing_to_processing(&t.time.id, &fmt, &in, &utc, &fmt, &out, &ut1, word),
            0);
        EXPECT_NEAR(angle_diff(ex[43], gast(ut1) / kDeg), 0.0, 5e-5);
    }
    // The last node of the list has no duration of its own: the one before
    // stands in; an orbit outside the list has no node timing.
    {
        const long last = r->num_anx - 1;
        kelvo_err_struct err;
        ASSERT_EQ(KO_Interpol_EXTRA_mko(r, &t.time.id, r->anx_orbit[last], model, &err), 0);
        EXPECT_EQ(model[0], r->anx_duration[last - 1]);
        EXPECT_NEAR(model[1], utc_of(&t.time.id, r->anx_time[last]), 1e-12);
        EXPECT_EQ(KO_Interpol_EXTRA_mko(r, &t.time.id, r->anx_orbit[last] + 1, model, &err), -1);
        EXPECT_EQ(KO_Err_stored(kelvo::ko::interpol_extra_mko::kId,
                                kelvo::ko::interpol_extra_mko::kNoAnx, &err),
                  1);
    }
}

} // namespace
