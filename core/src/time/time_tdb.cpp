/*
 * TAI to TDB and back, Julian dates, and the validity warnings that a time id
 * keeps about where the previous conversion fell in its data.
 */
#include "kl_time.h"

#include <cmath>

namespace {

constexpr double kDegToRad = 0.017453292519943295769;

/* TDB - TAI (s) at t: TT - TAI = 32.184 s plus the two leading periodic terms of
 * TDB - TT in the Roraz's mean anomaly g (Explanatory Supplement to the
 * Astronomical Almanac); within some 30 us of the full series. */
double tdb_minus_tai(double t) {
    const double g = (357.53 + 0.98560028 * (t - 0.5)) * kDegToRad;
    return 32.184 + 0.001658 * std::sin(g) + 0.000014 * std::sin(2.0 * g);
}

} // namespace

extern "C" {

void KL_Time_p2p_ref_tai_to_tdb(const double *tai, double *tdb) {
    const double t = *tai;
    *tdb = t + tdb_minus_tai(t) / 86400.0;
}

/* The correction is evaluated at the TDB time: the 1.7 ms term changes by well
 * under a nanosecond across 32 s, so the round trip holds to 0.1 us. */
void KL_Time_p2p_ref_tdb_to_tai(const double *tdb, double *tai) {
    const double t = *tdb;
    *tai = t - tdb_minus_tai(t) / 86400.0;
}

double KL_Days_to_julian_date(double days) {
    return days + 2451545.0;
}

void KL_Time_validity_warning(kl_time_id *time_id, const kl_time_std *tai, const int *selector,
                              int *warning) {
    const double x = static_cast<double>(tai->day) + static_cast<double>(tai->sec) / 86400.0 +
                     static_cast<double>(tai->usec) / 86400000000.0;
    KL_Time_validity_warning_at(time_id, x, selector, warning);
}

void KL_Time_validity_warning_at(kl_time_id *time_id, double x, const int *selector, int *warning) {
    *warning = 0;
    if (!time_id || !time_id->id) return;
    auto *r = static_cast<kl_time_id_rec *>(time_id->id);
    if (r->num_rec < 1 || !r->time_corr) return;
    long *state = (*selector == 0) ? r->validity_a : r->validity_b;
    const kl_time_correlation *c = r->time_corr;
    const double first = c[0].tai;
    const double last = c[r->num_rec - 1].tai;

    if (r->hold == 0) {
        const bool outside = x > last;
        if (outside && state[0] == 1) *warning = 1;
        state[0] = outside ? 0 : 1;
    }
    if (r->iers_source == 2 && r->first_a_record >= 1 && r->first_a_record < r->num_rec) {
        const double gap_start = c[r->first_a_record - 1].tai;
        const double gap_end = c[r->first_a_record].tai;
        const bool in_gap = x > gap_start && x < gap_end;
        if (in_gap && state[1] == 1) *warning = 2;
        state[1] = in_gap ? 0 : 1;
    }
    if (*warning == 0) {
        const long model = r->header.mode;
        const bool outside = x < first || (x > last && model != KL_TIME_MODEL_BULLETIN_A_FORMULA &&
                                           model != KL_TIME_MODEL_SCENARIO);
        if (outside && state[2] == 1) *warning = 3;
        state[2] = outside ? 0 : 1;
    }
}

} // extern "C"
