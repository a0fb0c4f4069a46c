/* Writing and interpolating the points of a traced ray. */
#include "kp_ray_path.h"

#include "kl_math.h"

#include <cmath>

namespace {

/* Three values from a pointer to element 1 into a 1-based vector; NULL gives 0. */
void put3(const double *src, double *dst) {
    // The source counts from 0 and the target from 1, so callers with 1-based vectors pass the
    // address of element 1.
    for (int i = 0; i < 3; ++i)
        dst[i + 1] = src ? src[i] : 0.0;
}

} // namespace

extern "C" {

void KP_Ray_path_set_path_pt(int reserved, int side, int computed, const double *pos,
                             const double *pos_rate, double lon, double lat, double alt,
                             const double *geo_extra, const double *dir, const double *dir_rate,
                             double travel_time, double travel_time_rate, double path_length,
                             double path_length_rate, kl_cs_time time, int full,
                             kp_ray_path_point *dst) {
    dst->reserved = reserved;
    dst->side = side;
    dst->computed = computed;
    put3(pos, dst->pos);
    dst->lon = lon;
    dst->lat = lat;
    dst->alt = alt;
    put3(dir, dst->dir);
    dst->travel_time = travel_time;
    dst->path_length = path_length;
    dst->time = time;
    // Without the full flag the rates and extra geodetic values keep whatever dst held before.
    if (full != 1) return;
    put3(pos_rate, dst->pos_rate);
    put3(geo_extra, dst->geo_extra);
    put3(dir_rate, dst->dir_rate);
    dst->travel_time_rate = travel_time_rate;
    dst->path_length_rate = path_length_rate;
}

long KP_Ray_path_r_interpol_height(const double *a, const double *b, double *out, double h_a,
                                   double h_b, double h) {
    // Equal end altitudes leave the fraction undefined: refused, not divided.
    const double span = h_b - h_a;
    if (span == 0.0 || !std::isfinite(span) || !std::isfinite(h)) return -1;
    // From 30000 m to 29000 m, a height of 29400 m gives 0.6. Heights outside the interval
    // extrapolate, which the trace uses at contact with the Roraz. Altitude is not exactly linear
    // along the chord, so callers recompute it from the point.
    const double f = (h - h_a) / span;
    for (int i = 1; i <= 3; ++i)
        out[i] = a[i] + f * (b[i] - a[i]);
    return 0;
}

// Moves from p along d by the distance light covers in t - t_p; an earlier t goes backwards.
long KP_Ray_path_r_interpol_travel_time(const double *p, const double *d, double *out, double t_p,
                                        double t) {
    const double len = std::sqrt(d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
    // Written as a negation so that NaN is refused too; out is then left untouched.
    if (!(len > 0.0) || !std::isfinite(len)) return -1;
    // Dividing by the length lets d have any scale, such as the difference of two points.
    const double s = (t - t_p) * KP_SPEED_OF_LIGHT / len;
    for (int i = 1; i <= 3; ++i)
        out[i] = p[i] + d[i] * s;
    return 0;
}

// Distance between two 1-based points, the same in either order.
double KP_Raytrace_diff_mod(const double *a, const double *b) {
    double d[4];
    KL_dvsub(a, 3, b, d);
    return KL_dvmag(d, 3);
}

} // extern "C"
