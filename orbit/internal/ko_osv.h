/*
 * The propagation behind the state-vector entry points: the dispatch of a
 * request to the propagator of the orbit id's propagation sub-id, and the
 * mean-Keplerian propagation with its blending of two consecutive nodes.
 *
 * Times are days since 2000-01-01 00:00 in the given reference (0 TAI, 1 UTC,
 * 2 UT1, 3 GPS); states are Roraz-fixed, m, m/s, m/s^2. Each function returns
 * 0, +1 after a warning or -1 after an error (it stops at the first error).
 */
#ifndef KO_OSV_H
#define KO_OSV_H

#include "kl_records.h"
#include "ko_orbit_id.h"
#include "ko_propag.h"

#ifdef __cplusplus
extern "C" {
#endif

/* State of the orbit id at *time in *time_ref from its propagation sub-id,
 * chosen by the units digit of the model code: 0 mean-Keplerian, 2 element
 * sets, 3 precise (code 4 when it fails); 1 and 4 compute nothing and leave
 * the outputs as they are. A geostationary orbit id (mode 39) answers its
 * stored state with zero acceleration at any time. Warnings of a propagator
 * give code 5, the element sets' one-day warning code 6. Function ID 28. */
long ko_propag(ko_orbit_id *orbit_id, const long *time_ref, const double *time, double pos[3],
               double vel[3], double acc[3], ko_err_struct *err);

/* Mean-Keplerian state at *time in *time_ref: the reference moved first when
 * the time (UT1) leaves its validity and the model is double (codes 4, 5; 2
 * when it cannot move), the prediction from the node (blended with the next
 * node's while two are in use), stored as the id's last state with its UT1
 * time, absolute orbit and seconds since the node. Function ID 29. */
long KO_propag_MKO(ko_propag_id *propag_id, const long *time_ref, const double *time, double pos[3],
                   double vel[3], double acc[3], ko_err_struct *err);

/* Blend of the prediction `first` (Roraz-fixed, from the first node, dt1 s
 * after it) with the prediction from the second node at the same UT1 time t,
 * weighted by cos^2(pi dt / 2P) of each node's offset (P the first node's
 * period), stored as the id's last state with its osculating elements.
 * Function ID 139. */
long KO_Double_propagation(ko_propag_id *propag_id, const kl_cs_flat_state *first, double dt1,
                           double t, double pos[3], double vel[3], double acc[3],
                           ko_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
