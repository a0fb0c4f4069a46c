/*
 * The precise propagation driver: the state of a precise propagation id at
 * one time by one Cowell propagation from its reference or its last state.
 * Times are days since 2000 in the reference given (0 TAI, 1 UTC, 2 UT1,
 * 3 GPS); states Roraz-fixed, m, m/s, m/s^2.
 */
#ifndef KO_PRECISE_PROPAG_H
#define KO_PRECISE_PROPAG_H

#include "ko_cowell.h"
#include "ko_err.h"
#include "ko_propag.h"

#ifdef __cplusplus
extern "C" {
#endif

/* State at *time in *time_ref, propagated from the last state when it lies
 * strictly between the reference and the request, else from the reference;
 * stored as the id's last state (UT1) with its absolute orbit and osculating
 * elements. 0, +1 (warning 4, the reference moved with warnings) or -1 after
 * codes 0 (Cowell propagation, or a model path too long), 1 (time), 2 (frame
 * or elements), 3 (reference not moved), 5 (before the reference), 6 (the
 * reference outside [-18262, 36524)); the last state then stays as it was.
 * Function ID 32. */
long KO_Propag_precise(ko_propag_id *propag_id, const long *time_ref, const double *time,
                       double pos[3], double vel[3], double acc[3], ko_err_struct *err);

/* Fills a Cowell input whose init flag and state (m, mean of 2000) the
 * caller set, for a propagation from t0 to t (days, one time reference, which
 * is the propagation's): span, state in km, the configuration's step, forces,
 * paths and spacecraft, the Sun and the Moon, the id's gravity model and
 * tables (borrowed). 0, or -1 when a model path does not fit
 * KO_PRECISE_PATH_SIZE bytes. */
long KO_Propag_precise_input(const ko_propag_rec *record, double t, double t0,
                             ko_cowell_input *input);

#ifdef __cplusplus
}
#endif

#endif
