/* Degree trigonometry and angle reduction. Public angles are degrees, rotations
 * and series work in radians; the degree reductions always go through radians. */
#include "kl_math.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

/* Whole-turn counts whose doubled value fits a 32-bit integer: the reduction
 * below keeps its integer arithmetic there and uses fmod beyond. */
constexpr double kMaxTurns = 1.0e9;

} // namespace

extern "C" {

double KL_degsin(double deg) {
    return std::sin(deg * KL_DEG2RAD);
}

double KL_degcos(double deg) {
    return std::cos(deg * KL_DEG2RAD);
}

double KL_degtan(double a, double b) {
    return std::tan((a * KL_DEG2RAD) / (b * KL_DEG2RAD));
}

double KL_degasin(double x) {
    if (x > 1.0) {
        std::fputs("ERROR in KL_degasin: arc-sine out of limits \n", stderr);
        x = 1.0;
    } else if (x < -1.0) {
        std::fputs("ERROR in KL_degasin: arc-sine out of limits \n", stderr);
        x = -1.0;
    }
    return std::asin(x) * KL_RAD2DEG;
}

double KL_degacos(double x) {
    if (x > 1.0) {
        std::fputs("ERROR in KL_degacos: arc-cosine out of limits \n", stderr);
        x = 1.0;
    } else if (x < -1.0) {
        std::fputs("ERROR in KL_degacos: arc-cosine out of limits \n", stderr);
        x = -1.0;
    }
    return std::acos(x) * KL_RAD2DEG;
}

double KL_degatan2(double y, double x) {
    return std::atan2(y, x) * KL_RAD2DEG;
}

double KL_to_rad(double deg) {
    return deg * KL_DEG2RAD;
}

double KL_to_deg(double rad) {
    return rad * KL_RAD2DEG;
}

/* Adds or removes whole turns counted in integers, so that angles already in
 * range come back bit for bit and 2 pi itself maps to 0. A turn count beyond
 * 32-bit integers (|x| above about 6e9 rad) is reduced with the exact remainder
 * instead; a non-finite angle has no reduction and gives NaN. Near a multiple of
 * 2 pi the rounded turn product can overshoot by up to ~2e-9 rad (at 1e7 rad),
 * leaving the sum just below 0 or at or above 2 pi: one more turn folds it back,
 * so the result always lies in [0, 2 pi). */
double KL_to_2pi(double x) {
    if (!std::isfinite(x)) return std::nan("");
    const double turns = x / KL_TWO_PI;
    if (std::fabs(turns) >= kMaxTurns) {
        x = std::fmod(x, KL_TWO_PI);
        if (x < 0.0) x += KL_TWO_PI;
    } else if (x < 0.0) {
        const int32_t k = static_cast<int32_t>(turns);
        x += static_cast<double>(2 * (1 - k)) * KL_PI;
    } else if (x > KL_TWO_PI) {
        const int32_t k = static_cast<int32_t>(turns);
        x -= static_cast<double>(2 * k) * KL_PI;
    }
    if (x < 0.0)
        x += KL_TWO_PI;
    else if (x > KL_TWO_PI)
        x -= KL_TWO_PI;
    if (x == KL_TWO_PI) return 0.0;
    return x;
}

double KL_to_pi(double x) {
    const double y = KL_to_2pi(x);
    if (y >= KL_PI) return y - KL_TWO_PI;
    return y;
}

double KL_to_360(double deg) {
    return KL_RAD2DEG * KL_to_2pi(deg * KL_DEG2RAD);
}

double KL_to_180(double deg) {
    return KL_RAD2DEG * KL_to_pi(deg * KL_DEG2RAD);
}

} // extern "C"
