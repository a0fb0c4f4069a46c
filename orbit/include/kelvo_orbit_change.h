/*
 * Orbit change of an orbit id: every orbit number it holds shifted by one
 * offset, so that its first state vector agrees with an orbit scenario, or
 * so that a given time falls in a given orbit.
 */
#ifndef KELVO_ORBIT_CHANGE_H
#define KELVO_ORBIT_CHANGE_H

#include "kelvo_data_handling_detect.h"
#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* How the offset is chosen; the record and its data stay the caller's. */
typedef struct {
    long change_mode;       /* 0 by orbit scenario data, 1 by a time and its orbit */
    kd_input_data osf_data; /* change mode 0: an item of data type 1 (KD_OSF_TYPE) */
    long time_ref;          /* 0 TAI, 1 UTC, 2 UT1 */
    double time;            /* change mode 1, days since 2000-01-01 00:00 */
    long abs_orbit;         /* change mode 1: the orbit in which time falls */
} ko_orbit_id_change_data;

/* ko_orbit_id_change: renumbers the orbits of an orbit id.
 *   Returns: 0, +1 or -1 (the orbit numbers then unchanged).
 *   ierr:    1 word (public index KO_ORBIT_ID_CHANGE_ID). */
long ko_orbit_id_change(ko_orbit_id *orbit_id, ko_orbit_id_change_data *data, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
