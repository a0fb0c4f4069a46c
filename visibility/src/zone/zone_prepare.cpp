/*
 * Preparation of a zone for the swath passes: checks of its outline, the
 * closed clockwise ring, circles as polygons on the Roraz ellipsoid, and the
 * envelopes of its sides and of the whole zone.
 */
#include "kv_zone.h"

#include "kelvo_data_handling.h"
#include "kl_math.h"
#include "kl_model.h"
#include "kv_geometry.h"
#include "zone_vis/zone_vis_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

namespace ids = kelvo::kv::zone_vis_time;

constexpr double kSame = 1e-10;               /* deg: points closer are one point */
constexpr double kPointZoneDiameter = 2000.0; /* m: a point seen by a point swath */

/* One zone being prepared: the record, its error context and whether a
 * warning was stored. Every check returns false after storing its error. */
struct Prep {
    kd_zone_rec *zone;
    kv_err_data *ctx;
    bool warned = false;

    double *pt(long i) { return zone->point[i]; }
    long n() const { return zone->num_points; }
    bool rect() const { return zone->projection == 2; }
    bool fail(long code) {
        KV_Store_function_error(ctx, code, nullptr);
        return false;
    }
    long error(long code) {
        KV_Store_function_error(ctx, code, nullptr);
        return -1;
    }
    void warn(long code) {
        KV_Store_function_error(ctx, code, nullptr);
        warned = true;
    }
};

double rad(double deg) {
    return deg * KL_DEG2RAD;
}

/* Point i in radians. */
void rad_point(Prep &p, long i, double out[2]) {
    out[0] = rad(p.pt(i)[0]);
    out[1] = rad(p.pt(i)[1]);
}

/* Longitudes to [0, 360), latitudes within the poles; at a pole the gnomonic
 * projection has one longitude, 0. */
bool reduce_points(Prep &p) {
    for (long i = 0; i < p.n(); ++i) {
        double *q = p.pt(i);
        if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || q[1] < -90.0 || q[1] > 90.0)
            return p.fail(ids::kLatitude);
        q[0] = KL_to_360(q[0]);
    }
    if (!p.rect())
        for (long i = 0; i < p.n(); ++i)
            if (p.pt(i)[1] == 90.0 || p.pt(i)[1] == -90.0) p.pt(i)[0] = 0.0;
    return true;
}

void close_and_merge(Prep &p) {
    const long n = p.n();
    if (n > 2 && (p.pt(0)[0] != p.pt(n - 1)[0] || p.pt(0)[1] != p.pt(n - 1)[1])) {
        p.pt(n)[0] = p.pt(0)[0];
        p.pt(n)[1] = p.pt(0)[1];
        p.zone->num_points = n + 1;
    }
    for (long i = 0; i + 1 < p.n();) {
        if (std::fabs(p.pt(i)[0] - p.pt(i + 1)[0]) < kSame &&
            std::fabs(p.pt(i)[1] - p.pt(i + 1)[1]) < kSame) {
            std::memmove(p.pt(i + 1), p.pt(i + 2), sizeof(double[2]) * (p.n() - i - 2));
            --p.zone->num_points;
            p.warn(ids::kEqualPoints);
        } else {
            ++i;
        }
    }
}

/* A side half a turn long in longitude has two readings in the rectangular
 * projection; antipodal ends have infinitely many great circles (and no
 * midpoint). The two poles are antipodal whatever their longitudes. */
bool check_ambiguous(Prep &p) {
    for (long i = 0; i + 1 < p.n(); ++i) {
        const double *a = p.pt(i), *b = p.pt(i + 1);
        const bool half_turn = std::fabs(std::fabs(a[0] - b[0]) - 180.0) < kSame;
        if (p.rect()) {
            if (half_turn) return p.fail(ids::kRectAmbiguous);
            continue;
        }
        const bool polar = std::fabs(std::fabs(a[1]) - 90.0) < kSame;
        if ((half_turn || polar) && std::fabs(a[1] + b[1]) < kSame)
            return p.fail(ids::kGnomAntipodal);
    }
    return true;
}

/* Sides j and i >= j + 2 must not cross (the first and the last share the
 * closing point). */
bool check_self_intersection(Prep &p) {
    const long sides = p.n() - 1;
    for (long j = 0; j < sides; ++j) {
        double a[2], b[2];
        rad_point(p, j, a);
        rad_point(p, j + 1, b);
        double mid[2], pa[2], pb[2], cc = 0.0;
        kv_err_struct local;
        if (!p.rect()) {
            KV_Gnom_midAB(a, b, mid);
            if (KV_Gnom2Rect(mid, a, pa, &cc, &local) != 0 ||
                KV_Gnom2Rect(mid, b, pb, &cc, &local) != 0)
                return p.fail(ids::kGnomonic);
        }
        for (long i = j + 2; i < sides; ++i) {
            if (j == 0 && i == sides - 1) continue;
            double c[2], d[2], t = 0.0, u = 0.0;
            rad_point(p, i, c);
            rad_point(p, i + 1, d);
            if (p.rect()) {
                if (KV_Test_rect_inters(&t, &u, a[0], a[1], b[0], b[1], c[0], c[1], d[0], d[1]))
                    return p.fail(ids::kSidesIntersect);
                continue;
            }
            double qc[2], qd[2];
            int flag = 0;
            if (KV_Test_Gnom_Inters(mid, c, d, pa, pb, qc, qd, &flag, &t) != 0)
                return p.fail(ids::kGnomonic);
            if (flag == 1) return p.fail(ids::kSidesIntersect);
        }
    }
    return true;
}

/* Direction from vertex v towards w: short-way in the rectangular projection,
 * the arc's midpoint projected about v in the gnomonic one. */
bool direction(Prep &p, long v, long w, double out[2]) {
    double a[2], b[2];
    rad_point(p, v, a);
    rad_point(p, w, b);
    if (p.rect()) {
        KV_Get_UTest(a, b, out, 0.0);
        return true;
    }
    double mid[2], cc = 0.0;
    kv_err_struct local;
    KV_Gnom_midAB(a, b, mid);
    return KV_Gnom2Rect(a, mid, out, &cc, &local) == 0;
}

/* Two sides leaving a vertex in the same direction make a spike of no area. */
bool check_spikes(Prep &p) {
    const long n = p.n();
    for (long l = 0; l + 1 < n; ++l) {
        double u[2], v[2];
        if (!direction(p, l, l == 0 ? n - 2 : l - 1, u) || !direction(p, l, l + 1, v))
            return p.fail(ids::kGnomonic);
        if (std::fabs(u[0] * v[1] - u[1] * v[0]) < 1e-10 && u[0] * v[0] + u[1] * v[1] > 1e-10)
            return p.fail(ids::kSidesAligned);
    }
    return true;
}

/* Polygon of count - 1 points at D / 2 from the centre on the ellipsoid (a, f)
 * and the closing copy: each point lies at arc D / 2 along the normal section
 * of its azimuth, approximated by the circle of its radius of curvature
 * (Euler: 1/R = sin^2 az / N + cos^2 az / M), in units of a. Azimuths run from
 * north through east, so the ring is clockwise. */
bool make_circle(Prep &p, long count, double a, double f) {
    const double lon0 = rad(p.pt(0)[0]), lat0 = rad(p.pt(0)[1]);
    const double diameter = p.zone->diameter;
    kd_free_array(&p.zone->point);
    p.zone->num_points = 0;
    auto *pts =
        static_cast<double(*)[2]>(std::calloc(static_cast<size_t>(count), sizeof(double[2])));
    if (pts == nullptr) return p.fail(ids::kZoneMemory);
    p.zone->point = pts;
    p.zone->num_points = count;
    p.zone->zone_type = KD_ZONE_POLYGON;
    const double e2 = (2.0 - f) * f, b = 1.0 - f;
    const double sl = std::sin(lat0), cl = std::cos(lat0);
    const double so = std::sin(lon0), co = std::cos(lon0);
    const double w2 = 1.0 - e2 * sl * sl, w = std::sqrt(w2);
    const double p0[3] = {cl * co / w, cl * so / w, b * b * sl / w};
    const double m = (1.0 - e2) / (w2 * w), nn = 1.0 / w;
    const double up[3] = {cl * co, cl * so, sl};
    const double north[3] = {-sl * co, -sl * so, cl}, east[3] = {-so, co, 0.0};
    for (long k = 0; k + 1 < count; ++k) {
        const double az = rad(static_cast<double>(k) * 360.0 / static_cast<double>(count - 1));
        const double sa = std::sin(az), ca = std::cos(az);
        const double r = 1.0 / (sa * sa / nn + ca * ca / m);
        const double theta = 0.5 * (diameter / a) / r;
        double q[3];
        for (int c = 0; c < 3; ++c) {
            const double t = ca * north[c] + sa * east[c];
            q[c] = p0[c] + r * (std::sin(theta) * t + (std::cos(theta) - 1.0) * up[c]);
        }
        /* In [0, 360) as every other zone longitude, so that a circle across
         * the meridian keeps a short longitude envelope. */
        pts[k][0] = KL_to_360(std::atan2(q[1], q[0]) * KL_RAD2DEG);
        pts[k][1] = std::atan(q[2] / (std::hypot(q[0], q[1]) * b * b)) * KL_RAD2DEG;
    }
    pts[count - 1][0] = pts[0][0];
    pts[count - 1][1] = pts[0][1];
    return true;
}

/* Twice the signed area of the ring, positive when it runs counter-clockwise:
 * rectangular, on short-way longitude steps so that a ring across the seam is
 * measured whole; gnomonic, projected about the mean direction of its
 * vertices. */
bool ring_area(Prep &p, double *area) {
    const long n = p.n();
    *area = 0.0;
    if (p.rect()) {
        double x = 0.0;
        for (long i = 0; i + 1 < n; ++i) {
            double a[2], b[2], step[2];
            rad_point(p, i, a);
            rad_point(p, i + 1, b);
            KV_Get_UTest(a, b, step, 0.0);
            *area -= step[0] * (a[1] + b[1]);
            x += step[0];
        }
        /* A ring that winds once around a pole has no inside in the plane to
         * orient by: left as given. */
        if (std::fabs(x) > KL_PI) *area = 0.0;
        return true;
    }
    double s[3] = {0.0, 0.0, 0.0};
    for (long i = 0; i + 1 < n; ++i) {
        const double lon = rad(p.pt(i)[0]), lat = rad(p.pt(i)[1]);
        s[0] += std::cos(lat) * std::cos(lon);
        s[1] += std::cos(lat) * std::sin(lon);
        s[2] += std::sin(lat);
    }
    const double len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    if (len == 0.0) return true;
    const double centre[2] = {std::atan2(s[1], s[0]), std::asin(s[2] / len)};
    double prev[2] = {0.0, 0.0}, cc = 0.0;
    kv_err_struct local;
    for (long i = 0; i < n; ++i) {
        double q[2], xy[2];
        rad_point(p, i, q);
        if (KV_Gnom2Rect(centre, q, xy, &cc, &local) != 0) return p.fail(ids::kGnomonic);
        if (i > 0) *area += prev[0] * xy[1] - xy[0] * prev[1];
        prev[0] = xy[0];
        prev[1] = xy[1];
    }
    return true;
}

/* The passes read the interior on the right of each side: a counter-clockwise
 * ring is reversed (the closing copy stays last). */
bool make_clockwise(Prep &p) {
    double area = 0.0;
    if (!ring_area(p, &area)) return false;
    if (area > 0.0) std::reverse(p.zone->point, p.zone->point + p.n());
    return true;
}

bool check_outline(Prep &p) {
    if (!reduce_points(p)) return false;
    close_and_merge(p);
    if (!check_ambiguous(p)) return false;
    if (p.n() > 2 && (!check_self_intersection(p) || !check_spikes(p))) return false;
    return true;
}

/* Side envelopes in radians (short way in longitude; latitude extremes of the
 * straight side or of the great-circle arc) and the zone's latitude range. */
void side_envelopes(Prep &p, kv_zone_side *sides, kv_zone_bounds *bounds) {
    for (long i = 0; i + 1 < p.n(); ++i) {
        const double *a = p.pt(i), *b = p.pt(i + 1);
        kv_zone_side &s = sides[i];
        KV_MinMaxLong(&s.lon_min, &s.lon_span, rad(a[0]), rad(b[0]));
        double hi = std::max(a[1], b[1]), lo = std::min(a[1], b[1]);
        if (!p.rect()) KV_GnomMixMaxLat(a, b, &hi, &lo);
        s.lat_max = rad(hi);
        s.lat_min = rad(lo);
        if (i == 0 || s.lat_max > bounds->lat_max) bounds->lat_max = s.lat_max;
        if (i == 0 || s.lat_min < bounds->lat_min) bounds->lat_min = s.lat_min;
    }
}

/* Longitude envelope over the vertices (closing copy excluded), compared after
 * the shift that takes a zone across the meridian to start at 0. */
void lon_bounds(Prep &p, kv_zone_bounds *bounds) {
    const long n = p.n();
    if (n < 2) return;
    const double shift = KV_Get_min_lon_rec(p.zone);
    auto L = [&](long i) { return KL_to_360(p.pt(i)[0] + shift); };
    long lo = 0, hi = 0;
    for (long i = 1; i + 1 < n; ++i) {
        if (L(i) < L(lo))
            lo = i;
        else if (L(i) > L(hi))
            hi = i;
    }
    bounds->lon_min = rad(p.pt(lo)[0]);
    bounds->lon_span = rad(L(hi) - L(lo));
}

long prepare(Prep &p, ko_orbit_id *orbit_id, const kd_stf_rec *stf, long count, kv_zone_side *sides,
             kv_zone_bounds *bounds) {
    kd_zone_rec *zone = p.zone;
    std::memset(bounds, 0, sizeof *bounds);
    kl_model_id model = ko_orbit_get_model_id(orbit_id);
    kelvo::LocalModel local_model(&model);
    const auto *roraz = local_model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    if (roraz == nullptr) return p.error(ids::kMemory);
    if (stf->swath_type > 1) return p.error(ids::kSwathType);
    if (zone->zone_id[0] == '\0') return p.error(ids::kZoneIdEmpty);
    if (zone->projection == 0) {
        zone->projection = 2;
        if (zone->num_points >= 1) p.warn(ids::kProjectionDefault);
    }
    if (zone->projection != 1 && zone->projection != 2) return p.error(ids::kProjection);
    if (zone->num_points == 0 || zone->num_points == -1) return 0;
    if (zone->num_points < -1 || zone->point == nullptr) return p.error(ids::kZonePoints);
    if (!check_outline(p)) return -1;
    bool circle = false;
    if (p.n() == 1) {
        if (!(zone->diameter >= 0.0) || !std::isfinite(zone->diameter))
            return p.error(ids::kDiameter);
        zone->zone_type = KD_ZONE_POINT;
        if (zone->diameter == 0.0 && stf->swath_type == 0 && stf->points_per_line == 1) {
            zone->diameter = kPointZoneDiameter;
            bounds->point_zone = 1;
        }
        if (zone->diameter > 0.0) {
            circle = true;
            if (count < 4) return p.error(ids::kZonePoints);
            if (!make_circle(p, count, roraz->c[KL_RORAZ_A], roraz->c[KL_RORAZ_F])) return -1;
        }
    } else {
        zone->zone_type = p.n() == 2 ? KD_ZONE_LINE : KD_ZONE_POLYGON;
    }
    /* Circles are made clockwise; polygons as given are brought so. */
    if (!circle && p.n() > 2 && !make_clockwise(p)) return -1;
    if (zone->zone_type != KD_ZONE_POINT) {
        if (sides == nullptr) return p.error(ids::kZoneMemory);
        side_envelopes(p, sides, bounds);
        lon_bounds(p, bounds);
    }
    for (long i = 0; i < p.n(); ++i) {
        p.pt(i)[0] = rad(p.pt(i)[0]);
        p.pt(i)[1] = rad(p.pt(i)[1]);
    }
    return p.warned ? 1 : 0;
}

} // namespace

extern "C" {

long KV_Zone_computations(ko_orbit_id *orbit_id, const kd_stf_rec *stf, kd_zone_rec *zone,
                          long circle_points, kv_zone_side *sides, kv_zone_bounds *bounds,
                          kv_err_struct *err) {
    long vec[ids::kWords];
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, err, vec, ids::kWords, &ctx);
    Prep p{zone, &ctx};
    if (stf == nullptr || zone == nullptr || bounds == nullptr) {
        return p.error(ids::kZonePoints);
    }
    return prepare(p, orbit_id, stf, circle_points, sides, bounds);
}

} // extern "C"
