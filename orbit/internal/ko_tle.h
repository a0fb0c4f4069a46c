/*
 * Two-line element models of the orbit library: SGP4 for near-Roraz element
 * sets (orbit mode 40), SDP4 with its deep-space routine for the others (orbit
 * mode 41), after Spacetrack Report No. 3 (Hoots and Roehrich, 1980), evaluated
 * in double precision; the ascending-node search on an element set and the
 * sidereal angle that the deep-space routine needs.
 *
 * Model frame: TEME (true equator, mean equinox of the element epoch). Times are
 * minutes since the element epoch; states are m and m/s. The models check
 * nothing, as the report's program: element sets that make the model divide by
 * zero (e = 0 in SGP4 above 220 km of perigee, i = 0 in SDP4, e >= 1 after drag)
 * give inf or NaN.
 *
 * SGP4 and SDP4 keep no state between calls that can change a result: SDP4
 * initialises the model again at each call, its deep-space working variables in
 * a record of the call (ko_deep_state); SGP4 reuses, per thread, the
 * initialisation of the element block it saw last when the block is the same
 * bit for bit. Every function here is re-entrant.
 */
#ifndef KO_TLE_H
#define KO_TLE_H

#include <stdint.h>

#include "kelvo_data_handling_tle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The element block of one two-line element set, as the propagation id keeps
 * it and the models read it. The models never read index nor rev_number. */
typedef struct {
    int32_t index;       /* position of the set in the orbit id's list of sets */
    double epoch;        /* UTC, days since 2000-01-01 00:00 */
    int32_t rev_number;  /* revolution number at epoch */
    double bstar;        /* B* drag term, per Roraz radius */
    double mean_motion;  /* n0, rad/min (rev/day x 2 pi / 1440) */
    double inclination;  /* i0, rad */
    double eccentricity; /* e0 */
    double arg_perigee;  /* omega0, rad */
    double mean_anomaly; /* M0, rad */
    double ra_asc_node;  /* Omega0, rad */
} ko_tle_elements;

/* Orbit modes of the two models. */
#define KO_TLE_MODE_SGP4 40
#define KO_TLE_MODE_SDP4 41

/* Entries of KO_Deep. */
#define KO_DEEP_INIT 1
#define KO_DEEP_SECULAR 2
#define KO_DEEP_PERIODIC 3

/* Working variables of the deep-space routine for one SDP4 evaluation: what the
 * initialisation sets and the secular and periodic entries read, and the
 * argument blocks of the three entries. Filled by KO_Deep_init; a caller only
 * allocates it (zeroed or not) and passes it to the three entries in turn. */
typedef struct {
    /* Initialisation block: e0^2, sin i0, cos i0, beta0, a0'', cos^2 i0, sin w0,
     * cos w0, beta0^2, mean-anomaly, perigee and node rates (rad/min), n0''. */
    double init[13];
    /* Secular block: M, omega, Omega, e, i, n, t (rad, rad/min, min). */
    double sec[7];
    /* Periodic block: e, i, omega, Omega, M. */
    double per[5];

    /* Set by the initialisation. */
    double theta_g; /* Greenwich sidereal angle at epoch, rad */
    double day50;   /* days since 1950 January 0.0 of the epoch */
    double n_q;     /* recovered mean motion n0'', rad/min */
    double e_q;     /* e0 */
    double pidot;   /* perigee plus node rate, rad/min */
    double omega_dot;
    double omega_0;
    double incl_0;
    double sin_i0;
    double cos_i0;
    /* Lunar-solar secular rates (rad/min, 1/min). */
    double sse, ssi, ssl, ssg, ssh;
    /* Periodic coefficients and mean anomalies at epoch, Sun [0] and Moon [1]:
     * e2 e3 i2 i3 l2 l3 l4 gh2 gh3 gh4 h2 h3, M_b0. */
    double body[2][13];
    /* Resonance: 0 none, 1 synchronous, 2 12-hour. */
    int resonance;
    double del[3];   /* synchronous strengths delta1..3 */
    double d[10];    /* 12-hour strengths D2201 D2211 D3210 D3222 D4410 D4422
                        D5220 D5232 D5421 D5433 */
    double lambda_0; /* resonant mean longitude at epoch, rad */
    double x_fact;   /* resonant longitude rate less n, rad/min */

    /* Set by the secular entry. */
    double t; /* minutes since epoch of this evaluation */
} ko_deep_state;

/* Given: tle, an array of sets; index, the set to convert.
 * Returns: el, the element block: epoch, revolution number and B* copied, mean
 *          motion in rad/min and angles in radians. */
void KO_Tle_to_elements(const kd_tle_rec *tle, long index, ko_tle_elements *el);

/* SGP4 state at t minutes since epoch: pos (m), vel (m/s), TEME. */
void KO_Sgp4(double t, const ko_tle_elements *el, double pos[3], double vel[3]);

/* SDP4 state at t minutes since epoch: pos (m), vel (m/s), TEME.
 * Returns 0, or -1 when the resonance integration would need more than 100
 * steps of 720 min (|t| of 72720 min or more on a resonant set); pos and vel
 * are then NaN. */
long KO_Sdp4(double t, const ko_tle_elements *el, double pos[3], double vel[3]);

/* Acceleration (m/s2, TEME) at t minutes since epoch: five-point difference of
 * the model's velocity at t +- 1 ms and +- 2 ms. The model's Kepler iteration
 * is run to 1e-12 rad for these velocities, so that the difference does not
 * see the 1e-6 rad loop's jumps. The SDP4 twin returns as KO_Sdp4 (acc NaN on
 * -1). */
void KO_Sgp4_acceleration(double t, const ko_tle_elements *el, double acc[3]);
long KO_Sdp4_acceleration(double t, const ko_tle_elements *el, double acc[3]);

/* The deep-space routine: entry KO_DEEP_INIT, KO_DEEP_SECULAR or
 * KO_DEEP_PERIODIC on the state's blocks. Returns 0, or -1 when the secular
 * entry's resonance integration gives up (more than 100 steps), or for an
 * unknown entry. */
long KO_Deep(long entry, const ko_tle_elements *el, ko_deep_state *state);

/* The three entries with the caller's blocks (13, 7 and 5 values, in the
 * order of ko_deep_state): copy the block in, run the entry, copy it back. */
long KO_Deep_init(double block[13], const ko_tle_elements *el, ko_deep_state *state);
long KO_Deep_secular(double block[7], const ko_tle_elements *el, ko_deep_state *state);
long KO_Deep_periodic(double block[5], const ko_tle_elements *el, ko_deep_state *state);

/* Ascending node of an element set: the node at or before the epoch and the
 * time to the next one.
 * Given:   el; mode KO_TLE_MODE_SGP4 or KO_TLE_MODE_SDP4.
 * Returns: anx_time (UTC, days since 2000), duration (s) to the next node;
 *          0, or -1 for another mode, when a search takes more than 400 steps or
 *          when the model fails. */
long KO_Tle_find_anx(const ko_tle_elements *el, long mode, double *anx_time, double *duration);

/* IAU 1982 Greenwich mean sidereal angle (rad, [0, 2 pi)) at Julian date jd
 * (UT); day50 is jd - 2433281.5, days since 1950 January 0.0. */
double KO_Gmst(double jd, double *day50);

/* a - floor(a / b) b, in [0, b) for b > 0. */
double KO_Modulus(double a, double b);
/* Angle reduced into [0, 2 pi). */
double KO_Fmod2p(double angle);
/* atan2(y, x) in [0, 2 pi). */
double KO_Actan(double y, double x);

#ifdef __cplusplus
}
#endif

#endif
