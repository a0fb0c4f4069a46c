/*
 * The point-swath pass: the ground track of one point per line against a line
 * or polygon zone over the first repeat cycle of each group, copied to the
 * later orbits, repaired into alternating instants and paired into intervals.
 */
#include "kv_zone_vis.h"

#include "kelvo_data_handling.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "kelvo_orbit_to_time.h"
#include "kv_geometry.h"
#include "kv_lists.h"
#include "kv_segments.h"
#include "zone_vis/pass_common.h"
#include "zone_vis/zone_vis_ids.h"

namespace {

namespace ids = kelvo::kv::zone_vis_time;

// Positive when b points to the left of a: a = (1, 0) and b = (0, 1) give 1. The pass uses only
// the sign.
double cross(const double a[2], const double b[2]) {
    return a[0] * b[1] - a[1] * b[0];
}

/* The crossing of the track of piece i with zone segment P0P1 (longitudes less
 * lambda): 1 with fraction t and the directions of the zone segment and the
 * track, 0 without, -1 when the gnomonic test fails. */
int track_crossing(const kd_stf_rec *stf, const kv_swath_span *spans, long projection, long i,
                   const double *P0, const double *P1, double lambda, double *t, double dz[2],
                   double ds[2]) {
    // The zone is moved into the template's longitude frame, so one set of swath lines serves
    // every orbit.
    const double A[2] = {P0[0] - lambda, P0[1]}, B[2] = {P1[0] - lambda, P1[1]};
    if (projection == 2) {
        const double *a = stf->line[i].point[0];
        const double *b = stf->line[i + 1].point[0];
        double u = 0.0;
        // t is the fraction along the track from line i to line i + 1, which the caller turns into
        // time; u, the fraction along the zone segment, is not used.
        if (!KV_Test_rect_inters(t, &u, a[0], a[1], b[0], b[1], A[0], A[1], B[0], B[1])) return 0;
        KV_Get_UTest(P0, P1, dz, lambda);
        KV_Get_UTest(a, b, ds, 0.0);
        return 1;
    }
    // The plane is centred on line i's point, which is therefore the origin, and spans[i + 1]
    // holds the next point in that same plane. The track direction is then simply `next`.
    const double origin[2] = {0.0, 0.0};
    const double next[2] = {spans[i + 1].x[0], spans[i + 1].y[0]};
    double pa[2], pb[2];
    int flag = 0;
    if (KV_Test_Gnom_Inters(spans[i].centre, A, B, origin, next, pa, pb, &flag, t) != 0) return -1;
    if (!flag) return 0;
    dz[0] = pb[0] - pa[0];
    dz[1] = pb[1] - pa[1];
    ds[0] = next[0];
    ds[1] = next[1];
    return 1;
}

/* The interval reduced to its middle instant, through UTC times. */
long middle_instant(ko_orbit_id *orbit_id, kv_interval *iv) {
    long ref = 1, ierr[1];
    double t0, t1;
    if (ko_orbit_to_time(orbit_id, &iv->start.orbit, &iv->start.seconds, &iv->start.microseconds,
                         &ref, &t0, ierr) < 0 ||
        ko_orbit_to_time(orbit_id, &iv->stop.orbit, &iv->stop.seconds, &iv->stop.microseconds, &ref,
                         &t1, ierr) < 0)
        return -1;
    double mid = 0.5 * (t0 + t1);
    kv_orbit_instant m{};
    if (ko_time_to_orbit(orbit_id, &ref, &mid, &m.orbit, &m.seconds, &m.microseconds, ierr) < 0)
        return -1;
    iv->start = m;
    iv->stop = m;
    return 0;
}

} // namespace

extern "C" {

// Each orbit to copy takes the instants of the orbit at the same place in the first cycle. With
// cycle_length 10, orbit 1023 and since_start 23, the integer division gives 2, so r = 1023 - 20 =
// 1003. Each list must be in orbit order, because the scan ends at the first orbit beyond r.
long KV_Visibility_duplication(long cycle_length, kv_instant_list *on, kv_instant_list *off,
                               long n_copy, const kv_orbit_entry *copy) {
    for (long c = 0; c < n_copy; ++c) {
        const long o = copy[c].orbit;
        const long r = o - (copy[c].since_start / cycle_length) * cycle_length;
        for (kv_instant_list *l : {on, off}) {
            // The count is taken before anything is appended, so the scan does not walk over its
            // own copies.
            const long n = l->count;
            for (long q = 0; q < n && l->instant[q].orbit <= r; ++q) {
                if (l->instant[q].orbit != r) continue;
                kv_orbit_instant x = l->instant[q];
                x.orbit = o;
                if (KV_Instants_add(&x, l) != 0) return -1;
            }
        }
    }
    return 0;
}

// Returns 0, or -1 with a code stored in `err`. `out` supplies the capacity at the start and is
// filled only once the instants have been ordered and checked, so earlier failures leave its
// intervals alone.
long KV_Point_swath_inters(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                           const kd_zone_rec *zone, const kv_zone_side *sides,
                           const kv_zone_bounds *bounds, const kd_stf_rec *stf,
                           const kv_swath_span *spans, const long *start_orbit,
                           const long *num_orbits, const long *num_runs, const long *num_groups,
                           kv_interval_list *out, kv_err_struct *err) {
    kv_err_data ctx;
    long vec[ids::kWords];
    KV_Init_err_data(ids::kId, err, vec, ids::kWords, &ctx);
    const long projection = zone->projection;
    kelvo::kv::PassState st;
    auto fail = [&](long code) {
        if (code >= 0) KV_Store_function_error(&ctx, code, nullptr);
        st.release();
        return -1L;
    };
    if (const long code = kelvo::kv::pass_start(orbit_id, model_id, time_id, stf, *start_orbit,
                                                *num_orbits, out->capacity, &st))
        return fail(code);
    kv_instant_list &on = st.on, &off = st.off;

    const int type = zone->zone_type;
    // Other zone types skip the search and go on with empty lists.
    for (long e = 0; e < st.n_compute && (type == KD_ZONE_LINE || type == KD_ZONE_POLYGON); ++e) {
        const long o = st.compute[e].orbit;
        const double lambda = st.compute[e].anx_longitude;
        for (long i = 0; i + 1 < stf->num_lines; ++i) {
            const kv_swath_span &sp = spans[i];
            const double lat_lo = type == KD_ZONE_LINE ? sides[0].lat_min : bounds->lat_min;
            const double lat_hi = type == KD_ZONE_LINE ? sides[0].lat_max : bounds->lat_max;
            // Latitude does not depend on the orbit's node longitude, so this cheap test drops a
            // whole piece before any side is looked at. Index 1 of the envelope is the minimum,
            // index 0 the maximum.
            if (!KV_Check_AB(&sp.lat_env[1], &sp.lat_env[0], &lat_lo, &lat_hi)) continue;
            // A polygon's last point closes the ring, so it has num_points - 1 sides and point[j +
            // 1] stays in range.
            const long nsides = type == KD_ZONE_LINE ? 1 : zone->num_points - 1;
            for (long j = 0; j < nsides; ++j) {
                if (type != KD_ZONE_LINE && !KV_Check_lon_lat_range_inters(&sides[j], &sp, lambda))
                    continue;
                double t = 0.0, dz[2], ds[2];
                const int c = track_crossing(stf, spans, projection, i, zone->point[j],
                                             zone->point[j + 1], lambda, &t, dz, ds);
                if (c < 0) return fail(ids::kGnomonic);
                if (c == 0) continue;
                // Piece 4 crossed at t = 0.25 with a step of 10 gives 42.5.
                const double time = (static_cast<double>(i) + t) * stf->step;
                // The interior lies right of each side, so a track turning right of it enters. A
                // side going north (0, 1) and a track going east (1, 0) give -1: ON. A zero
                // product counts as OFF. A line has no interior, so its crossing is stored as both
                // ON and OFF.
                const bool to_on = type == KD_ZONE_LINE || cross(dz, ds) < 0.0;
                const bool to_off = type == KD_ZONE_LINE || !to_on;
                if ((to_on && KV_Add_Interm_on_off(time, o, on.count - 1, &on) < 0) ||
                    (to_off && KV_Add_Interm_on_off(time, o, off.count - 1, &off) < 0))
                    return fail(ids::kSegmentsMemory);
            }
        }
    }

    const bool copies = type == KD_ZONE_LINE || type == KD_ZONE_POLYGON;
    if (const long code = kelvo::kv::order_and_copy(*num_groups, copies, &st)) return fail(code);
    const long k = 0;
    // The check reports into its own structure, merged first so that its errors accompany the code
    // stored here.
    kv_err_struct local;
    if (KV_ON_OFF_ckecking(orbit_id, model_id, time_id, zone, &k, stf, spans, start_orbit,
                           num_orbits, num_runs, &on, &off, &local) != 0) {
        kelvo::kv::merge_err(&local, err);
        return fail(ids::kCheckSegments);
    }
    if (KV_Instants_to_segments(&on, &off, 8, out) != 0) return fail(ids::kCheckSegments);
    // The intervals are now in `out`; `on` and `off` refer to released lists from here on.
    st.release();
    // A point zone is reported as single instants. If one conversion fails, the intervals before
    // it have already been reduced.
    if (bounds->point_zone == 1)
        for (long q = 0; q < out->count; ++q)
            if (middle_instant(orbit_id, &out->interval[q]) != 0) return fail(ids::kPointPoint);
    // One point per line has no separate left and right edge to tell apart.
    for (long q = 0; q < out->count; ++q)
        out->coverage[q] = KV_COVERAGE_BOTH;
    return 0;
}

} // extern "C"
