/* ASCII dates to processing time (days since 2000-01-01 00:00) and back. */
#include "kd_common.h"
#include "common_ids.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

namespace get_proc_time = kelvo::kd::get_proc_time;

/* How the fields of one layout are laid out in its format. */
enum class Shape {
    Iso,      /* year, month, day, hour, minute, second [, microseconds] */
    TagIso,   /* tag, then as Iso */
    Month,    /* day, month name, year, hour, minute, second [, microseconds] */
    TagMonth, /* tag, then as Month */
};

struct Layout {
    const char *format;
    Shape shape;
    int fields; /* conversions that must all succeed */
};

/* Tried in this order; the first layout whose every field converts wins. */
constexpr Layout kLayouts[] = {
    {"%4ld-%2ld-%2ld_%2ld:%2ld:%2ld.%6ld", Shape::Iso, 7},
    {"%4ld-%2ld-%2ld_%2ld:%2ld:%2ld", Shape::Iso, 6},
    {"%3s=%4ld-%2ld-%2ld_%2ld:%2ld:%2ld.%6ld", Shape::TagIso, 8},
    {"%3s=%4ld-%2ld-%2ld_%2ld:%2ld:%2ld", Shape::TagIso, 7},
    {"%4ld%2ld%2ld_%2ld%2ld%2ld%6ld", Shape::Iso, 7},
    {"%4ld%2ld%2ld_%2ld%2ld%2ld", Shape::Iso, 6},
    {"%3s=%4ld%2ld%2ld_%2ld%2ld%2ld%6ld", Shape::TagIso, 8},
    {"%3s=%4ld%2ld%2ld_%2ld%2ld%2ld", Shape::TagIso, 7},
    {"%2ld-%3s-%4ld %2ld:%2ld:%2ld.%6ld", Shape::Month, 7},
    {"%2ld-%3s-%4ld %2ld:%2ld:%2ld", Shape::Month, 6},
    {"%3s=%2ld-%3s-%4ld %2ld:%2ld:%2ld.%6ld", Shape::TagMonth, 8},
    {"%3s=%2ld-%3s-%4ld %2ld:%2ld:%2ld", Shape::TagMonth, 7},
    {"%4ld-%2ld-%2ldT%2ld:%2ld:%2ld.%6ld", Shape::Iso, 7},
    {"%4ld-%2ld-%2ldT%2ld:%2ld:%2ld", Shape::Iso, 6},
    {"%3s=%4ld-%2ld-%2ldT%2ld:%2ld:%2ld.%6ld", Shape::TagIso, 8},
    {"%3s=%4ld-%2ld-%2ldT%2ld:%2ld:%2ld", Shape::TagIso, 7},
    {"%4ld%2ld%2ldT%2ld%2ld%2ld%6ld", Shape::Iso, 7},
    {"%4ld%2ld%2ldT%2ld%2ld%2ld", Shape::Iso, 6},
    {"%3s=%4ld%2ld%2ldT%2ld%2ld%2ld%6ld", Shape::TagIso, 8},
    {"%3s=%4ld%2ld%2ldT%2ld%2ld%2ld", Shape::TagIso, 7},
};

constexpr const char *kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

struct Fields {
    char tag[4] = "";
    char month_name[4] = "";
    long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, usec = 0;
};

/* Scans text with one layout; true when every field converted. The format comes
 * from the table above, so the argument list always matches its conversions. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
bool scan(const char *text, const Layout &l, Fields &f) {
    int n = 0;
    switch (l.shape) {
    case Shape::Iso:
        n = std::sscanf(text, l.format, &f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second,
                        &f.usec);
        break;
    case Shape::TagIso:
        n = std::sscanf(text, l.format, f.tag, &f.year, &f.month, &f.day, &f.hour, &f.minute,
                        &f.second, &f.usec);
        break;
    case Shape::Month:
        n = std::sscanf(text, l.format, &f.day, f.month_name, &f.year, &f.hour, &f.minute,
                        &f.second, &f.usec);
        break;
    case Shape::TagMonth:
        n = std::sscanf(text, l.format, f.tag, &f.day, f.month_name, &f.year, &f.hour, &f.minute,
                        &f.second, &f.usec);
        break;
    }
    return n == l.fields;
}
#pragma GCC diagnostic pop

/* Month number of an upper-case three-letter name, 0 when it is none of them. */
long month_number(const char *name) {
    for (int i = 0; i < 12; ++i)
        if (std::strncmp(name, kMonths[i], 3) == 0) return i + 1;
    return 0;
}

long tag_reference(const char *tag) {
    if (std::strcmp(tag, "TAI") == 0) return 0;
    if (std::strcmp(tag, "UTC") == 0) return 1;
    if (std::strcmp(tag, "UT1") == 0) return 2;
    return -1;
}

/* Day count since 2000-01-01 of a calendar date, with the century rule of 1900
 * and 2000 only: exact from 1900-01-01 to 2100-02-28; two-digit years stand for
 * 1950-2049. The year is at most four characters wide, so Y + 1951 > 0. */
long day_number(long Y, long M, long D) {
    const long a = (14 - M) / 12;
    const long y = (Y - a) - 1900 * (Y / 1900) + 100 * (2000 / (Y + 1951));
    return D + (1461 * y) / 4 - 36496 + (367 * (M - 2 + 12 * a)) / 12;
}

/* Calendar date of a day count since 2000-01-01, the inverse of day_number: from
 * 1900-03-01 on, the short integer form that counts every fourth year as a leap
 * year past 2100-02-28 (as day_number does). Before 1900-03-01 that form writes
 * impossible dates (its divisions truncate a negative count), so earlier days
 * take the proleptic Gregorian date (H. Hinnant, "chrono-compatible low-level
 * date algorithms", civil_from_days). */
void calendar_date(long day, long &year, long &month, long &dom) {
    if (day >= -36465) {
        /* 64-bit product: (day + 36466) x 4000 passes 2^31 after the year 3370,
         * and long has 32 bits on Windows. */
        const long L = static_cast<long>((static_cast<long long>(day) + 36466) * 4000 / 1461001);
        const long N = day - (L * 1461) / 4 + 36496;
        const long M = (N * 80) / 2447;
        dom = N - (M * 2447) / 80;
        month = M + 2 - (M / 11) * 12;
        year = L + M / 11 + 1900;
        return;
    }
    const long z = day + 730425; /* days since 0000-03-01 */
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    dom = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

extern "C" long KD_Get_proc_time(const char *text, long *ref, double *time, kd_err_struct *err) {
    kd_err_data ctx;
    KD_Init_err_data(get_proc_time::kId, err, nullptr, 0, &ctx);

    if (text != nullptr) {
        for (const Layout &l : kLayouts) {
            Fields f;
            if (!scan(text, l, f)) continue;
            if (l.shape == Shape::Month || l.shape == Shape::TagMonth) {
                f.month = month_number(f.month_name);
                if (f.month == 0) continue; /* an unknown month name determines no date */
            }
            const long days = day_number(f.year, f.month, f.day);
            const long seconds = 3600 * f.hour + 60 * f.minute + f.second;
            *time = static_cast<double>(days) + static_cast<double>(seconds) / 86400.0 +
                    static_cast<double>(f.usec) / (86400.0 * 1000000.0);
            *ref = (l.shape == Shape::TagIso || l.shape == Shape::TagMonth) ? tag_reference(f.tag)
                                                                            : -1;
            return 0;
        }
    }
    return KD_Store_function_error(&ctx, get_proc_time::kBadFormat, nullptr);
}

extern "C" long KD_Get_ascii_time(int ref, double t, char *text) {
    static constexpr const char *kRefs[4] = {"TAI", "UTC", "UT1", "GPS"};
    text[0] = '\0';
    /* Years 1000 to 9999 lie well inside +-3e6 days; the bound keeps the casts
     * and the integer calendar arithmetic below defined. */
    if (!std::isfinite(t) || std::fabs(t) > 3.0e6) return -1;

    long day = static_cast<long>(t);
    double h = (t - static_cast<double>(day)) * 24.0;
    if (h < 0.0) {
        day -= 1;
        h += 24.0;
    }
    long hour = static_cast<long>(h);
    const double m = (h - static_cast<double>(hour)) * 60.0;
    long minute = static_cast<long>(m);
    const double s = (m - static_cast<double>(minute)) * 60.0;
    long second = static_cast<long>(s);
    long usec = static_cast<long>((s - static_cast<double>(second)) * 1000000.0 + 0.5);
    if (usec >= 1000000) {
        usec = 0;
        ++second;
    }
    if (second >= 60) {
        second -= 60;
        ++minute;
    }
    if (minute >= 60) {
        minute -= 60;
        ++hour;
    }
    if (hour >= 24) {
        hour -= 24;
        ++day;
    }

    long year, month, dom;
    calendar_date(day, year, month, dom);
    if (year < 1000 || year > 9999) return -1;

    const char *prefix = (ref >= 0 && ref <= 3) ? kRefs[ref] : "";
    const int n =
        std::snprintf(text, KD_ASCII_TIME_SIZE, "%s=%04ld-%02ld-%02ldT%02ld:%02ld:%02ld.%06ld",
                      prefix, year, month, dom, hour, minute, second, usec);
    if (n < 0 || n >= KD_ASCII_TIME_SIZE) {
        text[0] = '\0';
        return -1;
    }
    return 0;
}
