// Vector helpers and error checks shared by the tests of the solar-system
// series and models (0-based 3-vectors).
#ifndef KELVO_SERIES_SUPPORT_H
#define KELVO_SERIES_SUPPORT_H

#include "kl_err.h"

#include <cmath>

namespace ks {

inline double dot(const double *a, const double *b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline double norm(const double *a) {
    return std::sqrt(dot(a, a));
}

inline double dist(const double *a, const double *b) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return norm(d);
}

/* Angle between two directions (rad), accurate at small angles. */
inline double angle(const double *a, const double *b) {
    const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                         a[0] * b[1] - a[1] * b[0]};
    return std::atan2(norm(c), dot(a, b));
}

constexpr double kArcsecPerRad = 206264.80624709636;

/* out = m v */
inline void mat_vec(const double m[3][3], const double *v, double *out) {
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
}

/* Whether err holds exactly one entry, the code of function id. */
inline bool holds_only(const kl_err_struct &err, long id, long code) {
    return err.func_id == id && err.count == 1 && err.codes[0] == code;
}

} // namespace ks

#endif
