/*
 * Segments and longitude intervals in the rectangular projection: the
 * intersection test and its classes, the 0/2 pi seam, short-way spans,
 * re-centring and the envelope overlap tests.
 */
#include "kv_geometry.h"

#include "geometry/crossing.h"
#include "kl_math.h"

#include <algorithm>
#include <cmath>

namespace {

bool in_unit(double v) {
    return v >= 0.0 && v < 1.0;
}

} // namespace

namespace kelvo::vis {

bool side_crossed(const double A[2], const double B[2], const double C[2], const double D[2],
                  bool open_a, bool open_b) {
    const double ex = B[0] - A[0], ey = B[1] - A[1];
    const bool c_left = ex * (C[1] - A[1]) - ey * (C[0] - A[0]) >= 0.0;
    const bool d_left = ex * (D[1] - A[1]) - ey * (D[0] - A[0]) >= 0.0;
    if (c_left == d_left) return false;
    double t = 0.0, u = 0.0;
    if (KV_Test_Segment_Inters(A, B, C, D, &t, &u) == KV_SEG_PARALLEL) return false;
    return (open_a || t >= 0.0) && (open_b || t < 1.0);
}

} // namespace kelvo::vis

extern "C" {

/* Cramer's rule on A + t (B - A) = C + u (D - C). Only an exactly singular
 * system counts as parallel: nearly parallel sides still give their (large)
 * parameters, which then fall outside [0, 1). */
long KV_Test_Segment_Inters(const double A[2], const double B[2], const double C[2],
                            const double D[2], double *t, double *u) {
    const double d = (B[0] - A[0]) * (C[1] - D[1]) - (B[1] - A[1]) * (C[0] - D[0]);
    if (d == 0.0) return KV_SEG_PARALLEL;
    *t = ((C[1] - D[1]) * (C[0] - A[0]) - (C[0] - D[0]) * (C[1] - A[1])) / d;
    *u = ((B[0] - A[0]) * (C[1] - A[1]) - (B[1] - A[1]) * (C[0] - A[0])) / d;
    const bool ti = in_unit(*t);
    const bool ui = in_unit(*u);
    if (ti && ui) return KV_SEG_CROSS;
    if (ti) return KV_SEG_T_ONLY;
    if (ui) return KV_SEG_U_ONLY;
    return KV_SEG_NONE;
}

/* A segment whose ends lie pi or more apart in [0, 2 pi) is taken the short way,
 * across the seam, by lifting its western end by a turn; a segment that does
 * not cross is lifted too when it lies east of the seam, so that both are
 * compared in the same turn. */
void KV_Test_Segment_Inters_Prev(double *a, double *b, double *c, double *d) {
    *a = KL_to_2pi(*a);
    *b = KL_to_2pi(*b);
    *c = KL_to_2pi(*c);
    *d = KL_to_2pi(*d);
    const bool ab_seam = std::fabs(*a - *b) >= KL_PI;
    const bool cd_seam = std::fabs(*c - *d) >= KL_PI;
    if (ab_seam) *(*a < *b ? a : b) += KL_TWO_PI;
    if (cd_seam) *(*c < *d ? c : d) += KL_TWO_PI;
    if (ab_seam && !cd_seam) {
        if (std::max(*a, *b) - KL_TWO_PI >= std::min(*c, *d)) {
            *c += KL_TWO_PI;
            *d += KL_TWO_PI;
        }
    } else if (cd_seam && !ab_seam) {
        if (std::max(*c, *d) - KL_TWO_PI >= std::min(*a, *b)) {
            *a += KL_TWO_PI;
            *b += KL_TWO_PI;
        }
    }
}

long KV_Test_rect_inters(double *t, double *u, double ax, double ay, double bx, double by,
                         double cx, double cy, double dx, double dy) {
    KV_Test_Segment_Inters_Prev(&ax, &bx, &cx, &dx);
    const double A[2] = {ax, ay}, B[2] = {bx, by}, C[2] = {cx, cy}, D[2] = {dx, dy};
    return KV_Test_Segment_Inters(A, B, C, D, t, u) == KV_SEG_CROSS ? 1 : 0;
}

/* The start is set to the other end itself rather than start + span, so that
 * it stays exactly one of the reduced longitudes, in [0, 2 pi). */
long KV_MinMaxLong(double *start, double *span, double a, double b) {
    const double ar = KL_to_2pi(a);
    const double br = KL_to_2pi(b);
    long west;
    double other;
    if (ar > br) {
        *start = br;
        *span = ar - br;
        other = ar;
        west = 1;
    } else {
        *start = ar;
        *span = br - ar;
        other = br;
        west = 0;
    }
    if (*span >= KL_PI) {
        *start = other;
        *span = KL_TWO_PI - *span;
        west = 1 - west;
    }
    return west;
}

void KV_Get_UTest(const double P1[2], const double P2[2], double v[2], double ref) {
    double start, span;
    const long west = KV_MinMaxLong(&start, &span, P1[0] - ref, P2[0] - ref);
    v[0] = west ? -span : span;
    v[1] = P2[1] - P1[1];
}

/* Keeps the turn of a: the result differs from a by at most half a turn, so
 * that two longitudes near the seam compare as neighbours. */
double KV_Long_Center(double a, double b) {
    const double ar = KL_to_2pi(a);
    const double br = KL_to_2pi(b);
    const double delta = br - ar;
    double r = br;
    if (delta > KL_PI)
        r = br - KL_TWO_PI;
    else if (delta < -KL_PI)
        r = br + KL_TWO_PI;
    return r + (a - ar);
}

double KV_Long_Center_Deg(double a, double b) {
    const double ar = KL_to_360(a);
    const double br = KL_to_360(b);
    const double delta = br - ar;
    double r = br;
    if (delta > 180.0)
        r = br - 360.0;
    else if (delta < -180.0)
        r = br + 360.0;
    return r + (a - ar);
}

long KV_Check_AB(const double *a_lo, const double *a_hi, const double *b_lo, const double *b_hi) {
    return std::min(*a_hi, *b_hi) >= std::max(*a_lo, *b_lo) ? 1 : 0;
}

/* Shoelace sum over Q0 -> Q1 -> Q3 -> Q2: positive for a clockwise ring. */
void KV_Check_rectangle_counterclocwise(double Q[4][2]) {
    static const int ring[5] = {0, 1, 3, 2, 0};
    double s = 0.0;
    for (int k = 0; k < 4; ++k) {
        const double *p = Q[ring[k]];
        const double *q = Q[ring[k + 1]];
        s += (q[0] - p[0]) * (q[1] + p[1]);
    }
    if (s > 0.0) {
        for (int k = 0; k < 2; ++k) {
            std::swap(Q[0][k], Q[1][k]);
            std::swap(Q[2][k], Q[3][k]);
        }
    }
}

long KV_Check_lon_lat_interval(const double point[2], long n, const double (*points)[2]) {
    if (n <= 0 || points == nullptr) return 0;
    double lon_max = -999999.0, lat_max = -999999.0;
    double lon_min = 999999.0, lat_min = 999999.0;
    for (long i = 0; i < n; ++i) {
        lon_max = std::max(lon_max, points[i][0]);
        lon_min = std::min(lon_min, points[i][0]);
        lat_max = std::max(lat_max, points[i][1]);
        lat_min = std::min(lat_min, points[i][1]);
    }
    return point[0] >= lon_min && point[0] <= lon_max && point[1] >= lat_min && point[1] <= lat_max
               ? 1
               : 0;
}

/* The side's start is re-centred within half a turn of the piece's, so that
 * a side and a piece on either side of the seam compare in one turn. */
long KV_Check_lon_lat_range_inters(const kv_zone_side *Z, const kv_swath_span *W, double ref) {
    if (KV_Check_AB(&Z->lat_min, &Z->lat_max, &W->lat_env[1], &W->lat_env[0]) == 0) return 0;
    const double w_lo = W->lon_env[0];
    const double w_hi = w_lo + W->lon_env[1];
    const double z_lo = KV_Long_Center(w_lo, Z->lon_min - ref);
    const double z_hi = z_lo + Z->lon_span;
    return KV_Check_AB(&z_lo, &z_hi, &w_lo, &w_hi);
}

} // extern "C"
