/* Shared pieces of the line-of-sight functions: the model's semi-axes and
 * plain 1-based 3-vectors. */
#ifndef KL_LOS_KERNELS_H
#define KL_LOS_KERNELS_H

#include "kl_los.h"

namespace kelvo::los {

/* Semi-axes a, b and flattening f of the caller's model (a default model made
 * and closed at once when the handle holds none); false when none could be had. */
bool read_axes(const kl_model_id *model_id, double *a, double *b, double *f = nullptr);

/* A 1-based 3-vector held by value (element 0 unused). */
struct Vec {
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    double &operator[](int i) { return v[i]; }
    double operator[](int i) const { return v[i]; }
    operator double *() { return v; }
    operator const double *() const { return v; }
};

inline Vec copy_of(const double *x) {
    Vec r;
    for (int i = 1; i <= 3; ++i)
        r[i] = x[i];
    return r;
}
/* x + t y */
inline Vec along(const double *x, double t, const double *y) {
    Vec r;
    for (int i = 1; i <= 3; ++i)
        r[i] = x[i] + t * y[i];
    return r;
}

/* Rate of the point P = S + t d of a line that stays on the fixed target
 * ellipsoid (semi-axes ah, bh) while S and d move: t' = -(S'.N + t d'.N)/(d.N)
 * with N the unit normal at P. false, and pdot untouched, when the line grazes
 * the ellipsoid there (|d.N| at most 1e-12 |d|): the rate is then unbounded. */
bool intersection_rate(const double *sdot, const double *d, const double *ddot, double t, double ah,
                       double bh, const double *p, double *pdot);

} // namespace kelvo::los

#endif
