/* Difference of two Roraz-fixed states in the satellite reference frame of
 * the first: the residual of the DORIS orbit fit. */
#include "kl_change_cs.h"
#include "kl_satframes.h"
#include "ko_doris.h"

namespace {

constexpr double kSecPerDay = 86400.0;

bool to_true_of_date(kl_model_id *model, kl_time_id *time, const kl_cs_time &t, const double pos[3],
                     const double vel[3], kelvo::CsState &out) {
    const double no_acc[3] = {0.0, 0.0, 0.0};
    kelvo::CsState in(RORAZ_FIXED, 1);
    KL_Set_cs_state(RORAZ_FIXED, 1, pos, vel, no_acc, in.get());
    kl_err_struct e;
    return KL_Change_CoordinateSystem(model, time, 1, &t, in.get(), TRUE_DATE, out.get(), &e) >= 0;
}

} // namespace

extern "C" {

/* Both states go to true of date (UT1 time) and the difference is turned by
 * the base state's frame, whose rows are the orbit normal, the anti-along-track
 * and the radial direction: (c1, c2, c3) comes out as (c3, -c2, c1), radial,
 * along-track, cross-track. */
long KO_Diff_in_sat_frame(kl_model_id *model_id, kl_time_id *time_id, const double time[2],
                          const double base_pos[3], const double base_vel[3],
                          const double other_pos[3], const double other_vel[3], double dpos[3],
                          double dvel[3]) {
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, time[0] + time[1] / kSecPerDay};
    kelvo::CsState base(TRUE_DATE, 1), other(TRUE_DATE, 1);
    if (!to_true_of_date(model_id, time_id, t, base_pos, base_vel, base) ||
        !to_true_of_date(model_id, time_id, t, other_pos, other_vel, other))
        return -1;
    kelvo::RotRecord frame;
    kl_err_struct e;
    if (KL_Sr_Cs(0, base.get(), frame.get(), &e) < 0) return -1;
    double dp[3], dv[3];
    for (int k = 0; k < 3; ++k) {
        dp[k] = other.p[k + 1] - base.p[k + 1];
        dv[k] = other.v[k + 1] - base.v[k + 1];
    }
    double cp[3] = {0, 0, 0}, cv[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            cp[i] += frame.rec.rot[i + 1][j + 1] * dp[j];
            cv[i] += frame.rec.rot[i + 1][j + 1] * dv[j];
        }
    dpos[0] = cp[2];
    dpos[1] = -cp[1];
    dpos[2] = cp[0];
    dvel[0] = cv[2];
    dvel[1] = -cv[1];
    dvel[2] = cv[0];
    return 0;
}

} // extern "C"
