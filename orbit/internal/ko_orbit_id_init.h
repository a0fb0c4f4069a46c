/*
 * Steps of the orbit id from data in memory: the detection and checks of the
 * orbit mode, the data kind of each mode and the loaders of orbit scenario
 * data, element sets and state-vector lists into the orbit id record.
 * Functions with an error structure return 0, +1 after a warning or -1 after
 * an error (they stop at the first error).
 */
#ifndef KO_ORBIT_ID_INIT_H
#define KO_ORBIT_ID_INIT_H

#include "kd_list.h"
#include "kelvo_orbit_id_init.h"
#include "ko_err.h"
#include "ko_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Spacing (s) below which the first two state vectors of an orbit file make it
 * a dense (interpolated) list. */
#define KO_DENSE_LIST_SPACING 1800.0

/* No tolerance: the mode runs no discontinuity check. */
#define KO_NO_TOLERANCE (-1.0)
/* Item kind of mode 42: the kinds of the items are not compared. */
#define KO_ANY_ITEM_KIND (-1L)

/* Orbit mode of the first item's data type (orbit file 4 or 5 by the spacing
 * of its first two TAI times, orbit scenario 3, DORIS 6, user list 42, SP3
 * 28, OEM 32, element sets 11); 1, or 0 for another type (nothing written). */
long KO_Detect_orbit_mode(const ko_orbit_id_init_data *data, double spacing, long *orbit_mode);

/* Checks, in order: a geostationary satellite with a mode other than 11, 32,
 * 41, 46 (code 0); satellite id (1); time reference (2); time id (3); orbit id
 * already initialised (4); orbit mode (2). Function ID 159. */
long KO_orbit_id_init_check_params(long sat_id, long orbit_mode, long time_ref, kl_time_id *time_id,
                                   const ko_orbit_id *orbit_id, ko_err_struct *err);

/* Modes 43 to 46 are the lists 4, 5, 6 and 32 renumbered by an orbit
 * scenario: *base_mode is that list's mode and *list_mode the mode given;
 * any other mode is its own base. */
void KO_Split_osf_list_mode(long orbit_mode, long *list_mode, long *base_mode);

/* For a base mode: the file kind of the state-vector loader, the data type
 * that every item must have (KO_ANY_ITEM_KIND in mode 42), the model code of
 * the sub-id and the tolerance (m) of the discontinuity check
 * (KO_NO_TOLERANCE for none). 1, or 0 for a mode outside the table or mode 42
 * with a first item of no state vectors. */
long KO_Get_init_data_kind(long base_mode, double spacing, const ko_orbit_id_init_data *data,
                           long *file_kind, long *item_kind, long *model, double *tolerance);

/* The orbital changes of the first item's orbit scenario, with the simulated
 * ANX data of each, into the record (count = number of changes). Warning 0
 * for further items (not read), warning 2 when the scenario's time
 * correlations differ from the time id's, error 1 when it cannot be loaded.
 * Function ID 161. */
long KO_get_osf_data(const ko_orbit_id_init_data *data, long sat_id, kl_model_id *model_id,
                     kl_time_id *time_id, ko_orbit_id_rec *record, ko_err_struct *err);

/* A copy of the first item's element sets into the record; in mode 11 the
 * period of the first set picks *orbit_mode 40 (up to 200 min) or 41 (from
 * 250 min). Warning 0 for further items, error 1 memory, error 2 a period in
 * between. Function ID 162. */
long KO_get_tle_data(const ko_orbit_id_init_data *data, ko_orbit_id_rec *record, long *orbit_mode,
                     ko_err_struct *err);

/* The state vectors of every item within the window, merged by time (later
 * items replace what they overlap, the replaced ones go to *discarded, an
 * initialised list of kl_overlap_osv; *overlap is set), their times checked
 * against the time id (rewritten when they differ) and turned Roraz-fixed; in
 * modes 5, 6, 28 and 32 also the ANX list, the orbit numbers and the
 * diagnostics, and in mode 6 the orbit-number flags of the DORIS items.
 * time_ref: reference of time0 and time1, GPS loaded as TAI. Function ID 163. */
long KO_get_pof_rof_doris_osv_data(const ko_orbit_id_init_data *data, kl_model_id *model_id,
                                   kl_time_id *time_id, long sat_id, long base_mode, long orbit0,
                                   long orbit1, long time_init_mode, long time_ref, double time0,
                                   double time1, long file_kind, long *overlap, kd_list *discarded,
                                   ko_orbit_id_rec *record, ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
