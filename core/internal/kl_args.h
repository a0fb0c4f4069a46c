/*
 * Checks of public arguments at the library boundary: a NULL pointer or a
 * non-finite number is an input error of the function called, never a crash
 * or a non-finite result reported as success.
 */
#ifndef KL_ARGS_H
#define KL_ARGS_H

#include <cmath>
#include <initializer_list>

/* True when one of the pointers is NULL. */
inline bool KL_Any_null(std::initializer_list<const void *> ptrs) {
    for (const void *p : ptrs)
        if (!p) return true;
    return false;
}

/* True when the n doubles at p are all finite. */
inline bool KL_All_finite(const double *p, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(p[i])) return false;
    return true;
}

/* True when every value pointed at is finite (one double each). */
inline bool KL_All_finite(std::initializer_list<const double *> ptrs) {
    for (const double *p : ptrs)
        if (!std::isfinite(*p)) return false;
    return true;
}

#endif
