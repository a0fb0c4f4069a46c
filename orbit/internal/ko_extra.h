/*
 * Extra results of the last state of a propagation or interpolation sub-id:
 * the decoding of the choice mask, the group workers that fill the slots of the
 * 49 extra values, and the two sides that fill both arrays from a sub-id.
 *
 * Slots and units are those of ko_osv_compute_extra (kelvo_orbit_osv.h). The
 * workers read one Roraz-fixed state at one UT1 time, held in a work record;
 * the geodetic worker leaves its record there for the ground-track, auxiliary
 * and Sun workers, and the Sun worker its true-of-date Sun for the Moon worker.
 */
#ifndef KO_EXTRA_H
#define KO_EXTRA_H

#include "kelvo_orbit_osv.h"
#include "kl_geodesy.h"
#include "ko_interpol.h"
#include "ko_propag.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Group flags of a decoded mask, in this order. */
enum {
    KO_EXTRA_FLAG_GEO = 0,
    KO_EXTRA_FLAG_GEO_AUX = 1,
    KO_EXTRA_FLAG_FIXED = 2,
    KO_EXTRA_FLAG_SUN = 3,
    KO_EXTRA_FLAG_MOON = 4,
    KO_EXTRA_FLAG_OSC = 5,
    KO_EXTRA_FLAG_INERTIAL = 6,
    KO_EXTRA_FLAG_ANX = 7,
    KO_EXTRA_FLAG_MKE = 8,
    KO_EXTRA_NUM_FLAGS = 9
};

/* The state the workers share, and what earlier workers leave for later ones.
 * Vectors are 1-based (element 0 unused). */
typedef struct {
    kl_model_id model_id; /* the orbit id's (none: each call makes a default) */
    kl_time_id time_id;
    kl_cs_time time;      /* UT1, MJD2000 */
    double pos[4];        /* Roraz-fixed, m */
    double vel[4];        /* m/s */
    double acc[4];        /* m/s^2 */
    kl_geod_state geo;    /* set by KO_EXTRA_Geo, computed to order max(level, 1) */
    double track_azimuth; /* deg, set by KO_EXTRA_Roraz_fixed */
    double sun_tod[4];    /* geocentric Sun, true of date, m; set by KO_EXTRA_Sun */
} ko_extra_work;

/* Derivative level (0 to 2) and the nine group flags of a choice mask 0 to
 * 4095; -1 after code 0 otherwise. Function ID 35. */
long KO_Orbit_EXTRA_Choice(long mask, long *level, long flags[KO_EXTRA_NUM_FLAGS],
                           ko_err_struct *err);

/* Workers: each fills its slots of extra[49] from the work record and reports
 * its own code 0 (the Sun worker also code 1) for any failing call inside it. */
/* Slots 0-8. Function ID 36. */
long KO_EXTRA_Geo(ko_extra_work *w, long level, double extra[KO_EXTRA_NUM_EXTRA],
                  ko_err_struct *err);
/* Slots 9-11 (after KO_EXTRA_Roraz_fixed); reports nothing. */
long KO_EXTRA_Geo_aux(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA]);
/* Slots 12-19 (after KO_EXTRA_Geo). Function ID 37. */
long KO_EXTRA_Roraz_fixed(ko_extra_work *w, long level, double extra[KO_EXTRA_NUM_EXTRA],
                          ko_err_struct *err);
/* Slots 20-26 (after KO_EXTRA_Geo). Function ID 38. */
long KO_EXTRA_Sun(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA], ko_err_struct *err);
/* Slots 27-30 (after KO_EXTRA_Sun). Function ID 39. */
long KO_EXTRA_Moon(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA], ko_err_struct *err);
/* Slots 37-48, always at level 2. Function ID 40. */
long KO_EXTRA_Inertial_aux(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA], ko_err_struct *err);

/* Slot fillers of the propagation side: the worker's slots, or -1 after
 * their own code 0 when it failed (Function IDs 130 to 134). */
long KO_EXTRA_Add_Geo(ko_extra_work *w, long level, double extra[KO_EXTRA_NUM_EXTRA],
                      ko_err_struct *err);
long KO_EXTRA_Add_Geo_aux(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA]);
long KO_EXTRA_Add_Roraz_fixed(ko_extra_work *w, long level, double extra[KO_EXTRA_NUM_EXTRA],
                              ko_err_struct *err);
long KO_EXTRA_Add_Sun(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA], ko_err_struct *err);
long KO_EXTRA_Add_Moon(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA], ko_err_struct *err);
long KO_EXTRA_Add_Inertial_aux(ko_extra_work *w, double extra[KO_EXTRA_NUM_EXTRA],
                               ko_err_struct *err);
/* Model slots 0, 1 (and 3 for the precise model) of the propagation id's last
 * state, of an orbit id of orbit mode orbit_mode. Function ID 135. */
long KO_EXTRA_Add_ANX_timing(const ko_propag_id *propag_id, long orbit_mode,
                             double model_out[KO_EXTRA_NUM_MODEL], ko_err_struct *err);
/* Model slots 4-9 of the propagation id's last state. Function ID 136. */
long KO_EXTRA_Add_MKE(const ko_propag_id *propag_id, long orbit_mode,
                      double model_out[KO_EXTRA_NUM_MODEL], ko_err_struct *err);

/* Both arrays from the last state of a propagation id (Function ID 31) or of
 * an interpolation id (Function ID 45); 0, +1 after a warning, or -1 with what
 * was filled before the error kept. */
long KO_propag_extra(const ko_propag_id *propag_id, long mask, double model_out[KO_EXTRA_NUM_MODEL],
                     double extra_out[KO_EXTRA_NUM_EXTRA], ko_err_struct *err);
long ko_interpol_extra(const ko_interpol_id *interpol_id, long mask,
                       double model_out[KO_EXTRA_NUM_MODEL], double extra_out[KO_EXTRA_NUM_EXTRA],
                       ko_err_struct *err);

/* Model slots 0 and 1 of an interpolated state of orbit abs_orbit from the
 * orbit id's ANX list. Function ID 46. */
long KO_Interpol_EXTRA_mko(const ko_orbit_id_rec *orbit, kl_time_id *time_id, long abs_orbit,
                           double model_out[KO_EXTRA_NUM_MODEL], ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
