/* Internal functions of the orbit-data diagnostics; the orbit module runs
 * KD_Compute_Diagnostics on the state vectors of an orbit id. */
#ifndef KD_DIAGNOSTICS_H
#define KD_DIAGNOSTICS_H

#include "kd_err.h"
#include "kelvo_data_handling_diagnostics.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Diagnostics of one list of *n state vectors (time order expected, not required).
 * For each step from state vector n-1 to n (dt in s): dt > max_gap a gap;
 * |dt| < min_step too close; -dt >= min_step time going backwards; an orbit number
 * that drops or grows by more than 1 a break; |dt - nominal| > tolerance an
 * irregular step when the next step deviates too, or when it is the last step.
 * Codes: 0 memory, 1 no state vector, 2 time reference not 0 to 2. On error the
 * record's lists are released. */
long KD_Compute_Diagnostics(long *set_index, const kd_osv_rec *osv, long *n,
                            const kd_diagnostics_config *config, kd_diagnostics_rec *rec,
                            kd_err_struct *err);

/* Releases the eleven arrays of a record (each NULL afterwards); counts are kept. */
void KD_Free_diagnostics_rec(kd_diagnostics_rec *rec);

/* The input-file type of a file (detected from its content) or, without a file,
 * of an item: orbit file 4, or 5 when its first two state vectors are less than
 * 1800 s apart (TAI); DORIS 6; SP3 28; OEM 32; any other -1. Returns 0, or 1 with
 * failed = 1 and type -1 when the detection of a file failed. */
long KD_Input_file_type_of_data(const char *file_name, const kd_input_data *item, long *type,
                                long *failed);

/* Copies of the state-vector lists of the file or item: one list per satellite for
 * SP3 (type 28), otherwise one. A failed detection reads the file as a DORIS
 * product (type becomes 6). Release with KD_Free_diagnostics_inputs.
 * Codes: 0 orbit file, 1 wrong type (or DORIS after failed detection), 2 DORIS,
 * 3 OEM, 4 SP3 not read, 5 memory. */
long KD_get_records_for_diagnostics(const char *file_name, const kd_input_data *item, long failed,
                                    long *type, long *n_lists, long **counts, kd_osv_rec ***lists,
                                    kd_err_struct *err);

/* Releases each copied list, the counts and the array of lists (both NULL). */
void KD_Free_diagnostics_inputs(long n_lists, long **counts, kd_osv_rec ***lists);

#ifdef __cplusplus
}
#endif

#endif
