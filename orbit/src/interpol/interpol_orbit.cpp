/*
 * Orbit numbers from the ANX list of an interpolated orbit id: the absolute
 * orbit and seconds since ANX of a time, and the numbering of state vectors
 * that came without one.
 */
#include "interpol/interpol_ids.h"
#include "ko_interpol.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSecPerDay = 86400.0;
constexpr double kEarly = 0.1;                     /* s before the first crossing */
constexpr double kAtLast = 1.1574074074074074e-11; /* days: a microsecond */
constexpr double kAtNext = 1e-6;                   /* s short of the next crossing */

/* Index of the last crossing at or before t; the first one when it lies less
 * than 0.1 s after t; -1 when neither. */
long crossing_before(const double *times, long m, double t) {
    long i = -1;
    for (long k = 0; k < m && times[k] <= t; ++k)
        i = k;
    if (i < 0 && m > 0 && (times[0] - t) * kSecPerDay < kEarly) i = 0;
    return i;
}

} // namespace

extern "C" {

long KO_Interpol_calc_orbit(const ko_orbit_id_rec *orbit, long mode, const double *ref_time,
                            const long *ref_orbit, const double *time, long *abs_orbit,
                            double *sec_anx, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(calc_orbit::kId, err, nullptr, 0, &ctx);
    if (!orbit || !ref_time || !ref_orbit || !time || !abs_orbit || !sec_anx || !orbit->anx_time ||
        !orbit->anx_duration || orbit->num_anx < 1)
        return KO_Store_function_error(&ctx, calc_orbit::kOutOfRange, nullptr);
    const long m = orbit->num_anx;
    const double *times = orbit->anx_time;
    const long i = crossing_before(times, m, *ref_time);
    if (i < 0 || (i == m - 1 && std::fabs(*ref_time - times[i]) > kAtLast))
        return KO_Store_function_error(&ctx, calc_orbit::kOutOfRange, nullptr);
    const long j = crossing_before(times, m, *time);
    if (j < 0) return KO_Store_function_error(&ctx, calc_orbit::kOutOfRange, nullptr);
    long base = *ref_orbit;
    if (base == 0 && mode != 5 && mode != 35 && mode != 44) base = 1;
    long out = base + (j - i);
    double sec = (*time - times[j]) * kSecPerDay;
    if (j != m - 1 && std::fabs(sec - orbit->anx_duration[j]) < kAtNext) {
        ++out;
        sec = 0.0;
    }
    *abs_orbit = out;
    *sec_anx = sec;
    return 0;
}

void KO_Interpol_fill_orbit_numbers(ko_orbit_id_rec *orbit) {
    if (!orbit || !orbit->osv || orbit->num_rec < 1 || orbit->osv[0].abs_orbit != 0 ||
        !orbit->anx_time || !orbit->anx_orbit || orbit->num_anx < 1)
        return;
    for (long s = 0; s < orbit->num_rec; ++s) {
        long before = 0;
        while (before < orbit->num_anx && orbit->anx_time[before] < orbit->osv[s].ut1)
            ++before;
        orbit->osv[s].abs_orbit =
            before == 0 ? orbit->anx_orbit[0] - 1 : orbit->anx_orbit[before - 1];
    }
}

} // extern "C"
