/*
 * Pointing angles of a direction in a frame given by a rotation record, their
 * inverses, and the conversions between a pair of points and a unit direction
 * with a slant range, each with first and second time derivatives.
 */
#ifndef KL_DIRECTION_H
#define KL_DIRECTION_H

#include "kl_err.h"
#include "kl_geodesy.h"
#include "kl_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A rotation record with its vectors and matrices held by value, indexed from
 * 0; fields as in kl_cs_rot_record. */
typedef struct {
    int axis_flag;
    int axis[3];
    int from_frame;
    int to_frame;
    int status;
    int order;
    double pos[3];
    double vel[3];
    double acc[3];
    double rot[3][3];
    double rot_rate[3][3];
    double rot_acc[3][3];
} kl_cs_rot_flat_record;

/* Pointing angles of the unit direction dir (position: d, velocity: d', acceleration:
 * d'', in the record's from-frame) in the record's to-frame. order 1 or 2 adds rates,
 * 2 accelerations (any other value: angles only); the rate matrices of the record
 * are read only as the order needs them. The first angle is measured from the
 * second axis towards the first (azimuth from north towards east in the
 * topocentric frame; right ascension when from- and to-frame are one other frame,
 * with a half turn and a negated elevation in a satellite frame), the second
 * towards the third axis. Along the third axis the first angle comes from the
 * direction's first, then second derivative, else 0 with warning 1. Reports under
 * KL 41 into err: 0, +1 after a warning, -1 after error 0 (third component beyond
 * +-1.000000000001, or an axis code outside 0..5). */
int KL_Dir_Pointing(int order, const kl_cs_rot_record *rec, const kl_cs_state *dir,
                    kl_pointing_angles *out, kl_err_struct *err);

/* Inverse of KL_Dir_Pointing: the unit direction of the angles, and a horizontal
 * unit vector perpendicular to it (towards increasing first angle turned by a
 * quarter: (cos a, -sin a, 0) in the to-frame), both in the from-frame with their
 * derivatives up to order (frame ids set to the from-frame, orders to order).
 * 1 when the direction lies along the third axis (the perpendicular is then
 * (1, 0, 0) in the to-frame), 0 otherwise; -1 for an axis code outside 0..5
 * (outputs untouched). */
int KL_Pointing_Dir(int order, const kl_cs_rot_record *rec, const kl_pointing_angles *ang,
                    kl_cs_state *dir, kl_cs_state *perp);
/* The same on a record held by value, with flat output states. */
int KL_Pointing_Dir_flat(int order, const kl_cs_rot_flat_record *rec, const kl_pointing_angles *ang,
                         kl_cs_flat_state *dir, kl_cs_flat_state *perp);

/* Unit direction and distance from point 1 to point 2 (same frame), with exact
 * derivatives up to order. Reports under KL 20: 0, or -1 when order is 1 or 2
 * and the points coincide (below 1e-15 m). */
int KL_Pt_Dir_Range(int order, const kl_cs_state *p1, const kl_cs_state *p2, kl_cs_state *dir,
                    kl_scalar_state *range, kl_err_struct *err);
/* The point at a slant range along a direction from an origin. Reports under
 * KL 21: 0, or -1 for a range of exactly 0. */
int KL_Dir_Range_Pt(int order, const kl_cs_state *origin, const kl_cs_state *dir,
                    const kl_scalar_state *range, kl_cs_state *point, kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
