// The public cartesian to geodetic conversion kl_cart_to_geod (iterative
// method, no rates) beside GeographicLib's Geocentric::Reverse on the same
// ellipsoid (a, f of the default model) and the same 1,000,000 points, uniform
// over the directions and from 0 to 40,000 km in altitude, one point per
// iteration. Before timing, both are checked against the geodetic coordinates
// the points were built from (largest altitude error and largest distance of
// the rebuilt point, metres); the ratio (GeographicLib time / ours) is printed.
#include "kelvo_lib_coords.h"
#include "kelvo_lib_model.h"

#include "bench_ratio.h"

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
constexpr int kPoints = 1000000;

struct Point {
    double x[3];
};

struct Fixture {
    kl_model_id model{nullptr};
    GeographicLib::Geocentric ref{kA, kF};
    std::vector<Point> p;
    std::vector<double> lat, lon, h;

    Fixture() {
        long mode = 0, ierr[1];
        if (kl_model_init(&mode, nullptr, &model, ierr) != 0) std::abort();
        std::mt19937_64 rng(2026);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < kPoints; ++i) {
            const double la = std::asin(2.0 * u(rng) - 1.0) * 180.0 / M_PI;
            const double lo = 360.0 * u(rng) - 180.0, hh = 4.0e7 * u(rng);
            Point q;
            ref.Forward(la, lo, hh, q.x[0], q.x[1], q.x[2]);
            p.push_back(q);
            lat.push_back(la), lon.push_back(lo), h.push_back(hh);
        }
    }
    ~Fixture() {
        long ierr[1];
        kl_model_close(&model, ierr);
    }
    double miss(int i, double la, double lo, double hh) const {
        double x, y, z;
        ref.Forward(la, lo, hh, x, y, z);
        return std::hypot(x - p[i].x[0], y - p[i].x[1], z - p[i].x[2]);
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

/* Largest altitude error and largest distance between the input point and the
 * point rebuilt from the result, for both converters; false if ours failed. */
bool report() {
    Fixture &f = fixture();
    double kh = 0, kp = 0, gh = 0, gp = 0;
    for (int i = 0; i < kPoints; ++i) {
        long mode = 4;
        double v[3] = {0, 0, 0}, lo, la, hh, r1, r2, r3;
        if (kl_cart_to_geod(&f.model, &mode, f.p[i].x, v, &lo, &la, &hh, &r1, &r2, &r3) < 0)
            return false;
        double gla, glo, ghh;
        f.ref.Reverse(f.p[i].x[0], f.p[i].x[1], f.p[i].x[2], gla, glo, ghh);
        kh = std::max(kh, std::fabs(hh - f.h[i]));
        gh = std::max(gh, std::fabs(ghh - f.h[i]));
        kp = std::max(kp, f.miss(i, la, lo, hh));
        gp = std::max(gp, f.miss(i, gla, glo, ghh));
    }
    std::printf("largest errors over %d points: kl_cart_to_geod altitude %.2e m, position %.2e m; "
                "Geocentric::Reverse altitude %.2e m, position %.2e m\n",
                kPoints, kh, kp, gh, gp);
    return true;
}

void BM_PublicCartToGeod(benchmark::State &state) {
    Fixture &f = fixture();
    long mode = 4;
    double v[3] = {0, 0, 0}, out[6];
    int i = 0;
    for (auto _ : state) {
        kl_cart_to_geod(&f.model, &mode, f.p[i].x, v, &out[0], &out[1], &out[2], &out[3], &out[4],
                        &out[5]);
        benchmark::DoNotOptimize(out);
        if (++i == kPoints) i = 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PublicCartToGeod);

void BM_GeocentricReverse(benchmark::State &state) {
    Fixture &f = fixture();
    double out[3];
    int i = 0;
    for (auto _ : state) {
        f.ref.Reverse(f.p[i].x[0], f.p[i].x[1], f.p[i].x[2], out[0], out[1], out[2]);
        benchmark::DoNotOptimize(out);
        if (++i == kPoints) i = 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GeocentricReverse);

} // namespace

int main(int argc, char **argv) {
    if (!report()) return 1;
    return kelvo_bench::run_with_ratios(
        argc, argv,
        {{"cartesian to geodetic, kl_cart_to_geod (iterative) / Geocentric::Reverse",
          "BM_PublicCartToGeod", "BM_GeocentricReverse"}});
}
