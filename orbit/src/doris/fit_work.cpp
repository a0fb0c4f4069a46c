/* Work arrays of the DORIS orbit fit, its least-squares solution, the
 * residual statistics and the outlier filter. */
#include "doris/fit_work.h"
#include "kl_math.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kelvo::ko::doris {

// Holds the arrays of one fit and does its algebra: the weighted solution, the residual statistics
// and the choice of points to reject. The row pointers of a matrix point into its cells, so both
// are set together here and the cells must not be resized alone. KO_Fit_least_squares leaves q for
// KO_Fit_filter, which also needs the deviations from KO_Fit_residual_stats, so the filter runs
// last. A point it flags gets zero weight when the next pass forms its weights.
void Matrix::alloc(int nr, int nc) {
    cells.assign(static_cast<size_t>(nr) * static_cast<size_t>(nc), 0.0);
    rows.resize(static_cast<size_t>(nr));
    for (int i = 0; i < nr; ++i)
        rows[static_cast<size_t>(i)] = cells.data() + static_cast<size_t>(i) * nc;
}

long KO_Fit_alloc_work(FitWork &w) {
    try {
        const int cap = KO_DORIS_MAX_POINTS;
        const int rows = kComponents * cap;
        const size_t pts = static_cast<size_t>(cap), r = static_cast<size_t>(rows);
        w.flag.assign(pts, kNoData);
        w.time.assign(pts, 0.0);
        w.quality.assign(pts, 0.0);
        for (std::vector<double> *v : {&w.pos, &w.vel, &w.nom_pos, &w.nom_vel})
            v->assign(3 * pts, 0.0);
        for (std::vector<double> *v : {&w.resid, &w.weight, &w.wresid, &w.adx, &w.q})
            v->assign(r, 0.0);
        w.a.alloc(rows, kParameters);
        w.wa.alloc(rows, kParameters);
        w.at.alloc(kParameters, rows);
        w.normal.alloc(kParameters, kParameters);
        w.inverse.alloc(kParameters, kParameters);
        // Set only after the allocations have succeeded; KO_Fit_passes refuses more points than
        // this.
        w.capacity = cap;
        w.rows = rows;
    } catch (const std::bad_alloc &) {
        // Drops whatever was allocated before the failure and puts capacity back to 0.
        KO_Fit_free_work(w);
        return -1;
    }
    return 0;
}

void KO_Fit_clear_work(FitWork &w) {
    // The flags need their own fill because kNoData is 1, not 0.
    std::fill(w.flag.begin(), w.flag.end(), static_cast<int>(kNoData));
    for (std::vector<double> *v : {&w.time, &w.quality, &w.pos, &w.vel, &w.nom_pos, &w.nom_vel,
                                   &w.resid, &w.weight, &w.wresid, &w.adx, &w.q})
        std::fill(v->begin(), v->end(), 0.0);
    // Only the cells are zeroed; the row pointers stay valid because no storage moves.
    for (Matrix *m : {&w.a, &w.wa, &w.at, &w.normal, &w.inverse})
        std::fill(m->cells.begin(), m->cells.end(), 0.0);
}

void KO_Fit_free_work(FitWork &w) {
    w = FitWork{};
}

/* Normal equations over the whole row capacity (rows past the points carry
 * zero weight): b = A' W r, N = A' W A, dx = N^-1 b, q = A dx - r. */
long KO_Fit_least_squares(FitState &s, FitWork &w) {
    const int rows = w.rows;
    for (int r = 0; r < rows; ++r) {
        const double wt = w.weight[static_cast<size_t>(r)];
        // W is diagonal, so scaling each row by its weight replaces a full matrix product. Flagged
        // points have nonzero rows in A, but their zero weight keeps them out of b and N.
        w.wresid[static_cast<size_t>(r)] = wt * w.resid[static_cast<size_t>(r)];
        for (int k = 0; k < kParameters; ++k)
            w.wa.rows[static_cast<size_t>(r)][k] = wt * w.a.rows[static_cast<size_t>(r)][k];
    }
    KL_transpose_m(w.a.get(), rows, kParameters, w.at.get());
    double b[kParameters];
    KL_mult_mv(w.at.get(), kParameters, rows, w.wresid.data(), b);
    KL_mult_mm(w.at.get(), kParameters, rows, w.wa.get(), kParameters, w.normal.get());
    // Fails when the weighted rows do not determine all the parameters, for example when no point
    // has weight.
    if (KL_inverse_m(w.normal.get(), kParameters, kParameters, w.inverse.get()) != 0) return -1;
    KL_mult_mv(w.inverse.get(), kParameters, kParameters, b, s.dx);
    // An almost singular matrix may still be inverted into infinities or NaN, which must not reach
    // the mean elements.
    for (double d : s.dx)
        if (!std::isfinite(d)) return -1;
    // q is what the linear solution leaves unexplained, with the sign reversed; it is unweighted,
    // so the filter can compare it with limits in residual units.
    KL_mult_mv(w.a.get(), rows, kParameters, s.dx, w.adx.data());
    for (int r = 0; r < rows; ++r)
        w.q[static_cast<size_t>(r)] =
            w.adx[static_cast<size_t>(r)] - w.resid[static_cast<size_t>(r)];
    return 0;
}

/* Population mean and deviation over the points in use, c - R of them: the
 * points that the window flagged are not summed, so they do not count. */
void KO_Fit_residual_stats(FitState &s, FitWork &w) {
    double sum[kComponents] = {}, sq[kComponents] = {};
    int used = 0;
    for (int i = 0; i < s.n; ++i) {
        if (w.flag[static_cast<size_t>(i)] != kInUse) continue;
        ++used;
        for (int j = 0; j < kComponents; ++j)
            sum[j] += w.resid[static_cast<size_t>(kComponents * i + j)];
    }
    for (int j = 0; j < kComponents; ++j) {
        // With no point in use both figures become 0 instead of dividing by zero.
        s.mean[j] = used > 0 ? sum[j] / used : 0.0;
        s.std[j] = 0.0;
    }
    if (used == 0) return;
    for (int i = 0; i < s.n; ++i) {
        if (w.flag[static_cast<size_t>(i)] != kInUse) continue;
        for (int j = 0; j < kComponents; ++j) {
            const double d = w.resid[static_cast<size_t>(kComponents * i + j)] - s.mean[j];
            sq[j] += d * d;
        }
    }
    for (int j = 0; j < kComponents; ++j)
        s.std[j] = std::sqrt(sq[j] / used);
}

FilterOutcome KO_Fit_filter(FitState &s, FitWork &w) {
    double limit[kComponents];
    // The floor keeps a very close fit from rejecting good points: with a factor of 3, a deviation
    // of 0.5 and a floor of 1, the limit is 3, not 1.5.
    for (int j = 0; j < kComponents; ++j)
        limit[j] = kFit.outlier_factor * std::max(s.std[j], kFit.floor[j]);
    int newly = 0;
    for (int i = 0; i < s.n; ++i) {
        if (w.flag[static_cast<size_t>(i)] != kInUse) continue;
        for (int j = 0; j < kComponents; ++j) {
            if (std::fabs(w.q[static_cast<size_t>(kComponents * i + j)]) > limit[j]) {
                w.flag[static_cast<size_t>(i)] = kRejected;
                ++newly;
                // One bad component rejects the whole point, and leaving the loop counts it once.
                break;
            }
        }
    }
    // Accumulates over the passes. Points flagged by the window are not in it, as they were
    // already taken off c.
    s.rejected += newly;
    const double r = s.rejected, c = s.c;
    // Tested before convergence, so a high total ends the passes even when nothing new was
    // flagged. KO_Fit_passes then accepts the current correction on kStopped and returns an error
    // code on kGiveUp.
    if (r > kFit.stop_fraction * c || r > kFit.stop_count) {
        if (r > kFit.give_up_fraction * c || r > kFit.give_up_count) return FilterOutcome::kGiveUp;
        return FilterOutcome::kStopped;
    }
    // No new rejection means another pass would use the same points; otherwise the fit is repeated
    // without those just flagged.
    return newly == 0 ? FilterOutcome::kConverged : FilterOutcome::kNextPass;
}

} // namespace kelvo::ko::doris
