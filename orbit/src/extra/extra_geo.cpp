/*
 * Geodetic extra results of a Roraz-fixed state: longitude, latitude and
 * altitude with their derivatives, the motion of the sub-satellite point on
 * the ellipsoid (the ground track) and the radii of curvature there.
 */
#include "extra/extra_support.h"
#include "extra/extra_ids.h"
#include "kl_direction.h"
#include "kl_math.h"
#include "kl_satframes.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

/* Slots of the geodetic group. */
enum : int { kLon = 0, kMeridian = 9, kTrackNorth = 12 };

/* The geodetic record of the foot point: the state's longitude and latitude
 * with their derivatives, altitude and its derivatives 0. */
kl_geod_state foot_of(const kl_geod_state &g) {
    kl_geod_state f = g;
    f.alt = f.alt_rate = f.alt_acc = 0.0;
    return f;
}

/* North and east components of a Roraz-fixed vector (1-based) in the
 * east-north-up rotation (rows east, north, up). */
void north_east(const kelvo::RotRecord &enu, const double *v, double *north, double *east) {
    *east = *north = 0.0;
    for (int j = 1; j <= 3; ++j) {
        *east += enu.r(1, j) * v[j];
        *north += enu.r(2, j) * v[j];
    }
}

} // namespace

extern "C" {

long KO_EXTRA_Geo(ko_extra_work *w, long level, double extra[KO_EXTRA_NUM_EXTRA],
                  ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(extra_geo::kId, err, nullptr, 0, &ctx);
    const kl_cs_state in{RORAZ_FIXED, {2, w->pos, w->vel, w->acc}};
    kl_err_struct local;
    /* Rates are always computed: the ground track needs them even when the
     * caller asked for the values alone. */
    const int order = level < 1 ? 1 : static_cast<int>(level);
    if (KL_Car_Geo(&w->model_id, order, &in, &w->geo, &local) < 0)
        return KO_Store_function_error(&ctx, extra_geo::kGeolocation, nullptr);
    const kl_geod_state &g = w->geo;
    const double values[9] = {g.lon,      g.lat,     g.alt,     g.lon_rate, g.lat_rate,
                              g.alt_rate, g.lon_acc, g.lat_acc, g.alt_acc};
    const int filled = level >= 2 ? 9 : level == 1 ? 6 : 3;
    for (int k = 0; k < 9; ++k)
        extra[kLon + k] = k < filled ? values[k] : 0.0;
    return 0;
}

long KO_EXTRA_Roraz_fixed(ko_extra_work *w, long level, double extra[KO_EXTRA_NUM_EXTRA],
                          ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(extra_fixed::kId, err, nullptr, 0, &ctx);
    const int order = level < 1 ? 1 : static_cast<int>(level);
    kelvo::CsState foot(RORAZ_FIXED, order);
    if (extra_foot_point(&w->model_id, order, w->geo, foot.get()) < 0)
        return KO_Store_function_error(&ctx, extra_fixed::kGroundTrack, nullptr);
    kelvo::RotRecord enu;
    const kl_geod_state f = foot_of(w->geo);
    KL_Topo_Rotation(0, &f, enu.get());
    double north = 0.0, east = 0.0;
    north_east(enu, foot.v, &north, &east);
    const double az = extra_azimuth(east, north);
    w->track_azimuth = az;
    double *out = extra + kTrackNorth;
    out[0] = north;
    out[1] = east;
    out[2] = std::sqrt(foot.v[1] * foot.v[1] + foot.v[2] * foot.v[2] + foot.v[3] * foot.v[3]);
    out[3] = az;
    out[4] = out[5] = out[6] = out[7] = 0.0;
    if (level < 2) return 0;
    double acc_north = 0.0, acc_east = 0.0;
    north_east(enu, foot.a, &acc_north, &acc_east);
    const double c = std::cos(az * KL_DEG2RAD), s = std::sin(az * KL_DEG2RAD);
    out[4] = acc_north;
    out[5] = acc_east;
    out[6] = acc_north * c + acc_east * s;
    out[7] = extra_azimuth(acc_east, acc_north);
    return 0;
}

long KO_EXTRA_Geo_aux(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA]) {
    const kl_geod_state f = foot_of(w->geo);
    kl_curv_radii radii{};
    KL_Curvature_Radii(&w->model_id, 0, &f, &radii);
    kl_pointing_angles az{};
    az.az = w->track_azimuth;
    kl_scalar_state along{};
    KL_Azimuth_Radius(0, &radii, &az, &along);
    extra[kMeridian] = radii.m;
    extra[kMeridian + 1] = radii.n;
    extra[kMeridian + 2] = along.value;
    return 0;
}

} // extern "C"
