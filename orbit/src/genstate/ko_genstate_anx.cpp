/*
 * The ascending node of a simulated orbit: the first node time of an orbital
 * change at which the node lies at the change's longitude with the change's
 * MLST, and the Roraz-fixed state at the node of a later orbit, reached by
 * turning the node with the mean Sun and the MLST drift.
 */
#include "genstate/genstate_ids.h"
#include "osv/osv_ids.h"
#include "kelvo_orbit_osv.h"
#include "kl_math.h"
#include "kl_sim_frames.h"
#include "kl_time_init.h"
#include "ko_genstate.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr bool same(long a, long b) {
    return a == b;
}
static_assert(same(mlst_propag::kCount, incl_propag::kCount) &&
              same(mlst_propag::kRoutineFailure, incl_propag::kRoutineFailure) &&
              same(mlst_propag::kLooseTolerance, incl_propag::kLooseTolerance) &&
              same(mlst_propag::kTightTolerance, incl_propag::kTightTolerance) &&
              same(mlst_propag::kRoutineWarning, incl_propag::kRoutineWarning));

/* Mean Sun's right ascension at 2000-01-01 12:00 (deg) and half a day of its
 * motion: the angle at the day origin is 280.46592 - 0.49282365. */
constexpr double kSunRa2000 = 280.46592;
constexpr double kSunHalfDay = 0.49282365;

/* Node moved and state built, with the codes of whichever propagation step
 * calls it (both number them alike). State: frame and order 1 set here, its
 * 1-based vectors the caller's. */
long node_state(kl_model_id *model, kl_time_id *time_id, kl_cs_time *time, kl_kepl_elements *mean,
                double days, double drift_s, long check_sat, kl_cs_state *state, double block[2],
                ko_err_data *ctx) {
    block[0] = block[1] = 0.0;
    mean->raan = KL_to_360(mean->raan + days * KO_SUN_MEAN_MOTION + drift_s / 86400.0 * 360.0);
    time->time += days;
    long status = 0;
    auto routine = [&](long s) {
        if (s > 0 && status == 0)
            status = KO_Store_function_error(ctx, mlst_propag::kRoutineWarning, nullptr);
        return s >= 0;
    };
    kl_kepl_elements corr{}, osc{};
    double p[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0}, a[4] = {0, 0, 0, 0};
    kl_cs_state tod{TRUE_DATE, {2, p, v, a}};
    kl_err_struct e;
    if (!routine(KL_Mean_to_osc(model, mean, &corr, &osc, &e)) ||
        !(osc.frame = TRUE_DATE, routine(KL_Kep_Car(model, &osc, &tod, &e))) ||
        !routine(
            KL_Change_CoordinateSystem_Sim(model, time_id, 1, time, &tod, RORAZ_FIXED, state, &e)))
        return KO_Store_function_error(ctx, mlst_propag::kRoutineFailure, nullptr);
    double pos[3] = {state->vec.pos[1], state->vec.pos[2], state->vec.pos[3]};
    double vel[3] = {state->vec.vel[1], state->vec.vel[2], state->vec.vel[3]};
    long ierr[1] = {0};
    const long chk =
        ko_osv_check(model, check_sat, time_id, KL_Time_enum_to_Time_ref_enum(time->scale),
                     time->time, pos, vel, ierr);
    if (chk < 0)
        return KO_Store_function_error(ctx,
                                       KO_Check_Bit(ierr[0], osv_check::kLooseTolerance)
                                           ? mlst_propag::kLooseTolerance
                                           : mlst_propag::kRoutineFailure,
                                       nullptr);
    if (chk > 0) {
        const long w = KO_Store_function_error(ctx, mlst_propag::kTightTolerance, nullptr);
        if (status == 0) status = w;
    }
    return status;
}

} // namespace

extern "C" {

/* The node's hour angle from the mean Sun is 15 (MLST - 12) deg when
 * theta(t) + lambda - alpha_sun(t) = 15 MLST - 180, both angles linear in t:
 * one solution per node-Sun period g = 360 / (theta rate - Sun rate) days. */
void KO_Genstate_sim_anx_time(kl_model_id *model_id, kl_cs_time *time, const kl_model_roraz *roraz,
                              const ko_osf_cycle_data *cycle, double snap, kl_kepl_elements *mean,
                              const kl_kepl_elements *corr, kl_kepl_elements *osc) {
    const double es = roraz->c[KL_RORAZ_SIM_GMST1] - KO_SUN_MEAN_MOTION; /* deg/day */
    const double f = KL_to_360(-(roraz->c[KL_RORAZ_SIM_GMST0] + cycle->anx_longitude - kSunRa2000 +
                                 kSunHalfDay + 180.0 - 15.0 * cycle->mlst)) /
                     es;
    const double g = 360.0 / es;
    const double h = (time->time - f) / g;
    const double nearest = std::floor(h + 0.5);
    time->time = std::fabs(h - nearest) < snap ? f + nearest * g : f + (std::floor(h) + 1.0) * g;
    kl_angle theta{};
    KL_Sim_Sidereal_Angle(model_id, 0, time, &theta);
    osc->raan = KL_to_360(theta.angle + cycle->anx_longitude);
    mean->raan = KL_to_360(osc->raan - corr->raan);
}

long KO_Genstate_sim_mlst_propag(kl_model_id *model_id, kl_time_id *time_id, kl_cs_time *time,
                                 kl_kepl_elements *mean, double days, double drift_s,
                                 long *check_sat, kl_cs_state *state, double block[2],
                                 ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(mlst_propag::kId, err, nullptr, 0, &ctx);
    return node_state(model_id, time_id, time, mean, days, drift_s, *check_sat, state, block, &ctx);
}

/* The drift D whose nodal time (R / L) 86400 / (1 - D / 86400) is the fitted
 * period T0 (1 + rho) is 86400 rho / (1 + rho): with 86400 rho instead the ANX
 * times would step by T0 / (1 - rho), rho^2 T0 per orbit off the fit. */
long KO_Genstate_sim_incl_propag(kl_model_id *model_id, kl_time_id *time_id, kl_cs_time *time,
                                 kl_kepl_elements *mean, ko_osf_cycle_data *cycle,
                                 const long *abs_orbit, long *check_sat, const double *rho,
                                 kl_cs_state *state, double block[2], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(incl_propag::kId, err, nullptr, 0, &ctx);
    cycle->mlst_drift = 86400.0 * *rho / (1.0 + *rho);
    double mlst = 0.0, rate = 0.0, days = 0.0, drift = 0.0;
    KO_Compute_mlst_drift(cycle, *abs_orbit, &mlst, &rate, &days, &drift);
    return node_state(model_id, time_id, time, mean, days, drift, *check_sat, state, block, &ctx);
}

} // extern "C"
