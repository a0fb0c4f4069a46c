// Local geometry of the ellipsoid: principal radii and the radius along an
// azimuth, the east-north-up rotation (against GeographicLib's local frame),
// and the true latitude of an orbit.
#include "geodesy_support.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

namespace {

using namespace geod_test;

kl_geod_state geod(double lon, double lat, double dlon = 0, double dlat = 0, double ddlon = 0,
                   double ddlat = 0) {
    kl_geod_state g{};
    g.lon = lon;
    g.lat = lat;
    g.lon_rate = dlon;
    g.lat_rate = dlat;
    g.lon_acc = ddlon;
    g.lat_acc = ddlat;
    return g;
}

/* The state at time t of a latitude moving with constant acceleration. */
kl_geod_state moving(const kl_geod_state &g, double t) {
    return geod(g.lon + g.lon_rate * t + 0.5 * g.lon_acc * t * t,
                g.lat + g.lat_rate * t + 0.5 * g.lat_acc * t * t, g.lon_rate + g.lon_acc * t,
                g.lat_rate + g.lat_acc * t, g.lon_acc, g.lat_acc);
}

TEST(CurvatureRadii, AgainstTheGeometryOfTheEllipsoid) {
    // N is the distance from the foot point to the polar axis along the normal,
    // rho / cos(phi), with the foot point from GeographicLib; M is d(meridian
    // arc)/d(phi), from GeographicLib's geodesic along the meridian over +-1e-3
    // deg (truncation (1e-3 deg)^2 M'' / 6 below 1e-5 m; the arc's 1e-9 m
    // rounding adds 3e-5 m).
    kl_model_id none{nullptr};
    GeographicLib::Geocentric gc(kA, kF);
    const GeographicLib::Geodesic geo(kA, kF);
    for (double lat : {0.0, 10.0, 45.0, 71.0, -33.0, 89.0}) {
        kl_curv_radii r{};
        const kl_geod_state g = geod(0.0, lat);
        KL_Curvature_Radii(&none, 0, &g, &r);
        double x, y, z;
        gc.Forward(lat, 0.0, 0.0, x, y, z);
        EXPECT_NEAR(r.n, std::hypot(x, y) / std::cos(lat * M_PI / 180.0), 1e-6) << lat;
        const double dl = 1e-3;
        double s12;
        geo.Inverse(lat - dl, 0.0, lat + dl, 0.0, s12);
        EXPECT_NEAR(r.m, s12 / (2 * dl * M_PI / 180.0), 1e-4) << lat;
    }
    // Equator and pole by hand: N = a, M = a (1 - e2); both a / sqrt(1 - e2) at
    // the pole, where the first derivatives vanish whatever the latitude rate.
    kl_curv_radii r{};
    kl_geod_state g = geod(0.0, 0.0, 0.0, 0.01);
    KL_Curvature_Radii(&none, 1, &g, &r);
    EXPECT_DOUBLE_EQ(r.n, kA);
    EXPECT_DOUBLE_EQ(r.m, kA * (1 - kE * kE));
    EXPECT_EQ(r.n_rate, 0.0);
    EXPECT_EQ(r.m_rate, 0.0);
    g = geod(0.0, 90.0, 0.0, 0.01);
    KL_Curvature_Radii(&none, 1, &g, &r);
    EXPECT_DOUBLE_EQ(r.n, kA / std::sqrt(1 - kE * kE));
    EXPECT_DOUBLE_EQ(r.m, r.n);
    EXPECT_NEAR(r.m_rate, 0.0, 1e-9);
    EXPECT_NEAR(r.n_rate, 0.0, 1e-9);
}

TEST(CurvatureRadii, RatesAndAccelerationsAlongAMovingLatitude) {
    // Central differences over 0.01 s (truncation about 1e-10 of the rates).
    kl_model_id none{nullptr};
    for (const kl_geod_state &g :
         {geod(0, 30.0, 0, 0.07, 0, 0.001), geod(0, -62.0, 0, -0.02, 0, 3e-3)}) {
        kl_curv_radii r0{}, r{};
        KL_Curvature_Radii(&none, 2, &g, &r0);
        EXPECT_EQ(r0.order, 2);
        auto n = [&](double t) {
            const kl_geod_state gt = moving(g, t);
            KL_Curvature_Radii(&none, 0, &gt, &r);
            return r.n;
        };
        auto m = [&](double t) {
            const kl_geod_state gt = moving(g, t);
            KL_Curvature_Radii(&none, 0, &gt, &r);
            return r.m;
        };
        EXPECT_NEAR(r0.n_rate, d1(n, 0.01), 1e-6);
        EXPECT_NEAR(r0.m_rate, d1(m, 0.01), 1e-6);
        EXPECT_NEAR(r0.n_acc, d2(n, 0.01), 1e-4);
        EXPECT_NEAR(r0.m_acc, d2(m, 0.01), 1e-4);
    }
}

TEST(AzimuthRadius, EulersTheoremAndItsDerivatives) {
    kl_model_id none{nullptr};
    const kl_geod_state g = geod(0, 40.0, 0, 0.05, 0, 1e-3);
    kl_curv_radii r{};
    KL_Curvature_Radii(&none, 2, &g, &r);
    kl_scalar_state out{};
    kl_pointing_angles az{};
    az.az = 0.0;
    KL_Azimuth_Radius(0, &r, &az, &out);
    EXPECT_DOUBLE_EQ(out.value, r.m);
    EXPECT_EQ(out.rate, 0.0);
    az.az = 90.0;
    KL_Azimuth_Radius(0, &r, &az, &out);
    EXPECT_DOUBLE_EQ(out.value, r.n);
    // Azimuth and latitude both moving: the radius differenced over 0.01 s.
    az = kl_pointing_angles{};
    az.az = 37.0;
    az.az_rate = 2.0;
    az.az_acc = 0.3;
    KL_Azimuth_Radius(2, &r, &az, &out);
    EXPECT_EQ(out.order, 2);
    auto radius = [&](double t) {
        const kl_geod_state gt = moving(g, t);
        kl_curv_radii rt{};
        KL_Curvature_Radii(&none, 0, &gt, &rt);
        kl_pointing_angles at{};
        at.az = az.az + az.az_rate * t + 0.5 * az.az_acc * t * t;
        kl_scalar_state o{};
        KL_Azimuth_Radius(0, &rt, &at, &o);
        return o.value;
    };
    EXPECT_NEAR(out.rate, d1(radius, 0.01), 1e-6 * std::fabs(out.rate));
    EXPECT_NEAR(out.acc, d2(radius, 0.01), 1e-4);
}

TEST(TopoRotation, RowsAreGeographicLibsEastNorthUpAxes) {
    // GeographicLib's matrix M takes local east-north-up components to
    // geocentric ones: its columns are the local axes, the rows of R.
    GeographicLib::Geocentric gc(kA, kF);
    for (double lon : {0.0, 97.0, 233.5})
        for (double lat : {-90.0, -45.0, 0.0, 12.0, 89.0}) {
            RotRecord rr;
            const kl_geod_state g = geod(lon, lat);
            KL_Topo_Rotation(0, &g, &rr.rec);
            double x, y, z;
            std::vector<double> m(9);
            gc.Forward(lat, lon, 0.0, x, y, z, m);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_NEAR(rr.r(i + 1, j + 1), m[3 * j + i], 1e-15) << lon << " " << lat;
            EXPECT_EQ(rr.rec.from_frame, RORAZ_FIXED);
            EXPECT_EQ(rr.rec.to_frame, TOPOCENTRIC);
        }
    // At longitude 0 and latitude 0: east (0, 1, 0), north (0, 0, 1), up (1, 0, 0).
    RotRecord rr;
    const kl_geod_state g = geod(0.0, 0.0);
    KL_Topo_Rotation(0, &g, &rr.rec);
    EXPECT_EQ(rr.r(1, 2), 1.0);
    EXPECT_EQ(rr.r(2, 3), 1.0);
    EXPECT_EQ(rr.r(3, 1), 1.0);
}

TEST(TopoRotation, DerivativesAndWhatItLeavesAlone) {
    const kl_geod_state g = geod(20.0, 50.0, 0.3, -0.2, 0.01, 0.02);
    RotRecord r0;
    KL_Topo_Rotation(2, &g, &r0.rec);
    EXPECT_EQ(r0.rec.order, 2);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            auto e = [&](double t) {
                RotRecord rt;
                const kl_geod_state gt = moving(g, t);
                KL_Topo_Rotation(0, &gt, &rt.rec);
                return rt.r(i, j);
            };
            EXPECT_NEAR(r0.dr(i, j), d1(e, 0.01), 1e-9);
            EXPECT_NEAR(r0.ddr(i, j), d2(e, 0.01), 1e-7);
        }
    // Order 0 leaves dR, d2R and the origin as they were; an ambiguous state sets
    // the status flag and still gives the matrix of its angles.
    RotRecord rr;
    rr.dr(1, 1) = rr.ddr(2, 2) = rr.o[1] = 7.0;
    rr.rec.axis_flag = 1;
    kl_geod_state amb = geod(30.0, 90.0);
    amb.ambiguous = 1;
    KL_Topo_Rotation(0, &amb, &rr.rec);
    EXPECT_EQ(rr.rec.status, 1);
    EXPECT_EQ(rr.rec.axis_flag, 0);
    EXPECT_EQ(rr.rec.order, 0);
    EXPECT_EQ(rr.dr(1, 1), 7.0);
    EXPECT_EQ(rr.ddr(2, 2), 7.0);
    EXPECT_EQ(rr.o[1], 7.0);
    EXPECT_NEAR(rr.r(1, 1), -0.5, 1e-15);
}

TEST(EllipsoidNormal, IsTheGradientOfTheRaisedEllipsoid) {
    // On the ellipsoid raised by h, the normal at a point is GeographicLib's up
    // axis at the geodetic latitude of the point on that ellipsoid.
    const double h = 1.0e5;
    GeographicLib::Geocentric raised(kA + h, 1.0 - (kB + h) / (kA + h));
    double x, y, z;
    std::vector<double> m(9);
    raised.Forward(35.0, 140.0, 0.0, x, y, z, m);
    kelvo::CsState in = Path{{x, y, z}, {}, {}}.state(0.0), out(0, 0);
    const kl_scalar_state alt{0, h, 0.0, 0.0};
    const double g = KL_Ellipsoid_Normal(kA, kB, in.get(), &alt, out.get());
    EXPECT_GT(g, 0.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(out.p[i + 1], m[3 * i + 2], 1e-12);
}

TEST(TrueLat, AngleFromTheNodeWithItsDerivatives) {
    const double pole[3] = {0, 0, 1}, test[3] = {0, 0, -1};
    kl_err_struct err;
    kl_angle a{};
    // At the ascending node the angle is 0; a quarter orbit on, 90.
    const double node[3] = {7e6, 0, 0}, v[3] = {0, 5e3, 5e3}, w[3] = {0, 0, 0};
    EXPECT_EQ(KL_True_Lat(0, 0, pole, test, node, v, w, &a, &err), 0);
    EXPECT_EQ(a.angle, 0.0);
    const double top[3] = {0, 5e6, 5e6}, v_top[3] = {-7e3, 0, 0};
    EXPECT_EQ(KL_True_Lat(0, 0, pole, test, top, v_top, w, &a, &err), 0);
    EXPECT_NEAR(a.angle, 90.0, 1e-12);
    // Below the reference plane the angle is past a half turn; mode 1 takes the
    // test vector's sign instead of the position's.
    const double south[3] = {-1e6, -3e6, -5e6};
    EXPECT_EQ(KL_True_Lat(0, 0, pole, test, south, v, w, &a, &err), 0);
    EXPECT_GT(a.angle, 180.0);
    EXPECT_LT(a.angle, 360.0);
    const double up[3] = {0, 0, 1};
    EXPECT_EQ(KL_True_Lat(1, 0, pole, up, south, v, w, &a, &err), 0);
    EXPECT_LT(a.angle, 180.0);

    // Rates along a path whose acceleration keeps the orbit plane (the plane of p
    // and v), as any central force does: differenced over 0.01 s.
    const Path p{{5e6, 2e6, 3e6}, {-1e3, 6e3, 2e3}, {-5.0, -2.0, -3.0}};
    auto angle = [&](double t) {
        const V3 x = p.pos(t), u = p.vel(t);
        kl_angle o{};
        KL_True_Lat(0, 0, pole, test, x.data(), u.data(), p.w.data(), &o, &err);
        return o.angle;
    };
    EXPECT_EQ(KL_True_Lat(0, 2, pole, test, p.p.data(), p.v.data(), p.w.data(), &a, &err), 0);
    EXPECT_EQ(a.order, 2);
    EXPECT_NEAR(a.rate, d1(angle, 0.01), 1e-10);
    EXPECT_NEAR(a.acc, d2(angle, 0.01), 1e-9);

    // Refused: position along the velocity, and an orbit in the reference plane.
    const double along[3] = {1e3, 0, 0};
    EXPECT_EQ(KL_True_Lat(0, 1, pole, test, node, along, w, &a, &err), -1);
    EXPECT_EQ(codes_of(err), std::vector<int>{0});
    EXPECT_EQ(a.order, 0);
    const double in_plane[3] = {0, 7e3, 0};
    EXPECT_EQ(KL_True_Lat(0, 1, pole, test, node, in_plane, w, &a, &err), -1);
    EXPECT_EQ(codes_of(err), std::vector<int>{1});
}

} // namespace
