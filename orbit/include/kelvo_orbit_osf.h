/*
 * Orbital changes of an orbit scenario as the orbit id hands them out: the
 * drift description of one change (repeat cycle, mean local solar time at the
 * ascending node and its linear and non-linear drift).
 */
#ifndef KELVO_ORBIT_OSF_H
#define KELVO_ORBIT_OSF_H

#include "kelvo_data_handling_osf.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Drift description of one orbital change. */
typedef struct {
    long drift_mode;      /* 0, 2, 10, 12 MLST drift; 1, 11 inclination drift */
    double inclination;   /* deg, for the inclination drift modes; 0 when not known */
    long repeat_cycle;    /* days */
    long cycle_length;    /* orbits */
    double anx_longitude; /* deg */
    double mlst;          /* mean local solar time at the ascending node, hours */
    double mlst_drift;    /* linear MLST drift, s/day */
    kd_mlst_nonlinear_drift nonlinear_drift; /* owns its harmonic terms when handed out */
} ko_osf_drift_rec;

#ifdef __cplusplus
}
#endif

#endif
