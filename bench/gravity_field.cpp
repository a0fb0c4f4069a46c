// The spherical-harmonic gravity field of the precise propagation, 10 x 10
// EGM96: our derived-Legendre fill and sums with the gradient assembled
// (KO_GRA_acceleration, Roraz-fixed) beside GeographicLib's SphericalHarmonic
// with gradient (Clenshaw summation), same coefficients, same 4096 points of
// radius 6,600 to 8,000 km, uniform over the directions, one point per
// iteration. Before timing, both are compared (largest relative difference of
// the acceleration); the ratio (GeographicLib time / ours) is printed.
#include "ko_gravity.h"

#include "bench_ratio.h"

#include <GeographicLib/SphericalHarmonic.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Also sets the storage layout of the peer's coefficient arrays, so a change here resizes them and
// moves their indices.
constexpr long kDegree = 10;
// Kilometres throughout; the peer's result is turned into metres at the end.
constexpr double kGm = 398600.4480734459; // km^3/s^2
constexpr double kRadius = 6378.136;      // km
constexpr int kPoints = 4096;

struct Point {
    double x[3];
};

struct Fixture {
    ko_gravity_model model{};
    // The SphericalHarmonic keeps references into these vectors, not copies, so they must not be
    // resized or destroyed while sh is in use.
    std::vector<double> c, s;
    GeographicLib::SphericalHarmonic *sh = nullptr;
    std::vector<Point> p;

    Fixture() {
        const std::string path = std::string(KELVO_SOURCE_DIR) + "/orbit/tests/data/egm96.grv";
        if (KO_GRA_fastGInit(path.c_str(), kDegree, kDegree, &model) != 0) std::abort();
        const long n1 = kDegree + 1;
        c.assign(n1 * (n1 + 1) / 2, 0.0);
        s.assign(kDegree * n1 / 2, 0.0);
        // Degrees 0 and 1 stay zero, so the peer's sum carries no central term.
        for (long n = 2; n <= kDegree; ++n)
            for (long m = 0; m <= n; ++m) {
                // GeographicLib's column-major packing, order by order: for degree 10, n = 2, m =
                // 1 gives k = 12, and n = m = 10 gives 65, the last of 66. The sine array has no m
                // = 0 column, hence the shift by n1 = 11: those two land at 1 and 54.
                const long k = m * kDegree - m * (m - 1) / 2 + n;
                c[k] = KO_GRA_getCnm(n, m, model.coef, model.index);
                if (m > 0) s[k - n1] = KO_GRA_getSnm(n, m, model.coef, model.index);
            }
        sh = new GeographicLib::SphericalHarmonic(c, s, kDegree, kRadius);
        std::mt19937_64 rng(2026);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < kPoints; ++i) {
            // A uniform z, not a uniform latitude, spreads the directions evenly over the sphere;
            // the fixed seed repeats the same points on each run.
            const double z = 2.0 * u(rng) - 1.0, lon = 2.0 * M_PI * u(rng);
            const double r = 6600.0 + 1400.0 * u(rng), q = std::sqrt(1.0 - z * z);
            p.push_back({{r * q * std::cos(lon), r * q * std::sin(lon), r * z}});
        }
    }
    ~Fixture() {
        delete sh;
        KO_Free_gravity_model(&model);
    }
    /* GM/a times GeographicLib's gradient, m/s^2. */
    void peer(const double x[3], double a[3]) const {
        (*sh)(x[0], x[1], x[2], a[0], a[1], a[2]);
        // The gradient comes per km, GM/a is in km^2/s^2 and 1000 turns km into m: a factor of
        // about 62,495.
        for (int k = 0; k < 3; ++k)
            a[k] *= kGm / kRadius * 1000.0;
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

// False only when KO_GRA_acceleration fails; the difference is printed and not held to a limit.
bool report() {
    Fixture &f = fixture();
    double worst = 0.0;
    for (const Point &q : f.p) {
        double a[3], b[3];
        if (KO_GRA_acceleration(&f.model, kDegree, kDegree, q.x, kRadius, kGm, a) != 0)
            return false;
        f.peer(q.x, b);
        // Largest component difference over the norm of the peer's vector, so a component near
        // zero does not inflate it.
        const double d =
            std::max({std::fabs(a[0] - b[0]), std::fabs(a[1] - b[1]), std::fabs(a[2] - b[2])});
        worst = std::max(worst, d / std::hypot(b[0], b[1], b[2]));
    }
    std::printf("10 x 10 field over %d points: largest relative difference from "
                "SphericalHarmonic %.2e\n",
                kPoints, worst);
    return true;
}

void BM_GravityFillAndSums(benchmark::State &state) {
    Fixture &f = fixture();
    double a[3];
    int i = 0;
    for (auto _ : state) {
        KO_GRA_acceleration(&f.model, kDegree, kDegree, f.p[i].x, kRadius, kGm, a);
        benchmark::DoNotOptimize(a);
        // Wraps without a division, which would add to the timed work.
        if (++i == kPoints) i = 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GravityFillAndSums);

void BM_SphericalHarmonicGradient(benchmark::State &state) {
    Fixture &f = fixture();
    double a[3];
    int i = 0;
    for (auto _ : state) {
        f.peer(f.p[i].x, a);
        benchmark::DoNotOptimize(a);
        if (++i == kPoints) i = 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SphericalHarmonicGradient);

} // namespace

int main(int argc, char **argv) {
    // This first use also builds the fixture, keeping the file load out of the timings.
    if (!report()) return 1;
    // The names must equal the registered ones, or the reporter finds no rate and prints no ratio.
    return kelvo_bench::run_with_ratios(
        argc, argv,
        {{"10 x 10 gravity, KO_GRA_acceleration / SphericalHarmonic with gradient",
          "BM_GravityFillAndSums", "BM_SphericalHarmonicGradient"}});
}
