/*
 * kelvo_visibility: station and zone visibility of the kelvo suite.
 *
 * Error vectors of the visibility library. A public function of the library fills
 * its caller's error vector of one to three words of long: a reported code is a
 * bit position p, kept in word p / 32 at bit p mod 32 (bits 0 to 29 of a word
 * carry codes); bit 30 of a word flags a warning of that word and the word's top
 * bit (63 with a 64-bit long) an error. Each function clears its words on entry.
 * The public index below names the function to the retrieval functions.
 */
#ifndef KELVO_VISIBILITY_H
#define KELVO_VISIBILITY_H

#include "kelvo_orbit.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KV_MAX_COD 256 /* most codes or messages one call returns */
#define KV_MAX_STR 512 /* size of one message slot, NUL included */

typedef enum {
    KV_ZONE_VIS_TIME_ID = 0,
    KV_STATION_VIS_TIME_ID = 1,
    KV_SC_VIS_TIME_ID = 2,
    KV_SWATH_POS_ID = 3,
    KV_STAR_VIS_TIME_ID = 4,
    KV_MULTIZONES_VIS_TIME_ID = 5,
    KV_MULTISTATIONS_VIS_TIME_ID = 6,
    KV_TIME_SEGMENTS_NOT_ID = 7,
    KV_TIME_SEGMENTS_OR_ID = 8,
    KV_TIME_SEGMENTS_AND_ID = 9,
    KV_TIME_SEGMENTS_SORT_ID = 10,
    KV_TIME_SEGMENTS_MERGE_ID = 11,
    KV_TIME_SEGMENTS_DELTA_ID = 12,
    KV_TIME_SEGMENTS_MAPPING_ID = 13,
    KV_ORBIT_EXTRA_ID = 14,
    KV_GEN_SCF_ID = 15,
    KV_GEN_SWATH_ID = 16,
    KV_SWATH_ID_INIT_ID = 17,
    KV_SWATH_ID_CLOSE_ID = 18,
    KV_ZONEVISTIME_COMPUTE_ID = 19,
    KV_STATIONVISTIME_COMPUTE_ID = 20,
    KV_SWATHPOS_COMPUTE_ID = 21,
    KV_TIMESEGMENTS_COMPUTE_NOT_ID = 22,
    KV_TIMESEGMENTS_COMPUTE_OR_ID = 23,
    KV_TIMESEGMENTS_COMPUTE_AND_ID = 24,
    KV_TIMESEGMENTS_COMPUTE_SORT_ID = 25,
    KV_TIMESEGMENTS_COMPUTE_MERGE_ID = 26,
    KV_TIMESEGMENTS_COMPUTE_DELTA_ID = 27,
    KV_TIMESEGMENTS_COMPUTE_MAPPING_ID = 28,
    KV_ZONEVISTIME_COVERAGE_ID = 29,
    KV_SET_SC_VIS_TIME_STEP_ID = 30,
    KV_CELESTIAL_BODY_VIS_TIME_ID = 31,
    KV_COMPUTE_AOI_ID = 32
} KV_PUBLIC_FUNCTION_INDEX;

/* kv_verbose, kv_silent: switch the verbose mode on or off. In verbose mode every
 * message a visibility function stores is also written to standard error at once,
 * with its own parameter (a repeated code too, although the error vector and the
 * stored messages keep one entry per code). Off at process start.
 * Returns: 0. The switch is process-wide and not locked. */
long kv_verbose(void);
long kv_silent(void);

/* kv_print_msg: writes messages 0 to *n - 1 to standard error, one line each.
 * Given: n (count of messages), msg (slots of KV_MAX_STR characters).
 * Returns: 0, or -1 when *n exceeds KV_MAX_COD (nothing printed) or a write
 * fails. */
long kv_print_msg(long *n, char msg[][KV_MAX_STR]);

/* kv_get_msg: rebuilds the messages of a public function from its error vector.
 * Given: func_id (public index, KV_PUBLIC_FUNCTION_INDEX), vector (its words).
 * Returns: *n messages in msg[KV_MAX_COD][KV_MAX_STR], one per internal code
 * found; their parameters are lost (integers read 0, reals 0.00, texts empty).
 * Status 0, or -1 when the index names no public function. */
long kv_get_msg(long *func_id, long *vector, long *n, char msg[][KV_MAX_STR]);

/* kv_get_code: lists the bit positions set in the error vector of a public
 * function (bits 30 and the top bit, the severity flags, are never listed).
 * Given: func_id (public index), vector. Returns: *n positions in codes (room for
 * KV_MAX_COD); status 0, or -1 when the index names no public function. */
long kv_get_code(long *func_id, long *vector, long *n, long *codes);

/* Mask modes of kv_station_vis_time. */
typedef enum {
    KV_AOS_LOS_WITH_MASK = 0, /* the station's mask, each elevation raised to the AOS/LOS one */
    KV_AOS_LOS = 1,           /* flat masks at the AOS and LOS elevations */
    KV_MASK_ONLY = 2,         /* the station's mask as it stands */
    KV_MASK_FROM_FILE = 3     /* elevations and mode from the station's entry for the satellite */
} kv_station_mask_mode;

/* kv_station_vis_time: the passes of the satellite over a ground station.
 *   Given:   orbit_id     an initialised orbit id, not of a geostationary satellite
 *            orbit_type   0 absolute orbits; 1 relative orbits with cycles (orbit
 *                         scenario modes only)
 *            start_orbit, start_cycle  first orbit (0, and cycle 0: the first orbit
 *                         of the orbit data; an earlier one becomes it, warning 11)
 *            stop_orbit, stop_cycle    last orbit (0: one cycle length from the start
 *                         within its orbital change, or the last orbit of the data)
 *            swath_flag   0: swath_file is a swath template (point swath, type 0);
 *                         n > 0: a swath definition, the ground track renewed every n
 *                         orbits
 *            swath_file   swath template or definition file (formats in README.md)
 *            station_id, station_db_file  the station in a ground-station database
 *            mask_mode    kv_station_mask_mode
 *            aos_elevation, los_elevation  deg; with mode 3 replaced by the
 *                         station's values for the satellite
 *            min_duration s; shorter passes are dropped
 *   Returns: number_passes and twelve arrays of that length, allocated here and
 *            released with kd_free_array: AOS, LOS and zero-Doppler orbit,
 *            seconds since its ANX and microseconds; the cycle arrays only for
 *            orbit_type 1 (the orbit arrays then hold relative orbits, else the
 *            cycle pointers are NULL). A pass without zero-Doppler instant has -1
 *            in its three zero-Doppler entries (and cycle). AOS and LOS are the
 *            instants where the elevation crosses the mask to 0.001 deg (warning
 *            23 otherwise); passes cut by the start or stop orbit or by an
 *            orbital change keep the cut end. Passes longer than half a nodal
 *            period are dropped with warning 26.
 *   Status:  +1 (the deprecation warning 36 is always stored), or -1 with every
 *            output array released and NULL.
 *   ierr:    2 words (public index KV_STATION_VIS_TIME_ID); codes: 0 orbit id,
 *            1 inputs, 2 orbit type, 3 orbit mode, 4/5 relative start/stop, 7
 *            swath flag, 8 swath file, 9 swath type, 10 template not for orbit
 *            scenarios, 11 start before the data, 13 stop before start, 14 orbit
 *            information, 15 orbital changes of another cycle length, 17 memory,
 *            18 no change of the template's cycle length, 19 station file, 20
 *            mask to zone, 21 pass search, 22 refinement, 23 accuracy, 24 output
 *            memory, 25 zero-Doppler, 26 long pass, 27 to relative orbits, 28 mask
 *            type, 29 satellite not at the station, 30 zone record, 31/32
 *            interval outside the template's validity, 33 MLST non-linear terms,
 *            34 MLST linear-approximation validity, 35 geostationary, 36
 *            deprecated, 37 precise propagation. */
long kv_station_vis_time(ko_orbit_id *orbit_id, long *orbit_type, long *start_orbit,
                         long *start_cycle, long *stop_orbit, long *stop_cycle, long *swath_flag,
                         char *swath_file, char *station_id, char *station_db_file, long *mask_mode,
                         double *aos_elevation, double *los_elevation, double *min_duration,
                         long *number_passes, long **aos_orbit, long **aos_seconds,
                         long **aos_microseconds, long **aos_cycle, long **los_orbit,
                         long **los_seconds, long **los_microseconds, long **los_cycle,
                         long **zdop_orbit, long **zdop_seconds, long **zdop_microseconds,
                         long **zdop_cycle, long ierr[2]);

/* kv_station_vis_time_run: kv_station_vis_time on the orbit id of a run. A run
 * id that names no initialised run gives -1 with nothing written, not even
 * ierr. */
long kv_station_vis_time_run(long *run_id, long *orbit_type, long *start_orbit, long *start_cycle,
                             long *stop_orbit, long *stop_cycle, long *swath_flag, char *swath_file,
                             char *station_id, char *station_db_file, long *mask_mode,
                             double *aos_elevation, double *los_elevation, double *min_duration,
                             long *number_passes, long **aos_orbit, long **aos_seconds,
                             long **aos_microseconds, long **aos_cycle, long **los_orbit,
                             long **los_seconds, long **los_microseconds, long **los_cycle,
                             long **zdop_orbit, long **zdop_seconds, long **zdop_microseconds,
                             long **zdop_cycle, long ierr[2]);

#ifdef __cplusplus
}
#endif

#endif
