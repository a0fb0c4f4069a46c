/*
 * The standard refractive-index model of the ray tracer: pressure and
 * temperature of the US Standard Atmosphere 1976 at a geometric altitude, with
 * one smoothed transition at the tropopause, and the refractivity of air for a
 * signal frequency by Edlén's dispersion formula.
 */
#ifndef KP_ATMOS_H
#define KP_ATMOS_H

#include "kl_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Atmosphere values at one point. */
typedef struct {
    double p;    /* pressure, Pa */
    double t;    /* temperature, K */
    double dpdh; /* Pa per metre of geometric altitude; written only on request */
    double dtdh; /* K per metre */
} kp_atm_state;

/* Refractive-index values at one point; n = 1 + 1e-6 N. */
typedef struct {
    int inside;  /* 1 inside the atmosphere, 0 outside */
    double lon;  /* deg; position members written only for a point outside */
    double lat;  /* deg */
    double alt;  /* m */
    double n;    /* refractivity N, ppm */
    double dndh; /* dN/dh, ppm per metre of altitude */
} kp_refr_index;

/* A refractive-index function: given its context (handed through from the ray
 * tracer's caller), the signal frequency (Hz) and the geodetic longitude,
 * latitude (deg) and altitude above the ellipsoid (m), fills the record.
 * Returns negative on error, 1 outside the atmosphere (N 0, gradient 0), else 0. */
typedef long (*kp_refr_index_fn)(void *context, kp_refr_index *index, kl_err_struct *err,
                                 double frequency, double lon, double lat, double alt);

/* Pressure and temperature of the US Standard Atmosphere 1976 at geometric
 * altitude h (m), with their altitude derivatives when deriv is non-zero.
 * Layers by geopotential altitude Z = h r0 / (r0 + h), r0 = 6356766 m; between
 * 10.9696 and 11.2 km a circular arc in (Z, T) and a cubic in Z join layer 1 to
 * the isothermal layer; the layers from 20 km on are entered a little below
 * their bases. ID 6: 0; +1 above Z = 84.852 km (86000 m geometric), record
 * untouched (code 1, warning); -1 for h < 0 (code 0), record untouched. */
long KP_Std_Atm(int deriv, kp_atm_state *atm, kl_err_struct *err, double h);

/* Refractivity of air N (ppm) at the pressure and temperature of atm and
 * frequency f (Hz), by Edlén's dispersion formula scaled by (P / 101325 Pa)
 * (288.15 K / T); dN/dh from the derivatives of atm when deriv is non-zero. */
void KP_Edlen(int deriv, const kp_atm_state *atm, kp_refr_index *index, double f);

/* The standard index function: KP_Std_Atm then KP_Edlen (the context is not
 * used). ID 5: 0; +1 outside the atmosphere (code 1, warning: flag 0, the
 * position as given, N and dN/dh 0); -1 for a negative altitude (code 0). */
long KP_Std_Ind_Ref(void *context, kp_refr_index *index, kl_err_struct *err, double frequency,
                    double lon, double lat, double alt);

#ifdef __cplusplus
}
#endif

#endif
