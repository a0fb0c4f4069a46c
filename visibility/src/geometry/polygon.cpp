/*
 * Polygon tests of the zone visibility: a point against a zone ring seen from
 * one of its vertices, ray casting through an arbitrary ring, zone vertices
 * inside a swath polygon, and the cross-swath segment against zone sides.
 * Rings run clockwise with east as x and north as y (interior on the right).
 */
#include "kv_polygon.h"

#include "geometry/crossing.h"
#include "geometry/geometry_ids.h"
#include "kl_math.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

namespace ids = kelvo::kv::polygon_inner_point;

const double *zone_point(const kd_zone_rec *zone, long i) {
    return zone->point[i];
}

/* Direction from V1 to X in the plane tangent at V1: X is first taken to the
 * midpoint of arc V1 X, so that a vertex up to half a turn away still projects
 * on the near side. */
long gnom_direction(const double V1[2], const double X[2], double v[2]) {
    double mid[2], cc = 0.0;
    kv_err_struct local;
    KV_Gnom_midAB(V1, X, mid);
    return KV_Gnom2Rect(V1, mid, v, &cc, &local);
}

/* Rectangular crossing of side CD by segment AB, on copies taken across the
 * seam as KV_Test_rect_inters takes them. */
bool rect_side_crossed(const double A[2], const double B[2], const double C[2], const double D[2]) {
    double a[2] = {A[0], A[1]}, b[2] = {B[0], B[1]}, c[2] = {C[0], C[1]}, d[2] = {D[0], D[1]};
    KV_Test_Segment_Inters_Prev(&a[0], &b[0], &c[0], &d[0]);
    return kelvo::vis::side_crossed(a, b, c, d);
}

/* Gnomonic crossing of side Q1Q2 (projected about C) by the arc AB (radians)
 * projected about C and cut at its horizon: 0 with *crossed, or -1. */
long gnom_side_crossed(const double C[2], const double A[2], const double B[2], const double Q1[2],
                       const double Q2[2], bool *crossed) {
    double pa[2], pb[2];
    bool cut_a, cut_b, hidden;
    *crossed = false;
    if (kelvo::vis::gnom_project_side(C, A, B, pa, pb, &cut_a, &cut_b, &hidden) != 0) return -1;
    if (!hidden) *crossed = kelvo::vis::side_crossed(pa, pb, Q1, Q2, cut_a, cut_b);
    return 0;
}

/* Whether side `side` of a ring of nsides sides is tested for selection type
 * 3 (the two sides at vertex n), 2 (all but those two) or any other (all but
 * side n). */
bool side_selected(long type, long n, long side, long nsides) {
    const long before = n == 0 ? nsides - 1 : n - 1;
    const bool at_vertex = side == n || side == before;
    if (type == 3) return at_vertex;
    if (type == 2) return !at_vertex;
    return side != n;
}

/* Runs fn over the selected sides of the zone, their longitudes less ref,
 * until it returns nonzero (a crossing, 1, or a failure, -1), which is the
 * result; 0 when no side stopped the scan. */
template <class Fn> long scan_sides(const kd_zone_rec *zone, long type, long n, double ref, Fn fn) {
    const long nsides = zone->num_points - 1;
    for (long side = 0; side < nsides; ++side) {
        if (!side_selected(type, n, side, nsides)) continue;
        const double *A = zone_point(zone, side), *B = zone_point(zone, side + 1);
        const double a[2] = {A[0] - ref, A[1]}, b[2] = {B[0] - ref, B[1]};
        const long r = fn(a, b);
        if (r != 0) return r;
    }
    return 0;
}

void cross_segment(const double Q[4][2], double s, double S1[2], double S2[2]) {
    for (int k = 0; k < 2; ++k) {
        S1[k] = (1.0 - s) * Q[0][k] + s * Q[2][k];
        S2[k] = (1.0 - s) * Q[1][k] + s * Q[3][k];
    }
}

/* End of a ray from P towards Q, just beyond the box [x_lo, x_hi] x [y_lo,
 * y_hi] of the ring, so that the ray leaves the ring. */
void far_point(const double P[2], const double Q[2], double x_lo, double x_hi, double y_lo,
               double y_hi, double far[2]) {
    if (std::fabs(P[0] - Q[0]) < 1e-300) {
        far[0] = P[0];
        far[1] = Q[1] > P[1] ? y_hi + 0.01 : y_lo - 0.01;
        return;
    }
    far[0] = Q[0] > P[0] ? x_hi + 0.01 : x_lo - 0.01;
    far[1] = P[1] + (far[0] - P[0]) * (Q[1] - P[1]) / (Q[0] - P[0]);
}

/* Crossing count of the ray from P through the midpoint of a reference side,
 * with points in one plane. */
long plane_crossings(const double P[2], long n, const double (*pts)[2]) {
    const long ref = std::fabs(pts[0][1] - pts[1 % n][1]) < 1e-300 ? 1 : 0;
    const double *r0 = pts[ref % n], *r1 = pts[(ref + 1) % n];
    const double Q[2] = {0.5 * (r0[0] + r1[0]), 0.5 * (r0[1] + r1[1])};
    double x_lo = 999999.0, x_hi = -999999.0, y_lo = 999999.0, y_hi = -999999.0;
    for (long i = 0; i < n; ++i) {
        x_lo = std::min(x_lo, pts[i][0]);
        x_hi = std::max(x_hi, pts[i][0]);
        y_lo = std::min(y_lo, pts[i][1]);
        y_hi = std::max(y_hi, pts[i][1]);
    }
    double far[2];
    far_point(P, Q, x_lo, x_hi, y_lo, y_hi, far);
    long count = 0;
    for (long i = 0; i < n; ++i) {
        const double *c = pts[i], *d = pts[(i + 1) % n];
        if (kelvo::vis::side_crossed(P, far, c, d)) ++count;
    }
    return count;
}

/* Crossing count of the ray from P (the origin of the projection about P)
 * through the midpoint of arc point 1 - point 0; -1 when a point cannot be
 * projected. */
long sphere_crossings(const double P[2], long n, const double (*pts)[2]) {
    kv_err_struct local;
    double cc = 0.0;
    std::vector<double> xy;
    try {
        xy.resize(2 * static_cast<size_t>(n));
    } catch (const std::bad_alloc &) {
        return -1;
    }
    for (long i = 0; i < n; ++i)
        if (KV_Gnom2Rect(P, pts[i], &xy[2 * i], &cc, &local) != 0) return -1;
    const long ref = std::fabs(pts[0][1] - pts[1 % n][1]) < 1e-300 ? 1 : 0;
    double mid[2], M[2];
    KV_Gnom_midAB(pts[(ref + 1) % n], pts[ref % n], mid);
    mid[0] = KL_to_2pi(mid[0]);
    if (KV_Gnom2Rect(P, mid, M, &cc, &local) != 0) return -1;
    double x_lo = 999999.0, x_hi = -999999.0, y_lo = 999999.0, y_hi = -999999.0;
    for (long i = 0; i < n; ++i) {
        x_lo = std::min(x_lo, xy[2 * i]);
        x_hi = std::max(x_hi, xy[2 * i]);
        y_lo = std::min(y_lo, xy[2 * i + 1]);
        y_hi = std::max(y_hi, xy[2 * i + 1]);
    }
    const double origin[2] = {0.0, 0.0};
    double far[2];
    far_point(origin, M, x_lo, x_hi, y_lo, y_hi, far);
    long count = 0;
    for (long i = 0; i < n; ++i)
        if (kelvo::vis::side_crossed(origin, far, &xy[2 * i], &xy[2 * ((i + 1) % n)])) ++count;
    return count;
}

} // namespace

extern "C" {

/* The sector of the interior angle at V1 answers for points near V1; the
 * parity of the sides that V1 -> P crosses corrects it for the rest. */
long KV_Is_point_in_Polygon(const double P[2], const kd_zone_rec *zone, int *inside) {
    if (P == nullptr || zone == nullptr || inside == nullptr) return -1;
    *inside = 0;
    const long n = zone->num_points;
    if (n < 3 || zone->point == nullptr) return 0;
    const double *V0 = zone_point(zone, 0), *V1 = zone_point(zone, 1), *V2 = zone_point(zone, 2);
    const bool rect = zone->projection == 2;
    double a[2], b[2], c[2];
    if (rect) {
        KV_Get_UTest(V1, V0, a, 0.0);
        KV_Get_UTest(V1, V2, b, 0.0);
        KV_Get_UTest(V1, P, c, 0.0);
    } else if (gnom_direction(V1, V0, a) != 0 || gnom_direction(V1, V2, b) != 0 ||
               gnom_direction(V1, P, c) != 0) {
        return -1;
    }
    KL_norm(a, 2);
    KL_norm(b, 2);
    KL_norm(c, 2);
    int flag = (b[1] - a[1]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[1] - a[1]) > 0.0 ? 1 : 0;
    if (n > 3) {
        long count = 0;
        for (long i = 2; i <= n - 2; ++i) {
            const double *Vi = zone_point(zone, i), *Vj = zone_point(zone, i + 1);
            bool crossed = false;
            if (rect) {
                crossed = rect_side_crossed(V1, P, Vi, Vj);
            } else {
                double M[2], qi[2], qj[2], cc = 0.0;
                kv_err_struct local;
                KV_Gnom_midAB(Vi, Vj, M);
                if (KV_Gnom2Rect(M, Vi, qi, &cc, &local) != 0 ||
                    KV_Gnom2Rect(M, Vj, qj, &cc, &local) != 0 ||
                    gnom_side_crossed(M, V1, P, qi, qj, &crossed) != 0)
                    return -1;
            }
            if (crossed) ++count;
        }
        if (count % 2 == 1) flag = 1 - flag;
    }
    *inside = flag;
    return 0;
}

long KV_Polygon_rect_swath_inters(const double Q[4][2], long type, long n, const kd_zone_rec *zone,
                                  double ref, double s) {
    double S1[2], S2[2];
    cross_segment(Q, s, S1, S2);
    return scan_sides(zone, type, n, ref, [&](const double a[2], const double b[2]) -> long {
        double t = 0.0, u = 0.0;
        return KV_Test_rect_inters(&t, &u, S1[0], S1[1], S2[0], S2[1], a[0], a[1], b[0], b[1]);
    });
}

long KV_Polygon_gnom_swath_inters(const double C[2], const double Q[4][2], long type, long n,
                                  const kd_zone_rec *zone, int *found, double ref, double s) {
    double S1[2], S2[2];
    cross_segment(Q, s, S1, S2);
    const long r =
        scan_sides(zone, type, n, ref, [&](const double a[2], const double b[2]) -> long {
            double pa[2], pb[2], t = 0.0;
            int flag = 0;
            if (KV_Test_Gnom_Inters(C, a, b, S1, S2, pa, pb, &flag, &t) != 0) return -1;
            if (flag == 1) *found = 1;
            return 0; // every selected side is looked at
        });
    return r < 0 ? -1 : 0;
}

long KV_Is_Polygon_inside_swath(const kd_zone_rec *zone, long npts, const double (*poly)[2],
                                int planar, int *inside, double ref) {
    *inside = 0;
    for (long i = 0; i < zone->num_points; ++i) {
        const double *z = zone_point(zone, i);
        const double p[2] = {KL_to_2pi(z[0] + ref), z[1]};
        kv_err_struct local;
        int in = 0;
        if (KV_Polygon_inner_point(zone->projection, p, &npts, poly, planar, &in, &local) != 0)
            return -1;
        if (in == 1) {
            *inside = 1;
            break;
        }
    }
    return 0;
}

/* Crossing-number test (even-odd rule) of a ray from P that leaves the ring's
 * box; the ray aims at a side's midpoint so that it is never parallel to all
 * sides. */
long KV_Polygon_inner_point(long projection, const double P[2], const long *n,
                            const double (*points)[2], int planar, int *inside,
                            kv_err_struct *err) {
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    *inside = 0;
    if (n == nullptr || *n <= 0 || points == nullptr) return 0;
    long count;
    if (planar == 1) {
        if (KV_Check_lon_lat_interval(P, *n, points) == 0) return 0;
        count = plane_crossings(P, *n, points);
    } else {
        // Longitudes re-centred on the ring's first point, so that a ring
        // across the 0/2 pi seam keeps its box and, in the rectangular
        // projection, its plane shape.
        std::vector<double> local;
        try {
            local.resize(2 * static_cast<size_t>(*n));
        } catch (const std::bad_alloc &) {
            KV_Store_function_error(&ctx, ids::kTransform, nullptr);
            return -1;
        }
        for (long i = 0; i < *n; ++i) {
            local[2 * i] = KV_Long_Center(points[0][0], points[i][0]);
            local[2 * i + 1] = points[i][1];
        }
        const auto *ring = reinterpret_cast<const double(*)[2]>(local.data());
        const double Pc[2] = {KV_Long_Center(points[0][0], P[0]), P[1]};
        // Great-circle sides bulge beyond their ends' latitudes: the box only
        // rules out longitudes there.
        const double probe[2] = {Pc[0], projection == 2 ? P[1] : local[1]};
        if (KV_Check_lon_lat_interval(probe, *n, ring) == 0) return 0;
        if (projection == 2) {
            count = plane_crossings(Pc, *n, ring);
        } else {
            count = sphere_crossings(P, *n, points);
            if (count < 0) {
                KV_Store_function_error(&ctx, ids::kTransform, nullptr);
                return -1;
            }
        }
    }
    *inside = static_cast<int>(count % 2);
    return 0;
}

} // extern "C"
