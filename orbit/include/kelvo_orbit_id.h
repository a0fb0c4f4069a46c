/*
 * The orbit id: the orbit data of one satellite (state vectors, orbital
 * changes of an orbit scenario or two-line element sets), their validity, the
 * list of ascending-node (ANX) crossings and the sub-id that computes state
 * vectors from them; its close function and its accessors.
 *
 * Times are processing times, days since 2000-01-01 00:00; the orbit id keeps
 * its validity in UT1. Accessors take no error vector: they return -1, storing
 * nothing, for a handle without an initialised orbit id or an orbit mode that
 * holds no such data. Arrays that a getter hands out belong to the caller, who
 * releases them with kd_free_array (for orbital-change records, each record's
 * nonlinear_drift.harmonics first).
 */
#ifndef KELVO_ORBIT_ID_H
#define KELVO_ORBIT_ID_H

#include "kelvo_data_handling_osv.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kelvo_orbit_interpol.h"
#include "kelvo_orbit_osf.h"
#include "kelvo_orbit_propag.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Handle of an orbit id: one pointer to its record, NULL when not initialised. */
typedef struct {
    void *id;
} ko_orbit_id;

/* Kinds of orbit data (the orbit mode). Values 0 to 46 pass the range check of
 * the initialisations; 10, 12 to 27 and 29 to 31 name no orbit mode. */
typedef enum {
    KO_ORBIT_INIT_AUTO = 0,               /* detected from files or data; never stored */
    KO_ORBIT_INIT_OSF_LIKE = 1,           /* orbital changes numbered like an orbit scenario */
    KO_ORBIT_INIT_CART_MODE = 2,          /* one cartesian state vector */
    KO_ORBIT_INIT_OSF_MODE = 3,           /* one orbit scenario file */
    KO_ORBIT_INIT_POF_MODE = 4,           /* predicted orbit files, propagated */
    KO_ORBIT_INIT_ROF_MODE = 5,           /* restituted orbit files, interpolated */
    KO_ORBIT_INIT_DORIS_MODE = 6,         /* DORIS navigator files, interpolated */
    KO_ORBIT_INIT_POF_DORIS_MODE = 7,     /* predicted orbit fitted to a DORIS file */
    KO_ORBIT_INIT_OSF_OSV_MODE = 8,       /* as 3: orbital changes with sparse state vectors */
    KO_ORBIT_INIT_POFS_MODE = 9,          /* as 4: several such files */
    KO_ORBIT_INIT_TLE_MODE = 11,          /* two-line elements as given; becomes 40 or 41 */
    KO_ORBIT_INIT_SP3_MODE = 28,          /* SP3 ephemeris, interpolated */
    KO_ORBIT_INIT_OEM_MODE = 32,          /* CCSDS OEM ephemeris, interpolated */
    KO_ORBIT_INIT_CART_PRECISE_MODE = 33, /* one state vector, precise propagation */
    KO_ORBIT_INIT_GEO_MODE = 39,          /* fixed Roraz-fixed position */
    KO_ORBIT_INIT_SGP4_MODE = 40,         /* two-line elements, SGP4 */
    KO_ORBIT_INIT_SDP4_MODE = 41,         /* two-line elements, SDP4 */
    KO_ORBIT_INIT_USER_OSV_MODE = 42,     /* user list of state vectors; no sub-id */
    KO_ORBIT_INIT_OSF_POF_MODE = 43,      /* orbit scenario + predicted files (stored as 4) */
    KO_ORBIT_INIT_OSF_ROF_MODE = 44,      /* orbit scenario + restituted files (stored as 5) */
    KO_ORBIT_INIT_OSF_DORIS_MODE = 45,    /* orbit scenario + DORIS files (stored as 6) */
    KO_ORBIT_INIT_OSF_OEM_MODE = 46       /* orbit scenario + OEM files (stored as 32) */
} KO_ORBIT_INIT_MODE;

/* Initialisation window of the orbit data. */
typedef enum {
    KO_SEL_FILE = 0, /* no window: -9999999.0 to 9999999.0 */
    KO_SEL_TIME = 1, /* time0 to time1 in the caller's time reference */
    KO_SEL_ORBIT = 2 /* absolute orbits orbit0 to orbit1 */
} KO_TIME_INIT_MODE;

/* One crossing of the ANX list. */
typedef struct {
    long abs_orbit;  /* orbit that starts at the crossing */
    double anx_time; /* UT1, days since 2000-01-01 00:00 */
    double duration; /* s, to the next crossing */
} ko_anx_list_rec;

/* The satellite at the ascending node that opens an orbital change, Roraz-fixed. */
typedef struct {
    double pos[3];           /* m */
    double vel[3];           /* m/s */
    double mean_elements[6]; /* of the mean-Keplerian model at that node: a (m), e, i, RAAN,
                                omega, M (deg) */
    double nodal_period;     /* s */
} ko_osf_anx_rec;

/* One orbital change as the orbit id hands it out. */
typedef struct {
    long abs_orbit;
    long rel_orbit;
    long cycle_number;
    long phase_number;
    ko_osf_drift_rec drift; /* owns drift.nonlinear_drift.harmonics */
    double anx_tai;         /* ANX time of the change, days since 2000 */
    double anx_utc;
    double anx_ut1;
    double time_ref; /* the change's time-reference code, as a double */
    ko_osf_anx_rec anx;
} ko_osf_change_rec;

/* ko_orbit_close: closes an orbit id and its sub-id.
 *   Given:   orbit_id  an initialised orbit id that no other id uses
 *   Returns: 0, orbit_id then none; or -1 (code 0 "Could not close the Orbit
 *            Id.") for a handle without an orbit id or one still in use, which
 *            is left whole, sub-id included.
 *   ierr:    1 word (public index KO_ORBIT_CLOSE_ID). */
long ko_orbit_close(ko_orbit_id *orbit_id, long ierr[1]);

/* Header of the orbit id. */
/* 1 when the handle holds an initialised orbit id, else 0. */
long ko_orbit_init_status(ko_orbit_id *orbit_id);
/* Satellite id, orbit mode (KO_ORBIT_INIT_MODE) and the ids that it uses (the
 * model id handle is none when it uses none). */
long ko_orbit_get_sat_id(ko_orbit_id *orbit_id);
long ko_orbit_get_mode(ko_orbit_id *orbit_id);
kl_time_id ko_orbit_get_time_id(ko_orbit_id *orbit_id);
kl_model_id ko_orbit_get_model_id(ko_orbit_id *orbit_id);

/* ko_orbit_get_val_time: validity of the sub-id (the propagation id's overall
 * validity, or the interpolation id's first and last state vector, in the
 * reference it was created for). Returns 0, or -1 also when the orbit id has
 * no sub-id. */
long ko_orbit_get_val_time(ko_orbit_id *orbit_id, ko_val_time *val_time);
/* Propagation model code of the propagation sub-id, or -1 when there is none. */
long ko_orbit_get_propag_model(ko_orbit_id *orbit_id);
/* Last state of the propagation sub-id; 0, or -1 when there is none. */
long ko_orbit_get_propag_data(ko_orbit_id *orbit_id, ko_propag_data *data);
/* Model code of the interpolation sub-id, or -1 when there is none. */
long ko_orbit_get_interpol_model(ko_orbit_id *orbit_id);
/* Last state of the interpolation sub-id; 0, or -1 when there is none. */
long ko_orbit_get_interpol_data(ko_orbit_id *orbit_id, ko_interpol_data *data);

/* ko_orbit_set_validity: validity of the orbit data.
 *   Given:   val_time  start and stop in val_time->time_ref (converted to UT1
 *                      with the orbit id's time id)
 *   Returns: 0, or -1 when a conversion fails (nothing stored). */
long ko_orbit_set_validity(ko_orbit_id *orbit_id, ko_val_time *val_time);

/* ko_orbit_get_osv_list: a copy of the state vectors (not for orbit modes 1, 3,
 *   8, 11, 40, 41). *osv must be NULL on entry; 0, or -1 (also on memory
 *   exhaustion, *osv then NULL). */
long ko_orbit_get_osv_list(ko_orbit_id *orbit_id, long *num_osv, kd_osv_rec **osv);
/* ko_orbit_set_osv_list: replaces the state vectors by a copy of osv[0..*num_osv-1]
 *   (at least one; same modes as the getter). One state vector makes the orbit
 *   id of mode 2 with validity -18262 to 36524; two or more whose first two UT1
 *   times lie more than 1800 s apart make it of mode 4 with the validity of the
 *   list; a denser list makes it of mode 5 with its own ANX list (crossings of
 *   z from negative to positive, numbered from the first state vector's
 *   orbit). The mode changes so whatever it was; the sub-id made at
 *   initialisation is kept, not re-created: a propagation sub-id goes on
 *   propagating its own initial state, an interpolation sub-id interpolates the
 *   new list (which it refuses below 10 state vectors). Returns 0, or -1 with
 *   the orbit id unchanged. */
long ko_orbit_set_osv_list(ko_orbit_id *orbit_id, long *num_osv, kd_osv_rec *osv);

/* ko_orbit_get_anx_list / ko_orbit_set_anx_list: the ANX list of interpolated
 *   orbit data (refused for orbit modes 1 to 4, 7 to 9, 11, 33, 34, 37 to 42).
 *   The getter's *anx must be NULL on entry; the setter replaces the list by a
 *   copy and leaves the old one when memory runs out. 0 or -1. */
long ko_orbit_get_anx_list(ko_orbit_id *orbit_id, long *num_anx, ko_anx_list_rec **anx);
long ko_orbit_set_anx_list(ko_orbit_id *orbit_id, long *num_anx, ko_anx_list_rec *anx);

/* ko_orbit_get_osf_data / ko_orbit_set_osf_data: the orbital changes of orbit
 *   scenario data with their ANX data (orbit modes 1, 3, 8 and the modes
 *   10, 12 to 27, 29 to 31, 43 to 46 that no orbit id has). The getter's *osf
 *   must be NULL on entry and gets a record per change, each owning its
 *   harmonic terms; the setter replaces the changes by copies (validity and
 *   sub-id unchanged) and leaves the old ones when memory runs out. 0 or -1. */
long ko_orbit_get_osf_data(ko_orbit_id *orbit_id, long *num_osf, ko_osf_change_rec **osf);
long ko_orbit_set_osf_data(ko_orbit_id *orbit_id, long *num_osf, ko_osf_change_rec *osf);

/* ko_orbit_get_precise_config / ko_orbit_set_precise_config: the configuration
 *   held by a precise propagation sub-id (models 3 and 13). The setter copies
 *   the record; with user_flag 0 it then writes the defaults (every force on,
 *   step 10 s, "egm96.grv" of degree and order 10, sga_flag 1 with the files
 *   "ap_ozu_ecss_jan2000_mean.sga" and "f107_ozu_ecss_jan2000_mean.sga", fixed
 *   values 0); otherwise sga_flag must be 0 (index file names cleared) or 1
 *   (fixed values cleared). Already loaded tables are not reloaded. 0 or -1. */
long ko_orbit_get_precise_config(ko_orbit_id *orbit_id, ko_precise_config *config);
long ko_orbit_set_precise_config(ko_orbit_id *orbit_id, ko_precise_config *config);

/* ko_orbit_get_geo_position: longitude (deg), latitude (deg) and altitude (m)
 *   of a geostationary orbit id (mode 39). 0 or -1. */
long ko_orbit_get_geo_position(ko_orbit_id *orbit_id, double *longitude, double *latitude,
                               double *altitude);

/* ko_orbit_set_geo_position: moves a geostationary orbit id (mode 39).
 *   Given:   longitude in [0, 360) deg, latitude in [-90, 90] deg, altitude >= 0 m
 *            on the orbit id's model ellipsoid
 *   Returns: 0, the orbit id then holding that point as its one state vector
 *            with a new fixed-state sub-id; or -1 with the orbit id unchanged. */
long ko_orbit_set_geo_position(ko_orbit_id *orbit_id, double *longitude, double *latitude,
                               double *altitude);

#ifdef __cplusplus
}
#endif

#endif
