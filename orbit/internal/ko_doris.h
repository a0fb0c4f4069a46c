/*
 * Orbit mode 7: a predicted orbit improved with the state vectors of a DORIS
 * navigator file. The orbit fit estimates a correction of the six mean
 * elements of the mean-Keplerian model by weighted least squares over the
 * DORIS positions and velocities, with outlier rejection, and returns the
 * corrected Roraz-fixed state at the ascending node of the fitted elements;
 * the initialisation reads the DORIS file, runs the fit from the predicted
 * state nearest the middle of the window, checks the result and builds the
 * orbit id from that one state.
 */
#ifndef KO_DORIS_H
#define KO_DORIS_H

#include "kelvo_data_handling_doris.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kelvo_orbit_id.h"
#include "ko_err.h"
#include "ko_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Most DORIS points one fit takes. */
#define KO_DORIS_MAX_POINTS 2000

/* One DORIS state: time (days since 2000, labelled UT1 inside the fit),
 * Roraz-fixed position (m) and velocity (m/s), and its accuracy factor
 * (positive; the weights divide by it). Eight doubles. */
typedef struct {
    double time;
    double pos[3];
    double vel[3];
    double quality;
} ko_doris_point;

/* The DORIS orbit fit (function ID 15).
 *   Given:   window  start and stop (days); only their mean is used, to
 *                    choose the reference crossing of the equator
 *            points  count points (1 to KO_DORIS_MAX_POINTS) in time order
 *            pred_time, pred_pos, pred_vel  the predicted state (day,
 *                    seconds; Roraz-fixed m, m/s), the start when the DORIS
 *                    point at the reference crossing is not good enough
 *   Returns: fit_time, fit_pos, fit_vel  the corrected state at the fitted
 *                    ascending node, time (node day, 0.0); written only when
 *                    the fit converges or stops without warning 5
 *            status  0; +1 with warnings only (3 window, 5 too much data
 *                    filtered, nothing written, 6 too much noise); -1 after an
 *                    error code, nothing written. */
long KO_Orbit_Init_File(kl_model_id *model_id, kl_time_id *time_id, const double window[2],
                        const ko_doris_point *points, const int *count, const double pred_time[2],
                        const double pred_pos[3], const double pred_vel[3], double fit_time[2],
                        double fit_pos[3], double fit_vel[3], ko_err_struct *err);

/* Difference other - base of two Roraz-fixed states at time (day, seconds;
 * UT1) in the satellite reference frame of the base state: radial,
 * along-track, cross-track for position (m) and for velocity (m/s). 0, or -1
 * when a frame change or the frame fails (outputs then unwritten). */
long KO_Diff_in_sat_frame(kl_model_id *model_id, kl_time_id *time_id, const double time[2],
                          const double base_pos[3], const double base_vel[3],
                          const double other_pos[3], const double other_vel[3], double dpos[3],
                          double dvel[3]);

/* The predicted state vector of a state-vector list nearest a time (UT1
 * days): the first before the list, the last at or after its end, else the
 * nearest, the later one on a tie. Writes position, velocity, (UT1 time, 0.0)
 * and orbit; 0, or -1 for an empty list (nothing written). */
long KO_Nearest_osv(double pos[3], double vel[3], double time_pair[2], double time, long *abs_orbit,
                    const ko_orbit_id_rec *list);

/* Check of a fitted state against the predicted one. fit_time comes in UTC
 * (moved back over a leap second of the data, doris->leap_time and
 * leap_sign, when leap_flag is set and it lies after it) and leaves in UT1;
 * the fitted state, propagated with the mean-Keplerian model to pred_time
 * (UT1), is compared with the predicted state in the predicted state's
 * satellite frame; within the limits fit_time's seconds become pred_seconds.
 * The codes of KO_Doris_init that it raises go into codes[0 .. *n_codes - 1]
 * (room for 2): 0; +1 with code 6 (difference too large); -1 with code 0 (a
 * time not converted) or code 2 (the model cannot take the fitted state, as
 * the orbit id built from it could not). */
long KO_Check_doris_state(double fit_time[2], const double pred_time[2], const double fit_pos[3],
                          const double pred_pos[3], const double fit_vel[3],
                          const double pred_vel[3], double pred_seconds, const kd_doris *doris,
                          long leap_flag, kl_model_id *model_id, kl_time_id *time_id, long *n_codes,
                          long codes[2]);

/* Orbit id of orbit mode 7 from a predicted list and a DORIS navigator file
 * (function ID 14).
 *   Given:   orbit_id  holds the predicted list: a record of
 *                      KO_Orbit_id_alloc with its state vectors, not an
 *                      initialised id; it is released here whatever happens
 *            doris_file, time_init_mode (KO_TIME_INIT_MODE), time_ref and the
 *                      window start, stop (days in time_ref)
 *   Returns: orbit_id  the new orbit id (mode 7) or none;
 *            val_start, val_stop  its validity (UT1);
 *            status 0, +1 with warnings only, -1 after an error.
 * The DORIS times are taken in UTC. An orbit window reads the whole file
 * (warning 3); of more than KO_DORIS_MAX_POINTS points the fit takes those
 * nearest the middle of the window (warning 4, as for none or exactly that
 * many); when the fit gives no state, the predicted state nearest the middle
 * of the window starts the orbit at its own time (warning 5). */
long KO_Doris_init(long sat_id, kl_model_id *model_id, kl_time_id *time_id, const char *doris_file,
                   long time_init_mode, long time_ref, const double *start, const double *stop,
                   double *val_start, double *val_stop, ko_orbit_id *orbit_id, ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
