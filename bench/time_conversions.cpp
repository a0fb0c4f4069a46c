// Throughput of the time conversion chain on a time id filled from a mirror
// with a realistic table: daily rows 2008-01-01 to 2019-12-31 (4383 rows) with
// TAI-UTC from the leap seconds since 1972 and a drifting UT1-UTC. Measures
// UTC to TAI, TAI to UT1 and processing to ASCII, in conversions per second.
// The public UTC to TAI conversion on a time id from IERS Bulletin B 270 runs
// beside ERFA's eraUtctai on the same instants, and the ratio is printed.
#include "kelvo_lib_time_conv.h"
#include "kelvo_lib_time_init.h"
#include "kl_time.h"

#include "bench_ratio.h"
#include "bench_time_id.h"

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

/* Days since 2000-01-01 of a Gregorian date. */
long day_of(long y, long m, long d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 730425;
}

/* UTC dates from which TAI-UTC took the value given (IERS Bulletin C). */
struct Leap {
    long y, m, d;
    double tai_utc;
};
constexpr Leap kLeaps[] = {
    {1972, 1, 1, 10}, {1972, 7, 1, 11}, {1973, 1, 1, 12}, {1974, 1, 1, 13}, {1975, 1, 1, 14},
    {1976, 1, 1, 15}, {1977, 1, 1, 16}, {1978, 1, 1, 17}, {1979, 1, 1, 18}, {1980, 1, 1, 19},
    {1981, 7, 1, 20}, {1982, 7, 1, 21}, {1983, 7, 1, 22}, {1985, 7, 1, 23}, {1988, 1, 1, 24},
    {1990, 1, 1, 25}, {1991, 1, 1, 26}, {1992, 7, 1, 27}, {1993, 7, 1, 28}, {1994, 7, 1, 29},
    {1996, 1, 1, 30}, {1997, 7, 1, 31}, {1999, 1, 1, 32}, {2006, 1, 1, 33}, {2009, 1, 1, 34},
    {2012, 7, 1, 35}, {2015, 7, 1, 36}, {2017, 1, 1, 37},
};

double tai_utc_at(long utc_day) {
    double v = 0.0;
    for (const Leap &l : kLeaps)
        if (utc_day >= day_of(l.y, l.m, l.d)) v = l.tai_utc;
    return v;
}

struct Fixture {
    kl_time_id id{nullptr};
    std::vector<double> utc_times, tai_times;

    Fixture() {
        const long first = day_of(2008, 1, 1), last = day_of(2019, 12, 31);
        std::vector<kl_time_correlation> rows;
        double ut1_utc = -0.3;
        long leap_day = 0;
        for (long d = first; d <= last; ++d) {
            const double tai_utc = tai_utc_at(d);
            if (!rows.empty() && tai_utc != rows.back().tai_utc) {
                ut1_utc += 1.0; // UTC steps back by the inserted second
                leap_day = d;
            }
            kl_time_correlation c;
            c.utc = static_cast<double>(d);
            c.tai_utc = tai_utc;
            c.tai = c.utc + tai_utc / 86400.0;
            c.ut1 = c.utc + ut1_utc / 86400.0;
            c.tai_ut1 = tai_utc - ut1_utc;
            c.tai_gps = 19.0;
            rows.push_back(c);
            ut1_utc -=
                0.0008 + 0.0004 * std::sin(6.283185307179586 * static_cast<double>(d) / 365.25);
        }
        kl_time_id_data data{};
        data.iers_source = 0;
        data.hold = 1;
        data.num_rec = static_cast<long>(rows.size());
        data.time_corr = rows.data();
        data.leap_sign = 1;
        data.leap_utc_time = static_cast<double>(leap_day);

        kl_time_id_rec *rec = nullptr;
        if (KL_Time_id_alloc(&rec) != 0) std::abort();
        const long sat = -1;
        KL_Id_init(&sat, KL_ID_TYPE_TIME, rec);
        rec->header.mode = KL_TIME_MODEL_BULLETIN_B;
        id.id = rec;
        if (kl_time_set_id_data(&id, &data) != 0) {
            std::fputs("time id refused the table\n", stderr);
            std::abort();
        }
        // Times spread over the table, visited in a scattered order.
        unsigned s = 12345;
        for (int i = 0; i < 4096; ++i) {
            s = s * 1103515245u + 12345u;
            const double f = static_cast<double>(s >> 8) / static_cast<double>(1u << 24);
            const double t = static_cast<double>(first) + f * static_cast<double>(last - first);
            utc_times.push_back(t);
            tai_times.push_back(t + 35.0 / 86400.0);
        }
    }
    ~Fixture() {
        long ierr[1];
        kl_time_ref_close(&id, ierr);
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

/* Processing UTC time to processing TAI time, as the public conversion does it. */
void BM_UtcToTai(benchmark::State &state) {
    Fixture &f = fixture();
    std::size_t i = 0;
    const int selector = 0;
    for (auto _ : state) {
        kl_err_struct e;
        kl_time_std utc, tai;
        const double x = f.utc_times[i++ & 4095];
        KL_Time_p2t_format_to_std(&f.id, 1, &x, &utc, &e);
        KL_Time_t2t_ref_to_tai(&f.id, 1, &utc, &tai, &e);
        int warning = 0;
        KL_Time_validity_warning(&f.id, &tai, &selector, &warning);
        double out = 0.0;
        KL_Time_t2p_format_from_std(&tai, &out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_UtcToTai);

/* Processing TAI time to processing UT1 time. */
void BM_TaiToUt1(benchmark::State &state) {
    Fixture &f = fixture();
    std::size_t i = 0;
    const int selector = 0;
    for (auto _ : state) {
        kl_err_struct e;
        kl_time_std tai, ut1;
        const double x = f.tai_times[i++ & 4095];
        KL_Time_p2t_format_to_std(&f.id, 0, &x, &tai, &e);
        int warning = 0;
        KL_Time_validity_warning(&f.id, &tai, &selector, &warning);
        KL_Time_t2t_ref_from_tai(&f.id, 2, &tai, &ut1, &e);
        double out = 0.0;
        KL_Time_t2p_format_from_std(&ut1, &out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_TaiToUt1);

/* Processing UTC time to ASCII text with microseconds, and the check of the text. */
void BM_ProcessingToAscii(benchmark::State &state) {
    Fixture &f = fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        kl_err_struct e;
        kl_time_std utc;
        char text[32];
        const double x = f.utc_times[i++ & 4095];
        KL_Time_p2t_format_to_std(&f.id, 1, &x, &utc, &e);
        KL_Time_t2a_format_from_std(&f.id, 14, 1, &utc, text, &e);
        benchmark::DoNotOptimize(KL_Time_check_ascii_format(14, text, &e));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ProcessingToAscii);

/* The same three conversions through the public functions: the argument checks,
 * the error contexts and the vector handling come on top of the bare chain. */
void BM_PublicUtcToTai(benchmark::State &state) {
    Fixture &f = fixture();
    std::size_t i = 0;
    long fmt = 0, utc = 1, tai = 0, ierr[1];
    for (auto _ : state) {
        double x = f.utc_times[i++ & 4095], out = 0.0;
        kl_time_processing_to_processing(&f.id, &fmt, &utc, &x, &fmt, &tai, &out, ierr);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PublicUtcToTai);

void BM_PublicTaiToUt1(benchmark::State &state) {
    Fixture &f = fixture();
    std::size_t i = 0;
    long fmt = 0, tai = 0, ut1 = 2, ierr[1];
    for (auto _ : state) {
        double x = f.tai_times[i++ & 4095], out = 0.0;
        kl_time_processing_to_processing(&f.id, &fmt, &tai, &x, &fmt, &ut1, &out, ierr);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PublicTaiToUt1);

void BM_PublicProcessingToAscii(benchmark::State &state) {
    Fixture &f = fixture();
    std::size_t i = 0;
    long fmt = 0, utc = 1, afmt = 14, ierr[1];
    for (auto _ : state) {
        double x = f.utc_times[i++ & 4095];
        char text[32];
        kl_time_processing_to_ascii(&f.id, &fmt, &utc, &x, &afmt, &utc, text, ierr);
        benchmark::DoNotOptimize(text[0]);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PublicProcessingToAscii);

/* A time id from the public Bulletin B 270 (final values of June 2010 and the
 * preliminary extension), and UTC instants spread over its table, as processing
 * days and as ERFA's two-part Julian dates. */
struct BulletinFixture {
    kl_time_id id{nullptr};
    double start = 0.0, stop = 0.0;
    std::vector<double> utc;
    std::vector<double> jd1, jd2;

    BulletinFixture() {
        kelvo_bench::open_bulletin_b(&id, &start, &stop);
        unsigned s = 54321;
        for (int i = 0; i < 4096; ++i) {
            s = s * 1103515245u + 12345u;
            const double f = static_cast<double>(s >> 8) / static_cast<double>(1u << 24);
            const double t = start + f * (stop - start);
            utc.push_back(t);
            const double day = std::floor(t);
            jd1.push_back(2451544.5 + day); /* JD of 2000-01-01 00:00 plus whole days */
            jd2.push_back(t - day);
        }
    }
    ~BulletinFixture() {
        long ierr[1];
        kl_time_ref_close(&id, ierr);
    }
};

BulletinFixture &bulletin() {
    static BulletinFixture f;
    return f;
}

void BM_PublicUtcToTaiBulletinB(benchmark::State &state) {
    BulletinFixture &f = bulletin();
    std::size_t i = 0;
    long fmt = 0, utc = 1, tai = 0, ierr[1];
    for (auto _ : state) {
        double x = f.utc[i++ & 4095], out = 0.0;
        kl_time_processing_to_processing(&f.id, &fmt, &utc, &x, &fmt, &tai, &out, ierr);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PublicUtcToTaiBulletinB);

/* The peer: ERFA's UTC to TAI on the same instants (its leap-second table built in). */
void BM_ErfaUtctai(benchmark::State &state) {
    BulletinFixture &f = bulletin();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & 4095;
        double tai1 = 0.0, tai2 = 0.0;
        benchmark::DoNotOptimize(eraUtctai(f.jd1[k], f.jd2[k], &tai1, &tai2));
        benchmark::DoNotOptimize(tai2);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ErfaUtctai);

} // namespace

int main(int argc, char **argv) {
    return kelvo_bench::run_with_ratios(argc, argv,
                                        {{"UTC to TAI, public conversion on Bulletin B / eraUtctai",
                                          "BM_PublicUtcToTaiBulletinB", "BM_ErfaUtctai"}});
}
