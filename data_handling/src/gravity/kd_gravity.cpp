/* Spherical-harmonic coefficient files of the gravity field. */
#include "kd_gravity.h"
#include "kd_text_file.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

/* Characters of a line that are looked at; the rest of a longer line is dropped. */
constexpr std::size_t kLineChars = 511;
/* Most rows a file may declare: keeps the row-pointer array within an int count. */
constexpr int kMaxRows = INT_MAX / static_cast<int>(sizeof(double *));

enum class LineKind { kEmpty, kComment, kAttribute, kData };

/* Reads the next line, without its terminator, keeping at most kLineChars
 * characters. false at end of file with nothing read. */
bool next_line(std::FILE *f, std::string *line) {
    return kelvo::kd::read_line(f, *line, kLineChars) != kelvo::kd::LineRead::kEnd;
}

LineKind classify(const std::string &line) {
    if (line.empty() || line[0] == '\r') return LineKind::kEmpty;
    if (line[0] == '#') return LineKind::kComment;
    if (std::isalpha(static_cast<unsigned char>(line[0]))) return LineKind::kAttribute;
    if (line.find_first_not_of(" \t\r\f\v") == std::string::npos) return LineKind::kEmpty;
    return LineKind::kData;
}

/* The first n numbers of a data row; false when a word is missing or does not
 * begin with a number (a word such as "12abc" reads as 12). */
bool read_numbers(const std::string &line, int n, double *out) {
    const char *p = line.c_str();
    for (int k = 0; k < n; ++k) {
        while (*p == ' ' || *p == '\t' || *p == '\r')
            ++p;
        if (*p == '\0') return false;
        char *end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) return false;
        out[k] = v;
        p = end;
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\r')
            ++p;
    }
    return true;
}

void free_matrix(double **m, int n) {
    if (m == nullptr) return;
    for (int i = 0; i < n; ++i)
        std::free(m[i]);
    std::free(m);
}

/* "yes" 1, "no" 0, anything else -1. */
int yes_no(const char *value) {
    if (std::strcmp(value, "yes") == 0) return 1;
    if (std::strcmp(value, "no") == 0) return 0;
    return -1;
}

/* The rows and attribute lines of an open coefficient file (see
 * KD_Read_gravity_coefficient_rows); its line string may throw std::bad_alloc. */
int read_rows(std::FILE *f, const char *const *names, int n_names, int n_rows, int n_cols,
              char (*values)[KD_GRAVITY_ATTR_SIZE], double **rows, int *status) {
    int stored = 0;
    std::string line;
    /* With no row requested the whole file is read for its attribute lines, so that
     * a field without data rows still gives its attributes. */
    while ((n_rows <= 0 || stored < n_rows) && next_line(f, &line)) {
        switch (classify(line)) {
        case LineKind::kEmpty:
        case LineKind::kComment:
            break;
        case LineKind::kAttribute: {
            if (names == nullptr || values == nullptr) break;
            char name[32];
            char value[32];
            if (std::sscanf(line.c_str(), "%31s %31s", name, value) != 2) break;
            for (int k = 0; k < n_names; ++k) {
                if (names[k] != nullptr && std::strcmp(names[k], name) == 0) {
                    std::snprintf(values[k], KD_GRAVITY_ATTR_SIZE, "%s", value);
                }
            }
            break;
        }
        case LineKind::kData:
            if (stored >= n_rows) break;
            if (!read_numbers(line, n_cols, rows[stored])) return *status = -1;
            ++stored;
            break;
        }
    }
    return *status;
}

} // namespace

extern "C" {

int KD_Count_gravity_coefficient_rows(const char *file_name, int *status) {
    *status = 0;
    kelvo::kd::FileGuard f(file_name, "r");
    if (!f) {
        *status = -1;
        return 0;
    }
    int count = 0;
    try {
        std::string line;
        while (next_line(f.get(), &line)) {
            if (classify(line) == LineKind::kData && count < INT_MAX) ++count;
        }
    } catch (const std::bad_alloc &) {
        *status = -1;
        return 0;
    }
    return count;
}

int KD_Read_gravity_coefficient_rows(const char *file_name, const char *const *names, int n_names,
                                     int n_rows, int n_cols, char (*values)[KD_GRAVITY_ATTR_SIZE],
                                     double **rows, int *status) {
    *status = 0;
    kelvo::kd::FileGuard f(file_name, "r");
    if (!f || n_cols < 0 || (n_rows > 0 && rows == nullptr)) return *status = -1;
    try {
        return read_rows(f.get(), names, n_names, n_rows, n_cols, values, rows, status);
    } catch (const std::bad_alloc &) {
        return *status = -1;
    }
}

kd_gravity_coefficients KD_Load_gravity_coefficients(const char *file_name, int max_degree,
                                                     int max_order, short *normalised, int *n_rows,
                                                     int *status) {
    *status = 0;
    if (max_degree < 2 || max_order > max_degree) *status = 1;

    int count_status = 0;
    const int count = KD_Count_gravity_coefficient_rows(file_name, &count_status);
    *n_rows = count;
    if (count_status != 0 || count < 0 || count > kMaxRows) {
        *status = -1;
        return nullptr;
    }

    /* At least one pointer slot, so that an empty field still gives a matrix. */
    double **m = static_cast<double **>(std::calloc(count > 0 ? count : 1, sizeof(double *)));
    if (m == nullptr) {
        *status = -1;
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        m[i] = static_cast<double *>(std::calloc(KD_GRAVITY_COLUMNS, sizeof(double)));
        if (m[i] == nullptr) {
            free_matrix(m, i);
            *status = -1;
            return nullptr;
        }
    }

    static const char *const kNames[2] = {"normalized", "tidefree"};
    char values[2][KD_GRAVITY_ATTR_SIZE] = {{0}, {0}};
    int read_status = 0;
    KD_Read_gravity_coefficient_rows(file_name, kNames, 2, count, KD_GRAVITY_COLUMNS, values, m,
                                     &read_status);
    const int norm = yes_no(values[0]);
    const int tide_free = yes_no(values[1]);
    if (read_status != 0 || norm < 0 || tide_free < 0) {
        free_matrix(m, count);
        *status = -1;
        return nullptr;
    }

    /* Permanent tide of C20: the IERS Conventions zero-tide minus tide-free value,
     * 4.173576e-9 for fully normalised coefficients. It goes to the (2, 0) row
     * wherever it stands: a file from degree 0 begins with C00. */
    if (tide_free == 1) {
        for (int i = 0; i < count; ++i) {
            if (m[i][0] == 2.0 && m[i][1] == 0.0) {
                m[i][2] -= norm == 1 ? 9.3324e-9 / std::sqrt(5.0) : 9.3324e-9;
                break;
            }
        }
    }
    *normalised = static_cast<short>(norm);
    return m;
}

} // extern "C"
