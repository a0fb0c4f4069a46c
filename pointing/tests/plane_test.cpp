// Ray plane, its conversions and the geodetic series.
#include "kp_err.h"
#include "kp_plane.h"
#include "plane/plane_ids.h"

#include "kelvo_lib.h"
#include "kl_model.h"

#include <GeographicLib/Geocentric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kelvo::kp;

/* The model id's ellipsoid, and a GeographicLib oracle on the same axes. */
struct Model {
    kl_model_id id{nullptr};
    double a = 0, b = 0;
    Model() {
        long mode = 0, ierr[1];
        EXPECT_EQ(kl_model_init(&mode, nullptr, &id, ierr), 0);
        auto *r = static_cast<kl_model_roraz *>(KL_Model_get_data(&id, KL_MODEL_RORAZ));
        a = r->c[KL_RORAZ_A];
        b = r->c[KL_RORAZ_B];
    }
    ~Model() {
        long ierr[1];
        kl_model_close(&id, ierr);
    }
    GeographicLib::Geocentric oracle() const { return GeographicLib::Geocentric(a, (a - b) / a); }
};

kelvo::CsState point(double x, double y, double z) {
    kelvo::CsState s(7, 0);
    s.p[1] = x, s.p[2] = y, s.p[3] = z;
    return s;
}

TEST(KpGeodetic, SeriesAgainstGeographicLib) {
    // The third-order series on the model ellipsoid: within 3 cm up to 20 km, and
    // within 0.6 m at the top of the standard atmosphere (86 km), at every
    // latitude; the latitude within 1e-6 deg (0.1 m) below 20 km.
    Model m;
    const auto geo = m.oracle();
    for (double lat = 0.0; lat <= 90.0; lat += 7.5) {
        for (double h : {0.0, 1000.0, 10000.0, 20000.0, 86000.0}) {
            double x, y, z;
            geo.Forward(lat, 33.0, h, x, y, z);
            auto p = point(x, y, z);
            kl_geod_state g;
            kl_err_struct err;
            const long st = KP_Geodetic_Coord_Calculation(&m.id, p.get(), &g, &err);
            ASSERT_GE(st, 0);
            EXPECT_NEAR(g.alt, h, h <= 20000.0 ? 0.03 : 0.6) << lat << " " << h;
            if (lat < 90.0) {
                EXPECT_NEAR(g.lon, 33.0, 1e-12);
            }
            EXPECT_NEAR(g.lat, lat, h <= 20000.0 ? 1e-6 : 1e-5) << lat << " " << h;
        }
    }
}

TEST(KpGeodetic, DriftWithHeightPoleAndDefaultModel) {
    Model m;
    kl_geod_state g;
    kl_err_struct err;
    // Above the equator the series drifts with height.
    struct {
        double h, expected;
    } equator[] = {{10000.0, 10000.0}, {100000.0, 99999.0}, {800000.0, 795229.0}};
    for (const auto &c : equator) {
        auto p = point(m.a + c.h, 0.0, 0.0);
        ASSERT_EQ(KP_Geodetic_Coord_Calculation(&m.id, p.get(), &g, &err), 0);
        EXPECT_NEAR(g.alt, c.expected, 0.5) << c.h;
        EXPECT_EQ(g.lat, 0.0);
    }
    // On the polar axis: longitude 0 and a warning.
    auto pole = point(0.0, 0.0, -(m.b + 5000.0));
    EXPECT_EQ(KP_Geodetic_Coord_Calculation(&m.id, pole.get(), &g, &err), 1);
    EXPECT_EQ(KP_Err_stored(geodetic_coord::kId, geodetic_coord::kLongitudeSingular, &err), 1);
    EXPECT_EQ(g.lon, 0.0);
    EXPECT_EQ(g.lat, -90.0);
    EXPECT_NEAR(g.alt, 5000.0, 1e-3);
    // An empty handle: a default model for the call, the handle left empty.
    kl_model_id none{nullptr};
    auto p = point(m.a + 10000.0, 0.0, 0.0);
    ASSERT_EQ(KP_Geodetic_Coord_Calculation(&none, p.get(), &g, &err), 0);
    EXPECT_EQ(none.id, nullptr);
    EXPECT_NEAR(g.alt, 10000.0, 1e-3);
}

TEST(KpPlane, AxesRotationsAndPlaneCoordinates) {
    RayPlane plane;
    auto p = point(7000e3, 1000e3, 2000e3);
    auto u = point(-0.8, 0.1, -0.2);
    kl_err_struct err;
    ASSERT_EQ(KP_Plane_Calculation(p.get(), u.get(), plane.get(), &err), 0);
    kp_ray_plane &r = plane.rec;
    // ef_to_plane is orthonormal and plane_to_ef its transpose.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            double dot = 0;
            for (int k = 1; k <= 3; ++k)
                dot += r.ef_to_plane[i][k] * r.ef_to_plane[j][k];
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-15);
            EXPECT_EQ(r.plane_to_ef[j][i], r.ef_to_plane[i][j]);
        }
    // The satellite has y = 0 and z > 0; looking down, x < 0; the direction is
    // the x axis itself, slope 0.
    EXPECT_NEAR(r.point.vec.pos[2], 0.0, 1e-8);
    EXPECT_GT(r.point.vec.pos[3], 0.0);
    EXPECT_LT(r.point.vec.pos[1], 0.0);
    EXPECT_EQ(r.dir.vec.pos[1], 1.0);
    EXPECT_NEAR(r.dir.vec.pos[3], 0.0, 1e-15);
    // Back to Roraz-fixed coordinates.
    kelvo::CsState q(7, 0), d(7, 0);
    KP_Plane_To_3D(r.plane_to_ef, &r.point, &r.dir, q.get(), d.get());
    const double norm = std::sqrt(0.8 * 0.8 + 0.1 * 0.1 + 0.2 * 0.2);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(q.p[i], p.p[i], 1e-8);
        EXPECT_NEAR(d.p[i], u.p[i] / norm, 1e-15);
    }
    // Look angles: the x axis is angle 0, and alpha goes round trip.
    double alpha = 1;
    KP_U_Dir_To_Alpha(u.get(), r.ef_to_plane, &alpha);
    EXPECT_NEAR(alpha, 0.0, 1e-15);
    kelvo::CsState w(7, 0);
    KP_Alpha_To_U_Dir(r.plane_to_ef, w.get(), 0.0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(w.p[i], u.p[i] / norm, 1e-15);
    KP_Alpha_To_U_Dir(r.plane_to_ef, w.get(), -0.3);
    KP_U_Dir_To_Alpha(w.get(), r.ef_to_plane, &alpha);
    EXPECT_NEAR(alpha, -0.3, 1e-15);
}

TEST(KpPlane, DegenerateDirections) {
    kl_err_struct err;
    // Looking straight down: zero normal and zero z axis, no report.
    {
        RayPlane plane;
        auto p = point(7000e3, 0, 0);
        auto u = point(-1, 0, 0);
        EXPECT_EQ(KP_Plane_Calculation(p.get(), u.get(), plane.get(), &err), 0);
        EXPECT_EQ(err.count, 0);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(plane.rec.header.vec.vel[i], 0.0);
            EXPECT_EQ(plane.rec.z_axis[i], 0.0);
        }
    }
    // A direction along the plane's z axis: slope 1e20, the warning of ID 10
    // reported again as ID 3's own.
    RayPlane plane;
    auto p = point(7000e3, 0, 0);
    auto u = point(0, 1, 0);
    ASSERT_EQ(KP_Plane_Calculation(p.get(), u.get(), plane.get(), &err), 0);
    auto up = point(1, 0, 0);
    kelvo::CsState pp(0, 0), pu(0, 0);
    EXPECT_EQ(KP_3D_To_Plane(plane.rec.ef_to_plane, p.get(), up.get(), pp.get(), pu.get(), &err),
              1);
    EXPECT_EQ(KP_Err_stored(to_plane::kId, to_plane::kDivisionByZero, &err), 1);
    EXPECT_EQ(pu.p[3], 1e20);
    // In the plane's own construction the look direction is the x axis; only a
    // zero direction leaves it no x component.
    RayPlane zero;
    auto none = point(0, 0, 0);
    EXPECT_EQ(KP_Plane_Calculation(p.get(), none.get(), zero.get(), &err), 1);
    EXPECT_EQ(KP_Err_stored(plane_calculation::kId, plane_calculation::kDivisionByZero, &err), 1);
    EXPECT_EQ(zero.rec.dir.vec.pos[3], 1e20);
}

TEST(KpPlane, GradientAlongTheVertical) {
    // A vertical gradient rotated into a plane that contains the vertical: its
    // two plane components carry all of 1.0035 dN/dh.
    RayPlane plane;
    auto p = point(6378137.0 + 700e3, 0, 0);
    auto u = point(-0.6, 0.0, -0.8);
    kl_err_struct err;
    ASSERT_EQ(KP_Plane_Calculation(p.get(), u.get(), plane.get(), &err), 0);
    kp_refr_index idx{1, 0, 0, 0, 300.0, -0.04};
    double gx = 0, gz = 0;
    KP_Transform_Partial(plane.rec.ef_to_plane, &idx, &gx, &gz, 0.0, 0.0);
    EXPECT_NEAR(std::hypot(gx, gz), 1.0035 * 0.04, 1e-15);
    EXPECT_NEAR(gx, -1.0035 * 0.04 * -0.6, 1e-15); // vertical (1,0,0) along x axis u: -0.6
}

} // namespace
