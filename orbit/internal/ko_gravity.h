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
    long *index;               /* n_rows entries: index[KO_GRA_row_index(n, m)] = row of (n, m) */
    double **pnm;              /* KO_GRA_pnm_rows(N) rows of KO_GRA_pnm_cols(N): P[n][j] */
    ko_legendre_rec *legendre; /* recursion coefficients; owned */
    short normalised;          /* 1: fully normalised coefficients */
    long n_rows;               /* rows of coef and entries of index */
    long degree;               /* N that pnm and legendre were sized for */
} ko_gravity_model;

/* Entry of the row index holding degree n, order m: the rows of a complete
 * field from degree 2 follow each other by degree then order, so (2, 0) is 0. */
static inline long KO_GRA_row_index(long n, long m) {
    return n * (n + 1) / 2 + m - 3;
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
