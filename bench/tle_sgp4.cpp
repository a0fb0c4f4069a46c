// KO_Sgp4 on the 250 element sets of spot-5.tle at 2000 times each, and in the
// same run satellite.js's WebAssembly BulkPropagator (npm, installed into the
// benchmark's build folder on first use) on the same sets and instants.
#include "ko_tle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTimes = 2000;
constexpr double kFirstDay = 880.0;       // 2002-05-30 00:00 UTC, amid the sets' epochs
constexpr double kStepDay = 1.0 / kTimes; // 43.2 s: one day of instants
constexpr const char *kSatjsVersion = "7.2.0";
constexpr const char *kTlePath = KELVO_SOURCE_DIR "/orbit/tests/data/spot-5.tle";

std::vector<ko_tle_elements> load_sets() {
    std::string path = kTlePath;
    kd_tle tle{};
    long ierr[1] = {0};
    std::vector<ko_tle_elements> sets;
    if (kd_read_tle(path.data(), nullptr, &tle, ierr) < 0) return sets;
    for (int k = 0; k < tle.num_rec; ++k) {
        ko_tle_elements el;
        KO_Tle_to_elements(tle.tle_rec, k, &el);
        sets.push_back(el);
    }
    kd_free_tle(&tle);
    return sets;
}

const std::vector<ko_tle_elements> &sets() {
    static const std::vector<ko_tle_elements> s = load_sets();
    return s;
}

// All sets at all instants; returns a checksum so the work is kept.
double propagate_all() {
    double sum = 0.0;
    for (const ko_tle_elements &el : sets()) {
        for (int k = 0; k < kTimes; ++k) {
            const double t = (kFirstDay + k * kStepDay - el.epoch) * 1440.0;
            double r[3];
            double v[3];
            KO_Sgp4(t, &el, r, v);
            sum += r[0];
        }
    }
    return sum;
}

void BM_KO_Sgp4(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(propagate_all());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sets().size()) * kTimes);
}
BENCHMARK(BM_KO_Sgp4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Best of five runs, states per second.
double kelvo_rate() {
    double best = 1e300;
    for (int r = 0; r < 5; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(propagate_all());
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return static_cast<double>(sets().size()) * kTimes / best;
}

// Installs satellite.js when missing and runs its BulkPropagator; states per
// second, or 0 when npm or node is not available.
double satjs_rate() {
    const std::string dir = std::string(KELVO_BENCH_BUILD_DIR) + "/satjs";
    const std::string module = dir + "/node_modules/satellite.js/package.json";
    if (std::FILE *f = std::fopen(module.c_str(), "r")) {
        std::fclose(f);
    } else {
        const std::string install = "npm install --silent --no-audit --no-fund --prefix '" + dir +
                                    "' satellite.js@" + kSatjsVersion + " >/dev/null 2>&1";
        if (std::system(install.c_str()) != 0) return 0.0;
    }
    char grid[96];
    std::snprintf(grid, sizeof grid, "%.17g %.17g %d 5", kFirstDay, kStepDay, kTimes);
    const std::string cmd = std::string("node '") + KELVO_SOURCE_DIR +
                            "/bench/tle_sgp4_satjs.mjs' '" + dir + "' '" + kTlePath + "' " + grid;
    std::FILE *p = popen(cmd.c_str(), "r");
    if (p == nullptr) return 0.0;
    char line[512] = {0};
    const bool got = std::fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    long states = 0;
    double seconds = 0.0;
    long errors = 0;
    if (!got ||
        std::sscanf(line, "states %ld seconds %lf errors %ld", &states, &seconds, &errors) != 3 ||
        seconds <= 0.0)
        return 0.0;
    std::printf("satellite.js %s BulkPropagator (WebAssembly, one thread): %ld states in %.4f s, "
                "%ld flagged\n",
                kSatjsVersion, states, seconds, errors);
    return static_cast<double>(states) / seconds;
}

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (sets().size() != 250) {
        std::fprintf(stderr, "spot-5.tle: %zu sets read, 250 expected\n", sets().size());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    const double ours = kelvo_rate();
    std::printf("KO_Sgp4: %.4g states/s\n", ours);
    const double theirs = satjs_rate();
    if (theirs > 0.0) {
        std::printf("satellite.js: %.4g states/s\nratio KO_Sgp4 / satellite.js: %.2f (at least "
                    "1.5 wanted)\n",
                    theirs, ours / theirs);
    } else {
        std::printf("satellite.js not measured (npm or node unavailable)\n");
    }
    benchmark::Shutdown();
    return 0;
}
