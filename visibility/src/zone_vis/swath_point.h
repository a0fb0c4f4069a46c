/* Geographic points of a swath template that the driver has projected. */
#ifndef KV_ZONE_VIS_SWATH_POINT_H
#define KV_ZONE_VIS_SWATH_POINT_H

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

} // namespace kelvo::kv

#endif
