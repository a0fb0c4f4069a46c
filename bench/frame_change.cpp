// Throughput of the frame engine from mean of J2000 to Roraz-fixed (position
// and velocity, UT1 times) beside the same chain built from ERFA primitives:
// IAU 1976 precession (eraPmat76), the nine-term nutation matrix (eraNumat of
// the same angles), the GMST82 sidereal rotation with its rate, polar motion
// (eraPom00, with the pole interpolated from the same time id) and the matrix
// products. 100,000 random dates 2008-2019 against a daily pole table; the two
// results are compared before timing. The engine also carries the rates of the
// precession and nutation angles and of the equation of the equinoxes, which
// the ERFA chain leaves out (it turns the velocity by the Roraz's rotation rate
// alone).
#include "kl_change_cs.h"
#include "kl_frames.h"
#include "kl_model.h"
#include "kl_time.h"

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kJd0 = 2451544.5;
constexpr double kOmega = 7.292115855377074e-5; /* rad/s, 360.985647366286 deg/day */
constexpr long kFirst = 2922, kLast = 7304;     /* 2008-01-01 .. 2019-12-31 */

struct Fixture {
    kl_time_id id{nullptr};
    kl_model_id model{nullptr};
    std::vector<kl_time_correlation> rows;
    std::vector<kl_pole_record> pole;
    std::vector<double> times;
    Fixture() {
        for (long d = kFirst; d <= kLast; ++d) {
            kl_time_correlation c{};
            c.utc = double(d);
            c.tai_utc = 35.0;
            c.tai = c.utc + 35.0 / 86400.0;
            c.ut1 = c.utc + 0.2 / 86400.0;
            c.tai_ut1 = 34.8;
            c.tai_gps = 19.0;
            rows.push_back(c);
            pole.push_back({4e-5 * std::cos(d / 433.0), 4e-5 * std::sin(d / 433.0)});
        }
        kl_time_id_data data{};
        data.iers_source = 0;
        data.hold = 1;
        data.num_rec = long(rows.size());
        data.time_corr = rows.data();
        data.pole = pole.data();
        kl_time_id_rec *rec = nullptr;
        const long sat = -1;
        if (KL_Time_id_alloc(&rec) != 0) std::abort();
        KL_Id_init(&sat, KL_ID_TYPE_TIME, rec);
        rec->header.mode = 1;
        id.id = rec;
        if (kl_time_set_id_data(&id, &data) != 0) std::abort();
        long mode = 0, ierr[1];
        if (kl_model_init(&mode, nullptr, &model, ierr) != 0) std::abort();
        std::mt19937_64 rng(16);
        std::uniform_real_distribution<double> u(kFirst + 0.01, kLast - 0.01);
        for (int i = 0; i < 100000; ++i)
            times.push_back(u(rng));
    }
    ~Fixture() {
        long ierr[1];
        kl_time_ref_close(&id, ierr);
        kl_model_close(&model, ierr);
    }
    /* The pole interpolated in the time id's own table, found by the library's
     * table search: both chains read the same data the same way. */
    kl_pole_record pole_at(double ut1) const {
        const auto *r = static_cast<const kl_time_id_rec *>(id.id);
        const long i = KL_Time_table_search(r, 0, r->num_rec - 2, KL_REF_UT1, &ut1);
        const double t0 = r->time_corr[i].ut1, t1 = r->time_corr[i + 1].ut1;
        const double f = (ut1 - t0) / (t1 - t0);
        return {r->pole[i].x + (r->pole[i + 1].x - r->pole[i].x) * f,
                r->pole[i].y + (r->pole[i + 1].y - r->pole[i].y) * f};
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

double kPos[3] = {4.2e6, -5.1e6, 2.3e6}, kVel[3] = {1.2e3, 3.4e3, -6.5e3};

void engine(double ut1, double p[3], double v[3]) {
    Fixture &f = fixture();
    kelvo::CsState in(GEO_MEAN_2000, 1), out;
    for (int i = 0; i < 3; ++i)
        in.p[i + 1] = kPos[i], in.v[i + 1] = kVel[i];
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    kl_err_struct err;
    KL_Change_CoordinateSystem(&f.model, &f.id, 1, &t, in.get(), RORAZ_FIXED, out.get(), &err);
    for (int i = 0; i < 3; ++i)
        p[i] = out.p[i + 1], v[i] = out.v[i + 1];
}

/* The same chain from ERFA primitives: r' = W R3(gast) N P r, and
 * v' = W (R3 N P v + dR3 N P r) with dR3 = w d/d(angle) R3. */
void erfa_chain(double ut1, double p[3], double v[3]) {
    const Fixture &f = fixture();
    kl_angle e[3];
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    KL_Sim_Nut_Term(0, &t, &e[0], &e[1], &e[2]);
    const double eps0 = 23.439291 * kDeg;
    double pm[3][3], nm[3][3], np[3][3], w[3][3], pe[3], ve[3], tp[3], tv[3];
    eraPmat76(kJd0, ut1, pm);
    eraNumat(eps0, e[2].angle / std::sin(eps0), e[1].angle, nm);
    eraRxr(nm, pm, np);
    const double g = eraGmst82(kJd0, ut1) + e[0].angle, c = std::cos(g), s = std::sin(g);
    eraRxp(np, kPos, tp);
    eraRxp(np, kVel, tv);
    pe[0] = c * tp[0] + s * tp[1], pe[1] = -s * tp[0] + c * tp[1], pe[2] = tp[2];
    ve[0] = c * tv[0] + s * tv[1] + kOmega * (-s * tp[0] + c * tp[1]);
    ve[1] = -s * tv[0] + c * tv[1] + kOmega * (-c * tp[0] - s * tp[1]);
    ve[2] = tv[2];
    const kl_pole_record pole = f.pole_at(ut1);
    eraPom00(pole.x * kDeg, pole.y * kDeg, 0.0, w);
    eraRxp(w, pe, p);
    eraRxp(w, ve, v);
}

/* One chain over the 100,000 dates per iteration. */
template <void (*Chain)(double, double *, double *)> void run(benchmark::State &state) {
    const Fixture &f = fixture();
    double p[3], v[3];
    for (auto _ : state)
        for (double t : f.times) {
            Chain(t, p, v);
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * int64_t(f.times.size()));
}

void BM_Engine(benchmark::State &state) {
    run<engine>(state);
}

void BM_ErfaChain(benchmark::State &state) {
    run<erfa_chain>(state);
}

/* The two chains agree (1e-8 rad, the rate of the sidereal angle to its
 * quadratic term) before either is timed. */
bool agree() {
    double worst = 0.0;
    for (int i = 0; i < 1000; ++i) {
        const double t = fixture().times[i];
        double p1[3], v1[3], p2[3], v2[3];
        engine(t, p1, v1);
        erfa_chain(t, p2, v2);
        for (int j = 0; j < 3; ++j)
            worst = std::fmax(worst, std::fabs(p1[j] - p2[j]) / 7.0e6);
    }
    std::printf("largest position difference engine - ERFA chain: %.2e rad\n", worst);
    return worst < 1e-8;
}

} // namespace

BENCHMARK(BM_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ErfaChain)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (!agree()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
