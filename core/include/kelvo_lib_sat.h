/*
 * Satellites of the core library: satellite ids and the configuration of the
 * ten default satellites.
 *
 * Satellite ids: 0 to 9 default satellites (usable once configured with
 * KL_Default_sat_init), catalogue missions 11 to 154 (11, 12, 21, 31, 32, 33,
 * 41, 51, 61, 71, 81, 91, 101, 102, 103, 110, 111, 112, 113, 120, 125 to 154),
 * 200 generic, 300 generic geostationary, 301 a geostationary mission, and
 * every id of 400 or more whose remainder on division by 400 is below 100
 * (a generic medium-orbit satellite).
 */
#ifndef KELVO_LIB_SAT_H
#define KELVO_LIB_SAT_H

#ifdef __cplusplus
extern "C" {
#endif

typedef long KL_SAT_ID;

enum {
    KL_SAT_DEFAULT = 0, /* to KL_SAT_DEFAULT + 9 */
    KL_SAT_GENERIC = 200,
    KL_SAT_GENERIC_GEO = 300,
    KL_SAT_GENERIC_MEO = 400
};

/* Configures the first free default satellite.
 * Given: file_name, a satellite configuration file, or "" to take the slot
 *        with an empty name and a zero nominal orbit (tolerances as before).
 * Returns: *sat_id, the default satellite id (0 to 9) now in use; status 0, or
 *        -1 with ierr[0] holding code 0 (no free default satellite), 1 (the
 *        configuration file could not be read: the slot is released again and
 *        *sat_id is -1) or 2 (the lock could not be taken).
 * ierr: 1 word (public index KL_DEFAULT_SAT_INIT_ID). */
long KL_Default_sat_init(long *sat_id, const char *file_name, long *ierr);

#ifdef __cplusplus
}
#endif

#endif
