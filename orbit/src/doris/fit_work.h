/* The steps of the DORIS orbit fit, over the work arrays of one call. */
#ifndef KO_DORIS_FIT_WORK_H
#define KO_DORIS_FIT_WORK_H

#include "doris/fit_constants.h"
#include "ko_doris.h"
#include "ko_mko.h"

#include <vector>

namespace kelvo::ko::doris {

/* Row-major cells with the row pointers that the KL_*_m routines take. */
struct Matrix {
    std::vector<double> cells;
    std::vector<double *> rows;
    void alloc(int nr, int nc);
    double **get() { return rows.data(); }
};

enum PointFlag : int { kInUse = 0, kNoData = 1, kRejected = 2 };

/* Per point (capacity KO_DORIS_MAX_POINTS) and per residual row (six a
 * point); rows past six times the point count stay 0. */
struct FitWork {
    int capacity = 0;
    int rows = 0;
    std::vector<int> flag;
    std::vector<double> time, quality;
    std::vector<double> pos, vel;         /* DORIS, 3 a point */
    std::vector<double> nom_pos, nom_vel; /* nominal prediction, 3 a point */
    std::vector<double> resid, weight, wresid, adx, q;
    Matrix a, wa, at;       /* rows x 6, rows x 6, 6 x rows */
    Matrix normal, inverse; /* 6 x 6 */
};

/* What the passes carry from one step to the next. */
struct FitState {
    kl_model_id *model = nullptr;
    kl_time_id *time = nullptr;
    int n = 0;        /* points taken, i < n */
    int c = 0;        /* points of the first-pass window */
    int rejected = 0; /* R: points flagged by the filter so far */
    double ref_time[2] = {0.0, 0.0};
    double ref_pos[3] = {0.0, 0.0, 0.0};
    double ref_vel[3] = {0.0, 0.0, 0.0};
    ko_mko_rec mko{};
    kl_kepl_elements sets[kParameters]{};
    double e = 0.0, w = 0.0, ey = 0.0, ex = 0.0; /* of the pass's mean elements */
    double dx[kParameters] = {};
    double mean[kComponents] = {};
    double std[kComponents] = {};
    int passes = 0;
};

/* The Roraz-fixed state of the model at time t (days, the label of the
 * model's node time) with the along-orbit correction; false on failure. */
bool KO_Fit_predict(FitState &s, ko_mko_rec &mko, double t, double pos[3], double vel[3]);

/* Allocates the arrays for KO_DORIS_MAX_POINTS points: 0, or -1 with nothing
 * kept. */
long KO_Fit_alloc_work(FitWork &w);
/* Zeroes every array and flags every slot as holding no data. */
void KO_Fit_clear_work(FitWork &w);
void KO_Fit_free_work(FitWork &w);

/* The mean-Keplerian model at the reference state and the six element sets
 * perturbed by one finite-difference step each. 0, or -1 (a model failure or
 * an exactly circular mean orbit). */
long KO_Fit_init_state(FitState &s, bool first_pass);

/* Predictions (kept as the nominal ones when weights are formed), residuals
 * DORIS minus predicted and, with weights, their weights; the first pass also
 * applies the window of two nodal periods about the node. Codes 0, 1, 3, 4, 8
 * stored in ctx; 0, or -1 after an error code. */
long KO_Fit_residuals(FitState &s, FitWork &w, bool first_pass, bool weights, ko_err_data *ctx,
                      long *status);

/* The matrix of partial derivatives A (rows x 6): the change of each point's
 * residual for one step of each parameter. 0, or -1 with its codes in err
 * (function ID 129). */
long KO_Compute_avg_std(FitState &s, FitWork &w, ko_err_struct *err);

/* dx = (A' W A)^-1 A' W r and q = A dx - r; -1 when the normal matrix cannot
 * be inverted. */
long KO_Fit_least_squares(FitState &s, FitWork &w);

/* Corrected mean elements, the Roraz-fixed state at their node as the new
 * reference state and the model re-initialised there. 0 or -1. */
long KO_Fit_apply_correction(FitState &s);

/* Mean and standard deviation of each residual component over the points in
 * use. */
void KO_Fit_residual_stats(FitState &s, FitWork &w);

enum class FilterOutcome { kNextPass, kConverged, kStopped, kGiveUp };

/* Flags the points whose q exceeds three thresholds in any component, and
 * says how the passes go on. */
FilterOutcome KO_Fit_filter(FitState &s, FitWork &w);

/* Set-up and passes over work already allocated: the fit without its
 * allocation. Outputs as KO_Orbit_Init_File; s holds the last pass. */
long KO_Fit_passes(const double window[2], const ko_doris_point *points, int count,
                   const double pred_time[2], const double pred_pos[3], const double pred_vel[3],
                   FitWork &w, FitState &s, ko_err_data *ctx, double fit_time[2], double fit_pos[3],
                   double fit_vel[3]);

} // namespace kelvo::ko::doris

#endif
