/*
 * The propagation id (id type 5): the sub-id of an orbit id whose states come
 * from a propagator. It holds the model code (header mode), the validity of
 * its reference, the last computed state, the node caches that the orbit
 * numbering fills and, for the precise model, its configuration, gravity model
 * and solar and geomagnetic index tables. Used by the orbit id and the
 * propagators.
 */
#ifndef KO_PROPAG_H
#define KO_PROPAG_H

#include "kelvo_orbit_id.h"
#include "kelvo_orbit_propag.h"
#include "kl_ids.h"
#include "ko_err.h"
#include "ko_gravity.h"
#include "ko_mko.h"
#include "ko_tle.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Node table of element sets (ko_tle_orbit.h). */
struct ko_tle_nodes;

/* Handle of a propagation id: one pointer to its record, NULL when none. */
typedef struct {
    void *id;
} ko_propag_id;

/* Model codes: the units digit selects the model, +10 double propagation,
 * +100 automatic choice between two references. */
typedef enum {
    KO_PROPAG_MODEL_MEAN_KEPL = 0,
    KO_PROPAG_MODEL_NONE = 1, /* accepted; builds nothing and computes nothing */
    KO_PROPAG_MODEL_TLE = 2,
    KO_PROPAG_MODEL_PRECISE = 3,
    KO_PROPAG_MODEL_FIXED = 4,
    KO_PROPAG_MODEL_DOUBLE = 10,
    KO_PROPAG_MODEL_AUTO = 100
} KO_PROPAG_MODEL;

/* A cached ascending node of the precise orbit: valid flag, absolute orbit,
 * Roraz-fixed state at the node (m, m/s) and its UTC time (days). */
typedef struct {
    long valid;
    long abs_orbit;
    double pos[3];
    double vel[3];
    double time;
} ko_anx_cache;

/* A cached orbit duration: valid flag, absolute orbit, nodal period (s). */
typedef struct {
    long valid;
    long abs_orbit;
    double duration;
} ko_duration_cache;

/* Values of an index table at most. */
#define KO_INDEX_TABLE_SIZE 300

/* Monthly solar flux (F10.7, solar flux units) or geomagnetic (Ap) index
 * values: value i belongs to begin + i months of 365.2422 / 12 days; the
 * default stands for any time outside the table. */
typedef struct {
    double begin;         /* days since 2000, UTC */
    double default_value; /* never negative */
    double values[KO_INDEX_TABLE_SIZE];
    long count;
} ko_index_table;

/* Room for a configuration file path: a model directory, '/' and a file name,
 * each of the two texts at most KO_PRECISE_CONFIG_STR - 1 characters. */
#define KO_PRECISE_PATH_SIZE (2 * KO_PRECISE_CONFIG_STR)

/* The record behind a ko_propag_id handle. The model data of the
 * mean-Keplerian, two-line-element and precise models follow the last state. */
typedef struct {
    kl_id_header header;      /* type 5, satellite of the orbit id, mode = model code */
    long double_state;        /* 1 while a second mean-Keplerian reference is in use */
    long state_time_ref;      /* reference of the last state's time */
    ko_val_time ref_validity; /* where the current reference is used */
    long orbit;               /* absolute orbit of the last state */
    double sec_anx;           /* s since its ascending node */
    double time;              /* days since 2000 */
    double pos[3];            /* last state, Roraz-fixed, m */
    double vel[3];            /* m/s */
    double acc[3];            /* m/s^2 */
    double osc_elements[6];   /* osculating elements of the last state, true of date */
    ko_mko_rec mko;           /* mean-Keplerian data of the (first) reference */
    ko_mko_rec *mko2;         /* of the second reference of an automatic model; owned */
    ko_tle_elements tle;      /* the reference element set (models 2 and 12) */
    double precise_pos[3];    /* reference of the precise model, Roraz-fixed, m */
    double precise_vel[3];    /* m/s */
    double precise_acc[3];    /* m/s^2 */
    long precise_time_ref;    /* reference of precise_time */
    double precise_time;      /* days since 2000 */
    long precise_orbit;       /* absolute orbit of the reference */
    ko_anx_cache anx_cache;
    ko_duration_cache duration_cache;
    ko_precise_config precise_config;
    ko_gravity_model gravity; /* built from the configuration's gravity file; owned */
    ko_index_table f107;      /* solar flux, when the activity comes from files */
    ko_index_table ap;        /* geomagnetic index, likewise */
    ko_val_time validity;     /* reported to callers, in the reference asked at creation */
    /* UT1 times of the mean-Keplerian reference states (the second while the
     * double state is on): a prediction gives its own reference state back
     * at that time, which need not be its node's. */
    double ref_ut1[2];
    /* Ascending nodes of the orbit id's element sets, found as the orbit
     * numbering asks for them and kept for the life of the id; owned. */
    struct ko_tle_nodes *tle_nodes;
    /* Element-set models: the TEME state of the last state (m, m/s) and its
     * UTC time, from which its osculating elements are taken when first
     * asked for (see KO_Propag_osc_elements) while osc_from_teme is 1. */
    double teme_pos[3];
    double teme_vel[3];
    double teme_time;
    long osc_from_teme;
} ko_propag_rec;

/* The osculating elements of the last state (true of date): those stored,
 * or those of its TEME state for an element-set model; 0, or -1 when they
 * cannot be computed. */
long KO_Propag_osc_elements(const ko_propag_rec *rec, const ko_orbit_id *orbit_id, double osc[6]);

/* The mean-Keplerian record of a reference state (Roraz-fixed, m and m/s) at
 * time in time_ref: the node nearest it (warning when more than 5 deg away),
 * last mean elements at the node, correction mode 2, the correction
 * coefficients. ut1 receives the time in UT1, osc and acc the osculating
 * elements (true of date) and the acceleration of the state. 0, +1 after the
 * model's warnings, or -1 after code 0 (time conversion), 1 (time outside
 * [-18262, 36524)) or 2 (model). Function ID 21. */
long KO_Propag_cart_init_MKO(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double time,
                             const double pos[3], const double vel[3], double *ut1, ko_mko_rec *mko,
                             kl_kepl_elements *osc, double acc[3], ko_err_struct *err);
/* The first reference of a propagation id: its mean-Keplerian record, the
 * reference validity {2, -18262, 36524} (start and stop also returned) and
 * the last state set to the reference (UT1). 0, +1, or -1 after code 0.
 * Function ID 20. */
long KO_Propag_data(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double time,
                    const double pos[3], const double vel[3], double *val_start, double *val_stop,
                    ko_propag_rec *record, ko_err_struct *err);

/* Base model of a code (its units digit), and its automatic and double flags. */
long KO_Propag_base_model(long model);
long KO_Propag_is_auto(long model);
long KO_Propag_is_double(long model);

/* 0 when the code is one of 0, 1, 2, 3, 4, 10, 11, 12, 13, 100, 101, 110, 111;
 * else -1 after its code 0 (function ID 2). */
long KO_Check_propag_model(const long *model, ko_err_struct *err);
/* 0 when the time reference is -1 to 3; else -1 after its code 0 (ID 3). */
long KO_Check_time_ref(const long *time_ref, ko_err_struct *err);

/* A zeroed record (header to be initialised by the creator); 0 or -1. */
long KO_Propag_id_alloc(ko_propag_rec **record);
/* 1 when the handle holds an initialised propagation id, else 0. */
long KO_Propag_init_status(const ko_propag_id *propag_id);
/* The last state; 0, or -1 when there is no initialised propagation id. */
long KO_Propag_get_data(const ko_propag_id *propag_id, ko_propag_data *data);
/* Closes a propagation id that no other id uses and sets the handle to none;
 * 0, or -1 after its code 0 (also for a handle without one). */
long KO_propag_close(ko_propag_id *propag_id, ko_err_struct *err);
/* Creates the propagation id of an orbit id in *propag_id (a handle without
 * one; with a double model one that holds one is rebuilt in place), linked as
 * a user of the orbit id: the reference found by KO_Get_state_vector from
 * the selector (1 time, 2 orbit, 3 start of the data), the model data of the
 * base model (0 mean-Keplerian, 2 element set, 3 precise reference, 4 fixed state;
 * 1 none) and
 * the validity, returned in *time_ref (*val_start, *val_stop). 0, +1 (the
 * search's warning, or 9 when the reference cannot be bracketed) or -1 (codes
 * 0, 1, 2, 4, 5, 6, 8; the handle then unchanged). Function ID 19. */
long KO_propag_init(ko_orbit_id *orbit_id, const long *model, const long *selector,
                    const long *time_ref, const double *time, const long *orbit, double *val_start,
                    double *val_stop, ko_propag_id *propag_id, ko_err_struct *err);

/* Moves the reference of a double model when t (UT1) leaves its validity
 * widened by outer (days): nothing when inside; else KO_propag_init again on
 * the same id by time, which must cover t widened by inner. 0, +1 (code 1) or
 * -1 (code 0, or 2 for a model without the double flag). Function ID 138. */
long KO_Reinit_propag(double t, double outer, double inner, ko_propag_id *propag_id,
                      ko_err_struct *err);

/* Satellite id and model code of the id (-1 without one), and the orbit id
 * that it uses (none without one). */
long KO_Propag_get_sat_id(const ko_propag_id *propag_id);
long KO_Propag_get_model(const ko_propag_id *propag_id);
void *KO_Propag_get_orbit_id(const ko_propag_id *propag_id);
/* Deep copy into a handle that holds none, with a mutex of its own and empty
 * links (the caller links it to its orbit id); 0 or -1. */
long KO_Copy_propag_id(const ko_propag_id *source, ko_propag_id *target);

/* Releases the gravity model of a precise propagation id by the sizes it was
 * built with, and empties it; the index tables are part of the record.
 * Returns 0. */
long KO_Free_propag_precise(ko_propag_rec *record);
/* The precise data of src into dst: reference, node caches, configuration,
 * index tables, and a gravity model of its own (dst's previous one is not
 * released). 0, or -1 when memory runs out, dst's gravity model then empty. */
long KO_Copy_propag_precise(const ko_propag_rec *src, ko_propag_rec *dst);
/* The rules of a caller's configuration: user flag 0 sets every force, a
 * 10 s step, egm96.grv to degree and order 10, the two default index files and
 * fixed values 0 (the directory and the spacecraft stay the caller's);
 * otherwise sga_flag 1 zeroes the fixed values and any other value empties the
 * index file names. */
void KO_Precise_config_defaults(ko_precise_config *config);
/* Cuts each text field of the configuration at the last byte of its slot. */
void KO_Precise_config_terminate(ko_precise_config *config);
/* The path of a configuration file: dir, '/' and name, in path (size bytes).
 * 0, or -1 with path emptied when either text is not terminated within its
 * KO_PRECISE_CONFIG_STR slot or the path needs more than size bytes: a path
 * is refused rather than cut. */
long KO_Precise_file_path(const char *dir, const char *name, char *path, size_t size);

#ifdef __cplusplus
}
#endif

#endif
