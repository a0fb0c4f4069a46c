/* Sine and cosine of the large angles of the frame rotations (fundamental
 * arguments of the nutation, sidereal angles), shared by the series and the
 * rotations so that both turn by the same values. */
#ifndef KL_FRAMES_SIN_COS_H
#define KL_FRAMES_SIN_COS_H

#include <cmath>

namespace kelvo::frames {

/* sin a and cos a of an angle below 1e5 rad in magnitude (the library's beyond): a less
 * the nearest multiple q of pi/2 (Cody and Waite: pi/2 as a 33-bit head, whose
 * multiples below 2^20 are exact, and a tail; the reduction is closer than one
 * to [0, 2 pi) with a rounded 2 pi), then the Taylor series of sin to r^17 and
 * of cos to r^18 on |r| <= pi/4, whose first terms left out are below 1e-17 of
 * the result; q mod 4 picks and signs the pair without a branch. Within an ulp
 * of the correctly rounded values, in a fraction of the time of the library's
 * sin and cos, which take their long path past 0.86 rad. */
inline void sin_cos_of(double a, double &s, double &c) {
    if (!(std::fabs(a) < 1e5)) {
        s = std::sin(a);
        c = std::cos(a);
        return;
    }
    constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
    constexpr double kPio2Head = 0x1.921fb54400000p+0; /* 33 bits */
    constexpr double kPio2Tail = 0x1.0b4611a626331p-34;
    constexpr double kRound = 0x1.8p52; /* adding it rounds to an integer */
    const double q = (a * kTwoOverPi + kRound) - kRound;
    const double r = (a - q * kPio2Head) - q * kPio2Tail;
    /* Estrin's scheme in z = r^2: the products of the two series run side by
     * side rather than in one chain of dependent steps. */
    const double z = r * r, z2 = z * z, z4 = z2 * z2;
    auto series = [z, z2, z4](const double(&k)[8]) {
        return ((k[0] + k[1] * z) + (k[2] + k[3] * z) * z2) +
               ((k[4] + k[5] * z) + (k[6] + k[7] * z) * z2) * z4;
    };
    /* (sin r - r) / r^3 and ((1 - cos r) / r^2 - 1/2) / -r^2: 1/k! with signs */
    static constexpr double kSin[8] = {
        -1.0 / 6,        1.0 / 120,        -1.0 / 5040,          1.0 / 362880,
        -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000, 1.0 / 355687428096000};
    static constexpr double kCos[8] = {
        1.0 / 24,        -1.0 / 720,         1.0 / 40320,          -1.0 / 3628800,
        1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000, -1.0 / 6402373705728000};
    const double sr = r + r * z * series(kSin);
    const double cr = 1.0 - z * (0.5 - z * series(kCos));
    static constexpr double kSinSign[4] = {1.0, 1.0, -1.0, -1.0};
    static constexpr double kCosSign[4] = {1.0, -1.0, -1.0, 1.0};
    const int n = static_cast<int>(static_cast<long>(q) & 3);
    const double pair[2] = {sr, cr};
    s = kSinSign[n] * pair[n & 1];
    c = kCosSign[n] * pair[(n & 1) ^ 1];
}

} // namespace kelvo::frames

#endif
