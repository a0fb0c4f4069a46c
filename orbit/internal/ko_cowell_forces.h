/*
 * Perturbing accelerations of the Cowell propagator besides the gravity field:
 * third bodies as point masses, solar radiation pressure on one reference
 * surface facing the Sun (cylindrical shadow, no penumbra) and atmospheric
 * drag with the MSISE-90 density.
 *
 * Positions are km and velocities km/s in the mean-of-2000 geocentric frame;
 * accelerations come out in km/s^2 in the same frame; absolute times are days
 * since 2000-01-01 00:00 in the time reference passed (0 TAI, 1 UTC, 2 UT1,
 * 3 GPS). The functions return 0 or -1 (a failure of an ephemeris, frame or
 * geodetic call, warnings included, or input they cannot evaluate), the
 * acceleration then left as it was; they report through KO_cow_fail.
 */
#ifndef KO_COWELL_FORCES_H
#define KO_COWELL_FORCES_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "ko_cowell.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Name of the only atmosphere model, compared on its first 6 characters. */
#define KO_COW_ATMOS_MSIS90 "msis90"

/* Sum of the point-mass perturbations of body_count bodies (indices into the
 * Cowell constants table, GMs in km^3/s^2) on a satellite at pos. */
long KO_cow_thirdbody(kl_model_id *model_id, kl_time_id *time_id, int32_t body_count,
                      const int32_t *bodies, const double *gm, long time_ref, double time,
                      const double pos[3], double acc[3]);
/* Perturbation by one body at s (km, from the central body) of GM gm on a
 * satellite at r: the direct attraction less the body's attraction of the
 * central body. 0, or -1 with a body at the satellite or at the centre. */
long KO_GRA_thirdBody(const double r[3], const double s[3], double gm, double acc[3]);

/* Solar radiation pressure on a spacecraft of mass (kg), area (m^2) and
 * coefficient around the central body of the given index and radius (km). */
long KO_cow_srp(kl_model_id *model_id, kl_time_id *time_id, const int32_t *central,
                const long *time_ref, const double *time, const double *radius, const double *mass,
                const double *area, const double *coef, const double pos[3], double acc[3]);
/* Radiation acceleration under flux (W/m^2) with the Sun at sun and the
 * satellite at pos (km, from the central body of radius km): along the
 * Sun-satellite line, 0 inside the central body's cylindrical shadow. 0, or
 * -1 for a mass that is not positive or a Sun at the centre or the satellite. */
long KO_srp_refSurf(double flux, double mass, double area, double coef, const double sun[3],
                    const double pos[3], double radius, double acc[3]);

/* Drag at pos, vel with the activity of act: the fixed values when its Ap
 * path is "none", else its tables. Time, mass (kg), area (m^2) and coefficient
 * by address. */
long KO_cow_drag(kl_model_id *model_id, kl_time_id *time_id, long time_ref, const char *atmos_model,
                 const double *time, const ko_cowell_activity *act, const double *mass,
                 const double *area, const double *coef, const double pos[3], const double vel[3],
                 double acc[3]);
/* Ap, its three-month mean, F10.7 and its three-month mean at time (days since
 * 2000, the tables' clock) from the activity's tables. */
long KO_cow_sga(double time, const ko_cowell_activity *act, double *ap, double *ap_mean,
                double *f107, double *f107_mean);
/* Density (kg/m^3) and temperature (K) of the named atmosphere model at pos. */
long KO_cow_atmosphere(kl_model_id *model_id, kl_time_id *time_id, long time_ref,
                       const char *atmos_model, double time, double ap, double f107,
                       double f107_mean, const double pos[3], double *density, double *temperature);
/* MSISE-90 density (kg/m^3) and temperature (K) at pos at time, all species,
 * with the daily Ap and the F10.7 and its three-month mean (solar flux units).
 * The model gets the day of year and UT of the UTC calendar date of time, the
 * time converted to UTC with the time id when time_ref is not UTC. */
long KO_CENV_neutral_atmosphere(kl_model_id *model_id, kl_time_id *time_id, long time_ref,
                                const double pos[3], double time, double ap, double f107,
                                double f107_mean, double *density, double *temperature);
/* Local solar time (fraction of a day, 0 <= x < 1) at east longitude lon (rad,
 * -pi to pi) for the UT fraction ut of the day (0 <= ut < 1). */
void KO_CTREF_solar_apparent_time(double ut, double lon, double *local_time);
/* Drag acceleration -1/2 rho C_D (A/m) |v| v in km/s^2 for the velocity (km/s;
 * the inertial one: the rotation of the atmosphere is neglected), density
 * (kg/m^3), area (m^2) and mass (kg). 0, or -1 for a mass that is not positive
 * or an input that is not finite. */
long KO_cow_drag_acc(double mass, double area, double coef, const double vel[3], double density,
                     double acc[3]);

#ifdef __cplusplus
}
#endif

#endif
