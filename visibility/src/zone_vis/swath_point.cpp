/* Geographic points of a projected swath template, and the column inner test. */
#include "zone_vis/swath_point.h"

#include "ko_genstate.h"
#include "kv_geometry.h"
#include "kv_polygon.h"
#include "kv_segments.h"

#include <cmath>

namespace kelvo::kv {

// Angles are in radians, longitude first. The point is the centre's unit vector plus x times its
// east and y times its north direction: centre (0, 0) with x = 1, y = 0 gives (1, 1, 0), hence
// longitude pi/4 and latitude 0.
void gnom_inverse(const double centre[2], double x, double y, double out[2]) {
    const double cl = std::cos(centre[0]), sl = std::sin(centre[0]);
    const double cp = std::cos(centre[1]), sp = std::sin(centre[1]);
    const double p[3] = {cp * cl - x * sl - y * sp * cl, cp * sl + x * cl - y * sp * sl,
                         sp + y * cp};
    // The offset is perpendicular to a unit vector, so r is at least 1 and the division cannot
    // fail. atan2 needs no scaling.
    const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    out[0] = std::atan2(p[1], p[0]);
    out[1] = std::asin(p[2] / r);
}

// In the gnomonic case the middle point stays geographic and is the centre for the others on its
// line, so it is returned without inversion.
void swath_point_geo(const kd_stf_rec *stf, long projection, long line, long k, double out[2]) {
    const kd_stf_line &l = stf->line[line];
    const long m = (stf->points_per_line - 1) / 2;
    if (projection == 2 || k == m) {
        out[0] = l.point[k][0];
        out[1] = l.point[k][1];
        return;
    }
    gnom_inverse(l.point[m], l.point[k][0], l.point[k][1], out);
}

// For the orbit-scenario class the duration comes from the template alone and `orbit` is ignored.
// On failure T is not set, and the callee's error details are dropped.
long orbit_duration(ko_orbit_id *orbit_id, long orbit_class, const kd_stf_rec *stf, long orbit,
                    double *T) {
    if (orbit_class == KV_ORBIT_CLASS_OSF) {
        *T = KO_nodal_time_from_mlst_drift(stf->repeat_cycle, stf->cycle_length, stf->mlst_drift);
        return 0;
    }
    kv_orbit_info_rec info;
    kv_err_struct local;
    if (KV_Compute_orbit_information(orbit_id, orbit, orbit_class, &info, &local) != 0) return -1;
    *T = info.nodal_period;
    return 0;
}

// Decided on the first line only and then used for all times. The last point pairs with point 0,
// and equal abscissas count as left.
bool column_point_left(const kd_stf_rec *stf, long projection, long s) {
    const long W = stf->points_per_line;
    const long s1 = s + 1 < W ? s + 1 : 0;
    const long m = (W - 1) / 2;
    const kd_stf_line &l = stf->line[0];
    double a, b;
    if (projection == 2) {
        a = l.point[s][0];
        b = KV_Long_Center(a, l.point[s1][0]);
    } else {
        // The stored middle point is geographic; in its own plane its abscissa is 0.
        a = s == m ? 0.0 : l.point[s][0];
        b = s1 == m ? 0.0 : l.point[s1][0];
    }
    return b >= a;
}

// The ends are in the template's longitude frame; the caller adds the node longitude.
void column_ends_at(const kd_stf_rec *stf, const kv_swath_span *spans, long projection, double time,
                    long s, double e0[2], double e1[2]) {
    const long W = stf->points_per_line;
    const long pts[2] = {s, s + 1 < W ? s + 1 : 0};
    double *out[2] = {e0, e1};
    if (stf->num_lines < 2) { // a single line, never projected
        for (int q = 0; q < 2; ++q) {
            out[q][0] = stf->line[0].point[pts[q]][0];
            out[q][1] = stf->line[0].point[pts[q]][1];
        }
        return;
    }
    // With step 10 and 5 lines, time 23 gives j = 2 and f = 0.3, while time 47 gives j = 4, which
    // is moved to j = 3 with f = 1, the last line.
    long j = static_cast<long>(std::floor(time / stf->step));
    double f = (time - static_cast<double>(j) * stf->step) / stf->step;
    // Line j + 1 must exist: past the last line the column is taken on it.
    if (j >= stf->num_lines - 1) {
        j = stf->num_lines - 2;
        f = 1.0;
    } else if (j < 0) {
        j = 0;
        f = 0.0;
    }
    const long m = (W - 1) / 2;
    for (int q = 0; q < 2; ++q) {
        const long p = pts[q];
        const double *a = stf->line[j].point[p];
        if (projection == 2) {
            const double *b = stf->line[j + 1].point[p];
            // Re-centring keeps the interpolation on the short way round when the two longitudes
            // straddle the wrap.
            const double blon = KV_Long_Center(a[0], b[0]);
            out[q][0] = (1.0 - f) * a[0] + f * blon;
            out[q][1] = (1.0 - f) * a[1] + f * b[1];
        } else {
            // Both ends must be in the plane of line j before they are mixed, which is why line j
            // + 1 is read from `spans` and not from the template.
            const double ax = p == m ? 0.0 : a[0], ay = p == m ? 0.0 : a[1];
            const double x = (1.0 - f) * ax + f * spans[j + 1].x[p];
            const double y = (1.0 - f) * ay + f * spans[j + 1].y[p];
            gnom_inverse(spans[j].centre, x, y, out[q]);
        }
    }
}

// The flag accumulates over calls: 1 is left inside, 2 right, 3 both. It never loses a side, so 3
// returns at once, and an error leaves it unchanged.
int column_inner_flag(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                      long orbit_class, const kd_stf_rec *stf, const kv_swath_span *spans,
                      const kd_zone_rec *zone, const kv_interval &iv, long s, long *flag) {
    if (*flag == 3) return kInnerOk;
    const double t0 = KV_Compute_secs(iv.start.seconds, iv.start.microseconds);
    double mid;
    if (iv.start.orbit == iv.stop.orbit) {
        mid = 0.5 * (t0 + KV_Compute_secs(iv.stop.seconds, iv.stop.microseconds));
    } else {
        double T;
        if (orbit_duration(orbit_id, orbit_class, stf, iv.start.orbit, &T) != 0)
            return kInnerPeriod;
        // The middle is taken between the start and the end of the starting orbit, whatever the
        // stop is, so it matches the node longitude fetched below. A start at 5000 with T = 6000
        // gives 5500.
        mid = 0.5 * (t0 + T);
    }
    long rc = 0, cl = 0;
    double lambda = 0.0;
    if (KV_OrbitInfo_Aux(orbit_id, model_id, time_id, iv.start.orbit, 1, orbit_class, &rc, &cl,
                         &lambda) != 0)
        return kInnerNode;
    double e0[2], e1[2];
    column_ends_at(stf, spans, zone->projection, mid, s, e0, e1);
    e0[0] += lambda;
    e1[0] += lambda;
    const bool s_left = column_point_left(stf, zone->projection, s);
    const double *left = s_left ? e0 : e1;
    const double *right = s_left ? e1 : e0;
    int in_left = 0, in_right = 0;
    if (KV_Is_point_in_Polygon(left, zone, &in_left) != 0 ||
        KV_Is_point_in_Polygon(right, zone, &in_right) != 0)
        return kInnerPolygon;
    // With both ends inside, the first test sets 1 and the second raises it to 3; with only the
    // right one it becomes 2.
    if (*flag == 0) {
        if (in_left) *flag = 1;
        if (in_right) *flag = *flag == 1 ? 3 : 2;
    } else if (*flag == 1 && in_right) {
        *flag = 3;
    } else if (*flag == 2 && in_left) {
        *flag = 3;
    }
    return kInnerOk;
}

} // namespace kelvo::kv
