/* Vectors and matrices indexed from 1, as kept inside the shared state records.
 * Each allocation is one block with a spare element in front; the pointer
 * handed out is offset so that the caller's lower index lands on the block's
 * second element. Memory comes from malloc, as callers may free it. */
#include "kl_math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

/* Elements of a block for indices lo..hi plus the spare one; 0 when the range
 * is reversed by more than one (nothing sensible to allocate). */
std::size_t block_len(int32_t lo, int32_t hi) {
    const long long len = static_cast<long long>(hi) - static_cast<long long>(lo) + 2;
    return len > 0 ? static_cast<std::size_t>(len) : 0;
}

template <typename T> T *one_based_vector(int32_t nl, int32_t nh) {
    const std::size_t len = block_len(nl, nh);
    if (len == 0 || len > SIZE_MAX / sizeof(T)) return nullptr;
    T *block = static_cast<T *>(std::malloc(len * sizeof(T)));
    if (block == nullptr) return nullptr;
    return block + 1 - static_cast<std::ptrdiff_t>(nl);
}

template <typename T> void free_one_based(T *v, int32_t nl) {
    if (v == nullptr) return;
    std::free(v + static_cast<std::ptrdiff_t>(nl) - 1);
}

/* Sum of squares from element 1 upward; its square root only above 1e-20. */
double magnitude(const double *a, int32_t n, bool *root_taken) {
    double s = 0.0;
    for (int32_t i = 1; i <= n; ++i)
        s += a[i] * a[i];
    if (s > 1e-20) {
        *root_taken = true;
        return std::sqrt(s);
    }
    *root_taken = false;
    return s;
}

} // namespace

extern "C" {

double *KL_dvector(int32_t nl, int32_t nh) {
    return one_based_vector<double>(nl, nh);
}

void KL_free_dvector(double *v, int32_t nl) {
    free_one_based(v, nl);
}

int32_t *KL_ivector(int32_t nl, int32_t nh) {
    return one_based_vector<int32_t>(nl, nh);
}

void KL_free_ivector(int32_t *v, int32_t nl) {
    free_one_based(v, nl);
}

double *KL_double_vector(int32_t n) {
    return KL_dvector(1, n);
}

void KL_free_double_vector(double *v) {
    KL_free_dvector(v, 1);
}

double **KL_dmatrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
    const long long nrow = static_cast<long long>(nrh) - nrl + 1;
    const long long ncol = static_cast<long long>(nch) - ncl + 1;
    if (nrow < 1 || ncol < 1) return nullptr;
    /* Up to 2^32 rows of 2^32 columns: the element count itself can wrap a
     * 64-bit size_t, so the bound is checked by division, before anything is
     * allocated. */
    const std::size_t rows_n = static_cast<std::size_t>(nrow);
    const std::size_t cols_n = static_cast<std::size_t>(ncol);
    if (cols_n > (SIZE_MAX / sizeof(double) - 1) / rows_n) return nullptr;
    const std::size_t nelem = rows_n * cols_n + 1;
    double **rows = one_based_vector<double *>(nrl, nrh);
    if (rows == nullptr) return nullptr;
    double *elems = static_cast<double *>(std::malloc(nelem * sizeof(double)));
    if (elems == nullptr) {
        free_one_based(rows, nrl);
        return nullptr;
    }
    rows[nrl] = elems + 1 - static_cast<std::ptrdiff_t>(ncl);
    /* Counted in rows, not up to nrh, so that nrh = INT32_MAX ends the loop. */
    for (long long r = 1; r < nrow; ++r)
        rows[nrl + r] = rows[nrl + r - 1] + ncol;
    return rows;
}

void KL_free_dmatrix(double **m, int32_t nrl, int32_t ncl) {
    if (m == nullptr) return;
    if (m[nrl] != nullptr) std::free(m[nrl] + static_cast<std::ptrdiff_t>(ncl) - 1);
    free_one_based(m, nrl);
}

double **KL_double_matrix(int32_t n, int32_t m) {
    return KL_dmatrix(1, n, 1, m);
}

void KL_free_double_matrix(double **matrix) {
    KL_free_dmatrix(matrix, 1, 1);
}

void KL_dvadd(const double *a, int32_t n, const double *b, double *c) {
    for (int32_t i = 1; i <= n; ++i)
        c[i] = a[i] + b[i];
}

void KL_dvsub(const double *a, int32_t n, const double *b, double *c) {
    for (int32_t i = 1; i <= n; ++i)
        c[i] = a[i] - b[i];
}

void KL_dvsmy(const double *a, int32_t n, double s, double *c) {
    for (int32_t i = 1; i <= n; ++i)
        c[i] = a[i] * s;
}

void KL_dvcopy(const double *a, int32_t n, double *c) {
    for (int32_t i = 1; i <= n; ++i)
        c[i] = a[i];
}

double KL_dvdot(const double *a, int32_t n, const double *b) {
    double s = 0.0;
    for (int32_t i = 1; i <= n; ++i)
        s += a[i] * b[i];
    return s;
}

double KL_dvmag(const double *a, int32_t n) {
    bool rooted;
    return magnitude(a, n, &rooted);
}

double KL_dvnorm(double *a, int32_t n) {
    bool rooted;
    const double mag = magnitude(a, n, &rooted);
    if (rooted)
        for (int32_t i = 1; i <= n; ++i)
            a[i] /= mag;
    return mag;
}

void KL_threedim_dvmult(const double *a, const double *b, double *c) {
    c[1] = a[2] * b[3] - a[3] * b[2];
    c[2] = a[3] * b[1] - a[1] * b[3];
    c[3] = a[1] * b[2] - a[2] * b[1];
}

void KL_dmmult(double **a, int32_t nra, int32_t nca, double **b, int32_t ncb, double **c) {
    for (int32_t i = 1; i <= nra; ++i)
        for (int32_t j = 1; j <= ncb; ++j) {
            double s = 0.0;
            for (int32_t k = 1; k <= nca; ++k)
                s += a[i][k] * b[k][j];
            c[i][j] = s;
        }
}

void KL_dmvmult(double **a, int32_t nr, int32_t nc, const double *v, double *c) {
    for (int32_t i = 1; i <= nr; ++i) {
        double s = 0.0;
        for (int32_t j = 1; j <= nc; ++j)
            s += a[i][j] * v[j];
        c[i] = s;
    }
}

void KL_dvmmult(const double *v, int32_t n, double **a, int32_t m, double *c) {
    for (int32_t i = 1; i <= m; ++i) {
        double s = 0.0;
        for (int32_t j = 1; j <= n; ++j)
            s += v[j] * a[j][i];
        c[i] = s;
    }
}

void KL_dmadd(double **a, int32_t nr, int32_t nc, double **b, double **c) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            c[i][j] = a[i][j] + b[i][j];
}

void KL_dmsub(double **a, int32_t nr, int32_t nc, double **b, double **c) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            c[i][j] = a[i][j] - b[i][j];
}

void KL_dmsmy(double **a, int32_t nr, int32_t nc, double s, double **c) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            c[i][j] = a[i][j] * s;
}

void KL_dmtranspose(double **a, int32_t nr, int32_t nc, double **b) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            b[j][i] = a[i][j];
}

void KL_dmcopy(double **a, int32_t nr, int32_t nc, double **b) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            b[i][j] = a[i][j];
}

double KL_threedim_dmdet(double **a) {
    return a[1][1] * (a[2][2] * a[3][3] - a[2][3] * a[3][2]) +
           a[1][2] * (a[2][3] * a[3][1] - a[2][1] * a[3][3]) +
           a[1][3] * (a[2][1] * a[3][2] - a[2][2] * a[3][1]);
}

} // extern "C"
