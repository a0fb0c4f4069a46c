/*
 * The zone-visibility driver: prepares one swath template for the zone's
 * projection (radians, a 1e-10 degree offset off the zone's vertices and
 * sides, projected pieces in the gnomonic projection), splits the orbit range
 * into groups and runs, and hands the zone to the whole-Roraz rule or to the
 * point or multi-point swath pass.
 */
#include "kv_zone_vis.h"

#include "kl_math.h"
#include "kv_geometry.h"
#include "kv_lists.h"
#include "kv_segments.h"
#include "zone_vis/zone_vis_ids.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

namespace {

namespace ids = kelvo::kv::zone_vis_time;

/* Shifts the template off the zone: a zone vertex or side that lies exactly on
 * a swath point or line (a whole-degree grid on both, typically) would give a
 * crossing at a segment end, where the tests are undecided. Degrees. */
constexpr double kSwathOffsetDeg = 1e-10;

/* Merges a callee's structure into the caller's; one left empty has no
 * function ID yet and adds nothing. */
void merge_err(const kv_err_struct *src, kv_err_struct *dst) {
    if (src->count > 0 && KV_Add_Err(src, dst) != 0)
        std::printf("!!! Error in a error handling function\n");
}

/* One span record per swath line with its x and y arrays of W points, owned
 * here for the duration of the call. */
struct Spans {
    std::vector<kv_swath_span> rec;
    std::vector<double> xy;
    bool make(long lines, long W) {
        try {
            rec.assign(static_cast<size_t>(lines), kv_swath_span{});
            xy.assign(static_cast<size_t>(2 * lines * W), 0.0);
        } catch (const std::bad_alloc &) {
            return false;
        }
        for (long i = 0; i < lines; ++i) {
            rec[i].x = xy.data() + 2 * i * W;
            rec[i].y = rec[i].x + W;
        }
        return true;
    }
};

/* A template the driver can walk: lines of points_per_line finite points and a
 * positive step. */
bool template_usable(const kd_stf_rec *stf) {
    if (!stf->line || stf->num_lines < 1 || stf->points_per_line < 1 || !std::isfinite(stf->step) ||
        stf->step <= 0.0 || stf->num_lines > LONG_MAX / 2 / stf->points_per_line)
        return false;
    for (long i = 0; i < stf->num_lines; ++i) {
        const kd_stf_line &l = stf->line[i];
        if (l.num_points != stf->points_per_line || !l.point) return false;
        for (long j = 0; j < l.num_points; ++j)
            if (!std::isfinite(l.point[j][0]) || !std::isfinite(l.point[j][1])) return false;
    }
    return true;
}

/* A prepared zone: whole Roraz (0 or -1 points), or its points with their
 * side records, in one of the two projections. */
bool zone_usable(const kd_zone_rec *zone, const kv_zone_side *sides) {
    if (zone->num_points == 0 || zone->num_points == -1) return true;
    if (zone->num_points < 1 || !zone->point) return false;
    if (zone->num_points > 1 && !sides) return false;
    return zone->zone_type != KD_ZONE_LINE || zone->num_points >= 2;
}

/* Degrees with the offset to radians, points then the envelopes of the pieces;
 * the centres of the gnomonic pieces are their line's middle point. */
void to_radians(kd_stf_rec *stf, kv_swath_span *spans, long projection) {
    for (long i = 0; i < stf->num_lines; ++i)
        for (long j = 0; j < stf->points_per_line; ++j)
            for (double &v : stf->line[i].point[j])
                v = KL_to_rad(v);
    for (long i = 0; i + 1 < stf->num_lines; ++i)
        for (double *v : {&spans[i].lon_env[0], &spans[i].lon_env[1], &spans[i].lat_env[0],
                          &spans[i].lat_env[1]})
            *v = KL_to_rad(*v);
    if (projection != 1) return;
    const long m = (stf->points_per_line - 1) / 2;
    for (long i = 0; i + 1 < stf->num_lines; ++i) {
        spans[i].centre[0] = stf->line[i].point[m][0];
        spans[i].centre[1] = stf->line[i].point[m][1];
    }
}

/* Projects piece i about its centre: line i's points but the middle one in
 * place, line i+1's into span i+1's x and y. A point swath keeps its points
 * geographic: its one point per line is the middle point of the line, and the
 * repairs find the track's reference point there. 0, or -1 when a projection
 * fails. */
long project_piece(kd_stf_rec *stf, kv_swath_span *spans, long i) {
    const long W = stf->points_per_line, m = (W - 1) / 2;
    const double *c = spans[i].centre;
    kv_err_struct local{};
    double xy[2], cosc;
    for (long j = 0; j < W && W > 1; ++j) {
        if (j == m) continue;
        double *p = stf->line[i].point[j];
        if (KV_Gnom2Rect(c, p, xy, &cosc, &local) < 0) return -1;
        p[0] = xy[0];
        p[1] = xy[1];
    }
    for (long j = 0; j < W; ++j) {
        if (KV_Gnom2Rect(c, stf->line[i + 1].point[j], xy, &cosc, &local) < 0) return -1;
        spans[i + 1].x[j] = xy[0];
        spans[i + 1].y[j] = xy[1];
    }
    return 0;
}

} // namespace

extern "C" {

long KV_Zone_vis_time(ko_orbit_id *orbit_id, long *start_orbit, long *stop_orbit, kd_stf_rec *stf,
                      kd_zone_rec *zone, kv_zone_side *sides, kv_zone_bounds *bounds,
                      kv_interval_list *intervals, kv_err_struct *errors) {
    if (!errors) return -1;
    kv_err_data ctx;
    long vec[ids::kWords];
    KV_Init_err_data(ids::kId, errors, vec, ids::kWords, &ctx);
    auto fail = [&](long code) {
        KV_Free_intervals(intervals);
        if (code >= 0) KV_Store_function_error(&ctx, code, nullptr);
        return -1L;
    };
    if (!intervals) return KV_Store_function_error(&ctx, ids::kSegmentsMemory, nullptr);

    // Orbit ids of modes without orbit class (SP3 and OEM orbit files, modes
    // 39 and 42) lack the orbital changes that the class-0 rules would read:
    // refused.
    if (!orbit_id || !KO_Orbit_id_record(orbit_id)) return fail(ids::kOrbitId);
    long cls = KV_ORBIT_CLASS_OSF;
    if (KV_Get_orbit_type(orbit_id, &cls) != 0) return fail(ids::kInitMode);
    if (!start_orbit) return fail(ids::kStartNegative);
    if (!stop_orbit) return fail(ids::kStartAfterStop);
    if (!stf || !template_usable(stf)) return fail(ids::kSwathTemplate);
    if (!zone || !bounds || !zone_usable(zone, sides)) return fail(ids::kZonePoints);
    if (zone->projection != 1 && zone->projection != 2) return fail(ids::kProjection);
    const long projection = zone->projection;
    const long start = *start_orbit, stop = *stop_orbit;
    // Without repeat cycle an empty range has no error of its own: say so
    // rather than fail on a negative capacity.
    if (cls != KV_ORBIT_CLASS_OSF && stop < start) return fail(ids::kStartAfterStop);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    kl_model_id model_id = ko_orbit_get_model_id(orbit_id);

    const long C = cls == KV_ORBIT_CLASS_OSF ? stf->cycle_length : KV_NO_REPEAT_CYCLE;
    if (stf->swath_type != 0) return fail(ids::kSwathType);

    const long lines = stf->num_lines, W = stf->points_per_line;
    for (long i = 0; i < lines; ++i)
        for (long j = 0; j < W; ++j) {
            stf->line[i].point[j][0] += kSwathOffsetDeg;
            stf->line[i].point[j][1] += kSwathOffsetDeg;
        }
    Spans spans;
    if (!spans.make(lines, W)) return fail(ids::kSwathMemory);
    long code = 0;
    if (KV_Get_Swath_MinMax(projection, stf, spans.rec.data(), &code) < 0)
        return fail(ids::kMemory);
    to_radians(stf, spans.rec.data(), projection);

    long status = 0, n_orbits = 0, n_runs = 0, n_groups = 0;
    {
        kv_err_struct local{};
        const long g = KV_Get_Orbit_groups(orbit_id, cls, start, stop, C, &n_orbits, &n_runs,
                                           &n_groups, &local);
        merge_err(&local, errors);
        if (g < 0) return fail(-1);
        if (g > 0) status = 1;
    }

    if (zone->num_points == 0 || zone->num_points == -1) {
        KV_Free_intervals(intervals);
        kv_err_struct local{};
        const long r = KV_WordZone_Vistime(&model_id, &time_id, orbit_id, cls, n_orbits, start,
                                           stop, C, stf, intervals, &local);
        merge_err(&local, errors);
        return r < 0 ? fail(-1) : status;
    }

    if (projection == 1)
        for (long i = 0; i + 1 < lines; ++i)
            if (project_piece(stf, spans.rec.data(), i) != 0) return fail(ids::kGnomonic);

    const bool per_orbit = cls == KV_ORBIT_CLASS_PREDICTED || cls == KV_ORBIT_CLASS_TLE ||
                           cls == KV_ORBIT_CLASS_PRECISE;
    if ((per_orbit && n_orbits > LONG_MAX / 50) || (!per_orbit && C > LONG_MAX / 2))
        return fail(ids::kSegmentsMemory);
    const long capacity = per_orbit ? 50 * n_orbits : 2 * C;
    KV_Free_intervals(intervals);
    if (KV_Allocate_intervals(capacity, intervals, 8) != 0) return fail(ids::kSegmentsMemory);

    kv_err_struct local{};
    const bool point_swath = W == 1;
    auto pass = point_swath ? KV_Point_swath_inters : KV_Multi_point_swath_inters;
    const long r = pass(orbit_id, &model_id, &time_id, zone, sides, bounds, stf, spans.rec.data(),
                        &start, &n_orbits, &n_runs, &n_groups, intervals, &local);
    if (r < 0) {
        KV_Free_intervals(intervals);
        merge_err(&local, errors);
        return fail(point_swath ? ids::kPoint : ids::kMultiPoint);
    }
    merge_err(&local, errors);
    return status;
}

} // extern "C"
