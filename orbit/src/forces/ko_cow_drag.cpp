/*
 * Atmospheric drag of the Cowell propagator: the neutral density of the
 * MSISE-90 model at the satellite (Hedin 1991) and the drag acceleration of a
 * cannonball of area A, coefficient C_D and mass m, a = -1/2 rho C_D (A/m) |v| v
 * (Montenbruck and Gill, Satellite Orbits, section 3.5).
 */
#include "ko_cowell_forces.h"

#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "kl_time.h"
#include "kl_time_conv.h"
#include "ko_msise90.h"
#include "ko_precise_config.h"

#include <cmath>
#include <cstring>

namespace {

// Turns a satellite state, a time and solar activity into a drag acceleration in km/s^2.
// KO_cow_drag takes the activity from fixed values or, through KO_cow_sga, from tables, then asks
// KO_cow_atmosphere for the density and passes that to KO_cow_drag_acc. KO_cow_atmosphere checks
// the model name and leaves the change of frame, time and units to KO_CENV_neutral_atmosphere.
// Results go back through pointers and a nonzero return means failure; most levels then report
// under their own name with KO_cow_fail, while KO_cow_drag_acc leaves the report to its caller.
constexpr const char *kDragName = "KO_cow_drag";
constexpr const char *kSgaName = "KO_cow_sga";
constexpr const char *kAtmosName = "KO_cow_atmosphere";
constexpr const char *kNeutralName = "KO_CENV_neutral_atmosphere";

constexpr double kPi = 3.14159265358979; /* as the density model is fed */
// This is 180 divided by the shortened kPi above, not by full pi, so degrees turned into radians
// and back return to their value within rounding. Change the two together.
constexpr double kRadToDeg = 57.29577951308238;
constexpr double kTwoPi = 6.283185307179586;
constexpr long kAllSpecies = 48;

/* Day of the year (1 on 1 January) and UT seconds of a UTC time (days since
 * 2000-01-01 00:00), and the UT fraction of its day. */
void utc_day_of_year(double t, long *doy, double *sec, double *fraction) {
    // Rounding down, not towards zero, keeps times before 2000 right: t = -0.25 gives day -1 and
    // fraction 0.75, that is 31 December 1999, day of year 365, at 64800 s.
    const double day = std::floor(t);
    const long d = static_cast<long>(day);
    long y = 0, m = 0, dd = 0;
    KL_Time_civil_from_days(d, &y, &m, &dd);
    *doy = d - KL_Time_days_from_civil(y, 1, 1) + 1;
    *fraction = t - day;
    *sec = *fraction * 86400.0;
}

bool finite3(const double v[3]) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

} // namespace

extern "C" {

// Gives local time as a fraction of a day from ut, also a fraction of a day, and lon in radians,
// positive east. With ut = 0.25 and lon = -pi the angle is -pi/2, which wraps to 3 pi/2 and gives
// 0.75, or 18 h.
void KO_CTREF_solar_apparent_time(double ut, double lon, double *local_time) {
    if (!local_time) return;
    double c = kTwoPi * ut + lon;
    // Only one turn is added or removed, so the sum must lie from -2 pi to below 4 pi for a result
    // in [0, 1). A ut in [0, 1) with a longitude within one half turn keeps to this.
    if (c >= kTwoPi)
        c = c - kTwoPi;
    else if (c < 0.0)
        c = c + kTwoPi;
    *local_time = c / kTwoPi;
}

// Expects kg, m^2, km/s and kg/m^3. For 1000 kg, 10 m^2, coefficient 2, density 1e-12 and a speed
// of 7.5 km/s, k is -7.5e-11 and the deceleration 5.6e-10 km/s^2. On -1, acc is left as it was.
long KO_cow_drag_acc(double mass, double area, double coef, const double vel[3], double density,
                     double acc[3]) {
    // Writing !(mass > 0.0) also refuses NaN, which mass <= 0.0 would let through. An infinite
    // mass passes that test and would quietly give zero drag, hence the separate check.
    if (!vel || !acc || !(mass > 0.0) || !std::isfinite(mass) || !std::isfinite(area) ||
        !std::isfinite(coef) || !std::isfinite(density) || !finite3(vel))
        return -1;
    const double v = std::sqrt(vel[0] * vel[0] + vel[1] * vel[1] + vel[2] * vel[2]);
    /* 1/2 rho (kg/m^3) C_D A (m^2) |v| v (km^2/s^2) / m is 1e6 kg m/s^2 per kg;
     * 1e-3 of it in km/s^2: hence the factor 500. */
    const double k = -500.0 * density * area * coef * v / mass;
    // k already holds one factor of the speed and vel brings the other, so drag grows with its
    // square and points against the velocity.
    for (int i = 0; i < 3; ++i)
        acc[i] = k * vel[i];
    return 0;
}

// Takes pos in km in the mean of 2000 frame and time in the scale named by time_ref. Density
// (kg/m^3) and temperature are written only on success.
long KO_CENV_neutral_atmosphere(kl_model_id *model_id, kl_time_id *time_id, long time_ref,
                                const double pos[3], double time, double ap, double f107,
                                double f107_mean, double *density, double *temperature) {
    if (!pos || !density || !temperature || !finite3(pos) || !std::isfinite(time) ||
        !std::isfinite(ap) || !std::isfinite(f107) || !std::isfinite(f107_mean))
        return KO_cow_fail(kNeutralName, "Invalid input");
    /* Roraz-fixed position (m), then its geodetic coordinates. */
    long mode = 1;
    // Mode 1 goes with a position alone, so the velocity and acceleration pointers in the call are
    // null. The library takes its arguments by address, hence the local copies.
    long cs_in = GEO_MEAN_2000;
    long cs_out = RORAZ_FIXED;
    long ref = time_ref;
    double t = time;
    double pos_m[3] = {pos[0] * 1000.0, pos[1] * 1000.0, pos[2] * 1000.0};
    double efix[3];
    if (kl_change_cart_cs(model_id, time_id, &mode, &cs_in, &cs_out, &ref, &t, pos_m, nullptr,
                          nullptr, efix, nullptr, nullptr) != 0)
        return KO_cow_fail(kNeutralName, "Error calling kl_change_cart_cs function");
    double lon = 0.0, lat = 0.0, alt = 0.0;
    long geod_mode = 1;
    if (kl_cart_to_geod(model_id, &geod_mode, efix, nullptr, &lon, &lat, &alt, nullptr, nullptr,
                        nullptr) != 0)
        return KO_cow_fail(kNeutralName, "Error calling kl_cart_to_geod function");
    const double lon_rad = lon * kPi / 180.0;
    const double lat_rad = lat * kPi / 180.0;
    double alt_km = alt / 1000.0;

    /* The model's seasonal and UT terms want the day of year and UT of the
     * UTC calendar date. */
    double utc = time;
    // Reference 1 is UTC, so such a time is used as it stands. The frame change above still needs
    // the original time together with its own time_ref.
    if (time_ref != 1 && KL_Time_change_ref(time_id, time_ref, time, 1, &utc) != KL_TIME_CHANGE_OK)
        return KO_cow_fail(kNeutralName, "Error converting the time to UTC");
    long doy = 0;
    double sec = 0.0, fraction = 0.0;
    utc_day_of_year(utc, &doy, &sec, &fraction);
    double lst = 0.0;
    KO_CTREF_solar_apparent_time(fraction, lon_rad, &lst);
    double stl = lst * 24.0;

    double glat = lat_rad * kRadToDeg;
    double glon = lon_rad * kRadToDeg;
    // Only the first element, the daily index, is filled; the other six stay zero.
    const double aps[7] = {ap, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const long mass = kAllSpecies;
    double d[8], temp[2];
    // The routine wants the mean F10.7 before the daily one, the reverse of this function's own
    // parameters. Both are doubles, so a swap would compile unnoticed.
    KO_gtd6_(&doy, &sec, &alt_km, &glat, &glon, &stl, &f107_mean, &f107, aps, &mass, d, temp);
    // In Fortran counting these are D(6), the total mass density in g/cm^3, and T(2), the
    // temperature at the given altitude. The factor 1000 below makes kg/m^3.
    if (!std::isfinite(d[5]) || !std::isfinite(temp[1]))
        return KO_cow_fail(kNeutralName, "Error while computing atmospheric values");
    *density = d[5] * 1000.0;
    *temperature = temp[1];
    return 0;
}

long KO_cow_atmosphere(kl_model_id *model_id, kl_time_id *time_id, long time_ref,
                       const char *atmos_model, double time, double ap, double f107,
                       double f107_mean, const double pos[3], double *density,
                       double *temperature) {
    // At most six characters are compared, so whatever follows them in the model name is ignored.
    if (!atmos_model || std::strncmp(atmos_model, KO_COW_ATMOS_MSIS90, 6) != 0)
        return KO_cow_fail(kAtmosName, "Atmospheric model not supported");
    if (KO_CENV_neutral_atmosphere(model_id, time_id, time_ref, pos, time, ap, f107, f107_mean,
                                   density, temperature) != 0)
        return KO_cow_fail(kAtmosName, "Error while computing atmospheric values");
    return 0;
}

// The outputs are filled one after another, so a failure midway can leave the earlier ones already
// set. Use them only after a return of 0.
long KO_cow_sga(double time, const ko_cowell_activity *act, double *ap, double *ap_mean,
                double *f107, double *f107_mean) {
    if (!act || !ap || !ap_mean || !f107 || !f107_mean)
        return KO_cow_fail(kSgaName, "Invalid input");
    const ko_cowell_table &f = act->f107;
    const ko_cowell_table &a = act->ap;
    if (KO_CENV_indextab_interpol(time, f.begin, f.default_value, f.values, f.count, f107) != 0)
        return KO_cow_fail(kSgaName, "Error while computing F10.7 value");
    if (KO_CENV_indextab_average(time, f.begin, f.default_value, f.values, f.count, f107_mean) != 0)
        return KO_cow_fail(kSgaName, "Error while computing averaged F10.7 value");
    if (KO_CENV_indextab_interpol(time, a.begin, a.default_value, a.values, a.count, ap) != 0)
        return KO_cow_fail(kSgaName, "Error while computing Ap value");
    if (KO_CENV_indextab_average(time, a.begin, a.default_value, a.values, a.count, ap_mean) != 0)
        return KO_cow_fail(kSgaName, "Error while computing averaged Ap value");
    return 0;
}

long KO_cow_drag(kl_model_id *model_id, kl_time_id *time_id, long time_ref, const char *atmos_model,
                 const double *time, const ko_cowell_activity *act, const double *mass,
                 const double *area, const double *coef, const double pos[3], const double vel[3],
                 double acc[3]) {
    if (!time || !act || !mass || !area || !coef || !pos || !vel || !acc)
        return KO_cow_fail(kDragName, "Invalid input");
    double ap = 0.0, ap_mean = 0.0, f107 = 0.0, f107_mean = 0.0;
    // The ap_path entry alone decides for both indices: if it marks fixed activity, the F10.7
    // table is not read either.
    if (KO_cow_fixed_activity(act->ap_path)) {
        ap = act->fixed_ap;
        f107 = act->fixed_f107;
        f107_mean = act->fixed_f107_mean;
    } else if (KO_cow_sga(*time, act, &ap, &ap_mean, &f107, &f107_mean) != 0) {
        return KO_cow_fail(kDragName, "Error while computing solar and geomagnetic activity");
    }
    double density = 0.0, temperature = 0.0;
    if (KO_cow_atmosphere(model_id, time_id, time_ref, atmos_model, *time, ap, f107, f107_mean, pos,
                          &density, &temperature) != 0)
        return KO_cow_fail(kDragName, "Error while computing atmospheric density");
    // acc is first touched here, so a failure in any earlier step leaves the caller's value
    // unchanged.
    if (KO_cow_drag_acc(*mass, *area, *coef, vel, density, acc) != 0)
        return KO_cow_fail(kDragName, "Error while computing drag perturbation");
    return 0;
}

} // extern "C"
