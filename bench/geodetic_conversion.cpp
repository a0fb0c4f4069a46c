// Cartesian to geodetic conversion (position only) on the model ellipsoid:
// KL_Car_Geo beside GeographicLib's Geocentric::Reverse on the same ellipsoid
// (a, f) and the same 100,000 points, uniform over the directions and from
// -1,000 km to 40,000 km in altitude. Before timing, both are checked against
// the geodetic coordinates the points were built from; the largest altitude
// error and the largest position error of the result (metres) are printed.
#include "kl_geodesy.h"
#include "kl_model.h"

#include <GeographicLib/Geocentric.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr double kA = 6378137.0;
constexpr double kF = 0.0033528106647474805;
constexpr int kPoints = 100000;

struct Fixture {
    kl_model_id model{nullptr};
    GeographicLib::Geocentric ref{kA, kF};
    std::vector<double> x, y, z, lat, lon, h;

    Fixture() {
        long mode = 0, ierr[1];
        if (kl_model_init(&mode, nullptr, &model, ierr) != 0) std::abort();
        std::mt19937_64 rng(2026);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < kPoints; ++i) {
            const double la = std::asin(2.0 * u(rng) - 1.0) * 180.0 / M_PI;
            const double lo = 360.0 * u(rng) - 180.0, hh = -1.0e6 + 4.1e7 * u(rng);
            double px, py, pz;
            ref.Forward(la, lo, hh, px, py, pz);
            x.push_back(px), y.push_back(py), z.push_back(pz);
            lat.push_back(la), lon.push_back(lo), h.push_back(hh);
        }
        report();
    }
    ~Fixture() {
        long ierr[1];
        kl_model_close(&model, ierr);
    }

    /* Largest altitude error and largest distance between the input point and
     * the point rebuilt from the result, for both converters. */
    void report() {
        double kh = 0, kp = 0, gh = 0, gp = 0;
        for (int i = 0; i < kPoints; ++i) {
            double p[4] = {0, x[i], y[i], z[i]}, v[4] = {}, a[4] = {};
            const kl_cs_state s{RORAZ_FIXED, {0, p, v, a}};
            kl_geod_state g;
            kl_err_struct err;
            if (KL_Car_Geo(&model, 0, &s, &g, &err) != 0) std::abort();
            double la, lo, hh;
            ref.Reverse(x[i], y[i], z[i], la, lo, hh);
            kh = std::max(kh, std::fabs(g.alt - h[i]));
            gh = std::max(gh, std::fabs(hh - h[i]));
            kp = std::max(kp, miss(i, g.lat, g.lon, g.alt));
            gp = std::max(gp, miss(i, la, lo, hh));
        }
        std::printf("largest errors over %d points: KL_Car_Geo altitude %.2e m, position %.2e m; "
                    "Geocentric::Reverse altitude %.2e m, position %.2e m\n",
                    kPoints, kh, kp, gh, gp);
    }
    double miss(int i, double la, double lo, double hh) const {
        double px, py, pz;
        ref.Forward(la, lo, hh, px, py, pz);
        return std::sqrt((px - x[i]) * (px - x[i]) + (py - y[i]) * (py - y[i]) +
                         (pz - z[i]) * (pz - z[i]));
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

/* One pass over the 100,000 points per iteration. */
void BM_KL_Car_Geo(benchmark::State &state) {
    Fixture &f = fixture();
    double p[4] = {}, v[4] = {}, a[4] = {};
    const kl_cs_state s{RORAZ_FIXED, {0, p, v, a}};
    kl_geod_state g;
    kl_err_struct err;
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            p[1] = f.x[i], p[2] = f.y[i], p[3] = f.z[i];
            KL_Car_Geo(&f.model, 0, &s, &g, &err);
            benchmark::DoNotOptimize(g.alt);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPoints);
}
BENCHMARK(BM_KL_Car_Geo)->Unit(benchmark::kMillisecond);

void BM_Geocentric_Reverse(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i) {
            double la, lo, hh;
            f.ref.Reverse(f.x[i], f.y[i], f.z[i], la, lo, hh);
            benchmark::DoNotOptimize(hh);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPoints);
}
BENCHMARK(BM_Geocentric_Reverse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
