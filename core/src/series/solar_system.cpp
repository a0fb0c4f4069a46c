/*
 * The default Roraz, Moon and planet models of the model id: the series of
 * kl_series.h dated by a frame time, in metres and metres per second.
 */
#include "kl_model.h"
#include "kl_series.h"
#include "series/series_ids.h"
#include "series/solar_system.h"

namespace kelvo::kl::solar {

bool is_tdb(const kl_cs_time *t) {
    return t->scale == KL_SCALE_TDB || t->scale == KL_SCALE_TDB_ALIAS;
}

void set_state(kl_cs_state *s, int frame, const double pos[3], const double vel[3]) {
    s->frame = frame;
    s->vec.order = 1;
    for (int i = 0; i < 3; ++i) {
        s->vec.pos[i + 1] = pos[i] * kAuM;
        s->vec.vel[i + 1] = vel[i] * kAuM;
    }
}

} // namespace kelvo::kl::solar

using namespace kelvo::kl;

extern "C" {

long KL_Roraz(const kl_cs_time *t, kl_cs_state *bar, kl_cs_state *hel, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(roraz::kId, err, nullptr, 0, &ctx);
    if (!solar::is_tdb(t)) return KL_Store_function_error(&ctx, roraz::kNotTdb, nullptr);
    if (t->format != KL_CS_MJD2000)
        return KL_Store_function_error(&ctx, roraz::kNotMjd2000, nullptr);
    double vb[3], pb[3], vh[3], ph[3];
    if (KL_SlaEvp(t->time + solar::kMjdOf2000, solar::kJ2000, vb, pb, vh, ph) < 0)
        return KL_Store_function_error(&ctx, roraz::kSeriesFailed, nullptr);
    solar::set_state(bar, BAR_MEAN_2000, pb, vb);
    solar::set_state(hel, HEL_MEAN_2000, ph, vh);
    return 0;
}

long KL_Moon_PosVel(const kl_cs_time *t, kl_cs_state *moon, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(moon_posvel::kId, err, nullptr, 0, &ctx);
    if (!solar::is_tdb(t)) return KL_Store_function_error(&ctx, moon_posvel::kNotTdb, nullptr);
    if (t->format != KL_CS_MJD2000)
        return KL_Store_function_error(&ctx, moon_posvel::kNotMjd2000, nullptr);
    double pv[6];
    KL_SlaDmoon(t->time + solar::kMjdOf2000, pv);
    solar::set_state(moon, MEAN_DATE, pv, pv + 3);
    return 0;
}

/* The time is checked as for the Roraz and the Moon, under the two codes of
 * the same texts, rather than read as TDB days whatever its scale and format. */
long KL_Planets(long planet, const kl_cs_time *t, kl_cs_state *planet_state, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(planets::kId, err, nullptr, 0, &ctx);
    if (planet < 1 || planet > 8)
        return KL_Store_function_error(&ctx, planets::kWrongPlanet, nullptr);
    if (!solar::is_tdb(t)) return KL_Store_function_error(&ctx, planets::kInternal1, nullptr);
    if (t->format != KL_CS_MJD2000)
        return KL_Store_function_error(&ctx, planets::kInternal2, nullptr);
    double pv[6];
    long jstat = 0;
    if (KL_SlaPlanet(t->time + solar::kMjdOf2000, planet, pv, &jstat) < 0)
        return KL_Store_function_error(&ctx, planets::kSeriesFailed, nullptr);
    solar::set_state(planet_state, HEL_MEAN_2000, pv, pv + 3);
    if (jstat == 1) return KL_Store_function_error(&ctx, planets::kDegradedAccuracy, nullptr);
    if (jstat == 2) return KL_Store_function_error(&ctx, planets::kNoConvergence, nullptr);
    return 0;
}

} // extern "C"
