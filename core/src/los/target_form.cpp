/*
 * Quadratic forms of the target ellipsoid, the model ellipsoid raised by h:
 * Q_n(x, y) = (x1 y1 + x2 y2)/(a+h)^n + x3 y3/(b+h)^n, so that Q_2(X, X) = 1 on
 * the ellipsoid and dQ_n/dh = -n Q_{n+1}; the quarter discriminant of a line
 * against it, and the semi-axes read from the model.
 */
#include "geodesy/geod_kernels.h"
#include "kl_los.h"
#include "kl_math.h"
#include "los/los_kernels.h"

#include <cmath>

extern "C" double KL_Target_Form(int n, const double *x, const double *y, double h, double a,
                                 double b) {
    return (x[1] * y[1] + x[2] * y[2]) / std::pow(a + h, n) + x[3] * y[3] / std::pow(b + h, n);
}

extern "C" double KL_Tangent_Discriminant(int n, const double *d, const double *s, double h,
                                          double a, double b) {
    const double ds = KL_Target_Form(n, d, s, h, a, b);
    return ds * ds - KL_Target_Form(n, d, d, h, a, b) * (KL_Target_Form(n, s, s, h, a, b) - 1.0);
}

extern "C" double KL_Target_Form_Rate(int n, const double *x, const double *y, const double *xdot,
                                      const double *ydot, double h, double hdot, double a,
                                      double b) {
    return KL_Target_Form(n, xdot, y, h, a, b) + KL_Target_Form(n, x, ydot, h, a, b) -
           n * hdot * KL_Target_Form(n + 1, x, y, h, a, b);
}

namespace kelvo::los {

bool read_axes(const kl_model_id *model_id, double *a, double *b, double *f) {
    geod::Ellipsoid el;
    if (!geod::read_ellipsoid(model_id, &el)) return false;
    *a = el.a;
    *b = el.b;
    if (f) *f = el.f;
    return true;
}

bool intersection_rate(const double *sdot, const double *d, const double *ddot, double t, double ah,
                       double bh, const double *p, double *pdot) {
    Vec n;
    n[1] = p[1] / (ah * ah);
    n[2] = p[2] / (ah * ah);
    n[3] = p[3] / (bh * bh);
    KL_dvnorm(n, 3);
    const double dn = KL_dvdot(d, 3, n);
    if (!(std::fabs(dn) > 1e-12 * std::sqrt(KL_dvdot(d, 3, d)))) return false;
    const double tdot = -(KL_dvdot(sdot, 3, n) + t * KL_dvdot(ddot, 3, n)) / dn;
    for (int i = 1; i <= 3; ++i)
        pdot[i] = sdot[i] + tdot * d[i] + t * ddot[i];
    return true;
}

} // namespace kelvo::los
