/*
 * SP3 precise orbit files, format version c (IGS): header values and, per
 * satellite, the state vectors of every epoch in metres and metres per second.
 */
#ifndef KELVO_DATA_HANDLING_SP3_H
#define KELVO_DATA_HANDLING_SP3_H

#include "kelvo_data_handling_common.h"
#include "kelvo_data_handling_osv.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KD_SP3_COMMENT_SIZE 100 /* bytes of one comment buffer */
#define KD_SP3_MAX_SATS 85      /* identifiers that header lines 3 to 7 can hold */

/* One satellite of the header's list. */
typedef struct {
    int system;      /* index in "GRLECJ": 0 G (GPS), 1 R (GLONASS), 2 L (LEO), 3 E (Galileo),
                        4 C (BeiDou), 5 J (QZSS) */
    int number;      /* number after the letter */
    char id[4];      /* identifier as written, e.g. "G01" */
    int accuracy;    /* accuracy exponent (header lines 8 to 12) */
    int num_osv;     /* state vectors in osv */
    kd_osv_rec *osv; /* one per epoch in file order; owned */
} kd_sp3_sat;

typedef struct {
    int pos_vel_flag;  /* 0 positions only ("P"), 1 positions and velocities ("V") */
    double start_time; /* first epoch, processing time in the file's own time system */
    char data_used[6];
    char coord_sys[6];
    char orbit_type[4];
    char agency[5];
    long gps_week;
    double seconds_of_week;
    double epoch_interval; /* s */
    double mjd_start;
    double fraction_of_day;
    int num_sats;
    int file_type;   /* index in "G", "M", "R", "L", "E", "C", "J" */
    int time_system; /* index in "GPS", "GLO", "GAL", "TAI", "UTC", "QZS" */
    double base_pos_vel;
    double base_clock;
    char *comments[4];   /* comment lines 19 to 22, each in its own KD_SP3_COMMENT_SIZE buffer */
    double fixed_offset; /* 19.0 once the header is read */
    kd_sp3_sat *sats;    /* num_sats records in header order; owned */
} kd_sp3;

/* Reads an SP3-c file.
 * Given:   file_name; config  the selection (time_mode 0 whole file, 1 window
 *          [start_time, stop_time] with an extension, 4 header only), checked for
 *          input type 28.
 * Returns: sp3  filled; every state vector has its epoch in the tai, utc and ut1
 *          fields, moved by the time-system correction (GPS, GAL, QZS: +19 s and
 *          time_ref 0 (TAI); GLO: -3 h and time_ref 1 (UTC); TAI and UTC as written),
 *          frame 7 (Roraz-fixed), abs_orbit 0, quality 0. The window is applied to
 *          the epochs as written, before the correction. In a positions-only file
 *          velocities are central differences over the first epoch interval.
 *          Release with kd_free_sp3.
 *          status 0, +1 (warnings 12, 13, 15), -1 (the record is then released).
 * Codes (public index KD_READ_SP3_ID): 0 cannot open, 1 unreadable header line,
 * 6 memory, 11 configuration, 12 W time going back, 13 W repeated epoch, 14 window
 * holds no epoch, 15 W configuration time reference differs from the file's,
 * 16 header, 17 epochs (also: a positions-only file whose window leaves fewer
 * than two distinct epochs, from which no velocity can be derived). */
long kd_read_sp3(char *file_name, kd_osv_read_config *config, kd_sp3 *sp3, long *ierr);

/* Releases the comment buffers, every satellite's osv array and sats, setting
 * each pointer to NULL; counts are kept. Safe on a record already released. */
void kd_free_sp3(kd_sp3 *sp3);

#ifdef __cplusplus
}
#endif

#endif
