/*
 * Internal functions of the time id initialisation: the correlation tables
 * built from orbit data and from IERS bulletins, the checks of the init
 * functions, the current time, the reference codes of the frame engine and the
 * CUC helpers. Functions with an error structure report through it (kl_err.h)
 * and return 0, +1 after a warning or -1 after an error.
 */
#ifndef KL_TIME_INIT_H
#define KL_TIME_INIT_H

#include "kelvo_data_handling_bulletin.h"
#include "kelvo_data_handling_osf.h"
#include "kelvo_data_handling_osv.h"
#include "kelvo_lib_time_init.h"
#include "kd_list.h"
#include "kl_err.h"
#include "kl_time.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- Current time and reference codes --- */

/* The system clock as a UTC text in an ASCII format; internal error form
 * (function ID 145, the caller's structure, no vector). */
long kl_time_current_time(long *ascii_format, char *text, kl_err_struct *err);

/* Time reference (0 TAI, 1 UTC, 2 UT1, 3 GPS) to the frame engine's time-scale
 * code (3 TAI, 5 UTC, 4 UT1, 6 GPS) and back; -1 for anything else. */
long KL_Time_ref_enum_to_Time_enum(long ref);
long KL_Time_enum_to_Time_ref_enum(long scale);

/* --- CCSDS unsegmented time codes --- */

/* floor(x + 0.5). */
double KL_Round_half_up(double x);
/* decode 1 checks for decoding (octet counts only with CUC type 0). ID 170. */
long KL_Cuc_check_inputs(kl_time_id *time_id, const kl_cuc_config *config, long ref, long decode,
                         kl_err_struct *err);
/* The epoch of the configuration as a processing time in ref. ID 169. */
long KL_Get_CUC_processing_epoch(kl_time_id *time_id, const kl_cuc_config *config, long ref,
                                 double *epoch, kl_err_struct *err);
/* Decodes the P-field of a code of length octets (1 or 2 are read). ID 171. */
long KL_Cuc_get_data_from_P_field(const unsigned char *code, long length, kl_cuc_p_field_data *data,
                                  kl_err_struct *err);
/* Encodes the P-field of a configuration (epoch type 0 or 2). ID 172. */
long KL_Cuc_compute_P_field(const kl_cuc_config *config, int *length, unsigned char p_field[2],
                            kl_err_struct *err);

/* --- Time correlation from IERS bulletins --- */

/* Five parallel columns, one entry a day: time (days since 2000, 0h UTC at
 * first), UT1-UTC (s), UT1-TAI (s), pole x, y (degrees). */
typedef struct {
    double *time;
    double *ut1_utc;
    double *ut1_tai;
    double *x;
    double *y;
} kl_bulb_rows;

/* Allocates n cleared entries in every column: 0, or -1 (nothing left allocated). */
long KL_Bulb_alloc_columns(kl_bulb_rows *rows, long n);
void KL_Bulb_free_columns(kl_bulb_rows *rows);
void KL_Bulb_set_row(kl_bulb_rows *rows, long i, double mjd, double ut1_utc, double ut1_tai,
                     double x, double y);
/* Expresses the time column (0h UTC) in ref. */
void KL_Bulb_to_time_ref(long ref, long n, kl_bulb_rows *rows);

/* Rows of a Bulletin A later than b_end (MJD). ID 94. */
long KL_bulb_create_a(const kd_bulletin *bulletin, long model, double b_start, double b_end,
                      kl_time_id_rec *record, kl_bulb_rows *rows, long *n, kl_err_struct *err);
/* Rows of a Bulletin B (final then preliminary) and its span in MJD. ID 95. */
long KL_bulb_create_b(const kd_bulletin *bulletin, kl_bulb_rows *rows, long *n, double *b_start,
                      double *b_end, kl_err_struct *err);
/* Rows of an old-layout Bulletin B (two tables of 100 rows of kd_read_bulletin). ID 96. */
long KL_bulb_create_b_old(const double tables[KD_OLD_BULLETIN_ROWS][3], long model,
                          kl_bulb_rows *rows, long *n, kl_err_struct *err);

/* Bulletins from files (files given, items NULL) or read-data items (items
 * given, files NULL) into the record. out: record count, validity start and
 * stop in ref. ID 97. */
long KL_Load_iers_list(long model, long init_mode, long ref, double time0, double time1, long n,
                       char **files, const kd_input_data *items, kl_time_id_rec *record,
                       double out[3], kl_err_struct *err);

/* KL_Load_iers_list on bulletin records: items holds n bulletins when files is
 * NULL. Function ID 97. */
long KL_Load_iers_bulletins(long model, long init_mode, long ref, double time0, double time1,
                            long n, char **files, const kd_bulletin *const *items,
                            kl_time_id_rec *record, double out[3], kl_err_struct *err);

/* --- Time correlation from orbit data --- */

/* A state vector dropped by the joining of overlapping files. */
typedef struct {
    kd_osv_rec osv;
    long file_index; /* 0-based file or item being joined */
    long position;   /* 1-based position in the joined list */
} kl_overlap_osv;

long KL_Load_orbit_file_list(long full, long sat_id, kl_time_id *time_id, long kind, long init_mode,
                             long ref, const double *time0, const double *time1, const long *orbit0,
                             const long *orbit1, long n_files, char **files, long *count,
                             kd_osv_rec **list, kd_list *overlap, long *doris_sum,
                             kl_err_struct *err);
long KL_Load_default_orbit_file_list(long full, long init_mode, long ref, double start, double stop,
                                     long n_files, char **files, long interp, long *count,
                                     kd_osv_rec **list, kd_list *overlap, kl_err_struct *err);
long KL_Load_doris_orbit_file_list(long full, long init_mode, long ref, double start, double stop,
                                   long n_files, char **files, long interp, long *count,
                                   kd_osv_rec **list, kd_list *overlap, long *doris_sum,
                                   kl_err_struct *err);
long KL_Load_sp3_orbit_file_list(long full, kl_time_id *time_id, long sat_id, long init_mode,
                                 long ref, double start, double stop, long n_files, char **files,
                                 long ext_kind, long *count, kd_osv_rec **list, kd_list *overlap,
                                 kl_err_struct *err);
long KL_Load_oem_orbit_file_list(long full, kl_time_id *time_id, long init_mode, long ref,
                                 double start, double stop, long n_files, char **files,
                                 long ext_kind, long *count, kd_osv_rec **list, kd_list *overlap,
                                 kl_err_struct *err);
long KL_Overlapping_Files(long full, long n_new, long index, const kd_osv_rec *new_osv, long *count,
                          kd_osv_rec **list, kd_list *overlap, kl_err_struct *err);
long KL_SP3_time_conv(kl_time_id *time_id, long ref, long sp3_time_system, long *file_ref,
                      double *start, double *stop, kl_err_struct *err);
long KL_OEM_time_conv(kl_time_id *time_id, long ref, const char *oem_time_system, long *file_ref,
                      double *start, double *stop, kl_err_struct *err);
/* Compares the satellite identifiers of an SP3 file with those kept from the
 * first file (kept on the first call): same 1 or 0; -1 when memory fails. */
long KL_Sp3_satellite_set(const kd_sp3 *sp3, char **kept, long *same);
long KL_Load_init_list(long full, long sat_id, long kind, long init_mode, long ref, double time0,
                       double time1, long orbit0, long orbit1, long n_items,
                       const kd_input_data *items, long *count, kd_osv_rec **list, kd_list *overlap,
                       kl_err_struct *err);
void KL_Select_osv_window(long ref, long init_mode, long margin, double start, double stop, long n,
                          const kd_osv_rec *osv, long *n_sel, const kd_osv_rec **first);
/* Correlation and pole records from n orbit scenario records (model 8) or n
 * state vectors (models 3 to 7); validity in ref. ID 134. */
long KL_Time_corr_init(long model, long n, const kd_osf_rec *osf, const kd_osv_rec *osv, long ref,
                       kl_time_id_rec *record, double *val_start, double *val_stop,
                       kl_err_struct *err);

/* --- Checks of the init functions --- */

long KL_Time_ref_init_file_check_inputs(long model, const long *n_files, char **files,
                                        long init_mode, long ref, const double *time0,
                                        const double *time1, const long *orbit0, const long *orbit1,
                                        kl_err_struct *err);
long KL_Time_ref_init_check_inputs(const double times[4], kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
