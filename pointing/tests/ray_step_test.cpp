// The ray equation and its adaptive Runge-Kutta step.
#include "kp_err.h"
#include "kp_plane.h"
#include "kp_ray_step.h"
#include "ray_step/ray_step_ids.h"

#include "kelvo_lib.h"
#include "kl_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kelvo::kp;

constexpr double kScale = 7000.0; // m, scale height of the test refractivity
constexpr double kN0 = 315.0;     // ppm at the surface

/* N = 315 exp(-h / 7 km), refusing points below the ellipsoid. */
long exponential_index(void *, kp_refr_index *idx, kl_err_struct *, double, double, double,
                       double h) {
    if (h < 0.0) return -1;
    idx->inside = 1;
    idx->n = kN0 * std::exp(-h / kScale);
    idx->dndh = -idx->n / kScale;
    return 0;
}

long vacuum_index(void *, kp_refr_index *idx, kl_err_struct *, double, double, double, double) {
    idx->inside = 0;
    idx->n = 0.0;
    idx->dndh = 0.0;
    return 1;
}

struct Model {
    kl_model_id id{nullptr};
    double a = 0;
    Model() {
        long mode = 0, ierr[1];
        EXPECT_EQ(kl_model_init(&mode, nullptr, &id, ierr), 0);
        a = static_cast<kl_model_roraz *>(KL_Model_get_data(&id, KL_MODEL_RORAZ))->c[KL_RORAZ_A];
    }
    ~Model() {
        long ierr[1];
        kl_model_close(&id, ierr);
    }
};

/* An equatorial ray from altitude h0 (m) looking down by angle dip (rad) below
 * the local horizontal, in its plane. */
struct EquatorialRay {
    RayPlane plane;
    kelvo::CsState p{7, 0}, u{7, 0};
    EquatorialRay(double a, double h0, double dip) {
        p.p[1] = a + h0;
        u.p[1] = -std::sin(dip);
        u.p[2] = std::cos(dip);
        kl_err_struct err;
        EXPECT_EQ(KP_Plane_Calculation(p.get(), u.get(), plane.get(), &err), 0);
    }
    double x() const { return plane.rec.point.vec.pos[1]; }
    void y(double *out) const {
        out[1] = plane.rec.dir.vec.pos[3];
        out[2] = plane.rec.point.vec.pos[3];
    }
};

TEST(KpDerivs, VacuumKeepsTheSlope) {
    Model m;
    EquatorialRay ray(m.a, 40000.0, 0.05);
    double y[3], dydx[3];
    ray.y(y);
    y[1] = 0.2;
    kl_err_struct err;
    ASSERT_EQ(KP_Derivs(&m.id, nullptr, y, ray.plane.rec.plane_to_ef, ray.plane.rec.ef_to_plane,
                        vacuum_index, dydx, &err, ray.x(), 1e9),
              0);
    EXPECT_EQ(dydx[1], 0.0);
    EXPECT_EQ(dydx[2], 0.2);
    // In vacuum a step is accepted at once; with the fine flag the next step is
    // capped at 12 m even though 5 h would be larger.
    kelvo::CsState np(0, 0), nu(0, 0), ep(7, 0), eu(7, 0);
    kl_geod_state g;
    double h = 500.0;
    kp_ray_plane &r = ray.plane.rec;
    ASSERT_EQ(KP_Rkqs(&m.id, nullptr, &r.point, &r.dir, r.plane_to_ef, r.ef_to_plane, 1e9, 0, &h,
                      vacuum_index, np.get(), nu.get(), ep.get(), eu.get(), &g, &err),
              0);
    EXPECT_EQ(np.p[1], ray.x() + 500.0);
    EXPECT_EQ(nu.p[3], r.dir.vec.pos[3]);
    EXPECT_EQ(h, 2500.0);
    h = 100.0;
    ASSERT_EQ(KP_Rkqs(&m.id, nullptr, &r.point, &r.dir, r.plane_to_ef, r.ef_to_plane, 1e9, 1, &h,
                      vacuum_index, np.get(), nu.get(), ep.get(), eu.get(), &g, &err),
              0);
    EXPECT_EQ(np.p[1], ray.x() + 100.0);
    EXPECT_EQ(h, 12.0);
}

TEST(KpRkck, ErrorEstimateIsFifthOrder) {
    // The embedded pair's estimate is the fourth-order solution's local error,
    // O(h^5): halving the step divides it by about 32.
    Model m;
    EquatorialRay ray(m.a, 12000.0, 0.02);
    kp_ray_plane &r = ray.plane.rec;
    double y[3], dydx[3], yout[3], yerr[3];
    ray.y(y);
    kl_err_struct err;
    ASSERT_EQ(KP_Derivs(&m.id, nullptr, y, r.plane_to_ef, r.ef_to_plane, exponential_index, dydx,
                        &err, ray.x(), 1e9),
              0);
    double last = 0.0;
    for (double h : {40000.0, 20000.0, 10000.0, 5000.0}) {
        ASSERT_EQ(KP_Rkck(&m.id, nullptr, y, dydx, r.plane_to_ef, r.ef_to_plane, exponential_index,
                          yout, yerr, &err, ray.x(), h, 1e9),
                  0);
        const double e = std::fabs(yerr[2]);
        if (last > 0.0) {
            EXPECT_GT(last / e, 24.0) << h;
            EXPECT_LT(last / e, 40.0) << h;
        }
        last = e;
    }
}

TEST(KpRkqs, BouguersInvariantAlongARay) {
    // In a spherically layered medium n r sin(psi) is constant along a ray
    // (Bouguer's formula). On the equator the geodetic vertical is radial, so
    // the test medium is layered; its index as integrated carries the 1.0035
    // gradient factor, n = 1 + 1.0035e-6 N. The ray goes down through its
    // tangent point near 7 km and up again to 40 km.
    Model m;
    EquatorialRay ray(m.a, 40000.0, 0.1);
    kp_ray_plane &r = ray.plane.rec;
    kelvo::CsState np(0, 0), nu(0, 0), ep(7, 0), eu(7, 0);
    auto invariant = [](const double *p, const double *u, double alt) {
        const double rr = std::sqrt(p[1] * p[1] + p[2] * p[2] + p[3] * p[3]);
        const double cross = std::hypot(p[1] * u[2] - p[2] * u[1], p[3]);
        const double n = 1.0 + 1.0035e-6 * kN0 * std::exp(-alt / kScale);
        return n * cross / (rr * std::sqrt(u[1] * u[1] + u[2] * u[2] + u[3] * u[3])) * rr;
    };
    kl_geod_state g;
    kl_err_struct err;
    ASSERT_EQ(KP_Geodetic_Coord_Calculation(&m.id, ray.p.get(), &g, &err), 0);
    const double first = invariant(ray.p.p, ray.u.p, g.alt);
    double h = 500.0, lowest = 1e9, worst = 0.0;
    int steps = 0;
    for (; steps < 3000; ++steps) {
        ASSERT_GE(KP_Rkqs(&m.id, nullptr, &r.point, &r.dir, r.plane_to_ef, r.ef_to_plane, 1e9, 0,
                          &h, exponential_index, np.get(), nu.get(), ep.get(), eu.get(), &g, &err),
                  0);
        worst = std::max(worst, std::fabs(invariant(ep.p, eu.p, g.alt) / first - 1.0));
        lowest = std::min(lowest, g.alt);
        for (int i = 1; i <= 3; ++i) {
            r.point.vec.pos[i] = np.p[i];
            r.dir.vec.pos[i] = nu.p[i];
        }
        if (g.alt > 40000.0 && lowest < 30000.0) break;
    }
    EXPECT_LT(steps, 3000);
    EXPECT_GT(lowest, 6000.0);
    EXPECT_LT(lowest, 8000.0);
    EXPECT_LT(worst, 1e-9);
}

TEST(KpRkqs, BelowTheEllipsoidStopsTheStep) {
    // A steep ray from 1 km with a 5 km step: a stage falls below the ellipsoid,
    // and "Negative altitude found." comes up through KP_Rkck to KP_Rkqs.
    Model m;
    EquatorialRay ray(m.a, 1000.0, 0.7);
    kp_ray_plane &r = ray.plane.rec;
    kelvo::CsState np(0, 0), nu(0, 0), ep(7, 0), eu(7, 0);
    kl_geod_state g;
    kl_err_struct err;
    double h = 5000.0;
    EXPECT_EQ(KP_Rkqs(&m.id, nullptr, &r.point, &r.dir, r.plane_to_ef, r.ef_to_plane, 1e9, 0, &h,
                      exponential_index, np.get(), nu.get(), ep.get(), eu.get(), &g, &err),
              -1);
    EXPECT_EQ(KP_Err_stored(rkqs::kId, rkqs::kNegativeAltitude, &err), 1);
    EXPECT_EQ(h, 5000.0);
    double y[3], dydx[3], yout[3], yerr[3];
    ray.y(y);
    ASSERT_EQ(KP_Derivs(&m.id, nullptr, y, r.plane_to_ef, r.ef_to_plane, exponential_index, dydx,
                        &err, ray.x(), 1e9),
              0);
    EXPECT_EQ(KP_Rkck(&m.id, nullptr, y, dydx, r.plane_to_ef, r.ef_to_plane, exponential_index,
                      yout, yerr, &err, ray.x(), h, 1e9),
              -1);
    EXPECT_EQ(KP_Err_stored(rkck::kId, rkck::kNegativeAltitude, &err), 1);
    y[2] = 0.0; // 1000 km from the centre: the index function refuses
    EXPECT_EQ(KP_Derivs(&m.id, nullptr, y, r.plane_to_ef, r.ef_to_plane, exponential_index, dydx,
                        &err, 1e6, 1e9),
              -1);
    EXPECT_EQ(KP_Err_stored(derivs::kId, derivs::kNegativeAltitude, &err), 1);
}

} // namespace
