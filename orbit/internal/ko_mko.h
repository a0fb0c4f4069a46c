/*
 * The empirical along-orbit correction of the mean-Keplerian model: a
 * constant table of Chebyshev coefficients expanded in harmonics of the
 * longitude of the ascending node, summed once per reference node, and the
 * correction that it adds to a predicted state.
 */
#ifndef KO_MKO_H
#define KO_MKO_H

#include "kelvo_lib_frames.h"
#include "kelvo_lib_time.h"
#include "kl_kepl.h"
#include "kl_records.h"
#include "ko_err.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KO_MKO_NUM_COMP                                                                            \
    6 /* radial, along-track, cross-track position (km), then velocity (km/s)                      \
       */
#define KO_MKO_NUM_ORDER 25 /* Chebyshev orders 0..24 */
#define KO_MKO_NUM_ROWS 51  /* constant, then sin and cos of (m+1) lambda, m = 0..24 */

/* Entry T[n][row][j] of the correction table. */
double KO_Mko_table_entry(int n, int row, int j);

/* coef[j][n] = T[n][0][j] + sum over m of T[n][2m+1][j] sin((m+1) lambda) +
 * T[n][2m+2][j] cos((m+1) lambda), lambda the geodetic longitude of the
 * ascending node (deg). */
void KO_Mko_correction_coefficients(double anx_longitude,
                                    double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER]);

/* Adds the correction at dt seconds after the node of nodal period P (s) to a
 * true-of-date position (m) and velocity (m/s): with U_n the Chebyshev
 * polynomials of the second kind at x = dt / (2 P) and c_j = sum of
 * coef[j][n] U_n, pos += 1000 (c0 R + c1 A + c2 C), vel += 1000 (c3 R + c4 A +
 * c5 C), R radial, C along the angular momentum, A = C x R. */
void KO_Mko_add_correction(const double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], double dt,
                           double nodal_period, double pos[3], double vel[3]);

/* The unit axes the correction is given on, from a position and velocity: R
 * radial, C along the angular momentum, A = C x R. The table generator fits
 * its residuals on these same axes. */
void KO_Mko_correction_axes(const double pos[3], const double vel[3], double r[3], double a[3],
                            double c[3]);

/* Moves the constant terms coef[j][0] so that the correction vanishes at dt
 * seconds after the node (nodal period P, s): the reference state a record
 * was made from is then predicted as it was given. */
void KO_Mko_anchor_correction(double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], double dt,
                              double nodal_period);

/* Most passes of the node iteration of KO_KELVO_Init_MKO; warning 5 from the
 * 21st on. */
#define KO_MKO_MAX_NODE_ITERATIONS 50

/* The mean-Keplerian record: the mean orbit at one ascending node (ANX). */
typedef struct {
    long correction_mode; /* 2: the correction is added; 1: not (orbit scenarios) */
    double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER];
    long near_node;             /* 1: initialised within 5 deg of the node */
    kl_cs_time anx_time;        /* UT1, MJD2000 */
    kl_cs_flat_state anx_state; /* Roraz-fixed (7), order 2, at the ANX */
    kl_kepl_elements mean;      /* mean elements at the ANX (true of date) */
    kl_kepl_elements rates;     /* their secular rates (deg/s, e per s) */
    double nodal_period;        /* s */
    double anx_longitude;       /* geodetic, deg */
    kl_kepl_elements last_mean; /* mean elements of the last prediction */
    long ref_orbit;             /* absolute orbit whose ANX the record describes */
    double mlst;                /* hours at the ANX; simulated orbit-scenario states only */
    double mlst_drift;          /* s/day; simulated orbit-scenario states only */
} ko_mko_rec;

/* The node before or after a Roraz-fixed state (frame 7, position and velocity)
 * at time in_time, and the mean orbit there.
 *   warn_far  1: warning 4 when the state lies more than 5 deg of argument of
 *             latitude from the node
 *   Returns:  mko (near-node flag to ANX longitude; last mean = mean), osc the
 *             osculating elements of the input state (true of date), acc its
 *             Roraz-fixed acceleration (m/s^2), coef the correction
 *             coefficients of the node longitude; status 0, +1 (warnings 4 and
 *             5: node iteration not settled within 50 passes) or -1 (codes 1 to
 *             3). Function ID 16. */
long KO_KELVO_Init_MKO(kl_model_id *model_id, kl_time_id *time_id, long warn_far,
                       const kl_cs_time *in_time, const kl_cs_state *in_state, ko_mko_rec *mko,
                       kl_kepl_elements *osc, double acc[3],
                       double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], ko_err_struct *err);

/* The Roraz-fixed state (order 2, m, m/s, m/s^2) dt seconds after the record's
 * node, and its time; mode 2 adds the correction of coef. osc receives the
 * osculating elements, mko->last_mean the mean elements. 0, or -1 after code 1.
 * Function ID 17. */
long KO_KELVO_Predict_MKO(kl_model_id *model_id, kl_time_id *time_id, long mode, ko_mko_rec *mko,
                          const double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER], double dt,
                          kl_kepl_elements *osc, kl_cs_time *out_time, kl_cs_flat_state *out_state,
                          ko_err_struct *err);

/* The absolute orbit whose node mko holds, mko having been set up from a
 * state of orbit state_orbit at UT1 day state_ut1. The node is the one
 * nearest the state: before it, the state's own orbit; after it (a state in
 * the second half of its orbit), the next one. A node less than
 * KO_MKO_SAME_NODE_S after the state is still the state's own: a state put on
 * its node by the orbit data's own definition (another realisation of the
 * equator, times rounded to the microsecond) keeps its number. */
#define KO_MKO_SAME_NODE_S 0.1
long KO_Mko_node_orbit(const ko_mko_rec *mko, double state_ut1, long state_orbit);

#ifdef __cplusplus
}
#endif

#endif
