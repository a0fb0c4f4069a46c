/*
 * Configuration of the propagation sub-id of an orbit id, and of the precise
 * numerical propagation in particular.
 */
#ifndef KELVO_ORBIT_PROPAG_CONFIG_H
#define KELVO_ORBIT_PROPAG_CONFIG_H

#include "kelvo_orbit_id.h"
#include "kelvo_orbit_propag.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ko_propag_config: creates, or creates again, the propagation sub-id of an
 * orbit id, and for the precise models installs a configuration with its
 * gravity field and activity index files.
 *   Given:   orbit_id  an initialised orbit id; a propagation sub-id that it
 *                      holds is closed first, nothing of it is kept
 *            model     propagation model code (0 mean-Keplerian, 2 element
 *                      set, 3 precise, 4 fixed state; +10 double, +100
 *                      automatic choice)
 *            selector  how the reference state is found: 1 by time, 2 by
 *                      orbit, 3 the start of the orbit data
 *            time_ref  reference of time and of the validity returned
 *                      (0 TAI, 1 UTC, 2 UT1, 3 GPS)
 *            time      days since 2000-01-01 00:00 (selector 1)
 *            orbit     absolute orbit (selector 2)
 *            config    read for the models 3 and 13 only (may be NULL
 *                      otherwise). user_flag 0: every force, a 10 s step, a
 *                      10 x 10 field from "egm96.grv" and the activity of
 *                      "ap_ozu_ecss_jan2000_mean.sga" and
 *                      "f107_ozu_ecss_jan2000_mean.sga"; the model directory
 *                      and the spacecraft's mass, areas and coefficients are
 *                      the caller's. user_flag 1: the record as given, the
 *                      fixed activity values zeroed with sga_flag 1 and the
 *                      index file names emptied with any other sga_flag.
 *                      The files are read from model_dir "/" file name.
 *   Returned: val_start, val_stop  validity of the new sub-id, in time_ref
 *            ierr      one word, cleared; this function stores no code in it
 *   Returns: 0, +1 when the sub-id was created with a warning, -1 when it
 *            could not be created or, for the precise models, a path is too
 *            long or the gravity file or an index file cannot be loaded (a
 *            line on the standard output says which; the new sub-id then
 *            stays, partly loaded).
 *   Files:   the gravity file holds "normalized" and "tidefree" lines and
 *            rows "n m C S"; an index file (".sga", lines of at most 127
 *            characters) holds "#" comments, "begindate d" (days since 2000,
 *            default 0), "default v" (not negative; the value outside the
 *            table) and at most 300 rows "year month value", one a month of
 *            365.2422 / 12 days from the begin date. */
long ko_propag_config(ko_orbit_id *orbit_id, long *model, long *selector, long *time_ref,
                      double *time, long *orbit, ko_precise_config *config, double *val_start,
                      double *val_stop, long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
