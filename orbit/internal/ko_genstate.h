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
#include "ko_err.h"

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

#ifdef __cplusplus
}
#endif

#endif
