/* The predicted state that orbit mode 7 starts from, and the check of the
 * fitted state against it. */
#include "doris/doris_ids.h"
#include "doris/fit_constants.h"
#include "kl_records.h"
#include "kl_time_conv.h"
#include "ko_doris.h"
#include "ko_mko.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSecPerDay = 86400.0;
constexpr double kLeapDays = 1.0 / kSecPerDay;

long pick(const kd_osv_rec *osv, long n, double time) {
    if (n == 1 || time < osv[0].ut1) return 0;
    if (time >= osv[n - 1].ut1) return n - 1;
    long i = 0;
    while (i + 1 < n && osv[i + 1].ut1 <= time)
        ++i;
    /* osv[i].ut1 <= time < osv[i + 1].ut1: the later one on a tie */
    return time - osv[i].ut1 < osv[i + 1].ut1 - time ? i : i + 1;
}

/* The fitted state, taken at the UT1 time of fit_time, propagated with the
 * mean-Keplerian model to the predicted time; false when the model fails. */
bool propagate_fitted(kl_model_id *model, kl_time_id *time, const double fit_time[2],
                      const double pos[3], const double vel[3], double to_day, double out_pos[3],
                      double out_vel[3]) {
    const double no_acc[3] = {0.0, 0.0, 0.0};
    kelvo::CsState in(RORAZ_FIXED, 1);
    KL_Set_cs_state(RORAZ_FIXED, 1, pos, vel, no_acc, in.get());
    const kl_cs_time at{KL_SCALE_UT1, KL_CS_MJD2000, fit_time[0] + fit_time[1] / kSecPerDay};
    ko_mko_rec mko{};
    kl_kepl_elements osc{};
    double acc[3];
    ko_err_struct local;
    if (KO_KELVO_Init_MKO(model, time, 2, &at, in.get(), &mko, &osc, acc, mko.coef, &local) < 0)
        return false;
    kl_cs_time out_t{};
    kl_cs_flat_state st{};
    const double dt = (to_day - mko.anx_time.time) * kSecPerDay;
    if (KO_KELVO_Predict_MKO(model, time, 2, &mko, mko.coef, dt, &osc, &out_t, &st, &local) != 0)
        return false;
    for (int k = 0; k < 3; ++k) {
        out_pos[k] = st.pos[k];
        out_vel[k] = st.vel[k];
    }
    return true;
}

} // namespace

extern "C" {

long KO_Nearest_osv(double pos[3], double vel[3], double time_pair[2], double time, long *abs_orbit,
                    const ko_orbit_id_rec *list) {
    if (!list || !list->osv || list->num_rec < 1) return -1;
    const kd_osv_rec &s = list->osv[pick(list->osv, list->num_rec, time)];
    for (int k = 0; k < 3; ++k) {
        pos[k] = s.pos[k];
        vel[k] = s.vel[k];
    }
    time_pair[0] = s.ut1;
    time_pair[1] = 0.0;
    *abs_orbit = s.abs_orbit;
    return 0;
}

/* A model failure cannot come from the time scales: it is reported as the
 * failure to build the orbit, which the same state would meet next. */
long KO_Check_doris_state(double fit_time[2], const double pred_time[2], const double fit_pos[3],
                          const double pred_pos[3], const double fit_vel[3],
                          const double pred_vel[3], double pred_seconds, const kd_doris *doris,
                          long leap_flag, kl_model_id *model_id, kl_time_id *time_id, long *n_codes,
                          long codes[2]) {
    *n_codes = 0;
    double day = fit_time[0];
    if (leap_flag && doris && day > doris->leap_time) {
        if (doris->leap_sign == 1) day -= kLeapDays;
        if (doris->leap_sign == -1) day += kLeapDays;
    }
    double ut1 = 0.0;
    if (KL_Time_change_ref(time_id, 1, day, 2, &ut1) != KL_TIME_CHANGE_OK) {
        codes[(*n_codes)++] = doris_init::kTimeConversion;
        return -1;
    }
    fit_time[0] = ut1;
    double p[3], v[3], dp[3], dv[3];
    const double to_day = pred_time[0] + pred_time[1] / kSecPerDay;
    if (!propagate_fitted(model_id, time_id, fit_time, fit_pos, fit_vel, to_day, p, v) ||
        KO_Diff_in_sat_frame(model_id, time_id, pred_time, pred_pos, pred_vel, p, v, dp, dv) != 0) {
        codes[(*n_codes)++] = doris_init::kOrbitInit;
        return -1;
    }
    const double d[6] = {dp[0], dp[1], dp[2], dv[0], dv[1], dv[2]};
    for (int j = 0; j < 6; ++j) {
        if (std::fabs(d[j]) > doris::kCheckLimits[j]) {
            codes[(*n_codes)++] = doris_init::kFarFromPredicted;
            return 1;
        }
    }
    fit_time[1] = pred_seconds;
    return 0;
}

} // extern "C"
