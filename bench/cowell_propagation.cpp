// The Cowell propagation of the precise model over a day at its default step
// (10 s) with its default forces but radiation pressure: the 10 x 10 EGM96
// field, the Sun and the Moon, drag with the MSISE-90 atmosphere and the
// monthly activity of the default index files. There is no peer integrator to
// set beside it, so the day is timed against its own derivative, same forces,
// same run: a day of 8640 steps of ten evaluations each, and the final
// acceleration, is 10 x 8640 + 1 evaluations; the integration's own work (the
// step's sums, one frame change a step for the node count) must keep it
// within 1.15 times that. The ratio printed is (10 x steps + 1) derivative
// times / the day's time, so at least 1 / 1.15 = 0.87.
#include "bench_ratio.h"
#include "bench_time_id.h"
#include "ko_cowell_propag.h"
#include "ko_gravity.h"
#include "ko_precise_config.h"
#include "ko_propag.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr double kStep = 10.0;
constexpr long kSteps = 8640;
constexpr long kEvaluations = 10 * kSteps + 1;

/* A 700 km near-circular orbit of inclination 98 deg (km, km/s, mean of
 * 2000), low enough for drag to matter. */
constexpr double kState[6] = {6513.390219427,  -383.257281396,  2727.017255927,
                              -2.922307034736, -0.961951407819, 6.844639921602};

struct Fixture {
    kl_time_id time{nullptr};
    kl_model_id model{nullptr};
    ko_gravity_model gravity{};
    ko_index_table f107{}, ap{};
    ko_cowell_input in{};
    ko_cowell_context context{};

    Fixture() {
        double start = 0.0, stop = 0.0;
        kelvo_bench::open_bulletin_b(&time, &start, &stop);
        const std::string dir = std::string(KELVO_SOURCE_DIR) + "/orbit/tests/data/";
        const std::string grv = dir + "egm96.grv", f = dir + "f107_ozu_ecss_jan2000_mean.sga",
                          a = dir + "ap_ozu_ecss_jan2000_mean.sga";
        if (KO_GRA_fastGInit(grv.c_str(), 10, 10, &gravity) != 0 ||
            KO_CENV_indextab_load(f.c_str(), &f107.begin, &f107.default_value, f107.values,
                                  &f107.count) != 0 ||
            KO_CENV_indextab_load(a.c_str(), &ap.begin, &ap.default_value, ap.values, &ap.count) !=
                0)
            std::abort();
        in.init_flag = 1;
        std::memcpy(in.state, kState, sizeof in.state);
        in.solver = 1;
        in.span = kSteps * kStep;
        in.step = kStep;
        in.gravity_flag = in.third_body_flag = in.drag_flag = 1;
        in.epoch = start + 1.0;
        in.central_body = KO_COW_RORAZ;
        in.body_count = 2;
        in.bodies[0] = KO_COW_SUN;
        in.bodies[1] = KO_COW_MOON;
        in.atmos_model = 1;
        std::snprintf(in.gravity_path, sizeof in.gravity_path, "%s", grv.c_str());
        in.degree = in.order = 10;
        in.gravity = &gravity;
        in.sga_flag = 1;
        std::snprintf(in.ap_path, sizeof in.ap_path, "%s", a.c_str());
        std::snprintf(in.f107_path, sizeof in.f107_path, "%s", f.c_str());
        in.f107_values = f107.values;
        in.f107_begin = f107.begin;
        in.f107_default = f107.default_value;
        in.f107_count = static_cast<int32_t>(f107.count);
        in.ap_values = ap.values;
        in.ap_begin = ap.begin;
        in.ap_default = ap.default_value;
        in.ap_count = static_cast<int32_t>(ap.count);
        in.mass = 1000.0;
        in.drag_area = 10.0;
        in.drag_coef = 2.2;
        if (in.epoch + 1.0 > stop || KO_cow_context(&in, &context) != 0) std::abort();
    }
    ~Fixture() {
        long ierr[1];
        KO_Free_gravity_model(&gravity);
        kl_time_ref_close(&time, ierr);
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

void BM_CowellDay(benchmark::State &state) {
    Fixture &f = fixture();
    const long ref = 1;
    double out[6], acc[3];
    for (auto _ : state) {
        long orbit = 0;
        if (KO_cow_propag(&f.model, &f.time, &ref, &f.in, out, acc, &orbit) != 0)
            state.SkipWithError("propagation failed");
        benchmark::DoNotOptimize(out);
    }
    /* Counted in derivative evaluations, so that the rates compare. */
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEvaluations);
}
BENCHMARK(BM_CowellDay)->Unit(benchmark::kMillisecond);

/* One evaluation at a time spread over the day (the Sun, the Moon and the
 * atmosphere move), along the circle of the initial orbit. */
void BM_CowellDerivative(benchmark::State &state) {
    Fixture &f = fixture();
    double y[6], d[6];
    std::memcpy(y, kState, sizeof y);
    long i = 0;
    const double r = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    const double n = std::sqrt(398600.4480734459 / (r * r * r));
    for (auto _ : state) {
        const double t = (i % kSteps) * kStep, c = std::cos(n * t), s = std::sin(n * t);
        double p[6];
        for (int k = 0; k < 3; ++k) {
            p[k] = c * kState[k] + s * kState[3 + k] / n;
            p[3 + k] = c * kState[3 + k] - s * n * kState[k];
        }
        if (KO_cow_der(&f.model, &f.time, 1, t, p, d, &f.context) != 0)
            state.SkipWithError("derivative failed");
        benchmark::DoNotOptimize(d);
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CowellDerivative);

} // namespace

int main(int argc, char **argv) {
    std::printf("A day: %ld steps of %.0f s, %ld derivative evaluations; at most %.0f "
                "evaluations' time\n",
                kSteps, kStep, kEvaluations, 1.15 * kEvaluations);
    return kelvo_bench::run_with_ratios(
        argc, argv,
        {{"Cowell day, 10 s, 10 x 10, Sun, Moon, drag: (10 x steps + 1) derivatives / the day "
          "(at least 0.87)",
          "BM_CowellDay", "BM_CowellDerivative"}});
}
