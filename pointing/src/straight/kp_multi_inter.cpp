/*
 * A straight line of sight intersected with the Roraz, its tangent point and a
 * list of altitudes or light travel times, delivered as a ray-trace result.
 */
#include "kp_err.h"
#include "kp_straight.h"
#include "raytrace/raytrace_ids.h"

#include "kl_direction.h"
#include "kl_geodesy.h"
#include "kl_los.h"
#include "kl_math.h"
#include "kl_model.h"
#include "kl_time_init.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace kelvo::kp;
namespace code = raytrace_ref;

constexpr double kSecondsPerDay = 86400.0;
/* KL_Tangent_Point and its warning for a line without a tangent point;
 * KL_Car_Geo and its code for a point it cannot convert. */
constexpr long kTangentPointId = 22, kTangentNoSolution = 3;
constexpr long kCarGeoId = 9, kCarGeoOutOfRange = 2;

/* Geodetic rates of a point, in the order of the path point's further values. */
void geod_rates(const kl_geod_state &g, double *r) {
    r[0] = g.lon_rate;
    r[1] = g.lat_rate;
    r[2] = g.alt_rate;
}

/* One point of the result: position and direction, their rates with deriv,
 * geodetic values, travel time and path length (with their rates). */
struct PointValues {
    const kelvo::CsState *pos;
    const kelvo::CsState *dir;
    const kl_geod_state *geo;
    double range;
    double range_rate;
};

void write_point(const PointValues &v, int deriv, int computed, const kl_cs_time &t,
                 kp_ray_path_point *dst) {
    double rates[3] = {0, 0, 0};
    if (deriv) geod_rates(*v.geo, rates);
    KP_Ray_path_set_path_pt(0, 0, computed, &v.pos->p[1], deriv ? &v.pos->v[1] : nullptr,
                            v.geo->lon, v.geo->lat, v.geo->alt, rates, &v.dir->p[1],
                            deriv ? &v.dir->v[1] : nullptr, v.range / KP_SPEED_OF_LIGHT,
                            v.range_rate / KP_SPEED_OF_LIGHT, v.range, v.range_rate, t,
                            deriv ? 1 : 0, dst);
}

/* Everything one call works with. */
struct Call {
    kelvo_err_data ctx;
    kelvo::LocalModel *model;
    kl_time_id time_id;
    int deriv;
    long light;
    kl_cs_time sat_epoch;
    const kelvo::CsState *sat;
    const kelvo::CsState *dir;
    long status = 0;

    long fail(long c) { return KP_Store_function_error(&ctx, c, nullptr); }
    void warn(long c) { status = KP_Store_function_error(&ctx, c, nullptr); }

    /* The target epoch of a light travel of dt days. */
    kl_cs_time target(double dt) const {
        kl_cs_time t = sat_epoch;
        t.time = light == 2 ? t.time + dt : t.time - dt;
        return t;
    }
    /* A state moved between the Roraz-fixed frames of two epochs, in place. */
    bool move(const kl_cs_time &from, const kl_cs_time &to, kelvo::CsState &s) {
        kl_err_struct local;
        return KP_EF_to_EF(model->handle(), &time_id, from, to, s.get(), deriv, s.get(), &local) >=
               0;
    }
};

/* The working copies of the satellite and look-direction states in the frame of
 * the target epoch of altitude h (the first intersection of the caller's line
 * with the raised ellipsoid sets the light travel), or of travel time tt.
 * 1 when done, 0 when the line misses the altitude (no crossing), -1 failed. */
int to_target(Call &c, int mode, double value, kl_cs_time &epoch, kelvo::CsState &wsat,
              kelvo::CsState &wdir) {
    wsat = *c.sat;
    wdir = *c.dir;
    epoch = c.sat_epoch;
    if (c.light == 0) return 1;
    double dt;
    if (mode == 1) {
        dt = value / kSecondsPerDay;
    } else {
        kelvo::CsState p1(RORAZ_FIXED, c.deriv), p2(RORAZ_FIXED, c.deriv);
        const kl_scalar_state alt{0, value, 0.0, 0.0};
        kl_err_struct local;
        if (KL_Inter_Point(c.model->handle(), c.deriv, c.sat->get(), c.dir->get(), &alt, p1.get(),
                           p2.get(), &local) < 0)
            return 0;
        dt = KP_Raytrace_diff_mod(p1.p, c.sat->p) / KP_SPEED_OF_LIGHT / kSecondsPerDay;
    }
    epoch = c.target(dt);
    if (!c.move(c.sat_epoch, epoch, wsat) || !c.move(c.sat_epoch, epoch, wdir)) {
        c.fail(code::kEfToEf);
        return -1;
    }
    return 1;
}

/* An intersection point found in the target frame: its geodetic coordinates
 * there, the point back in the satellite epoch's frame, its range from the
 * satellite, written to dst with the look direction. 0 or -1. */
long record_intersection(Call &c, kelvo::CsState &p, const kl_cs_time &epoch,
                         kp_ray_path_point *dst) {
    kl_geod_state g;
    kl_err_struct local;
    if (KL_Car_Geo(c.model->handle(), c.deriv, p.get(), &g, &local) < 0)
        return c.fail(code::kGeodetic);
    if (c.light != 0 && !c.move(epoch, c.sat_epoch, p)) return c.fail(code::kEfToEf);
    kelvo::CsState los(RORAZ_FIXED, c.deriv);
    kl_scalar_state range{0, 0, 0, 0};
    if (KL_Pt_Dir_Range(c.deriv, c.sat->get(), p.get(), los.get(), &range, &local) < 0)
        return c.fail(code::kDirRange);
    write_point({&p, c.dir, &g, range.value, c.deriv ? range.rate : 0.0}, c.deriv, 1, epoch, dst);
    return 0;
}

/* Crossings of altitude k (mode 0) or the point at time k (mode 1). */
long list_value(Call &c, int mode, double value, long k, long n, long roraz_flag,
                kp_raytrace_result *res) {
    kl_cs_time epoch;
    kelvo::CsState wsat(RORAZ_FIXED, c.deriv), wdir(RORAZ_FIXED, c.deriv);
    const int moved = to_target(c, mode, value, epoch, wsat, wdir);
    if (moved < 0) return -1;
    if (moved == 0) return 0; // the line misses the altitude: no crossing
    if (mode == 1) {
        kelvo::CsState p(RORAZ_FIXED, 0);
        KP_Ray_path_r_interpol_travel_time(wsat.p, wdir.p, p.p, 0.0, value);
        kl_geod_state g;
        kl_err_struct local;
        if (KP_Geodetic_Coord_Calculation(c.model->handle(), p.get(), &g, &local) < 0)
            return c.fail(code::kGeodetic);
        res->req_alt[k].value = g.alt;
        const double r = KP_Raytrace_diff_mod(p.p, wsat.p);
        KP_Ray_path_set_path_pt(0, 0, 1, &p.p[1], nullptr, g.lon, g.lat, g.alt, nullptr, &wdir.p[1],
                                nullptr, r / KP_SPEED_OF_LIGHT, 0.0, r, 0.0, epoch, 0,
                                &res->crossings[k]);
        res->crossing_recorded = 1;
        ++res->n_crossings;
        return 0;
    }
    kelvo::CsState p1(RORAZ_FIXED, c.deriv), p2(RORAZ_FIXED, c.deriv);
    const kl_scalar_state alt{0, value, 0.0, 0.0};
    kl_err_struct local;
    const int st = KL_Inter_Point(c.model->handle(), c.deriv, wsat.get(), wdir.get(), &alt,
                                  p1.get(), p2.get(), &local);
    if (st < 0) return 0; // below the tangent altitude: no crossing
    if (record_intersection(c, p1, epoch, &res->crossings[k]) < 0) return -1;
    res->crossing_recorded = 1;
    ++res->n_crossings;
    if (st == 0 && roraz_flag != 1) {
        if (record_intersection(c, p2, epoch, &res->crossings[2 * n + 1 - k]) < 0) return -1;
        ++res->n_crossings;
    }
    return 0;
}

/* Step 8: the tangent point of the line, or the satellite standing for it.
 * 1 when the call ends there (+1), 0 to go on, -1 failed. */
int tangent(Call &c, const kl_geod_state &sat_geo, kp_raytrace_result *res, double &tangent_alt) {
    kelvo::CsState tp(RORAZ_FIXED, c.deriv);
    kl_scalar_state alt{0, 0, 0, 0};
    kl_err_struct local;
    const int st = KL_Tangent_Point(c.model->handle(), c.deriv, c.sat->get(), c.dir->get(), &alt,
                                    tp.get(), &local);
    tangent_alt = alt.value;
    if (st < 0) return c.fail(code::kNoTangent), -1;
    if (st == 1) {
        int32_t found = 0;
        if (KL_Check_Err(kTangentPointId, kTangentNoSolution, &local, &found) != 0)
            std::fputs("!!! Error in a error handling function\n", stdout);
        if (found != 1) return 0;
        c.warn(code::kNoSolution);
        res->tangent_found = 1;
        res->start_done = 0;
        write_point({c.sat, c.dir, &sat_geo, 0.0, 0.0}, c.deriv, 0, c.sat_epoch, &res->tangent);
        KL_dvcopy(c.dir->p, 3, res->exit.dir);
        if (c.deriv) KL_dvcopy(c.dir->v, 3, res->exit.dir_rate);
        res->tangent_summary[0] = {0, sat_geo.alt, 0.0, 0.0};
        res->tangent_summary[1] = {0, 0.0, 0.0, 0.0};
        res->tangent_summary[2] = {0, 0.0, 0.0, 0.0};
        return 1;
    }
    kl_geod_state g;
    if (KL_Car_Geo(c.model->handle(), c.deriv, tp.get(), &g, &local) < 0) {
        int32_t found = 0;
        if (KL_Check_Err(kCarGeoId, kCarGeoOutOfRange, &local, &found) != 0 || found != 1 ||
            KP_Geodetic_Coord_Calculation(c.model->handle(), tp.get(), &g, &local) < 0)
            return c.fail(code::kGeodetic), -1;
    }
    res->tangent_found = 1;
    res->start_done = 0;
    const double d = KP_Raytrace_diff_mod(tp.p, c.sat->p);
    write_point({&tp, c.dir, &g, d, 0.0}, c.deriv, 1, c.sat_epoch, &res->tangent);
    res->tangent.travel_time_rate = 0.0;
    res->tangent.path_length_rate = 0.0;
    res->tangent_summary[0] = {c.deriv, alt.value, c.deriv ? alt.rate : 0.0, 0.0};
    res->tangent_summary[1] = {0, d, 0.0, 0.0};
    res->tangent_summary[2] = {0, d, 0.0, 0.0};
    KL_dvcopy(c.dir->p, 3, res->exit.dir);
    if (c.deriv) KL_dvcopy(c.dir->v, 3, res->exit.dir_rate);
    return 0;
}

/* Step 9: where the line meets the Roraz, found as the crossing of altitude 0
 * (in light mode in the frame of the epoch at which the light reaches it). */
long roraz_point(Call &c, kp_raytrace_result *res) {
    kl_cs_time epoch;
    kelvo::CsState wsat(RORAZ_FIXED, c.deriv), wdir(RORAZ_FIXED, c.deriv);
    const int moved = to_target(c, 0, 0.0, epoch, wsat, wdir);
    if (moved < 0) return -1;
    kelvo::CsState p1(RORAZ_FIXED, c.deriv), p2(RORAZ_FIXED, c.deriv);
    const kl_scalar_state alt{0, 0.0, 0.0, 0.0};
    kl_err_struct local;
    if (moved == 0 || KL_Inter_Point(c.model->handle(), c.deriv, wsat.get(), wdir.get(), &alt,
                                     p1.get(), p2.get(), &local) < 0)
        return c.fail(code::kNoRorazCrossing);
    res->roraz_crossed = 1;
    return record_intersection(c, p1, epoch, &res->roraz);
}

} // namespace

extern "C" {

long KP_Multi_Inter_Point(kp_attitude_id *attitude_id, kp_atmos_id *atmos_id, int deriv,
                          const kl_cs_state *sat, const kl_cs_state *dir, int mode,
                          const double *list, long count, long roraz_flag,
                          kp_raytrace_result *result, kl_err_struct *err) {
    Call c;
    KP_Init_err_data(code::kId, err, nullptr, 0, &c.ctx);
    if (!kp_attitude_init_status(attitude_id)) return c.fail(code::kAttitudeNotInit);
    if (count > KP_MAX_LIST_VALUES || (count > 0 && !list)) return c.fail(code::kTooManyValues);
    if (!sat || !dir || !result || !sat->vec.pos || !dir->vec.pos ||
        (deriv && (!sat->vec.vel || !dir->vec.vel)))
        return c.fail(code::kNoTangent);
    if (count != 1)
        for (long i = 1; i < count; ++i) {
            if (mode == 0 && list[i] > list[i - 1]) c.warn(code::kNotDescending);
            if (mode == 1 && list[i] < list[i - 1]) c.warn(code::kNotAscending);
        }

    // Set-up: the ids of the attitude, the light mode and the satellite epoch.
    const auto *att = static_cast<const kp_attitude_rec *>(attitude_id->id);
    c.time_id = kl_time_id{KL_Get_used_id(att, KL_ID_TYPE_TIME)};
    const kl_model_id att_model = kp_attitude_get_model_id(attitude_id);
    kelvo::LocalModel model(&att_model);
    c.model = &model;
    c.deriv = deriv ? 1 : 0;
    kl_err_struct scratch;
    KP_Get_light_propagation_model(model.handle(), atmos_id, 0, &c.light, &scratch);
    c.sat_epoch = kl_cs_time{static_cast<int>(KL_Time_ref_enum_to_Time_enum(att->time_ref)),
                             KL_CS_MJD2000, att->epoch};
    kelvo::CsState s(RORAZ_FIXED, c.deriv), d(RORAZ_FIXED, c.deriv);
    KL_dvcopy(sat->vec.pos, 3, s.p);
    KL_dvcopy(dir->vec.pos, 3, d.p);
    if (c.deriv) {
        KL_dvcopy(sat->vec.vel, 3, s.v);
        KL_dvcopy(dir->vec.vel, 3, d.v);
    }
    c.sat = &s;
    c.dir = &d;

    const long n = count > 0 ? count : 0;
    const kl_cs_time none{1, KL_CS_MJD2000, 0.0};
    const double minus[3] = {-1.0, -1.0, -1.0}, zero[3] = {0.0, 0.0, 0.0};
    for (long k = 0; k <= 2 * n; ++k)
        KP_Ray_path_set_path_pt(0, 0, 0, minus, zero, 0, 0, 0, zero, zero, zero, -1.0, 0.0, -1.0,
                                0.0, none, 1, &result->crossings[k]);
    result->list_enabled = 1;
    for (long k = 1; k <= n; ++k)
        (mode == 0 ? result->req_alt : result->req_time)[k].value = list[k - 1];

    kl_geod_state g;
    kl_err_struct local;
    if (KL_Car_Geo(model.handle(), c.deriv, s.get(), &g, &local) < 0)
        return c.fail(code::kGeodetic);
    result->deriv = deriv;
    result->frame = RORAZ_FIXED;
    result->start_done = 0;
    result->roraz_crossed = 0;
    result->tangent_found = 0;
    result->crossing_recorded = 0;
    write_point({&s, &d, &g, 0.0, 0.0}, c.deriv, 0, c.sat_epoch, &result->first);

    double tangent_alt = 0.0;
    const int t = tangent(c, g, result, tangent_alt);
    if (t < 0) return -1;
    if (t == 1) return c.status;
    if (tangent_alt < 0.0 && roraz_point(c, result) < 0) return -1;

    result->n_crossings = 0;
    for (long k = 1; k <= n; ++k)
        if (list_value(c, mode, list[k - 1], k, n, roraz_flag, result) < 0) return -1;
    return c.status;
}

} // extern "C"
