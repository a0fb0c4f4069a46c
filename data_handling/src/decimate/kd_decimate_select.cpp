/* Choice of the records kept by the orbit and attitude decimations. */
#include "kd_decimate.h"

#include <cmath>

namespace {
/* Distances closer than 1 us count as equal, so that a tie goes to the earlier
 * record even after the rounding of times held in days. */
constexpr double kTie = 1.1574074074074074e-11;
} // namespace

extern "C" long KD_Decimate_select(const double *t, long n, double step, double tolerance_days,
                                   long *index) {
    if (n < 1) return 0;
    long chosen = 0;
    index[chosen++] = 0;
    /* A step of zero or less puts every target at or before the first time, so
     * each one takes the next record: nothing is thinned out. */
    if (!std::isfinite(step)) return chosen;

    /* Before the first target the last time is compared with the lowest
     * processing time of the suite (1950-01-01). */
    double previous_target = -18262.0;
    for (long k = 1; t[n - 1] - previous_target > tolerance_days; ++k) {
        const long from = index[chosen - 1] + 1;
        if (from >= n) break; /* the last record is taken; it is not taken again */
        /* k x step in seconds first, then days: the target of the k-th step. */
        const double target = t[0] + static_cast<double>(k) * step / 86400.0;
        double distance = 1e10;
        long best = from;
        for (long i = from; i < n; ++i) {
            const double d = std::fabs(target - t[i]);
            if (!(d < distance - kTie)) break;
            distance = d;
            best = i;
        }
        index[chosen++] = best;
        previous_target = target;
    }
    return chosen;
}
