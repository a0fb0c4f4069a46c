/*
 * The multi-point swath pass: each column of the swath (the strip between two
 * neighbouring points of every line) is met with the zone over the first
 * repeat cycle of each group, its instants copied to the later orbits,
 * repaired and paired into intervals; the edges seen crossing the zone's
 * border give each interval its coverage flag, and the columns' intervals are
 * merged into one list.
 */
#include "kv_zone_vis.h"

#include "ko_orbit_id.h"
#include "kv_geometry.h"
#include "kv_lists.h"
#include "kv_polygon.h"
#include "kv_segments.h"
#include "zone_vis/pass_common.h"
#include "zone_vis/swath_point.h"
#include "zone_vis/zone_vis_ids.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

namespace ids = kelvo::kv::zone_vis_time;
using kelvo::kv::PassState;

/* An ID 7 code to store before the pass ends; -1 when already stored. */
struct Failure {
    long code;
};

struct Pass {
    ko_orbit_id *orbit_id;
    kl_model_id *model_id;
    kl_time_id *time_id;
    const kd_zone_rec *zone;
    const kv_zone_side *sides;
    const kv_zone_bounds *bounds;
    const kd_stf_rec *stf;
    const kv_swath_span *spans;
    long start, num_orbits;
    const long *num_runs, *num_groups;
    kv_err_struct *err;
    PassState st;

    bool rect() const { return zone->projection == 2; }
    long middle() const { return (stf->points_per_line - 1) / 2; }
    double at(long i, double t) const { return (static_cast<double>(i) + t) * stf->step; }
    bool lat_overlaps_bounds(long i) const {
        return KV_Check_AB(&spans[i].lat_env[1], &spans[i].lat_env[0], &bounds->lat_min,
                           &bounds->lat_max) != 0;
    }
};

void add_on(Pass &ps, double time, long o) {
    if (KV_Add_Interm_on_off(time, o, ps.st.on.count - 1, &ps.st.on) < 0)
        throw Failure{ids::kSegmentsMemory};
}

void add_off(Pass &ps, double time, long o) {
    if (KV_Add_Interm_on_off(time, o, ps.st.off.count - 1, &ps.st.off) < 0)
        throw Failure{ids::kSegmentsMemory};
}

/* Zone point (longitude less lambda) in the plane of quadrilateral (i, p):
 * re-centred on its first corner, or projected about the piece's centre.
 * False when it lies beyond the centre's horizon. */
bool in_quad_plane(const Pass &ps, long i, const double Q[4][2], const double *Z, double lambda,
                   double P[2]) {
    if (ps.rect()) {
        P[0] = KV_Long_Center(Q[0][0], Z[0] - lambda);
        P[1] = Z[1];
        return true;
    }
    const double A[2] = {Z[0] - lambda, Z[1]};
    double cosc = 0.0;
    kv_err_struct local;
    if (KV_Gnom2Rect(ps.spans[i].centre, A, P, &cosc, &local) != 0) throw Failure{ids::kGnomonic};
    return cosc > 0.0;
}

/* Along-track fraction of P in quadrilateral Q, or -1 outside. */
double quad_fraction(const Pass &ps, const double Q[4][2], const double P[2]) {
    long inside = -1;
    double t = 0.0;
    if (KV_Test_Cuadrilat(ps.zone->projection, Q, P, &inside, &t) != 0)
        throw Failure{ids::kInsideQuadrilateral};
    return inside == 0 ? t : -1.0;
}

/* Projected direction of the zone segment from Z0 to Z1 (longitudes less
 * lambda) about centre C, a far end cut at the horizon. */
void gnom_direction(const double C[2], const double *Z0, const double *Z1, double lambda,
                    const double Q[4][2], double d[2]) {
    const double A[2] = {Z0[0] - lambda, Z0[1]}, B[2] = {Z1[0] - lambda, Z1[1]};
    double pa[2] = {0.0, 0.0}, pb[2] = {0.0, 0.0}, t = 0.0;
    int flag = 0;
    if (KV_Test_Gnom_Inters(C, A, B, Q[0], Q[2], pa, pb, &flag, &t) != 0)
        throw Failure{ids::kGnomonic};
    d[0] = pb[0] - pa[0];
    d[1] = pb[1] - pa[1];
}

void build_quad(const Pass &ps, long i, long p, double Q[4][2]) {
    if (ps.rect())
        KV_Get_Swath_Cuadrilateral_Rect(i, p, ps.stf, Q);
    else
        KV_Get_Swath_Cuadrilateral_Gnom(i, p, ps.stf, ps.spans, Q);
}

/* A point zone inside quadrilateral (i, p): an interval of zero length at its
 * along-track position. */
void point_zone_events(Pass &ps, long p, long o, double lambda) {
    const double *Z = ps.zone->point[0];
    for (long i = 0; i + 1 < ps.stf->num_lines; ++i) {
        const kv_swath_span &sp = ps.spans[i];
        if (!(sp.lat_env[1] < Z[1] && Z[1] < sp.lat_env[0])) continue;
        double Q[4][2], P[2];
        build_quad(ps, i, p, Q);
        if (!in_quad_plane(ps, i, Q, Z, lambda, P)) continue;
        const double t = quad_fraction(ps, Q, P);
        if (t < 0.0) continue;
        add_on(ps, ps.at(i, t), o);
        add_off(ps, ps.at(i, t), o);
    }
}

/* A zone line: its crossings with the column's edges, and its end points
 * inside the column (ON where the line starts along the track). */
void line_zone_events(Pass &ps, long p, long o, double lambda) {
    const double *P0 = ps.zone->point[0], *P1 = ps.zone->point[1];
    for (long i = 0; i + 1 < ps.stf->num_lines; ++i) {
        const kv_swath_span &sp = ps.spans[i];
        if (!KV_Check_lon_lat_range_inters(&ps.sides[0], &sp, lambda)) continue;
        double Q[4][2], u[2];
        if (ps.rect()) {
            KV_Get_UTest(P0, P1, u, lambda);
            const double A[2] = {P0[0] - lambda, P0[1]}, B[2] = {P1[0] - lambda, P1[1]};
            if (KV_GetInters_with_swath_cuadrilateral(ps.stf, A, B, u, ps.zone, i, lambda, 0, p, o,
                                                      Q, &ps.st.on, &ps.st.off) != 0)
                throw Failure{ids::kSegmentsMemory};
        } else {
            long code = 0;
            if (KV_GetInters_with_swath_cuadrilateral_Gnom(ps.stf, ps.spans, ps.zone, i, 0, p,
                                                           lambda, o, Q, &ps.st.on, &ps.st.off,
                                                           &code) != 0)
                throw Failure{code};
            gnom_direction(sp.centre, P0, P1, lambda, Q, u);
        }
        for (long end = 0; end < 2; ++end) {
            double P[2];
            if (!in_quad_plane(ps, i, Q, ps.zone->point[end], lambda, P)) continue;
            const double t = quad_fraction(ps, Q, P);
            if (t < 0.0) continue;
            double w[2];
            KV_ComputeVTests_12(Q, w, t);
            const double v[2] = {Q[2][0] - Q[0][0], Q[2][1] - Q[0][1]};
            if (KV_Add_OnOff_Inner_Point(o, end, u, w, v, &ps.st.on, ps.at(i, t), &ps.st.off) != 0)
                throw Failure{ids::kSegmentsMemory};
        }
    }
}

/* Side j of a polygon and its vertex j against quadrilateral (i, p) in the
 * plane of the piece's centre. */
void gnom_polygon_side(Pass &ps, long i, long j, long p, long o, double lambda) {
    const kd_zone_rec *zone = ps.zone;
    const double *C = ps.spans[i].centre;
    double Q[4][2];
    long code = 0;
    if (KV_GetInters_with_swath_cuadrilateral_Gnom(ps.stf, ps.spans, zone, i, j, p, lambda, o, Q,
                                                   &ps.st.on, &ps.st.off, &code) != 0)
        throw Failure{code};
    double V[2];
    if (!in_quad_plane(ps, i, Q, zone->point[j], lambda, V)) return;
    const double t = quad_fraction(ps, Q, V);
    if (t < 0.0) return;
    // u leaves the vertex along side j, v arrives along the side before it
    // (the closing side for vertex 0).
    const long before = j == 0 ? zone->num_points - 2 : j - 1;
    double u[2], v[2], w[2];
    gnom_direction(C, zone->point[j], zone->point[j + 1], lambda, Q, u);
    gnom_direction(C, zone->point[before], zone->point[before + 1], lambda, Q, v);
    KV_ComputeVTests_12(Q, w, t);
    int found = 0;
    if (KV_Polygon_gnom_swath_inters(C, Q, 2, j, zone, &found, lambda, t) != 0)
        throw Failure{ids::kGnomonic};
    if (found) return; // another side on the cross-swath line: not where the view changes
    if (KV_Add_OnOff_Inner_Point_Polygon_Gnom(o, j, zone, C, Q, u, ps.at(i, t), t, lambda, v, w,
                                              &ps.st.on, &ps.st.off, &code) != 0)
        throw Failure{code};
}

void polygon_events(Pass &ps, long p, long o, double lambda) {
    const long nsides = ps.zone->num_points - 1;
    if (nsides < 1) return;
    for (long i = 0; i + 1 < ps.stf->num_lines; ++i) {
        if (!ps.lat_overlaps_bounds(i)) continue;
        for (long j = 0; j < nsides; ++j) {
            if (!KV_Check_lon_lat_range_inters(&ps.sides[j], &ps.spans[i], lambda)) continue;
            if (!ps.rect()) {
                gnom_polygon_side(ps, i, j, p, o, lambda);
                continue;
            }
            // Empty: the callee adds its codes to what this structure holds.
            kv_err_struct local{};
            if (KV_GetInters_line_swath_polygon_rect(ps.stf, ps.zone, i, j, p, o, lambda, &ps.st.on,
                                                     &ps.st.off, &local) != 0) {
                kelvo::kv::merge_err(&local, ps.err);
                throw Failure{-1};
            }
        }
    }
}

/* Phase 1: the column's ON and OFF instants over the orbits to compute. */
void column_events(Pass &ps, long p) {
    for (long e = 0; e < ps.st.n_compute; ++e) {
        const long o = ps.st.compute[e].orbit;
        const double lambda = ps.st.compute[e].anx_longitude;
        if (ps.zone->zone_type == KD_ZONE_POINT)
            point_zone_events(ps, p, o, lambda);
        else if (ps.zone->zone_type == KD_ZONE_LINE)
            line_zone_events(ps, p, o, lambda);
        else
            polygon_events(ps, p, o, lambda);
    }
}

/* Edge (point pt of the lines) of piece i against zone segment Z0 Z1
 * (longitudes less lambda): 1 with the fraction t along the edge when they
 * cross. */
bool edge_crossing(const Pass &ps, long i, long pt, const double *Z0, const double *Z1,
                   double lambda, double *t) {
    const kd_stf_rec *stf = ps.stf;
    if (ps.rect()) {
        const double *a = stf->line[i].point[pt], *b = stf->line[i + 1].point[pt];
        const double bx = KV_Long_Center(a[0], b[0]);
        const double ax = KV_Long_Center(a[0], Z0[0] - lambda);
        const double cx = KV_Long_Center(a[0], Z1[0] - lambda);
        double u = 0.0;
        return KV_Test_rect_inters(t, &u, a[0], a[1], bx, b[1], ax, Z0[1], cx, Z1[1]) != 0;
    }
    const double a[2] = {pt == ps.middle() ? 0.0 : stf->line[i].point[pt][0],
                         pt == ps.middle() ? 0.0 : stf->line[i].point[pt][1]};
    const double b[2] = {ps.spans[i + 1].x[pt], ps.spans[i + 1].y[pt]};
    const double A[2] = {Z0[0] - lambda, Z0[1]}, B[2] = {Z1[0] - lambda, Z1[1]};
    double pa[2], pb[2];
    int flag = 0;
    if (KV_Test_Gnom_Inters(ps.spans[i].centre, A, B, a, b, pa, pb, &flag, t) != 0)
        throw Failure{ids::kGnomonic};
    return flag != 0;
}

/* Intervals [lo, hi) of the sorted list that hold some instant of orbit o. */
void orbit_intervals(const kv_interval_list *l, long o, long *lo, long *hi) {
    const kv_interval *b = l->interval, *e = l->interval + l->count;
    const kv_interval *f =
        std::lower_bound(b, e, o, [](const kv_interval &x, long v) { return x.stop.orbit < v; });
    const kv_interval *g = f;
    while (g != e && g->start.orbit <= o)
        ++g;
    *lo = f - b;
    *hi = g - b;
}

bool same_time(const kv_orbit_instant &a, const kv_orbit_instant &b, long shift) {
    return a.orbit == b.orbit + shift && a.seconds == b.seconds && a.microseconds == b.microseconds;
}

/* When the intervals of orbit o repeat those of orbit o - C, o takes their
 * flags. */
bool copy_mirrored_flags(kv_interval_list *l, long o, long C, long lo, long hi) {
    long plo, phi;
    orbit_intervals(l, o - C, &plo, &phi);
    if (phi - plo != hi - lo) return false;
    for (long q = 0; q < hi - lo; ++q)
        if (!same_time(l->interval[lo + q].start, l->interval[plo + q].start, C) ||
            !same_time(l->interval[lo + q].stop, l->interval[plo + q].stop, C))
            return false;
    for (long q = 0; q < hi - lo; ++q)
        l->coverage[lo + q] = l->coverage[plo + q];
    return true;
}

/* Phase 2: the column's edges crossing a zone side or line mark their bit in
 * the interval that holds the crossing. Orbits whose intervals repeat those of
 * the orbit one cycle earlier take its flags. */
void edge_coverage(Pass &ps, long p, kv_interval_list *out) {
    const kd_zone_rec *zone = ps.zone;
    const long W = ps.stf->points_per_line;
    const long s1 = p + 1 < W ? p + 1 : 0;
    const bool p_left = kelvo::kv::column_point_left(ps.stf, zone->projection, p);
    const long edge_point[2] = {p_left ? p : s1, p_left ? s1 : p};
    const ko_orbit_id_rec *rec = KO_Orbit_id_record(ps.orbit_id);
    const long C = ps.st.cycle_length;
    const long nsides = zone->num_points - 1;
    for (long o = ps.start; o < ps.start + ps.num_orbits; ++o) {
        long lo, hi;
        orbit_intervals(out, o, &lo, &hi);
        if (lo == hi) continue; // no interval to mark
        long rc = 0, cl = 0;
        double lambda = 0.0;
        if (KV_OrbitInfo_Aux(ps.orbit_id, ps.model_id, ps.time_id, o, 1, ps.st.orbit_class, &rc,
                             &cl, &lambda) != 0)
            throw Failure{ids::kAnxLongitude};
        if (cl != C) continue;
        const long k = KV_Get_Orbital_Change(ps.st.orbit_class, rec, o, ps.start);
        if (k >= C && copy_mirrored_flags(out, o, C, lo, hi)) continue;
        for (long i = 0; i + 1 < ps.stf->num_lines; ++i) {
            if (!ps.lat_overlaps_bounds(i)) continue;
            for (long j = 0; j < nsides; ++j) {
                if (!KV_Check_lon_lat_range_inters(&ps.sides[j], &ps.spans[i], lambda)) continue;
                for (long edge = 0; edge < 2; ++edge) {
                    double t = 0.0;
                    if (edge_crossing(ps, i, edge_point[edge], zone->point[j], zone->point[j + 1],
                                      lambda, &t))
                        KV_Coverage_load(o, edge, out, ps.at(i, t));
                }
            }
        }
    }
}

/* Phase 3: a polygon holding an edge of the column at an interval's middle
 * time marks that edge too. */
void inner_coverage(Pass &ps, long p, kv_interval_list *out) {
    for (long q = 0; q < out->count; ++q) {
        const int r = kelvo::kv::column_inner_flag(ps.orbit_id, ps.model_id, ps.time_id,
                                                   ps.st.orbit_class, ps.stf, ps.spans, ps.zone,
                                                   out->interval[q], p, &out->coverage[q]);
        if (r == kelvo::kv::kInnerPeriod) throw Failure{ids::kOrbitInfo};
        if (r == kelvo::kv::kInnerNode) throw Failure{ids::kAnxLongitude};
        if (r == kelvo::kv::kInnerPolygon) throw Failure{ids::kGnomonic};
    }
}

/* The coverage matrix: one row of flags per column, for the intervals of the
 * accumulated list. */
struct Coverage {
    long **row = nullptr;
    long rows = 0, length = 0;
    ~Coverage() {
        for (long r = 0; r < rows && row; ++r)
            std::free(row[r]);
        std::free(row);
    }
};

/* The column's instants over the whole range, repaired and paired into out
 * (empty on entry), with their coverage flags. */
void column_intervals(Pass &ps, long p, kv_interval_list *out) {
    column_events(ps, p);
    if (const long code = kelvo::kv::order_and_copy(*ps.num_groups, true, &ps.st))
        throw Failure{code};
    kv_err_struct local;
    if (KV_ON_OFF_ckecking(ps.orbit_id, ps.model_id, ps.time_id, ps.zone, &p, ps.stf, ps.spans,
                           &ps.start, &ps.num_orbits, ps.num_runs, &ps.st.on, &ps.st.off,
                           &local) != 0) {
        kelvo::kv::merge_err(&local, ps.err);
        throw Failure{ids::kCheckSegments};
    }
    if (KV_Instants_to_segments(&ps.st.on, &ps.st.off, 8, out) != 0)
        throw Failure{ids::kCheckSegments};
    ps.st.on.count = ps.st.off.count = 0;
    for (long q = 0; q < out->count; ++q)
        out->coverage[q] = KV_COVERAGE_NONE;
    const int type = ps.zone->zone_type;
    if (type == KD_ZONE_LINE || type == KD_ZONE_POLYGON) edge_coverage(ps, p, out);
    if (type == KD_ZONE_POLYGON) inner_coverage(ps, p, out);
}

/* Column p's intervals (out, left empty) join the accumulated list: the first
 * column that has some becomes it, with its flags in row p; later ones are
 * merged. The last column is merged even without intervals of its own once a
 * merge has taken place, so that the merged intervals get their final flags. */
void accumulate(Pass &ps, long p, long columns, kv_interval_list *out, Coverage &cov,
                kv_interval_list *acc, bool *merged_once) {
    if (acc->count == 0) {
        if (out->count == 0) return;
        KV_Free_intervals(acc);
        if (KV_Allocate_intervals(out->count, acc, 8) != 0) throw Failure{ids::kSegmentsMemory};
        if (out->count >= cov.length) {
            const long grown = 2 * out->count;
            if (KV_Reallocate_cov_matrix(&cov.length, &grown, &cov.rows, cov.row) != 0)
                throw Failure{ids::kCoverageMemory};
            cov.length = grown;
        }
        if (KV_Interval_copy(out, acc) != 0) throw Failure{ids::kSegmentsMemory};
        for (long r = 0; r < cov.rows; ++r)
            for (long q = 0; q < acc->count; ++q)
                cov.row[r][q] = r == p ? out->coverage[q] : -1;
        out->count = 0;
        return;
    }
    if (out->count == 0 && !(p == columns - 1 && *merged_once)) return;
    const double unused = 0.0;
    kv_err_struct local;
    if (KV_Merge_swath_segments_visibilities(ps.orbit_id, ps.model_id, ps.time_id, ps.stf, ps.spans,
                                             &unused, ps.zone, &p, out, cov.row, acc,
                                             &local) != 0) {
        kelvo::kv::merge_err(&local, ps.err);
        throw Failure{-1};
    }
    *merged_once = true;
}

} // namespace

extern "C" {

long KV_Multi_point_swath_inters(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                                 const kd_zone_rec *zone, const kv_zone_side *sides,
                                 const kv_zone_bounds *bounds, const kd_stf_rec *stf,
                                 const kv_swath_span *spans, const long *start_orbit,
                                 const long *num_orbits, const long *num_runs,
                                 const long *num_groups, kv_interval_list *out,
                                 kv_err_struct *err) {
    kv_err_data ctx;
    long vec[ids::kWords];
    KV_Init_err_data(ids::kId, err, vec, ids::kWords, &ctx);
    Pass ps{orbit_id, model_id,     time_id,     zone,     sides,      bounds, stf,
            spans,    *start_orbit, *num_orbits, num_runs, num_groups, err,    {}};
    kv_interval_list acc;
    KV_Interval_init(&acc);
    Coverage cov;
    try {
        if (const long code = kelvo::kv::pass_start(orbit_id, model_id, time_id, stf, ps.start,
                                                    ps.num_orbits, out->capacity, &ps.st))
            throw Failure{code};
        const long W = stf->points_per_line;
        // The merge keeps a row for the closing column even of a two-point line,
        // which has the single column 0.
        cov.rows = std::max(stf->closed == 1 ? W : W - 1, 0L);
        const long columns = stf->closed == 1 && W > 2 ? W : W - 1;
        cov.length = out->capacity > 0 ? out->capacity : 1;
        cov.row = static_cast<long **>(
            std::calloc(static_cast<size_t>(std::max(cov.rows, 1L)), sizeof(long *)));
        if (!cov.row) throw Failure{ids::kMemory};
        for (long r = 0; r < cov.rows; ++r) {
            cov.row[r] = static_cast<long *>(std::malloc(sizeof(long) * cov.length));
            if (!cov.row[r]) throw Failure{ids::kMemory};
            std::fill(cov.row[r], cov.row[r] + cov.length, -1L);
        }
        bool merged_once = false;
        for (long p = 0; p < columns; ++p) {
            column_intervals(ps, p, out);
            accumulate(ps, p, columns, out, cov, &acc, &merged_once);
        }
        ps.st.release();
        KV_Free_intervals(out);
        KV_Interval_transfer(&acc, out);
        if (KV_Sort_Intervals(out) != 0) throw Failure{ids::kCoverageMemory};
        return 0;
    } catch (const Failure &f) {
        if (f.code >= 0) KV_Store_function_error(&ctx, f.code, nullptr);
    } catch (const std::bad_alloc &) {
        KV_Store_function_error(&ctx, ids::kMemory, nullptr);
    }
    ps.st.release();
    KV_Free_intervals(&acc);
    return -1;
}

} // extern "C"
