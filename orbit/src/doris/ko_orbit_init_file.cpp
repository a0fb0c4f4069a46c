/* The DORIS orbit fit: the reference state, then passes of residuals,
 * partial derivatives, least squares, correction and outlier filter until
 * the fit converges, stops or gives up. */
#include "doris/doris_ids.h"
#include "doris/fit_work.h"

#include <cmath>
#include <new>

namespace kelvo::ko::doris {

namespace {

void load_points(const ko_doris_point *points, int count, FitWork &w, FitState &s) {
    for (int i = 0; i < count; ++i) {
        const size_t p = static_cast<size_t>(i);
        const ko_doris_point &pt = points[i];
        w.flag[p] = kInUse;
        w.time[p] = pt.time;
        w.quality[p] = pt.quality;
        for (int k = 0; k < 3; ++k) {
            w.pos[3 * p + k] = pt.pos[k];
            w.vel[3 * p + k] = pt.vel[k];
        }
    }
    s.n = s.c = count;
}

/* The northward equator crossing nearest the middle of the window (the
 * earlier on a tie); failing that, the end of the data farther from the last
 * southward crossing, or the end that the sign of the first z suggests. */
int reference_index(const FitWork &w, int n, double t_mid) {
    auto z = [&](int i) { return w.pos[3 * static_cast<size_t>(i) + 2]; };
    auto t = [&](int i) { return w.time[static_cast<size_t>(i)]; };
    int best = -1;
    for (int i = 1; i < n; ++i)
        if (z(i - 1) <= 0.0 && z(i) >= 0.0 &&
            (best < 0 || std::fabs(t(i) - t_mid) < std::fabs(t(best) - t_mid)))
            best = i;
    if (best >= 0) return best;
    int down = -1;
    for (int i = 1; i < n; ++i)
        if (z(i - 1) >= 0.0 && z(i) <= 0.0) down = i;
    if (down >= 0) {
        const double d1 = std::fabs(t(down) - t(0));
        const double d2 = std::fabs(t(n - 1) - t(down));
        return d2 > d1 ? 0 : n - 1;
    }
    return z(0) < 0.0 ? n - 1 : 0;
}

/* A DORIS point good enough (quality factor at most 10) starts the fit;
 * otherwise the predicted state, when there is one. */
bool reference_state(const FitWork &w, int idx, const double pred_time[2], const double pred_pos[3],
                     const double pred_vel[3], FitState &s) {
    const size_t p = static_cast<size_t>(idx);
    if (w.quality[p] <= kFit.reference_quality) {
        s.ref_time[0] = w.time[p];
        s.ref_time[1] = 0.0;
        for (int k = 0; k < 3; ++k) {
            s.ref_pos[k] = w.pos[3 * p + k];
            s.ref_vel[k] = w.vel[3 * p + k];
        }
        return true;
    }
    if (pred_pos[0] == 0.0 && pred_pos[1] == 0.0 && pred_pos[2] == 0.0) return false;
    s.ref_time[0] = pred_time[0];
    s.ref_time[1] = pred_time[1];
    for (int k = 0; k < 3; ++k) {
        s.ref_pos[k] = pred_pos[k];
        s.ref_vel[k] = pred_vel[k];
    }
    return true;
}

bool correction_is_large(const FitState &s) {
    for (double d : s.dx)
        if (std::fabs(d) > kFit.filter_skip) return true;
    return false;
}

/* The state of the last correction (at its node) as the result, and warning 6
 * when the residuals are noisier than the DORIS data should be. */
long finish(const FitState &s, ko_err_data *ctx, long status, double fit_time[2], double fit_pos[3],
            double fit_vel[3]) {
    fit_time[0] = s.ref_time[0];
    fit_time[1] = s.ref_time[1];
    for (int k = 0; k < 3; ++k) {
        fit_pos[k] = s.ref_pos[k];
        fit_vel[k] = s.ref_vel[k];
    }
    for (int j = 0; j < kComponents; ++j)
        if (s.std[j] > kFit.noise[j])
            return KO_Store_function_error(ctx, doris_fit::kTooMuchNoise, nullptr);
    return status;
}

/* One pass up to the filter: 0, or -1 after an error code. */
long run_pass(FitState &s, FitWork &w, bool first, ko_err_data *ctx, long *status) {
    if (KO_Fit_init_state(s, first) != 0)
        return KO_Store_function_error(ctx, doris_fit::kModelFailure, nullptr);
    if (KO_Fit_residuals(s, w, first, true, ctx, status) != 0) return -1;
    ko_err_struct partials;
    if (KO_Compute_avg_std(s, w, &partials) != 0 || KO_Fit_least_squares(s, w) != 0 ||
        KO_Fit_apply_correction(s) != 0)
        return KO_Store_function_error(ctx, doris_fit::kModelFailure, nullptr);
    if (KO_Fit_residuals(s, w, false, false, ctx, status) != 0) return -1;
    KO_Fit_residual_stats(s, w);
    return 0;
}

} // namespace

long KO_Fit_passes(const double window[2], const ko_doris_point *points, int count,
                   const double pred_time[2], const double pred_pos[3], const double pred_vel[3],
                   FitWork &w, FitState &s, ko_err_data *ctx, double fit_time[2], double fit_pos[3],
                   double fit_vel[3]) {
    if (!points || count < 1 || count > w.capacity)
        return KO_Store_function_error(ctx, doris_fit::kNoReference, nullptr);
    load_points(points, count, w, s);
    const double t_mid = (window[0] + window[1]) / 2.0;
    const int idx = reference_index(w, s.n, t_mid);
    if (!reference_state(w, idx, pred_time, pred_pos, pred_vel, s))
        return KO_Store_function_error(ctx, doris_fit::kNoReference, nullptr);
    long status = 0;
    for (int k = 1; k <= kFit.max_passes; ++k) {
        s.passes = k;
        if (run_pass(s, w, k == 1, ctx, &status) != 0) return -1;
        if (correction_is_large(s)) continue;
        switch (KO_Fit_filter(s, w)) {
        case FilterOutcome::kNextPass:
            continue;
        case FilterOutcome::kGiveUp:
            return KO_Store_function_error(ctx, doris_fit::kTooMuchFiltered, nullptr);
        case FilterOutcome::kStopped:
        case FilterOutcome::kConverged:
            return finish(s, ctx, status, fit_time, fit_pos, fit_vel);
        }
    }
    return KO_Store_function_error(ctx, doris_fit::kNoConvergence, nullptr);
}

} // namespace kelvo::ko::doris

using namespace kelvo::ko;

extern "C" long KO_Orbit_Init_File(kl_model_id *model_id, kl_time_id *time_id,
                                   const double window[2], const ko_doris_point *points,
                                   const int *count, const double pred_time[2],
                                   const double pred_pos[3], const double pred_vel[3],
                                   double fit_time[2], double fit_pos[3], double fit_vel[3],
                                   ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(doris_fit::kId, err, nullptr, 0, &ctx);
    if (!count || !window || !pred_time || !pred_pos || !pred_vel || !fit_time || !fit_pos ||
        !fit_vel)
        return KO_Store_function_error(&ctx, doris_fit::kNoReference, nullptr);
    doris::FitWork work;
    if (doris::KO_Fit_alloc_work(work) != 0)
        return KO_Store_function_error(&ctx, doris_fit::kMemory, nullptr);
    doris::KO_Fit_clear_work(work);
    doris::FitState state;
    state.model = model_id;
    state.time = time_id;
    long status = -1;
    try {
        status = doris::KO_Fit_passes(window, points, *count, pred_time, pred_pos, pred_vel, work,
                                      state, &ctx, fit_time, fit_pos, fit_vel);
    } catch (const std::bad_alloc &) {
        status = KO_Store_function_error(&ctx, doris_fit::kMemory, nullptr);
    }
    doris::KO_Fit_free_work(work);
    return status;
}
