/*
 * Storage of the gravity model: row-by-row matrices, the deep copy that gives
 * each propagation id its own tables, and their release by the counts kept in
 * the model.
 */
#include "ko_gravity.h"

#include <cstdlib>
#include <cstring>

namespace {

/* Allocations left before the test hook makes them fail; < 0: no limit. */
thread_local long allocations_left = -1;

/* Every table of the family comes from here, zero-filled; an empty table is
 * still a block of its own, as the file reader makes for a file without rows. */
void *gravity_calloc(long count, std::size_t size) {
    if (allocations_left == 0) return nullptr;
    if (allocations_left > 0) --allocations_left;
    return std::calloc(count > 0 ? static_cast<std::size_t>(count) : 1, size);
}

/* A copy of rows x cols doubles of src, or NULL (nothing left allocated). */
double **copy_matrix(const double *const *src, long rows, long cols) {
    double **m = KO_GRA_matAlloc(rows, cols);
    if (!m) return nullptr;
    for (long i = 0; i < rows; ++i)
        std::memcpy(m[i], src[i], static_cast<std::size_t>(cols) * sizeof(double));
    return m;
}

template <class T> T *copy_vector(const T *src, long n) {
    auto *v = static_cast<T *>(gravity_calloc(n, sizeof(T)));
    if (v && n > 0) std::memcpy(v, src, static_cast<std::size_t>(n) * sizeof(T));
    return v;
}

/* Side of the Legendre record's matrices and length of its vectors: N + 1,
 * none for a negative degree. */
long legendre_size(long degree) {
    return degree >= 0 ? degree + 1 : 0;
}

void free_legendre(ko_legendre_rec *rec, long degree) {
    if (!rec) return;
    const long n = legendre_size(degree);
    std::free(rec->a);
    std::free(rec->b);
    KO_GRA_matFree(n, rec->g);
    KO_GRA_matFree(n, rec->f);
    KO_GRA_matFree(n, rec->s);
    std::free(rec);
}

/* Each part of the source that exists is copied; an absent part stays absent. */
ko_legendre_rec *copy_legendre(const ko_legendre_rec *src, long degree, bool *ok) {
    *ok = true;
    if (!src) return nullptr;
    auto *rec = static_cast<ko_legendre_rec *>(gravity_calloc(1, sizeof(ko_legendre_rec)));
    const long n = legendre_size(degree);
    bool made = rec != nullptr;
    if (made && src->a) made = (rec->a = copy_vector(src->a, n)) != nullptr;
    if (made && src->b) made = (rec->b = copy_vector(src->b, n)) != nullptr;
    if (made && src->g) made = (rec->g = copy_matrix(src->g, n, n)) != nullptr;
    if (made && src->f) made = (rec->f = copy_matrix(src->f, n, n)) != nullptr;
    if (made && src->s) made = (rec->s = copy_matrix(src->s, n, n)) != nullptr;
    if (made) return rec;
    free_legendre(rec, degree);
    *ok = false;
    return nullptr;
}

} // namespace

extern "C" {

double **KO_GRA_matAlloc(long rows, long cols) {
    auto **m = static_cast<double **>(gravity_calloc(rows, sizeof(double *)));
    if (!m) return nullptr;
    for (long i = 0; i < rows; ++i) {
        m[i] = static_cast<double *>(gravity_calloc(cols, sizeof(double)));
        if (!m[i]) {
            KO_GRA_matFree(i, m);
            return nullptr;
        }
    }
    return m;
}

long KO_GRA_matFree(long rows, double **matrix) {
    if (!matrix) return 0;
    for (long i = 0; i < rows; ++i)
        std::free(matrix[i]);
    std::free(matrix);
    return 0;
}

long KO_Copy_gravity_model(const ko_gravity_model *src, ko_gravity_model *dst) {
    *dst = ko_gravity_model{};
    dst->normalised = src->normalised;
    dst->n_rows = src->n_rows;
    dst->degree = src->degree;
    bool made = true;
    if (src->coef)
        made = (dst->coef = copy_matrix(src->coef, src->n_rows, KO_GRA_COEF_COLUMNS)) != nullptr;
    if (made && src->index) made = (dst->index = copy_vector(src->index, src->n_rows)) != nullptr;
    if (made && src->pnm)
        made = (dst->pnm = copy_matrix(src->pnm, KO_GRA_pnm_rows(src->degree),
                                       KO_GRA_pnm_cols(src->degree))) != nullptr;
    if (made) dst->legendre = copy_legendre(src->legendre, src->degree, &made);
    if (made) return 0;
    KO_Free_gravity_model(dst);
    return -1;
}

void KO_Free_gravity_model(ko_gravity_model *model) {
    KO_GRA_matFree(model->n_rows, model->coef);
    std::free(model->index);
    KO_GRA_matFree(KO_GRA_pnm_rows(model->degree), model->pnm);
    free_legendre(model->legendre, model->degree);
    *model = ko_gravity_model{};
}

void KO_GRA_fail_allocations_after(long n) {
    allocations_left = n < 0 ? -1 : n;
}

} // extern "C"
