/*
 * Decimation of XML orbit files to a fixed time step.
 */
#ifndef KELVO_DATA_HANDLING_DECIMATE_H
#define KELVO_DATA_HANDLING_DECIMATE_H

#include "kelvo_data_handling_fhr.h"
#include "kelvo_data_handling_orbit.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Thins an orbit file read by kd_read_orbit_file to a step.
 * Given:   fhr_in, orbit_in  the file's header and state vectors (TAI in time order);
 *          step  decimation step, s (> 0; zero or less keeps every state
 *                vector, with warning 1 when they are apart)
 * Returns: orbit_out  the first state vector and, for each multiple of the step after
 *                     its TAI, the nearest later one, each state vector at most once;
 *                     release with kd_free_orbit_file
 *          fhr_out    fhr_in's items except roffs_version (left as it was), with
 *                     validity_start and validity_stop the UTC times of the first and
 *                     last kept state vectors ("UTC=YYYY-MM-DDThh:mm:ss.uuuuuu")
 *          ierr       error vector, one word (public index KD_ORBIT_FILE_DECIMATE_ID):
 *                     0 memory, 1 W kept state vectors more than twice the step apart,
 *                     2 validity not computed (also for an empty input)
 *          status 0, +1 or -1 (orbit_out then empty) */
long kd_orbit_file_decimate(kd_fhr *fhr_in, kd_orbit_file *orbit_in, double step, kd_fhr *fhr_out,
                            kd_orbit_file *orbit_out, long *ierr);

#ifdef __cplusplus
}
#endif

#endif
