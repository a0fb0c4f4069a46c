/*
 * Monthly activity index tables: the ".sga" reader and the value and
 * three-month mean of a table at a time. Value i of a table belongs to the
 * instant begin + i months of 365.2422 / 12 days (the mean tropical year).
 */
#include "kd_text_file.h"
#include "ko_cowell.h"
#include "ko_precise_config.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr const char *kLoadName = "KO_CENV_indextab_load";
/* Characters of a line at most. */
constexpr std::size_t kLineChars = 127;

long load_fail(const char *text) {
    std::printf("Function <%s>: %s\n", kLoadName, text);
    return -1;
}

/* Skips blanks as a scanf conversion does. */
const char *skip_space(const char *p) {
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

/* An attribute line read as "%s %lf": its name and number, or false when the
 * line does not hold both. */
bool scan_attribute(const std::string &line, std::string *name, double *value) {
    const char *p = skip_space(line.c_str());
    const char *start = p;
    while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (p == start) return false;
    name->assign(start, p);
    char *end = nullptr;
    *value = std::strtod(p, &end);
    return end != p;
}

/* A data row read as "%d %d %lf": the items converted, -1 when the line holds
 * nothing but blanks; the value is the third item. */
int scan_row(const std::string &line, double *value) {
    const char *p = skip_space(line.c_str());
    if (*p == '\0') return -1;
    for (int item = 0; item < 2; ++item) {
        char *end = nullptr;
        (void)std::strtol(p, &end, 10);
        if (end == p) return item;
        p = end;
    }
    char *end = nullptr;
    *value = std::strtod(p, &end);
    return end == p ? 2 : 3;
}

long read_table(std::FILE *f, double *begin, double *default_value, double *values, long *count) {
    long n = 0;
    std::string line, name;
    for (;;) {
        const kelvo::kd::LineRead got = kelvo::kd::read_line(f, line, kLineChars);
        if (got == kelvo::kd::LineRead::kEnd) break;
        /* A longer line would be read cut, as another value. */
        if (got == kelvo::kd::LineRead::kTooLong) return load_fail("Line too long in data file");
        if (!line.empty() && line[0] == '#') continue;
        double v = 0.0;
        if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0])) &&
            scan_attribute(line, &name, &v)) {
            if (name == "begindate") {
                *begin = v;
            } else if (name == "default") {
                if (!(v >= 0.0)) return load_fail("Unrecognised attribute value in data file");
                *default_value = v;
            } else {
                return load_fail("Unrecognised attribute in data file");
            }
            continue;
        }
        const int items = scan_row(line, &v);
        if (items < 0) continue;
        if (items < 3) return load_fail("Missing item in data file");
        if (n == KO_INDEX_TABLE_SIZE) return load_fail("Too many values in data file");
        values[n++] = v;
    }
    *count = n;
    return 0;
}

/* Month of t counted from the begin date: x and its floor i (clamped far
 * outside any table, which reads the same). false for a table that cannot be
 * read (no values or output, a count outside 0 to KO_INDEX_TABLE_SIZE) or a
 * time that is not finite. */
bool month_of(double t, double begin, const double *values, long count, const double *out,
              double *x, long *i) {
    if (!values || !out || count < 0 || count > KO_INDEX_TABLE_SIZE) return false;
    *x = (t - begin) / 365.2422 * 12.0;
    if (!std::isfinite(*x)) return false;
    const double f = std::floor(*x);
    constexpr double kFar = 1.0e6;
    *i = static_cast<long>(f < -kFar ? -kFar : (f > kFar ? kFar : f));
    return true;
}

} // namespace

extern "C" {

long KO_CENV_indextab_load(const char *path, double *begin, double *default_value, double *values,
                           long *count) {
    if (!begin || !default_value || !values || !count) return load_fail("Could not open data file");
    kelvo::kd::FileGuard f(path, "r");
    if (!f) return load_fail("Could not open data file");
    try {
        return read_table(f.get(), begin, default_value, values, count);
    } catch (const std::bad_alloc &) {
        return load_fail("Could not read data file");
    }
}

long KO_CENV_indextab_interpol(double t, double begin, double default_value, const double *values,
                               long count, double *value) {
    double x = 0.0;
    long i = 0;
    if (!month_of(t, begin, values, count, value, &x, &i))
        return KO_cow_fail("KO_CENV_indextab_interpol", "Index table not available");
    if (i < 0 || i > count - 2) {
        *value = default_value;
        return 0;
    }
    const double f = x - static_cast<double>(i);
    *value = f * values[i + 1] + (1.0 - f) * values[i];
    return 0;
}

long KO_CENV_indextab_average(double t, double begin, double default_value, const double *values,
                              long count, double *mean) {
    double x = 0.0;
    long i = 0;
    if (!month_of(t, begin, values, count, mean, &x, &i))
        return KO_cow_fail("KO_CENV_indextab_average", "Index table not available");
    auto v = [&](long k) { return k >= 0 && k < count ? values[k] : default_value; };
    *mean = (v(i) + v(i - 1) + v(i - 2)) / 3.0;
    return 0;
}

} // extern "C"
