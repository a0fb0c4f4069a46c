/*
 * The spherical-harmonic gravity model that a precise propagation id owns:
 * the coefficient rows read from the gravity file, their row index, the
 * recursion coefficients of the fully normalised derived Legendre functions
 * and the scratch matrix of those functions. Its tables are built by the
 * precise configuration and evaluated by the Cowell force model; this family
 * allocates, copies and frees them.
 */
#ifndef KO_GRAVITY_H
#define KO_GRAVITY_H

#ifdef __cplusplus
extern "C" {
#endif

/* Doubles of one coefficient row: n, m, C_nm, S_nm. */
#define KO_GRA_COEF_COLUMNS 4

/* Recursion coefficients of the normalised derived Legendre functions for a
 * field of degree N (entries below degree 2 are 0). */
typedef struct {
    double *a;  /* N + 1 doubles */
    double *b;  /* N + 1 doubles */
    double **g; /* (N + 1) x (N + 1) */
    double **f; /* (N + 1) x (N + 1) */
    double **s; /* (N + 1) x (N + 1) */
} ko_legendre_rec;

/* A gravity field truncated to degree N. Every table is owned and sized by the
 * counts kept beside it, so that the model is released and copied by what was
 * built, whatever becomes of the file or of the configuration afterwards; a
 * builder sets n_rows with coef and degree before the tables sized by it.
 * NULL tables are allowed (a model built only in part). */
typedef struct {
    double **coef;             /* n_rows rows of KO_GRA_COEF_COLUMNS, in file order */
    long *index;               /* n_index entries: index[KO_GRA_row_index(n, m)] = row of (n, m),
                                  -1 for a row that the file lacks */
    double **pnm;              /* KO_GRA_pnm_rows(N) rows of KO_GRA_pnm_cols(N): P[n][j] */
    ko_legendre_rec *legendre; /* recursion coefficients; owned */
    short normalised;          /* 1: fully normalised coefficients */
    long n_rows;               /* rows of coef */
    long n_index;              /* entries of index: KO_GRA_index_size(degree) */
    long degree;               /* N that index, pnm and legendre were sized for */
} ko_gravity_model;

/* Entry of the row index holding degree n, order m: the rows of a complete
 * field from degree 2 follow each other by degree then order, so (2, 0) is 0. */
static inline long KO_GRA_row_index(long n, long m) {
    return n * (n + 1) / 2 + m - 3;
}

/* Entries of the row index of a field of degree N: up to (N, N), none below
 * degree 2. */
static inline long KO_GRA_index_size(long degree) {
    return degree >= 2 ? KO_GRA_row_index(degree, degree) + 1 : 0;
}

/* Rows and columns of the derived Legendre matrix of degree N: the recursions
 * read two degrees back and two orders past the sectorial term. */
static inline long KO_GRA_pnm_rows(long degree) {
    return degree + 1 > 2 ? degree + 1 : 2;
}
static inline long KO_GRA_pnm_cols(long degree) {
    return degree + 3 > 4 ? degree + 3 : 4;
}

/* A rows x cols matrix of zeros as an array of row pointers, each row its own
 * calloc; NULL when any allocation fails (the rows made are released). */
double **KO_GRA_matAlloc(long rows, long cols);
/* Releases the first rows rows of a matrix, then the array; NULL is allowed.
 * Returns 0. */
long KO_GRA_matFree(long rows, double **matrix);

/* Loads the gravity file at path for a field of degree N and order M (the
 * order of the degree-N terms; lower degrees keep all theirs): the coefficient
 * rows, their index, the recursion coefficients and the derived Legendre
 * matrix, normalised or not as the file's coefficients are. The model's
 * previous content (an empty or a built model) is released first. 0, or -1
 * after printing why on the standard output, the model then empty: a file
 * that cannot be loaded, a row of negative degree or order or of order above
 * its degree, N or M negative, a row that the field needs absent, or memory. */
long KO_GRA_fastGInit(const char *path, long degree, long order, ko_gravity_model *model);
/* Releases the model by its kept counts (degree and order are not read). 0. */
long KO_GRA_fastGFree(long degree, long order, ko_gravity_model *model);

/* Row index of the rows of a field of degree N: KO_GRA_index_size(N) entries,
 * -1 where no row gives (n, m); rows above degree N, and of degree 0 and 1, are
 * not indexed (a later row of the same (n, m) wins). NULL when a row has a
 * degree or order that is negative or not finite, or an order above its
 * degree, or when memory runs out (then a line is printed). The degree is an
 * argument because the index is sized by the field, not by the file. */
long *KO_GRA_modelIndex(double **rows, long n_rows, long degree);
/* Recursion coefficients of the normalised derived Legendre functions up to
 * degree N, or NULL when memory runs out. */
ko_legendre_rec *KO_GRA_precompute(long degree);
/* The derived Legendre matrix of degree N with its constant entries, P[0][0] = 1
 * and the sectorial terms P[i][i] (unnormalised: (2i - 1)!!; normalised: the
 * fully normalised factors), zero elsewhere; NULL when memory runs out. */
double **KO_GRA_initPnm(long degree);
double **KO_GRA_initPnmNorm(long degree);

/* 0 when the model is built, N lies within the degree it was loaded for and
 * every row of the field (N, M) is indexed (orders above N at degree N are not
 * looked for); else -1. */
long KO_GRA_check_index(const ko_gravity_model *model, long degree, long order);

/* C_nm and S_nm of the row indexed for (n, m); the entry must be indexed. */
double KO_GRA_getCnm(long n, long m, double *const *rows, const long *index);
double KO_GRA_getSnm(long n, long m, double *const *rows, const long *index);

/* Derived Legendre functions P[n][j] = d^j P_n / du^j at u = sin(latitude), in
 * the matrix of KO_GRA_initPnm (KO_GRA_initPnmNorm for the fully normalised
 * ones, with the record of KO_GRA_precompute): rows below N whole, row N up
 * to order M + 1, which is what the sums read. Return 0. */
long KO_GRA_computePnm(long degree, long order, double **pnm, double u);
long KO_GRA_computePnmNorm(long degree, long order, double **pnm, double u,
                           const ko_legendre_rec *legendre);

/* Sums of degree n over orders 0 to mn of the potential's gradient, with the
 * complex powers (x + iy)^m of the position: sums[0], sums[1] the x and y
 * parts, sums[2] the radial part, sums[3] the part along u. legendre is given
 * for a normalised field and NULL otherwise. 0, or -1 when mn > n. */
long KO_GRA_getSumM(long n, long mn, double *const *rows, const long *index, double *const *pnm,
                    const ko_legendre_rec *legendre, const double pos[3], double r, double sums[4]);
/* The degree sums of 2 to N weighted by (R / r)^n (order M at degree N), and
 * sums[4] = sums[2] + z sums[3] / r. 0, or -1 when a degree sum fails. */
long KO_GRA_getSumN(long degree, long order, double *const *rows, const long *index,
                    double *const *pnm, const ko_legendre_rec *legendre, const double pos[3],
                    double r, double radius, double sums[5]);

/* Acceleration (m/s^2, Roraz-fixed) of the degree 2 to N part of the field at
 * the Roraz-fixed position pos (km), for a body of radius R (km) and GM
 * (km^3/s^2); the central term is not included. 0, or -1 when the model
 * cannot give (N, M) (KO_GRA_check_index), M > N or the position is the
 * centre or not finite. */
long KO_GRA_acceleration(ko_gravity_model *model, long degree, long order, const double pos[3],
                         double radius, double gm, double acc[3]);

/* Deep copy of src into dst, whose previous content is not read or released:
 * 0, or -1 when memory runs out, dst then left empty. */
long KO_Copy_gravity_model(const ko_gravity_model *src, ko_gravity_model *dst);
/* Releases every table of the model by its kept counts and empties it. */
void KO_Free_gravity_model(ko_gravity_model *model);

/* Test support: the next n allocations of this family succeed and every later
 * one fails, on the calling thread; n < 0 (the initial state) restores normal
 * allocation. */
void KO_GRA_fail_allocations_after(long n);

#ifdef __cplusplus
}
#endif

#endif
