/*
 * Visibility times along the orbit and the orbit helpers of the zone and
 * station visibility: segment end arrays, orbit instants, the class of an orbit
 * id, orbital changes, the orbit information of one orbit (with its fallback for
 * restituted orbits), the orbits to compute and to copy within a repeat cycle,
 * relative and absolute orbits, and the relinking of a swath id to its attitude
 * ids.
 *
 * Times since the ANX are seconds and microseconds; processing times are days
 * since 2000-01-01 (MJD2000). Arrays returned belong to the caller, who releases
 * them with kd_free_array.
 */
#ifndef KV_SEGMENTS_H
#define KV_SEGMENTS_H

#include "kelvo_data_handling_osv.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kelvo_orbit_id.h"
#include "kl_ids.h"
#include "ko_orbit_id.h"
#include "kv_err.h"
#include "kv_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The class of an orbit id by its initialisation mode: how repeat cycles, nodal
 * periods and node longitudes are obtained. */
typedef enum {
    KV_ORBIT_CLASS_OSF = 0,        /* modes 1, 3, 8: orbital changes with repeat cycles */
    KV_ORBIT_CLASS_PREDICTED = 1,  /* modes 2, 4, 7, 9 */
    KV_ORBIT_CLASS_RESTITUTED = 2, /* modes 5, 6 */
    KV_ORBIT_CLASS_TLE = 3,        /* modes 11, 40, 41 */
    KV_ORBIT_CLASS_PRECISE = 4     /* modes 33 to 38 */
} kv_orbit_class;

/* Cycle length of an orbit without repeat cycle. */
#define KV_NO_REPEAT_CYCLE 99999L

/* The orbit information of one orbit as the zone computation uses it. */
typedef struct {
    double nodal_period;  /* s */
    double anx_longitude; /* deg */
    double node_ra;       /* right ascension of the node, mean of date, deg */
    double anx_time;      /* UTC processing time */
    double anx_pos[3];    /* Roraz-fixed, m */
    double anx_vel[3];    /* Roraz-fixed, m/s */
    long repeat_cycle;    /* days; 0 from the fallback */
    long cycle_length;    /* orbits; 0 from the fallback */
    double element2;      /* result element 2 of ko_orbit_info; 0 from the fallback */
    int fallback;         /* 1 when filled by KV_Compute_previous_ANX_for_ROF */
} kv_orbit_info_rec;

/* One orbit chosen for the swath passes. */
typedef struct {
    long orbit;
    double anx_longitude; /* rad */
    long since_start;     /* orbits since the start of its group */
} kv_orbit_entry;

/* The attitude ids a swath id is linked to: count in use (1 to 3), then the
 * satellite nominal attitude id (type 7), the satellite attitude id (8) and the
 * instrument attitude id (9), used in that order. */
typedef struct {
    long count;
    kl_id_handle sat_nom_att;
    kl_id_handle sat_att;
    kl_id_handle instr_att;
} kv_attitude_def;

/* Swath id: the swath readers and generators lie outside this library; what it
 * keeps here is the id header, of a type of its own, through which the swath is
 * linked to its attitude ids. */
#define KV_ID_TYPE_SWATH 10
typedef struct {
    void *id;
} kv_swath_id;
typedef struct {
    kl_id_header header;
} kv_swath_id_rec;
/* A new swath id of the satellite; 0, or -1 when the handle is already in use or
 * memory or the mutex runs out. */
long KV_Swath_id_init(long sat_id, kv_swath_id *swath_id);
/* Unlinks it from every attitude id, closes and frees it; 0, or -1 when it is
 * not initialised, another id uses it or an unlink fails. */
long KV_Swath_id_close(kv_swath_id *swath_id);

/* One visibility segment of the zone-visibility result; the attachment is
 * owned (malloc) and released with the segment. */
typedef struct {
    double start_time; /* UTC processing time */
    double stop_time;
    void *attachment;
} kv_time_segment;

typedef struct {
    long count;
    kv_time_segment *segment;
} kv_time_segment_list;

/* Segment end arrays: three parallel arrays of n longs (orbit, seconds,
 * microseconds), zeroed; on failure none is left allocated. */
long KV_Allocate_segments(long n, long **orbit, long **seconds, long **microseconds);
/* Three new arrays of *new_n entries holding the first min(*old_n, *new_n) of
 * the old ones (the rest zeroed), which are released; on failure the old arrays
 * stay. */
long KV_Reallocate_segments(const long *old_n, const long *new_n, long **orbit, long **seconds,
                            long **microseconds);
/* The next capacity of segment arrays: twice the current one (at least 1), or
 * the current one when doubling overflows. */
long KV_Recompute_segments_allocation(long capacity);
/* Each of the *rows rows becomes a zeroed row of *new_cols flags holding the
 * first min(*old_cols, *new_cols) of the old row. -1 at the first row that
 * cannot be allocated: that slot is then NULL, the later rows unchanged. */
long KV_Reallocate_cov_matrix(const long *old_cols, const long *new_cols, const long *rows,
                              long **matrix);

/* 1 when instant a <= instant b, else 0. */
long KV_Compare_Orbit_Instants(long orbit_a, long seconds_a, long microseconds_a, long orbit_b,
                               long seconds_b, long microseconds_b);
/* Clips the list to [start, stop]: intervals ending at or before start or
 * starting at or after stop are removed, the others cut. A stop with seconds
 * KV_END_OF_ORBIT_SECONDS means the start of the next orbit. */
void KV_Check_output_seg_with_input_times(const kv_orbit_instant *start,
                                          const kv_orbit_instant *stop, kv_interval_list *list);
/* UTC processing time of an orbit instant; orbit type 1: *orbit is relative, of
 * cycle *cycle; otherwise absolute. 0, or -1 when a conversion fails. */
long KV_Get_UTC_from_orbit(ko_orbit_id *orbit_id, const long *orbit_type, const long *orbit,
                           const long *seconds, const long *microseconds, const long *cycle,
                           double *time);
/* seconds + microseconds * 1e-6. */
double KV_Compute_secs(long seconds, long microseconds);
/* Whole seconds (the floor of time) and microseconds, rounded to the nearest
 * microsecond, of a time in seconds. */
void KV_SecMicrosec(long *seconds, long *microseconds, double time);

/* The class of the orbit id's mode; 0, or -1 (class untouched) for a mode
 * without class (39, 42, 28, 32, 43 to 46, ...). */
long KV_Get_orbit_type(ko_orbit_id *orbit_id, long *orbit_class);
/* 0 when the swath flag suits the class (class 0: 0 or 1; 1 to 4: 0 only; any
 * other class: every flag), else -1. */
long KV_Check_orbit_flag(long orbit_class, long flag);

/* 1 when the swath id uses exactly the definition's three attitude ids. */
long KV_Check_swath_id_atttitude_def(const kv_swath_id *swath_id, const kv_attitude_def *def);
/* Unlinks the swath id from its attitude ids (types 7, 8, 9) and links it to
 * the first def->count (1 to 3) ids of the definition. 0, or -1 at the first
 * link operation that fails (those before it stay done). */
long KV_Update_swath_id_links(kv_swath_id *swath_id, const kv_attitude_def *def);

/* Index of the last orbital change starting at or before the orbit; -1 when the
 * orbit lies before the first change or the record has none. */
long KV_Find_Orbital_Change(long orbit, const ko_orbit_id_rec *record);
/* Orbits from the group start to the orbit: orbit - start, or for class 0
 * orbit - max(start, first orbit of the orbit's change); an orbit before the
 * first change counts from the start. */
long KV_Get_Orbital_Change(long orbit_class, const ko_orbit_id_rec *record, long orbit, long start);

/* The number of orbits from *start that one swath computation serves: at most
 * *flag (or the change's MLST linear-approximation validity, warning 1, when
 * that is smaller), ending within the start's orbital change and at *stop.
 * Status 0, +1 after the warning, -1 (code 0) when *stop < *start. Function ID
 * 11. */
long KV_Compute_OSF_SDF_step(ko_orbit_id *orbit_id, const long *start, const long *stop,
                             const long *flag, long *step, kv_err_struct *err);
/* The orbit information of an absolute orbit from ko_orbit_info; for a class-2
 * orbit id that it fails on, from its state vector of the orbit through
 * KV_Compute_previous_ANX_for_ROF. Status 0 or -1 (codes 0, 1). Function ID
 * 89. */
long KV_Compute_orbit_information(ko_orbit_id *orbit_id, long orbit, long orbit_class,
                                  kv_orbit_info_rec *info, kv_err_struct *err);
/* The orbit information of the ANX at or before a state vector (UT1 time,
 * Roraz-fixed position and velocity) by the mean-Keplerian model. Status 0 or
 * -1 (codes 0 to 5). Function ID 88. */
long KV_Compute_previous_ANX_for_ROF(kl_model_id *model_id, kl_time_id *time_id,
                                     kv_orbit_info_rec *info, kv_err_struct *err, kd_osv_rec osv);
/* Repeat cycle (class 0 only), cycle length (KV_NO_REPEAT_CYCLE for classes 1
 * to 4) and ANX longitude (rad; computed when flag is 1, else *anx_longitude is
 * read as degrees) of an absolute orbit. 0, or -1 (also for class 0 before the
 * first change: cycle length 0 there, and class 1 without state vectors). */
long KV_OrbitInfo_Aux(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id, long orbit,
                      long flag, long orbit_class, long *repeat_cycle, long *cycle_length,
                      double *anx_longitude);
/* The orbits start to start + n - 1 whose cycle length equals cycle_length: those
 * within the first cycle_length orbits of their group to compute, the others to
 * copy. Both arrays (n entries each) belong to the caller. 0, or -1. */
long KV_Get_Orbits_to_compute(kl_model_id *model_id, kl_time_id *time_id, ko_orbit_id *orbit_id,
                              long start, long n, long *n_compute, kv_orbit_entry **compute,
                              long *n_copy, kv_orbit_entry **copy, double cycle_length);
/* Cuts the segments to the orbit id's validity (UTC), dropping those left
 * empty. Status 0 or -1 (codes 0, 1). Function ID 65. */
long KV_Zonevistime_segments_adjust(ko_orbit_id *orbit_id, kv_time_segment_list **list,
                                    kv_err_struct *err);

/* Absolute start and stop orbits of a relative interval; a start before the
 * first orbital change becomes that change's first orbit - 1, relative orbit
 * and cycle both 0 give 0. 0, or -1. */
long KV_Relative_interval_to_absolute(ko_orbit_id *orbit_id, const long *start_rel,
                                      const long *start_cycle, const long *stop_rel,
                                      const long *stop_cycle, long *start_abs, long *stop_abs);
/* Segment lists in relative orbits (orbit and cycle arrays per end) to absolute
 * orbits (cycles set to 0), and back. On failure the caller's arrays are
 * unchanged. 0, or -1. */
long KV_Relative_segments_to_absolute(ko_orbit_id *orbit_id, const long *n, long **start_orbit,
                                      long **start_cycle, long **stop_orbit, long **stop_cycle);
long KV_Absolute_segments_to_relative(ko_orbit_id *orbit_id, const long *n, long **start_orbit,
                                      long **start_cycle, long **stop_orbit, long **stop_cycle);

#ifdef __cplusplus
}
#endif

#endif
