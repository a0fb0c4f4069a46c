// ko_osv_compute on an orbit id of the 250 element sets of spot-5.tle (read
// through ko_orbit_init_file, name lines added) at 86,400 times one second
// apart over one day, beside satellite.js's propagate plus gstime and
// eciToEcf per state (npm, installed into the benchmark's build folder on
// first use) on the same sets and times: for each time the last set whose
// epoch lies before it, as the orbit id chooses. Repetitions alternate
// between the two; the best of each is kept.
#include "kelvo_lib.h"
#include "kelvo_orbit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTimes = 86400;
constexpr double kFirstDay = 880.0;        // 2002-05-30 00:00 UTC, amid the sets' epochs
constexpr double kStepDay = 1.0 / 86400.0; // 1 s
constexpr int kRounds = 5;
constexpr const char *kSatjsVersion = "7.2.0";
constexpr const char *kTlePath = KELVO_SOURCE_DIR "/orbit/tests/data/spot-5.tle";

// The sets with a name line before each, so that the reader finds the
// generic satellite's sets; written once into a temporary folder.
class NamedSets {
public:
    NamedSets() {
        char dir[] = "/tmp/kelvo_bench_XXXXXX";
        if (mkdtemp(dir) == nullptr) std::abort();
        dir_ = dir;
        path_ = dir_ + "/spot-5-named.tle";
        std::ifstream in(kTlePath);
        std::ofstream out(path_);
        std::string line;
        while (std::getline(in, line))
            out << (line.rfind("1 ", 0) == 0 ? "GENERIC\n" : "") << line << '\n';
    }
    ~NamedSets() {
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    const std::string &path() const { return path_; }

private:
    std::string dir_, path_;
};

// The orbit id of the sets on a time id of fixed offsets (TAI-UTC 32 s,
// UT1-UTC -0.2 s, as in 2002).
struct OrbitId {
    kl_time_id time{nullptr};
    ko_orbit_id orbit{nullptr};
    bool ok = false;
    explicit OrbitId(const std::string &file) {
        const double utc = kFirstDay;
        double t[4] = {utc + 32.0 / 86400.0, utc, utc - 0.2 / 86400.0, utc + 13.0 / 86400.0};
        long o = 0, ierr[2] = {0, 0};
        double s = 0, d = 0;
        if (kl_time_ref_init(t, &o, &s, &d, &time, ierr) < 0) return;
        std::string name = file;
        char *names[] = {&name[0]};
        long sat = 200, mode = 11, n = 1, tim = KO_SEL_FILE, ref = 1, o0 = 0, o1 = 0;
        double t0 = 0, t1 = 0, v0 = 0, v1 = 0;
        kl_model_id none{nullptr};
        ok = ko_orbit_init_file(&sat, &none, &time, &mode, &n, names, &tim, &ref, &t0, &t1, &o0,
                                &o1, &v0, &v1, &orbit, ierr) >= 0;
    }
    ~OrbitId() {
        long ierr[1];
        if (orbit.id) ko_orbit_close(&orbit, ierr);
        if (time.id) kl_time_ref_close(&time, ierr);
    }
};

// States at every time; the sum of the x components keeps the work, and the
// count of refused times is returned beside it.
double compute_day(OrbitId &o, long *refused) {
    double sum = 0.0;
    *refused = 0;
    for (int k = 0; k < kTimes; ++k) {
        long mode = 0, ref = 1, ierr[1];
        double t = kFirstDay + k * kStepDay, pos[3], vel[3], acc[3];
        if (ko_osv_compute(&o.orbit, &mode, &ref, &t, pos, vel, acc, ierr) < 0) ++*refused;
        sum += pos[0];
    }
    return sum;
}

OrbitId *shared_orbit = nullptr;

void BM_ko_osv_compute_tle(benchmark::State &state) {
    long refused = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_day(*shared_orbit, &refused));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kTimes));
}
BENCHMARK(BM_ko_osv_compute_tle)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Seconds of one day of states.
double ours_once(OrbitId &o) {
    long refused = 0;
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(compute_day(o, &refused));
    const auto t1 = std::chrono::steady_clock::now();
    if (refused) std::printf("ko_osv_compute refused %ld of %d times\n", refused, kTimes);
    return std::chrono::duration<double>(t1 - t0).count();
}

// Installs satellite.js when missing; false when npm is not available.
bool satjs_installed(const std::string &dir) {
    const std::string module = dir + "/node_modules/satellite.js/package.json";
    if (std::FILE *f = std::fopen(module.c_str(), "r")) {
        std::fclose(f);
        return true;
    }
    const std::string install = "npm install --silent --no-audit --no-fund --prefix '" + dir +
                                "' satellite.js@" + kSatjsVersion + " >/dev/null 2>&1";
    return std::system(install.c_str()) == 0;
}

// Seconds of one day of satellite.js states (one warm-up pass first, in the
// same process), or 0 when node fails.
double theirs_once(const std::string &dir) {
    char grid[96];
    std::snprintf(grid, sizeof grid, "%.17g %.17g %d", kFirstDay, kStepDay, kTimes);
    const std::string cmd = std::string("node '") + KELVO_SOURCE_DIR +
                            "/bench/tle_osv_compute_satjs.mjs' '" + dir + "' '" + kTlePath + "' " +
                            grid;
    std::FILE *p = popen(cmd.c_str(), "r");
    if (p == nullptr) return 0.0;
    char line[512] = {0};
    const bool got = std::fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    long states = 0, errors = 0;
    double seconds = 0.0;
    if (!got ||
        std::sscanf(line, "states %ld seconds %lf errors %ld", &states, &seconds, &errors) != 3 ||
        states != kTimes || seconds <= 0.0)
        return 0.0;
    if (errors) std::printf("satellite.js flagged %ld of %ld states\n", errors, states);
    return seconds;
}

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    NamedSets sets;
    OrbitId orbit(sets.path());
    if (!orbit.ok) {
        std::fprintf(stderr, "spot-5.tle: no orbit id\n");
        return 1;
    }
    shared_orbit = &orbit;
    benchmark::RunSpecifiedBenchmarks();

    const std::string dir = std::string(KELVO_BENCH_BUILD_DIR) + "/satjs";
    const bool peer = satjs_installed(dir);
    double ours = 1e300, theirs = 1e300;
    for (int r = 0; r < kRounds; ++r) {
        ours = std::min(ours, ours_once(orbit));
        if (!peer) continue;
        const double s = theirs_once(dir);
        if (s > 0.0) theirs = std::min(theirs, s);
    }
    std::printf("ko_osv_compute (element sets): %.4g states/s, %.3f us per state\n", kTimes / ours,
                1e6 * ours / kTimes);
    if (theirs < 1e300) {
        std::printf("satellite.js %s propagate + gstime + eciToEcf: %.4g states/s, %.3f us per "
                    "state\nratio (satellite.js time / ko_osv_compute time): %.2f (at least 1 "
                    "wanted)\n",
                    kSatjsVersion, kTimes / theirs, 1e6 * theirs / kTimes, theirs / ours);
    } else {
        std::printf("satellite.js not measured (npm or node unavailable)\n");
    }
    benchmark::Shutdown();
    return 0;
}
