// The ray equation of the refraction tracer: KP_Derivs with the standard index
// (US Standard Atmosphere 1976 and Edlen) and an initialised model id, beside
// GeographicLib's Geocentric::Reverse on the same ellipsoid, over the 5,000
// points of a limb ray (straight line of sight from about 800 km, tangent at 10 km,
// through the 86 km atmosphere, the points below 85.5 km). Each KP_Derivs call converts its point
// to geodetic coordinates and evaluates the index and its gradient; the peer does the geodetic
// conversion alone.
#include "kl_model.h"
#include "kp_atmos.h"
#include "kp_plane.h"
#include "kp_ray_step.h"

#include <GeographicLib/Geocentric.hpp>
#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 5000;

struct Fixture {
    kl_model_id model{nullptr};
    kelvo::kp::RayPlane plane;
    GeographicLib::Geocentric ref{6378137.0, 1.0 / 298.257223563};
    std::vector<double> x, s, z, ex, ey, ez;

    Fixture() {
        long mode = 0, ierr[1];
        if (kl_model_init(&mode, nullptr, &model, ierr) != 0) std::abort();
        const auto *r = static_cast<kl_model_roraz *>(KL_Model_get_data(&model, KL_MODEL_RORAZ));
        ref = GeographicLib::Geocentric(r->c[KL_RORAZ_A],
                                        (r->c[KL_RORAZ_A] - r->c[KL_RORAZ_B]) / r->c[KL_RORAZ_A]);
        // A line of sight tangent at 10 km over (10 N, 20 E), along the meridian
        // from a satellite about 800 km up to the north.
        const double lat = 10.0 * M_PI / 180.0, lon = 20.0 * M_PI / 180.0;
        const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon),
                                 std::cos(lat)};
        double tx, ty, tz;
        ref.Forward(10.0, 20.0, 10e3, tx, ty, tz);
        const double len = 3.0e6;
        double p[4] = {0, tx + len * north[0], ty + len * north[1], tz + len * north[2]};
        double u[4] = {0, -north[0], -north[1], -north[2]}, v[4] = {}, a[4] = {};
        const kl_cs_state sp{7, {0, p, v, a}}, su{7, {0, u, v, a}};
        kl_err_struct err;
        KP_Plane_Calculation(&sp, &su, plane.get(), &err);
        // Points of the line below 85.5 km (where a trace integrates), evenly
        // spread between the entry and the exit.
        const double z0 = plane.rec.point.vec.pos[3];
        const double r86 = 6378137.0 + 86e3;
        const double half = std::sqrt(r86 * r86 - z0 * z0);
        std::vector<double> inside;
        for (int i = 0; i < 20 * kPoints; ++i) {
            const double xi = -half + 2.0 * half * (i + 0.5) / (20 * kPoints);
            double e[4];
            to_ef(xi, z0, e);
            double la, lo, hh;
            ref.Reverse(e[1], e[2], e[3], la, lo, hh);
            if (hh < 85.5e3) inside.push_back(xi);
        }
        for (int i = 0; i < kPoints; ++i) {
            const double xi = inside[inside.size() * static_cast<std::size_t>(i) / kPoints];
            x.push_back(xi), s.push_back(1e-4 * (i % 7 - 3)), z.push_back(z0);
            double e[4];
            to_ef(xi, z0, e);
            ex.push_back(e[1]), ey.push_back(e[2]), ez.push_back(e[3]);
        }
    }
    void to_ef(double xi, double z0, double *e) {
        double q[4] = {0, xi, 0, z0}, d[4] = {0, 1, 0, 0}, w[4], v[4] = {}, a[4] = {};
        const kl_cs_state qp{0, {0, q, v, a}}, qd{0, {0, d, v, a}};
        kl_cs_state ep{7, {0, e, v, a}}, ew{7, {0, w, v, a}};
        KP_Plane_To_3D(plane.rec.plane_to_ef, &qp, &qd, &ep, &ew);
    }
    ~Fixture() {
        long ierr[1];
        kl_model_close(&model, ierr);
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

void BM_KP_Derivs(benchmark::State &state) {
    Fixture &f = fixture();
    kl_err_struct err;
    double y[3], dydx[3];
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            y[1] = f.s[i], y[2] = f.z[i];
            KP_Derivs(&f.model, nullptr, y, f.plane.rec.plane_to_ef, f.plane.rec.ef_to_plane,
                      KP_Std_Ind_Ref, dydx, &err, f.x[i], 1e9);
            benchmark::DoNotOptimize(dydx[1]);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPoints);
}
BENCHMARK(BM_KP_Derivs)->Unit(benchmark::kMicrosecond);

void BM_Geocentric_Reverse(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            double la, lo, hh;
            f.ref.Reverse(f.ex[i], f.ey[i], f.ez[i], la, lo, hh);
            benchmark::DoNotOptimize(hh);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPoints);
}
BENCHMARK(BM_Geocentric_Reverse)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return kelvo_bench::run_with_ratios(argc, argv,
                                        {{"ray equation, KP_Derivs / Geocentric::Reverse",
                                          "BM_KP_Derivs", "BM_Geocentric_Reverse"}});
}
