/*
 * ON and OFF instants of one swath column against a zone: zone sides and lines
 * crossing the column's edges, end points of a zone line inside it, polygon
 * vertices where the cross-swath line touches the polygon, and the coverage
 * flag of the edges seen crossing. Planar vectors are (east, north); zone
 * polygons run clockwise, their interior on the right of each side.
 */
#include "kv_zone_vis.h"

#include "kv_lists.h"
#include "kv_polygon.h"
#include "kv_segments.h"
#include "zone_vis/zone_vis_ids.h"

namespace {

namespace ids = kelvo::kv::zone_vis_time;

double cross(const double a[2], const double b[2]) {
    return a[0] * b[1] - a[1] * b[0];
}

long append(bool is_on, double time, long orbit, kv_instant_list *on, kv_instant_list *off) {
    kv_instant_list *list = is_on ? on : off;
    return KV_Add_Interm_on_off(time, orbit, list->count - 1, list) < 0 ? -1 : 0;
}

/* Vertex where the cross-swath line w only touches the polygon: u leaves the
 * vertex, v arrives at it. A convex vertex of a clockwise ring has u x v > 0;
 * its neighbours lie on one side of the line when (w x u)(w x v) < 0. Deciding
 * by that side (ahead along the track: the polygon begins here, ON; behind: it
 * ends, OFF) gives the answer of a segment test just past the vertex without
 * depending on rounding at fractions near 0, where a relative shift is lost.
 * Returns 0 no event, 1 ON, 2 OFF. */
int touching_vertex(const double Q[4][2], const double u[2], const double v[2], const double w[2]) {
    if (!(cross(u, v) > 0.0) || !(cross(w, u) * cross(w, v) < 0.0)) return 0;
    const double track[2] = {Q[2][0] - Q[0][0] + Q[3][0] - Q[1][0],
                             Q[2][1] - Q[0][1] + Q[3][1] - Q[1][1]};
    return cross(w, u) * cross(w, track) > 0.0 ? 1 : 2;
}

} // namespace

extern "C" {

long KV_Add_OnOff_Left_Right_Point(long zone_type, long edge, long orbit, const double u[2],
                                   const double w[2], const double v[2], double time,
                                   kv_instant_list *on, kv_instant_list *off) {
    // e > 0: the cross-swath segment runs from the crossing into the column on
    // the left-hand side of u.
    const double e = edge == 0 ? cross(u, w) : cross(w, u);
    bool is_on;
    if (zone_type == KD_ZONE_LINE) {
        is_on = cross(u, v) * e < 0.0;
    } else if (zone_type == KD_ZONE_POLYGON) {
        if (!(e > 0.0)) return 0;
        is_on = cross(u, v) < 0.0;
    } else {
        return 0;
    }
    return append(is_on, time, orbit, on, off);
}

long KV_Add_OnOff_Inner_Point(long orbit, long end, const double u[2], const double w[2],
                              const double v[2], kv_instant_list *on, double time,
                              kv_instant_list *off) {
    const double f = cross(w, v) * cross(w, u); // > 0: the line runs forward along the track
    const bool is_on = (end == 0 && f > 0.0) || (end == 1 && f < 0.0);
    return append(is_on, time, orbit, on, off);
}

long KV_Add_OnOff_Inner_Point_Polygon_Rect(const double u[2], const double v[2], const double w[2],
                                           long orbit, const double Q[4][2], long i, double s,
                                           double /*lambda*/, const kd_stf_rec *stf, long /*n*/,
                                           const kd_zone_rec * /*zone*/, kv_instant_list *on,
                                           kv_instant_list *off) {
    const int event = touching_vertex(Q, u, v, w);
    if (event == 0) return 0;
    return append(event == 1, (static_cast<double>(i) + s) * stf->step, orbit, on, off);
}

long KV_Add_OnOff_Inner_Point_Polygon_Gnom(long orbit, long /*n*/, const kd_zone_rec * /*zone*/,
                                           const double * /*centre*/, const double Q[4][2],
                                           const double u[2], double time, double /*s*/,
                                           double /*lambda*/, const double v[2], const double w[2],
                                           kv_instant_list *on, kv_instant_list *off, long *code) {
    const int event = touching_vertex(Q, u, v, w);
    if (event == 0) return 0;
    if (append(event == 1, time, orbit, on, off) != 0) {
        *code = ids::kSegmentsMemory;
        return -1;
    }
    return 0;
}

long KV_GetInters_with_swath_cuadrilateral(const kd_stf_rec *stf, const double A[2],
                                           const double B[2], const double u[2],
                                           const kd_zone_rec *zone, long i, double lambda, long n,
                                           long p, long orbit, double Q[4][2], kv_instant_list *on,
                                           kv_instant_list *off) {
    KV_Get_Swath_Cuadrilateral_Rect(i, p, stf, Q);
    for (long edge = 0; edge < 2; ++edge) {
        const double *s0 = Q[edge];
        const double *s1 = Q[edge + 2];
        double t, tz;
        if (!KV_Test_rect_inters(&t, &tz, s0[0], s0[1], s1[0], s1[1], A[0], A[1], B[0], B[1]))
            continue;
        double w[2];
        KV_ComputeVTests_12(Q, w, t);
        const double v[2] = {s1[0] - s0[0], s1[1] - s0[1]};
        // Another side still crossing the cross-swath segment: the column keeps
        // seeing the polygon through it.
        if (zone->zone_type == KD_ZONE_POLYGON &&
            KV_Polygon_rect_swath_inters(Q, 0, n, zone, lambda, t) == 1)
            continue;
        if (KV_Add_OnOff_Left_Right_Point(zone->zone_type, edge, orbit, u, w, v,
                                          (static_cast<double>(i) + t) * stf->step, on, off) != 0)
            return -1;
    }
    return 0;
}

long KV_GetInters_with_swath_cuadrilateral_Gnom(const kd_stf_rec *stf, const kv_swath_span *spans,
                                                const kd_zone_rec *zone, long i, long n, long p,
                                                double lambda, long orbit, double Q[4][2],
                                                kv_instant_list *on, kv_instant_list *off,
                                                long *code) {
    const double A[2] = {zone->point[n][0] - lambda, zone->point[n][1]};
    const double B[2] = {zone->point[n + 1][0] - lambda, zone->point[n + 1][1]};
    const double *C = spans[i].centre;
    KV_Get_Swath_Cuadrilateral_Gnom(i, p, stf, spans, Q);
    for (long edge = 0; edge < 2; ++edge) {
        const double *s0 = Q[edge];
        const double *s1 = Q[edge + 2];
        double pa[2], pb[2], t;
        int flag = 0;
        if (KV_Test_Gnom_Inters(C, A, B, s0, s1, pa, pb, &flag, &t) != 0) {
            *code = ids::kGnomonic;
            return -1;
        }
        if (flag == 0) continue;
        const double u[2] = {pb[0] - pa[0], pb[1] - pa[1]};
        double w[2];
        KV_ComputeVTests_12(Q, w, t);
        const double v[2] = {s1[0] - s0[0], s1[1] - s0[1]};
        if (zone->zone_type == KD_ZONE_POLYGON) {
            int found = 0;
            if (KV_Polygon_gnom_swath_inters(C, Q, 0, n, zone, &found, lambda, t) != 0) {
                *code = ids::kGnomonic;
                return -1;
            }
            if (found) continue;
        }
        if (KV_Add_OnOff_Left_Right_Point(zone->zone_type, edge, orbit, u, w, v,
                                          (static_cast<double>(i) + t) * stf->step, on, off) != 0) {
            *code = ids::kSegmentsMemory;
            return -1;
        }
    }
    return 0;
}

long KV_GetInters_line_swath_polygon_rect(const kd_stf_rec *stf, const kd_zone_rec *zone, long i,
                                          long n, long p, long orbit, double lambda,
                                          kv_instant_list *on, kv_instant_list *off,
                                          kv_err_struct *err) {
    // Codes go through a local structure so that what err already holds stays.
    kv_err_struct local;
    long vec[ids::kWords];
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, &local, vec, ids::kWords, &ctx);
    auto fail = [&](long code) {
        KV_Store_function_error(&ctx, code, nullptr);
        KV_Add_Err(&local, err);
        return -1L;
    };
    const double *Pn = zone->point[n];
    const double *Pn1 = zone->point[n + 1];
    double u[2];
    KV_Get_UTest(Pn, Pn1, u, lambda);
    const double A[2] = {Pn[0] - lambda, Pn[1]};
    const double B[2] = {Pn1[0] - lambda, Pn1[1]};
    double Q[4][2];
    if (KV_GetInters_with_swath_cuadrilateral(stf, A, B, u, zone, i, lambda, n, p, orbit, Q, on,
                                              off) != 0)
        return fail(ids::kSegmentsMemory);
    const double P[2] = {KV_Long_Center(Q[0][0], Pn[0] - lambda), Pn[1]};
    long inside = -1;
    double t = 0.0;
    if (KV_Test_Cuadrilat(2, Q, P, &inside, &t) != 0) return fail(ids::kInsideQuadrilateral);
    if (inside != 0) return 0;
    const long o = n == 0 ? zone->num_points - 2 : n - 1;
    double v[2], w[2];
    KV_Get_UTest(zone->point[o], zone->point[o + 1], v, lambda);
    KV_ComputeVTests_12(Q, w, t);
    // A side away from the vertex crossing the cross-swath segment through it:
    // the column sees the polygon there already.
    if (KV_Polygon_rect_swath_inters(Q, 2, n, zone, lambda, t) == 1) return 0;
    if (KV_Add_OnOff_Inner_Point_Polygon_Rect(u, v, w, orbit, Q, i, t, lambda, stf, n, zone, on,
                                              off) != 0)
        return fail(ids::kSegmentsMemory);
    return 0;
}

void KV_Coverage_load(long orbit, long edge, kv_interval_list *list, double time) {
    kv_orbit_instant at{orbit, 0, 0};
    KV_SecMicrosec(&at.seconds, &at.microseconds, time);
    const long k = KV_FindInstant(&at, list);
    if (k < 0) return;
    long &f = list->coverage[k];
    const long mine = edge == 0 ? KV_COVERAGE_LEFT : KV_COVERAGE_RIGHT;
    const long other = edge == 0 ? KV_COVERAGE_RIGHT : KV_COVERAGE_LEFT;
    if (f == KV_COVERAGE_NONE)
        f = mine;
    else if (f == other)
        f = KV_COVERAGE_BOTH;
}

} // extern "C"
