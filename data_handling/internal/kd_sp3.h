/* Internal functions of the SP3 reader, and the time-window cut shared with the
 * OEM reader. */
#ifndef KD_SP3_H
#define KD_SP3_H

#include <stddef.h>

#include "kd_err.h"
#include "kelvo_data_handling_sp3.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Cuts an owned array of state vectors to the configured window (time mode 1; other
 * modes leave it as it is), comparing the utc fields with start and stop and
 * widening by the configured extension. Replaces *osv and *num_osv when cut.
 * Error 0 when the window holds no state vector, 1 memory; warnings 2 to 5 when
 * the extension reaches an end of the array. */
long KD_Short_Array(const kd_osv_read_config *config, long *num_osv, kd_osv_rec **osv,
                    kd_err_struct *err);

/* Velocities of a positions-only list by central differences (one-sided at the
 * ends) over one interval: the first non-zero interval between consecutive
 * epochs. Returns -1, with the velocities unchanged, when the list has fewer than
 * two distinct epochs. */
long KD_Sp3_velocity_by_differences(long num_osv, kd_osv_rec *osv);

/* Writes "YYYY-MM-DDThh:mm:ss.uuuuuu" for a calendar epoch with decimal seconds;
 * the seconds are rounded to the microsecond with carry (59.9999996 s gives 60 s,
 * which the date conversion reads as the next minute). Returns 0, or -1 for
 * seconds outside [0, 61) or fields too wide for the layout. */
long KD_Format_epoch_text(long year, long month, long day, long hour, long minute, double seconds,
                          char *text, size_t size);

#ifdef __cplusplus
}
#endif

#endif
