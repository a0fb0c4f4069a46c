// The refraction tracer on a limb ray: KP_Raytrace_Mul_Ref with the standard
// index (US Standard Atmosphere 1976 and Edlen), no list, from a satellite
// about 800 km up whose straight line of sight is tangent at 10 km over
// (10 N, 20 E), beside 10,000 calls of GeographicLib's Geocentric::Reverse on
// the same ellipsoid over the ray's own path points. One traced ray is one
// item of ours, 10,000 conversions one item of the peer's: the ratio printed
// (peer time / ours) is at least 1 when a ray costs at most 10,000 geodetic
// conversions of the peer's.
#include "kelvo_lib.h"
#include "kl_model.h"
#include "kp_raytrace.h"
#include "kp_services.h"

#include <GeographicLib/Geocentric.hpp>
#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPeerCalls = 10000;
constexpr double kFreq = 299792458.0 / 550e-9; // 550 nm

struct Fixture {
    kl_model_id model{nullptr};
    kl_time_id time{nullptr};
    kp_attitude_id att{nullptr};
    GeographicLib::Geocentric ref{6378137.0, 1.0 / 298.257223563};
    double sat[4] = {}, dir[4] = {}, zero[4] = {};
    kl_cs_state s{}, u{};
    std::unique_ptr<kp_raytrace_result> res = std::make_unique<kp_raytrace_result>();
    std::vector<kp_ray_path_point> path = std::vector<kp_ray_path_point>(KP_MAX_RAY_PATH);

    Fixture() {
        long mode = 0, ierr[1];
        if (kl_model_init(&mode, nullptr, &model, ierr) != 0) std::abort();
        const auto *r = static_cast<kl_model_roraz *>(KL_Model_get_data(&model, KL_MODEL_RORAZ));
        const double a = r->c[KL_RORAZ_A], b = r->c[KL_RORAZ_B];
        ref = GeographicLib::Geocentric(a, (a - b) / a);
        // Fixed UTC offsets: a trace without light time reads none of them.
        const double epoch = 6000.5;
        double t[4] = {epoch + 36.0 / 86400.0, epoch, epoch, epoch + 32.184 / 86400.0};
        long orbit = 0;
        double sec = 0, dur = 0;
        if (kl_time_ref_init(t, &orbit, &sec, &dur, &time, ierr) != 0) std::abort();
        if (KP_Attitude_init(&time, &model, 1, epoch, &att) != 0) std::abort();
        // Tangent at 10 km, looking south along the meridian from the north.
        const double lat = 10.0 * M_PI / 180.0, lon = 20.0 * M_PI / 180.0;
        const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon),
                                 std::cos(lat)};
        double tp[3];
        ref.Forward(10.0, 20.0, 10e3, tp[0], tp[1], tp[2]);
        const double rt = std::hypot(tp[0], tp[1], tp[2]), rs = a + 800e3;
        const double len = std::sqrt(rs * rs - rt * rt);
        for (int i = 0; i < 3; ++i) {
            sat[i + 1] = tp[i] + len * north[i];
            dir[i + 1] = -north[i];
        }
        s = kl_cs_state{7, {0, sat, zero, zero}};
        u = kl_cs_state{7, {0, dir, zero, zero}};
        res->path = path.data();
    }
    ~Fixture() {
        long ierr[1];
        KP_Attitude_close(&att);
        kl_time_ref_close(&time, ierr);
        kl_model_close(&model, ierr);
    }
    long trace() {
        kl_err_struct err;
        return KP_Raytrace_Mul_Ref(&att, kp_atmos_id{nullptr}, KP_Std_Ind_Ref, &s, &u, 0, kFreq, 0,
                                   nullptr, 0, 0, res.get(), &err);
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

void BM_LimbRay(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.trace());
        benchmark::DoNotOptimize(f.res->tangent_summary[0].value);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LimbRay);

/* 10,000 conversions a iteration, over the path points of the traced ray. */
void BM_GeocentricReverse10000(benchmark::State &state) {
    Fixture &f = fixture();
    const long n = f.res->n_path;
    double out[3];
    long i = 0;
    for (auto _ : state)
        for (int k = 0; k < kPeerCalls; ++k) {
            const double *p = f.path[i].pos;
            f.ref.Reverse(p[1], p[2], p[3], out[0], out[1], out[2]);
            benchmark::DoNotOptimize(out);
            if (++i == n) i = 0;
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GeocentricReverse10000);

} // namespace

int main(int argc, char **argv) {
    Fixture &f = fixture();
    if (f.trace() != 0 || f.res->n_path < 2) {
        std::fputs("the limb ray failed\n", stderr);
        return 1;
    }
    std::printf("limb ray: %ld path points, tangent at %.1f m, exit at %.1f m\n", f.res->n_path,
                f.res->tangent_summary[0].value, f.res->exit.alt);
    return kelvo_bench::run_with_ratios(
        argc, argv,
        {{"limb ray, KP_Raytrace_Mul_Ref / 10,000 Geocentric::Reverse", "BM_LimbRay",
          "BM_GeocentricReverse10000"}});
}
