/*
 * The orbit id record and the internal functions of its lifecycle: reset,
 * release of its data and lists, the deep copies of its arrays, the marking
 * and linking of a filled record, and the clone.
 */
#ifndef KO_ORBIT_ID_H
#define KO_ORBIT_ID_H

#include "kelvo_data_handling_osf.h"
#include "kelvo_data_handling_diagnostics.h"
#include "kelvo_data_handling_tle.h"
#include "kd_list.h"
#include "kelvo_orbit_id.h"
#include "kl_ids.h"
#include "ko_propag.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Handle of an interpolation sub-id (the record belongs to the interpolation
 * family; its header says whether it is initialised). */
typedef struct {
    void *id;
} ko_interpol_id;

/* Size of each stored input file name, terminating NUL included. */
#define KO_FILE_NAME_SIZE 512

/* No window (KO_SEL_FILE): the stored window. */
#define KO_NO_WINDOW_START (-9999999.0)
#define KO_NO_WINDOW_STOP 9999999.0

/* The record behind a ko_orbit_id handle. Exactly one of osv, osf (with
 * osf_anx) and tle is in use, by mode, with num_rec records. */
typedef struct {
    kl_id_header header; /* type 4; mode = orbit mode; uses the time id and the model id */
    long num_rec;
    kd_osv_rec *osv;         /* modes 2, 4 to 7, 9, 28, 32, 33, 39, 42 */
    kd_osf_rec *osf;         /* modes 1, 3, 8; each owns its harmonic terms */
    ko_osf_anx_rec *osf_anx; /* one per orbital change */
    kd_tle_rec *tle;         /* modes 11, 40, 41 */
    double geo_position[3];  /* mode 39: longitude (deg), latitude (deg), altitude (m) */
    double val_start;        /* validity, UT1 days since 2000 */
    double val_stop;
    long num_anx; /* ANX list */
    long *anx_orbit;
    double *anx_time;     /* UT1 */
    double *anx_duration; /* s */
    long propag_flag;     /* 1: the sub-id is propag; 0: interpol */
    ko_propag_id propag;
    ko_interpol_id interpol;
    long orbit_info_option;
    long time_init_mode; /* KO_TIME_INIT_MODE */
    double window_start;
    double window_stop;
    long window_ref;
    char **file_names; /* num_files names of KO_FILE_NAME_SIZE bytes */
    long num_files;
} ko_orbit_id_rec;

/* A new record, reset; 0 or -1 when memory runs out. */
long KO_Orbit_id_alloc(ko_orbit_id_rec **record);
/* Zeroes the record and sets its record count to 1. */
void KO_Orbit_id_reset(ko_orbit_id_rec *record);
/* Releases the state vectors, orbital changes (terms first), ANX data and
 * element sets, leaving each pointer NULL (record may be NULL). */
void KO_Free_orbit_data(ko_orbit_id_rec *record);
/* Releases the ANX list and the file names (record may be NULL). */
void KO_Free_orbit_lists(ko_orbit_id_rec *record);
/* Marks a filled record as an orbit id of the satellite and mode, links it as
 * a user of the time id and (when initialised) the model id and puts it in
 * the handle. 0, or -1 with nothing linked and the record still the caller's. */
long KO_Orbit_id_publish(ko_orbit_id_rec *record, long sat_id, long mode, kl_time_id *time_id,
                         kl_model_id *model_id, ko_orbit_id *orbit_id);

/* Copies of the record's arrays. */
/* *dst = a malloc'd copy of size bytes of src, or NULL for a NULL src; 0 or -1. */
long KO_Copy_block(const void *src, void **dst, size_t size);
/* The orbital changes of src (count num_rec) with new arrays of their terms
 * into dst->osf; 0, or -1 with dst->osf NULL. */
long KO_Copy_osf_list(const ko_orbit_id_rec *src, ko_orbit_id_rec *dst);
/* New array of new KO_FILE_NAME_SIZE-byte names; 0 or -1 with none. */
long KO_Copy_file_names(const ko_orbit_id_rec *src, ko_orbit_id_rec *dst);
/* Replaces the state vectors by a copy of osv[0..count-1]; 0, or -1 when
 * memory runs out (the old list is then kept). */
long KO_Copy_osv_list_in(ko_orbit_id_rec *record, const kd_osv_rec *osv, long count);
/* The n state vectors changed from the frame of the first to the
 * Roraz-fixed frame (7) at each one's UT1 time; 0, or -1 at the first change
 * that fails (those before it are changed). Nothing for a Roraz-fixed list. */
long KO_Osv_to_roraz_fixed(kl_model_id *model_id, kl_time_id *time_id, long n, kd_osv_rec *osv);
/* The state vectors that overlapping files replaced (elements kl_overlap_osv),
 * later compared with the orbit, follow the list they were replaced in: their
 * times rewritten from the time id's correlations when master (the list's
 * reference) is given, and each changed from its own frame to the Roraz-fixed
 * frame. 0, or -1 at the first that fails. */
long KO_Overlap_osv_follow_list(kl_model_id *model_id, kl_time_id *time_id, const long *master,
                                kd_list *discarded);

/* Outcomes of KO_Fill_anx_list. */
typedef enum {
    KO_ANX_OK = 0,
    KO_ANX_WARNED = 1,    /* the search warned (no crossing inside the list) */
    KO_ANX_MEMORY = -1,   /* the arrays could not be allocated */
    KO_ANX_SEARCH = -2,   /* no state vectors, a span out of range, or the search failed */
    KO_ANX_NUMBERING = -3 /* a crossing could not be numbered */
} ko_anx_fill_status;
/* The ANX list of the record's state vectors (UT1 crossings, durations, and
 * orbit numbers counted from the first state vector's orbit in orbit mode
 * `mode`), with room for one crossing every 5000 s of span (days) plus 4.
 * The arrays belong to the record from their allocation on, also after a
 * failure (its ANX pointers must be free on entry). *warned is 1 when the
 * search warned, also when the numbering then fails. */
long KO_Fill_anx_list(kl_model_id *model_id, kl_time_id *time_id, long mode, double span,
                      ko_orbit_id_rec *record, long *warned);
/* Replaces the ANX list of the orbit id by the crossings of a dense list of n
 * state vectors (room for one every 5000 s of the list, plus 4), numbered
 * from its first state vector's orbit; 0, or -1 with the old list kept. */
long KO_Build_anx_list(ko_orbit_id *orbit_id, const kd_osv_rec *osv, long n);
/* The reader record of a public orbital change; the terms stay shared. */
void KO_Change_to_osf_rec(kd_osf_rec *osf, const ko_osf_change_rec *change);
/* When src has that sub-id initialised: a copy of it into dst, linked as a
 * user of dst. 0, or -1 when the copy or the link fails. */
long KO_Copy_propag_sub_id(const ko_orbit_id_rec *src, ko_orbit_id_rec *dst);
long KO_Copy_interpol_sub_id(const ko_orbit_id_rec *src, ko_orbit_id_rec *dst);
/* Deep copy: own mutex, a further user of the same time and model ids, its
 * own sub-id. 0, or -1 with target left none. target must be none. */
long KO_Clone_orbit_id(const ko_orbit_id *source, ko_orbit_id *target);

/* Validity of the orbit data {2 (UT1), start, stop}; 0 or -1. */
long KO_Get_orbit_validity(ko_orbit_id *orbit_id, ko_val_time *val_time);
/* The validity converted from UT1 to time_ref; 0, or -1 when a conversion
 * fails (outputs unwritten). */
long KO_Get_orbit_validity_tref(ko_orbit_id *orbit_id, long time_ref, double *start, double *stop);

/* Validity of the orbit data of a record of orbit mode `mode`, stored in UT1
 * (val_start/val_stop of the record) and returned in time_ref: orbit
 * scenarios from the first change's ANX to 36524, state-vector lists over
 * their UT1 times, element sets from the first epoch to the last plus one day
 * (UTC), other modes 0 to 0 (TAI). The stop of orbit scenarios and element
 * sets is never converted. 0, or -1 when a conversion fails. */
long KO_Set_orbit_validity(long mode, kl_time_id *time_id, long time_ref, ko_orbit_id_rec *record,
                           double *val_start, double *val_stop);

/* Creates the sub-id of an initialised orbit id: a propagation id of the
 * model code from the start of the data (UT1), or for model 0 an
 * interpolation id (not available yet: -1). 0, or -1 with no message. */
long KO_Init_propag_or_interpol(long model, ko_orbit_id *orbit_id);

/* Checks the state vectors that the joining of overlapping files dropped
 * (elements kl_overlap_osv) against the orbit id built without them: warning
 * 0, naming the state vector and its file, for each one farther than
 * tolerance (m) from the orbit id's state at its UT1 time. The list is emptied
 * on return. 0, +1, or -1 after code 1 when a state cannot be computed.
 * Function ID 158. */
long KO_Check_discontinuity(ko_orbit_id *orbit_id, double tolerance, kd_list *discarded,
                            ko_err_struct *err);

/* Largest spacing (days) accepted in a restituted list: 1000 s for satellite
 * 400, 330 s for any other. */
double KO_Get_max_osv_gap(long sat_id);
/* 1 when two consecutive state vectors lie more than 300 s and less than
 * 1000 s apart (UT1), else 0. */
long KO_Check_meo_osv_gaps(long sat_id, const ko_orbit_id_rec *record);
/* Drops the state vectors at the positions the diagnostics list as going back
 * in time or repeated, compacting the record's list. */
void KO_Discard_diagnosed_osvs(const kd_diagnostics_rec *diag, ko_orbit_id_rec *record);
/* Diagnostics of the record's state-vector list (at least 5): nominal step,
 * gaps (the list of an interpolated mode cut at the first), broken orbit
 * numbers (recounted over the record's ANX list, so built before; code 5 when
 * a state vector lies outside it), state vectors going back or repeated
 * (dropped), the spacing of a medium orbit. 0, +1 (codes 2, 3, 4, 6) or -1
 * (codes 0, 1, 5). Function ID 123. */
long KO_Analyze_orbit_diagnostics(const long *mode, const long *time_ref, long sat_id,
                                  ko_orbit_id_rec *record, ko_err_struct *err);

/* The record of an initialised orbit id, or NULL. */
ko_orbit_id_rec *KO_Orbit_id_record(const ko_orbit_id *orbit_id);

#ifdef __cplusplus
}
#endif

#endif
