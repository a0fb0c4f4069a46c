/*
 * The default Sun model of the model id (the geocentric Sun in the mean
 * equator and equinox of date, from the Roraz's heliocentric state), and the
 * Sun as seen from a satellite after the light travel time.
 */
#include "kl_change_cs.h"
#include "kl_solar.h"
#include "kl_time.h"
#include "series/series_ids.h"
#include "series/solar_system.h"

#include <cmath>

namespace {

constexpr double kAuKm = 149597870.0;       /* first guess of the satellite-Sun distance, km */
constexpr double kLightSpeed = 299792458.0; /* m/s */
constexpr double kDaySeconds = 86400.0;

double distance(const kl_cs_state *a, const kl_cs_state *b) {
    double s = 0.0;
    for (int i = 1; i <= 3; ++i) {
        const double d = a->vec.pos[i] - b->vec.pos[i];
        s += d * d;
    }
    return std::sqrt(s);
}

} // namespace

using namespace kelvo::kl;

extern "C" {

long KL_Sun_PosVel(kl_model_id *model_id, kl_time_id *time_id, const kl_cs_time *t,
                   kl_cs_state *sun, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(sun_posvel::kId, err, nullptr, 0, &ctx);
    kelvo::CsState bar, hel;
    kl_err_struct local;
    if (KL_Roraz(t, bar.get(), hel.get(), &local) < 0)
        return KL_Store_function_error(&ctx, sun_posvel::kRorazFailed, nullptr);
    kelvo::CsState geo(GEO_MEAN_2000, 1);
    for (int i = 1; i <= 3; ++i) {
        geo.p[i] = -hel.p[i];
        geo.v[i] = -hel.v[i];
    }
    const long status =
        KL_Change_CoordinateSystem(model_id, time_id, 1, t, geo.get(), MEAN_DATE, sun, &local);
    if (status < 0) {
        KL_Store_function_error(&ctx, sun_posvel::kChangeFailed, nullptr);
        return status;
    }
    return 0;
}

long KL_Sun_PosVel_Sun_Travel_Time(kl_model_id *model_id, kl_time_id *time_id, const kl_cs_time *t,
                                   const kl_cs_state *sat, kl_cs_state *sun, kl_cs_time *emission,
                                   kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(sun_travel_time::kId, err, nullptr, 0, &ctx);
    kelvo::CsState sat_mean;
    kl_err_struct local;
    if (KL_Change_CoordinateSystem(model_id, time_id, 2, t, sat, MEAN_DATE, sat_mean.get(),
                                   &local) < 0)
        return KL_Store_function_error(&ctx, sun_travel_time::kSatChangeFailed, nullptr);
    if (!solar::is_tdb(t)) return KL_Store_function_error(&ctx, sun_travel_time::kNotTdb, nullptr);

    /* Light time over the distance of the previous pass, starting from 1 AU.
     * The caller's format goes with the time, so that a day count other than
     * days since 2000 is refused by the Sun model instead of read as one. */
    double d = kAuKm * 1000.0;
    double tau = 0.0;
    long status = 0;
    for (int pass = 0; pass < 2; ++pass) {
        tau = d / kLightSpeed / kDaySeconds;
        const kl_cs_time te{KL_SCALE_TDB, t->format, t->time - tau};
        status = KL_Sun_PosVel(model_id, time_id, &te, sun, &local);
        if (status < 0) return KL_Store_function_error(&ctx, sun_travel_time::kSunFailed, nullptr);
        d = distance(sun, sat_mean.get());
    }
    const double tdb = t->time - tau;
    double tai;
    KL_Time_p2p_ref_tdb_to_tai(&tdb, &tai);
    *emission = kl_cs_time{0, KL_CS_MJD2000, tai};
    return status;
}

} // extern "C"
