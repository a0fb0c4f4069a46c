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

/* The first node crossing after the start state (|z| from below -1e-4 m to
 * above 0 or within 1e-4 m), searched up to *end (end kind 0, a time in
 * *time_ref) or up to orbit *end (end kind 1), on a clone of orbit_id, which
 * is left as it was. *found 0: time, orbit and state are 0. A node found
 * more than a maximum period plus 600 s before the end, and not the stop
 * orbit's, is the coarse point before it; else it is refined to below
 * 5e-7 s. 0, or -1 after codes 0 (clone), 1 (propagation), 2 (close), 3
 * (the refined node more than 1 cm off the equator) or 4 (maximum period).
 * Function ID 33. */
long KO_Propag_Precise_get_anx(ko_orbit_id *orbit_id, const long *time_ref, const double *end,
                               const long *end_kind, const double *start_time,
                               const long *start_orbit, const double start_pos[3],
                               const double start_vel[3], long *found, double *anx_time,
                               long *anx_orbit, double anx_pos[3], double anx_vel[3],
                               ko_err_struct *err);

/* Appends the nodes after the start (time, orbit, state pos and vel, which
 * are overwritten) to lists of *capacity entries holding *count, growing
 * them by 10 as they fill (a growth that fails keeps them usable), until the
 * end or the stop orbit (-1: none). Between two nodes the caller's orbit id
 * is propagated a minimum period less 600 s. 0, or -1 after codes 0 (node
 * search), 1 (memory) or 2 (propagation, minimum period). Function ID 137. */
long KO_find_ANXs_in_interval(ko_orbit_id *orbit_id, const long *time_ref, const double *end,
                              const long *end_kind, const double *start_time,
                              const long *start_orbit, long *capacity, const long *stop_orbit,
                              double pos[3], double vel[3], long *count, double **times,
                              long **orbits, double ***anx_pos, double ***anx_vel,
                              ko_err_struct *err);

/* Propagates the precise orbit of orbit_id from the state (*start_time in
 * *time_ref, of absolute orbit *start_orbit, Roraz-fixed m and m/s) up to
 * *end_time, or until orbit *stop_orbit is reached (-1: up to the end time),
 * and returns the node crossings found in time order: *count of them, their
 * times, orbits and Roraz-fixed states (one malloc'd 3-vector each); a start
 * state with |z| < 1e-4 m counts as the first. Only the last node and the
 * stop orbit's are refined. The caller releases the lists (KO_Free_anx_arrays);
 * none found: count 0 and NULL lists. 0, or -1 after codes 0 (memory) or 2
 * (search), the lists then released. Function ID 34. */
long KO_Propag_Precise_get_anxs(ko_orbit_id *orbit_id, const long *time_ref, const double *end_time,
                                const double *start_time, const long *start_orbit,
                                const double start_pos[3], const double start_vel[3],
                                const long *stop_orbit, long *count, double **times, long **orbits,
                                double ***pos, double ***vel, ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
