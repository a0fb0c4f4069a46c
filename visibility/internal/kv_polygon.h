/*
 * Polygon tests of the zone visibility, on the plane geometry of kv_geometry.h:
 * a point against a prepared zone ring, ray casting through any ring, the
 * cross-swath segment of a swath quadrilateral against zone sides, and the
 * cross-swath fraction of a point inside a quadrilateral.
 *
 * Zone rings run clockwise with east as x and north as y, so that the interior
 * lies on the right of each side (the zone preparation brings them so); side i
 * joins points i and i+1 of the record, the closing copy included. Points are
 * (longitude, latitude) in radians, or (x, y) where a function says planar.
 * Parity counts take a side as crossed when its ends lie on different sides of
 * the test line (an end on the line counting on its left), so that a test
 * segment through a vertex counts it once and one grazing it zero or two times.
 */
#ifndef KV_POLYGON_H
#define KV_POLYGON_H

#include "kv_geometry.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Whether point P lies in the zone ring, seen from vertex V1: inside 1 when the
 * direction to P lies in the interior angle at V1 (rectangular projection 2:
 * short-way directions; gnomonic: projected about V1), inverted when V1 -> P
 * crosses an odd number of the sides that do not touch V1. A zone of three
 * points or fewer answers from the angle alone (fewer than three: inside 0).
 * 0, or -1 when a point cannot be projected. */
long KV_Is_point_in_Polygon(const double P[2], const kd_zone_rec *zone, int *inside);

/* 1 at the first selected zone side, longitudes less ref, that the cross-swath
 * segment of Q at fraction s crosses in the rectangular projection; else 0.
 * Selection type 3: the two sides at vertex n; 2: all sides but those two; any
 * other: all sides but side n. */
long KV_Polygon_rect_swath_inters(const double Q[4][2], long type, long n, const kd_zone_rec *zone,
                                  double ref, double s);
/* The same about centre C with Q projected about C: *found set to 1 (never
 * cleared: the caller clears it) when a selected side crosses. 0, or -1 when a
 * point cannot be projected. */
long KV_Polygon_gnom_swath_inters(const double C[2], const double Q[4][2], long type, long n,
                                  const kd_zone_rec *zone, int *found, double ref, double s);

/* inside 1 when some zone point, its longitude plus ref reduced to [0, 2 pi),
 * lies in the ring poly of npts points (KV_Polygon_inner_point with the zone's
 * projection and the given planar flag); 0, or -1 on a projection failure. */
long KV_Is_Polygon_inside_swath(const kd_zone_rec *zone, long npts, const double (*poly)[2],
                                int planar, int *inside, double ref);

/* Ray-casting test of P against the ring of *n points (the last joined back to
 * the first): projection 1 gnomonic, 2 rectangular; planar 1 when P and the
 * points are already plane coordinates. inside 0 at once outside the points'
 * box. Reports under ID 61 into err (reset first): 0, or -1 with code 0 when a
 * point cannot be projected. */
long KV_Polygon_inner_point(long projection, const double P[2], const long *n,
                            const double (*points)[2], int planar, int *inside, kv_err_struct *err);

/* Cross-swath fraction t in [0, 1) of the segment S1(t) = (1 - t) Q0 + t Q2 to
 * S2(t) = (1 - t) Q1 + t Q3 through P (planar points), or -1 when P lies
 * outside the ring Q0, Q1, Q3, Q2 or on no such segment. Reports under ID 10
 * into err (reset first): 0, or -1 with code 0 when the inside test fails. */
long KV_Point_Interm(const double Q0[2], const double Q1[2], const double Q3[2], const double Q2[2],
                     const double P[2], long projection, double *t, kv_err_struct *err);
/* flag 0 with t when P lies in quadrilateral Q (fraction in [0, 1)), else -1.
 * 0, or -1 when the test fails. */
long KV_Test_Cuadrilat(long projection, const double Q[4][2], const double P[2], long *flag,
                       double *t);

#ifdef __cplusplus
}
#endif

#endif
