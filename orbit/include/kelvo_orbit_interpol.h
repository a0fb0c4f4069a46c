/*
 * The last state of an interpolation sub-id, as the orbit id hands it out.
 */
#ifndef KELVO_ORBIT_INTERPOL_H
#define KELVO_ORBIT_INTERPOL_H

#include "kelvo_orbit_propag.h"

#ifdef __cplusplus
extern "C" {
#endif

/* State last computed by interpolation over a list of state vectors. */
typedef struct {
    long time_ref;          /* reference of time: 2 (UT1) at creation, then 1 (UTC) */
    double time;            /* days since 2000-01-01 00:00 */
    long abs_orbit;         /* absolute orbit of the state */
    double sec_anx;         /* seconds since its ascending node */
    double pos[3];          /* Roraz-fixed, m */
    double vel[3];          /* m/s */
    double acc[3];          /* m/s^2 */
    double osc_elements[6]; /* osculating a (m), e, i, RAAN, omega, M (deg), true of date */
    ko_val_time validity;   /* first and last state vector, in the reference asked at creation */
} ko_interpol_data;

#ifdef __cplusplus
}
#endif

#endif
