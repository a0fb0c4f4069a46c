/*
 * Secular behaviour of a mean Keplerian orbit under the zonal harmonics J2,
 * J3 and J4: the rates of the six mean elements, their advance over an
 * interval and the nodal period (time between ascending-node crossings).
 */
#ifndef KO_NODAL_H
#define KO_NODAL_H

#include "kl_kepl.h"
#include "ko_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The zonal part of a Roraz gravity model. */
typedef struct {
    double radius; /* reference radius of the field, m */
    double gm;     /* m^3/s^2 */
    double j2, j3, j4;
} ko_zonal_constants;

/* Index of each element in the arrays of the kernels below: a (m), e, then
 * inclination, node, argument of perigee and mean anomaly (deg). */
enum { KO_EL_A = 0, KO_EL_E, KO_EL_I, KO_EL_RAAN, KO_EL_AOP, KO_EL_M, KO_EL_COUNT };

/* Secular rates of the mean elements (a: 0, e: 1/s, angles: deg/s; the
 * mean-anomaly rate includes the mean motion) and the elements advanced by dt
 * seconds (angles in [0, 360), inclination then below 180). Reports under
 * KO_Var_X_Long: 0, or -1 after its codes 0 to 4 with nothing written. */
long KO_Zonal_secular_rates(const ko_zonal_constants *zonal, const double mean[KO_EL_COUNT],
                            double dt, double rates[KO_EL_COUNT], double advanced[KO_EL_COUNT],
                            ko_err_struct *err);

/* Nodal period (s) from the argument-of-perigee and mean-anomaly rates
 * (deg/s). Reports under KO_Nodal_Period: 0, or -1 after its code 0 with
 * *period unwritten. */
long KO_Nodal_Period_of_rates(double aop_rate, double anomaly_rate, double *period,
                              ko_err_struct *err);

/* Secular rates and advanced elements of mean elements (kl_kepl_elements of
 * the first-order J2 theory) under the zonal harmonics of the model id's
 * Roraz block; a handle without an initialised model gets a default model for
 * the call. rates: a rate 0, e rate (1/s), angle rates (deg/s). The frame of
 * mean is copied into both outputs, their kinds are not written. 0, or -1
 * after codes 0 to 4 of KO_Var_X_Long (or, when no model can be made, with
 * nothing stored); nothing written on failure. */
long KO_Var_X_Long(kl_model_id *model_id, const kl_kepl_elements *mean, double dt,
                   kl_kepl_elements *rates, kl_kepl_elements *advanced, ko_err_struct *err);

/* Nodal period (s) of a rate record of KO_Var_X_Long: 2 pi over the rate of
 * the argument of latitude (perigee plus mean-anomaly rates). 0, or -1 after
 * its code 0 with *period unwritten. */
long KO_Nodal_Period(const kl_kepl_elements *rates, double *period, ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
