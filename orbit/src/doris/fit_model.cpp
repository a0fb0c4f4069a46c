/* The model steps of the DORIS orbit fit: the mean-Keplerian model at the
 * reference state with its perturbed element sets, the residuals at the
 * points and the correction of the mean elements. */
#include "doris/doris_ids.h"
#include "doris/fit_work.h"
#include "kl_change_cs.h"
#include "kl_kepl.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::ko::doris {

namespace {

// Turns a reference state into mean elements, compares the model built on them with the DORIS
// points and moves the elements by the solved correction. Within a pass KO_Fit_init_state comes
// first, then KO_Fit_residuals with weights, which also leaves the nominal predictions that the
// partials subtract. Once least squares has filled s.dx, KO_Fit_apply_correction writes a new
// reference state and rebuilds s.mko, and KO_Fit_residuals runs again on the corrected model.
constexpr double kSecPerDay = 86400.0;

/* KO_KELVO_Init_MKO on a Roraz-fixed state; warn_far 2 takes a state far
 * from the node silently. */
bool init_model(FitState &s, long warn_far) {
    const double no_acc[3] = {0.0, 0.0, 0.0};
    CsState in(RORAZ_FIXED, 1);
    KL_Set_cs_state(RORAZ_FIXED, 1, s.ref_pos, s.ref_vel, no_acc, in.get());
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, s.ref_time[0] + s.ref_time[1] / kSecPerDay};
    kl_kepl_elements osc{};
    double acc[3];
    ko_err_struct local;
    s.mko.correction_mode = 2;
    // A positive return still counts as success here, whereas KO_Fit_predict takes anything but 0
    // as failure.
    return KO_KELVO_Init_MKO(s.model, s.time, warn_far, &t, in.get(), &s.mko, &osc, acc, s.mko.coef,
                             &local) >= 0;
}

} // namespace

bool KO_Fit_predict(FitState &s, ko_mko_rec &mko, double t, double pos[3], double vel[3]) {
    // Seconds from the model's node, negative before it: a node at 100.0 and t = 100.25 give
    // 21600.
    const double dt = (t - mko.anx_time.time) * kSecPerDay;
    kl_kepl_elements osc{};
    kl_cs_time at{};
    kl_cs_flat_state st{};
    ko_err_struct local;
    if (KO_KELVO_Predict_MKO(s.model, s.time, 2, &mko, mko.coef, dt, &osc, &at, &st, &local) != 0)
        return false;
    for (int k = 0; k < 3; ++k) {
        pos[k] = st.pos[k];
        vel[k] = st.vel[k];
    }
    return true;
}

/* The perturbations of e sin w and e cos w move e, w and M together so that
 * w + M keeps its value to first order; the w and M increments are added to
 * the degree values as they stand (the correction step uses the same map). */
long KO_Fit_init_state(FitState &s, bool first_pass) {
    if (!init_model(s, first_pass ? 2 : 1)) return -1;
    const kl_kepl_elements &m = s.mko.mean;
    // The increments below divide by e and by its square, so an exactly circular orbit has to stop
    // here.
    if (m.e == 0.0) return -1;
    s.e = m.e;
    s.w = m.w;
    const double w_rad = m.w * KL_DEG2RAD;
    s.ey = m.e * std::sin(w_rad);
    s.ex = m.e * std::cos(w_rad);
    const double e = s.e, e2 = e * e;
    const double *step = kFit.step;
    for (kl_kepl_elements &set : s.sets)
        set = m;
    s.sets[0].a += step[0];
    // With w = 90 degrees and e = 0.001, ey is 0.001 and ex about 0: set 1 then changes e by the
    // full step and leaves w and M, while set 2 keeps e and moves w by -1000 steps and M by +1000.
    s.sets[1].e += (s.ey / e) * step[1];
    s.sets[1].w += (s.ex / e2) * step[1];
    s.sets[1].m -= (s.ex / e2) * step[1];
    s.sets[2].e += (s.ex / e) * step[2];
    s.sets[2].w -= (s.ey / e2) * step[2];
    s.sets[2].m += (s.ey / e2) * step[2];
    s.sets[3].i += step[3];
    s.sets[4].raan += step[4];
    s.sets[5].m += step[5];
    return 0;
}

long KO_Fit_residuals(FitState &s, FitWork &w, bool first_pass, bool weights, ko_err_data *ctx,
                      long *status) {
    const double period = s.mko.nodal_period;
    const double window = kFit.anx_window_periods * period;
    bool warned = false;
    for (int i = 0; i < s.n; ++i) {
        const size_t p = static_cast<size_t>(i);
        const double tau = (w.time[p] - s.mko.anx_time.time) * kSecPerDay;
        if (first_pass && tau <= -window && w.flag[p] == kInUse) {
            // An early point keeps its slot because later ones are still wanted; its flag gives it
            // zero weight below.
            w.flag[p] = kRejected;
            --s.c;
            if (!warned) *status = KO_Store_function_error(ctx, doris_fit::kFarFromNode, nullptr);
            warned = true;
        } else if (first_pass && tau >= window) {
            // Point i and those after it are dropped together, so the times must ascend. With n =
            // 10, c = 8 after two early rejections and i = 7, c becomes 5 and n becomes 7.
            s.c -= s.n - i;
            s.n = i;
            *status = KO_Store_function_error(ctx, doris_fit::kFarFromNode, nullptr);
            break;
        }
        double pos[3], vel[3];
        if (!KO_Fit_predict(s, s.mko, w.time[p], pos, vel))
            return KO_Store_function_error(ctx, doris_fit::kModelFailure, nullptr);
        const double at[2] = {w.time[p], 0.0};
        double dpos[3], dvel[3];
        // The prediction is the base state, so the result is DORIS minus predicted along the
        // prediction's own axes, the same frame as the partials.
        if (KO_Diff_in_sat_frame(s.model, s.time, at, pos, vel, &w.pos[3 * p], &w.vel[3 * p], dpos,
                                 dvel) != 0)
            return KO_Store_function_error(ctx, doris_fit::kResidual, nullptr);
        double *r = &w.resid[kComponents * p];
        for (int k = 0; k < 3; ++k) {
            r[k] = dpos[k];
            r[k + 3] = dvel[k];
        }
        // The call after the correction ends here for each point, leaving the weights and nominal
        // states of the pass untouched.
        if (!weights) continue;
        for (int k = 0; k < 3; ++k) {
            w.nom_pos[3 * p + k] = pos[k];
            w.nom_vel[3 * p + k] = vel[k];
        }
        double *wt = &w.weight[kComponents * p];
        if (w.flag[p] != kInUse) {
            for (int j = 0; j < kComponents; ++j)
                wt[j] = 0.0;
            continue;
        }
        // Tested only for points in use, since a zero would make the weight infinite.
        if (w.quality[p] == 0.0)
            return KO_Store_function_error(ctx, doris_fit::kNullQuality, nullptr);
        for (int j = 0; j < kComponents; ++j) {
            const double sq = kFit.sigma[j] * w.quality[p];
            // Inverse variance: a sigma of 2 and a quality of 3 give 1/36, so doubling the quality
            // factor quarters the weight.
            wt[j] = 1.0 / (sq * sq);
        }
    }
    if (first_pass && (s.n == 0 || s.c <= 0))
        return KO_Store_function_error(ctx, doris_fit::kNoReference, nullptr);
    return 0;
}

long KO_Fit_apply_correction(FitState &s) {
    const double *dx = s.dx, *step = kFit.step;
    // These are the values KO_Fit_init_state kept for this pass, so the correction moves along the
    // directions in which the partials were taken.
    const double e = s.e, e2 = e * e;
    kl_kepl_elements mean = s.mko.mean;
    mean.kind = 0;
    mean.frame = TRUE_DATE;
    mean.a += dx[0];
    mean.e += (s.ey / e) * dx[1] * step[1] + (s.ex / e) * dx[2] * step[2];
    mean.i += dx[3] * step[3];
    mean.raan += dx[4] * step[4];
    mean.w += (s.ex / e2) * dx[1] * step[1] - (s.ey / e2) * dx[2] * step[2];
    mean.m += -(s.ex / e2) * dx[1] * step[1] + (s.ey / e2) * dx[2] * step[2] + dx[5] * step[5];
    kl_kepl_elements corr{}, osc{};
    kl_err_struct kerr;
    // Written as a negated range so that a NaN eccentricity fails too.
    if (!(mean.e > 0.0 && mean.e < 1.0) || KL_Mean_to_osc(s.model, &mean, &corr, &osc, &kerr) < 0)
        return -1;
    CsState tod(TRUE_DATE, 2), fixed(RORAZ_FIXED, 2);
    if (KL_Kep_Car(s.model, &osc, tod.get(), &kerr) < 0) return -1;
    // The corrected elements are taken at the node of the model they came from, so its time
    // becomes the new reference time.
    const kl_cs_time t = s.mko.anx_time;
    if (KL_Change_CoordinateSystem(s.model, s.time, 1, &t, tod.get(), RORAZ_FIXED, fixed.get(),
                                   &kerr) < 0)
        return -1;
    for (int k = 0; k < 3; ++k) {
        s.ref_pos[k] = fixed.p[k + 1];
        s.ref_vel[k] = fixed.v[k + 1];
    }
    s.ref_time[0] = t.time;
    s.ref_time[1] = 0.0;
    return init_model(s, 1) ? 0 : -1;
}

} // namespace kelvo::ko::doris
