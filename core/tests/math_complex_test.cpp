// Complex arithmetic.
#include "kl_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Points in every quadrant, on both axes and of very different sizes.
const kl_complex kPoints[] = {{3.0, 4.0},      {-3.0, 4.0},    {-3.0, -4.0}, {3.0, -4.0},
                              {0.0, 2.0},      {0.0, -2.0},    {-5.0, 0.0},  {7.0, 0.0},
                              {1e-150, 1e150}, {-2e200, 1e-3}, {0.25, -1e-8}};

double rel(double got, double want) {
    return std::fabs(got - want) / std::fmax(std::fabs(want), 1e-300);
}

TEST(MathComplex, SquareRootSquaresBackAndIsPrincipal) {
    // (sqrt z)^2 = z to a few ulps (1e-15) relative to |z|, with a real part >= 0.
    for (const kl_complex &z : kPoints) {
        const kl_complex r = KL_csqrt(z);
        const kl_complex sq = KL_cmul(r, r);
        const double size = KL_cabs(z);
        EXPECT_LE(std::fabs(sq.re - z.re) / size, 1e-15) << z.re << " " << z.im;
        EXPECT_LE(std::fabs(sq.im - z.im) / size, 1e-15) << z.re << " " << z.im;
        EXPECT_GE(r.re, 0.0) << z.re << " " << z.im;
    }
    const kl_complex a = KL_csqrt(KL_complex(-4.0, 0.0));
    EXPECT_EQ(a.re, 0.0);
    EXPECT_EQ(a.im, 2.0);
    // Just below the negative real axis the root is on the other side.
    EXPECT_EQ(KL_csqrt(KL_complex(-4.0, -1e-300)).im, -2.0);
    const kl_complex b = KL_csqrt(KL_complex(0.0, 2.0));
    EXPECT_NEAR(b.re, 1.0, 1e-15);
    EXPECT_NEAR(b.im, 1.0, 1e-15);
    const kl_complex z = KL_csqrt(KL_complex(0.0, 0.0));
    EXPECT_EQ(z.re, 0.0);
    EXPECT_EQ(z.im, 0.0);
}

TEST(MathComplex, DivisionUndoesMultiplication) {
    for (const kl_complex &a : kPoints)
        for (const kl_complex &b : kPoints) {
            if (KL_cabs(a) * KL_cabs(b) > 1e300 || KL_cabs(a) * KL_cabs(b) < 1e-300) continue;
            const kl_complex q = KL_cdiv(KL_cmul(a, b), b);
            EXPECT_LE(std::fabs(q.re - a.re) / KL_cabs(a), 1e-15);
            EXPECT_LE(std::fabs(q.im - a.im) / KL_cabs(a), 1e-15);
        }
    const kl_complex q = KL_cdiv(KL_complex(1.0, 0.0), KL_complex(0.0, 1.0));
    EXPECT_EQ(q.re, 0.0);
    EXPECT_EQ(q.im, -1.0);
    // Scaling by the larger part keeps huge divisors finite.
    const kl_complex h = KL_cdiv(KL_complex(1e300, 1e300), KL_complex(1e300, 1e300));
    EXPECT_DOUBLE_EQ(h.re, 1.0);
    EXPECT_EQ(h.im, 0.0);
}

TEST(MathComplex, ModulusConjugateAndSums) {
    EXPECT_DOUBLE_EQ(KL_cabs(KL_complex(3e200, 4e200)), 5e200) << "no overflow";
    EXPECT_EQ(KL_cabs(KL_complex(-3.0, 4.0)), 5.0);
    EXPECT_EQ(KL_cabs(KL_complex(0.0, -2.0)), 2.0);
    EXPECT_EQ(KL_cabs(KL_complex(-7.0, 0.0)), 7.0);
    for (const kl_complex &z : kPoints) {
        if (KL_cabs(z) > 1e150) continue;
        // z conj(z) = |z|^2, real.
        const kl_complex p = KL_cmul(z, KL_conjg(z));
        EXPECT_LE(rel(p.re, KL_cabs(z) * KL_cabs(z)), 1e-15);
        EXPECT_EQ(p.im, 0.0);
        // (z + w) - w = z for w exactly representable sums.
        const kl_complex w = KL_complex(0.5, -0.25);
        const kl_complex back = KL_csub(KL_cadd(z, w), w);
        EXPECT_NEAR(back.re, z.re, 1e-15 * std::fmax(1.0, KL_cabs(z)));
        EXPECT_NEAR(back.im, z.im, 1e-15 * std::fmax(1.0, KL_cabs(z)));
        const kl_complex two = KL_rcmul(2.0, z);
        EXPECT_EQ(two.re, 2.0 * z.re);
        EXPECT_EQ(two.im, 2.0 * z.im);
    }
}

} // namespace
