/*
 * The default star model of the model id: the apparent geocentric direction
 * of a catalogue star, with space motion, annual parallax and annual
 * aberration (relativistic form, no light deflection), on the true equator
 * and equinox of date.
 */
#include "kl_change_cs.h"
#include "kl_model.h"
#include "series/series_ids.h"
#include "series/solar_system.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDaysPerCentury = 36525.0;
constexpr double kDaySeconds = 86400.0;
constexpr double kLightDaysPerAu = 0.0057755; /* light travel time of 1 AU, days */

double dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/* Catalogue direction moved by the space motion over tc Julian centuries and
 * seen from the Roraz at eb (AU, barycentric), as a unit vector. */
void astrometric(const kl_star_record *s, double tc, const double eb[3], double p[3]) {
    const double sa = std::sin(s->ra), ca = std::cos(s->ra);
    const double sd = std::sin(s->dec), cd = std::cos(s->dec);
    const double q[3] = {ca * cd, sa * cd, sd};
    const double w = s->rv * s->parallax;
    const double em[3] = {-s->pm_ra * cd * sa - s->pm_dec * sd * ca + w * cd * ca,
                          s->pm_ra * cd * ca - s->pm_dec * sd * sa + w * cd * sa,
                          s->pm_dec * cd + w * sd};
    for (int i = 0; i < 3; ++i)
        p[i] = q[i] + tc * em[i] - s->parallax * eb[i];
    const double n = std::sqrt(dot(p, p));
    for (int i = 0; i < 3; ++i)
        p[i] /= n;
}

} // namespace

using namespace kelvo::kl;

extern "C" long KL_Star(kl_model_id *model_id, kl_time_id *time_id, const kl_cs_time *t,
                        const kl_star_record *star_rec, kl_cs_state *direction,
                        kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(star::kId, err, nullptr, 0, &ctx);
    const double tc = (t->time - 0.5) / kDaysPerCentury; /* centuries since J2000.0 */
    kl_cs_time tdb = *t;
    tdb.scale = KL_SCALE_TDB;
    kelvo::CsState bar, hel;
    kl_err_struct local;
    if (KL_Roraz(&tdb, bar.get(), hel.get(), &local) < 0)
        return KL_Store_function_error(&ctx, star::kRorazFailed, nullptr);
    double eb[3], ev[3];
    for (int i = 0; i < 3; ++i) {
        eb[i] = bar.p[i + 1] / solar::kAuM;               /* AU */
        ev[i] = bar.v[i + 1] * kDaySeconds / solar::kAuM; /* AU/day */
    }
    double p[3];
    astrometric(star_rec, tc, eb, p);

    /* Annual aberration with the Roraz's velocity in units of c. */
    double v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = kLightDaysPerAu * ev[i];
    const double pv = dot(p, v);
    const double vv = dot(v, v);
    if (1.0 - vv < -1e-12) return KL_Store_function_error(&ctx, star::kAberration, nullptr);
    const double b = std::sqrt(std::max(0.0, 1.0 - vv));
    kelvo::CsState geo(GEO_MEAN_2000, 0);
    for (int i = 0; i < 3; ++i)
        geo.p[i + 1] = (b * p[i] + (1.0 + pv / (1.0 + b)) * v[i]) / (1.0 + pv);

    const long status = KL_Change_CoordinateSystem(model_id, time_id, 1, t, geo.get(), TRUE_DATE,
                                                   direction, &local);
    if (status < 0) {
        KL_Store_function_error(&ctx, star::kChangeFailed, nullptr);
        return status;
    }
    return 0;
}
