/*
 * Arithmetic of the orbital changes of an orbit scenario: the cycle record of
 * one change, the ascending-node (ANX) time offset and MLST of any later
 * absolute orbit, and the copies between reader and public change records.
 */
#ifndef KO_OSF_H
#define KO_OSF_H

#include "kelvo_lib_time.h"
#include "kelvo_orbit_osf.h"
#include "ko_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One orbital change reduced to what the orbit arithmetic needs. */
typedef struct {
    long time_scale;      /* of anx_time, frame-engine coding: 4 UT1, 5 UTC, 3 TAI */
    long time_format;     /* 3: days since 2000-01-01 */
    double anx_time;      /* ANX time of the change, days */
    long repeat_cycle;    /* days */
    long cycle_length;    /* orbits */
    double anx_longitude; /* deg */
    double mlst;          /* MLST at the ANX of the change, hours */
    long abs_orbit;       /* absolute orbit of the change */
    double mlst_drift;    /* linear MLST drift, s/day */
    const kd_mlst_nonlinear_drift *nonlinear; /* borrowed, or NULL */
} ko_osf_cycle_data;

/* Cycle record of a reader's orbital change (UT1 ANX time). */
void KO_Get_osf_cycle_data(ko_osf_cycle_data *cycle, const kd_osf_rec *osf);
/* Cycle record of a drift description, with its ANX time (UT1) and orbit. */
void KO_Get_drift_cycle_data(ko_osf_cycle_data *cycle, const ko_osf_drift_rec *drift,
                             double anx_time, long abs_orbit);
/* 1 when the change carries a non-linear MLST drift that differs from none. */
long KO_Has_nonlinear_drift(const ko_osf_cycle_data *cycle);
/* For absolute orbit abs_orbit: MLST at its ANX (hours, [0, 24)), MLST drift
 * rate (s/day), days from the change's ANX to the orbit's ANX and the MLST
 * drift accumulated over them (s). */
void KO_Compute_mlst_drift(const ko_osf_cycle_data *cycle, long abs_orbit, double *mlst,
                           double *mlst_rate, double *days_from_anx, double *drift);
/* ANX time of absolute orbit *abs_orbit in reference *time_ref (0 TAI, 1 UTC,
 * 2 UT1, 3 GPS). 0, or -1 after its error 0 with *anx_time unwritten. */
long KO_Compute_ANX_time(kl_time_id *time_id, const ko_osf_cycle_data *cycle, const long *abs_orbit,
                         const long *time_ref, double *anx_time, ko_err_struct *err);
/* Drift description of a reader's change; the harmonic terms stay shared. */
void KO_Osf_rec_to_drift(ko_osf_drift_rec *drift, const kd_osf_rec *osf);
/* Header and a malloc'd copy of the terms of a non-linear block into dst; 0, or
 * -1 when memory runs out (dst's terms then NULL). */
long KO_Copy_nonlinear_drift(const kd_mlst_nonlinear_drift *src, kd_mlst_nonlinear_drift *dst);

#ifdef __cplusplus
}
#endif

#endif
