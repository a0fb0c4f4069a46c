/* Dense linear systems on matrices indexed from 1: Crout LU decomposition with
 * implicit (row-scaled) partial pivoting, forward and back substitution, and
 * the solver, inverse and determinant built on them (Press et al., Numerical
 * Recipes, ch. 2.3). */
#include "kl_math.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

enum Lu { kLuOk = 0, kLuZeroRow = -1, kLuNonFinite = -2 };

bool all_finite(double **a, int32_t n) {
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j)
            if (!std::isfinite(a[i][j])) return false;
    return true;
}

/* The decomposition proper. A row of zeros has no scale and no pivot, and a
 * non-finite element none either: both are refused before a is touched (a
 * column that finds no pivot later, through overflow, stops it as well). */
int lu_decompose(double **a, int32_t n, int32_t *indx, double *d) {
    if (!all_finite(a, n)) return kLuNonFinite;
    double *vv = KL_dvector(1, n);
    if (vv == nullptr) return kLuNonFinite;
    *d = 1.0;
    for (int32_t i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int32_t j = 1; j <= n; ++j) {
            const double t = std::fabs(a[i][j]);
            if (t > big) big = t;
        }
        if (big == 0.0) {
            KL_free_dvector(vv, 1);
            return kLuZeroRow;
        }
        vv[i] = 1.0 / big;
    }
    int32_t imax = 0;
    for (int32_t j = 1; j <= n; ++j) {
        for (int32_t i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int32_t k = 1; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        bool found = false;
        for (int32_t i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int32_t k = 1; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double dum = vv[i] * std::fabs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
                found = true;
            }
        }
        if (!found) {
            KL_free_dvector(vv, 1);
            return kLuNonFinite;
        }
        if (imax != j) {
            for (int32_t k = 1; k <= n; ++k) {
                const double dum = a[imax][k];
                a[imax][k] = a[j][k];
                a[j][k] = dum;
            }
            *d = -(*d);
            vv[imax] = vv[j];
        }
        indx[j] = imax;
        if (a[j][j] == 0.0) a[j][j] = 1e-20;
        if (j != n) {
            const double dum = 1.0 / a[j][j];
            for (int32_t i = j + 1; i <= n; ++i)
                a[i][j] *= dum;
        }
    }
    KL_free_dvector(vv, 1);
    return kLuOk;
}

/* Work copies of a and b; released by the destructor. */
struct Work {
    double **m = nullptr;
    double *v = nullptr;
    int32_t n;
    explicit Work(int32_t n_) : n(n_) {
        m = KL_dmatrix(1, n, 1, n);
        v = KL_dvector(1, n);
    }
    ~Work() {
        KL_free_dmatrix(m, 1, 1);
        KL_free_dvector(v, 1);
    }
    Work(const Work &) = delete;
    Work &operator=(const Work &) = delete;
    bool ok() const { return m != nullptr && v != nullptr; }
};

} // namespace

extern "C" {

long KL_dmludcmp(double **a, int32_t n, int32_t *indx, double *d) {
    if (n < 1) return -1;
    /* Keep a as it was when the matrix is refused midway. */
    Work saved(n);
    if (!saved.ok()) return -1;
    KL_dmcopy(a, n, n, saved.m);
    if (lu_decompose(a, n, indx, d) != kLuOk) {
        KL_dmcopy(saved.m, n, n, a);
        return -1;
    }
    return 0;
}

void KL_dmlubksb(double **a, int32_t n, const int32_t *indx, double *b) {
    int32_t ii = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t ip = indx[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (ii != 0) {
            for (int32_t j = ii; j <= i - 1; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0) {
            ii = i;
        }
        b[i] = sum;
    }
    for (int32_t i = n; i >= 1; --i) {
        double sum = b[i];
        for (int32_t j = i + 1; j <= n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

long KL_dmsolve(double **a, int32_t n, double *b, double *x) {
    if (n < 1) return -1;
    Work work(n);
    int32_t *indx = KL_ivector(1, n);
    if (!work.ok() || indx == nullptr) {
        KL_free_ivector(indx, 1);
        return -1;
    }
    KL_dmcopy(a, n, n, work.m);
    KL_dvcopy(b, n, work.v);
    double d;
    long status = -1;
    if (lu_decompose(a, n, indx, &d) == kLuOk) {
        KL_dmlubksb(a, n, indx, b);
        KL_dvcopy(b, n, x);
        status = 0;
    }
    KL_dvcopy(work.v, n, b);
    KL_dmcopy(work.m, n, n, a);
    KL_free_ivector(indx, 1);
    return status;
}

long KL_dminv(double **a, int32_t n, double **y) {
    if (n < 1) return -1;
    /* Columns are gathered in a work matrix, so y is untouched on failure; each
     * column repeats the decomposition, and KL_dmsolve restores a. */
    Work work(n);
    double *col = KL_dvector(1, n);
    long status = work.ok() && col != nullptr ? 0 : -1;
    for (int32_t i = 1; i <= n && status == 0; ++i) {
        for (int32_t j = 1; j <= n; ++j)
            work.v[j] = 0.0;
        work.v[i] = 1.0;
        status = KL_dmsolve(a, n, work.v, col);
        if (status == 0)
            for (int32_t j = 1; j <= n; ++j)
                work.m[j][i] = col[j];
    }
    if (status == 0) KL_dmcopy(work.m, n, n, y);
    KL_free_dvector(col, 1);
    return status;
}

double KL_dmdet(double **a, int32_t n) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (n < 1) return nan;
    Work work(n);
    int32_t *indx = KL_ivector(1, n);
    if (!work.ok() || indx == nullptr) {
        KL_free_ivector(indx, 1);
        return nan;
    }
    KL_dmcopy(a, n, n, work.m);
    double d = 1.0;
    double det;
    switch (lu_decompose(a, n, indx, &d)) {
    case kLuOk:
        det = d;
        for (int32_t j = 1; j <= n; ++j)
            det *= a[j][j];
        break;
    case kLuZeroRow:
        det = 0.0;
        break;
    default:
        det = nan;
        break;
    }
    KL_dmcopy(work.m, n, n, a);
    KL_free_ivector(indx, 1);
    return det;
}

} // extern "C"
