/*
 * Records and constants shared by the Cowell integrator and its force models:
 * the input record that the precise driver fills, the force-model context
 * built from it for one propagation, the activity record of the drag model
 * and the Cowell code's own table of body constants.
 *
 * Units inside the Cowell code: km, km/s, km/s^2, seconds since the epoch;
 * absolute times are days since 2000-01-01 00:00 in the time reference that
 * the caller passes. Positions are geocentric, mean-of-2000 frame.
 */
#ifndef KO_COWELL_H
#define KO_COWELL_H

#include "ko_gravity.h"
#include "ko_propag.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Bodies of the constants table: 0 the Sun, 1 to 9 the planets, 10 the Moon. */
#define KO_COW_NUM_BODIES 11
#define KO_COW_SUN 0
#define KO_COW_RORAZ 3
#define KO_COW_MOON 10
/* Perturbing bodies of one propagation at most. */
#define KO_COW_MAX_BODIES 10
/* Size of the atmosphere model's name, terminating NUL included. */
#define KO_COW_ATMOS_NAME_SIZE 512
/* Ap path (and F10.7 path) of a propagation with fixed activity values. */
#define KO_COW_NO_FILE "none"

/* Input of one Cowell propagation, filled by the precise driver. The pointers
 * borrow the propagation id's gravity model and index tables. */
typedef struct {
    int32_t init_flag; /* must be 1 */
    double state[6];   /* position (km) and velocity (km/s), mean of 2000 */
    int32_t solver;    /* 1: eighth-order Runge-Kutta step */
    double span;       /* s to propagate */
    double step;       /* integration step, s */
    int32_t gravity_flag;
    int32_t third_body_flag;
    int32_t drag_flag;
    int32_t radiation_flag;
    double epoch;                      /* days since 2000 */
    int32_t central_body;              /* index into the constants table */
    int32_t body_count;                /* perturbing bodies */
    int32_t bodies[KO_COW_MAX_BODIES]; /* indices into the constants table */
    long atmos_model;                  /* 1: MSISE-90 */
    char gravity_path[KO_PRECISE_PATH_SIZE];
    int32_t degree;
    int32_t order;
    ko_gravity_model *gravity; /* borrowed */
    long sga_flag;             /* 1: index tables; 0: fixed values */
    char ap_path[KO_PRECISE_PATH_SIZE];
    char f107_path[KO_PRECISE_PATH_SIZE];
    const double *f107_values; /* borrowed */
    const double *ap_values;   /* borrowed */
    double f107_begin;         /* days since 2000 */
    double f107_default;
    int32_t f107_count;
    double ap_begin;
    double ap_default;
    int32_t ap_count;
    double fixed_ap;
    double fixed_f107; /* solar flux units */
    double fixed_f107_mean;
    double mass;      /* kg */
    double drag_area; /* m^2 */
    double drag_coef;
    double radiation_area; /* m^2 */
    double radiation_coef;
} ko_cowell_input;

/* An index table borrowed from the propagation id: value i at begin + i months. */
typedef struct {
    double begin;         /* days since 2000 */
    double default_value; /* outside the table */
    const double *values; /* borrowed, count values */
    int32_t count;
} ko_cowell_table_ref;

/* An index table copied into an activity record. */
typedef struct {
    double begin;
    double default_value;
    double values[KO_INDEX_TABLE_SIZE];
    int32_t count;
} ko_cowell_table;

/* Force-model context of one propagation. */
typedef struct {
    int32_t gravity_flag; /* a force is computed when its flag is 1 */
    int32_t third_body_flag;
    int32_t drag_flag;
    int32_t radiation_flag;
    double epoch;              /* days since 2000 */
    int32_t central_body;      /* index into the constants table (3) */
    double central_gm;         /* km^3/s^2 */
    double central_radius;     /* km, equatorial */
    double central_flattening; /* the three below are not used by the force models */
    double central_j2;
    double central_distance; /* AU */
    int32_t body_count;      /* perturbing bodies, at most KO_COW_MAX_BODIES */
    int32_t body_index[KO_COW_MAX_BODIES];
    double body_gm[KO_COW_MAX_BODIES];        /* km^3/s^2 */
    char atmos_model[KO_COW_ATMOS_NAME_SIZE]; /* "msis90" */
    char gravity_path[KO_PRECISE_PATH_SIZE];
    int32_t degree;
    int32_t order;
    ko_gravity_model *gravity;            /* borrowed */
    char f107_path[KO_PRECISE_PATH_SIZE]; /* file, or "none" */
    ko_cowell_table_ref f107;
    char ap_path[KO_PRECISE_PATH_SIZE]; /* file, or "none" */
    ko_cowell_table_ref ap;
    double fixed_ap;
    double fixed_f107;
    double fixed_f107_mean;
    double mass;      /* kg */
    double drag_area; /* m^2 */
    double drag_coef;
    double radiation_area; /* m^2 */
    double radiation_coef;
} ko_cowell_context;

/* Activity inputs of the drag model at one evaluation. */
typedef struct {
    char ap_path[KO_PRECISE_PATH_SIZE]; /* file, or "none": fixed values below */
    char f107_path[KO_PRECISE_PATH_SIZE];
    ko_cowell_table f107;
    ko_cowell_table ap;
    double fixed_ap;
    double fixed_f107;
    double fixed_f107_mean;
} ko_cowell_activity;

/* The Cowell code's body constants: GM (km^3/s^2), equatorial radius (km),
 * flattening, J2 and mean distance from the Sun (AU) by body index, with the
 * solar flux at 1 AU (W/m^2) and the astronomical unit (km). These are not the
 * model id's Roraz constants. Returns 0. */
long KO_cow_constants(double gm[KO_COW_NUM_BODIES], double radius[KO_COW_NUM_BODIES],
                      double flattening[KO_COW_NUM_BODIES], double j2[KO_COW_NUM_BODIES],
                      double distance[KO_COW_NUM_BODIES], double *solar_flux, double *au);

/* Completes a context whose flags, epoch, bodies, paths, fixed values and
 * spacecraft data are set: the central body's and perturbing bodies'
 * constants, the borrowed gravity model and, with index files, the borrowed
 * tables of the input. 0, or -1 for a body index outside 0 to 10, more than
 * 10 bodies, a table of more than KO_INDEX_TABLE_SIZE values, or drag or
 * radiation on with a mass that is not positive. */
long KO_cow_propag_init(const ko_cowell_input *input, ko_cowell_context *context);

/* Acceleration of the degree 2 to N part of the gravity field (order M at
 * degree N) at time (days since 2000 in time_ref), position pos (km, mean of
 * 2000), for a central body of radius R (km) and GM (km^3/s^2); km/s^2 in the
 * mean-of-2000 frame, without the central term. The field is evaluated in the
 * Roraz-fixed frame of kl_change_cart_cs. 0, or -1 for a model not built for
 * (N, M) (an empty model, N above its loaded degree, a row absent), M > N, a
 * position at the centre, or a frame change that reports an error. */
long KO_cow_gravity(kl_model_id *model_id, kl_time_id *time_id, long time_ref, double time,
                    long degree, long order, ko_gravity_model *model, const double pos[3],
                    double radius, double gm, double acc[3]);

/* 1 when the activity comes from the fixed values: the Ap path is exactly
 * "none" (a file or directory whose name starts so is a path). */
int KO_cow_fixed_activity(const char *ap_path);

/* Failure of a Cowell propagation or force-model function: prints
 * "[COWELL ERROR] Function <function>: text" on the standard output when the
 * Cowell code's diagnostics switch (_cowell_debug, off) is on; returns -1. */
long KO_cow_fail(const char *function, const char *text);

#ifdef __cplusplus
}
#endif

#endif
