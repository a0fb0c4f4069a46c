/*
 * Numeric helpers of the core library: degree trigonometry and angle reduction,
 * vectors and matrices indexed from 1 (the vectors inside shared records) and
 * from 0 (the arrays of the public interface), LU decomposition, complex
 * arithmetic and closed-form real roots of polynomials of degree 1 to 4.
 * Only the polynomial solvers report through an error structure (kl_err.h); the
 * rest check no sizes and report nothing.
 */
#ifndef KL_MATH_H
#define KL_MATH_H

#include "kl_err.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Degree trigonometry and angle reduction ------------------------------ */

/* Conversion constants, each its own stored double (not reciprocals). */
#define KL_DEG2RAD 0.017453292519943295
#define KL_RAD2DEG 57.29577951308232
#define KL_PI 3.141592653589793
#define KL_TWO_PI 6.283185307179586

/* sin, cos of an angle in degrees. */
double KL_degsin(double deg);
double KL_degcos(double deg);
/* tan of the quotient of two angles in degrees, (a rad) / (b rad). */
double KL_degtan(double a, double b);
/* arc-sine, arc-cosine in degrees; an argument outside [-1, 1] is clamped after
 * a line on standard error. */
double KL_degasin(double x);
double KL_degacos(double x);
/* atan2(y, x) in degrees, in [-180, 180]. */
double KL_degatan2(double y, double x);
/* degrees to radians and back. */
double KL_to_rad(double deg);
double KL_to_deg(double rad);
/* Angle in radians reduced to [0, 2 pi); NaN for a non-finite angle. */
double KL_to_2pi(double rad);
/* Angle in radians reduced to [-pi, pi). */
double KL_to_pi(double rad);
/* Angle in degrees reduced to [0, 360) and [-180, 180), through radians. */
double KL_to_360(double deg);
double KL_to_180(double deg);

/* ---- Vectors and matrices indexed from 1 ---------------------------------- */

/* Vector usable at v[nl..nh] (one spare element before v[nl]); NULL when the
 * storage cannot be obtained or nh < nl - 1. Release with the same nl. */
double *KL_dvector(int32_t nl, int32_t nh);
void KL_free_dvector(double *v, int32_t nl);
int32_t *KL_ivector(int32_t nl, int32_t nh);
void KL_free_ivector(int32_t *v, int32_t nl);
/* Vector usable at v[1..n]. */
double *KL_double_vector(int32_t n);
void KL_free_double_vector(double *v);
/* Matrix usable at m[nrl..nrh][ncl..nch], rows back to back in one block; NULL
 * when the storage cannot be obtained or the matrix would be empty. Release
 * with the same nrl, ncl. */
double **KL_dmatrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);
void KL_free_dmatrix(double **m, int32_t nrl, int32_t ncl);
/* Matrix usable at m[1..n][1..m]. */
double **KL_double_matrix(int32_t n, int32_t m);
void KL_free_double_matrix(double **matrix);

/* Element-wise c = a + b, a - b, a s, a over elements 1..n (may work in place). */
void KL_dvadd(const double *a, int32_t n, const double *b, double *c);
void KL_dvsub(const double *a, int32_t n, const double *b, double *c);
void KL_dvsmy(const double *a, int32_t n, double s, double *c);
void KL_dvcopy(const double *a, int32_t n, double *c);
/* Dot product over elements 1..n. */
double KL_dvdot(const double *a, int32_t n, const double *b);
/* Magnitude; a sum of squares of 1e-20 or less is returned itself, unrooted. */
double KL_dvmag(const double *a, int32_t n);
/* Normalises a in place (only when its sum of squares exceeds 1e-20) and
 * returns its magnitude by the rule of KL_dvmag. */
double KL_dvnorm(double *a, int32_t n);
/* c = a x b over elements 1..3; c must not be an input. */
void KL_threedim_dvmult(const double *a, const double *b, double *c);
/* c[nra][ncb] = a[nra][nca] b[nca][ncb]; c must not be an input. */
void KL_dmmult(double **a, int32_t nra, int32_t nca, double **b, int32_t ncb, double **c);
/* c[nr] = a[nr][nc] v[nc]; c must not be v. */
void KL_dmvmult(double **a, int32_t nr, int32_t nc, const double *v, double *c);
/* c[m] = v[n] a[n][m] (row vector times matrix); c must not be v. */
void KL_dvmmult(const double *v, int32_t n, double **a, int32_t m, double *c);
void KL_dmadd(double **a, int32_t nr, int32_t nc, double **b, double **c);
void KL_dmsub(double **a, int32_t nr, int32_t nc, double **b, double **c);
void KL_dmsmy(double **a, int32_t nr, int32_t nc, double s, double **c);
/* b[nc][nr] = transpose of a[nr][nc]; b must not be a. */
void KL_dmtranspose(double **a, int32_t nr, int32_t nc, double **b);
void KL_dmcopy(double **a, int32_t nr, int32_t nc, double **b);
/* Determinant of a[1..3][1..3], expanded along the first row. */
double KL_threedim_dmdet(double **a);

/* ---- Vectors and matrices indexed from 0 ---------------------------------- */

void KL_add_vv(const double *a, int32_t n, const double *b, double *c);
void KL_sub_vv(const double *a, int32_t n, const double *b, double *c);
/* c = s a (the scalar first). */
void KL_mult_ev(double s, int32_t n, const double *a, double *c);
void KL_copy_vv(const double *a, int32_t n, double *c);
double KL_dot_vv(const double *a, int32_t n, const double *b);
/* Magnitude and in-place normalisation, with the 1e-20 rule of KL_dvmag. */
double KL_modulus(const double *a, int32_t n);
double KL_norm(double *a, int32_t n);
/* c = a x b; c must not be an input. */
void KL_mult3_vv(const double *a, const double *b, double *c);

/* 3 by 3 matrices: nine doubles in row order, element (i, j) at 3 i + j. */
void KL_add3_mm(const double *a, const double *b, double *c);
void KL_sub3_mm(const double *a, const double *b, double *c);
/* c = a b; c must not be an input. */
void KL_mult3_mm(const double *a, const double *b, double *c);
/* c = m v (column vector); c must not be v. */
void KL_mult3_mv(const double *m, const double *v, double *c);
/* c = v m (row vector times matrix, matrix first); c must not be v. */
void KL_mult3_vm(const double *m, const double *v, double *c);
/* c = m s (matrix first). */
void KL_mult3_em(const double *m, double s, double *c);
void KL_copy3_m(const double *a, double *c);
void KL_transpose3_m(const double *a, double *c);
double KL_det3_m(const double *m);
/* c = inverse of m by Gauss-Jordan; 0, or -1 for a zero or non-finite pivot
 * (c then holds partial results). */
long KL_inverse3_m(const double *m, double *c);
/* x = M^-1 s and its first and second time derivatives for a constant s, from
 * differentiating M x = s twice. 0, or -1 when M cannot be inverted (outputs
 * untouched). */
long KL_inverse3_rot(const double *M, const double *Mdot, const double *Mddot, const double *s,
                     double *x, double *xdot, double *xddot);
/* 1 when the rows of m are orthonormal: squared lengths within 1e-6 of 1 and
 * mutual dot products within 1e-6 of 0; else 0. */
long KL_check_orthonormal(const double *m);

/* General matrices given as arrays of row pointers. */
void KL_mult_mm(double **a, int32_t nra, int32_t nca, double **b, int32_t ncb, double **c);
void KL_mult_mv(double **a, int32_t nr, int32_t nc, const double *v, double *c);
void KL_transpose_m(double **a, int32_t nr, int32_t nc, double **b);
void KL_identity_m(int32_t nr, int32_t nc, double **m);
/* c = inverse of a (nr rows of nc) by Gauss-Jordan on a private copy; 0, or -1
 * for a zero or non-finite pivot or when work storage cannot be obtained. */
long KL_inverse_m(double **a, int32_t nr, int32_t nc, double **c);
/* Reduces a to the identity by Gauss-Jordan with partial pivoting, applying the
 * same row operations to b; w is a work row of nc doubles. 0, or -1 for a zero
 * or non-finite pivot (a and b keep partial results). */
long KL_gauss_jordan(double *w, double **a, int32_t nr, int32_t nc, double **b);

/* ---- LU decomposition on matrices indexed from 1 --------------------------- */

/* Crout LU with implicit (scaled) partial pivoting, in place; indx[1..n] gets the
 * row swapped in at each step and d the permutation parity (+1/-1). An exactly
 * zero pivot becomes 1e-20. -1 (a singular or non-finite matrix: a row of
 * zeros, a NaN or infinite element) with a left as it was. */
long KL_dmludcmp(double **a, int32_t n, int32_t *indx, double *d);
/* Solves in place with a decomposition of KL_dmludcmp: b (1..n) in, x out. */
void KL_dmlubksb(double **a, int32_t n, const int32_t *indx, double *b);
/* x[1..n] = solution of a x = b; a and b unchanged. 0, or -1 (x untouched) for a
 * matrix that KL_dmludcmp refuses or when storage cannot be obtained. */
long KL_dmsolve(double **a, int32_t n, double *b, double *x);
/* y = inverse of a, column by column; a unchanged. 0, or -1 as KL_dmsolve. */
long KL_dminv(double **a, int32_t n, double **y);
/* Determinant by LU; a unchanged. 0 for a matrix with a row of zeros, NaN for a
 * non-finite matrix or when storage cannot be obtained. */
double KL_dmdet(double **a, int32_t n);

/* ---- Complex arithmetic --------------------------------------------------- */

typedef struct {
    double re;
    double im;
} kl_complex;

kl_complex KL_complex(double re, double im);
kl_complex KL_cadd(kl_complex a, kl_complex b);
kl_complex KL_csub(kl_complex a, kl_complex b);
kl_complex KL_cmul(kl_complex a, kl_complex b);
/* x a for a real x. */
kl_complex KL_rcmul(double x, kl_complex a);
kl_complex KL_conjg(kl_complex a);
/* a / b, scaled by the larger part of b to avoid overflow (Smith's rule). */
kl_complex KL_cdiv(kl_complex a, kl_complex b);
/* |z| without intermediate overflow. */
double KL_cabs(kl_complex z);
/* Principal square root (real part >= 0; on the negative real axis the sign of
 * the imaginary part follows z.im). */
kl_complex KL_csqrt(kl_complex z);

/* ---- Polynomial real roots ------------------------------------------------ */

/* A polynomial: type 2; n_coef = degree + 1; coef one-based in ascending
 * powers, coef[1] the constant term, coef[n_coef] the leading coefficient. */
typedef struct {
    int32_t type;
    long n_coef;
    double *coef;
} kl_function_rec;

/* Real roots of a polynomial of 3 to 5 coefficients into sol[1..4], count in
 * *n; a zero leading coefficient lowers the degree. Polishes when polish is 1.
 * Status 0, +1 after a warning, -1 after an error (n = 0). */
long KL_Poly_Real_Roots(const kl_function_rec *fun, int32_t *n, double *sol, kl_err_struct *err,
                        double tol, int32_t polish);
/* Quadratic from coef[1..3]; the larger root first for a positive leading
 * coefficient; a zero leading coefficient is solved as linear. */
long KL_Poly2_Real_Root(const kl_function_rec *fun, int32_t *n, double *sol, kl_err_struct *err);
/* Cubic from coef[1..4] by Cardano, trigonometric form for three real roots
 * (listed largest, smallest, middle). */
long KL_Poly3_Real_Root(const kl_function_rec *fun, int32_t *n, double *sol, kl_err_struct *err);
/* Quartic from coef[1..5] by Ferrari's resolvent cubic, classified by the
 * coincidences of the two quadratic factors' roots (1e-15). */
long KL_Poly4_Real_Root(const kl_function_rec *fun, int32_t *n, double *sol, kl_err_struct *err);
/* Refines n cubic roots in place with the Taylor expansion about each estimate,
 * taking the expansion's real root of least magnitude as the correction. */
long KL_Poly3_Polished(const kl_function_rec *fun, int32_t n, double *sol, kl_err_struct *err,
                       double tol);
/* Refines n quartic roots in place by Newton's method (at most 100 steps). */
long KL_Poly4_Polished(const kl_function_rec *fun, int32_t n, double *sol, kl_err_struct *err,
                       double tol);
/* Refines n quartic roots with the quartic Taylor expansion; stops a root when
 * tol exceeds the signed correction. */
long KL_Poly4_Polished_2(const kl_function_rec *fun, int32_t n, double *sol, kl_err_struct *err,
                         double tol);

/* ---- Polynomial real roots with zero tolerances --------------------------- */

/* 1 when *x lies strictly within 1e-14 (KL_Poly_Is_Zero) or 1e-12
 * (KL_Poly_Is_Zero_Disc) of zero. */
int32_t KL_Poly_Is_Zero(const double *x);
int32_t KL_Poly_Is_Zero_Disc(const double *x);
/* a a - 4 b + 4 c and b b - 4 a: discriminant helpers of the depressed quartic. */
double KL_Poly4_Disc_R(double a, double b, double c);
double KL_Poly4_Disc_S(double a, double b);
/* As KL_Poly_Real_Roots, with the tolerance solvers below. */
long KL_Poly_Real_Roots_Range(const kl_function_rec *fun, int32_t *n, double *sol,
                              kl_err_struct *err, double tol, int32_t polish);
/* coef[2] x + coef[1] = 0; both near zero: n = 0, status 0. */
long KL_Poly1_Real_Root_Range(const double *coef, int32_t *n, double *sol, kl_err_struct *err);
/* Quadratic; a near-zero leading coefficient falls back to the linear equation. */
long KL_Poly2_Real_Root_Range(const double *coef, int32_t *n, double *sol, kl_err_struct *err);
/* Cubic by the depressed form, roots listed largest, middle, smallest. */
long KL_Poly3_Real_Root_Range(const double *coef, int32_t *n, double *sol, kl_err_struct *err);
/* Quartic by Ferrari on the depressed quartic; status 0 on every path without an
 * error, the classification warnings stay in err. */
long KL_Poly4_Real_Root_Range(const double *coef, int32_t *n, double *sol, kl_err_struct *err);
/* KL_Poly3_Polished with the tolerance cubic. */
long KL_Poly3_Polished_Range(const kl_function_rec *fun, int32_t n, double *sol, kl_err_struct *err,
                             double tol);

#ifdef __cplusplus
}
#endif

#endif
