// The public frame change kl_change_cart_cs from the mean frame of J2000 to
// the Roraz-fixed frame, at UTC times on a time id from IERS Bulletin B 270,
// beside the same model built from ERFA alone: UTC to UT1 with eraUtcut1 and
// UT1-UTC interpolated in the bulletin's rows, IAU 1976 precession (eraPmat76),
// the nine largest IAU 1980 nutation terms turned into a matrix by eraNumat on
// the mean obliquity of eraObl80, GMST 1982 (eraGmst82) plus the equation of
// the equinoxes dpsi cos(eps), and polar motion (eraPom00) from the bulletin's
// pole interpolated at UT1. 100,000 UTC times spread over the bulletin, one
// state per iteration; position and velocity (the peer turns the velocity by
// the Roraz's mean rotation rate) and position alone. The two chains are
// compared before timing and the ratios (ERFA time / ours) are printed.
#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time_init.h"
#include "kl_time.h"

#include "bench_ratio.h"
#include "bench_time_id.h"
#include "frames/orientation_tables.h"

#include <benchmark/benchmark.h>
#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kJd2000 = 2451544.5;                  /* JD of 2000-01-01 00:00 */
constexpr double kRotationRate = 7.292115855377074e-5; /* rad/s, 360.985647366286 deg/day */
constexpr int kStates = 100000;

double kPos[3] = {4.2e6, -5.1e6, 2.3e6}, kVel[3] = {1.2e3, 3.4e3, -6.5e3};

/* A table of daily rows as the peer keeps it: knot times (MJD2000 days) and
 * the value at each; linear interpolation in the pair that holds t. */
struct Rows {
    std::vector<double> t, v1, v2;
    double at(double x, double *second) const {
        long k = static_cast<long>(x - t[0]);
        const long last = static_cast<long>(t.size()) - 2;
        k = k < 0 ? 0 : k > last ? last : k;
        if (k > 0 && x < t[k]) --k;
        if (k < last && x >= t[k + 1]) ++k;
        const double f = (x - t[k]) / (t[k + 1] - t[k]);
        if (second) *second = v2[k] + (v2[k + 1] - v2[k]) * f;
        return v1[k] + (v1[k + 1] - v1[k]) * f;
    }
};

struct Fixture {
    kl_time_id id{nullptr};
    kl_model_id model{nullptr};
    Rows dut1; /* UT1-UTC (s) at the UTC rows */
    Rows pole; /* x, y (rad) at the UT1 rows */
    std::vector<double> utc, jd1, jd2;

    Fixture() {
        double start = 0.0, stop = 0.0;
        kelvo_bench::open_bulletin_b(&id, &start, &stop);
        long mode = 0, ierr[1];
        if (kl_model_init(&mode, nullptr, &model, ierr) != 0) std::abort();
        /* The peer's copy of the bulletin's rows, taken once. */
        const auto *r = static_cast<const kl_time_id_rec *>(id.id);
        for (long i = 0; i < r->num_rec; ++i) {
            const kl_time_correlation &c = r->time_corr[i];
            dut1.t.push_back(c.utc);
            dut1.v1.push_back(c.tai_utc - c.tai_ut1);
            dut1.v2.push_back(0.0);
            pole.t.push_back(c.ut1);
            pole.v1.push_back(r->pole[i].x * kDeg);
            pole.v2.push_back(r->pole[i].y * kDeg);
        }
        std::mt19937_64 rng(34);
        std::uniform_real_distribution<double> u(start + 0.01, stop - 0.01);
        for (int i = 0; i < kStates; ++i) {
            const double t = u(rng), day = std::floor(t);
            utc.push_back(t);
            jd1.push_back(kJd2000 + day);
            jd2.push_back(t - day);
        }
    }
    ~Fixture() {
        long ierr[1];
        kl_model_close(&model, ierr);
        kl_time_ref_close(&id, ierr);
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

/* The public function, mode 2 (position and velocity) or 1 (position). */
void ours(int k, long mode, double p[3], double v[3]) {
    Fixture &f = fixture();
    long in = GEO_MEAN_2000, out = RORAZ_FIXED, ref = KL_REF_UTC;
    double t = f.utc[k], acc[3] = {0.0, 0.0, 0.0}, acc_out[3];
    kl_change_cart_cs(&f.model, &f.id, &mode, &in, &out, &ref, &t, kPos, kVel, acc, p, v, acc_out);
}

/* dpsi and deps (rad) of the nine terms at t days from J2000.0 (TT standing for
 * UT1 as in the model compared). */
void nutation9(double t, double *dpsi, double *deps) {
    using namespace kelvo::frames;
    double arg[kNumArgs];
    for (int k = 0; k < kNumArgs; ++k) {
        const FundamentalArg &a = kFundamental[k];
        arg[k] = eraAnp(a.c0 + a.c1 * t + a.c2 * t * t);
    }
    double p = 0.0, e = 0.0;
    for (const NutationTerm &n : kNutationTerms) {
        const double a =
            n.f * arg[kF] + n.d * arg[kD] + n.om * arg[kOmega] + n.lp * arg[kLp] + n.l * arg[kL];
        p += n.dpsi * std::sin(a);
        e += n.deps * std::cos(a);
    }
    *dpsi = p, *deps = e;
}

/* The ERFA chain: r' = W R3(gast) N P r and v' = W (R3 N P v + w dR3 N P r). */
template <bool Velocity> void erfa_chain(int k, double p[3], double v[3]) {
    const Fixture &f = fixture();
    double u1 = 0.0, u2 = 0.0;
    eraUtcut1(f.jd1[k], f.jd2[k], f.dut1.at(f.utc[k], nullptr), &u1, &u2);
    double rp[3][3], rn[3][3], rnp[3][3], w[3][3], tp[3], tv[3], pe[3], ve[3];
    eraPmat76(u1, u2, rp);
    double dpsi = 0.0, deps = 0.0;
    nutation9((u1 - ERFA_DJ00) + u2, &dpsi, &deps);
    const double epsa = eraObl80(u1, u2);
    eraNumat(epsa, dpsi, deps, rn);
    eraRxr(rn, rp, rnp);
    const double g = eraAnp(eraGmst82(u1, u2) + dpsi * std::cos(epsa));
    const double c = std::cos(g), s = std::sin(g);
    eraRxp(rnp, kPos, tp);
    pe[0] = c * tp[0] + s * tp[1], pe[1] = -s * tp[0] + c * tp[1], pe[2] = tp[2];
    double yp = 0.0;
    const double xp = f.pole.at((u1 - kJd2000) + u2, &yp);
    eraPom00(xp, yp, 0.0, w);
    eraRxp(w, pe, p);
    if (Velocity) {
        eraRxp(rnp, kVel, tv);
        ve[0] = c * tv[0] + s * tv[1] + kRotationRate * (-s * tp[0] + c * tp[1]);
        ve[1] = -s * tv[0] + c * tv[1] + kRotationRate * (-c * tp[0] - s * tp[1]);
        ve[2] = tv[2];
        eraRxp(w, ve, v);
    }
}

void ours_pv(int k, double p[3], double v[3]) {
    ours(k, 2, p, v);
}
void ours_p(int k, double p[3], double v[3]) {
    ours(k, 1, p, v);
}

/* One state per iteration, the times visited in their random order. */
template <void (*Chain)(int, double *, double *)> void run(benchmark::State &state) {
    fixture();
    double p[3], v[3];
    int k = 0;
    for (auto _ : state) {
        Chain(k, p, v);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(v);
        if (++k == kStates) k = 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_PublicPosVel(benchmark::State &state) {
    run<ours_pv>(state);
}
void BM_ErfaPosVel(benchmark::State &state) {
    run<erfa_chain<true>>(state);
}
void BM_PublicPos(benchmark::State &state) {
    run<ours_p>(state);
}
void BM_ErfaPos(benchmark::State &state) {
    run<erfa_chain<false>>(state);
}
BENCHMARK(BM_PublicPosVel);
BENCHMARK(BM_ErfaPosVel);
BENCHMARK(BM_PublicPos);
BENCHMARK(BM_ErfaPos);

/* The two chains agree to 2e-8 rad in position (the obliquity of date against
 * the fixed one in the nutation matrix, and the equation of the equinoxes) and
 * to 2e-5 of the speed (the peer's constant rotation rate), and the public
 * function's position does not depend on its mode, before anything is timed. */
bool agree() {
    double worst_p = 0.0, worst_v = 0.0, mode_gap = 0.0;
    for (int k = 0; k < kStates; k += 97) {
        double p1[3], v1[3], p2[3], v2[3], p3[3], v3[3];
        ours(k, 2, p1, v1);
        ours(k, 1, p3, v3);
        erfa_chain<true>(k, p2, v2);
        for (int j = 0; j < 3; ++j) {
            worst_p = std::fmax(worst_p, std::fabs(p1[j] - p2[j]) / eraPm(kPos));
            worst_v = std::fmax(worst_v, std::fabs(v1[j] - v2[j]) / eraPm(kVel));
            mode_gap = std::fmax(mode_gap, std::fabs(p1[j] - p3[j]));
        }
    }
    std::printf("largest differences kl_change_cart_cs - ERFA chain: position %.2e rad, "
                "velocity %.2e of the speed; mode 1 - mode 2 position %.1e m\n",
                worst_p, worst_v, mode_gap);
    return worst_p < 2e-8 && worst_v < 2e-5 && mode_gap == 0.0;
}

} // namespace

int main(int argc, char **argv) {
    if (!agree()) return 1;
    return kelvo_bench::run_with_ratios(
        argc, argv,
        {{"mean of 2000 to Roraz-fixed, position and velocity, kl_change_cart_cs / ERFA chain",
          "BM_PublicPosVel", "BM_ErfaPosVel"},
         {"mean of 2000 to Roraz-fixed, position, kl_change_cart_cs / ERFA chain", "BM_PublicPos",
          "BM_ErfaPos"}});
}
