/*
 * Internal functions of the XML orbit-file reader. OSV indices are 1-based
 * positions in "List_of_OSVs". Each function reports on the error structure that
 * its caller hands it.
 */
#ifndef KD_ORBIT_FILE_H
#define KD_ORBIT_FILE_H

#include "kd_err.h"
#include "kelvo_data_handling_orbit.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the message texts that name an OSV element. */
#define KD_OSV_MSG_SIZE 1024

/* Frame code of a "Ref_Frame" name (1 to 7, 9, 12, 13); -1 for any other text. */
long KD_Ref_frame_code(const char *frame);

/* Minimum and maximum step (days) between state vectors for the gap check, from
 * the position (m) of the first state vector: 330 s and 330 s below an orbit
 * radius of 2e7 m, 300 s and 1000 s from there on. */
void KD_Osv_step_limits(const double pos[3], double *min_step, double *max_step);

/* Range first..last of the OSVs to read and the list's count: the whole list
 * (window_mode 0), a time window (1) or an orbit window (2), widened by 5 before
 * and 4 after (interp_flag 1) or 1 before. The document is left on
 * "List_of_OSVs". */
long KD_Get_limits_fpo_osv(long *fd, long interp_flag, long time_ref, double start, double stop,
                           long window_mode, long *first, long *last, long *count,
                           kd_err_struct *err);
/* First OSV whose "Absolute_Orbit" is at least start (the next one when equal),
 * and the first one above stop (count + 1 when none is). */
long KD_Get_orbit_limits_fpo_osv(long *fd, double start, double stop, long *first, long *last,
                                 long count, kd_err_struct *err);
/* First OSV whose time in time_ref (0 TAI, 1 UTC, 2 UT1) is after start, and the
 * first one after stop (count + 1 when none is). */
long KD_Get_time_limits_fpo_osv(long *fd, long time_ref, double start, double stop, long *first,
                                long *last, long count, kd_err_struct *err);

/* Reads the OSVs first..last of the list at list_path into out (last - first + 1
 * records): the three times always, everything else and the checks (warnings 3
 * repeated, 4 gap, 5 going back, 6 orbit number, 7 step above 300 s) when
 * full_flag is not 0. Every element is read from its own OSV; an OSV that lacks
 * one is an error, never filled from the next OSV. */
long KD_Read_osv(long *fd, long first, long last, const char *list_path, long full_flag,
                 long interp_flag, long frame, long time_ref, kd_osv_rec *out, kd_err_struct *err);
/* Reads the element named name ("TAI", "UTC" or "UT1") of the current OSV into
 * that time of rec: the OSV element is current when "TAI" is read, one of its
 * children for the others. msg (KD_OSV_MSG_SIZE bytes) receives the text of a
 * message. */
long KD_Osv_get_time(long index, const char *list_path, char *msg, const char *name, long *fd,
                     kd_osv_rec *rec, kd_err_struct *err);
/* Reads "X", "Y", "Z", "VX", "VY", "VZ" and "Quality" of the current OSV (one of
 * its children is current) into rec. */
long KD_Read_state_vector(long index, const char *list_path, char *msg, long *fd, kd_osv_rec *rec,
                          kd_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
