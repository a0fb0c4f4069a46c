/*
 * Gnomonic (central) projection onto the plane tangent to the unit sphere at a
 * centre, where great circles become straight lines; sides that leave the
 * centre's hemisphere are cut at its horizon. Great-circle midpoints and the
 * latitude extremes of an arc. Snyder, Map Projections - A Working Manual
 * (USGS PP 1395, 1987), ch. 22, for the projection formulas.
 */
#include "kv_geometry.h"

#include "kl_math.h"
#include "geometry/crossing.h"
#include "geometry/geometry_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

void unit_vector(const double p[2], double u[3]) {
    const double cl = std::cos(p[1]);
    u[0] = cl * std::cos(p[0]);
    u[1] = cl * std::sin(p[0]);
    u[2] = std::sin(p[1]);
}

void lon_lat(const double v[3], double p[2]) {
    const double r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    p[0] = std::atan2(v[1], v[0]);
    p[1] = std::asin(v[2] / r);
}

namespace gnom = kelvo::kv::gnom2rect;

} // namespace

namespace kelvo::vis {

long gnom_project_side(const double C[2], const double A[2], const double B[2], double pa[2],
                       double pb[2], bool *cut_a, bool *cut_b, bool *hidden) {
    kv_err_struct local;
    double ca = 0.0, cb = 0.0;
    *cut_a = *cut_b = *hidden = false;
    if (KV_Gnom2Rect(C, A, pa, &ca, &local) != 0) return -1;
    if (KV_Gnom2Rect(C, B, pb, &cb, &local) != 0) return -1;
    if (ca <= 0.0 && cb <= 0.0) {
        *hidden = true;
        return 0;
    }
    if (ca < 0.0 || cb < 0.0) {
        double mid[2], cm = 0.0;
        KV_Test_GnomIntermPoint(A, B, C, mid, ca);
        if (KV_Gnom2Rect(C, mid, ca < 0.0 ? pa : pb, &cm, &local) != 0) return -1;
        *(ca < 0.0 ? cut_a : cut_b) = true;
    }
    return 0;
}

} // namespace kelvo::vis

extern "C" {

long KV_Gnom2Rect(const double centre[2], const double point[2], double xy[2], double *cosc,
                  kv_err_struct *err) {
    xy[0] = xy[1] = 0.0;
    *cosc = 0.0;
    const double dl = point[0] - centre[0];
    const double s0 = std::sin(centre[1]), c0 = std::cos(centre[1]);
    const double s = std::sin(point[1]), c = std::cos(point[1]);
    const double cdl = std::cos(dl);
    const double cc = s0 * s + c0 * c * cdl;
    *cosc = cc;
    if (cc == 0.0) {
        KV_Reset_Err(err);
        if (KV_Put_Err(gnom::kId, gnom::kTransform, nullptr, err) != 0)
            std::printf("!!! Error in a error handling function\n");
        return -1;
    }
    xy[0] = c * std::sin(dl) / cc;
    xy[1] = (c0 * s - s0 * c * cdl) / cc;
    return 0;
}

/* m = uC x (uA x uB) lies on the horizon of C and in the plane of the great
 * circle AB; its sign puts it between A and B when A is the hidden end. Adding
 * the visible end gives the middle of the chord from that end to the cut. */
void KV_Test_GnomIntermPoint(const double A[2], const double B[2], const double C[2], double out[2],
                             double cosc_a) {
    double ua[3], ub[3], uc[3], n[3], m[3], r[3];
    unit_vector(A, ua);
    unit_vector(B, ub);
    unit_vector(C, uc);
    KL_mult3_vv(ua, ub, n);
    KL_mult3_vv(uc, n, m);
    KL_norm(m, 3);
    for (int k = 0; k < 3; ++k)
        r[k] = 0.5 * (cosc_a < 0.0 ? m[k] + ub[k] : ua[k] - m[k]);
    lon_lat(r, out);
}

long KV_Test_Gnom_Inters(const double C[2], const double A[2], const double B[2],
                         const double Q1[2], const double Q2[2], double pa[2], double pb[2],
                         int *flag, double *t) {
    *flag = 0;
    *t = 0.0;
    bool cut_a, cut_b, hidden;
    if (kelvo::vis::gnom_project_side(C, A, B, pa, pb, &cut_a, &cut_b, &hidden) != 0) return -1;
    if (hidden) return 0;
    double tt = 0.0, u = 0.0;
    const long k = KV_Test_Segment_Inters(Q1, Q2, pa, pb, &tt, &u);
    /* Past a cut end the side goes on beyond the cut point, so a crossing there
     * still belongs to it. */
    if (k == KV_SEG_CROSS || (k == KV_SEG_T_ONLY && ((cut_a && u < 0.0) || (cut_b && u >= 1.0)))) {
        *flag = 1;
        *t = tt;
    }
    return 0;
}

void KV_Gnom_midAB(const double A[2], const double B[2], double mid[2]) {
    double ua[3], ub[3];
    unit_vector(A, ua);
    unit_vector(B, ub);
    const double s[3] = {ua[0] + ub[0], ua[1] + ub[1], ua[2] + ub[2]};
    lon_lat(s, mid);
}

/* The pole of the arc's great circle, n = u1 x u2, gives its inclination and
 * the longitude of its northernmost point; that point (or the southernmost)
 * bounds the arc's latitude only when its longitude lies on the arc. */
void KV_GnomMixMaxLat(const double P1[2], const double P2[2], double *max_lat, double *min_lat) {
    const double l1 = KL_to_360(P1[0]) * KL_DEG2RAD, l2 = KL_to_360(P2[0]) * KL_DEG2RAD;
    const double q1[2] = {l1, P1[1] * KL_DEG2RAD}, q2[2] = {l2, P2[1] * KL_DEG2RAD};
    double u1[3], u2[3], n[3];
    unit_vector(q1, u1);
    unit_vector(q2, u2);
    KL_mult3_vv(u1, u2, n);
    *max_lat = std::max(P1[1], P2[1]);
    *min_lat = std::min(P1[1], P2[1]);
    if (n[0] == 0.0 && n[1] == 0.0) {
        /* Along the equator (or a degenerate arc of one point): the ends. */
        return;
    }
    /* Normalised by its own length, however short the arc. */
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double &c : n)
        c /= len;
    const double az = std::atan2(n[0], -n[1]);
    const double incl = std::acos(std::max(-1.0, std::min(1.0, n[2])));
    const double p1[2] = {std::cos(l1), std::sin(l1)}, p2[2] = {std::cos(l2), std::sin(l2)};
    auto on_arc = [](const double q[2], const double p[2], const double pp[2]) {
        return (q[0] - p[0]) * (pp[1] - p[1]) - (q[1] - p[1]) * (pp[0] - p[0]) > 0.0;
    };
    if (incl < 0.5 * KL_PI) {
        const double q[2] = {std::cos(az + 0.5 * KL_PI), std::sin(az + 0.5 * KL_PI)};
        const double mq[2] = {-q[0], -q[1]};
        if (on_arc(q, p1, p2)) *max_lat = incl * KL_RAD2DEG;
        if (on_arc(mq, p1, p2)) *min_lat = -incl * KL_RAD2DEG;
    } else {
        const double q[2] = {std::cos(az - 0.5 * KL_PI), std::sin(az - 0.5 * KL_PI)};
        const double mq[2] = {-q[0], -q[1]};
        if (on_arc(q, p2, p1)) *max_lat = 180.0 - incl * KL_RAD2DEG;
        if (on_arc(mq, p2, p1)) *min_lat = -(180.0 - incl * KL_RAD2DEG);
    }
}

} // extern "C"
