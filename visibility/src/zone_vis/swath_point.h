/* Geographic points of a swath template that the driver has projected, and
 * the inner test of a swath column at an interval's middle time. */
#ifndef KV_ZONE_VIS_SWATH_POINT_H
#define KV_ZONE_VIS_SWATH_POINT_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kelvo_orbit_id.h"
#include "kv_records.h"

namespace kelvo::kv {

/* Inverse gnomonic projection of plane point (x, y) about centre (radians):
 * the unit vector of the centre plus x times its east and y times its north
 * unit vectors, normalised. */
void gnom_inverse(const double centre[2], double x, double y, double out[2]);

/* Longitude and latitude (radians, relative to the node) of point k of swath
 * line `line`: as stored in the rectangular projection (2); in the gnomonic one
 * the middle point is stored geographic and the others projected about it. */
void swath_point_geo(const kd_stf_rec *stf, long projection, long line, long k, double out[2]);

/* Seconds from the node of an orbit to the next: for orbit-scenario orbit ids
 * (class 0) the nodal period of the template's repeat cycle and MLST drift,
 * otherwise that of the orbit's own information. 0, or -1 when the orbit
 * information fails. */
long orbit_duration(ko_orbit_id *orbit_id, long orbit_class, const kd_stf_rec *stf, long orbit,
                    double *T);

/* Whether point s is the left end of column s (point s to point s + 1, point 0
 * after the last): its cross-track coordinate on line 0 (longitude, or
 * projected x with the middle point at 0) is the smaller. */
bool column_point_left(const kd_stf_rec *stf, long projection, long s);

/* Ends (radians, relative to the node) of column s at time `time` since the
 * node, interpolated linearly between the two lines around it (in the plane of
 * the piece's centre when gnomonic). A time at or past the last line is taken
 * on the last line, one before the first on the first. */
void column_ends_at(const kd_stf_rec *stf, const kv_swath_span *spans, long projection, double time,
                    long s, double e0[2], double e1[2]);

/* Failures of column_inner_flag. */
enum InnerFailure { kInnerOk = 0, kInnerPeriod = 1, kInnerNode = 2, kInnerPolygon = 3 };

/* Inner test of column s for an interval whose edges did not both meet the
 * zone's border: the column's ends at the interval's middle time (half-way to
 * the start orbit's end when it spans orbits), moved to the start orbit's node,
 * inside the polygon add the left (1) and right (2) bits to *flag. Returns an
 * InnerFailure. */
int column_inner_flag(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                      long orbit_class, const kd_stf_rec *stf, const kv_swath_span *spans,
                      const kd_zone_rec *zone, const kv_interval &iv, long s, long *flag);

} // namespace kelvo::kv

#endif
