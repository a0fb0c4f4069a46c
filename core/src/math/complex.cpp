/* Complex arithmetic for the quartic solver's resolvent, with the overflow-safe
 * division, modulus and square root of Press et al., Numerical Recipes, app. C. */
#include "kl_math.h"

#include <cmath>

extern "C" {

// Passes complex numbers by value as re/im pairs, so no function here alters its arguments or
// keeps state. Division, modulus and square root work with the ratio of the smaller part to the
// larger, which avoids squaring large parts directly.
kl_complex KL_complex(double re, double im) {
    return kl_complex{re, im};
}

kl_complex KL_cadd(kl_complex a, kl_complex b) {
    return kl_complex{a.re + b.re, a.im + b.im};
}

kl_complex KL_csub(kl_complex a, kl_complex b) {
    return kl_complex{a.re - b.re, a.im - b.im};
}

kl_complex KL_cmul(kl_complex a, kl_complex b) {
    return kl_complex{a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}

kl_complex KL_rcmul(double x, kl_complex a) {
    return kl_complex{x * a.re, x * a.im};
}

kl_complex KL_conjg(kl_complex a) {
    return kl_complex{a.re, -a.im};
}

/* Division by (0, 0) is not guarded: the parts come out non-finite. */
kl_complex KL_cdiv(kl_complex a, kl_complex b) {
    // Dividing by the larger part of b keeps |r| at most 1.
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re;
        const double den = b.re + r * b.im;
        return kl_complex{(a.re + r * a.im) / den, (a.im - r * a.re) / den};
    }
    const double r = b.re / b.im;
    const double den = b.im + r * b.re;
    return kl_complex{(a.re * r + a.im) / den, (a.im * r - a.re) / den};
}

// For 3 + 4i, t = 0.75 and the result is 4 * 1.25 = 5. The zero tests also prevent 0/0.
double KL_cabs(kl_complex z) {
    const double x = std::fabs(z.re);
    const double y = std::fabs(z.im);
    if (x == 0.0) return y;
    if (y == 0.0) return x;
    if (x > y) {
        const double t = y / x;
        return x * std::sqrt(1.0 + t * t);
    }
    const double t = x / y;
    return y * std::sqrt(1.0 + t * t);
}

// Computes the larger part of the root as w and gets the other by dividing z.im by twice it,
// avoiding cancellation. The zero case returns early because w would be 0.
kl_complex KL_csqrt(kl_complex z) {
    if (z.re == 0.0 && z.im == 0.0) return kl_complex{0.0, 0.0};
    const double x = std::fabs(z.re);
    const double y = std::fabs(z.im);
    double w;
    if (x >= y) {
        const double r = y / x;
        w = std::sqrt(x) * std::sqrt(0.5 * (1.0 + std::sqrt(1.0 + r * r)));
    } else {
        const double r = x / y;
        w = std::sqrt(y) * std::sqrt(0.5 * (r + std::sqrt(1.0 + r * r)));
    }
    if (z.re >= 0.0) return kl_complex{w, z.im / (2.0 * w)};
    // The imaginary part takes the sign of z.im, keeping the real part non-negative: -3 - 4i gives
    // w = 2 and the root 1 - 2i.
    const double im = (z.im >= 0.0) ? w : -w;
    return kl_complex{z.im / (2.0 * im), im};
}

} // extern "C"
