/*
 * Fits of a simulated mean orbit to its orbital change: the nodal period of a
 * repeat cycle (R days, L orbits) and, in the MLST variant, a node that turns
 * with the mean Sun plus the MLST drift; Newton steps with secant updates of
 * the partial derivatives.
 */
#include "genstate/genstate_ids.h"
#include "kl_math.h"
#include "kl_sat.h"
#include "ko_genstate.h"
#include "ko_nodal.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSecPerDay = 86400.0;
constexpr int kMaxSteps = 25;
constexpr double kFloor = 1e-10;

/* Nodal period (s) and node rate (deg/s) of mean elements; false on failure. */
bool period_and_rate(kl_model_id *model, const kl_kepl_elements &mean, double *t, double *w) {
    kl_kepl_elements rates{}, adv{};
    ko_err_struct e;
    if (KO_Var_X_Long(model, &mean, 0.0, &rates, &adv, &e) != 0) return false;
    if (KO_Nodal_Period(&rates, t, &e) != 0) return false;
    *w = rates.raan;
    return true;
}

bool at(kl_model_id *model, kl_kepl_elements mean, double a, double i, double *t, double *w) {
    mean.a = a;
    mean.i = i;
    return period_and_rate(model, mean, t, w);
}

/* Target node rate (deg/s): the mean Sun's, plus the drift D (s/day) of the
 * MLST, a day of solar time being 86400 + D seconds of node motion. */
double target_node_rate(double drift) {
    return (KO_SUN_MEAN_MOTION + drift * 360.0 / (kSecPerDay + drift)) / kSecPerDay;
}

/* rho: the node's rate against the mean Sun, w = rate x 86400 - 0.9856473
 * deg/day, as a fraction of the solar day, w / (360 - w). */
double relative_drift(double node_rate) {
    const double w = node_rate * kSecPerDay - KO_SUN_MEAN_MOTION;
    return w / (360.0 - w);
}

const kl_sat_nominal *nominal_of(long sat_index) {
    return KL_Get_sat_nominal_orbit(sat_index);
}

} // namespace

extern "C" {

double KO_nodal_time_from_mlst_drift(long repeat_cycle, long cycle_length, double mlst_drift) {
    return (static_cast<double>(repeat_cycle) / static_cast<double>(cycle_length)) * kSecPerDay *
           (1.0 / (1.0 - mlst_drift / kSecPerDay));
}

/* A range of zero width (the medium-orbit slot: minimum = nominal = maximum)
 * has no difference quotient: refused rather than a 0/0 that no tolerance test
 * would catch. */
long KO_Genstate_sim_mlst_init(long sat_index, kl_model_id *model_id, double mlst_drift,
                               const kl_kepl_elements *mean, double *period, double target_period,
                               double *node_rate, double jacobian[2][2], double residual[2]) {
    const kl_sat_nominal *nom = nominal_of(sat_index);
    if (!nom) return -1;
    const double da = nom->max_semi_major_axis - nom->min_semi_major_axis;
    const double di = nom->max_inclination - nom->min_inclination;
    if (!(da != 0.0) || !(di != 0.0)) return -1;
    double t1, w1, t2, w2, t3, w3, t4, w4, t, w;
    if (!at(model_id, *mean, nom->min_semi_major_axis, nom->nom_inclination, &t1, &w1) ||
        !at(model_id, *mean, nom->max_semi_major_axis, nom->nom_inclination, &t2, &w2) ||
        !at(model_id, *mean, nom->nom_semi_major_axis, nom->min_inclination, &t3, &w3) ||
        !at(model_id, *mean, nom->nom_semi_major_axis, nom->max_inclination, &t4, &w4) ||
        !period_and_rate(model_id, *mean, &t, &w))
        return -1;
    jacobian[0][0] = (t2 - t1) / da;
    jacobian[1][0] = (w2 - w1) / da;
    jacobian[0][1] = (t4 - t3) / di;
    jacobian[1][1] = (w4 - w3) / di;
    *period = t;
    *node_rate = w;
    residual[0] = t - target_period;
    residual[1] = w - target_node_rate(mlst_drift);
    return 0;
}

long KO_Genstate_sim_mlst_Regula_Falsi(kl_model_id *model_id, double mlst_drift,
                                       kl_kepl_elements *mean, double *period, double target_period,
                                       double *node_rate, double jacobian[2][2], double residual[2],
                                       ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(mlst_regula_falsi::kId, err, nullptr, 0, &ctx);
    const double target_rate = target_node_rate(mlst_drift);
    double(*j)[2] = jacobian;
    long status = 0;
    bool warned = false;
    for (int step = 1;; ++step) {
        const double det = j[0][0] * j[1][1] - j[1][0] * j[0][1];
        if (det < kFloor && !warned) {
            status = KO_Store_function_error(&ctx, mlst_regula_falsi::kSmallDeterminant, nullptr);
            warned = true;
        }
        const double a_old = mean->a, i_old = mean->i;
        mean->a -= (residual[0] * j[1][1] - residual[1] * j[0][1]) / det;
        mean->i -= (j[0][0] * residual[1] - j[1][0] * residual[0]) / det;
        double t, w;
        if (!period_and_rate(model_id, *mean, &t, &w))
            return KO_Store_function_error(&ctx, mlst_regula_falsi::kRoutineFailure, nullptr);
        *period = t;
        *node_rate = w;
        residual[0] = t - target_period;
        residual[1] = w - target_rate;
        if (std::fabs(residual[0]) < 5e-11 && std::fabs(residual[1]) < 1e-13) return status;
        if (step == kMaxSteps)
            return KO_Store_function_error(&ctx, mlst_regula_falsi::kMaxSteps, nullptr);
        /* Secant columns; a step that did not move a parameter keeps its column. */
        double ta, wa, ti, wi;
        if (!at(model_id, *mean, a_old, mean->i, &ta, &wa) ||
            !at(model_id, *mean, mean->a, i_old, &ti, &wi))
            return KO_Store_function_error(&ctx, mlst_regula_falsi::kRoutineFailure, nullptr);
        if (mean->a != a_old) {
            j[0][0] = (t - ta) / (mean->a - a_old);
            j[1][0] = (w - wa) / (mean->a - a_old);
        }
        if (mean->i != i_old) {
            j[0][1] = (t - ti) / (mean->i - i_old);
            j[1][1] = (w - wi) / (mean->i - i_old);
        }
    }
}

long KO_Genstate_sim_incl_init(long sat_index, kl_model_id *model_id, kl_kepl_elements *mean,
                               double *period, double nominal_period, double *node_rate,
                               double *slope, double *residual) {
    const kl_sat_nominal *nom = nominal_of(sat_index);
    if (!nom) return -1;
    const double da = nom->max_semi_major_axis - nom->min_semi_major_axis;
    if (!(da != 0.0)) return -1;
    double t1, w1, t2, w2;
    if (!at(model_id, *mean, nom->min_semi_major_axis, mean->i, &t1, &w1) ||
        !at(model_id, *mean, nom->max_semi_major_axis, mean->i, &t2, &w2))
        return -1;
    *slope = (t2 - t1) / da;
    mean->a = nom->max_semi_major_axis;
    *period = t2;
    *node_rate = w2;
    *residual = t2 - nominal_period * (1.0 + relative_drift(w2));
    return 0;
}

long KO_Genstate_sim_incl_Regula_Falsi(kl_model_id *model_id, kl_kepl_elements *mean,
                                       double *period, double nominal_period, double *node_rate,
                                       double *slope, double *residual, double *rho,
                                       ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(incl_regula_falsi::kId, err, nullptr, 0, &ctx);
    long status = 0;
    bool warned = false;
    for (int step = 1;; ++step) {
        if (std::fabs(*slope) < kFloor && !warned) {
            status = KO_Store_function_error(&ctx, incl_regula_falsi::kSmallSlope, nullptr);
            warned = true;
        }
        const double a_old = mean->a, t_old = *period;
        mean->a = a_old - *residual / *slope;
        double t, w;
        if (!period_and_rate(model_id, *mean, &t, &w))
            return KO_Store_function_error(&ctx, incl_regula_falsi::kRoutineFailure, nullptr);
        *period = t;
        *node_rate = w;
        *rho = relative_drift(w);
        *residual = t - nominal_period * (1.0 + *rho);
        if (std::fabs(*residual) < 1e-9) return status;
        if (step == kMaxSteps)
            return KO_Store_function_error(&ctx, incl_regula_falsi::kMaxSteps, nullptr);
        if (mean->a != a_old) *slope = (t - t_old) / (mean->a - a_old);
    }
}

} // extern "C"
