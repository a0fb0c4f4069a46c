/* The orbit id of a run, for the `_run` twins of the orbit functions. */
#ifndef KO_RUN_H
#define KO_RUN_H

#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 1 with *orbit_id the run's orbit slot (none when the slot is empty) when
 * *run_id names an initialised run; 0, writing nothing, otherwise. */
long KO_Run_orbit_id(long *run_id, ko_orbit_id *orbit_id);

#ifdef __cplusplus
}
#endif

#endif
