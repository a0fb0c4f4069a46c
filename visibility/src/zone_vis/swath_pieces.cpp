/*
 * Envelopes and quadrilaterals of the swath pieces. The envelopes let a pass
 * skip a piece far from a zone with a range comparison; the quadrilaterals are
 * built on demand into the caller's storage.
 */
#include "kv_zone_vis.h"

#include "kl_math.h"
#include "kv_geometry.h"
#include "zone_vis/zone_vis_ids.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace {

namespace ids = kelvo::kv::zone_vis_time;

using Pt = std::array<double, 2>;

/* Envelope of one piece of a multi-point swath: both lines' points with their
 * longitudes re-centred on line i's middle point. In the gnomonic projection a
 * great-circle arc can bulge poleward of its ends, so the latitude extremes are
 * those of the arcs along both lines and across between them. */
void multi_point_envelope(long projection, const kd_stf_rec *stf, long i, std::vector<Pt> &buf,
                          kv_swath_span *span) {
    const long W = stf->points_per_line;
    const long m = (W - 1) / 2;
    const kd_stf_line &a = stf->line[i];
    const kd_stf_line &b = stf->line[i + 1];
    const double X = a.point[m][0];
    for (long j = 0; j < W; ++j) {
        buf[j] = {KV_Long_Center_Deg(X, a.point[j][0]), a.point[j][1]};
        buf[W + j] = {KV_Long_Center_Deg(X, b.point[j][0]), b.point[j][1]};
    }
    double lo = buf[0][0], hi = buf[0][0];
    for (const Pt &q : buf) {
        lo = std::min(lo, q[0]);
        hi = std::max(hi, q[0]);
    }
    span->lon_env[0] = lo;
    span->lon_env[1] = hi - lo;
    double lat_hi = buf[0][1], lat_lo = buf[0][1];
    if (projection == 2) {
        for (const Pt &q : buf) {
            lat_hi = std::max(lat_hi, q[1]);
            lat_lo = std::min(lat_lo, q[1]);
        }
    } else {
        const long K = stf->closed == 1 ? W : W - 1;
        auto arc = [&](const double *p1, const double *p2) {
            double mx, mn;
            KV_GnomMixMaxLat(p1, p2, &mx, &mn);
            lat_hi = std::max(lat_hi, mx);
            lat_lo = std::min(lat_lo, mn);
        };
        for (long j = 0; j < K; ++j) {
            const long k = (j + 1) % W;
            arc(a.point[j], a.point[k]);
            arc(b.point[j], b.point[k]);
        }
        for (long j = 0; j < W; ++j)
            arc(a.point[j], b.point[j]);
    }
    span->lat_env[0] = lat_hi;
    span->lat_env[1] = lat_lo;
}

/* Envelope of one piece of a point swath: the short way in longitude between
 * the two points, the latitudes of the points or of their great-circle arc. */
void point_envelope(long projection, const double *a, const double *b, kv_swath_span *span) {
    double start, width;
    KV_MinMaxLong(&start, &width, KL_to_rad(a[0]), KL_to_rad(b[0]));
    span->lon_env[0] = KL_to_deg(start);
    span->lon_env[1] = KL_to_deg(width);
    if (projection == 2) {
        span->lat_env[0] = std::max(a[1], b[1]);
        span->lat_env[1] = std::min(a[1], b[1]);
    } else {
        KV_GnomMixMaxLat(a, b, &span->lat_env[0], &span->lat_env[1]);
    }
}

void set(double out[2], const double in[2]) {
    out[0] = in[0];
    out[1] = in[1];
}

} // namespace

extern "C" {

long KV_Get_Swath_MinMax(long projection, const kd_stf_rec *stf, kv_swath_span *spans, long *code) {
    const long W = stf->points_per_line;
    if (stf->swath_type == 0 && W == 1) {
        for (long i = 0; i + 1 < stf->num_lines; ++i)
            point_envelope(projection, stf->line[i].point[0], stf->line[i + 1].point[0], &spans[i]);
        return 0;
    }
    try {
        std::vector<Pt> buf(static_cast<size_t>(2 * W), Pt{0.0, 0.0});
        for (long i = 0; i + 1 < stf->num_lines; ++i)
            multi_point_envelope(projection, stf, i, buf, &spans[i]);
    } catch (const std::bad_alloc &) {
        *code = ids::kMemory;
        return -1;
    }
    return 0;
}

void KV_Get_Swath_Cuadrilateral_Rect(long i, long p, const kd_stf_rec *stf, double Q[4][2]) {
    const long W = stf->points_per_line;
    const long q = p == W - 1 ? 0 : p + 1;
    const kd_stf_line &a = stf->line[i];
    const kd_stf_line &b = stf->line[i + 1];
    set(Q[0], a.point[p]);
    set(Q[1], a.point[q]);
    set(Q[2], b.point[p]);
    set(Q[3], b.point[q]);
    const double ref = a.point[p][0];
    for (int k = 0; k < 4; ++k)
        Q[k][0] = KV_Long_Center(ref, Q[k][0]);
    KV_Check_rectangle_counterclocwise(Q);
}

void KV_Get_Swath_Cuadrilateral_Gnom(long i, long p, const kd_stf_rec *stf,
                                     const kv_swath_span *spans, double Q[4][2]) {
    const long W = stf->points_per_line;
    const long m = (W - 1) / 2;
    const long q = p == W - 1 ? 0 : p + 1;
    const kd_stf_line &a = stf->line[i];
    const kv_swath_span &next = spans[i + 1];
    auto line_i = [&](long j, double out[2]) {
        if (j == m) {
            out[0] = 0.0;
            out[1] = 0.0;
        } else {
            set(out, a.point[j]);
        }
    };
    line_i(p, Q[0]);
    line_i(q, Q[1]);
    Q[2][0] = next.x[p];
    Q[2][1] = next.y[p];
    Q[3][0] = next.x[q];
    Q[3][1] = next.y[q];
    KV_Check_rectangle_counterclocwise(Q);
}

void KV_ComputeVTests_12(const double Q[4][2], double w[2], double s) {
    for (int k = 0; k < 2; ++k) {
        const double s1 = (1.0 - s) * Q[0][k] + s * Q[2][k];
        const double s2 = (1.0 - s) * Q[1][k] + s * Q[3][k];
        w[k] = s2 - s1;
    }
}

} // extern "C"
