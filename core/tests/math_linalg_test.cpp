// Vectors and matrices indexed from 1 and from 0, Gauss-Jordan inversion and LU.
#include "kl_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// A one-based n by n matrix from row-major values, released on scope exit.
struct Mat1 {
    int32_t n;
    double **m;
    Mat1(int32_t n_, std::initializer_list<double> v) : n(n_), m(KL_double_matrix(n_, n_)) {
        auto it = v.begin();
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j)
                m[i][j] = (it != v.end()) ? *it++ : 0.0;
    }
    ~Mat1() { KL_free_double_matrix(m); }
    Mat1(const Mat1 &) = delete;
    Mat1 &operator=(const Mat1 &) = delete;
    bool same_bits(const Mat1 &o) const {
        return std::memcmp(&m[1][1], &o.m[1][1], sizeof(double) * n * n) == 0;
    }
};

TEST(MathVectors1, AllocatorsHonourTheLowerIndex) {
    // A vector from 0 to 2 and a matrix over rows 0..2, columns -1..1: every
    // element is written and read back (the sanitizer build catches a layout
    // that strays out of its block), rows are back to back in one block.
    double *v = KL_dvector(0, 2);
    ASSERT_NE(v, nullptr);
    for (int i = 0; i <= 2; ++i)
        v[i] = i + 0.5;
    EXPECT_EQ(v[0] + v[1] + v[2], 4.5);
    KL_free_dvector(v, 0);

    int32_t *iv = KL_ivector(-3, 3);
    ASSERT_NE(iv, nullptr);
    for (int i = -3; i <= 3; ++i)
        iv[i] = i;
    EXPECT_EQ(iv[-3] + iv[3], 0);
    KL_free_ivector(iv, -3);

    double **m = KL_dmatrix(0, 2, -1, 1);
    ASSERT_NE(m, nullptr);
    for (int i = 0; i <= 2; ++i)
        for (int j = -1; j <= 1; ++j)
            m[i][j] = 10 * i + j;
    EXPECT_EQ(&m[1][-1], &m[0][1] + 1);
    EXPECT_EQ(&m[2][-1], &m[1][1] + 1);
    EXPECT_EQ(m[2][1], 21.0);
    KL_free_dmatrix(m, 0, -1);

    // Reversed ranges and impossible sizes give NULL rather than a bad block.
    EXPECT_EQ(KL_dvector(5, 1), nullptr);
    EXPECT_EQ(KL_dmatrix(1, 0, 1, 3), nullptr);
    KL_free_dvector(nullptr, 1);
    KL_free_dmatrix(nullptr, 1, 1);
}

TEST(MathVectors1, ImpossibleSizesAreReportedAsNull) {
    // 4e18 elements of 8 bytes overflow the byte count: the allocator says so
    // instead of handing out a short block.
    EXPECT_EQ(KL_dmatrix(1, 2000000000, 1, 2000000000), nullptr);
    EXPECT_EQ(KL_dmatrix(-2000000000, 2000000000, 1, 2000000000), nullptr);
    // 2^32 by 2^32 elements: the count wraps a 64-bit size_t to 0.
    EXPECT_EQ(KL_dmatrix(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX), nullptr);
    // Two rows ending at the largest index: the row set-up ends there.
    double **m = KL_dmatrix(INT32_MAX - 1, INT32_MAX, 1, 2);
    ASSERT_NE(m, nullptr);
    m[INT32_MAX - 1][1] = 1.0;
    m[INT32_MAX][2] = 4.0;
    EXPECT_EQ(&m[INT32_MAX][1], &m[INT32_MAX - 1][2] + 1);
    EXPECT_EQ(m[INT32_MAX - 1][1] + m[INT32_MAX][2], 5.0);
    KL_free_dmatrix(m, INT32_MAX - 1, 1);
}

TEST(MathVectors1, MagnitudeRuleAndNormalisation) {
    double a[4] = {0.0, 3.0, 4.0, 0.0};
    EXPECT_EQ(KL_dvnorm(a, 3), 5.0);
    EXPECT_DOUBLE_EQ(a[1], 0.6);
    EXPECT_DOUBLE_EQ(a[2], 0.8);
    EXPECT_EQ(a[3], 0.0);

    double z[4] = {0.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(KL_dvnorm(z, 3), 0.0);
    EXPECT_EQ(z[1], 0.0);

    // Below a sum of squares of 1e-20 the sum itself is the result.
    const double tiny[4] = {0.0, 1e-11, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(KL_dvmag(tiny, 3), 1e-22);
    double t2[4] = {0.0, 1e-11, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(KL_dvnorm(t2, 3), 1e-22);
    EXPECT_EQ(t2[1], 1e-11) << "left unnormalised";

    const double b[4] = {0.0, 1.0, 2.0, 2.0};
    EXPECT_EQ(KL_dvmag(b, 3), 3.0);
    EXPECT_EQ(KL_dvdot(b, 0, b), 0.0) << "an empty sum";
}

TEST(MathVectors1, ProductsAgainstHandValues) {
    const double a[4] = {0.0, 1.0, 2.0, 3.0};
    const double b[4] = {0.0, 4.0, 5.0, 6.0};
    double c[4];
    KL_threedim_dvmult(a, b, c);
    EXPECT_EQ(c[1], -3.0);
    EXPECT_EQ(c[2], 6.0);
    EXPECT_EQ(c[3], -3.0);
    EXPECT_EQ(KL_dvdot(a, 3, b), 32.0);

    double s[4];
    KL_dvadd(a, 3, b, s);
    KL_dvsub(s, 3, b, s); // in place
    KL_dvsmy(s, 3, 2.0, s);
    EXPECT_EQ(s[3], 6.0);

    // [[1 2 3] [4 5 6]] times [[7 8] [9 10] [11 12]] = [[58 64] [139 154]].
    double **A = KL_dmatrix(1, 2, 1, 3);
    double **B = KL_dmatrix(1, 3, 1, 2);
    double **C = KL_dmatrix(1, 2, 1, 2);
    double **T = KL_dmatrix(1, 3, 1, 2);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            A[i][j] = 3 * (i - 1) + j;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            B[i][j] = 6 + 2 * (i - 1) + j;
    KL_dmmult(A, 2, 3, B, 2, C);
    EXPECT_EQ(C[1][1], 58.0);
    EXPECT_EQ(C[1][2], 64.0);
    EXPECT_EQ(C[2][1], 139.0);
    EXPECT_EQ(C[2][2], 154.0);

    const double v[4] = {0.0, 1.0, 0.0, -1.0};
    double av[3];
    KL_dmvmult(A, 2, 3, v, av); // [1 - 3, 4 - 6]
    EXPECT_EQ(av[1], -2.0);
    EXPECT_EQ(av[2], -2.0);
    const double w[3] = {0.0, 1.0, -1.0};
    double wa[4];
    KL_dvmmult(w, 2, A, 3, wa); // row 1 minus row 2
    EXPECT_EQ(wa[1], -3.0);
    EXPECT_EQ(wa[3], -3.0);

    KL_dmtranspose(A, 2, 3, T);
    EXPECT_EQ(T[3][1], 3.0);
    EXPECT_EQ(T[1][2], 4.0);

    double **D = KL_dmatrix(1, 2, 1, 2);
    KL_dmcopy(C, 2, 2, D);
    KL_dmsub(D, 2, 2, C, D);
    KL_dmadd(D, 2, 2, C, D);
    KL_dmsmy(D, 2, 2, 0.5, D);
    EXPECT_EQ(D[2][2], 77.0);

    KL_free_dmatrix(A, 1, 1);
    KL_free_dmatrix(B, 1, 1);
    KL_free_dmatrix(C, 1, 1);
    KL_free_dmatrix(T, 1, 1);
    KL_free_dmatrix(D, 1, 1);

    Mat1 m3(3, {4, 3, 2, 1, 3, 1, 2, 1, 5}); // 4 (15 - 1) - 3 (5 - 2) + 2 (1 - 6) = 37
    EXPECT_DOUBLE_EQ(KL_threedim_dmdet(m3.m), 37.0);
}

TEST(MathVectors0, VectorAndThreeByThreeOperations) {
    const double a[3] = {1.0, 2.0, 3.0}, b[3] = {4.0, 5.0, 6.0};
    double c[3];
    KL_mult3_vv(a, b, c);
    EXPECT_EQ(c[0], -3.0);
    EXPECT_EQ(c[1], 6.0);
    EXPECT_EQ(c[2], -3.0);
    EXPECT_EQ(KL_dot_vv(a, 3, b), 32.0);
    KL_add_vv(a, 3, b, c);
    KL_sub_vv(c, 3, a, c);
    KL_mult_ev(0.5, 3, c, c);
    EXPECT_EQ(c[2], 3.0);
    double n[3] = {0.0, 3.0, 4.0};
    EXPECT_EQ(KL_norm(n, 3), 5.0);
    EXPECT_DOUBLE_EQ(n[2], 0.8);
    double z[3] = {0.0, 0.0, 0.0};
    EXPECT_EQ(KL_norm(z, 3), 0.0);
    EXPECT_EQ(z[0], 0.0);
    const double tiny[2] = {1e-11, 0.0};
    EXPECT_DOUBLE_EQ(KL_modulus(tiny, 2), 1e-22);

    // A quarter turn about z: (1, 0, 0) goes to (0, 1, 0); as a row vector
    // times the matrix it goes to (0, -1, 0).
    const double rz[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    const double x[3] = {1, 0, 0};
    double y[3];
    KL_mult3_mv(rz, x, y);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(y[1], 1.0);
    KL_mult3_vm(rz, x, y);
    EXPECT_EQ(y[1], -1.0);
    double rt[9], prod[9];
    KL_transpose3_m(rz, rt);
    KL_mult3_mm(rz, rt, prod);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(prod[i], (i % 4 == 0) ? 1.0 : 0.0) << i;
    double s[9];
    KL_add3_mm(rz, rz, s);
    KL_sub3_mm(s, rz, s);
    KL_mult3_em(s, 3.0, s);
    EXPECT_EQ(s[1], -3.0);
    KL_copy3_m(s, prod);
    EXPECT_EQ(prod[3], 3.0);
    const double m[9] = {4, 3, 2, 1, 3, 1, 2, 1, 5};
    EXPECT_DOUBLE_EQ(KL_det3_m(m), 37.0);
}

// m times c, compared with the identity.
void expect_inverse3(const double *m, const double *c, double tol) {
    double p[9];
    KL_mult3_mm(m, c, p);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(p[i], (i % 4 == 0) ? 1.0 : 0.0, tol) << i;
}

TEST(MathVectors0, GaussJordanInversion) {
    const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double c[9];
    EXPECT_EQ(KL_inverse3_m(id, c), 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(c[i], id[i]);

    const double diag[9] = {2, 0, 0, 0, 4, 0, 0, 0, 8};
    EXPECT_EQ(KL_inverse3_m(diag, c), 0);
    EXPECT_EQ(c[0], 0.5);
    EXPECT_EQ(c[4], 0.25);
    EXPECT_EQ(c[8], 0.125);

    // A well-conditioned full matrix needing row interchanges (zero first pivot).
    const double m[9] = {0, 2, 1, 3, 1, -1, 1, 4, 2};
    double keep[9];
    std::memcpy(keep, m, sizeof keep);
    EXPECT_EQ(KL_inverse3_m(m, c), 0);
    expect_inverse3(m, c, 1e-14);
    EXPECT_EQ(std::memcmp(keep, m, sizeof keep), 0) << "input untouched";

    const double zero_row[9] = {1, 2, 3, 0, 0, 0, 4, 5, 6};
    EXPECT_EQ(KL_inverse3_m(zero_row, c), -1);
    const double nan_m[9] = {1, 0, 0, 0, std::nan(""), 0, 0, 0, 1};
    EXPECT_EQ(KL_inverse3_m(nan_m, c), -1) << "a NaN pivot is not a success";

    // General 4 by 4 through row pointers.
    double a4[4][4] = {{4, 1, 0, 2}, {1, 5, 1, 0}, {0, 1, 6, 1}, {2, 0, 1, 7}};
    double c4[4][4];
    double *ar[4] = {a4[0], a4[1], a4[2], a4[3]};
    double *cr[4] = {c4[0], c4[1], c4[2], c4[3]};
    EXPECT_EQ(KL_inverse_m(ar, 4, 4, cr), 0);
    double p4[4][4];
    double *pr[4] = {p4[0], p4[1], p4[2], p4[3]};
    KL_mult_mm(ar, 4, 4, cr, 4, pr);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(p4[i][j], i == j ? 1.0 : 0.0, 1e-14);
    double tr[4][4];
    double *trr[4] = {tr[0], tr[1], tr[2], tr[3]};
    KL_transpose_m(cr, 4, 4, trr);
    EXPECT_EQ(tr[1][0], c4[0][1]);
    const double v[4] = {1, 1, 1, 1};
    double av[4];
    KL_mult_mv(ar, 4, 4, v, av);
    EXPECT_EQ(av[3], 10.0);
}

TEST(MathVectors0, GaussJordanKeepsTheFirstOfEqualPivots) {
    // Candidates 3 and -3 in the first column of a singular matrix: with row 0
    // as pivot, the second matrix holds (1/3, 0) in row 0 when the elimination
    // stops at the zero second pivot; with row 1 it would hold (0, -1/3).
    double a[2][2] = {{3, 1}, {-3, -1}};
    double b[2][2] = {{1, 0}, {0, 1}};
    double w[2];
    double *ar[2] = {a[0], a[1]};
    double *br[2] = {b[0], b[1]};
    EXPECT_EQ(KL_gauss_jordan(w, ar, 2, 2, br), -1);
    EXPECT_DOUBLE_EQ(b[0][0], 1.0 / 3.0);
    EXPECT_EQ(b[0][1], 0.0);
}

TEST(MathVectors0, OrthonormalityTest) {
    const double c = std::cos(0.7), s = std::sin(0.7);
    struct Case {
        const char *what;
        double m[9];
        long want;
    };
    const Case cases[] = {
        {"rotation", {c, -s, 0, s, c, 0, 0, 0, 1}, 1},
        {"rotation with 1e-8 rounding", {c + 1e-8, -s, 1e-8, s, c - 1e-8, 0, 0, 1e-8, 1}, 1},
        {"a row of length 1.001", {1.001, 0, 0, 0, 1, 0, 0, 0, 1}, 0},
        {"rows of unit length, not orthogonal", {1, 0, 0, 0.6, 0.8, 0, 0, 0, 1}, 0},
        {"NaN", {1, 0, 0, 0, std::nan(""), 0, 0, 0, 1}, 0},
    };
    for (const Case &k : cases)
        EXPECT_EQ(KL_check_orthonormal(k.m), k.want) << k.what;
}

// A rotation about z by w t, and its first and second derivatives in t.
void rot_z(double w, double t, int order, double *m) {
    const double c = std::cos(w * t), s = std::sin(w * t);
    const double base[3][9] = {{c, -s, 0, s, c, 0, 0, 0, 1},
                               {-w * s, -w * c, 0, w * c, -w * s, 0, 0, 0, 0},
                               {-w * w * c, w * w * s, 0, -w * w * s, -w * w * c, 0, 0, 0, 0}};
    std::memcpy(m, base[order], 9 * sizeof(double));
}

TEST(MathVectors0, InverseWithDerivativesMatchesFiniteDifferences) {
    // x(t) solves M(t) x = s for a rotation M, so x(t) = M(t)^T s; its
    // derivatives are taken by central differences with step 1e-4 (truncation
    // ~1e-9, rounding ~1e-12).
    const double w = 0.9, t = 0.4, h = 1e-4;
    const double s[3] = {1.0, -2.0, 0.5};
    double M[9], Md[9], Mdd[9];
    rot_z(w, t, 0, M);
    rot_z(w, t, 1, Md);
    rot_z(w, t, 2, Mdd);
    double x[3], xd[3], xdd[3];
    ASSERT_EQ(KL_inverse3_rot(M, Md, Mdd, s, x, xd, xdd), 0);
    double xt[3][3];
    for (int k = 0; k < 3; ++k) {
        double Mk[9], MkT[9];
        rot_z(w, t + (k - 1) * h, 0, Mk);
        KL_transpose3_m(Mk, MkT);
        KL_mult3_mv(MkT, s, xt[k]);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(x[i], xt[1][i], 1e-15);
        EXPECT_NEAR(xd[i], (xt[2][i] - xt[0][i]) / (2 * h), 1e-8);
        EXPECT_NEAR(xdd[i], (xt[2][i] - 2 * xt[1][i] + xt[0][i]) / (h * h), 1e-6);
    }
    const double singular[9] = {1, 2, 3, 2, 4, 6, 0, 0, 1};
    double keep[3] = {7, 7, 7};
    EXPECT_EQ(KL_inverse3_rot(singular, Md, Mdd, s, keep, xd, xdd), -1);
    EXPECT_EQ(keep[0], 7.0) << "outputs untouched for a singular matrix";
}

TEST(MathLu, SolveInverseAndDeterminantMultiplyBack) {
    Mat1 a(4, {4, -2, 1, 0.5, -2, 6, 2, 1, 1, 2, 5, -1, 0.5, 1, -1, 3});
    Mat1 keep(4, {4, -2, 1, 0.5, -2, 6, 2, 1, 1, 2, 5, -1, 0.5, 1, -1, 3});
    // A right-hand side with leading zeros exercises the skipped forward terms.
    double b[5] = {0.0, 0.0, 0.0, 1.0, -2.0};
    const double bkeep[5] = {0.0, 0.0, 0.0, 1.0, -2.0};
    double x[5] = {0, 0, 0, 0, 0};
    ASSERT_EQ(KL_dmsolve(a.m, 4, b, x), 0);
    for (int i = 1; i <= 4; ++i) {
        double s = 0.0;
        for (int j = 1; j <= 4; ++j)
            s += keep.m[i][j] * x[j];
        EXPECT_NEAR(s, bkeep[i], 1e-14) << i;
    }
    EXPECT_TRUE(a.same_bits(keep)) << "a bit for bit as it was";
    EXPECT_EQ(std::memcmp(b, bkeep, sizeof b), 0) << "b bit for bit as it was";

    Mat1 y(4, {});
    ASSERT_EQ(KL_dminv(a.m, 4, y.m), 0);
    Mat1 p(4, {});
    KL_dmmult(keep.m, 4, 4, y.m, 4, p.m);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            EXPECT_NEAR(p.m[i][j], i == j ? 1.0 : 0.0, 1e-14);
    EXPECT_TRUE(a.same_bits(keep));

    // Against the cofactor expansion on 3 by 3 matrices.
    Mat1 m3(3, {0.3, -1.2, 2.0, 4.1, 0.2, -0.7, 1.5, 2.5, 0.9});
    EXPECT_NEAR(KL_dmdet(m3.m, 3), KL_threedim_dmdet(m3.m), 1e-13);
    Mat1 m3b(3, {4, 3, 2, 1, 3, 1, 2, 1, 5});
    EXPECT_NEAR(KL_dmdet(m3b.m, 3), 37.0, 1e-13);
    Mat1 swap2(2, {0, 1, 1, 0});
    EXPECT_EQ(KL_dmdet(swap2.m, 2), -1.0);
    Mat1 id3(3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    EXPECT_EQ(KL_dmdet(id3.m, 3), 1.0);
}

TEST(MathLu, PivotingParityAndTies) {
    // Equal scaled sizes in the first column (2/2 and 2/2): the lower row wins,
    // one interchange, parity -1; det = 2 (-1) - 1 (2) = -4.
    Mat1 a(2, {2, 1, 2, -1});
    int32_t indx[3] = {0, 0, 0};
    double d = 0.0;
    ASSERT_EQ(KL_dmludcmp(a.m, 2, indx, &d), 0);
    EXPECT_EQ(indx[1], 2);
    EXPECT_EQ(d, -1.0);
    EXPECT_DOUBLE_EQ(d * a.m[1][1] * a.m[2][2], -4.0);
    // An exactly singular matrix with no zero row gives a tiny determinant
    // (the zero pivot becomes 1e-20), not a failure.
    Mat1 s(2, {1, 1, 1, 1});
    EXPECT_LT(std::fabs(KL_dmdet(s.m, 2)), 1e-15);
}

TEST(MathLu, ZeroRowsAndNonFiniteElementsAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *what;
        std::initializer_list<double> v;
        bool det_is_zero; // else NaN
    };
    const Case cases[] = {
        {"a row of zeros", {1, 2, 3, 0, 0, 0, 4, 5, 7}, true},
        {"a row of zeros first", {0, 0, 0, 1, 2, 3, 4, 5, 7}, true},
        {"a NaN", {1, 2, 3, 4, nan, 6, 7, 8, 10}, false},
        {"an infinity", {1, 2, 3, 4, 5, 6, inf, 8, 10}, false},
    };
    for (const Case &c : cases) {
        Mat1 a(3, c.v);
        Mat1 keep(3, c.v);
        int32_t indx[4];
        double d;
        EXPECT_EQ(KL_dmludcmp(a.m, 3, indx, &d), -1) << c.what;
        EXPECT_TRUE(a.same_bits(keep)) << c.what;
        double b[4] = {0, 1, 2, 3};
        double x[4] = {9, 9, 9, 9};
        EXPECT_EQ(KL_dmsolve(a.m, 3, b, x), -1) << c.what;
        EXPECT_EQ(x[1], 9.0) << c.what << ": solution untouched";
        Mat1 y(3, {5});
        EXPECT_EQ(KL_dminv(a.m, 3, y.m), -1) << c.what;
        EXPECT_EQ(y.m[1][1], 5.0) << c.what << ": inverse untouched";
        const double det = KL_dmdet(a.m, 3);
        if (c.det_is_zero)
            EXPECT_EQ(det, 0.0) << c.what;
        else
            EXPECT_TRUE(std::isnan(det)) << c.what;
        EXPECT_TRUE(a.same_bits(keep)) << c.what;
    }
}

} // namespace
