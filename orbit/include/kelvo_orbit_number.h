/*
 * Orbit numbering of a repeating orbit: absolute orbits count every orbit from
 * the start of the mission, relative orbits run from 1 to the cycle length
 * within a repeat cycle, cycles count repeat cycles and phases name stretches
 * of the mission. The orbital changes of an orbit scenario fix the numbering,
 * so these functions need an orbit id initialised from orbit scenario data
 * (orbit modes KO_ORBIT_INIT_OSF_MODE and KO_ORBIT_INIT_OSF_OSV_MODE).
 *
 * Each function sets its outputs to 0 and clears ierr[0] on entry, and returns
 * 0, or -1 with the code's bit set in ierr[0]. Codes common to the three:
 * 0 orbit id not initialised; 1 orbit id of another orbit mode.
 * The _run twins take a run id in place of the orbit id and use the orbit id
 * of the run; for a run id that names no initialised run they return -1 and
 * write nothing.
 */
#ifndef KELVO_ORBIT_NUMBER_H
#define KELVO_ORBIT_NUMBER_H

#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ko_orbit_abs_from_rel: absolute orbit and phase of a relative orbit.
 * Given:   orbit_id   orbit id of orbit mode 3 or 8;
 *          rel_orbit  relative orbit (larger than the cycle length is accepted);
 *          cycle      repeat cycle number.
 * Returns: abs_orbit, phase; status 0 or -1.
 * ierr:    1 word (public index KO_ORBIT_ABS_FROM_REL_ID); codes 0, 1 as above,
 *          2 a negative orbit or cycle, or one before the first orbital change. */
long ko_orbit_abs_from_rel(ko_orbit_id *orbit_id, long *rel_orbit, long *cycle, long *abs_orbit,
                           long *phase, long ierr[1]);
long ko_orbit_abs_from_rel_run(long *run_id, long *rel_orbit, long *cycle, long *abs_orbit,
                               long *phase, long ierr[1]);

/* ko_orbit_abs_from_phase: the first orbit of a phase.
 * Given:   orbit_id  orbit id of orbit mode 3 or 8;
 *          phase     phase number (from 1).
 * Returns: abs_orbit, rel_orbit, cycle of the first orbital change of the
 *          phase; status 0 or -1.
 * ierr:    1 word (public index KO_ORBIT_ABS_FROM_PHASE_ID); codes 0, 1 as
 *          above, 2 a phase below 1, before the first change, or that no
 *          orbital change carries. */
long ko_orbit_abs_from_phase(ko_orbit_id *orbit_id, long *phase, long *abs_orbit, long *rel_orbit,
                             long *cycle, long ierr[1]);
long ko_orbit_abs_from_phase_run(long *run_id, long *phase, long *abs_orbit, long *rel_orbit,
                                 long *cycle, long ierr[1]);

/* ko_orbit_rel_from_abs: relative orbit, cycle and phase of an absolute orbit.
 * Given:   orbit_id   orbit id of orbit mode 3 or 8;
 *          abs_orbit  absolute orbit.
 * Returns: rel_orbit (1 to the cycle length after the change's first cycle),
 *          cycle, phase; status 0 or -1.
 * ierr:    1 word (public index KO_ORBIT_REL_FROM_ABS_ID); codes 0, 1 as above
 *          (1 also for a governing change whose repeat cycle or cycle length
 *          is below 1), 2 a negative orbit or one before the first change. */
long ko_orbit_rel_from_abs(ko_orbit_id *orbit_id, long *abs_orbit, long *rel_orbit, long *cycle,
                           long *phase, long ierr[1]);
long ko_orbit_rel_from_abs_run(long *run_id, long *abs_orbit, long *rel_orbit, long *cycle,
                               long *phase, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
