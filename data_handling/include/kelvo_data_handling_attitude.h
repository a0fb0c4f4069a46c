/*
 * XML attitude files (satellite nominal attitude, satellite attitude and
 * instrument attitude): lists of quaternions or of attitude angles with their
 * times, and their decimation to a fixed step.
 */
#ifndef KELVO_DATA_HANDLING_ATTITUDE_H
#define KELVO_DATA_HANDLING_ATTITUDE_H

#include "kelvo_data_handling_fhr.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One attitude record. */
typedef struct {
    int time_ref;     /* reference of the time text: 0 TAI, 1 UTC, 2 UT1 (-1 none given) */
    double time;      /* processing time (days since 2000-01-01 00:00) in time_ref */
    double values[4]; /* quaternions: Q1, Q2, Q3, Q4, normalised to modulus 1;
                         angles: pitch, roll, yaw in degrees, in [-180, 180), then 0 */
} kd_att_rec;

typedef struct {
    int file_type;       /* 1 "Sat_Nominal_Attitude", 2 "Sat_Attitude", 3 "Instr_Attitude" */
    int frame;           /* attitude reference frame code (KD_Att_frame_code); 16 when none */
    int data_type;       /* 0 quaternions, 1 attitude angles */
    int num_rec;         /* records in att_rec */
    double max_gap;      /* "Max_Gap", s, > 0 */
    kd_att_rec *att_rec; /* num_rec records in file order; owned, see kd_free_att */
} kd_att;

/* Reads an XML attitude file: "Attitude_File_Type", "Attitude_Data_Type",
 * "Max_Gap", then a "Quaternion_Data" block ("Reference_Frame", or the older
 * "Inertial_Ref_Frame", and "List_of_Quaternions" of Time, Q1 to Q4) or an
 * "Attitude_Angles_Data" block ("Reference_Frame" and "List_of_Attitude_Angles" of
 * Time, Pitch, Roll, Yaw).
 * Given:   file_name
 * Returns: att   filled (release with kd_free_att); every record's time in the
 *                reference of the first record's time text
 *          ierr  error vector, one word (public index KD_READ_ATT_ID)
 *          status 0, +1 (warning 16: "Inertial_Ref_Frame" used, or an angles file
 *          naming no frame), -1 (records then released). */
long kd_read_att(const char *file_name, kd_att *att, long *ierr);

/* Releases att_rec (NULL afterwards) and sets num_rec to 0. */
void kd_free_att(kd_att *att);

/* Thins an attitude list to a step.
 * Given:   fhr_in, att_in; step  decimation step, s (> 0; zero or less keeps
 *          every record, with warning 1 when they are apart)
 * Returns: att_out  the first record and, for each multiple of the step after the
 *                   first time, the nearest later record, each record at most once;
 *                   release with kd_free_att
 *          fhr_out  fhr_in's items (roffs_version left as it was) with a UTC
 *                   validity from the first to the last kept record; a record time
 *                   not in UTC is widened outwards by one minute and rounded to whole
 *                   minutes (warning 3)
 *          ierr     error vector, one word (public index KD_ATTITUDE_FILE_DECIMATE_ID):
 *                   0 memory, 1 W kept records more than twice the step apart,
 *                   2 validity not computed, 3 W validity from non-UTC times
 *          status 0, +1 or -1 (att_out then empty). */
long kd_attitude_file_decimate(kd_fhr *fhr_in, kd_att *att_in, double step, kd_fhr *fhr_out,
                               kd_att *att_out, long *ierr);

#ifdef __cplusplus
}
#endif

#endif
