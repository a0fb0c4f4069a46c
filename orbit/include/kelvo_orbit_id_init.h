/*
 * Orbit ids from orbit data already read into memory (orbit files, an orbit
 * scenario, DORIS data, SP3 and OEM ephemerides, two-line elements or a user
 * list of state vectors), and the renumbering of the orbits of an orbit id by
 * one constant offset.
 *
 * Times are processing times, days since 2000-01-01 00:00, in the time
 * reference named alongside them (0 TAI, 1 UTC, 2 UT1, 3 GPS).
 */
#ifndef KELVO_ORBIT_ID_INIT_H
#define KELVO_ORBIT_ID_INIT_H

#include "kelvo_data_handling_detect.h"
#include "kelvo_orbit_id.h"

#ifdef __cplusplus
extern "C" {
#endif

/* How ko_orbit_id_change chooses the offset. */
typedef enum {
    KO_CHANGE_BY_OSF = 0, /* the first state vector's orbit as an orbit scenario numbers it */
    KO_CHANGE_BY_TIME = 1 /* a given time falls in a given absolute orbit */
} ko_orbit_change_mode;

/* Input of ko_orbit_id_change; it stays the caller's. */
typedef struct {
    long change_mode;       /* ko_orbit_change_mode */
    kd_input_data osf_data; /* change mode 0: data type 1 (KD_OSF_TYPE) with the scenario */
    long time_ref;          /* 0 TAI, 1 UTC, 2 UT1: in change mode 0 the time of the first
                               state vector that is used; in change mode 1 that of time */
    double time;            /* change mode 1: days since 2000-01-01 */
    long abs_orbit;         /* change mode 1: absolute orbit in which time falls */
} ko_orbit_id_change_data;

/* Input of ko_orbit_id_init; it stays the caller's. */
typedef struct {
    long num_items;
    kd_input_data *items;           /* all of one data type (not compared in mode 42) */
    ko_orbit_id_change_data change; /* the renumbering of orbit modes 43 to 46 */
} ko_orbit_id_init_data;

/* ko_orbit_id_init: an orbit id from data in memory.
 * Given:   sat_id      satellite id (geostationary ids only with orbit modes 11,
 *                      32, 41 and 46);
 *          model_id    model id, used and linked when initialised;
 *          time_id     initialised time id;
 *          orbit_mode  KO_ORBIT_INIT_MODE: 3, 8 (first item's orbit scenario),
 *                      4, 9 (orbit files, propagated), 5 (orbit files,
 *                      interpolated), 6 (DORIS), 28 (SP3, the satellite's
 *                      entry), 32 (OEM), 11, 40, 41 (two-line elements; 11
 *                      becomes 40 for periods up to 200 min and 41 from
 *                      250 min), 42 (state vectors as given: no sub-id), 43 to
 *                      46 (as 4, 5, 6 and 32, then renumbered with
 *                      data->change); 0 detects it from the first item: an
 *                      orbit file of one state vector, or whose first two lie
 *                      1800 s or more apart (TAI), is 4, a denser one 5;
 *                      orbit scenario 3, DORIS 6, user list 42, SP3 28, OEM 32,
 *                      two-line elements 11;
 *          data        at least one item, all of the mode's data type; items of
 *                      state vectors overlapping earlier ones replace them;
 *                      a DORIS packet stream (doris_type 1 or 2) whose first
 *                      state vector is in orbit 1 is one without orbit
 *                      numbers, as kd_read_doris numbers such a product;
 *          time_init_mode  KO_TIME_INIT_MODE: 0 all the data, 1 time0 to time1
 *                      (time_ref), 2 absolute orbits orbit0 to orbit1;
 *          time_ref    -1 to 3: reference of time0, time1 and of the validity;
 *          time0, time1  window of mode 1, time0 <= time1, in [-18262, 36525);
 *          orbit0, orbit1  window of mode 2.
 * Returns: val_time0, val_time1  validity of the orbit data in time_ref;
 *          orbit_id    the new orbit id (none on entry; none again after an
 *                      error, with no link left on the time and model ids);
 *          status 0, +1 (warnings) or -1.
 * ierr:    2 words (public index KO_ORBIT_ID_INIT_ID); codes 0 to 26 at bits 0
 *          to 26, codes 27 to 33 at bits 0 to 6 of the second word. Errors: 0
 *          satellite id; 1 geostationary satellite; 2 orbit mode or time
 *          reference; 3 time id; 4 orbit id already initialised; 5 memory or
 *          linking; 6 no item; 7 first item of another data type, or mode 42
 *          with an unusable one; 8 items of several data types; 9 data not
 *          loaded; 10 window; 11 time override; 12 at most one state vector of
 *          an interpolated list; 13 ANX search; 14 orbit of a crossing; 15
 *          time conversion (window, frame change, validity); 16, 17 sub-id; 23
 *          renumbering; 26 no detection; 27 more than one two-line-element
 *          item; 28 period between 200 and 250 min in mode 11; 29 diagnostics.
 *          Warnings: 18 discontinuity where items overlap; 20, 21 time
 *          correlations of the data differ from the time id's (state-vector
 *          times are then rewritten; for an orbit scenario 20 alone); 22 ANX
 *          search; 24, 25 DORIS data without orbit numbers, or not consistent
 *          with the satellite; 30 to 33 diagnostics of interpolated lists (gap,
 *          repeated or backward state vectors, orbit numbers, spacing of a
 *          medium orbit). More than one orbit-scenario item: the first is used. */
long ko_orbit_id_init(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, long *orbit_mode,
                      ko_orbit_id_init_data *data, long *time_init_mode, long *time_ref,
                      double *time0, double *time1, long *orbit0, long *orbit1, double *val_time0,
                      double *val_time1, ko_orbit_id *orbit_id, long ierr[2]);

/* ko_orbit_id_change: adds one offset to every orbit number of an orbit id
 * built from state vectors (state vectors, ANX list and the sub-id's orbits;
 * validity, orbital changes and element sets unchanged).
 * Given:   orbit_id  an initialised orbit id; change mode 0 needs state
 *                    vectors;
 *          data      change mode 0: the offset makes the orbit of the first
 *                    state vector (its time in data->time_ref, 0 to 2) that
 *                    of the orbit scenario data->osf_data (ANX list: its first
 *                    entry's orbit); change mode 1: it puts data->time
 *                    (data->time_ref) into orbit data->abs_orbit.
 * Returns: status 0; +1 when the time was placed in an orbit with a warning
 *          (outside the data: an extrapolated orbit), the offset applied;
 *          -1 (orbit numbers unchanged).
 * ierr:    1 word (public index KO_ORBIT_ID_CHANGE_ID): 0 change mode; 1 no
 *          data, or not orbit scenario data in change mode 0; 2 no
 *          initialised orbit id, or no state vectors in change mode 0; 3, 4
 *          the time id or orbit id of the scenario could not be made; 5 the
 *          first state vector's time has no orbit in the scenario; 6 the time
 *          has no orbit in the orbit id; 7, 8 the scenario's ids could not be
 *          closed. */
long ko_orbit_id_change(ko_orbit_id *orbit_id, ko_orbit_id_change_data *data, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
