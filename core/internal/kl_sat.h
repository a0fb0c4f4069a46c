/*
 * The satellite catalogue of the core module: satellite ids to catalogue
 * indexes (0 to 63), the catalogue columns and the small id checks.
 *
 * The columns are process-wide and take no lock; a default satellite's row is
 * written only by the call that configured it.
 */
#ifndef KL_SAT_H
#define KL_SAT_H

#include "kelvo_lib_sat.h"
#include "kl_err.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KL_SAT_NUM 64 /* catalogue indexes 0 to 63 */
#define KL_SAT_NUM_DEFAULT 10

/* Orbit-element limits (m, deg) of the state-vector checks: outside the loose
 * limits an error, outside the tight ones a warning. */
typedef struct {
    double min_semi_major_axis, max_semi_major_axis;
    double min_eccentricity, max_eccentricity;
    double min_inclination, max_inclination;
} kl_sat_tolerance;

/* Nominal orbit (m, deg) of the simulated orbits and the period bounds. */
typedef struct {
    double min_semi_major_axis, nom_semi_major_axis, max_semi_major_axis;
    double min_inclination, nom_inclination, max_inclination;
    double nom_eccentricity;
    double nom_arg_perigee;
} kl_sat_nominal;

/* Catalogue index of a satellite id (0 to 63). Code 0: id refused, index not
 * written; code 1: a default satellite not configured (index written). */
long KL_Sat_id_to_array(long *sat_id, long *index, kl_err_struct *err);
/* 0 for an id that KL_Sat_id_to_array maps without complaint, else -1 (code 0). */
long KL_Check_sat_id(long *sat_id, kl_err_struct *err);
/* 0 for 300 and 301, -1 for every other id; stores nothing. */
long KL_Check_Geo_sat_id(long *sat_id, kl_err_struct *err);
/* 1 for a medium-orbit id (400 or more, remainder by 400 below 100), else 0. */
long KL_Check_MEO_sat_id(long *sat_id);
/* The id for 0 to 9, else -1. */
long KL_Default_sat_index(long *sat_id);
/* Mission name into name (at least 30 bytes); "UNDEFINED" for a refused id.
 * Returns name. */
char *KL_Get_mission_name(long *sat_id, char *name);
/* Orbit-catalogue number, name (25 bytes) and international designator (9
 * bytes); the "UNKNOWN" row for a refused id. */
void KL_Get_sat_norad_data(long *sat_id, long *number, char *name, char *designator);
/* SP3 code (4 bytes); that of index 0 for a refused id. */
void KL_Get_sat_sp3_code(long sat_id, char *code);
/* Stores up to 3 characters as the id's SP3 code; -1 for a refused id or a
 * default slot not in use. */
long KL_Set_sat_sp3_code(long sat_id, const char *code);
/* Stores the orbit-catalogue row of a non-default id; -1 when refused. */
long KL_Set_sat_norad_data(long *sat_id, long *number, const char *name, const char *designator);
/* Empties and frees a default slot; its index, or -1 for other ids. */
long KL_Default_sat_close(long *sat_id);
/* Orbital period (s) of the nominal maximum / minimum semi-major axis. Warning
 * 1 when that axis is below the Roraz radius: then the largest maximum axis of
 * the catalogue / the Roraz radius is used. */
long KL_Get_max_period(long *sat_id, double *period, kl_err_struct *err);
long KL_Get_min_period(long *sat_id, double *period, kl_err_struct *err);
/* 0 for a time reference of -1 to 3, else -1 (code 0). */
long KL_Check_time_ref(long *time_ref, kl_err_struct *err);
/* 1 for 0 to 3 (TAI, UTC, UT1, GPS), else 0. */
long KL_Valid_time_ref(long time_ref);
/* 1 for 1 to 7 coarse and 0 to 10 fine CUC octets, else 0. */
long KL_Valid_cuc_octets(long coarse, long fine);

/* The catalogue columns of one index, NULL outside 0 to 63. */
const kl_sat_tolerance *KL_Get_sat_loose_tolerance(long index);
const kl_sat_tolerance *KL_Get_sat_tight_tolerance(long index);
const kl_sat_nominal *KL_Get_sat_nominal_orbit(long index);

#ifdef __cplusplus
}
#endif

#endif
