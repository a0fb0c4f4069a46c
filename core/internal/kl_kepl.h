/*
 * Keplerian elements: Kepler's equation, the J2 perturbing acceleration,
 * elements to and from a cartesian state, and the first-order J2 theory of
 * mean and osculating elements (short-period terms of the Brouwer-Kozai type).
 * Angles are degrees at every interface below, lengths metres, times seconds.
 * The Roraz constants R, GM and J2 come from the Roraz block of the model id;
 * a handle that holds no initialised model gets a default model for the call.
 * Status: 0, +1 when the last stored code was a warning, -1 after an error.
 */
#ifndef KL_KEPL_H
#define KL_KEPL_H

#include "kelvo_lib_model.h"
#include "kl_err.h"
#include "kl_records.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Keplerian element record. The same shape carries three sets:
 *   elements      a (m), e, i, raan, w (argument of perigee), m (mean anomaly), deg;
 *   J2 corrections da (m), de, di, draan, dw, dm (deg): osculating minus mean;
 *   non-singular  a (m), k = e cos w, h = e sin w, i, raan, lambda = w + m (deg).
 * kind is 0 throughout; frame is the inertial frame id of the elements (5 true
 * of date for the work records of the orbit code, -1 where it is not stated). */
typedef struct {
    int32_t kind;
    int32_t frame;
    double a;
    double e;
    double i;
    double raan;
    double w;
    double m;
} kl_kepl_elements;

/* Fills kind and frame, then a, e, i, raan, w, m from values[0..5]. */
void KL_Set_kepl_elements(int32_t kind, int32_t frame, const double *values, kl_kepl_elements *out);

/* Non-singular form of elements and of their corrections (corrections in the
 * degrees of KL_Mean_to_osc; dk, dh take dw in radians). Kind and frame copied. */
void KL_Kepl_to_nonsingular(const kl_kepl_elements *kepl, const kl_kepl_elements *corr,
                            kl_kepl_elements *nonsingular, kl_kepl_elements *nonsingular_corr);

/* Elements from a non-singular set: e = sqrt(k^2 + h^2), w = atan2(h, k) (not
 * reduced), m = lambda - w. Kind and frame copied. */
void KL_Nonsingular_to_kepl(const kl_kepl_elements *nonsingular, kl_kepl_elements *kepl);

/* Brings raan, w and m into [0, 360) by whole turns. */
void KL_Wrap_kepl_angles(kl_kepl_elements *kepl);

/* Kepler's equation M = E - e sin E by Newton's method (20 passes at most).
 * Given M (deg) and 0 <= e < 1 (e in [-1e-15, 0) is taken as 0).
 * Returns nu, the true anomaly, and E, the eccentric anomaly, in [0, 360) deg;
 * warning when the last correction still exceeded 1e-13 rad. */
long KL_Kepler(double mean_anomaly, double e, double *true_anomaly, double *ecc_anomaly,
               kl_err_struct *err);

/* J2 acceleration (m/s^2) at radius r (m), inclination i and argument of
 * latitude u (deg): acc[1] along the orbit normal, acc[2] the along-track
 * component with its sign reversed, acc[3] radial (acc indexed from 1). */
long KL_J2_Acc(kl_model_id *model_id, double r, double i, double u, double *acc,
               kl_err_struct *err);

/* Two-body state of the elements with the J2 acceleration, order 2, in the
 * elements' frame (state vectors 1-based, provided by the caller). An
 * eccentricity in [-1e-15, 0) is rewritten as 0 in kepl. */
long KL_Kep_Car(kl_model_id *model_id, kl_kepl_elements *kepl, kl_cs_state *state,
                kl_err_struct *err);

/* Osculating elements of the state's position and velocity, kind 0, in the
 * state's frame. Warnings for an equatorial orbit (i = 0 or 180, raan = 0, w
 * counted from the x axis) and a circular one (e = 0, w = 0, m counted from
 * the node or the x axis). */
long KL_Car_Kep(kl_model_id *model_id, const kl_cs_state *state, kl_kepl_elements *kepl,
                kl_err_struct *err);

/* Osculating elements from mean elements (e >= 1e-15): corr receives the J2
 * short-period corrections (da m, de, angles deg), osc the osculating elements;
 * the input's frame is copied to both, their kinds are not written. */
long KL_Mean_to_osc(kl_model_id *model_id, const kl_kepl_elements *mean, kl_kepl_elements *corr,
                    kl_kepl_elements *osc, kl_err_struct *err);

/* Mean elements from osculating elements by fixed-point iteration of
 * KL_Mean_to_osc on the non-singular set (100 passes at most; warning when it
 * did not settle). Angles of the result in [0, 360). */
long KL_Osc_to_mean(kl_model_id *model_id, const kl_kepl_elements *osc, kl_kepl_elements *mean,
                    kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
