/*
 * Two-line elements on an orbit id: the propagation step of a propagation id
 * over element sets, and the orbit numbering by the ascending nodes (ANX) of
 * the sets. Times UTC, days since 2000-01-01 00:00; states Roraz-fixed.
 */
#ifndef KO_TLE_ORBIT_H
#define KO_TLE_ORBIT_H

#include "ko_orbit_id.h"
#include "ko_propag.h"

#ifdef __cplusplus
extern "C" {
#endif

/* State at *time in *time_ref from the propagation id's element set (SGP4 in
 * orbit mode 40, SDP4 in 41), moved to the nearest set first when the time
 * leaves the set's validity and the model code allows it (code 12): Roraz-fixed
 * position (m), velocity (m/s) and acceleration (m/s^2), with the osculating
 * elements, time (UTC) and orbit position stored in the propagation id.
 * 0, +1 (warning 7: the nearest set is more than a day away) or -1 (codes 0 to
 * 5; 2 also when the deep-space resonance integration gives up). Function ID 30. */
long KO_Propag_TLE(ko_propag_id *propag_id, const long *time_ref, const double *time, double pos[3],
                   double vel[3], double acc[3], ko_err_struct *err);

/* Absolute orbit and seconds since its ANX of a time, from the element set
 * nearest in time and the nodes of the sets that follow or precede it.
 * 0, +1 (warning 1: that set is more than a day away) or -1 (code 0: a node
 * search failed or a step did not advance, also a failed time conversion;
 * code 3: no node of the set). Function ID 61. */
long KO_Time_to_orbit_TLE(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          long *abs_orbit, double *sec_anx, ko_err_struct *err);

/* UTC time (*time_ref set to 1) of seconds + microseconds after the ANX of an
 * absolute orbit, from the last set whose revolution number does not exceed
 * it; pos and vel receive the model's TEME state of its last evaluation.
 * 0 or -1 (code 0: orbit before the first set; code 1: no node found).
 * Function ID 55. */
long KO_Orbit_to_time_TLE(ko_orbit_id *orbit_id, long orbit, long seconds, long microseconds,
                          long *time_ref, double *time, double pos[3], double vel[3],
                          ko_err_struct *err);

/* The node table that a propagation id of element sets keeps: released
 * (NULL allowed), or copied into *target (NULL for a NULL source); the copy
 * returns 0, or -1 with *target NULL when memory runs out. */
void KO_Tle_nodes_free(struct ko_tle_nodes *nodes);
long KO_Tle_nodes_copy(const struct ko_tle_nodes *source, struct ko_tle_nodes **target);

#ifdef __cplusplus
}
#endif

#endif
