/*
 * The computations behind ko_orbit_info, one per family of orbit modes, and
 * their helpers. Each writes results 0 to 24 of a 26-double array at its end
 * only; times are days since 2000-01-01 00:00, UTC unless said otherwise;
 * states Roraz-fixed in m and m/s; elements a (m), e, angles (deg). Status 0,
 * +1 or -1 with the codes of the function's own ID.
 */
#ifndef KO_ORBIT_INFO_H
#define KO_ORBIT_INFO_H

#include "kelvo_data_handling_osf.h"
#include "kelvo_orbit_id.h"
#include "kl_kepl.h"
#include "ko_err.h"
#include "ko_osf.h"

#ifdef __cplusplus
extern "C" {
#endif

/* MLST (hours, [0, 24)) of a node at right ascension ra (deg, mean of date)
 * at UT1 time ut1, against the mean Sun L = 280.46592 + 0.9856473516 (t - 0.5). */
double KO_Mlst_from_ra(double ra, double ut1);

/* Writes results 0 to 24 in their order. */
void KO_Orbit_info_fill(double repeat_cycle, double cycle_length, double mlst_drift, double mlst,
                        double anx_longitude, double anx_time, const double pos[3],
                        const double vel[3], const kl_kepl_elements *mean,
                        const kl_kepl_elements *osc, double duration, double result[]);
/* The same with the element sets as arrays of six (records of kind 0, frame
 * -1) and results 0 to 2 set to 0. */
void KO_Orbit_info_fill_arrays(double mlst, double anx_longitude, double anx_time,
                               const double pos[3], const double vel[3], const double mean[6],
                               const double osc[6], double duration, double result[]);

/* Orbit scenario modes: orbit abs_orbit governed by the orbital change of
 * index change (0-based). Function ID 72. */
long KO_Orbit_info_results(ko_orbit_id *orbit_id, long change, long abs_orbit, double result[],
                           ko_err_struct *err);
/* The node of the first orbit of an orbital change, from its own ANX data:
 * cycle record, ANX time (UTC), state, mean elements, ANX longitude in
 * [0, 360), MLST (hours) and drift rate (s/day). */
void KO_Orbit_info_from_anx_data(const kd_osf_rec *osf, const ko_osf_anx_rec *anx,
                                 ko_osf_cycle_data *cycle, double *anx_time, double pos[3],
                                 double vel[3], kl_kepl_elements *mean, double *anx_longitude,
                                 double *mlst, double *mlst_drift);
/* The simulated node of a later orbit of an orbital change (drift modes 0, 1,
 * 2, 10, 11, 12; value is what the change keeps after its drift, the
 * inclination for 1 and 11): cycle record, state, MLST (hours), its drift
 * rate (s/day; the change's own for 1 and 11), ANX time (UTC), mean elements
 * as six values and as a record, ANX longitude in [0, 360). 0 or -1
 * (function ID 164; code 0 also for any other drift mode). */
long KO_set_info_from_Genstate(const kd_osf_rec *osf, long sat_id, long abs_orbit,
                               kl_model_id *model_id, kl_time_id *time_id, double value,
                               ko_osf_cycle_data *cycle, double pos[3], double vel[3], double *mlst,
                               double *mlst_drift, double *anx_time, double mean[6],
                               kl_kepl_elements *mean_rec, double *anx_longitude,
                               ko_err_struct *err);

/* Predicted-orbit modes: the orbit of state vector osv_index, which lies at
 * its ANX. Function ID 73. */
long KO_Orbit_info_results_from_sv(ko_orbit_id *orbit_id, long osv_index, double result[],
                                   ko_err_struct *err);
/* Interpolated modes: orbit abs_orbit of the orbit id's ANX list. Function
 * ID 74. */
long KO_Orbit_info_results_from_rof_sv(ko_orbit_id *orbit_id, long abs_orbit, double result[],
                                       ko_err_struct *err);
/* Two-line-element modes: the node of abs_orbit and of the next orbit.
 * Function ID 75. */
long KO_Orbit_info_results_from_tle(ko_orbit_id *orbit_id, long abs_orbit, double result[],
                                    ko_err_struct *err);
/* Precise modes: the nodes of *abs_orbit and of the next orbit, propagated
 * from the nearest state vectors; the propagation id's ANX cache is filled.
 * Function ID 76. */
long KO_Orbit_info_results_from_sv_precise(ko_orbit_id *orbit_id, const long *abs_orbit,
                                           double result[], ko_err_struct *err);

/* Node of a precise orbit: from the first state vector of the orbit when it
 * lies on the node (|z| < 1e-4 m), else propagated from the state vector
 * before; and the node time of the next orbit. Function ID 160. */
long KO_get_anx_data(ko_orbit_id *orbit_id, long abs_orbit, double *anx_time, double pos[3],
                     double vel[3], double *next_anx_time, ko_err_struct *err);
/* The last node crossing of orbit abs_orbit propagated from state vector
 * osv_index up to the next state vector (or 36524). Function ID 165. */
long KO_get_anx_for_orbit(ko_orbit_id *orbit_id, long osv_index, long abs_orbit, double *anx_time,
                          double pos[3], double vel[3], ko_err_struct *err);
/* Releases the lists of a precise node search (pointers set to NULL). */
void KO_Free_anx_arrays(long count, double **times, long **orbits, double ***pos, double ***vel);

#ifdef __cplusplus
}
#endif

#endif
