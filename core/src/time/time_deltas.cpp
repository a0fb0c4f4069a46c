/*
 * Offsets between time references from a time id's correlation table:
 * TAI-UTC as a step that changes exactly at the leap second, TAI-UT1 linearly
 * interpolated, and beyond a Bulletin A table its UT1-UTC prediction with the
 * seasonal term UT2-UT1 (IERS Bulletin A, explanatory supplement).
 */
#include "time_ids.h"
#include "kl_time.h"

#include <cmath>

namespace check_leap = kelvo::kl::check_leap;
namespace deltas = kelvo::kl::deltas;

namespace {

constexpr double kTableTol = 1e-11;     /* days */
constexpr double kUsecPerDay = 8.64e10; /* microseconds per day */
/* How far apart a caller's nearby value and the time may lie, days (1e-10 day is
 * 8.6 us: ten times the rounding to the microsecond of a processing time). */
constexpr double kNearby = 1e-10;
constexpr double kTwoPi = 6.283185307179586476925287;

const kl_time_id_rec *record_of(const kl_time_id *time_id) {
    return static_cast<const kl_time_id_rec *>(time_id->id);
}

/* Time of a record in reference ref (0 TAI, 1 UTC, 2 UT1, 3 GPS). */
inline double time_in_ref(const kl_time_correlation &c, long ref) {
    return KL_Time_corr_in_ref(&c, ref);
}

/* The table last searched on this thread in one reference and its mean rows
 * per day from the first pair's start. Trivial, so that a thread-local one
 * starts zeroed (no table) and needs no guard on each access. */
struct SearchMemo {
    const kl_time_correlation *table;
    long lo, hi, ref;
    double first, rate;
};

/* TAI-UT1 at t in reference r inside the pair i, i + 1 of the table, linear
 * in the pair's times of that reference. */
inline double tai_ut1_in_pair(const kl_time_correlation *c, long i, long r, double t) {
    const double t0 = time_in_ref(c[i], r), t1 = time_in_ref(c[i + 1], r);
    return c[i + 1].tai_ut1 - (c[i + 1].tai_ut1 - c[i].tai_ut1) * (t1 - t) / (t1 - t0);
}

inline void offsets_of(const kl_time_correlation &c, double *tai_utc, double *tai_ut1,
                       double *tai_gps) {
    *tai_utc = c.tai_utc;
    *tai_ut1 = c.tai_ut1;
    *tai_gps = c.tai_gps;
}

} // namespace

extern "C" {

double KL_Besselian_year(double t) {
    return 2000.0 + (t + 51544.0 - 51544.03) / 365.2422;
}

double KL_UT2_minus_UT1(double t) {
    const double a = kTwoPi * KL_Besselian_year(t);
    return 0.022 * std::sin(a) - 0.012 * std::cos(a) - 0.006 * std::sin(2.0 * a) +
           0.007 * std::cos(2.0 * a);
}

/* The last pair whose first record is not later than the time (within the
 * tolerance), so a time at a row's own time gets that row's values. Tables are
 * nearly evenly spaced (daily rows, orbit nodes): a guess by linear
 * interpolation and a short walk find the pair in constant time, without the
 * unpredictable branches of a bisection; bisection remains for uneven tables. */
long KL_Time_table_search(const kl_time_id_rec *r, long lo, long hi, long ref, const double *time) {
    const double t = *time;
    const kl_time_correlation *c = r->time_corr;
    if (hi <= lo) return lo < 0 ? 0 : lo;
    /* The guess only sets where the walk starts; the pair returned is fixed by
     * the tests below whatever the guess. So the rows per day of the last table
     * searched in each reference are kept, and a table met again (even one
     * since replaced at the same address) costs no division. */
    /* One memo per reference: a frame change searches the same table in UTC,
     * TAI and UT1 in turn. */
    thread_local SearchMemo memos[4];
    SearchMemo &memo = memos[ref >= 0 && ref < 4 ? ref : 0];
    if (memo.table != c || memo.lo != lo || memo.hi != hi || memo.ref != ref) {
        const double a = time_in_ref(c[lo], ref);
        const double b = time_in_ref(c[hi + 1], ref);
        memo =
            SearchMemo{c, lo, hi, ref, a, b > a ? static_cast<double>(hi + 1 - lo) / (b - a) : 0.0};
    }
    long g = lo;
    const double f = (t - memo.first) * memo.rate;
    if (f > 0.0) g = f >= static_cast<double>(hi - lo) ? hi : lo + static_cast<long>(f);
    for (int step = 0; step < 4; ++step) {
        if (g > lo && t < time_in_ref(c[g], ref) - kTableTol)
            --g;
        else if (g < hi && t >= time_in_ref(c[g + 1], ref) - kTableTol)
            ++g;
        else
            return g;
    }
    /* Bisection for the last first record not after the time. */
    long l = lo, h = hi;
    while (l < h) {
        const long m = l + (h - l + 1) / 2;
        if (t >= time_in_ref(c[m], ref) - kTableTol)
            l = m;
        else
            h = m - 1;
    }
    return l;
}

int KL_Time_table_tai_utc(const kl_time_id_rec *rec, double near, double t, double *tai_utc) {
    const kl_time_correlation *c = rec->time_corr;
    const long n = rec->num_rec;
    if (rec->header.init_flag != 1 || rec->header.mode == 0 ||
        rec->header.mode == KL_TIME_MODEL_VALUES || n < 2 || !c)
        return 0;
    const long ref = 1;
    const double lo_edge = time_in_ref(c[0], ref) - kTableTol;
    const double hi_edge = time_in_ref(c[n - 1], ref) + kTableTol;
    /* Every comparison made with the nearby value that is farther than kNearby
     * from its threshold goes the same way with the time itself: the pair found
     * with it is the pair of the time. */
    auto clear = [](double v, double threshold) { return std::fabs(v - threshold) > kNearby; };
    long i = -1;
    if (near >= lo_edge && near <= hi_edge && clear(near, lo_edge) && clear(near, hi_edge)) {
        i = KL_Time_table_search(rec, 0, n - 2, ref, &near);
        if ((i > 0 && !clear(near, time_in_ref(c[i], ref) - kTableTol)) ||
            (i < n - 2 && !clear(near, time_in_ref(c[i + 1], ref) - kTableTol)))
            i = -1;
    }
    if (i < 0) {
        if (!(t >= lo_edge && t <= hi_edge)) return 0;
        i = KL_Time_table_search(rec, 0, n - 2, ref, &t);
    }
    /* The pair that holds the leap instant decides the offset on the leap itself. */
    if (rec->leap_sign != 0 && c[i].utc <= rec->leap_utc && rec->leap_utc <= c[i + 1].utc) return 0;
    *tai_utc = c[i].tai_utc;
    return 1;
}

int KL_Time_table_tai_ut1(const kl_time_id_rec *rec, double t, double *tai_ut1) {
    const kl_time_correlation *c = rec->time_corr;
    const long n = rec->num_rec;
    if (rec->header.init_flag != 1 || rec->header.mode == 0 ||
        rec->header.mode == KL_TIME_MODEL_VALUES || n < 2 || !c)
        return 0;
    const long ref = 0;
    if (!(t >= time_in_ref(c[0], ref) - kTableTol && t <= time_in_ref(c[n - 1], ref) + kTableTol))
        return 0;
    *tai_ut1 = tai_ut1_in_pair(c, KL_Time_table_search(rec, 0, n - 2, ref, &t), ref, t);
    return 1;
}

long KL_Time_ref_init_file_deltas(kl_time_id *time_id, const double *time, const long *ref,
                                  double *tai_utc, double *tai_ut1, double *tai_gps,
                                  long *leap_flag, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(deltas::kId, err, nullptr, 0, &ctx);
    *leap_flag = 0;
    const long r = *ref;
    if (r < 0 || r > 3) return KL_Store_function_error(&ctx, deltas::kTimeReferenceId, nullptr);
    if (!time_id || KL_Id_init_status(time_id) != 1 || KL_Id_get_mode(time_id) == 0 ||
        record_of(time_id)->num_rec < 1 || !record_of(time_id)->time_corr)
        return KL_Store_function_error(&ctx, deltas::kTimeReferencesNotInitialised, nullptr);

    const kl_time_id_rec *rec = record_of(time_id);
    const long model = KL_Id_get_mode(time_id);
    const kl_time_correlation *c = rec->time_corr;
    const long n = rec->num_rec;
    if (model == KL_TIME_MODEL_VALUES) {
        offsets_of(c[0], tai_utc, tai_ut1, tai_gps);
        return 0;
    }

    const double t = *time;
    const double first = time_in_ref(c[0], r);
    const double last = time_in_ref(c[n - 1], r);
    if (n >= 2 && t >= first - kTableTol && t <= last + kTableTol) {
        const long i = KL_Time_table_search(rec, 0, n - 2, r, &t);
        const double t0 = time_in_ref(c[i], r), t1 = time_in_ref(c[i + 1], r);
        *tai_utc = c[i].tai_utc;
        *tai_gps = c[i].tai_gps;
        *tai_ut1 = tai_ut1_in_pair(c, i, r, t);
        if (rec->leap_sign != 0) {
            double u, leap, u0, u1;
            if (r == 0) {
                u = t, leap = rec->leap_tai, u0 = t0, u1 = t1;
            } else {
                /* The leap instant is tested in UTC, reached with the offsets of
                 * the record before it. */
                u = t;
                if (r == 2) u = t + (*tai_ut1 - *tai_utc) / 86400.0;
                if (r == 3) u = t + (*tai_gps - *tai_utc) / 86400.0;
                leap = rec->leap_utc, u0 = c[i].utc, u1 = c[i + 1].utc;
            }
            /* With rows at 00:00 UTC the leap instant is the UTC time of a row:
             * the pair before that row still sees the leap (GPS and UT1 times of
             * the first second after it fall in that pair). */
            if (u0 <= leap && leap <= u1) {
                int after = 0, inserted = 0;
                KL_Time_leap_side(rec->leap_sign, (u - leap) * kUsecPerDay, &after, &inserted);
                if (after) *tai_utc = c[i + 1].tai_utc;
                *leap_flag = inserted;
            }
        }
        return 0;
    }

    long status = 0;
    if (model != KL_TIME_MODEL_SCENARIO)
        status = KL_Store_function_error(&ctx, deltas::kReferenceTimeOutInitialization, nullptr);
    if (!(t >= first - kTableTol) && !std::isnan(t)) {
        offsets_of(c[0], tai_utc, tai_ut1, tai_gps);
        return status;
    }
    offsets_of(c[n - 1], tai_utc, tai_ut1, tai_gps);
    if (rec->hold != 0 || !std::isfinite(t)) return status;

    /* Bulletin A prediction: UT1-UTC = d0 + d1 (t - d2) - (UT2 - UT1), t in UTC. */
    double u = t;
    switch (r) {
    case 0:
        u = t - *tai_utc / 86400.0;
        break;
    case 2:
        u = t + (*tai_ut1 - *tai_utc) / 86400.0;
        status = KL_Store_function_error(&ctx, deltas::kInputUt1ExtrapolationUt1, nullptr);
        break;
    case 3:
        u = t + (*tai_gps - *tai_utc) / 86400.0;
        break;
    default:
        break;
    }
    const double *d = rec->ut1_utc_coef;
    const double ut1_utc = d[0] + d[1] * (u - d[2]) - KL_UT2_minus_UT1(u);
    *tai_ut1 = *tai_utc - ut1_utc;
    *tai_gps = 19.0;
    return status;
}

long KL_Time_check_leap_second(kl_time_id *time_id, long ref, const kl_time_std *std, long *sign,
                               kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(check_leap::kId, err, nullptr, 0, &ctx);
    *sign = 0;
    if (ref < 0 || ref > 3)
        return KL_Store_function_error(&ctx, check_leap::kTimeReferenceId, nullptr);
    if (std->day < KL_TIME_MIN_DAY || std->day > KL_TIME_MAX_DAY)
        return KL_Store_function_error(&ctx, check_leap::kInputDateOutRange, &std->day);
    if (!time_id || KL_Id_init_status(time_id) != 1) return 0;
    const kl_time_id_rec *rec = record_of(time_id);
    /* The day that ends at the leap instant. */
    if (rec->leap_sign != 0 && std::fabs(rec->leap_utc) < 1e9 &&
        std->day == static_cast<long>(rec->leap_utc - 1.0))
        *sign = rec->leap_sign;
    return 0;
}

} // extern "C"
