/*
 * Simulated mean orbits of an orbital change: the iterations that fit the
 * semi-major axis and inclination (MLST variant) or the semi-major axis alone
 * (inclination variant) to the repeat cycle and the node's motion relative to
 * the mean Sun, and the mean anomaly of the osculating node crossing.
 * Rates in deg/s as KO_Var_X_Long gives them; periods from KO_Nodal_Period.
 */
#ifndef KO_GENSTATE_H
#define KO_GENSTATE_H

#include "kl_kepl.h"
#include "kl_model.h"
#include "ko_err.h"
#include "ko_mko.h"
#include "ko_osf.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The mean Sun's motion along the equator, deg/day. */
#define KO_SUN_MEAN_MOTION 0.9856473

/* Nodal period (s) of a repeat of R days in L orbits whose node drifts D s/day
 * against the mean Sun: (R / L) 86400 / (1 - D / 86400). */
double KO_nodal_time_from_mlst_drift(long repeat_cycle, long cycle_length, double mlst_drift);

/* Start of the two-parameter fit: difference quotients of the nodal period T
 * and node rate over the catalogue slot's semi-major-axis and inclination
 * ranges (J = [[dT/da, dT/di], [dW/da, dW/di]]), and T, the node rate and the
 * residuals (T - target, rate - target rate of drift D) at mean. 0, or -1 when
 * a rate fails or a range has no width. */
long KO_Genstate_sim_mlst_init(long sat_index, kl_model_id *model_id, double mlst_drift,
                               const kl_kepl_elements *mean, double *period, double target_period,
                               double *node_rate, double jacobian[2][2], double residual[2]);

/* Newton-secant steps on (a, i) from the start of KO_Genstate_sim_mlst_init
 * until |T - target| < 5e-11 s and |rate - target| < 1e-13 deg/s, at most 25
 * (warning 1); warning 0 for a determinant below 1e-10. 0, +1 or -1 (code 3).
 * Function ID 145. */
long KO_Genstate_sim_mlst_Regula_Falsi(kl_model_id *model_id, double mlst_drift,
                                       kl_kepl_elements *mean, double *period, double target_period,
                                       double *node_rate, double jacobian[2][2], double residual[2],
                                       ko_err_struct *err);

/* Start of the one-parameter fit at the inclination of mean: the slope dT/da
 * over the slot's axis range, mean->a set to its maximum, and there T, the
 * node rate and the residual T - T0 (1 + rho), rho = w / (360 - w) with w the
 * node's rate against the mean Sun (deg/day). 0, or -1 as above. */
long KO_Genstate_sim_incl_init(long sat_index, kl_model_id *model_id, kl_kepl_elements *mean,
                               double *period, double nominal_period, double *node_rate,
                               double *slope, double *residual);

/* Secant steps on a until |residual| < 1e-9 s, at most 25 (warning 1); warning
 * 0 for a slope below 1e-10. rho of the last step out. 0, +1 or -1 (code 3).
 * Function ID 148. */
long KO_Genstate_sim_incl_Regula_Falsi(kl_model_id *model_id, kl_kepl_elements *mean,
                                       double *period, double nominal_period, double *node_rate,
                                       double *slope, double *residual, double *rho,
                                       ko_err_struct *err);

/* The mean anomaly (mean->m) at which the osculating argument of latitude is 0,
 * by secant steps from M = 0 and 90 deg until a step is below 1e-11 deg, at
 * most 25 repetitions (warning 0); the short-period differences and
 * osculating elements of the last evaluation out. 0, +1 or -1 (code 2).
 * Function ID 146. */
long KO_Genstate_sim_Second_it(kl_model_id *model_id, kl_kepl_elements *mean,
                               kl_kepl_elements *corr, kl_kepl_elements *osc, ko_err_struct *err);

/* The ANX of the change nearest at or after time->time (UT1 days) where the
 * node lies at the change's longitude and the MLST is the change's: snapped to
 * a solution within snap node-Sun periods, else the next one. The mean node of
 * mean and the osculating node of osc are set there from the simplified
 * sidereal angle (corr: short-period differences at the node). */
void KO_Genstate_sim_anx_time(kl_model_id *model_id, kl_cs_time *time, const kl_model_roraz *roraz,
                              const ko_osf_cycle_data *cycle, double snap, kl_kepl_elements *mean,
                              const kl_kepl_elements *corr, kl_kepl_elements *osc);

/* Moves the node days days and drift_s seconds of MLST drift on (the mean Sun
 * turning 0.9856473 deg/day) and the time days on, then the Roraz-fixed state
 * (order 1, 1-based vectors of state) of the mean elements by the simplified
 * change, checked against the limits of satellite *check_sat. 0, +1 or -1
 * (codes 0 to 3). Function ID 147. */
long KO_Genstate_sim_mlst_propag(kl_model_id *model_id, kl_time_id *time_id, kl_cs_time *time,
                                 kl_kepl_elements *mean, double days, double drift_s,
                                 long *check_sat, kl_cs_state *state, double block[2],
                                 ko_err_struct *err);

/* The same for the inclination variant: the cycle record's linear drift is set
 * to 86400 rho / (1 + rho) s/day, the drift whose nodal time
 * (KO_nodal_time_from_mlst_drift) is the fitted period T0 (1 + rho), and the
 * days and drift to orbit *abs_orbit follow from it. Function ID 149. */
long KO_Genstate_sim_incl_propag(kl_model_id *model_id, kl_time_id *time_id, kl_cs_time *time,
                                 kl_kepl_elements *mean, ko_osf_cycle_data *cycle,
                                 const long *abs_orbit, long *check_sat, const double *rho,
                                 kl_cs_state *state, double block[2], ko_err_struct *err);

/* Simulated mean orbit and Roraz-fixed ANX state of absolute orbit abs_orbit
 * of an orbital change whose MLST and drift are given: a and i fitted to the
 * repeat cycle and the node's motion against the mean Sun. Writes out (the
 * near-node flag, ANX time UT1, state order 1, mean elements and rates, nodal
 * period = the target period, ANX longitude, MLST, drift). 0, +1 or -1 with the
 * codes of function ID 65. */
long KO_Genstate_sim_mlst(long *sat_id, kl_model_id *model_id, kl_time_id *time_id,
                          const ko_osf_cycle_data *cycle, long abs_orbit, ko_mko_rec *out,
                          ko_err_struct *err);

/* The same at a given inclination (deg): a alone is fitted, and the MLST drift
 * follows from the node rate; it is written into cycle (s/day). Nodal period
 * out = the fitted one. Function ID 66. */
long KO_Genstate_sim_incl(long *sat_id, kl_model_id *model_id, kl_time_id *time_id,
                          ko_osf_cycle_data *cycle, long abs_orbit, double inclination,
                          ko_mko_rec *out, ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
