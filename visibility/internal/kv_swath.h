/*
 * Swath files of the station visibility and the pass search over ground zones:
 * the swath template and swath definition readers (text formats of our own,
 * told in README.md) and the loop that finds, per orbit group, the passes of a
 * point swath through a set of zones.
 */
#ifndef KV_SWATH_H
#define KV_SWATH_H

#include "kelvo_orbit.h"
#include "kv_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Swath definition: swaths to be made from the orbit. */
typedef struct {
    long count;       /* swath entries */
    long *swath_type; /* count types (0 the ground track), or NULL */
    double step;      /* s between ground-track points */
} kd_sdf_rec;

/* Failure codes of the swath readers, in ierr[0]. */
typedef enum {
    KD_SWATH_OK = 0,
    KD_SWATH_ARGUMENT = 1,
    KD_SWATH_OPEN = 2,
    KD_SWATH_SYNTAX = 3, /* malformed, unknown, out-of-range or missing line */
    KD_SWATH_MEMORY = 4
} kd_swath_status;

/* Read a swath template or definition; 0, or -1 with a kd_swath_status in
 * ierr[0] (the record is then empty). Released by the free functions, which
 * accept an empty record. */
long kd_read_stf(const char *file, kd_stf_rec *stf, long ierr[1]);
long kd_read_sdf(const char *file, kd_sdf_rec *sdf, long ierr[1]);
void kd_free_stf(kd_stf_rec *stf);
void kd_free_sdf(kd_sdf_rec *sdf);

/* The passes of a point swath through the zones, from start to stop orbit,
 * by the zone-visibility driver, run per group on the group's zone prepared
 * afresh and on a fresh copy of the template.
 * Given: orbit class, swath flag (0: the template; above 0: a ground track
 *        made from the orbit with the definition's step, anew every
 *        KV_Compute_OSF_SDF_step orbits), sdf, stf (left as given), flags
 *        (1, 0), num_groups groups each starting at group_orbit[g] (the last
 *        one lasting to stop) with zones[g] (degrees, as
 *        KV_Zone_rec_conversion makes them, left as given).
 * Returns: *num_passes passes as allocated arrays (start and stop orbit,
 *        seconds and microseconds; a pass running into the next orbit or the
 *        next driver call is one pass; one ending with its orbit stops at the
 *        orbit's nodal period), *aux NULL; ierr[3] a zone-visibility vector
 *        (ID 7 words). 0, +1 with warnings (code 62: the MLST
 *        linear-approximation validity limited the swath renewal), -1. */
long KV_Zone_vis_time_loop_old(ko_orbit_id *orbit_id, long orbit_class, long start, long stop,
                               long swath_flag, const kd_sdf_rec *sdf, kd_stf_rec *stf, long flag1,
                               long flag2, long num_groups, const long *group_orbit,
                               kd_zone_rec *zones, long *num_passes, long **start_orbit,
                               long **start_seconds, long **start_us, long **stop_orbit,
                               long **stop_seconds, long **stop_us, long **aux, long ierr[3]);

#ifdef __cplusplus
}
#endif

#endif
