/*
 * Shared pieces of SGP4 and SDP4: the initialisation from an element block, the
 * periodics and orientation common to both, and the evaluation at one time with
 * a chosen Kepler tolerance (the states' 1e-6 rad, or 1e-12 rad for the
 * velocities that the accelerations difference).
 */
#ifndef KO_TLE_MODEL_H
#define KO_TLE_MODEL_H

#include "ko_tle.h"

namespace kelvo::ko::tle {

/* Epoch quantities of either model (Roraz radii, minutes, radians). */
struct Init {
    double ke;                     /* sqrt(GM) in radii^1.5 / min */
    double cosio, sinio, theta2;   /* cos i0, sin i0, cos^2 i0 */
    double x3thm1, x1mth2, x7thm1; /* 3c^2 - 1, 1 - c^2, 7c^2 - 1 */
    double eosq, betao2, betao;    /* e0^2, 1 - e0^2, its root */
    double aodp, xnodp;            /* recovered a0'', n0'' */
    double eta, c1, c4, c5;        /* drag coefficients */
    double xmdot, omgdot, xnodot;  /* secular rates, rad/min */
    double omgcof, xmcof, xnodcf, t2cof, xlcof, aycof, delmo, sinmo;
    double d2, d3, d4, t3cof, t4cof, t5cof;
    bool simple; /* perigee below 220 km: truncated drag */
};

/* Initialisation of SGP4 (deep false) or of SDP4 before its deep-space part
 * (deep true: no C3, C5, simplified flag nor the terms that use them). */
void init_model(const ko_tle_elements &el, bool deep, Init &in);

/* The SGP4 initialisation of el, kept per thread for the last set asked:
 * the one init_model gives, without recomputing it for every time. */
const Init &sgp4_init_of(const ko_tle_elements &el);

/* Mean elements after the secular and long-period deep terms, on which the
 * periodics of both models work. */
struct Mean {
    double a, e, omega, node, l, n; /* radii, -, rad, rad, rad, rad/min */
    double incl;                    /* inclination the short periodics start from */
    double sin_incl, cos_incl;      /* its sine and cosine */
};

/* Long-period periodics, Kepler's equation, short-period periodics and the
 * orientation of the report's SGP4 (shared by SDP4 with epoch coefficients);
 * pos in m and vel in m/s, TEME. */
void periodics(const Init &in, const Mean &m, double kepler_tolerance, double pos[3],
               double vel[3]);

/* SGP4 at t minutes since epoch. */
void sgp4_at(const Init &in, const ko_tle_elements &el, double t, double kepler_tolerance,
             double pos[3], double vel[3]);

/* SDP4 at t minutes, on a deep-space state already initialised for el; 0 or
 * -1 (pos, vel NaN) when the resonance integration gives up. */
long sdp4_at(const Init &in, const ko_tle_elements &el, ko_deep_state &st, double t,
             double kepler_tolerance, double pos[3], double vel[3]);

/* Deep-space initialisation of st from the SDP4 epoch quantities. */
void deep_init_from(const Init &in, const ko_tle_elements &el, ko_deep_state &st);

} // namespace kelvo::ko::tle

#endif
