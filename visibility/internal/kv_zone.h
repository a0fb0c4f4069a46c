/*
 * Zone preparation: zone records from point arrays, their checking and
 * preparation for the swath passes (longitudes reduced, duplicates merged, the
 * ring closed and brought to clockwise order, circles made polygons, side and
 * zone envelopes), and the offset that moves a zone across the 0/360 meridian.
 */
#ifndef KV_ZONE_H
#define KV_ZONE_H

#include "kelvo_orbit.h"
#include "kv_err.h"
#include "kv_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Points of the polygon that replaces a circle (and a point seen by a point
 * swath): 50 on the ellipsoid and the closing copy. */
#define KV_CIRCLE_POINTS 51

/* KV_Zone_rec_conversion: zone record from point arrays, in degrees.
 * Given: projection (1 gnomonic, 2 rectangular, 0 default), num_points n,
 *        longitudes[n], latitudes[n] (deg), diameter (m; point and circle).
 * Returns: zone with its own point array of n points (n + 1 when n >= 3, the
 *        last slot for the closing copy), released with kd_free_zone; zone
 *        type 0 point, 1 circle (one point and a diameter above 0), 2 line,
 *        3 polygon; texts "ZONEID", "DESCRIPTION", "SURFACE", "CREATOR". A
 *        negative n gives a record of -1 points and only the texts.
 *        0, or -1 under ID 12 in err (reset first): code 0 for zero points (or
 *        an absent argument), code 1 when the array cannot be obtained. */
long KV_Zone_rec_conversion(long *projection, long *num_points, double longitudes[],
                            double latitudes[], double *diameter, kd_zone_rec *zone,
                            kv_err_struct *err);

/* KV_Zone_computations: checks and prepares a zone in place for the passes.
 * Given: orbit_id (its model's Roraz radius and flattening shape circles; a
 *        default model is used when it has none), stf (swath type and points
 *        per line), zone in degrees as converted or read (a ring of n >= 3
 *        points needs room for n + 1), circle_points (KV_CIRCLE_POINTS; at
 *        least 4).
 * Returns: zone in radians: longitudes in [0, 2 pi), consecutive duplicates
 *        merged, a polygon closed by a copy of its first point and running
 *        clockwise (east x, north y: interior on the right of each side), a
 *        circle replaced by a polygon of circle_points points;
 *        sides[i] for side i (points i and i+1): the caller's array, with room
 *        for n records for a polygon given n points, circle_points - 1 for a
 *        circle, 1 for a line, none for a point;
 *        bounds: latitude and longitude envelope of the zone, point_zone 1 when
 *        a point zone became a 2000 m circle for a point swath.
 *        0, +1 after a warning (22 projection defaulted, 25 duplicate merged),
 *        -1 after an error, all under ID 7 in err; the zone is then left as it
 *        was at the error and must not be used. A prepared zone must not be
 *        prepared again. */
long KV_Zone_computations(ko_orbit_id *orbit_id, const kd_stf_rec *stf, kd_zone_rec *zone,
                          long circle_points, kv_zone_side *sides, kv_zone_bounds *bounds,
                          kv_err_struct *err);

/* Offset that, added to every longitude, moves the westmost point of a set of n
 * longitudes crossing the 0/360 meridian to 0 (mod a turn); 0 when no two
 * neighbours (the last wrapping to the first) lie more than half a turn apart.
 * deg nonzero: degrees, else radians. */
double KV_Get_min_lon(long n, const double longitudes[], long deg);
/* The same for a zone in degrees, over its consecutive points without
 * wrapping: 0 when none are more than 180 apart or for fewer than two. */
double KV_Get_min_lon_rec(const kd_zone_rec *zone);

/* Releases the zone's point array and empties the record (no points). */
void kd_free_zone(kd_zone_rec *zone);

#ifdef __cplusplus
}
#endif

#endif
