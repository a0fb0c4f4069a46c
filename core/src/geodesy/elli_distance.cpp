/*
 * Distance between two geodetic points along the ellipse in which the plane
 * through both points and the centre cuts the ellipsoid raised by point 1's
 * elliptical altitude, and the azimuths of that ellipse at both points.
 * Antipodal points span no plane: the meridian of point 1 is taken.
 */
#include "geodesy/geod_kernels.h"
#include "geodesy/geodesy_ids.h"
#include "kl_direction.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::geod {

using namespace kelvo::kl;

namespace {

/* Longitude difference folded into [0, 180] deg. */
double folded_difference(double lon1, double lon2) {
    const double d = std::fabs(KL_to_360(lon1) - KL_to_360(lon2));
    return d > 180.0 ? 360.0 - d : d;
}

/* A state with its own 1-based storage. */
struct Point {
    double p[4] = {0, 0, 0, 0};
    double v[4] = {0, 0, 0, 0};
    double a[4] = {0, 0, 0, 0};
    kl_cs_state s{RORAZ_FIXED, {0, p, v, a}};
    Point() = default;
    Point(const Point &) = delete;
    Point &operator=(const Point &) = delete;
};

/* Second direction of an antipodal pair: the polar axis, so that the plane is
 * the meridian of point 1; for a point 1 on the axis itself, its horizontal
 * longitude direction turned to give the same orientation of the normal. */
void meridian_direction(int flag, const Point &d1, const kl_geod_state *g1, Point &d2) {
    double cross[4] = {0.0, 0.0, 0.0, 0.0};
    const double axis[4] = {0.0, 0.0, 0.0, 1.0};
    KL_threedim_dvmult(d1.p, axis, cross);
    d2.s.vec.order = flag;
    for (int i = 1; i <= 3; ++i)
        d2.p[i] = d2.v[i] = d2.a[i] = 0.0;
    if (KL_dvmag(cross, 3) >= 1e-10) {
        d2.p[3] = 1.0;
        return;
    }
    const double sign = d1.p[3] < 0.0 ? 1.0 : -1.0;
    d2.p[1] = sign * KL_degcos(g1->lon);
    d2.p[2] = sign * KL_degsin(g1->lon);
}

void zero_results(int flag, kl_scalar_state *dist, kl_scalar_state *az12, kl_scalar_state *az21) {
    dist->order = flag;
    dist->value = dist->rate = dist->acc = 0.0;
    az12->value = az21->value = 0.0;
    if (flag == 1) az12->rate = az21->rate = 0.0;
}

} // namespace

} // namespace kelvo::geod

extern "C" int KL_Elli_Distance(kl_model_id *model_id, int flag, kl_geod_state *p1,
                                kl_geod_state *p2, kl_scalar_state *dist, kl_scalar_state *az12,
                                kl_scalar_state *az21, kl_err_struct *err) {
    using namespace kelvo::geod;
    using namespace kelvo::kl;
    kl_err_data ctx;
    KL_Init_err_data(elli_distance::kId, err, nullptr, 0, &ctx);
    flag = flag == 1 || flag == 2 ? 1 : 0;
    Ellipsoid el;
    const bool have_model = read_ellipsoid(model_id, &el);
    if (!have_model) return KL_Store_function_error(&ctx, elli_distance::kGeoCarFailed, nullptr);
    long status = 0;

    bool antipodal =
        std::fabs(p1->lat + p2->lat) < 1e-10 &&
        (folded_difference(p1->lon, p2->lon) > 179.9999999999 || std::fabs(p1->lat) == 90.0);
    if (antipodal) {
        status = KL_Store_function_error(&ctx, elli_distance::kAntipodal, nullptr);
        if (std::fabs(p1->lat) == 90.0) {
            p1->lon = 0.0;
            p1->lat = 0.0;
            p2->lon = 180.0;
            p2->lat = 0.0;
        }
    }

    Point x1, x2;
    x1.s.vec.order = x2.s.vec.order = flag;
    kl_err_struct own;
    if (KL_Geo_Car(model_id, flag, p1, &x1.s, &own) < 0 ||
        KL_Geo_Car(model_id, flag, p2, &x2.s, &own) < 0)
        return KL_Store_function_error(&ctx, elli_distance::kGeoCarFailed, nullptr);

    const Point centre;
    Point d1, d2, second;
    kl_scalar_state range{};
    if (KL_Pt_Dir_Range(flag, &centre.s, &x1.s, &d1.s, &range, &own) < 0)
        return KL_Store_function_error(&ctx, elli_distance::kPtDirRangeFailed, nullptr);
    if (antipodal) {
        second.p[3] = el.b;
        second.s.vec.order = flag;
    }
    if (KL_Pt_Dir_Range(flag, &centre.s, antipodal ? &second.s : &x2.s, &d2.s, &range, &own) < 0)
        return KL_Store_function_error(&ctx, elli_distance::kPtDirRangeFailed, nullptr);

    double n[4] = {0, 0, 0, 0};
    KL_threedim_dvmult(d1.p, d2.p, n);
    if (KL_dvmag(n, 3) < 1e-10) {
        if (!antipodal && KL_dvdot(d1.p, 3, d2.p) > 0.0) {
            /* Coincident points. */
            zero_results(flag, dist, az12, az21);
            return KL_Store_function_error(&ctx, elli_distance::kDefaultAzimuths, nullptr);
        }
        /* Antipodal within rounding though outside the test above, or antipodal
         * with point 1 next to the polar axis, which then spans no plane with
         * it: the meridian of point 1, as for antipodal points. */
        if (!antipodal) {
            antipodal = true;
            status = KL_Store_function_error(&ctx, elli_distance::kAntipodal, nullptr);
        }
        meridian_direction(flag, d1, p1, d2);
        KL_threedim_dvmult(d1.p, d2.p, n);
    }

    kl_plane_rec plane{RORAZ_FIXED, flag, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const double nm = KL_dvmag(n, 3);
    for (int i = 1; i <= 3; ++i)
        plane.normal[i] = n[i] / nm;
    if (flag == 1) {
        double a[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0}, dn[4] = {0, 0, 0, 0};
        KL_threedim_dvmult(d1.v, d2.p, a);
        KL_threedim_dvmult(d1.p, d2.v, b);
        for (int i = 1; i <= 3; ++i)
            dn[i] = a[i] + b[i];
        const double ndn = KL_dvdot(n, 3, dn);
        for (int i = 1; i <= 3; ++i)
            plane.normal_rate[i] = dn[i] / nm - ndn / (nm * nm * nm) * n[i];
    }

    if (KL_Section_Distance(model_id, flag, p1->ell_alt, p1->ell_alt_rate, &x1.s, &x2.s, &plane,
                            dist) < 0)
        return KL_Store_function_error(&ctx, elli_distance::kSectionFailed, nullptr);
    kl_scalar_state a12{}, a21{};
    if (KL_Section_Azimuths(flag, antipodal ? 1 : 0, p1, p2, &plane, &a12, &a21) == 1)
        status = KL_Store_function_error(&ctx, elli_distance::kDefaultAzimuths, nullptr);
    az12->value = a12.value;
    az21->value = a21.value;
    if (flag == 1) {
        az12->rate = a12.rate;
        az21->rate = a21.rate;
    }
    return status;
}
