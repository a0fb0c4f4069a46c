/*
 * Lagrange interpolation over a window of state vectors: the kernel, the choice
 * of its 8 or 10 nodes in a list and the margin by which a list may be left.
 */
#include "interpol/interpol_ids.h"
#include "ko_interpol.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSecPerDay = 86400.0;

/* Strictly increasing finite times: equal nodes would divide by zero in the
 * weights. */
bool nodes_sound(const double *t, long n) {
    for (long k = 0; k < n; ++k) {
        if (!std::isfinite(t[k])) return false;
        if (k > 0 && !(t[k] > t[k - 1])) return false;
    }
    return true;
}

/* First index of the window: 0 .. 7 near the start, i-4 .. i+5 inside, the
 * last 8 near the end. Returns the first index and sets the count. */
long window_start(long i, long n, long *count) {
    if (i < 4) {
        *count = 8;
        return 0;
    }
    if (n - 1 - i >= 5) {
        *count = 10;
        return i - 4;
    }
    *count = 8;
    return n - 8;
}

} // namespace

extern "C" {

long KO_Interpol(const double *times, const double (*pos)[3], const double (*vel)[3], long n,
                 double time, long extrapolate, double out_pos[3], double out_vel[3],
                 ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(lagrange::kId, err, nullptr, 0, &ctx);
    for (int c = 0; c < 3; ++c)
        out_pos[c] = out_vel[c] = 0.0;
    if (!times || !pos || !vel || n < 1 || n > KO_INTERPOL_MAX_NODES || !nodes_sound(times, n) ||
        !std::isfinite(time))
        return KO_Store_function_error(&ctx, lagrange::kWrongTime, nullptr);
    if (!extrapolate && (time < times[0] || time > times[n - 1]))
        return KO_Store_function_error(&ctx, lagrange::kWrongTime, nullptr);
    for (long k = 0; k < n; ++k) {
        double w = 1.0;
        for (long j = 0; j < n; ++j)
            if (j != k) w *= (time - times[j]) / (times[k] - times[j]);
        for (int c = 0; c < 3; ++c) {
            out_pos[c] += w * pos[k][c];
            out_vel[c] += w * vel[k][c];
        }
    }
    return 0;
}

long KO_Interpol_choose_nodes(long extrapolate, long *n_nodes, double time,
                              double times[KO_INTERPOL_MAX_NODES],
                              double pos[KO_INTERPOL_MAX_NODES][3],
                              double vel[KO_INTERPOL_MAX_NODES][3], const ko_orbit_id_rec *orbit,
                              long *warning) {
    const kd_osv_rec *s = orbit->osv;
    const long n = orbit->num_rec;
    long i = n - 2;
    if (extrapolate && time < s[0].ut1) {
        i = 0;
    } else {
        for (long k = 0; k + 1 < n; ++k)
            if (s[k].ut1 <= time && time < s[k + 1].ut1) {
                i = k;
                break;
            }
    }
    long status = 0;
    if (extrapolate && (time < s[0].ut1 || time > s[n - 1].ut1)) {
        *warning = interpol::kExtrapolated;
        status = 1;
    } else if (i < 3 || n - 1 - i < 4) {
        *warning = interpol::kFewOnOneSide;
        status = 1;
    }
    long count = 0;
    const long first = window_start(i, n, &count);
    for (long k = 0; k < count; ++k) {
        const kd_osv_rec &r = s[first + k];
        times[k] = r.ut1;
        std::copy(r.pos, r.pos + 3, pos[k]);
        std::copy(r.vel, r.vel + 3, vel[k]);
    }
    *n_nodes = count;
    return status;
}

double KO_Interpol_time_margin(double step) {
    return std::max(4.0 * step, 60.0) / kSecPerDay;
}

} // extern "C"
