/*
 * The interpolation id (id type 6): the sub-id of an orbit id whose states come
 * from a dense list of state vectors (restituted, DORIS, SP3 and OEM data) by
 * Lagrange interpolation over 8 or 10 of them; and the ascending-node (ANX)
 * crossings of such a list, which number its orbits.
 *
 * Times are days since 2000-01-01 00:00 (UT1 unless said otherwise); states are
 * Roraz-fixed, m, m/s, m/s^2. Functions with an error structure return 0, +1
 * after a warning or -1 after an error (they stop at the first error).
 */
#ifndef KO_INTERPOL_H
#define KO_INTERPOL_H

#include "kelvo_orbit_interpol.h"
#include "ko_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Most nodes of one interpolation. */
#define KO_INTERPOL_MAX_NODES 10

/* The record behind a ko_interpol_id handle. */
typedef struct {
    kl_id_header header; /* type 6, satellite of the orbit id, mode = model code */
    ko_interpol_data last;
} ko_interpol_rec;

/* Creates the interpolation id of an initialised orbit id of mode 5, 6, 28 or
 * 32 whose ANX list is set: validity from the first to the last state vector
 * in *time_ref, last state the first state vector (with its acceleration,
 * elements and orbit position); linked as a user of the orbit id. *interpol_id
 * must be empty. Function ID 42. */
long KO_Interpol_init(ko_orbit_id *orbit_id, const long *model, const long *time_ref,
                      double *val_start, double *val_stop, ko_interpol_id *interpol_id,
                      ko_err_struct *err);
/* Closes an id that no other id uses, frees it and empties the handle; -1
 * after code 0 of function ID 47 otherwise. */
long KO_Interpol_close(ko_interpol_id *interpol_id, ko_err_struct *err);

long KO_Interpol_init_status(const ko_interpol_id *interpol_id);
long KO_Interpol_get_sat_id(const ko_interpol_id *interpol_id);
long KO_Interpol_get_model(const ko_interpol_id *interpol_id);
/* The last state and validity; 0, or -1 when the id is not initialised. */
long KO_Interpol_get_data(const ko_interpol_id *interpol_id, ko_interpol_data *data);
/* The orbit id that the interpolation id uses; none when there is none. */
ko_orbit_id KO_Interpol_get_orbit_id(const ko_interpol_id *interpol_id);
/* Deep copy into an empty handle, with its own mutex and empty links (the
 * caller links it to its orbit id); 0 or -1 (destination then unchanged). */
long KO_Copy_interpol_id(const ko_interpol_id *source, ko_interpol_id *target);

/* State of the orbit id at *time in *time_ref, Roraz-fixed, stored in its
 * interpolation id with the orbit position; warnings 8 (extrapolated), 9
 * (fewer than four state vectors on one side) and 7 (no acceleration).
 * Function ID 43. */
long ko_interpol(ko_orbit_id *orbit_id, const long *time_ref, const double *time, double pos[3],
                 double vel[3], double acc[3], ko_err_struct *err);

/* Osculating elements (true of date, a in m, angles deg) and the Roraz-fixed
 * two-body plus J2 acceleration (m/s^2) of a Roraz-fixed state at a UT1 time.
 * Function ID 44. */
long ko_interpol_acceleration(kl_model_id *model_id, kl_time_id *time_id, const double *time,
                              const double pos[3], const double vel[3], double osc[6],
                              double acc[3], ko_err_struct *err);

/* Lagrange interpolation of positions and velocities (each its own
 * polynomial) over n nodes (1 to 10) of strictly increasing times at time;
 * outside the nodes only when extrapolate is nonzero (else both outputs 0).
 * Function ID 48, code 0 for a refused time or node set. */
long KO_Interpol(const double *times, const double (*pos)[3], const double (*vel)[3], long n,
                 double time, long extrapolate, double out_pos[3], double out_vel[3],
                 ko_err_struct *err);

/* The 8 or 10 state vectors of the orbit id (at least 10) around UT1 time:
 * their UT1 times and states into the arrays, their count into *n_nodes.
 * Returns 1 after setting *warning to 8 (outside the list, extrapolate set)
 * or 9 (fewer than four state vectors on one side), else 0. */
long KO_Interpol_choose_nodes(long extrapolate, long *n_nodes, double time,
                              double times[KO_INTERPOL_MAX_NODES],
                              double pos[KO_INTERPOL_MAX_NODES][3],
                              double vel[KO_INTERPOL_MAX_NODES][3], const ko_orbit_id_rec *orbit,
                              long *warning);
/* Days by which a time may lie outside a list of state vectors step seconds
 * apart: the larger of four steps and a minute. */
double KO_Interpol_time_margin(double step);

/* ANX crossings (UT1) of a list of n Roraz-fixed state vectors, completed by
 * one crossing before the first and after the last found inside the list (or
 * two from the mean-Keplerian model of the last state vector when there is
 * none, warning 11), and the durations between them (s; the last is 0).
 * capacity bounds both output arrays; *num_anx counts what was stored, also
 * after an error. Function ID 49. */
long KO_Interpol_Init_ANX(kl_model_id *model_id, kl_time_id *time_id, const kd_osv_rec *osv, long n,
                          long capacity, double *anx_time, double *duration, long *num_anx,
                          ko_err_struct *err);

/* Absolute orbit and seconds since ANX of a UT1 time over the orbit id's ANX
 * list, counted from a reference time in the orbit *ref_orbit (0 read as 1
 * except in orbit modes 5, 35 and 44). Function ID 50, code 0 for a time or
 * reference before the list (by more than 0.1 s) or a reference after its
 * last crossing. */
long KO_Interpol_calc_orbit(const ko_orbit_id_rec *orbit, long mode, const double *ref_time,
                            const long *ref_orbit, const double *time, long *abs_orbit,
                            double *sec_anx, ko_err_struct *err);

/* When the first state vector's orbit is 0, numbers every state vector by the
 * ANX list: the orbit of the last crossing strictly before it, or the first
 * crossing's orbit minus 1. */
void KO_Interpol_fill_orbit_numbers(ko_orbit_id_rec *orbit);

#ifdef __cplusplus
}
#endif

#endif
