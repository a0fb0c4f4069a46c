/* Vectors and matrices indexed from 0, as the public interface passes them:
 * 3 by 3 matrices as nine doubles in row order, general matrices as arrays of
 * row pointers; inversion by Gauss-Jordan elimination with partial pivoting. */
#include "kl_math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The root is taken only when the sum of squares exceeds 1e-20, that is for lengths above 1e-10;
// below that the sum itself comes back and rooted is false. (3, 4) gives 5, while a single element
// 1e-11 gives about 1e-22. A NaN sum fails the comparison and is returned with rooted false.
double magnitude(const double *a, int32_t n, bool *rooted) {
    double s = 0.0;
    for (int32_t i = 0; i < n; ++i)
        s += a[i] * a[i];
    *rooted = s > 1e-20;
    return *rooted ? std::sqrt(s) : s;
}

// Exchanges the contents, not the row pointers: callers such as KL_inverse3_m pass rows that point
// into the result array, whose order in memory must follow the swap. w needs nc elements; x and y
// may be the same row.
void swap_rows(double *w, double *x, double *y, int32_t nc) {
    for (int32_t k = 0; k < nc; ++k)
        w[k] = x[k];
    for (int32_t k = 0; k < nc; ++k)
        x[k] = y[k];
    for (int32_t k = 0; k < nc; ++k)
        y[k] = w[k];
}

} // namespace

extern "C" {

void KL_add_vv(const double *a, int32_t n, const double *b, double *c) {
    for (int32_t i = 0; i < n; ++i)
        c[i] = a[i] + b[i];
}

void KL_sub_vv(const double *a, int32_t n, const double *b, double *c) {
    for (int32_t i = 0; i < n; ++i)
        c[i] = a[i] - b[i];
}

void KL_mult_ev(double s, int32_t n, const double *a, double *c) {
    for (int32_t i = 0; i < n; ++i)
        c[i] = s * a[i];
}

void KL_copy_vv(const double *a, int32_t n, double *c) {
    for (int32_t i = 0; i < n; ++i)
        c[i] = a[i];
}

double KL_dot_vv(const double *a, int32_t n, const double *b) {
    double s = 0.0;
    for (int32_t i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
}

double KL_modulus(const double *a, int32_t n) {
    bool rooted;
    return magnitude(a, n, &rooted);
}

// Returns the length from before the scaling. A vector too short for magnitude to take a root is
// left unscaled, which avoids dividing by a value near zero.
double KL_norm(double *a, int32_t n) {
    bool rooted;
    const double mag = magnitude(a, n, &rooted);
    if (rooted)
        for (int32_t i = 0; i < n; ++i)
            a[i] /= mag;
    return mag;
}

// c must not overlap a or b, since c[0] is written before a[0] and b[0] are read for the other two
// components.
void KL_mult3_vv(const double *a, const double *b, double *c) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

void KL_add3_mm(const double *a, const double *b, double *c) {
    for (int i = 0; i < 9; ++i)
        c[i] = a[i] + b[i];
}

void KL_sub3_mm(const double *a, const double *b, double *c) {
    for (int i = 0; i < 9; ++i)
        c[i] = a[i] - b[i];
}

// c must be separate from a and b: the first element stored would otherwise be read again for the
// rest of its row or column.
void KL_mult3_mm(const double *a, const double *b, double *c) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k)
                s += a[3 * i + k] * b[3 * k + j];
            c[3 * i + j] = s;
        }
}

// c is cleared before v is read, so the two must be different arrays.
void KL_mult3_mv(const double *m, const double *v, double *c) {
    for (int i = 0; i < 3; ++i) {
        c[i] = 0.0;
        for (int j = 0; j < 3; ++j)
            c[i] += m[3 * i + j] * v[j];
    }
}

// Takes v as a row vector, v times m, which equals the transpose of m times v; for an orthonormal
// m this undoes KL_mult3_mv.
void KL_mult3_vm(const double *m, const double *v, double *c) {
    for (int i = 0; i < 3; ++i) {
        c[i] = 0.0;
        for (int j = 0; j < 3; ++j)
            c[i] += v[j] * m[3 * j + i];
    }
}

void KL_mult3_em(const double *m, double s, double *c) {
    for (int i = 0; i < 9; ++i)
        c[i] = m[i] * s;
}

void KL_copy3_m(const double *a, double *c) {
    for (int i = 0; i < 9; ++i)
        c[i] = a[i];
}

void KL_transpose3_m(const double *a, double *c) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            c[3 * j + i] = a[3 * i + j];
}

// Expansion along the first row; the minus sign of the middle term is absorbed by swapping its two
// products.
double KL_det3_m(const double *m) {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) + m[1] * (m[5] * m[6] - m[3] * m[8]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

long KL_inverse3_m(const double *m, double *c) {
    double work[9];
    // The elimination reduces its input to the identity, so it runs on a copy. Copying before c is
    // filled also lets c be m itself.
    KL_copy3_m(m, work);
    double *a_rows[3] = {work, work + 3, work + 6};
    double *c_rows[3] = {c, c + 3, c + 6};
    double w[3];
    KL_identity_m(3, 3, c_rows);
    return KL_gauss_jordan(w, a_rows, 3, 3, c_rows);
}

// Solves M x = s and differentiates it twice with s held constant: xdot = -inv(M) Mdot x and xddot
// = -inv(M) (Mddot x + 2 Mdot xdot). In one dimension, M = 2, Mdot = 1, Mddot = 0 and s = 4 give x
// = 2, xdot = -1, xddot = 1. A failed inversion returns -1 with the outputs untouched.
long KL_inverse3_rot(const double *M, const double *Mdot, const double *Mddot, const double *s,
                     double *x, double *xdot, double *xddot) {
    double mi[9];
    // The casts only satisfy the parameter type; KL_inverse_m copies these rows and does not write
    // to them.
    double *m_rows[3] = {const_cast<double *>(M), const_cast<double *>(M + 3),
                         const_cast<double *>(M + 6)};
    double *mi_rows[3] = {mi, mi + 3, mi + 6};
    if (KL_inverse_m(m_rows, 3, 3, mi_rows) != 0) return -1;

    double x0[3], x1[3], x2[3], t1[3], t2[3];
    KL_mult3_mv(mi, s, x0);
    KL_mult3_mv(Mdot, x0, t1);
    for (int i = 0; i < 3; ++i)
        t1[i] = -t1[i];
    KL_mult3_mv(mi, t1, x1);
    KL_mult3_mv(Mddot, x0, t1);
    KL_mult3_mv(Mdot, x1, t2);
    for (int i = 0; i < 3; ++i)
        t1[i] = -t1[i] - 2.0 * t2[i];
    KL_mult3_mv(mi, t1, x2);
    // Results are stored last, so an output may share storage with an input.
    KL_copy_vv(x0, 3, x);
    KL_copy_vv(x1, 3, xdot);
    KL_copy_vv(x2, 3, xddot);
    return 0;
}

// Rows must have unit squared length and be mutually perpendicular within 1e-6. Handedness is not
// tested: diag(1, 1, -1) also returns 1.
long KL_check_orthonormal(const double *m) {
    const double *r0 = m, *r1 = m + 3, *r2 = m + 6;
    const double tests[6] = {KL_dot_vv(r0, 3, r0) - 1.0, KL_dot_vv(r1, 3, r1) - 1.0,
                             KL_dot_vv(r2, 3, r2) - 1.0, KL_dot_vv(r0, 3, r1),
                             KL_dot_vv(r0, 3, r2),       KL_dot_vv(r1, 3, r2)};
    for (double t : tests)
        if (!(std::fabs(t) <= 1e-6)) return 0; /* NaN is not orthonormal either */
    return 1;
}

void KL_mult_mm(double **a, int32_t nra, int32_t nca, double **b, int32_t ncb, double **c) {
    for (int32_t i = 0; i < nra; ++i)
        for (int32_t j = 0; j < ncb; ++j) {
            double s = 0.0;
            for (int32_t k = 0; k < nca; ++k)
                s += a[i][k] * b[k][j];
            c[i][j] = s;
        }
}

void KL_mult_mv(double **a, int32_t nr, int32_t nc, const double *v, double *c) {
    for (int32_t i = 0; i < nr; ++i) {
        double s = 0.0;
        for (int32_t j = 0; j < nc; ++j)
            s += a[i][j] * v[j];
        c[i] = s;
    }
}

void KL_transpose_m(double **a, int32_t nr, int32_t nc, double **b) {
    for (int32_t i = 0; i < nr; ++i)
        for (int32_t j = 0; j < nc; ++j)
            b[j][i] = a[i][j];
}

void KL_identity_m(int32_t nr, int32_t nc, double **m) {
    for (int32_t i = 0; i < nr; ++i)
        for (int32_t j = 0; j < nc; ++j)
            m[i][j] = (i == j) ? 1.0 : 0.0;
}

long KL_inverse_m(double **a, int32_t nr, int32_t nc, double **c) {
    // Negative sizes are refused before the casts, which would turn them into huge unsigned
    // values.
    if (nr < 0 || nc < 0) return -1;
    const std::size_t rows = static_cast<std::size_t>(nr);
    const std::size_t cols = static_cast<std::size_t>(nc);
    // Checked by division so that the byte count cannot wrap; cols is tested first to avoid
    // dividing by zero.
    if (cols != 0 && rows > SIZE_MAX / sizeof(double) / cols) return -1;
    /* At least one element each, so that an empty matrix is not a failure. */
    const std::size_t nblock = rows * cols;
    double *w = static_cast<double *>(std::malloc((cols > 0 ? cols : 1) * sizeof(double)));
    double **copy = static_cast<double **>(std::malloc((rows > 0 ? rows : 1) * sizeof(double *)));
    double *block = static_cast<double *>(std::malloc((nblock > 0 ? nblock : 1) * sizeof(double)));
    if (w == nullptr || copy == nullptr || block == nullptr) {
        std::free(w);
        std::free(copy);
        std::free(block);
        return -1;
    }
    for (std::size_t i = 0; i < rows; ++i) {
        copy[i] = block + i * cols;
        for (std::size_t j = 0; j < cols; ++j)
            copy[i][j] = a[i][j];
    }
    // c is written only after a has been copied and the allocations have succeeded, so c may be a.
    // If the elimination then fails, c holds partly reduced rows.
    KL_identity_m(nr, nc, c);
    const long status = KL_gauss_jordan(w, copy, nr, nc, c);
    std::free(w);
    std::free(copy);
    std::free(block);
    return status;
}

/* No tolerance: only an exact zero pivot counts as singular. A NaN or infinite
 * pivot is refused too, since dividing by it would leave NaN rows behind a
 * successful status. */
long KL_gauss_jordan(double *w, double **a, int32_t nr, int32_t nc, double **b) {
    // Every row operation on a is repeated on b, so an identity in b becomes the inverse. For rows
    // (0, 2) and (4, 0), the first pivot is 4 after a swap, the second is 2, and b ends as (0,
    // 0.25) and (0.5, 0).
    for (int32_t r = 0, c = 0; r < nr && c < nc; ++r, ++c) {
        int32_t p = r;
        double pivot = a[r][c];
        // Taking the largest magnitude at or below the diagonal limits the growth of rounding
        // errors and avoids a zero pivot where another row has a usable one.
        for (int32_t j = r + 1; j < nr; ++j)
            if (std::fabs(a[j][c]) > std::fabs(pivot)) {
                pivot = a[j][c];
                p = j;
            }
        if (pivot == 0.0 || !std::isfinite(pivot)) return -1;
        swap_rows(w, b[p], b[r], nc);
        swap_rows(w, a[p], a[r], nc);
        for (int32_t k = 0; k < nc; ++k)
            b[r][k] /= pivot;
        for (int32_t k = 0; k < nc; ++k)
            a[r][k] /= pivot;
        // Clearing the column above the pivot as well as below it makes back substitution
        // unnecessary.
        for (int32_t j = 0; j < nr; ++j) {
            if (j == r) continue;
            // The factor is saved first because the loop overwrites a[j][c] when k reaches c.
            const double f = a[j][c];
            for (int32_t k = 0; k < nc; ++k) {
                b[j][k] -= f * b[r][k];
                a[j][k] -= f * a[r][k];
            }
        }
    }
    return 0;
}

} // extern "C"
