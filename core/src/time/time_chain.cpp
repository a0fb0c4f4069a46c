/*
 * The time conversion chain: transport, processing and ASCII times to and from
 * the standard record (day, seconds, microseconds), and the record's change of
 * reference through TAI with the offsets of the time id. A positive leap second
 * is the UTC second 23:59:60 (second 86400 of the day before the leap instant).
 * Calendar: proleptic Gregorian, day 0 = 2000-01-01.
 */
#include "time_ids.h"
#include "kl_time.h"
#include "time/time_ascii_tables.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace a2t_to_std = kelvo::kl::a2t_to_std;
namespace deltas = kelvo::kl::deltas;
namespace p2t_to_std = kelvo::kl::p2t_to_std;
namespace ref_from_tai = kelvo::kl::ref_from_tai;
namespace ref_to_tai = kelvo::kl::ref_to_tai;
namespace t2a_from_std = kelvo::kl::t2a_from_std;
namespace t2t_to_std = kelvo::kl::t2t_to_std;

using namespace kelvo::kl::time;

namespace {

// The epoch lies 7300 days before day 0, so adding this turns seconds from 2000 into GPS seconds
// and subtracting it goes back. Both constants must agree: 7300 * 86400 = 630720000.
constexpr long kGpsEpochSec = 630720000; /* 1980-01-06 00:00:00 - 2000-01-01, s */
constexpr long kGpsEpochDays = 7300;     /* the same in days */
constexpr long kUsecPerSec = 1000000;

// Rounds toward minus infinity, where C++ division rounds toward zero. Days before 2000 depend on
// it: second -1 lies in day floor_div(-1, 86400) = -1, while -1 / 86400 would give 0.
inline long floor_div(long a, long b) {
    long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
// For a positive b the result lies in 0..b-1 even when a is negative: floor_mod(-1, 86400) =
// 86399. Together with floor_div it splits a count without loss.
inline long floor_mod(long a, long b) {
    return a - floor_div(a, b) * b;
}

/* Days in a month within 1950..2099, where every fourth year is a leap year. */
long month_days(long y, long m) {
    if (m == 2) return (y % 4 == 0) ? 29 : 28;
    if (m == 4 || m == 6 || m == 9 || m == 11) return 30;
    return 31;
}

/* The leap-second sign of the day in a reference; -1 in *failed when the
 * test fails (day out of range). */
long leap_sign_of(kl_time_id *time_id, long ref, long day, bool *failed) {
    // The test's own error stays in this local record and is dropped, so that a caller reports a
    // code of its own function.
    kl_err_struct e;
    kl_time_std std{day, 0, 0};
    long sign = 0;
    *failed = KL_Time_check_leap_second(time_id, ref, &std, &sign, &e) < 0;
    return sign;
}

// Second 86400 of day d gives the same number as second 0 of day d+1, so a day count cannot tell a
// leap second from the midnight after it. Code that must distinguish them works on the record
// instead.
inline double processing_of(const kl_time_std &s) {
    return static_cast<double>(s.day) + static_cast<double>(s.sec) / 86400.0 +
           static_cast<double>(s.usec) / 86400000000.0;
}

/* Offsets as whole seconds: TAI-UTC and TAI-GPS are integers held in doubles
 * and are rounded, never truncated (36.999999999999996 is 37). */
inline bool whole_seconds(double v, long *out) {
    // Written as a negated comparison so that a NaN fails too. The bound also keeps the conversion
    // to long within range.
    if (!(std::fabs(v) < 1e9)) return false;
    /* Half away from zero, as lround: v less its integer part is exact. */
    long w = static_cast<long>(v);
    // The cast drops the fraction toward zero, so rest carries the sign of v. For -36.6, w is -36
    // and rest -0.6, which gives -37.
    const double rest = v - static_cast<double>(w);
    if (rest >= 0.5) ++w;
    if (rest <= -0.5) --w;
    *out = w;
    return true;
}

/* TAI-UT1 as whole seconds (floored) and microseconds. */
inline bool split_seconds(double v, long *sec, long *usec) {
    // Refuses NaN and values too large to convert, like whole_seconds.
    if (!(std::fabs(v) < 1e9)) return false;
    // Flooring keeps the microseconds non-negative: -0.25 becomes -1 s and 750000 us. A fraction
    // such as 0.9999997 rounds to 1000000 us, so callers must run carry_usec once they have
    // applied the parts.
    const double f = std::floor(v);
    *sec = static_cast<long>(f);
    *usec = static_cast<long>((v - f) * 1e6 + 0.5);
    return true;
}

// Moves whole seconds out of the microseconds in either direction: -250000 us becomes 750000 us
// and one second less. It may leave the seconds out of range, so it has to run before carry_sec.
inline void carry_usec(kl_time_std *s) {
    if (s->usec > 999999 || s->usec < 0) {
        s->sec += floor_div(s->usec, kUsecPerSec);
        s->usec = floor_mod(s->usec, kUsecPerSec);
    }
}

// Second 86400 is carried to second 0 of the next day, so a leap second label does not survive
// this call. KL_Time_t2t_ref_from_tai therefore bypasses it for an inserted second.
inline void carry_sec(kl_time_std *s) {
    if (s->sec > 86399 || s->sec < 0) {
        s->day += floor_div(s->sec, 86400);
        s->sec = floor_mod(s->sec, 86400);
    }
}

// Dereferences time_id without a test; callers check the pointer first.
const kl_time_id_rec *record_of(const kl_time_id *time_id) {
    return static_cast<const kl_time_id_rec *>(time_id->id);
}

// The null test comes first so that KL_Id_init_status is never handed a null pointer.
bool initialised(const kl_time_id *time_id) {
    return time_id && KL_Id_init_status(time_id) == 1;
}

/* The leap second of a time id as whole numbers: the day that starts at the
 * leap UTC instant and TAI-UTC (s) just before it. False when the id has no
 * leap second or its instant is no usable day count. */
bool leap_of(const kl_time_id_rec *rec, long *leap_day, long *before) {
    // A sign of 0 means no leap second. The negated comparison also refuses a NaN instant before
    // it is converted to an integer.
    if (rec->leap_sign == 0 || !(std::fabs(rec->leap_utc) < 1e9)) return false;
    // The difference of two day counts carries a rounding error, so it is rounded to whole
    // seconds. For the leap second at the end of 2016 the results are leap_day 6210 (2017-01-01)
    // and before 36.
    if (!whole_seconds((rec->leap_tai - rec->leap_utc) * 86400.0, before)) return false;
    *leap_day = static_cast<long>(std::floor(rec->leap_utc + 0.5));
    return true;
}

} // namespace

extern "C" {

/* Days since 2000-01-01 of a Gregorian date (exact integer arithmetic). */
long KL_Time_days_from_civil(long y, long m, long d) {
    // Years are counted from March, which puts 29 February at the end of the year, where it shifts
    // no other month. January and February thus belong to the year before.
    y -= m <= 2;
    // The Gregorian calendar repeats every 400 years, which are 146097 days. Flooring keeps yoe in
    // 0..399 for negative years too.
    const long era = floor_div(y, 400);
    const long yoe = y - era * 400;
    // Month lengths from March on follow 153 days per five months: March starts at (0 + 2) / 5 = 0
    // and April at (153 + 2) / 5 = 31. Month and day are not checked here, so the caller must have
    // validated them.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2000-01-01 the year is 1999, era 4, yoe 399 and doy 306. That makes doe 146037, and 4 *
    // 146097 + 146037 - 730425 = 0.
    return era * 146097 + doe - 730425; /* 730425: 2000-01-01 from 0000-03-01 */
}

// Inverse of KL_Time_days_from_civil, with the same March-based year.
void KL_Time_civil_from_days(long z, long *y, long *m, long *d) {
    z += 730425;
    const long era = floor_div(z, 146097);
    const long doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365, so that the last day of a leap year
    // does not count as a further year. Day 0 has doe 146037, and (146037 - 100 + 3 - 0) / 365 =
    // 399.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the 153-day month formula, with 0 for March and 11 for February. A doy of 306 gives
    // mp 10, hence January, day 1. The month is stored before the year because January and
    // February add one to the year.
    const long mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = yoe + era * 400 + (*m <= 2);
}

// The meaning of t depends on f, and only what the arithmetic needs is bounded here. The ranges of
// the fields are those enforced by KL_Time_check_transport_inputs. After an error *s may already
// be partly written.
long KL_Time_t2t_format_to_std(kl_time_id *time_id, long f, long ref, const long t[4],
                               kl_time_std *s, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(t2t_to_std::kId, err, nullptr, 0, &ctx);
    bool failed = false;
    long sign = 0;
    // Formats 31, 41 and 42 do not carry the day directly, so their test has to wait until the day
    // has been worked out below.
    if (f != 31 && f != 41 && f != 42) {
        sign = leap_sign_of(time_id, ref, t[0], &failed);
        if (failed) return KL_Store_function_error(&ctx, t2t_to_std::kCheckingLeapSecond, nullptr);
    }
    switch (f) {
    case 22:
    case 23: {
        s->day = t[0];
        // Milliseconds of the day are split into seconds and a remainder that joins the
        // microseconds. In a leap second, 86400500 ms gives second 86400 and 500000 us, and format
        // 22 keeps that second as it is.
        s->sec = floor_div(t[1], 1000);
        s->usec = t[2] + (t[1] - s->sec * 1000) * 1000;
        if (f == 23) {
            /* 2.0625 us = 33/16 us: ticks to whole microseconds, half up, in
             * 64 bits (an hour of ticks is 3.6e9 us). */
            const int64_t ticks = static_cast<int64_t>(t[3]);
            // The upper bound keeps ticks * 33 well inside 64 bits, and the lower one keeps the
            // rounding below valid, since integer division truncates toward zero.
            if (ticks < 0 || ticks > (int64_t{1} << 40))
                return KL_Store_function_error(&ctx, t2t_to_std::kCheckingLeapSecond, nullptr);
            // The added 8 is half of the divisor 16. For 8 ticks, exactly 16.5 us, (264 + 8) / 16
            // gives 17.
            const int64_t usec = static_cast<int64_t>(s->usec) + (ticks * 33 + 8) / 16;
            s->sec += static_cast<long>(usec / kUsecPerSec);
            s->usec = static_cast<long>(usec % kUsecPerSec);
            /* The leap-second day has 86401 seconds, the days after it 86400. */
            const long day_len = sign > 0 ? 86401 : 86400;
            // Second 86400 stays in the day when that day has a leap second and otherwise becomes
            // the next midnight. With 3600 s of ticks on second 86399 of a leap day, 89999 - 86401
            // leaves second 3598 of the next day.
            if (s->sec >= day_len) {
                const long rest = s->sec - day_len;
                s->day += 1 + rest / 86400;
                s->sec = rest % 86400;
            }
        }
        break;
    }
    case 31: {
        /* Seconds from the start of the week and 1/65536 s, neither range-checked:
         * whole seconds and the fraction are normalised exactly. */
        if (t[0] < -1000000 || t[0] > 1000000)
            return KL_Store_function_error(&ctx, t2t_to_std::kCheckingLeapSecond, nullptr);
        long secs = 0;
        // The builtin returns true when the sum does not fit a long, so extreme inputs are refused
        // instead of overflowing a signed integer.
        if (__builtin_add_overflow(t[1], floor_div(t[2], 65536), &secs))
            return KL_Store_function_error(&ctx, t2t_to_std::kCheckingLeapSecond, nullptr);
        const long frac = floor_mod(t[2], 65536);
        // Week 1042 starts at day 7 * 1042 - 7300 = -6, which is 1999-12-26. Seconds beyond a week
        // or below zero move the day: -1 gives the day before and second 86399.
        s->day = 7 * t[0] - kGpsEpochDays + floor_div(secs, 86400);
        s->sec = floor_mod(secs, 86400);
        // Rounds to the nearest microsecond by adding half of 65536: a fraction of 32768 gives
        // 500000. The product reaches about 6.5e10, hence the 64-bit cast.
        s->usec = static_cast<long>((static_cast<int64_t>(frac) * kUsecPerSec + 32768) / 65536);
        if (s->usec == kUsecPerSec) {
            s->usec = 0;
            s->sec += 1;
            carry_sec(s);
        }
        break;
    }
    case 41:
        // Count 630720000 is day 0, second 0. One second less floors to day -1, second 86399.
        s->day = floor_div(t[0] - kGpsEpochSec, 86400);
        s->sec = floor_mod(t[0] - kGpsEpochSec, 86400);
        s->usec = t[1];
        break;
    case 42:
        // Bounds the week so that the multiplication by 7 cannot overflow.
        if (t[0] < -1000000 || t[0] > 1000000)
            return KL_Store_function_error(&ctx, t2t_to_std::kCheckingLeapSecond, nullptr);
        s->day = 7 * t[0] - kGpsEpochDays + floor_div(t[1], 86400);
        s->sec = floor_mod(t[1], 86400);
        s->usec = t[2];
        break;
    // The fields already match the record and are copied unchanged, including a second of 86400. A
    // code not named above is treated the same way.
    default: /* 0, 11, 21 */
        s->day = t[0];
        s->sec = t[1];
        s->usec = t[2];
        break;
    }
    if (f == 31 || f == 41 || f == 42) {
        /* Bounds the day of the week and GPS formats as the others are bounded. */
        leap_sign_of(time_id, ref < 0 || ref > 3 ? 0 : ref, s->day, &failed);
        if (failed) return KL_Store_function_error(&ctx, t2t_to_std::kCheckingLeapSecond, nullptr);
    }
    return 0;
}

long KL_Time_p2t_format_to_std(kl_time_id *time_id, long ref, const double *time, kl_time_std *s,
                               kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(p2t_to_std::kId, err, nullptr, 0, &ctx);
    // The range test that follows is negated so that NaN fails. Its upper bound is exclusive and
    // one day past the last day, which lets through the fractions of that last day.
    const double x = *time;
    /* Refused before any conversion to an integer. */
    if (!(x >= static_cast<double>(KL_TIME_MIN_DAY) &&
          x < static_cast<double>(KL_TIME_MAX_DAY + 1)))
        return KL_Store_function_error(&ctx, p2t_to_std::kCheckingLeapSecond, nullptr);
    KL_Time_split_processing(x, s);
    // A second below 86400 needs no decision. At 86400 the day count stands at the end of its day,
    // and the reference decides how that is labelled.
    if (s->sec < 86400) return 0;
    long sign = 0;
    // Only UTC has leap seconds, so the other references keep sign 0 and roll over.
    if (ref == 1) {
        bool failed = false;
        sign = leap_sign_of(time_id, ref, s->day, &failed);
        if (failed) return KL_Store_function_error(&ctx, p2t_to_std::kCheckingLeapSecond, nullptr);
    }
    // Without a positive leap second the end of the day becomes midnight of the next one. With
    // one, second 86400 is kept and reads 23:59:60.
    if (sign <= 0) {
        s->sec = 0;
        s->day += 1;
    }
    return 0;
}

// Fields are tested from the year down to the microseconds, each with its own error code, and the
// first failure returns. *s is written only after all tests have passed.
long KL_Time_a2t_format_to_std(kl_time_id *time_id, long f, long ref, const char *text,
                               kl_time_std *s, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(a2t_to_std::kId, err, nullptr, 0, &ctx);
    const AsciiLayout &layout = ascii_layout_or_default(f);
    AsciiFields a;
    // The number of scanned fields must match the layout exactly, so a text cut short is refused
    // before any field is used.
    if (!text || scan_ascii(f, text, &a) != layout.fields)
        return KL_Store_function_error(&ctx, a2t_to_std::kInputStringFormat, nullptr);
    // A layout without microseconds gives 0, whatever the scan left in the field.
    if (!has_usec(layout.code)) a.usec = 0;
    // This must precede the day test, because month_days counts every fourth year as a leap year
    // and holds only in this range.
    if (a.year < 1950 || a.year > 2099)
        return KL_Store_function_error(&ctx, a2t_to_std::kInputYearOutRange, nullptr);
    // Layouts with codes 30 to 39 write the month as a name. Its first three letters are compared
    // with case; a name that matches nothing leaves month 0, which the next test refuses.
    if (layout.code / 10 == 3) {
        a.month = 0;
        for (long m = 0; m < 12; ++m)
            if (std::strncmp(a.month_name, kMonthNames[m], 3) == 0) a.month = m + 1;
    }
    if (a.month < 1 || a.month > 12)
        return KL_Store_function_error(&ctx, a2t_to_std::kInputMonth, nullptr);
    if (a.day < 1 || a.day > month_days(a.year, a.month))
        return KL_Store_function_error(&ctx, a2t_to_std::kInputDay, nullptr);
    if (a.hour < 0 || a.hour > 23)
        return KL_Store_function_error(&ctx, a2t_to_std::kInputHour, nullptr);
    if (a.minute < 0 || a.minute > 59)
        return KL_Store_function_error(&ctx, a2t_to_std::kInputMinutes, nullptr);
    // 60 is let through for now, because whether it is allowed depends on the date, which is not
    // converted yet.
    if (a.second < 0 || a.second > 60)
        return KL_Store_function_error(&ctx, a2t_to_std::kInputSeconds, nullptr);
    if (a.usec < 0 || a.usec > 999999)
        return KL_Store_function_error(&ctx, a2t_to_std::kInputMicroseconds, nullptr);
    const long day = KL_Time_days_from_civil(a.year, a.month, a.day);
    if (day < KL_TIME_MIN_DAY || day > KL_TIME_MAX_DAY)
        return KL_Store_function_error(&ctx, a2t_to_std::kInternalGregorianDateMjd, nullptr);
    if (a.second == 60) {
        /* Only the last minute of the day ending in a positive leap second has it. */
        bool failed = false;
        const long sign = leap_sign_of(time_id, ref, day, &failed);
        if (failed || sign <= 0 || a.hour != 23 || a.minute != 59)
            return KL_Store_function_error(&ctx, a2t_to_std::kInputSeconds, nullptr);
    }
    s->day = day;
    // 23:59:60 gives 82800 + 3540 + 60 = 86400, the record's form of a leap second.
    s->sec = a.hour * 3600 + a.minute * 60 + a.second;
    s->usec = a.usec;
    return 0;
}

// Expects a normalised record and reports no errors. Elements of t that a format does not use are
// left as they were.
void KL_Time_t2t_format_from_std(long f, const kl_time_std *s, long t[4]) {
    switch (f) {
    case 22:
    case 23:
        t[0] = s->day;
        // 123456 us splits into 456 here and 123 ms, which is added to t[1].
        t[2] = floor_mod(s->usec, 1000);
        t[1] = s->sec * 1000 + floor_div(s->usec, 1000);
        // The milliseconds and microseconds already hold the whole time, so no ticks remain.
        if (f == 23) t[3] = 0;
        break;
    case 31: {
        // Day 0 is 7300 days after the GPS epoch, which is week 1042 and day 6 of it, so its
        // midnight is second 518400.
        long week = floor_div(s->day + kGpsEpochDays, 7);
        long sec = floor_mod(s->day + kGpsEpochDays, 7) * 86400 + s->sec;
        // Rounds to the nearest 1/65536 s. The product needs 64 bits.
        long frac = static_cast<long>((static_cast<int64_t>(s->usec) * 65536 + 500000) / 1000000);
        if (frac >= 65536) { /* 999993 us and more: the fraction carries into the second */
            frac -= 65536;
            sec += 1;
        }
        // The week overflows when the fraction carried into its last second, or when second 86400
        // falls on its last day: 6 * 86400 + 86400 = 604800 becomes second 0 of the next week.
        if (sec >= 604800) {
            sec -= 604800;
            week += 1;
        }
        t[0] = week;
        t[1] = sec;
        t[2] = frac;
        break;
    }
    case 41:
        // GPS seconds have no label for a leap second: second 86400 gives the same count as the
        // following midnight.
        t[0] = s->day * 86400 + s->sec + kGpsEpochSec;
        t[1] = s->usec;
        break;
    case 42: {
        long week = floor_div(s->day + kGpsEpochDays, 7);
        long sec = floor_mod(s->day + kGpsEpochDays, 7) * 86400 + s->sec;
        // Reached by second 86400 on the last day of the week, as in format 31.
        if (sec >= 604800) {
            sec -= 604800;
            week += 1;
        }
        t[0] = week;
        t[1] = sec;
        t[2] = s->usec;
        break;
    }
    default:
        t[0] = s->day;
        t[1] = s->sec;
        t[2] = s->usec;
        break;
    }
}

// A record in second 86400 yields the day count of the next midnight, so the leap second label is
// lost in this format.
void KL_Time_t2p_format_from_std(const kl_time_std *s, double *time) {
    *time = processing_of(*s);
}

// Resolves a clock reading of 24:00:00. The minute and second must already be 0 on entry, since
// the rollover branch sets only the hour and the date.
void KL_Time_adjust_midnight(long ref, long sign, int *year, int *month, int *day, int *hour,
                             int *minute, int *second) {
    // On a UTC day with a positive leap second the reading becomes 23:59:60 and the date stays.
    if (ref == 1 && sign == 1) {
        *hour = 23;
        *minute = 59;
        *second = 60;
        return;
    }
    *hour = 0;
    *day += 1;
    // The length is that of the month before the step. 2016-12-31 becomes day 32, then month 13,
    // then 2017-01-01.
    if (*day > month_days(*year, *month)) {
        *day = 1;
        *month += 1;
        if (*month > 12) {
            *month = 1;
            *year += 1;
        }
    }
}

// text must have room for 32 characters. It is written only at the end, so an error leaves it
// unchanged.
long KL_Time_t2a_format_from_std(kl_time_id *time_id, long f, long ref, const kl_time_std *s,
                                 char *text, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(t2a_from_std::kId, err, nullptr, 0, &ctx);
    if (s->day < KL_TIME_MIN_DAY || s->day > KL_TIME_MAX_DAY)
        return KL_Store_function_error(&ctx, t2a_from_std::kInputMjdOutRange, nullptr);
    if (s->sec < 0 || s->sec > 86400)
        return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiSeconds, nullptr);
    const AsciiLayout &layout = ascii_layout_or_default(f);
    long y = 0, mo = 0, d = 0;
    KL_Time_civil_from_days(s->day, &y, &mo, &d);
    int year = static_cast<int>(y), month = static_cast<int>(mo), mday = static_cast<int>(d);
    // Second 86400 gives hour 24, minute 0, second 0. That form is kept on purpose until the
    // midnight step below resolves it.
    int hour = static_cast<int>(s->sec / 3600);
    int minute = static_cast<int>((s->sec - hour * 3600L) / 60);
    int second = static_cast<int>(s->sec - hour * 3600L - minute * 60L);
    long usec = s->usec;
    const bool leap_reading = s->sec == 86400;
    bool leap_rounded = false;
    // An exact half, 500000 us, rounds down. 12:34:59.600000 becomes 12:35:00, and 23:59:59.700000
    // becomes 24:00:00, which the midnight step handles.
    if (!has_usec(layout.code) && usec >= 500001) {
        if (leap_reading) {
            /* 23:59:60.5+ rounds to the next day's midnight, not to 24:00:01. */
            leap_rounded = true;
        } else if (++second == 60) {
            second = 0;
            if (++minute == 60) {
                minute = 0;
                ++hour;
            }
        }
    }
    bool failed = false;
    if (hour == 24 && minute == 0 && second == 0) {
        // A rounded leap second is already past the inserted second, so sign 0 forces the next
        // day. A 23:59:59.7 rounded up on a leap day gets the real sign and reads 23:59:60.
        const long sign = leap_rounded ? 0 : leap_sign_of(time_id, ref, s->day, &failed);
        if (failed)
            return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiSeconds, nullptr);
        KL_Time_adjust_midnight(ref, sign, &year, &month, &mday, &hour, &minute, &second);
    }
    // The date is tested after rounding, because the midnight step may have moved it into the next
    // year.
    if (year < 1950 || year > 2099)
        return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiYearOut, nullptr);
    if (month < 1 || month > 12)
        return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiMonth, nullptr);
    if (mday < 1 || mday > month_days(year, month))
        return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiDay, nullptr);
    if (hour < 0 || hour > 23)
        return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiHour, nullptr);
    if (minute < 0 || minute > 59)
        return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiMinutes, nullptr);
    if (second < 0 || second > 60)
        return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiSeconds, nullptr);
    if (usec < 0 || usec > 999999)
        return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiMicroseconds, nullptr);
    // The leap second is confirmed against the day of the record rather than the rounded fields.
    if (second == 60) {
        /* The date shown is still the leap-second day. */
        const long sign = leap_sign_of(time_id, ref, s->day, &failed);
        if (failed || sign <= 0)
            return KL_Store_function_error(&ctx, t2a_from_std::kInternalAsciiSeconds, nullptr);
    }
    static constexpr const char *prefixes[4] = {"TAI", "UTC", "UT1", "GPS"};
    // A reference outside 1..3 is labelled TAI.
    const char *prefix = (ref >= 1 && ref <= 3) ? prefixes[ref] : prefixes[0];
    // The arguments are widened to long, so the layout formats must use long conversions. usec is
    // always passed last; printf ignores arguments left over once the format is used up.
    const long Y = year, M = month, D = mday, h = hour, n = minute, sec = second;
    const char *fmt = layout.write;
    const bool pre = has_prefix(layout.code);
    // Layouts with a month name put the day first, the others the year, so each order needs its
    // own call.
    if (layout.code / 10 == 3) {
        const char *mname = kMonthNames[month - 1];
        if (pre)
            std::snprintf(text, 32, fmt, prefix, D, mname, Y, h, n, sec, usec);
        else
            std::snprintf(text, 32, fmt, D, mname, Y, h, n, sec, usec);
    } else if (pre) {
        std::snprintf(text, 32, fmt, prefix, Y, M, D, h, n, sec, usec);
    } else {
        std::snprintf(text, 32, fmt, Y, M, D, h, n, sec, usec);
    }
    return 0;
}

// Returns 1 on success and 0 when it declines, in which case *tai_days is untouched and no error
// is stored.
int KL_Time_utc_to_tai_plain(const kl_time_id *time_id, double x, double *tai_days) {
    kl_time_std tai{};
    if (!KL_Time_utc_to_tai_plain_std(time_id, x, &tai)) return 0;
    *tai_days = processing_of(tai);
    return 1;
}

// A shortcut without error records. It returns 0 wherever the answer needs more than one offset
// added to a time, and *tai_std is written only on success.
int KL_Time_utc_to_tai_plain_std(const kl_time_id *time_id, double x, kl_time_std *tai_std) {
    if (!time_id || !time_id->id) return 0;
    kl_time_std in;
    KL_Time_split_processing(x, &in);
    // The split rounded up to the end of the day; whether that is a leap second is not decided
    // here.
    if (in.sec > 86399) return 0;
    /* The day count of the record, as processing_of writes it. */
    const double usec_days = static_cast<double>(in.usec) / 86400000000.0;
    // The terms are added in the same order as in processing_of, so the table lookup gets the very
    // same double.
    const double utc =
        static_cast<double>(in.day) + static_cast<double>(in.sec) / 86400.0 + usec_days;
    const kl_time_id_rec *rec = record_of(time_id);
    double tai_utc = 0.0;
    long whole = 0;
    /* x is the time before its rounding to the microsecond, known before the split. */
    if (!KL_Time_table_tai_utc(rec, x, utc, &tai_utc) || !whole_seconds(tai_utc, &whole)) return 0;
    long lday = 0, before = 0;
    // The day before the leap instant and the day after it are declined as a whole, because the
    // offset there has to be chosen to the second, as KL_Time_t2t_ref_to_tai does. For leap day
    // 6210 these are days 6209 and 6210.
    if (leap_of(rec, &lday, &before) && in.day >= lday - 1 && in.day <= lday) return 0;
    kl_time_std tai = in;
    tai.sec += whole;
    /* The day the leap-second test of the full path would refuse. */
    if (tai.day < KL_TIME_MIN_DAY || tai.day > KL_TIME_MAX_DAY) return 0;
    // The offset is whole seconds, so only these can overflow: second 86390 plus 37 becomes second
    // 27 of the next day.
    carry_sec(&tai);
    *tai_std = tai;
    return 1;
}

// Returns 0 without storing an error when the id is not initialised or the table gives no usable
// offset; *ut1_days is then unchanged.
int KL_Time_tai_to_ut1_plain(const kl_time_id *time_id, const kl_time_std *tai, double *ut1_days) {
    if (!initialised(time_id)) return 0;
    double tai_ut1 = 0.0;
    long whole = 0, usec = 0;
    if (!KL_Time_table_tai_ut1(record_of(time_id), processing_of(*tai), &tai_ut1) ||
        !split_seconds(tai_ut1, &whole, &usec))
        return 0;
    kl_time_std out = *tai;
    out.sec -= whole;
    // With TAI-UT1 = 36.6 s, 36 s and 600000 us are taken off. 200000 us becomes -400000, which
    // carry_usec turns into 600000 and one second less.
    out.usec -= usec;
    carry_usec(&out);
    carry_sec(&out);
    *ut1_days = processing_of(out);
    return 1;
}

// A negative offset status ends the conversion, while a time outside the initialised range only
// sets status and the conversion goes on. For reference 0 the record is copied and only its day is
// tested and its fields normalised.
long KL_Time_t2t_ref_to_tai(kl_time_id *time_id, long ref, const kl_time_std *in, kl_time_std *tai,
                            kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(ref_to_tai::kId, err, nullptr, 0, &ctx);
    long status = 0;
    double tai_utc = 0.0, tai_ut1 = 0.0, tai_gps = 0.0;
    if (ref != 0) {
        if (!initialised(time_id))
            return KL_Store_function_error(&ctx, ref_to_tai::kTimeReferenceNotInitialised, nullptr);
        kl_err_struct e;
        const double t = processing_of(*in);
        long leap = 0;
        const long st = KL_Time_ref_init_file_deltas(time_id, &t, &ref, &tai_utc, &tai_ut1,
                                                     &tai_gps, &leap, &e);
        if (st < 0)
            return KL_Store_function_error(&ctx, ref_to_tai::kTimeReferenceNotInitialised, nullptr);
        // Only the out-of-range report is passed on to the caller; another positive status leaves
        // status at 0.
        if (st > 0 && KL_Err_stored(deltas::kId, deltas::kReferenceTimeOutInitialization, &e))
            status =
                KL_Store_function_error(&ctx, ref_to_tai::kTimeOutInitializationRange, nullptr);
    }
    *tai = *in;
    long whole = 0, usec = 0;
    bool ok = true;
    switch (ref) {
    case 1: {
        ok = whole_seconds(tai_utc, &whole);
        /* Next to the leap instant the offset is chosen on the record itself:
         * the day count handed to the offsets is some 1e-12 day (0.1 to 0.6 us)
         * off far from 2000, which is within the table tolerance of the
         * instant, and the last microsecond before it would get the offset
         * after it. */
        long lday = 0, before = 0;
        const kl_time_id_rec *rec = record_of(time_id);
        if (ok && leap_of(rec, &lday, &before) && in->day >= lday - 1 && in->day <= lday) {
            // Microseconds are left out because the start of the second decides the side:
            // 23:59:59.999999 still counts as -1. Both 23:59:60 and the following 00:00:00 give 0
            // and are told apart by the correction below.
            const long diff_sec = (in->day - lday) * 86400 + in->sec;
            if (diff_sec >= -2 && diff_sec <= 2) {
                int after = 0, inserted = 0;
                KL_Time_leap_side(rec->leap_sign, static_cast<double>(diff_sec) * kUsecPerSec,
                                  &after, &inserted);
                // Takes the offset from the leap record instead of the table. With before 36 and
                // sign 1 it is 36 or 37; a negative leap second would give 35 after the instant.
                whole = after ? before + rec->leap_sign : before;
            }
        }
        /* A label in the inserted second (second 86400 of the day) already counts
         * it: the offset before the leap applies. */
        if (in->sec > 86399) whole -= 1;
        // At the end of 2016, 23:59:60 becomes 86400 + 36, second 36 of day 6210, and 00:00:00
        // becomes second 37, so TAI runs on without a gap.
        tai->sec += whole;
        break;
    }
    case 2:
        ok = split_seconds(tai_ut1, &whole, &usec);
        tai->sec += whole;
        tai->usec += usec;
        break;
    case 3:
        ok = whole_seconds(tai_gps, &whole);
        tai->sec += whole;
        break;
    default:
        break;
    }
    // The offset was NaN or too large to convert. *tai already holds the copied input by now.
    if (!ok)
        return KL_Store_function_error(&ctx, ref_to_tai::kTimeReferenceNotInitialised, nullptr);
    carry_usec(tai);
    bool failed = false;
    // The day is tested before the seconds are carried, so it is the day of the input that must be
    // in range. The sign is not used.
    leap_sign_of(time_id, ref, tai->day, &failed);
    if (failed) return KL_Store_function_error(&ctx, ref_to_tai::kCheckingLeapSecond, nullptr);
    carry_sec(tai);
    return status;
}

long KL_Time_t2t_ref_from_tai(kl_time_id *time_id, long ref, const kl_time_std *tai,
                              kl_time_std *out, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(ref_from_tai::kId, err, nullptr, 0, &ctx);
    long status = 0;
    double tai_utc = 0.0, tai_ut1 = 0.0, tai_gps = 0.0;
    long leap = 0;
    if (ref != 0) {
        if (!initialised(time_id))
            return KL_Store_function_error(&ctx, ref_from_tai::kTimeReferenceNotInitialised,
                                           nullptr);
        kl_err_struct e;
        const double t = processing_of(*tai);
        // The offsets are looked up for a TAI time, since the input is TAI whatever the target
        // reference is.
        const long tai_ref = 0;
        const long st = KL_Time_ref_init_file_deltas(time_id, &t, &tai_ref, &tai_utc, &tai_ut1,
                                                     &tai_gps, &leap, &e);
        if (st < 0)
            return KL_Store_function_error(&ctx, ref_from_tai::kInitializingDeltas, nullptr);
        if (st > 0 && KL_Err_stored(deltas::kId, deltas::kReferenceTimeOutInitialization, &e))
            status =
                KL_Store_function_error(&ctx, ref_from_tai::kTimeOutInitializationRange, nullptr);
    }
    *out = *tai;
    long whole = 0, usec = 0;
    bool ok = true;
    switch (ref) {
    case 1: {
        ok = whole_seconds(tai_utc, &whole);
        const kl_time_id_rec *rec = record_of(time_id);
        long lday = 0, before = 0;
        if (ok && leap_of(rec, &lday, &before)) {
            /* Decide the leap second on the record itself, to the microsecond,
             * rather than on a day count whose rounding near the leap instant
             * is some 0.1 us. */
            const long diff_sec = (tai->day - lday) * 86400 + tai->sec - before;
            if (diff_sec >= -2 && diff_sec <= 2) {
                const int64_t diff = static_cast<int64_t>(diff_sec) * kUsecPerSec + tai->usec;
                int after = 0, inserted = 0;
                KL_Time_leap_side(rec->leap_sign, static_cast<double>(diff), &after, &inserted);
                whole = after ? before + rec->leap_sign : before;
                // Replaces the flag from the offset lookup, so the label and the offset come from
                // the same decision.
                leap = inserted;
            }
        }
        out->sec -= whole;
        break;
    }
    case 2:
        ok = split_seconds(tai_ut1, &whole, &usec);
        out->sec -= whole;
        // May go negative; carry_usec borrows from the seconds below.
        out->usec -= usec;
        break;
    case 3:
        ok = whole_seconds(tai_gps, &whole);
        out->sec -= whole;
        break;
    default:
        break;
    }
    if (!ok) return KL_Store_function_error(&ctx, ref_from_tai::kInitializingDeltas, nullptr);
    carry_usec(out);
    // TAI second 36 of day 6210 less 37 is -1, which floors to day 6209, and the second is then
    // set to 86400. carry_sec would have produced 23:59:59, a label already used by the second
    // before.
    if (ref == 1 && leap == 1) {
        /* The instant is shown as 23:59:60 of the day before. */
        out->day += floor_div(out->sec, 86400);
        out->sec = 86400;
    } else {
        carry_sec(out);
    }
    return status;
}

} // extern "C"
