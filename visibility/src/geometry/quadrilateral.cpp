/*
 * Cross-swath fraction of a point inside a swath quadrilateral: the bilinear
 * patch S(t) = (1 - t) S1 + t S2 gives a quadratic in t for the segment
 * through P.
 */
#include "kv_polygon.h"

#include "geometry/geometry_ids.h"

#include <cmath>

namespace {

namespace ids = kelvo::kv::point_interm;

bool in_unit(double v) {
    return v >= 0.0 && v < 1.0;
}

double cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

} // namespace

extern "C" {

/* With A = Q0, B = Q1, C = Q3, D = Q2, P lies on the segment from A + t (D - A)
 * to B + t (C - B) when (P - S1(t)) x (S2(t) - S1(t)) = 0, a quadratic
 * alpha t^2 + beta t + gamma. A negative discriminant only comes from rounding
 * for a point inside a convex quadrilateral: the double root -beta / 2 alpha
 * is then taken. */
long KV_Point_Interm(const double Q0[2], const double Q1[2], const double Q3[2], const double Q2[2],
                     const double P[2], long projection, double *t, kv_err_struct *err) {
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    *t = -1.0;
    const double ring[4][2] = {{Q0[0], Q0[1]}, {Q1[0], Q1[1]}, {Q3[0], Q3[1]}, {Q2[0], Q2[1]}};
    const long four = 4;
    int inside = 0;
    kv_err_struct local;
    if (KV_Polygon_inner_point(projection, P, &four, ring, 1, &inside, &local) != 0) {
        KV_Store_function_error(&ctx, ids::kInsidePolygon, nullptr);
        return -1;
    }
    if (inside == 0) return 0;
    const double *A = Q0, *B = Q1, *C = Q3, *D = Q2;
    const double alpha = cross(C[0] - B[0], C[1] - B[1], D[0] - A[0], D[1] - A[1]);
    const double beta = (C[0] + A[0] - B[0] - D[0]) * (A[1] - P[1]) -
                        (C[1] + A[1] - D[1] - B[1]) * (A[0] - P[0]) +
                        (D[1] - A[1]) * (B[0] - A[0]) - (D[0] - A[0]) * (B[1] - A[1]);
    const double gamma = (A[1] - P[1]) * (B[0] - A[0]) - (A[0] - P[0]) * (B[1] - A[1]);
    if (alpha != 0.0) {
        const double delta = beta * beta - 4.0 * alpha * gamma;
        const double r = delta >= 0.0 ? std::sqrt(delta) : 0.0;
        const double t1 = (r - beta) / (2.0 * alpha);
        const double t2 = (-beta - r) / (2.0 * alpha);
        if (in_unit(t1))
            *t = t1;
        else if (in_unit(t2))
            *t = t2;
    } else if (beta != 0.0 && in_unit(-gamma / beta)) {
        *t = -gamma / beta;
    }
    return 0;
}

long KV_Test_Cuadrilat(long projection, const double Q[4][2], const double P[2], long *flag,
                       double *t) {
    *flag = -1;
    kv_err_struct local;
    if (KV_Point_Interm(Q[0], Q[1], Q[3], Q[2], P, projection, t, &local) != 0) return -1;
    if (in_unit(*t)) *flag = 0;
    return 0;
}

} // extern "C"
