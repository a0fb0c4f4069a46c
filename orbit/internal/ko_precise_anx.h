/*
 * Ascending-node crossings of a precise orbit, searched by propagating the
 * precise force model from one state vector.
 */
#ifndef KO_PRECISE_ANX_H
#define KO_PRECISE_ANX_H

#include "kelvo_orbit_id.h"
#include "ko_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Propagates the precise orbit of orbit_id from the state (*start_time in
 * *time_ref, of absolute orbit *start_orbit, Roraz-fixed m and m/s) up to
 * *end_time, or until orbit *stop_orbit is reached (-1: up to the end time),
 * and returns the node crossings found in time order: *count of them, their
 * times, orbits and Roraz-fixed states (one malloc'd 3-vector each); a start
 * state with |z| < 1e-4 m counts as the first. The caller releases the lists
 * (KO_Free_anx_arrays). 0, or -1 on failure. */
long KO_Propag_Precise_get_anxs(ko_orbit_id *orbit_id, const long *time_ref, const double *end_time,
                                const double *start_time, const long *start_orbit,
                                const double start_pos[3], const double start_vel[3],
                                const long *stop_orbit, long *count, double **times, long **orbits,
                                double ***pos, double ***vel, ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
