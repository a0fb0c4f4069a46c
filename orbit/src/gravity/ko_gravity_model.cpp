/*
 * The gravity model's tables: loading a coefficient file with its row index,
 * the recursion coefficients and the derived Legendre matrix; row-by-row
 * matrices, the deep copy that gives each propagation id its own tables, and
 * their release by the counts kept in the model.
 */
#include "kd_gravity.h"
#include "ko_gravity.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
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

/* Highest degree whose index entries fit a long: k(N, N) ~ N^2 / 2. */
constexpr long kMaxDegree = 1L << 20;

constexpr const char *kInitName = "KO_GRA_fastGInit";

long fail_init(ko_gravity_model *model, const char *line) {
    std::printf(line, kInitName);
    KO_Free_gravity_model(model);
    return -1;
}

/* Degree or order of a row: its first or second value, truncated; -1 for a
 * negative or non-finite one, kMaxDegree + 1 for one past any field. */
long row_integer(double v) {
    if (!std::isfinite(v) || v < 0.0) return -1;
    if (v > static_cast<double>(kMaxDegree)) return kMaxDegree + 1;
    return static_cast<long>(v);
}

/* Every row of the field (N, M) has its entry: all orders below degree N,
 * orders to M at degree N. */
bool rows_indexed(const ko_gravity_model &model, long degree, long order) {
    if (degree < 2) return true;
    const long last = KO_GRA_row_index(degree, std::min(order, degree));
    if (last >= model.n_index) return false;
    for (long k = 0; k <= last; ++k)
        if (model.index[k] < 0 || model.index[k] >= model.n_rows) return false;
    return true;
}

/* The derived Legendre matrix with its constants: P[0][0] = 1 and the
 * sectorial terms P[i][i] = (2i - 1) P[i-1][i-1] from P[1][1] = 1, or for the
 * fully normalised functions sqrt((2i + 1) / 2i) P[i-1][i-1] from sqrt(3). */
double **init_pnm(long degree, bool normalised) {
    if (degree < 0 || degree > kMaxDegree) return nullptr;
    double **p = KO_GRA_matAlloc(KO_GRA_pnm_rows(degree), KO_GRA_pnm_cols(degree));
    if (!p) return nullptr;
    p[0][0] = 1.0;
    p[1][1] = normalised ? std::sqrt(3.0) : 1.0;
    for (long i = 2; i <= degree; ++i)
        p[i][i] =
            (normalised ? std::sqrt((2.0 * i + 1.0) / (2.0 * i)) : 2.0 * i - 1.0) * p[i - 1][i - 1];
    return p;
}

} // namespace

extern "C" {

long *KO_GRA_modelIndex(double **rows, long n_rows, long degree) {
    if (degree > kMaxDegree || n_rows < 0 || (n_rows > 0 && !rows)) return nullptr;
    for (long r = 0; r < n_rows; ++r) {
        const long n = row_integer(rows[r][0]), m = row_integer(rows[r][1]);
        if (n < 0 || m < 0 || m > n) return nullptr;
    }
    const long size = KO_GRA_index_size(degree);
    auto *index = static_cast<long *>(gravity_calloc(size, sizeof(long)));
    if (!index) {
        std::printf("Function <%s>: Allocation of index vector failed\n", "KO_GRA_modelIndex");
        return nullptr;
    }
    std::fill(index, index + size, -1L);
    for (long r = 0; r < n_rows; ++r) {
        const long n = row_integer(rows[r][0]), m = row_integer(rows[r][1]);
        if (n < 2 || n > degree) continue;
        index[KO_GRA_row_index(n, m)] = r;
    }
    return index;
}

ko_legendre_rec *KO_GRA_precompute(long degree) {
    if (degree < 0 || degree > kMaxDegree) return nullptr;
    const long n = legendre_size(degree);
    auto *rec = static_cast<ko_legendre_rec *>(gravity_calloc(1, sizeof(ko_legendre_rec)));
    if (!rec || !(rec->a = static_cast<double *>(gravity_calloc(n, sizeof(double)))) ||
        !(rec->b = static_cast<double *>(gravity_calloc(n, sizeof(double)))) ||
        !(rec->g = KO_GRA_matAlloc(n, n)) || !(rec->f = KO_GRA_matAlloc(n, n)) ||
        !(rec->s = KO_GRA_matAlloc(n, n))) {
        free_legendre(rec, degree);
        return nullptr;
    }
    for (long i = 2; i <= degree; ++i) {
        const double di = static_cast<double>(i);
        rec->a[i] = std::sqrt((2 * di + 1) * (2 * di - 1)) / di;
        rec->b[i] = std::sqrt((2 * di + 1) / (2 * di - 3)) * (di - 1) / di;
        for (long j = 0; j < i; ++j) {
            const double dj = static_cast<double>(j);
            rec->g[i][j] = std::sqrt((2 * di + 1) * (di + dj - 1) * (di - dj - 1) /
                                     ((di + dj) * (di - dj) * (2 * di - 3)));
            rec->f[i][j] = std::sqrt((2 * di - 1) * (2 * di + 1) / ((di + dj) * (di - dj)));
        }
        rec->s[i][0] = std::sqrt(di * (di + 1) / 2);
        for (long j = 1; j <= i; ++j) {
            const double dj = static_cast<double>(j);
            rec->s[i][j] = std::sqrt((di - dj) * (di + dj + 1));
        }
    }
    return rec;
}

double **KO_GRA_initPnm(long degree) {
    return init_pnm(degree, false);
}

double **KO_GRA_initPnmNorm(long degree) {
    return init_pnm(degree, true);
}

long KO_GRA_check_index(const ko_gravity_model *model, long degree, long order) {
    if (!model || !model->coef || !model->index || !model->pnm || degree < 0 || order < 0 ||
        degree > model->degree || (model->normalised && !model->legendre))
        return -1;
    return rows_indexed(*model, degree, order) ? 0 : -1;
}

long KO_GRA_fastGInit(const char *path, long degree, long order, ko_gravity_model *model) {
    if (!model) return -1;
    KO_Free_gravity_model(model);
    short normalised = 0;
    int n_rows = 0, status = 0;
    const int n = static_cast<int>(std::clamp(degree, 0L, static_cast<long>(INT_MAX)));
    const int m = static_cast<int>(std::clamp(order, 0L, static_cast<long>(INT_MAX)));
    double **rows =
        path ? KD_Load_gravity_coefficients(path, n, m, &normalised, &n_rows, &status) : nullptr;
    if (!rows) return fail_init(model, "Function <%s>: Failed loading of gravity model\n");
    model->coef = rows;
    model->n_rows = n_rows;
    model->normalised = normalised;

    constexpr const char *kIndexing = "Function <%s>: Failed indexing of gravity model file\n";
    /* The field needs k(N, M) + 1 rows: a file with fewer cannot hold it, and a
     * degree far above the file's is refused before its index is allocated. */
    if (degree < 0 || order < 0 || degree > kMaxDegree ||
        (degree >= 2 && KO_GRA_row_index(degree, std::min(order, degree)) >= n_rows))
        return fail_init(model, kIndexing);
    model->index = KO_GRA_modelIndex(rows, n_rows, degree);
    if (!model->index) return fail_init(model, kIndexing);
    model->n_index = KO_GRA_index_size(degree);
    model->degree = degree;
    if (!rows_indexed(*model, degree, order)) return fail_init(model, kIndexing);

    model->legendre = KO_GRA_precompute(degree);
    if (!model->legendre) return fail_init(model, "Function <%s>: Pre-computation failed\n");
    if (normalised) {
        model->pnm = KO_GRA_initPnmNorm(degree);
        if (!model->pnm)
            return fail_init(model, "Function <%s>: Error while computing normalised derived "
                                    "Legendre functions\n");
    } else {
        model->pnm = KO_GRA_initPnm(degree);
        if (!model->pnm)
            return fail_init(model,
                             "Function <%s>: Error while computing derived Legendre functions\n");
    }
    return 0;
}

long KO_GRA_fastGFree(long, long, ko_gravity_model *model) {
    if (model) KO_Free_gravity_model(model);
    return 0;
}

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
    dst->n_index = src->n_index;
    if (made && src->index) made = (dst->index = copy_vector(src->index, src->n_index)) != nullptr;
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
