/*
 * Plane geometry shared by the zone-visibility computations: segment
 * intersection and its classes, the 0/2 pi longitude seam, the gnomonic
 * (central) projection and its horizon cut, short-way longitude spans,
 * great-circle midpoints and latitude extremes, and the envelope overlap tests.
 *
 * A point is two doubles: (longitude, latitude) in radians on the unit sphere
 * unless a function says degrees, or (x, y) once projected. A segment AB is
 * A + t (B - A) with 0 <= t < 1: the end B belongs to the next segment.
 * A swath quadrilateral is four points Q[0..3]: Q0 and Q1 two consecutive
 * points of one swath line (Q0 the left one), Q2 and Q3 the same points of the
 * next line; its ring is Q0, Q1, Q3, Q2.
 *
 * Only KV_Gnom2Rect stores a message (function ID 9, into the structure it is
 * given); the other functions here report by their result alone.
 */
#ifndef KV_GEOMETRY_H
#define KV_GEOMETRY_H

#include "kv_err.h"
#include "kv_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Intersection classes of KV_Test_Segment_Inters. */
enum {
    KV_SEG_PARALLEL = -1, /* d exactly 0; t and u not written */
    KV_SEG_CROSS = 0,     /* t and u both in [0, 1) */
    KV_SEG_T_ONLY = 1,    /* only t (along AB) in [0, 1) */
    KV_SEG_U_ONLY = 2,    /* only u (along CD) in [0, 1) */
    KV_SEG_NONE = 3       /* neither */
};

/* Class of the meeting of segments AB and CD in one plane; t along AB and u
 * along CD, A + t (B - A) = C + u (D - C). */
long KV_Test_Segment_Inters(const double A[2], const double B[2], const double C[2],
                            const double D[2], double *t, double *u);
/* Seam handling of the longitudes of A, B (segment AB) and C, D (segment CD),
 * rewritten in place: reduced to [0, 2 pi), a segment spanning pi or more taken
 * across the seam into [0, 4 pi), and the other one moved along when needed. */
void KV_Test_Segment_Inters_Prev(double *a, double *b, double *c, double *d);
/* 1 when AB and CD cross in the rectangular projection (seam handled on
 * copies), with t along AB and u along CD; else 0. */
long KV_Test_rect_inters(double *t, double *u, double ax, double ay, double bx, double by,
                         double cx, double cy, double dx, double dy);

/* Gnomonic projection of point about centre (both radians) onto the tangent
 * plane: xy, and cos c, the cosine of their angular distance (negative beyond
 * the horizon, where the point is projected through the sphere's centre).
 * 0, or -1 with ID 9 code 0 stored in err when cos c is exactly 0. */
long KV_Gnom2Rect(const double centre[2], const double point[2], double xy[2], double *cosc,
                  kv_err_struct *err);
/* Point of the great-circle arc AB between its visible end and the horizon of
 * the centre C, halfway along the chord; cosc_a is cos c of A (negative when A
 * is the end beyond the horizon). */
void KV_Test_GnomIntermPoint(const double A[2], const double B[2], const double C[2], double out[2],
                             double cosc_a);
/* Side AB (radians) against segment Q1Q2 projected about centre C. The
 * projections of A and B go to pa and pb, an end beyond the horizon replaced by
 * the cut point; flag 1 and t along Q1Q2 when they cross (flag 0, t 0 when the
 * side lies wholly beyond the horizon). 0, or -1 when A, B or the cut point
 * cannot be projected. */
long KV_Test_Gnom_Inters(const double C[2], const double A[2], const double B[2],
                         const double Q1[2], const double Q2[2], double pa[2], double pb[2],
                         int *flag, double *t);

/* Short way in longitude from a to b (radians): start (in [0, 2 pi)) and span
 * (in [0, pi]); 1 when the short way runs west from a, 0 when east. */
long KV_MinMaxLong(double *start, double *span, double a, double b);
/* Side vector from P1 to P2 in the rectangular projection: signed short-way
 * longitude difference (both longitudes less ref) and latitude difference. */
void KV_Get_UTest(const double P1[2], const double P2[2], double v[2], double ref);
/* Midpoint of the shorter great-circle arc AB (radians). */
void KV_Gnom_midAB(const double A[2], const double B[2], double mid[2]);
/* Largest and smallest latitude (degrees) of the shorter great-circle arc
 * between P1 and P2 (degrees). */
void KV_GnomMixMaxLat(const double P1[2], const double P2[2], double *max_lat, double *min_lat);
/* Longitude b expressed within half a turn of the reference a. */
double KV_Long_Center(double a, double b);
double KV_Long_Center_Deg(double a, double b);
/* 1 when the closed intervals [a_lo, a_hi] and [b_lo, b_hi] overlap. */
long KV_Check_AB(const double *a_lo, const double *a_hi, const double *b_lo, const double *b_hi);
/* Brings the ring Q0, Q1, Q3, Q2 of a quadrilateral to counter-clockwise order
 * by swapping Q0 with Q1 and Q2 with Q3. */
void KV_Check_rectangle_counterclocwise(double Q[4][2]);

/* 1 when point lies in the closed longitude-latitude box of the n points. */
long KV_Check_lon_lat_interval(const double point[2], long n, const double (*points)[2]);
/* 1 when the latitude ranges of zone side Z and swath piece W overlap and so do
 * their longitude ranges, the side's taken less the reference longitude. */
long KV_Check_lon_lat_range_inters(const kv_zone_side *Z, const kv_swath_span *W, double ref);

#ifdef __cplusplus
}
#endif

#endif
