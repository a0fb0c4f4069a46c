/* Geographic points of a projected swath template. */
#include "zone_vis/swath_point.h"

#include <cmath>

namespace kelvo::kv {

void gnom_inverse(const double centre[2], double x, double y, double out[2]) {
    const double cl = std::cos(centre[0]), sl = std::sin(centre[0]);
    const double cp = std::cos(centre[1]), sp = std::sin(centre[1]);
    const double p[3] = {cp * cl - x * sl - y * sp * cl, cp * sl + x * cl - y * sp * sl,
                         sp + y * cp};
    const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    out[0] = std::atan2(p[1], p[0]);
    out[1] = std::asin(p[2] / r);
}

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

} // namespace kelvo::kv
