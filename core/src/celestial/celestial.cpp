/*
 * The public Sun, Moon, planet and star functions: the caller's time changed to
 * TAI and TDB through the time id, the model id's slot function evaluated at
 * TDB, and its state brought to RORAZ_FIXED by the frame engine at UT1 (the
 * star is left on the true equator and equinox of date as two angles).
 */
#include "kelvo_lib_celestial.h"

#include "celestial/celestial_ids.h"
#include "kl_args.h"
#include "kl_change_cs.h"
#include "kl_direction.h"
#include "kl_math.h"
#include "kl_model.h"
#include "kl_run.h"
#include "kl_solar.h"
#include "kl_time.h"
#include "kl_time_conv.h"
#include "series/series_ids.h"
#include "time/time_ids.h"

namespace kelvo::kl {
namespace {

/* The codes of the steps the functions share. */
struct TimeCodes {
    long wrong_ref, out_of_range, not_init, tai_failed, ut1_failed, change_failed;
};
constexpr TimeCodes kSunCodes{sun_public::kWrongTimeRef,     sun_public::kDateOutOfRange,
                              sun_public::kTimeNotInit,      sun_public::kConversionFailed,
                              sun_public::kConversionFailed, sun_public::kChangeFailed};
/* kl_planet shares kl_sun's codes of these steps. */
constexpr bool same_code(long a, long b) {
    return a == b;
}
static_assert(same_code(planet_public::kWrongTimeRef, sun_public::kWrongTimeRef) &&
              same_code(planet_public::kDateOutOfRange, sun_public::kDateOutOfRange) &&
              same_code(planet_public::kTimeNotInit, sun_public::kTimeNotInit) &&
              same_code(planet_public::kConversionFailed, sun_public::kConversionFailed) &&
              same_code(planet_public::kChangeFailed, sun_public::kChangeFailed));
/* The star has no code for a failed conversion: the one failure the time id's
 * conversion has besides an empty time id is a day count it cannot place. */
constexpr TimeCodes kStarCodes{star_radec::kWrongTimeRef,
                               star_radec::kDateOutOfRange,
                               star_radec::kTimeNotInit,
                               star_radec::kDateOutOfRange,
                               -1,
                               -1};

/* A missing time reference or time: the code of a wrong one; -1 when stored. */
long check_time_args(const long *ref, const double *time, const TimeCodes &c, kl_err_data *ctx) {
    if (!ref) return KL_Store_function_error(ctx, c.wrong_ref, nullptr);
    if (!time) return KL_Store_function_error(ctx, c.out_of_range, nullptr);
    return 0;
}

/* TAI and TDB (MJD2000 days) of the caller's time; -1 after one of the codes.
 * A TAI time needs no time id here: an empty one is met by the UT1 step that
 * follows. */
long tai_tdb(kl_time_id *time_id, long ref, const double *time, const TimeCodes &c, double *tai,
             double *tdb, kl_err_data *ctx) {
    kl_err_struct local;
    if (KL_Time_check_processing_inputs(KL_PROCESSING_MJD2000, ref, time, &local) < 0) {
        const bool range =
            KL_Err_stored(processing_inputs::kId, processing_inputs::kDaysOutRange, &local) == 1;
        return KL_Store_function_error(ctx, range ? c.out_of_range : c.wrong_ref, nullptr);
    }
    switch (KL_Time_change_ref(time_id, ref, *time, KL_REF_TAI, tai)) {
    case KL_TIME_CHANGE_OK:
        break;
    case KL_TIME_CHANGE_NO_TIME_ID:
        return KL_Store_function_error(ctx, c.not_init, nullptr);
    default:
        return KL_Store_function_error(ctx, c.tai_failed, nullptr);
    }
    KL_Time_p2p_ref_tai_to_tdb(tai, tdb);
    return 0;
}

/* A slot's state brought to RORAZ_FIXED at the UT1 time of `time` (days in
 * reference ref) and copied out; -1 after the UT1 or change code. */
long to_fixed(kl_model_id *model_id, kl_time_id *time_id, long ref, double time,
              const kl_cs_state *state, const TimeCodes &c, double pos[3], double vel[3],
              kl_err_data *ctx) {
    double ut1 = 0.0;
    if (KL_Time_change_ref(time_id, ref, time, KL_REF_UT1, &ut1) != KL_TIME_CHANGE_OK)
        return KL_Store_function_error(ctx, c.ut1_failed, nullptr);
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    kelvo::CsState fixed;
    kl_err_struct engine;
    if (KL_Change_CoordinateSystem(model_id, time_id, 1, &t, state, RORAZ_FIXED, fixed.get(),
                                   &engine) < 0)
        return KL_Store_function_error(ctx, c.change_failed, nullptr);
    for (int i = 0; i < 3; ++i) {
        pos[i] = fixed.p[i + 1];
        vel[i] = fixed.v[i + 1];
    }
    return 0;
}

enum class Body { Sun, Moon };

/* The geocentric Sun or Moon of the model's slot, MEAN_DATE at TDB. */
long body_state(Body body, kelvo::LocalModel &model, kl_time_id *time_id, const kl_cs_time *t,
                kl_cs_state *out) {
    kl_err_struct callee;
    if (body == Body::Sun) {
        const auto *s = model.slot<kl_model_sun>(KL_MODEL_SUN);
        return s ? s->sun(model.handle(), time_id, t, out, &callee) : -1;
    }
    const auto *m = model.slot<kl_model_moon>(KL_MODEL_MOON);
    return m ? m->fn(t, out, &callee) : -1;
}

long sun_or_moon(Body body, kl_model_id *model_id, kl_time_id *time_id, long *ref, double *time,
                 double pos[3], double vel[3], long ierr[1]) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(body == Body::Sun ? sun_public::kId : moon_public::kId, &err, ierr, 1, &ctx);
    if (check_time_args(ref, time, kSunCodes, &ctx) < 0) return -1;
    if (!pos || !vel) return KL_Store_function_error(&ctx, sun_public::kChangeFailed, nullptr);
    kelvo::LocalModel model(model_id);
    double tai = 0.0, tdb = 0.0;
    if (tai_tdb(time_id, *ref, time, kSunCodes, &tai, &tdb, &ctx) < 0) return -1;
    const kl_cs_time t{KL_SCALE_TDB, KL_CS_MJD2000, tdb};
    kelvo::CsState state;
    if (body_state(body, model, time_id, &t, state.get()) < 0)
        return KL_Store_function_error(&ctx, sun_public::kModelFailed, nullptr);
    return to_fixed(model.handle(), time_id, *ref, *time, state.get(), kSunCodes, pos, vel, &ctx);
}

/* The identity rotation record of TRUE_DATE, in which KL_Dir_Pointing gives
 * right ascension and declination. */
struct TrueDateRecord {
    kelvo::Mat3 r, dr, d2r;
    double o[4] = {0, 0, 0, 0};
    kl_cs_rot_record rec{0, {0, 0, 0}, TRUE_DATE, TRUE_DATE, 0, 0, o, o, o, r, dr, d2r};
    TrueDateRecord() {
        for (int i = 1; i <= 3; ++i)
            r(i, i) = 1.0;
    }
};

/* The run's model id and time id, for the twins; false when the run id names
 * no initialised run. */
bool run_ids(long *run_id, kl_model_id *model, kl_time_id *time_id) {
    if (!run_id || kl_run_init_status(run_id) != 1) return false;
    model->id = kl_run_id_array[*run_id]->model_id;
    time_id->id = kl_run_id_array[*run_id]->time_id;
    return true;
}

} // namespace
} // namespace kelvo::kl

using namespace kelvo::kl;

extern "C" {

long kl_sun(kl_model_id *model_id, kl_time_id *time_id, long *time_ref, double *time,
            double sun_pos[3], double sun_vel[3], long ierr[1]) {
    return sun_or_moon(Body::Sun, model_id, time_id, time_ref, time, sun_pos, sun_vel, ierr);
}

long kl_moon(kl_model_id *model_id, kl_time_id *time_id, long *time_ref, double *time,
             double moon_pos[3], double moon_vel[3], long ierr[1]) {
    return sun_or_moon(Body::Moon, model_id, time_id, time_ref, time, moon_pos, moon_vel, ierr);
}

long kl_planet(kl_model_id *model_id, kl_time_id *time_id, long *planet, long *time_ref,
               double *time, double planet_pos[3], double planet_vel[3], long ierr[1]) {
    namespace pl = planet_public;
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(pl::kId, &err, ierr, 1, &ctx);
    if (check_time_args(time_ref, time, kSunCodes, &ctx) < 0) return -1;
    if (!planet) return KL_Store_function_error(&ctx, pl::kWrongPlanet, nullptr);
    if (!planet_pos || !planet_vel)
        return KL_Store_function_error(&ctx, pl::kChangeFailed, nullptr);
    kelvo::LocalModel model(model_id);
    double tai = 0.0, tdb = 0.0;
    if (tai_tdb(time_id, *time_ref, time, kSunCodes, &tai, &tdb, &ctx) < 0) return -1;
    const kl_cs_time t{KL_SCALE_TDB, KL_CS_MJD2000, tdb};
    kelvo::CsState state;
    kl_err_struct callee;
    const auto *slot = model.slot<kl_model_planet>(KL_MODEL_PLANET);
    const long st = slot ? slot->fn(*planet, &t, state.get(), &callee) : -1;
    /* The planet number is the one failure open to a checked time; any other
     * (no model, a lock) is given the same code rather than none. */
    if (st < 0) return KL_Store_function_error(&ctx, pl::kWrongPlanet, nullptr);
    long status = 0;
    if (st > 0) {
        if (KL_Err_stored(planets::kId, planets::kNoConvergence, &callee) == 1)
            KL_Store_function_error(&ctx, pl::kNoConvergence, nullptr);
        status = 1;
    }
    if (to_fixed(model.handle(), time_id, *time_ref, *time, state.get(), kSunCodes, planet_pos,
                 planet_vel, &ctx) < 0)
        return -1;
    return status;
}

long kl_star_radec(kl_model_id *model_id, kl_time_id *time_id, long *time_ref, double *time,
                   double *ra, double *dec, double *ra_rate, double *dec_rate, double *rv,
                   double *parallax, double *ra_app, double *dec_app, long ierr[1]) {
    namespace sr = star_radec;
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(sr::kId, &err, ierr, 1, &ctx);
    if (!ra_app || !dec_app) return KL_Store_function_error(&ctx, sr::kPointingFailed, nullptr);
    if (KL_Any_null({ra, dec, ra_rate, dec_rate, rv, parallax}) ||
        !KL_All_finite({ra, dec, ra_rate, dec_rate, rv, parallax}))
        return KL_Store_function_error(&ctx, sr::kStarFailed, nullptr);
    *ra_app = *ra;
    *dec_app = *dec;
    if (check_time_args(time_ref, time, kStarCodes, &ctx) < 0) return -1;
    kelvo::LocalModel model(model_id);
    double tai = 0.0, tdb = 0.0;
    if (tai_tdb(time_id, *time_ref, time, kStarCodes, &tai, &tdb, &ctx) < 0) return -1;
    const kl_cs_time t{KL_SCALE_TDB_ALIAS, KL_CS_MJD2000, tdb};
    const kl_star_record star{*ra, *dec, *ra_rate, *dec_rate, *rv, *parallax};
    kelvo::CsState dir;
    kl_err_struct callee;
    const auto *slot = model.slot<kl_model_star>(KL_MODEL_STAR);
    if (!slot || slot->fn(model.handle(), time_id, &t, &star, dir.get(), &callee) < 0)
        return KL_Store_function_error(&ctx, sr::kStarFailed, nullptr);
    dir.s.frame = TRUE_DATE;
    TrueDateRecord rec;
    kl_pointing_angles ang{};
    const int st = KL_Dir_Pointing(0, &rec.rec, dir.get(), &ang, &callee);
    if (st < 0) return KL_Store_function_error(&ctx, sr::kPointingFailed, nullptr);
    const long status = st > 0 ? KL_Store_function_error(&ctx, sr::kPointingWarning, nullptr) : 0;
    *ra_app = KL_to_rad(ang.az);
    *dec_app = KL_to_rad(ang.el);
    return status;
}

long KL_Sun_travel_time(kl_model_id *model_id, kl_time_id *time_id, long ref, double time,
                        const kl_cs_state *sat, double sun_pos[3], double sun_vel[3],
                        kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(sun_travel::kId, err, nullptr, 0, &ctx);
    double tai = 0.0, tdb = 0.0;
    if (tai_tdb(time_id, ref, &time, kSunCodes, &tai, &tdb, &ctx) < 0) return -1;
    const kl_cs_time t{KL_SCALE_TDB, KL_CS_MJD2000, tdb};
    kelvo::CsState sun;
    kl_cs_time emission{};
    kl_err_struct callee;
    if (KL_Sun_PosVel_Sun_Travel_Time(model_id, time_id, &t, sat, sun.get(), &emission, &callee) <
        0)
        return KL_Store_function_error(&ctx, sun_travel::kModelFailed, nullptr);
    /* The emission time is TAI: the state is brought to RORAZ_FIXED at it. */
    return to_fixed(model_id, time_id, KL_REF_TAI, emission.time, sun.get(), kSunCodes, sun_pos,
                    sun_vel, &ctx);
}

long kl_sun_run(long *run_id, long *time_ref, double *time, double sun_pos[3], double sun_vel[3],
                long ierr[1]) {
    kl_model_id model;
    kl_time_id time_id;
    if (!run_ids(run_id, &model, &time_id)) return -1;
    return kl_sun(&model, &time_id, time_ref, time, sun_pos, sun_vel, ierr);
}

long kl_moon_run(long *run_id, long *time_ref, double *time, double moon_pos[3], double moon_vel[3],
                 long ierr[1]) {
    kl_model_id model;
    kl_time_id time_id;
    if (!run_ids(run_id, &model, &time_id)) return -1;
    return kl_moon(&model, &time_id, time_ref, time, moon_pos, moon_vel, ierr);
}

long kl_planet_run(long *run_id, long *planet, long *time_ref, double *time, double planet_pos[3],
                   double planet_vel[3], long ierr[1]) {
    kl_model_id model;
    kl_time_id time_id;
    if (!run_ids(run_id, &model, &time_id)) return -1;
    return kl_planet(&model, &time_id, planet, time_ref, time, planet_pos, planet_vel, ierr);
}

long kl_star_radec_run(long *run_id, long *time_ref, double *time, double *ra, double *dec,
                       double *ra_rate, double *dec_rate, double *rv, double *parallax,
                       double *ra_app, double *dec_app, long ierr[1]) {
    kl_model_id model;
    kl_time_id time_id;
    if (!run_ids(run_id, &model, &time_id)) return -1;
    return kl_star_radec(&model, &time_id, time_ref, time, ra, dec, ra_rate, dec_rate, rv, parallax,
                         ra_app, dec_app, ierr);
}

} // extern "C"
