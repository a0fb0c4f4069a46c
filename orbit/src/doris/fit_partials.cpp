/* Partial derivatives of the DORIS fit residuals by finite differences of the
 * mean-Keplerian model, one perturbed element set per fit parameter. */
#include "doris/doris_ids.h"
#include "doris/fit_work.h"
#include "ko_nodal.h"

namespace kelvo::ko::doris {

/* Column k of the six rows of point i: the perturbed prediction minus the
 * nominal one in the nominal state's satellite frame, for every point taken
 * (flagged ones too; their rows carry no weight). */
long KO_Compute_avg_std(FitState &s, FitWork &w, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(fit_partials::kId, err, nullptr, 0, &ctx);
    for (int k = 0; k < kParameters; ++k) {
        ko_mko_rec mko = s.mko;
        const kl_kepl_elements &set = s.sets[k];
        const double values[6] = {set.a, set.e, set.i, set.raan, set.w, set.m};
        KL_Set_kepl_elements(0, TRUE_DATE, values, &mko.mean);
        kl_kepl_elements advanced{};
        ko_err_struct local;
        if (KO_Var_X_Long(s.model, &mko.mean, 0.0, &mko.rates, &advanced, &local) != 0)
            return KO_Store_function_error(&ctx, fit_partials::kModelFailure, nullptr);
        for (int i = 0; i < s.n; ++i) {
            const size_t p = static_cast<size_t>(i);
            double pos[3], vel[3];
            if (!KO_Fit_predict(s, mko, w.time[p], pos, vel))
                return KO_Store_function_error(&ctx, fit_partials::kModelFailure, nullptr);
            const double at[2] = {w.time[p], 0.0};
            double dpos[3], dvel[3];
            if (KO_Diff_in_sat_frame(s.model, s.time, at, &w.nom_pos[3 * p], &w.nom_vel[3 * p], pos,
                                     vel, dpos, dvel) != 0)
                return KO_Store_function_error(&ctx, fit_partials::kDifference, nullptr);
            for (int j = 0; j < 3; ++j) {
                w.a.rows[kComponents * p + static_cast<size_t>(j)][k] = dpos[j];
                w.a.rows[kComponents * p + static_cast<size_t>(j) + 3][k] = dvel[j];
            }
        }
    }
    return 0;
}

} // namespace kelvo::ko::doris
