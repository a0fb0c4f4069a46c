/*
 * Zone visibility along a swath: the envelopes of the swath pieces (the strip
 * between lines i and i+1), the quadrilateral of one piece and one column (the
 * strip between points p and p+1 of the lines), and the rules that turn a
 * meeting of a zone with a quadrilateral into an ON instant (the column starts
 * seeing the zone) or an OFF instant (it stops), with the coverage flag of the
 * edges seen crossing.
 *
 * Points are (longitude, latitude) in radians, or (x, y) once projected; the
 * envelope function reads the template in degrees. Zone longitudes are used
 * less lambda, the node longitude of the orbit. An event at fraction t of piece
 * i lies (i + t) * step seconds after the orbit's node and is appended to the
 * ON or OFF list (the passes sort them). Functions with an out code write the
 * ID 7 code of their failure there for their caller to store.
 */
#ifndef KV_ZONE_VIS_H
#define KV_ZONE_VIS_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kelvo_orbit_id.h"
#include "kv_err.h"
#include "kv_records.h"
#include "kv_segments.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Longitude and latitude envelopes (degrees) of the pieces 0 .. lines - 2 of a
 * template still in degrees; projection 2 rectangular (latitude extremes of the
 * points), any other gnomonic (of the great-circle arcs). 0, or -1 with code 52
 * when memory runs out (the envelopes of earlier pieces stay written). */
long KV_Get_Swath_MinMax(long projection, const kd_stf_rec *stf, kv_swath_span *spans, long *code);

/* Quadrilateral (i, p) of a template in radians, longitudes re-centred on line
 * i's point p; column W - 1 joins point W - 1 to point 0 (closed templates).
 * Left as a counter-clockwise ring Q0, Q1, Q3, Q2. */
void KV_Get_Swath_Cuadrilateral_Rect(long i, long p, const kd_stf_rec *stf, double Q[4][2]);
/* The same in the plane of span i's centre: line i's points as stored
 * (projected), line i+1's from span i+1's x and y, the middle point (W - 1) / 2
 * of line i at (0, 0). */
void KV_Get_Swath_Cuadrilateral_Gnom(long i, long p, const kd_stf_rec *stf,
                                     const kv_swath_span *spans, double Q[4][2]);
/* w = S2 - S1, the cross-swath vector from the left edge to the right edge at
 * fraction s along the piece. */
void KV_ComputeVTests_12(const double Q[4][2], double w[2], double s);

/* Zone side or line u crossing the left (edge 0) or right (edge 1) swath edge
 * of direction v, w the cross-swath vector there: an ON or OFF instant for line
 * (2) and polygon (3) zones, none for others. 0, or -1 when the insertion
 * fails. */
long KV_Add_OnOff_Left_Right_Point(long zone_type, long edge, long orbit, const double u[2],
                                   const double w[2], const double v[2], double time,
                                   kv_instant_list *on, kv_instant_list *off);
/* End point (0 first, 1 second) of a zone line of direction u inside a
 * column: ON at the end where the line starts along the track, OFF at the
 * other. 0, or -1 when the insertion fails. */
long KV_Add_OnOff_Inner_Point(long orbit, long end, const double u[2], const double w[2],
                              const double v[2], kv_instant_list *on, double time,
                              kv_instant_list *off);
/* Polygon vertex n inside quadrilateral Q at fraction s, u the side leaving it,
 * v the side arriving: where the cross-swath line only touches the polygon at a
 * convex vertex, ON when both sides leave it ahead along the track, OFF when
 * behind; at (i + s) * step. 0, or -1 when the insertion fails. */
long KV_Add_OnOff_Inner_Point_Polygon_Rect(const double u[2], const double v[2], const double w[2],
                                           long orbit, const double Q[4][2], long i, double s,
                                           double lambda, const kd_stf_rec *stf, long n,
                                           const kd_zone_rec *zone, kv_instant_list *on,
                                           kv_instant_list *off);
/* The same on a projected quadrilateral, at the given time. 0, or -1 with code
 * 38 when the insertion fails. */
long KV_Add_OnOff_Inner_Point_Polygon_Gnom(long orbit, long n, const kd_zone_rec *zone,
                                           const double centre[2], const double Q[4][2],
                                           const double u[2], double time, double s, double lambda,
                                           const double v[2], const double w[2],
                                           kv_instant_list *on, kv_instant_list *off, long *code);
/* Crossings of zone side n (A, B its ends less lambda, u their direction) with
 * the two edges of quadrilateral (i, p), rectangular projection; Q receives the
 * quadrilateral. 0, or -1 when an insertion fails. */
long KV_GetInters_with_swath_cuadrilateral(const kd_stf_rec *stf, const double A[2],
                                           const double B[2], const double u[2],
                                           const kd_zone_rec *zone, long i, double lambda, long n,
                                           long p, long orbit, double Q[4][2], kv_instant_list *on,
                                           kv_instant_list *off);
/* The same in the gnomonic projection about span i's centre. 0, or -1 with
 * code 30 (projection) or 38 (insertion). */
long KV_GetInters_with_swath_cuadrilateral_Gnom(const kd_stf_rec *stf, const kv_swath_span *spans,
                                                const kd_zone_rec *zone, long i, long n, long p,
                                                double lambda, long orbit, double Q[4][2],
                                                kv_instant_list *on, kv_instant_list *off,
                                                long *code);
/* Side n of a polygon and its vertex n against quadrilateral (i, p),
 * rectangular projection. Stores ID 7 codes 36 and 38 into err (merged into
 * what it holds). 0, or -1 after an error. */
long KV_GetInters_line_swath_polygon_rect(const kd_stf_rec *stf, const kd_zone_rec *zone, long i,
                                          long n, long p, long orbit, double lambda,
                                          kv_instant_list *on, kv_instant_list *off,
                                          kv_err_struct *err);
/* Marks edge 0 (left) or 1 (right) as seen crossing in the interval of the list
 * that holds the instant of time (s since the node of orbit). */
void KV_Coverage_load(long orbit, long edge, kv_interval_list *list, double time);

/* Repairs a pass's sorted ON and OFF lists run by run (runs: stretches of the
 * *num_orbits orbits from *start_orbit whose cycle length is the template's,
 * every orbit for orbit ids without repeat cycle) so that within a run ONs and
 * OFFs alternate from an ON to an OFF; missing instants go to orbit boundaries
 * where point *k of the middle swath line enters or leaves the zone. Stores ID
 * 7 codes 30, 38, 42, 46, 47; 0, or -1 with both lists released. */
long KV_ON_OFF_ckecking(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                        const kd_zone_rec *zone, const long *k, const kd_stf_rec *stf,
                        const kv_swath_span *spans, const long *start_orbit, const long *num_orbits,
                        const long *num_runs, kv_instant_list *on, kv_instant_list *off,
                        kv_err_struct *err);
/* Puts an OFF between two ONs and an ON between two OFFs of the run's instants
 * (indices on_first .. *on_last, off_first .. *off_last, the last ones grown by
 * the insertions). 0, or -1 with code 30, 38 or 46 in *code. */
long KV_Check_Consecutive_On_Off(ko_orbit_id *orbit_id, long orbit_class, kl_model_id *model_id,
                                 kl_time_id *time_id, const kd_zone_rec *zone, long k,
                                 const kd_stf_rec *stf, long on_first, long *on_last,
                                 long off_first, long *off_last, kv_instant_list *on,
                                 kv_instant_list *off, long *code);
/* Alternation check: drops OFFs before the first ON and ONs after the last OFF,
 * keeps the first of consecutive ONs and the last of consecutive OFFs. Reports
 * under ID 8 (codes 0 and 1, the structure reset first); the repairs are not
 * reported. 0 or -1. */
long KV_Check_Visibility_Segments(kv_instant_list *on, kv_instant_list *off, kv_err_struct *err);
/* 1 when OFFs before the first ON were deleted, 0 when none, -1 (code 1) when
 * no OFF is left. */
long KV_Check_First_On(kv_instant_list *on, kv_instant_list *off, long *code);
/* 1 when ONs after the last OFF were dropped, 0 when none, -1 (code 0) when no
 * ON is left. */
long KV_Check_Last_Off(kv_instant_list *on, kv_instant_list *off, long *code);
/* The instant after instant b of the tagged list (1 ON, else OFF) in time
 * order, ties kept to the tagged list: its tag (1 ON, 0 OFF) and index. */
long KV_CheckVisibility_get_next_segment(long tag, long b, const kv_instant_list *on,
                                         const kv_instant_list *off, long *out_tag,
                                         long *out_index);
/* Merges column *k's intervals into the accumulated ones (overlapping and
 * touching intervals joined), keeping per column and merged interval the OR of
 * the coverage flags in the coverage matrix (-1: none); at the last column sets
 * each interval's final coverage flag. The column list is emptied and the
 * matrix rows replaced. The double is not read. 0, or -1 with ID 7 code 11,
 * 30, 38, 40 or 46 (the accumulated list then released). */
long KV_Merge_swath_segments_visibilities(ko_orbit_id *orbit_id, kl_model_id *model_id,
                                          kl_time_id *time_id, const kd_stf_rec *stf,
                                          const kv_swath_span *spans, const double *unused,
                                          const kd_zone_rec *zone, const long *k,
                                          kv_interval_list *column, long **coverage,
                                          kv_interval_list *merged, kv_err_struct *err);

/* Appends to the ON and OFF lists, for each orbit to copy, the instants of the
 * orbit at its place in the group's first repeat cycle. 0, or -1 when an
 * append fails. */
long KV_Visibility_duplication(long cycle_length, kv_instant_list *on, kv_instant_list *off,
                               long n_copy, const kv_orbit_entry *copy);
/* Point-swath pass: the track of the template against a line or polygon zone
 * over the first repeat cycle of each of *num_groups groups, copied to the
 * later orbits, repaired and paired into out (allocated by the caller), every
 * interval flagged 3; for a point zone flagged in bounds each interval becomes
 * its middle instant. ID 7 codes 30, 37, 38, 43, 46, 50; 0 or -1. */
long KV_Point_swath_inters(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                           const kd_zone_rec *zone, const kv_zone_side *sides,
                           const kv_zone_bounds *bounds, const kd_stf_rec *stf,
                           const kv_swath_span *spans, const long *start_orbit,
                           const long *num_orbits, const long *num_runs, const long *num_groups,
                           kv_interval_list *out, kv_err_struct *err);

/* Multi-point-swath pass: each column of the template (the strip between two
 * neighbouring points of the lines) against a point, line or polygon zone over
 * the first repeat cycle of each of *num_groups groups, copied to the later
 * orbits, repaired and paired; the columns' intervals are merged into out
 * (allocated by the caller, its storage replaced), sorted, each with its
 * coverage flag (which edges of the swath saw the zone's border cross). ID 7
 * codes 30, 36, 37, 38, 40, 46, 47, 50, 52 and those of the callees; 0 or -1. */
long KV_Multi_point_swath_inters(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                                 const kd_zone_rec *zone, const kv_zone_side *sides,
                                 const kv_zone_bounds *bounds, const kd_stf_rec *stf,
                                 const kv_swath_span *spans, const long *start_orbit,
                                 const long *num_orbits, const long *num_runs,
                                 const long *num_groups, kv_interval_list *out, kv_err_struct *err);

/* Orbits (stop - start + 1), runs of consecutive orbits whose orbital change
 * has the cycle length, and groups (1 + the changes starting in (start,
 * stop]); classes other than 0 have one run and one group. An orbit before the
 * first change counts as a mismatch. 0, +1 (warning 19: mismatches), or -1
 * (error 18: no orbit or no run). */
long KV_Get_Orbit_groups(ko_orbit_id *orbit_id, long orbit_class, long start, long stop,
                         long cycle_length, long *num_orbits, long *num_runs, long *num_groups,
                         kv_err_struct *err);
/* Whole-Roraz zone: one interval per run of orbits of the cycle length, from
 * the node of its first orbit to the end of its last, coverage 3, into out
 * (allocated here with capacity num_orbits). 0, or -1 with code 38, 46 or 47. */
long KV_WordZone_Vistime(kl_model_id *model_id, kl_time_id *time_id, ko_orbit_id *orbit_id,
                         long orbit_class, long num_orbits, long start, long /*stop*/,
                         long cycle_length, const kd_stf_rec *stf, kv_interval_list *out,
                         kv_err_struct *err);

/* KV_Zone_vis_time: intervals of the absolute orbits *start_orbit to
 * *stop_orbit during which the swath of the template sees the prepared zone.
 * Given: orbit_id (initialised; modes without orbit class are refused),
 *        stf (swath type 0, lines in degrees relative to the node),
 *        zone, sides, bounds as KV_Zone_computations left them (0 or -1
 *        points: the whole Roraz), intervals an empty list that
 *        KV_Free_intervals accepts.
 * Returns: intervals (coverage flag per interval), filled on success and
 *        released on every failure. The template is changed in place: its
 *        points are left in radians, offset by 1e-10 degree, and in the
 *        gnomonic projection (1) the points of a multi-point swath other than
 *        each line's middle one are left projected about that line's middle
 *        point (the last line stays geographic). Read it again before another
 *        call; two calls must not share one template.
 *        0, +1 after warning 19, -1 after an error, under ID 7 in errors:
 *        1 orbit id, 44 mode without class, 12 and 16 absent start or stop,
 *        16 stop before start without repeat cycle, 7 template not usable,
 *        0 zone not usable, 4 projection, 10 swath type, 11, 52 and 38 memory,
 *        18 and 19 orbit range against the cycle length, 30 projection of the
 *        swath, 48 and 49 the passes (their own codes first). */
long KV_Zone_vis_time(ko_orbit_id *orbit_id, long *start_orbit, long *stop_orbit, kd_stf_rec *stf,
                      kd_zone_rec *zone, kv_zone_side *sides, kv_zone_bounds *bounds,
                      kv_interval_list *intervals, kv_err_struct *errors);

#ifdef __cplusplus
}
#endif

#endif
