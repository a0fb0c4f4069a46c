/*
 * Refracted ray tracing: the driver, its steps (start, tangent point, crossings
 * going down and up, exit from the atmosphere, contact with the Roraz, one
 * integration step) and the refracted altitude search. The ray is the curve
 * z(x) of its ray plane, advanced by the quality-controlled Cash-Karp step.
 */
#include "kp_err.h"
#include "kp_ray_step.h"
#include "kp_raytrace.h"
#include "kp_straight.h"
#include "raytrace/raytrace_ids.h"

#include "kl_los.h"
#include "kl_math.h"
#include "kl_model.h"
#include "kl_time_init.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvo::kp {

namespace {

namespace code = raytrace_ref;

constexpr double kStdTop = 86000.0, kUserTop = 100000.0;
/* KL_Tangent_Point and its warning for a line of sight without a tangent point. */
constexpr long kTangentPointId = 22, kTangentNoSolution = 3;
/* KP_Rkqs and its code for a trial point below the ellipsoid. */
constexpr long kRkqsId = 7, kRkqsNegativeAltitude = 1;
/* Margin under the top of the atmosphere below which a straight line enters it. */
constexpr double kMissMargin = 10.0;
/* Bound on the integration step (m along x): without it the step grows fivefold
 * a step where the ray is straight (vacuum, or high up) and an event is then
 * only detected kilometres after it. */
constexpr double kMaxStep = 3000.0;
constexpr double kFineStep = 12.0;
/* First and last move (m along x) of a chord's exit point off the ellipsoid. */
constexpr double kChordBeyond = 1e-3, kChordBeyondMax = 1.0;
constexpr int kMaxCodes = 16;

void print_check_failure() {
    std::fputs("!!! Error in a error handling function\n", stdout);
}

} // namespace

/* Working variables of one trace. */
struct RaytraceVars {
    // Inputs.
    kp_attitude_id *attitude = nullptr;
    kp_atmos_id atmos{nullptr};
    kp_refr_index_fn index_fn = nullptr;
    const kl_cs_state *sat = nullptr;
    const kl_cs_state *look = nullptr;
    int list_enabled = 0;
    double frequency = 0.0;
    int mode = 0;
    const double *list = nullptr;
    long count = 0;
    long roraz_flag = 0;
    // State of the trace.
    kl_model_id *model = nullptr;
    kl_time_id time_id{nullptr};
    long light = 0;
    kl_cs_time time{0, KL_CS_MJD2000, 0.0};
    double top = kStdTop;
    double step = 500.0;
    double old_alt = -1.0;
    double cur_alt = 0.0;
    int descending = 1;
    int tangent_enabled = 1;
    int fine = 0;
    int roraz_hit = 0;
    int side = 0;
    int stop = 0;
    int done = 0;
    double path_length = 0.0;
    long next = 1;
    RayPlane plane;
    CsState point{RORAZ_FIXED, 0}, dir{RORAZ_FIXED, 0};
    kl_geod_state geod{};
    long codes[kMaxCodes] = {};
    int n_codes = 0;

    void clear_codes() { n_codes = 0; }
    void add(long c) {
        if (n_codes < kMaxCodes) codes[n_codes++] = c;
    }
    long fail(long c) {
        add(c);
        return -1;
    }
    long n() const { return count > 0 ? count : 0; }
};

namespace {

using Vars = RaytraceVars;

kp_ray_path_point &last(Vars &, kp_raytrace_result *r, long back = 1) {
    return r->path[r->n_path - back];
}

/* A path point of position p, direction d and geodetic coordinates g. */
void make_point(const Vars &v, int side, int computed, const double *p, const double *d,
                const kl_geod_state &g, double path_length, kp_ray_path_point *dst) {
    KP_Ray_path_set_path_pt(0, side, computed, &p[1], nullptr, g.lon, g.lat, g.alt, nullptr, &d[1],
                            nullptr, path_length / KP_SPEED_OF_LIGHT, 0.0, path_length, 0.0, v.time,
                            0, dst);
}

/* The one way points enter the path: refused (false) once it is full. */
bool append(kp_raytrace_result *r, const kp_ray_path_point &pt) {
    if (r->n_path < 0 || r->n_path >= KP_MAX_RAY_PATH) return false;
    r->path[r->n_path++] = pt;
    return true;
}

/* A point that lies before the last one along the ray: the last is moved one
 * place up and pt takes its place. */
bool insert_before_last(kp_raytrace_result *r, const kp_ray_path_point &pt) {
    if (r->n_path < 1 || r->n_path >= KP_MAX_RAY_PATH) return false;
    r->path[r->n_path] = r->path[r->n_path - 1];
    r->path[r->n_path - 1] = pt;
    ++r->n_path;
    return true;
}

/* The current point state appended as a point of the ray. */
bool append_current(Vars &v, kp_raytrace_result *r) {
    if (r->n_path >= KP_MAX_RAY_PATH) return false;
    v.path_length += KP_Raytrace_diff_mod(v.point.p, last(v, r).pos);
    kp_ray_path_point pt;
    make_point(v, v.side, 1, v.point.p, v.dir.p, v.geod, v.path_length, &pt);
    return append(r, pt);
}

/* The path is full: the trace ends with code 3 (warning). */
long path_full(Vars &v) {
    v.stop = 1;
    v.add(code::kPathFull);
    return 1;
}

long geodetic(Vars &v, const kl_cs_state *p, kl_geod_state *g) {
    kl_err_struct local;
    return KP_Geodetic_Coord_Calculation(v.model, p, g, &local) < 0 ? v.fail(code::kGeodetic) : 0;
}

/* Plane point and direction of the point and direction states: 0, or +1
 * (code 2) when the direction is perpendicular to the plane's x axis. */
long to_plane(Vars &v) {
    kl_err_struct local;
    if (KP_3D_To_Plane(v.plane.rec.ef_to_plane, v.point.get(), v.dir.get(), &v.plane.rec.point,
                       &v.plane.rec.dir, &local) == 1) {
        v.add(code::kDivisionByZero);
        return 1;
    }
    return 0;
}

/* First detection of an event: the fine step (at most kFineStep) then walks
 * the interval stepped back over, so that the event is located to within one
 * fine step even where the error estimate would let a long step through. */
void begin_fine(Vars &v) {
    v.fine = 1;
    if (v.step > kFineStep) v.step = kFineStep;
}

/* The point and direction states and the epoch of stored point b: in light
 * mode b's coordinates are those of the Roraz-fixed frame of its epoch, and the
 * light travel goes on from there, not from the epoch of the point left. */
void resume_at(Vars &v, const kp_ray_path_point &b) {
    KL_dvcopy(b.pos, 3, v.point.p);
    KL_dvcopy(b.dir, 3, v.dir.p);
    v.time = b.time;
}

/* The trace steps back one stored point (nothing with two or fewer). */
long step_back(Vars &v, kp_raytrace_result *r) {
    if (r->n_path <= 2) return 0;
    v.path_length -= KP_Raytrace_diff_mod(last(v, r).pos, last(v, r, 2).pos);
    resume_at(v, last(v, r, 2));
    --r->n_path;
    const long st = to_plane(v);
    if (geodetic(v, v.point.get(), &v.geod) < 0) return -1;
    v.cur_alt = v.geod.alt;
    return st;
}

/* The tangent summary of a tangent point at distance (straight) and path
 * length from the satellite. */
void tangent_summary(kp_raytrace_result *r, double alt, double dist, double path) {
    r->tangent_summary[0] = {0, alt, 0.0, 0.0};
    r->tangent_summary[1] = {0, dist, 0.0, 0.0};
    r->tangent_summary[2] = {0, path, 0.0, 0.0};
}

/* KL_Tangent_Point of the line (p, d): -1 failed, 1 no tangent point (code 3 of
 * it), 0 found. */
int straight_tangent(Vars &v, const kl_cs_state *p, const kl_cs_state *d, kl_scalar_state *alt,
                     CsState *tp) {
    kl_err_struct local;
    const int st = KL_Tangent_Point(v.model, 0, p, d, alt, tp->get(), &local);
    if (st < 0) return -1;
    if (st == 1) {
        int32_t found = 0;
        if (KL_Check_Err(kTangentPointId, kTangentNoSolution, &local, &found) != 0)
            print_check_failure();
        if (found == 1) return 1;
    }
    return 0;
}

/* A crossing found on the straight line: recorded in crossing k and the path. */
long record_straight(Vars &v, kp_raytrace_result *r, const double *p, const kl_geod_state &g,
                     long k) {
    v.path_length += KP_Raytrace_diff_mod(p, last(v, r).pos);
    kp_ray_path_point pt;
    make_point(v, 0, 1, p, v.dir.p, g, v.path_length, &pt);
    r->crossings[k] = pt;
    r->crossing_recorded = 1;
    if (!append(r, pt)) return v.fail(code::kPathFull), 1;
    ++r->n_crossings;
    return 0;
}

} // namespace

long KP_Raytrace_first_point(Vars &v, kp_raytrace_result *r) {
    v.clear_codes();
    v.done = 0;
    kl_err_struct local;
    if (KP_Plane_Calculation(v.sat, v.look, v.plane.get(), &local) < 0) return v.fail(code::kPlane);
    KL_dvcopy(v.sat->vec.pos, 3, v.point.p);
    KL_dvcopy(v.look->vec.pos, 3, v.dir.p);
    KL_dvnorm(v.dir.p, 3);
    if (geodetic(v, v.point.get(), &v.geod) < 0) return -1;
    kp_ray_path_point sat;
    make_point(v, 0, 0, v.point.p, v.dir.p, v.geod, 0.0, &sat);
    r->first = sat;
    r->n_path = 0;
    append(r, sat);
    v.old_alt = v.geod.alt;
    const double sat_alt = v.geod.alt;
    const long n = v.n();

    kl_scalar_state talt{0, 0, 0, 0};
    CsState tp(RORAZ_FIXED, 0);
    const int t = straight_tangent(v, v.point.get(), v.dir.get(), &talt, &tp);
    if (t < 0) return v.fail(code::kNoTangent);
    auto satellite_as_tangent = [&](int computed) {
        v.add(code::kNoSolution);
        r->tangent_found = 1;
        make_point(v, 0, computed, v.point.p, v.dir.p, v.geod, 0.0, &r->tangent);
        tangent_summary(r, sat_alt, 0.0, 0.0);
    };

    if (sat_alt <= v.top) { // inside the atmosphere
        r->n_crossings = 0;
        v.next = 1;
        if (v.mode == 0 && v.list_enabled == 1)
            while (v.next <= n && v.list[v.next - 1] >= sat_alt)
                ++v.next;
        r->start_done = 1;
        if (t == 1) { // looking up: the satellite is the lowest point
            satellite_as_tangent(1);
            v.descending = 0;
            if (v.mode == 0) --v.next;
            return 1;
        }
        return 0;
    }

    if (t == 1) {
        satellite_as_tangent(0);
        r->start_done = 0;
        KL_dvcopy(v.dir.p, 3, r->exit.dir);
        v.done = 1;
        return 1;
    }
    if (talt.value >= v.top - kMissMargin) { // the line misses the atmosphere
        v.done = 1;
        // Without the list the straight line is traced alone: the caller's
        // requested values stay as they were and no crossing is recorded.
        const int with_list = v.list_enabled == 1;
        kl_err_struct scratch;
        const long st =
            KP_Multi_Inter_Point(v.attitude, &v.atmos, 0, v.sat, v.dir.get(), v.mode, v.list,
                                 with_list ? v.count : 0, v.roraz_flag, r, &scratch);
        r->list_enabled = with_list;
        return st < 0 ? v.fail(code::kMultiInter) : 0;
    }
    r->start_done = 1;
    if (v.light != 0) {
        CsState p1(RORAZ_FIXED, 0), p2(RORAZ_FIXED, 0);
        const kl_scalar_state top{0, v.top, 0.0, 0.0};
        if (KL_Inter_Point(v.model, 0, v.point.get(), v.dir.get(), &top, p1.get(), p2.get(),
                           &local) < 0)
            return v.fail(code::kNoTangent);
        kl_cs_time arrival = v.time;
        if (KP_Rotate_with_light_travel_time(
                v.model, &v.time_id, &v.time, v.point.get(), v.dir.get(), v.plane.get(),
                KP_Raytrace_diff_mod(p1.p, v.point.p), &arrival, &local) < 0)
            return v.fail(code::kLightRotation);
        v.time = arrival;
    }
    kp_ray_plane *pl = v.plane.get();
    if (KP_Atmosphere_Intersection(v.model, &pl->point, &pl->dir, pl, &pl->next_point, &local,
                                   v.top) < 0)
        return v.fail(code::kInconsistent);
    KL_dvcopy(pl->next_point.vec.pos, 3, pl->point.vec.pos);
    KP_Plane_To_3D(pl->plane_to_ef, &pl->point, &pl->dir, v.point.get(), v.dir.get());
    kl_geod_state entry_geod;
    if (geodetic(v, v.point.get(), &entry_geod) < 0) return -1;
    const double entry_dist = KP_Raytrace_diff_mod(v.point.p, v.sat->vec.pos);
    make_point(v, 0, 1, v.point.p, v.dir.p, entry_geod, entry_dist, &r->entry);
    r->n_crossings = 0;
    v.next = 1;
    v.path_length = 0.0;

    if (v.list_enabled == 1) {
        CsState sat_state(RORAZ_FIXED, 0);
        KL_dvcopy(v.sat->vec.pos, 3, sat_state.p);
        for (; v.next <= n; ++v.next) {
            const double value = v.list[v.next - 1];
            if (v.mode == 0) {
                if (value < v.top) break;
                CsState p1(RORAZ_FIXED, 0), p2(RORAZ_FIXED, 0);
                const kl_scalar_state alt{0, value, 0.0, 0.0};
                if (KL_Inter_Point(v.model, 0, sat_state.get(), v.dir.get(), &alt, p1.get(),
                                   p2.get(), &local) != 0)
                    continue;
                kl_geod_state g;
                if (geodetic(v, p1.get(), &g) < 0) return -1;
                g.alt = value;
                const long st = record_straight(v, r, p1.p, g, v.next);
                if (st != 0) return st;
            } else {
                if (r->entry.travel_time < value) break;
                CsState p(RORAZ_FIXED, 0);
                KP_Ray_path_r_interpol_travel_time(sat_state.p, v.look->vec.pos, p.p, 0.0, value);
                kl_geod_state g;
                if (geodetic(v, p.get(), &g) < 0) return -1;
                r->req_alt[v.next].value = g.alt;
                const long st = record_straight(v, r, p.p, g, v.next);
                if (st != 0) return st;
            }
        }
    }
    KL_dvcopy(r->entry.pos, 3, v.point.p);
    v.geod = entry_geod;
    if (!append_current(v, r)) return v.fail(code::kPathFull), 1;
    return 0;
}

long KP_Raytrace_tangent_point(Vars &v, kp_raytrace_result *r) {
    v.clear_codes();
    if (v.fine != 1) {
        // The lowest point lies in either of the last two intervals: the fine
        // walk starts two points back, else it may start past it.
        begin_fine(v);
        long st = step_back(v, r);
        if (st >= 0 && r->n_path > 2) {
            const long st2 = step_back(v, r);
            st = st2 < 0 ? st2 : (st > st2 ? st : st2);
        }
        return st;
    }
    v.descending = 0;
    v.fine = 0;
    if (v.mode == 0 && v.list_enabled == 1) {
        --v.next;
        // Only a list with values can lie wholly below the tangent.
        if (v.next == 0 && v.count > 0) return v.fail(code::kAllBelowTangent);
    }
    r->tangent_found = 1;
    const kp_ray_path_point &t = last(v, r, 2);
    CsState p(RORAZ_FIXED, 0);
    KL_dvcopy(t.pos, 3, p.p);
    kl_geod_state g;
    if (geodetic(v, p.get(), &g) < 0) return -1;
    r->tangent = t;
    r->tangent.side = v.side;
    r->tangent.computed = 1;
    r->tangent.lon = g.lon;
    r->tangent.lat = g.lat;
    r->tangent.alt = g.alt;
    r->tangent.time = v.time;
    tangent_summary(r, g.alt, KP_Raytrace_diff_mod(r->first.pos, t.pos),
                    KP_SPEED_OF_LIGHT * t.travel_time);
    return 0;
}

namespace {

/* Locates a crossing between the last two stored points a and b (already at
 * position p with geodetic g) and records it in crossing record idx; inserts
 * it before b when it lies before b along the ray. */
long place_crossing(Vars &v, kp_raytrace_result *r, const double *p, const kl_geod_state &g,
                    const double *dir, long idx, bool before_b) {
    const kp_ray_path_point b = last(v, r);
    const double d = KP_Raytrace_diff_mod(p, b.pos);
    const double pl = before_b ? v.path_length - d : v.path_length + d;
    kp_ray_path_point pt;
    make_point(v, v.side, 1, p, dir, g, pl, &pt);
    r->crossings[idx] = pt;
    r->crossing_recorded = 1;
    if (r->n_path >= KP_MAX_RAY_PATH) return path_full(v);
    if (before_b) {
        insert_before_last(r, pt);
    } else {
        v.path_length = pl;
        append(r, pt);
    }
    ++r->n_crossings;
    return 0;
}

} // namespace

long KP_Raytrace_downward_ray(Vars &v, kp_raytrace_result *r) {
    v.clear_codes();
    v.stop = 0;
    const long k = v.next, n = v.n();
    if (k < 1 || k > n || v.list_enabled != 1) return 0;
    const bool detect = v.mode == 0 ? (v.list[k - 1] > v.cur_alt && v.descending == 1)
                                    : (last(v, r).travel_time > v.list[k - 1]);
    if (!detect) return 0;
    if (v.fine != 1) {
        begin_fine(v);
        return step_back(v, r);
    }
    v.fine = 0;
    if (r->n_path < 2) return 0;
    const kp_ray_path_point a = last(v, r, 2), b = last(v, r);
    CsState p(RORAZ_FIXED, 0);
    if (v.mode == 0) {
        if (KP_Ray_path_r_interpol_height(a.pos, b.pos, p.p, a.alt, b.alt, v.list[k - 1]) < 0)
            return v.fail(code::kGeodetic);
    } else {
        KP_Ray_path_r_interpol_travel_time(a.pos, a.dir, p.p, a.travel_time, v.list[k - 1]);
    }
    kl_geod_state g;
    if (geodetic(v, p.get(), &g) < 0) return -1;
    // Going down, a crossing above b lies before it; going up, one below it.
    const bool before_b =
        (g.alt > b.alt && v.descending == 1) || (g.alt < b.alt && v.descending == 0) || v.mode == 1;
    if (v.mode == 1) r->req_alt[k].value = g.alt;
    const long st = place_crossing(v, r, p.p, g, a.dir, k, before_b);
    if (st != 0) return st;
    ++v.next;
    return 0;
}

long KP_Raytrace_upward_ray(Vars &v, kp_raytrace_result *r) {
    v.clear_codes();
    v.stop = 0;
    const long k = v.next, n = v.n();
    if (v.mode != 0 || v.list_enabled != 1 || k < 1 || k > n || v.descending != 0) return 0;
    if (!(v.cur_alt > v.list[k - 1])) return 0;
    if (v.fine != 1 && v.roraz_hit != 1) {
        begin_fine(v);
        return step_back(v, r);
    }
    v.fine = 0;
    v.roraz_hit = 0;
    if (r->n_path < 2) return 0;
    const kp_ray_path_point a = last(v, r, 2), b = last(v, r);
    CsState p(RORAZ_FIXED, 0);
    if (KP_Ray_path_r_interpol_height(a.pos, b.pos, p.p, a.alt, b.alt, v.list[k - 1]) < 0)
        return v.fail(code::kGeodetic);
    kl_geod_state g;
    if (geodetic(v, p.get(), &g) < 0) return -1;
    if (g.alt < 0.0) g.alt = 0.0;
    const long st = place_crossing(v, r, p.p, g, a.dir, 2 * n + 1 - k, b.alt > g.alt);
    if (st != 0) return st;
    --v.next;
    return 0;
}

long KP_Raytrace_ray_leaves_atmos(Vars &v, kp_raytrace_result *r) {
    v.clear_codes();
    v.stop = 0;
    if (!(v.cur_alt > v.top)) return 0;
    if (!append_current(v, r)) return path_full(v);
    r->exit = last(v, r);
    const long n = v.n();
    if (v.list_enabled == 1) {
        kl_err_struct local;
        if (v.mode == 0) {
            while (v.next >= 1 && v.next <= n && v.list[v.next - 1] > v.top) {
                const long k = v.next;
                CsState p1(RORAZ_FIXED, 0), p2(RORAZ_FIXED, 0);
                const kl_scalar_state alt{0, v.list[k - 1], 0.0, 0.0};
                if (KL_Inter_Point(v.model, 0, v.point.get(), v.dir.get(), &alt, p1.get(), p2.get(),
                                   &local) != 1)
                    break;
                kl_geod_state g;
                if (geodetic(v, p1.get(), &g) < 0) return -1;
                g.alt = v.list[k - 1];
                r->crossing_recorded = 1;
                v.path_length += KP_Raytrace_diff_mod(p1.p, last(v, r).pos);
                make_point(v, v.side, 1, p1.p, v.dir.p, g, v.path_length,
                           &r->crossings[2 * n + 1 - k]);
                if (r->n_path >= KP_MAX_RAY_PATH - 1) return path_full(v);
                append(r, r->crossings[2 * n + 1 - k]);
                ++r->n_crossings;
                --v.next;
            }
        } else {
            while (v.next >= 1 && v.next <= n && v.list[v.next - 1] > r->exit.travel_time) {
                const long k = v.next;
                CsState p(RORAZ_FIXED, 0);
                KP_Ray_path_r_interpol_travel_time(r->exit.pos, r->exit.dir, p.p,
                                                   r->exit.travel_time, v.list[k - 1]);
                kl_geod_state g;
                if (geodetic(v, p.get(), &g) < 0) return -1;
                r->crossing_recorded = 1;
                r->req_alt[k].value = g.alt;
                make_point(v, v.side, 1, p.p, v.dir.p, g,
                           r->exit.path_length + KP_Raytrace_diff_mod(p.p, r->exit.pos),
                           &r->crossings[k]);
                if (!append(r, r->crossings[k])) return path_full(v);
                ++r->n_crossings;
                ++v.next;
            }
        }
    }
    v.stop = 1;
    return 0;
}

namespace {

/* The point where the chord leaves the ellipsoid (plane's current point) as
 * the point state and geodetic record, moved on along the chord until it lies
 * above the ellipsoid. A grazing chord meets it at an angle of ~sqrt(2 depth /
 * a) (2e-5 rad for a millimetre deep), so its far intersection lies below 0 by
 * the rounding of the geodetic series (1e-9 m): it would be met again as a new
 * contact, and the index function refuses it as the start of the next step.
 * From 1 mm on, doubled, up to kChordBeyondMax. */
long leave_chord(Vars &v) {
    kp_ray_plane *pl = v.plane.get();
    double t = kChordBeyond;
    for (;;) {
        KP_Plane_To_3D(pl->plane_to_ef, &pl->point, &pl->dir, v.point.get(), v.dir.get());
        if (geodetic(v, v.point.get(), &v.geod) < 0) return -1;
        if (v.geod.alt > 0.0 || t > kChordBeyondMax) return 0;
        pl->point.vec.pos[1] += t;
        pl->point.vec.pos[3] += t * pl->dir.vec.pos[3];
        t *= 2.0;
    }
}

/* The ray passes through the Roraz as a straight chord from the contact point
 * (the point state): its tangent point (altitude 0 or below) becomes the ray's,
 * and the ray goes on from where the chord leaves the ellipsoid (plane's current
 * point, point state and geodetic record). pass_from is the point whose
 * direction carries the chord. 0, +1 (path full) or -1. */
long pass_through(Vars &v, kp_raytrace_result *r) {
    v.descending = 0;
    v.side = 1;
    r->roraz_crossed = 1;
    kl_scalar_state talt{0, 0, 0, 0};
    CsState tp(RORAZ_FIXED, 0);
    if (straight_tangent(v, v.point.get(), v.dir.get(), &talt, &tp) != 0)
        return v.fail(code::kNoTangent);
    kl_geod_state tg;
    if (geodetic(v, tp.get(), &tg) < 0) return -1;
    tg.alt = -std::fabs(tg.alt);
    r->tangent_found = 1;
    v.path_length += KP_Raytrace_diff_mod(v.point.p, tp.p);
    make_point(v, 1, 1, tp.p, v.dir.p, tg, v.path_length, &r->tangent);
    tangent_summary(r, tg.alt, KP_Raytrace_diff_mod(r->first.pos, tp.p), v.path_length);
    if (!append(r, r->tangent)) return path_full(v);
    if (v.mode == 0 && v.list_enabled == 1) --v.next;
    kp_ray_plane *pl = v.plane.get();
    kl_err_struct local;
    if (to_plane(v) < 0 ||
        KP_Cross_Roraz(v.model, &pl->point, &pl->dir, pl, 1, &pl->next_point, &local) < 0)
        return v.fail(code::kNoRorazCrossing);
    KL_dvcopy(pl->next_point.vec.pos, 3, pl->point.vec.pos);
    if (leave_chord(v) < 0) return -1;
    if (v.mode == 1 && v.list_enabled == 1) {
        const double tt =
            (v.path_length + KP_Raytrace_diff_mod(v.point.p, tp.p)) / KP_SPEED_OF_LIGHT;
        while (v.next >= 1 && v.next <= v.n() && v.list[v.next - 1] < tt)
            ++v.next;
    }
    return 0;
}

/* The contact of the straight ray from the plane's current point with the
 * ellipsoid: the point state, geodetic record and the result's Roraz point.
 * before_last: the last stored point lies beyond the contact (an accepted step
 * that ended below the ellipsoid), so the path length and epoch go back. */
long locate_contact(Vars &v, kp_raytrace_result *r, bool before_last = false) {
    kp_ray_plane *pl = v.plane.get();
    kl_err_struct local;
    if (KP_Cross_Roraz(v.model, &pl->point, &pl->dir, pl, 0, &pl->next_point, &local) < 0)
        return v.fail(code::kNoRorazCrossing);
    KL_dvcopy(pl->next_point.vec.pos, 3, pl->point.vec.pos);
    KP_Plane_To_3D(pl->plane_to_ef, &pl->point, &pl->dir, v.point.get(), v.dir.get());
    if (geodetic(v, v.point.get(), &v.geod) < 0) return -1;
    const double d = (before_last ? -1.0 : 1.0) * KP_Raytrace_diff_mod(v.point.p, last(v, r).pos);
    v.path_length += d;
    if (v.light != 0) v.time.time += d / KP_SPEED_OF_LIGHT / 86400.0;
    make_point(v, v.side, 1, v.point.p, v.dir.p, v.geod, v.path_length, &r->roraz);
    return 0;
}

/* Altitudes still ahead of a descending ray that meets the Roraz on the fine
 * step: placed on the extension beyond the current point (stored once more) of
 * the segment of the last two distinct stored points. 0, +1 (path full), -1. */
long place_altitudes_at_contact(Vars &v, kp_raytrace_result *r) {
    bool stored = false;
    const long n = v.n();
    while (v.next >= 1 && v.next <= n && v.descending == 1 && v.cur_alt > v.list[v.next - 1]) {
        if (!stored) {
            if (!append_current(v, r)) return path_full(v);
            stored = true;
        }
        long ia = r->n_path - 2;
        while (ia >= 0 && KP_Raytrace_diff_mod(r->path[ia].pos, v.point.p) == 0.0)
            --ia;
        if (ia < 0) break;
        const kp_ray_path_point a = r->path[ia];
        CsState p(RORAZ_FIXED, 0);
        if (KP_Ray_path_r_interpol_height(a.pos, v.point.p, p.p, a.alt, v.cur_alt,
                                          v.list[v.next - 1]) < 0)
            break;
        kl_geod_state g;
        if (geodetic(v, p.get(), &g) < 0) return -1;
        v.path_length += KP_Raytrace_diff_mod(p.p, last(v, r).pos);
        kp_ray_path_point pt;
        make_point(v, v.side, 1, p.p, v.dir.p, g, v.path_length, &pt);
        r->crossings[v.next] = pt;
        r->crossing_recorded = 1;
        if (!append(r, pt)) return path_full(v);
        ++r->n_crossings;
        ++v.next;
    }
    return 0;
}

/* Requested times reached before the contact with the Roraz (the result's Roraz
 * point, met on the fine step): on the straight segment from the last stored
 * point to the contact (at most a fine step), at the distance the time gives,
 * so that the crossing's path length is its travel time's. 0, +1, -1. */
long place_times_at_contact(Vars &v, kp_raytrace_result *r) {
    const long n = v.n();
    const kp_ray_path_point a = last(v, r);
    double d[4];
    for (int i = 1; i <= 3; ++i)
        d[i] = r->roraz.pos[i] - a.pos[i];
    if (!(KL_dvmag(d, 3) > 0.0)) return 0;
    while (v.next >= 1 && v.next <= n && v.list[v.next - 1] < r->roraz.travel_time) {
        const long k = v.next;
        const double tk = std::max(v.list[k - 1], a.travel_time);
        CsState p(RORAZ_FIXED, 0);
        KP_Ray_path_r_interpol_travel_time(a.pos, d, p.p, a.travel_time, tk);
        kl_geod_state g;
        if (geodetic(v, p.get(), &g) < 0) return -1;
        r->req_alt[k].value = g.alt;
        make_point(v, v.side, 1, p.p, a.dir, g, tk * KP_SPEED_OF_LIGHT, &r->crossings[k]);
        r->crossing_recorded = 1;
        if (!append(r, r->crossings[k])) return path_full(v);
        ++r->n_crossings;
        ++v.next;
    }
    return 0;
}

} // namespace

long KP_Raytrace_ray_under_roraz(Vars &v, kp_raytrace_result *r) {
    v.clear_codes();
    v.stop = 0;
    if (!(v.cur_alt < 0.0)) return 0;
    if (v.fine != 1) {
        begin_fine(v);
        const long st = step_back(v, r);
        // This step runs after the old altitude was taken from the point below
        // the ellipsoid: the next rise is measured from the point stepped back
        // to, else the first fine point reads as a tangent point.
        v.old_alt = v.geod.alt;
        return st;
    }
    v.fine = 0;
    if (r->n_path < 1) return 0;
    // The last stored point lies below the ellipsoid, the one before it above:
    // the contact lies ahead of that one, behind the last.
    const kp_ray_path_point &a = last(v, r, r->n_path >= 2 ? 2 : 1);
    KL_dvcopy(a.pos, 3, v.point.p);
    KL_dvcopy(a.dir, 3, v.dir.p);
    to_plane(v);
    if (locate_contact(v, r, r->n_path >= 2) < 0) return -1;
    if (v.roraz_flag == 1) {
        r->exit = r->roraz;
        v.stop = 1;
        return 0;
    }
    r->roraz.side = 1;
    const long st = pass_through(v, r);
    if (st != 0) return st;
    if (!append_current(v, r)) return path_full(v);
    v.old_alt = v.geod.alt;
    return 0;
}

long KP_Raytrace_ray_next_point(Vars &v, kp_raytrace_result *r) {
    v.clear_codes();
    v.stop = 0;
    kp_ray_plane *pl = v.plane.get();
    kl_err_struct local;
    if (v.light != 0) {
        kl_cs_time arrival = v.time;
        if (KP_Rotate_with_light_travel_time(v.model, &v.time_id, &v.time, v.point.get(),
                                             v.dir.get(), pl, v.step, &arrival, &local) < 0)
            return v.fail(code::kLightRotation);
        v.time = arrival;
    }
    const double x0 = pl->point.vec.pos[1];
    kl_err_struct rk;
    const long st =
        KP_Rkqs(v.model, &v.atmos, &pl->point, &pl->dir, pl->plane_to_ef, pl->ef_to_plane,
                v.frequency, v.fine, &v.step, v.index_fn, &pl->next_point, &pl->next_dir,
                v.point.get(), v.dir.get(), &v.geod, &rk);
    if (st >= 0) {
        // A step that leaves x where it was would repeat for ever.
        if (!(pl->next_point.vec.pos[1] != x0) || !std::isfinite(pl->next_point.vec.pos[1]))
            return v.fail(code::kRungeKutta);
        KL_dvcopy(pl->next_point.vec.pos, 3, pl->point.vec.pos);
        KL_dvcopy(pl->next_dir.vec.pos, 3, pl->dir.vec.pos);
        if (v.step > kMaxStep) v.step = kMaxStep;
        return 0;
    }
    int32_t found = 0;
    if (KP_Check_Err(kRkqsId, kRkqsNegativeAltitude, &rk, &found) != 0) print_check_failure();
    if (found != 1) return v.fail(code::kRungeKutta);

    bool fine_contact = false;
    if (v.list_enabled != 1) {
        v.fine = 0;
        v.roraz_hit = 1;
    } else if (v.fine != 1) {
        begin_fine(v);
        if (r->n_path > 2) { // back two points: the next turn stores the second-to-last again
            resume_at(v, last(v, r, 2));
            v.path_length -= KP_Raytrace_diff_mod(last(v, r).pos, last(v, r, 3).pos);
            r->n_path -= 2;
            to_plane(v);
            if (geodetic(v, v.point.get(), &v.geod) < 0) return -1;
            v.cur_alt = v.geod.alt;
            v.tangent_enabled = 0;
        }
        return 0;
    } else {
        v.fine = 0;
        fine_contact = true;
        if (v.mode == 0) {
            const long st = place_altitudes_at_contact(v, r);
            if (st != 0) return st;
        }
        v.roraz_hit = 1;
    }
    if (locate_contact(v, r) < 0) return -1;
    if (fine_contact && v.mode == 1) {
        const long st = place_times_at_contact(v, r);
        if (st != 0) return st;
    }
    if (v.roraz_flag == 1 && fine_contact) {
        r->exit = r->roraz;
        v.stop = 1;
        return 0;
    }
    return pass_through(v, r);
}

} // namespace kelvo::kp

using namespace kelvo;
using namespace kelvo::kp;

namespace {

namespace code = raytrace_ref;

bool finite3(const double *p) {
    return p && std::isfinite(p[1]) && std::isfinite(p[2]) && std::isfinite(p[3]);
}

} // namespace

extern "C" {

long KP_Raytrace_initial_checks(kp_attitude_id *attitude_id, int mode, long count,
                                const double *list, long roraz_flag, long *out_code) {
    if (!kp_attitude_init_status(attitude_id)) return *out_code = code::kAttitudeNotInit, -1;
    if (count > KP_MAX_LIST_VALUES || (count > 0 && !list))
        return *out_code = code::kTooManyValues, -1;
    if (count != 1)
        for (long i = 1; i < count; ++i) {
            if (mode == 0 && list[i] > list[i - 1]) return *out_code = code::kNotDescending, 1;
            if (mode == 1 && list[i] < list[i - 1]) return *out_code = code::kNotAscending, 1;
        }
    if (static_cast<unsigned long>(roraz_flag) > 1UL) return *out_code = code::kRorazFlag, -1;
    return 0;
}

long KP_Raytrace_Mul_Ref(kp_attitude_id *attitude_id, kp_atmos_id atmos_id,
                         kp_refr_index_fn index_fn, const kl_cs_state *sat, const kl_cs_state *dir,
                         int list_enabled, double frequency, int mode, const double *list,
                         long count, long roraz_flag, kp_raytrace_result *result,
                         kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(code::kId, err, nullptr, 0, &ctx);
    long c = 0;
    const long chk = KP_Raytrace_initial_checks(attitude_id, mode, count, list, roraz_flag, &c);
    if (chk < 0) return KP_Store_function_error(&ctx, c, nullptr), -1;
    if (chk > 0) KP_Store_function_error(&ctx, c, nullptr);
    if (!result || !result->path || !sat || !dir || !index_fn || !finite3(sat->vec.pos) ||
        !finite3(dir->vec.pos) || KL_dvmag(sat->vec.pos, 3) == 0.0 ||
        KL_dvmag(dir->vec.pos, 3) == 0.0) {
        KP_Store_function_error(&ctx, code::kPlane, nullptr);
        return -1;
    }

    RaytraceVars v;
    v.attitude = attitude_id;
    v.atmos = atmos_id;
    v.index_fn = index_fn;
    v.sat = sat;
    v.look = dir;
    v.list_enabled = list_enabled;
    v.frequency = frequency;
    v.mode = mode;
    v.list = list;
    v.count = count;
    v.roraz_flag = roraz_flag;

    // Set-up. One default model serves the whole trace when the attitude has none.
    const kl_model_id att_model = kp_attitude_get_model_id(attitude_id);
    LocalModel model(&att_model);
    model.slot<void>(KL_MODEL_RORAZ);
    v.model = model.handle();
    v.time_id = kp_attitude_get_time_id(attitude_id);
    kl_err_struct scratch;
    KP_Get_light_propagation_model(v.model, &v.atmos, 0, &v.light, &scratch);
    const auto *att = static_cast<const kp_attitude_rec *>(attitude_id->id);
    v.time = kl_cs_time{static_cast<int>(KL_Time_ref_enum_to_Time_enum(att->time_ref)),
                        KL_CS_MJD2000, att->epoch};
    const long n = v.n();
    const double minus[3] = {-1.0, -1.0, -1.0}, zero[3] = {0.0, 0.0, 0.0};
    for (long k = 0; k <= 2 * n; ++k)
        KP_Ray_path_set_path_pt(0, 0, 0, minus, zero, 0, 0, 0, zero, zero, zero, -1.0, 0.0, -1.0,
                                0.0, v.time, 1, &result->crossings[k]);
    result->deriv = 0;
    result->frame = RORAZ_FIXED;
    result->start_done = 0;
    result->roraz_crossed = 0;
    result->tangent_found = 0;
    result->list_enabled = list_enabled == 1 ? 1 : 0;
    result->crossing_recorded = 0;
    if (list_enabled == 1)
        for (long k = 1; k <= n; ++k)
            (mode == 0 ? result->req_alt : result->req_time)[k].value = list[k - 1];
    v.top = index_fn == KP_Std_Ind_Ref ? kStdTop : kUserTop;

    // Codes of a step: each stored; an error ends the call.
    auto store = [&](long st) {
        if (st == 0) return 0L;
        for (int i = 0; i < v.n_codes; ++i)
            if (KP_Store_function_error(&ctx, v.codes[i], nullptr) < 0) return -1L;
        return st < 0 ? -1L : 0L;
    };

    long st = KP_Raytrace_first_point(v, result);
    if (store(st) < 0) return -1;
    if (v.done) return st;
    v.cur_alt = v.geod.alt;
    if (result->n_path >= KP_MAX_RAY_PATH) {
        KP_Store_function_error(&ctx, code::kPathFull, nullptr);
        return 1;
    }
    using Step = long (*)(RaytraceVars &, kp_raytrace_result *);
    for (;;) {
        if (v.top > v.old_alt && std::fabs(v.cur_alt - result->first.alt) > 1e-300 &&
            !append_current(v, result)) {
            KP_Store_function_error(&ctx, code::kPathFull, nullptr);
            return 1;
        }
        v.stop = 0;
        if (v.cur_alt > v.old_alt && v.descending == 1 && v.tangent_enabled == 1 &&
            store(KP_Raytrace_tangent_point(v, result)) < 0)
            return -1;
        const Step steps[] = {KP_Raytrace_downward_ray, KP_Raytrace_upward_ray, nullptr,
                              KP_Raytrace_ray_under_roraz, KP_Raytrace_ray_next_point};
        for (Step s : steps) {
            v.stop = 0;
            if (!s) {
                v.old_alt = v.geod.alt;
                s = KP_Raytrace_ray_leaves_atmos;
            }
            st = s(v, result);
            if (store(st) < 0) return -1;
            if (v.stop) return st;
        }
        v.cur_alt = v.geod.alt;
        if (result->n_path >= KP_MAX_RAY_PATH) {
            KP_Store_function_error(&ctx, code::kPathFull, nullptr);
            return 1;
        }
    }
}

long KP_Raytrace_Ref(kp_attitude_id *attitude_id, kp_atmos_id atmos_id, kp_refr_index_fn index_fn,
                     const kl_cs_state *sat, const kl_cs_state *dir, int list_enabled,
                     double frequency, double altitude, kp_raytrace_result *result,
                     kl_err_struct *err) {
    const double list[1] = {altitude};
    return KP_Raytrace_Mul_Ref(attitude_id, atmos_id, index_fn, sat, dir, list_enabled, frequency,
                               0, list, 1, 0, result, err);
}

} // extern "C"
