/*
 * Diagnostics of the state-vector list of a new orbit id: its nominal step,
 * the gaps, the state vectors that go back in time or repeat one, broken
 * orbit numbers, and the spacing that a medium orbit needs.
 */
#include "diagnostics/diagnostics_ids.h"
#include "kd_diagnostics.h"
#include "ko_interpol.h"
#include "ko_orbit_id.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace kelvo::ko;
namespace ad = analyze_diagnostics;

constexpr double kSecPerDay = 86400.0;

/* The step (s) most of the first four spacings agree on within 1 ms; the
 * first on a tie. */
double nominal_step(const kd_osv_rec *osv) {
    double d[4];
    for (int j = 0; j < 4; ++j)
        d[j] = (osv[j + 1].ut1 - osv[j].ut1) * kSecPerDay;
    double best = 0.0;
    int best_count = 0;
    for (int j = 0; j < 4; ++j) {
        int count = 0;
        for (int k = 0; k < 4; ++k)
            if (std::fabs(d[j] - d[k]) < 0.001) ++count;
        if (count > best_count) {
            best_count = count;
            best = d[j];
        }
    }
    return best;
}

double max_gap(long mode, long sat_id) {
    if (mode == 5) return KO_Get_max_osv_gap(sat_id) * kSecPerDay;
    if (mode == 28 || mode == 32) return 1800.0;
    return 330.0;
}

/* Shrinks the list to its count (a failed shrink keeps the larger block). */
void shrink(ko_orbit_id_rec *r) {
    if (r->num_rec <= 0) return;
    void *p = std::realloc(r->osv, static_cast<size_t>(r->num_rec) * sizeof(kd_osv_rec));
    if (p) r->osv = static_cast<kd_osv_rec *>(p);
}

/* A number that goes back or skips an orbit after the one before it. */
bool breaks_from(long previous, long orbit) {
    return orbit < previous || orbit - previous > 1;
}

/* Orbit numbers of the flagged state vectors still in the list, counted over
 * the record's ANX list from the first state vector's UT1 time and orbit; in
 * the same pass, in list order, those that break from the number put right
 * before them (the rest of a run of missing numbers, the numbers after a
 * jump that the list carries on from: only the first of them is flagged).
 * false when a time lies outside that list. */
bool recompute_orbit_numbers(long mode, const kd_diagnostics_rec &diag, ko_orbit_id_rec *r) {
    long next = 0;
    for (long i = 0; i < r->num_rec; ++i) {
        bool flagged = false;
        for (; next < diag.num_orbit && diag.orbit_index[next] <= i; ++next)
            flagged = flagged || diag.orbit_index[next] == i;
        if (!flagged && (i == 0 || !breaks_from(r->osv[i - 1].abs_orbit, r->osv[i].abs_orbit)))
            continue;
        long orbit = 0;
        double seconds = 0.0;
        ko_err_struct err;
        if (KO_Interpol_calc_orbit(r, mode, &r->osv[0].ut1, &r->osv[0].abs_orbit, &r->osv[i].ut1,
                                   &orbit, &seconds, &err) < 0)
            return false;
        r->osv[i].abs_orbit = orbit;
    }
    return true;
}

} // namespace

extern "C" {

double KO_Get_max_osv_gap(long sat_id) {
    return (sat_id == 400 ? 1000.0 : 330.0) / kSecPerDay;
}

long KO_Check_meo_osv_gaps(long /*sat_id*/, const ko_orbit_id_rec *record) {
    for (long i = 1; i < record->num_rec; ++i) {
        const double d = (record->osv[i].ut1 - record->osv[i - 1].ut1) * kSecPerDay;
        if (d > 300.0 && d < 1000.0) return 1;
    }
    return 0;
}

void KO_Discard_diagnosed_osvs(const kd_diagnostics_rec *diag, ko_orbit_id_rec *record) {
    long back = 0, close = 0, kept = 0;
    const long n = record->num_rec;
    for (long i = 0; i < n; ++i) {
        bool drop = false;
        if (back < diag->num_back && diag->back_index[back] == i) {
            ++back;
            drop = true;
        }
        if (close < diag->num_close && diag->close_index[close] == i) {
            ++close;
            drop = true;
        }
        if (!drop) record->osv[kept++] = record->osv[i];
    }
    if (kept != n) {
        record->num_rec = kept;
        shrink(record);
    }
}

long KO_Analyze_orbit_diagnostics(const long *mode, const long *time_ref, long sat_id,
                                  ko_orbit_id_rec *record, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ad::kId, err, nullptr, 0, &ctx);
    if (!record->osv || record->num_rec < 5)
        return KO_Store_function_error(&ctx, ad::kTooFew, nullptr);
    const double step = nominal_step(record->osv);
    const kd_diagnostics_config config{max_gap(*mode, sat_id), 1e-6, step, 0.01 * step, *time_ref};
    kd_diagnostics_rec diag{};
    kd_err_struct kerr;
    long one = 1, n = record->num_rec;
    if (KD_Compute_Diagnostics(&one, record->osv, &n, &config, &diag, &kerr) < 0) {
        KD_Free_diagnostics_rec(&diag);
        return KO_Store_function_error(&ctx, ad::kDiagnostics, nullptr);
    }
    long status = 0;
    const bool interpolated = *mode == 5 || *mode == 6 || *mode == 28 || *mode == 32;
    if (diag.num_gaps > 0 && interpolated) {
        status = KO_Store_function_error(&ctx, ad::kGaps, nullptr);
        record->num_rec = diag.gap_index[0];
        shrink(record);
    }
    if (diag.num_orbit > 0) {
        /* Before any state vector is dropped: the positions are the list's. */
        status = KO_Store_function_error(&ctx, ad::kOrbitNumbers, nullptr);
        if (!recompute_orbit_numbers(*mode, diag, record)) {
            KD_Free_diagnostics_rec(&diag);
            return KO_Store_function_error(&ctx, ad::kOrbitNumber, nullptr);
        }
    }
    if (diag.num_back > 0 || diag.num_close > 0) {
        status = KO_Store_function_error(&ctx, ad::kBackOrRepeat, nullptr);
        KO_Discard_diagnosed_osvs(&diag, record);
    }
    if (sat_id == 400 && record->num_rec > 1 && KO_Check_meo_osv_gaps(sat_id, record))
        status = KO_Store_function_error(&ctx, ad::kMeoSpacing, nullptr);
    KD_Free_diagnostics_rec(&diag);
    return status;
}

} // extern "C"
