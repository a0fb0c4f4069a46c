/*
 * Satellite-relative frames built from a true-of-date state: the satellite
 * reference frame (orbit normal, anti-along-track, radial), the relative frame
 * turned by the attitude law of the true latitude, and the actual frame turned
 * further by given attitude angles; each as a rotation record from TRUE_DATE
 * with exact first and second time derivatives (per s, per s^2).
 */
#ifndef KL_SATFRAMES_H
#define KL_SATFRAMES_H

#include "kl_err.h"
#include "kl_frames.h"
#include "kl_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Attitude angles of one frame relative to another: pitch, roll, yaw (deg),
 * their rates (deg/s) and accelerations (deg/s^2). The frame with these angles
 * relative to a base frame has the rotation M R_base, M being the base turned
 * about Y by -roll, then about the new X by -pitch, then about the new Z by yaw. */
typedef struct {
    int order;
    double pitch, roll, yaw;
    double pitch_rate, roll_rate, yaw_rate;
    double pitch_acc, roll_acc, yaw_acc;
} kl_att_angles;

/* Satellite reference frame (to-frame 15) of the state r, v, w (TRUE_DATE,
 * m, m/s, m/s^2): rows orbit normal h, -(h x u), radial u; order 1 adds dR
 * (which already reads w), 2 adds d2R, exact along r + v t + w t^2 / 2.
 * Reports under KL 13: 0, or -1 when |r x v| < 1e-15 (nothing written). */
int KL_Sr_Cs(int order, const kl_cs_state *state, kl_cs_rot_record *out, kl_err_struct *err);
/* Attitude law of the true latitude u: pitch Ap sin 2u, roll Ar sin u, yaw
 * Ay cos u (1 - Ay^2 cos^2 u / 3) with amplitudes law[3] in degrees (angles in
 * [0, 360)), with rates and accelerations. Reports under KL 15: 0, or -1 when
 * the true latitude cannot be found. */
int KL_AOCS_kelvo(int order, const double law[3], const kl_cs_flat_state *state, kl_att_angles *out,
                  kl_err_struct *err);
/* Satellite relative reference frame (to-frame 16): the reference frame turned
 * by the law angles, which are also returned. Reports under KL 18: 0 or -1. */
int KL_Sr_Cs_Aocs(int order, const kl_cs_flat_state *state, const double law[3],
                  kl_cs_rot_record *out, kl_att_angles *law_angles, kl_err_struct *err);
/* Satellite actual attitude frame (to-frame 11): the relative frame turned by
 * att (relative to the relative frame); total holds the angles of the actual
 * frame relative to the reference frame. Reports under KL 19: 0, +1 when the
 * total angles are ambiguous (record complete), -1 when no frame is defined. */
int kl_srar_cs(int order, const kl_cs_flat_state *state, const double law[3],
               const kl_att_angles *att, kl_cs_rot_record *out, kl_att_angles *total,
               kl_err_struct *err);
/* Attitude angles of rotated relative to base (same from-frame), angles in
 * [-180, 180), with rates and accelerations; the inverse of
 * KL_Apply_att_angles. Reports under KL 17: 0, or -1 at pitch +-90 deg
 * (pitch stored, order 0). */
int KL_CS_Rotation(int order, const kl_cs_rot_record *base, const kl_cs_rot_record *rotated,
                   kl_att_angles *out, kl_err_struct *err);
/* out = in turned by the angles: R = M R_in with the product rule up to order;
 * the origin is copied; the to-frame and axis codes of out are the caller's.
 * in and out may be the same record. */
void KL_Apply_att_angles(int order, const kl_cs_rot_record *in, const kl_att_angles *angles,
                         kl_cs_rot_record *out);
/* out = in turned by the matrices of rot: R = R2 R1, with the product rule. */
void KL_Compose_rot_record(int order, const kl_cs_rot_record *in, const kl_cs_rot_record *rot,
                           kl_cs_rot_record *out);
/* out = in turned by a fixed rotation of angle->angle degrees about the unit
 * axis in the position of axis (frame rotation, from the quaternion). */
void KL_Rotate_about_axis(int order, const kl_cs_rot_record *in, const kl_cs_state *axis,
                          const kl_angle *angle, kl_cs_rot_record *out);

#ifdef __cplusplus
}

namespace kelvo {

/* A rotation record over vectors and matrices of its own. */
struct RotRecord {
    double o[4] = {}, ov[4] = {}, oa[4] = {};
    Mat3 r, dr, ddr;
    kl_cs_rot_record rec;
    RotRecord() : rec{0, {0, 0, 0}, 0, 0, 0, 0, o, ov, oa, r, dr, ddr} {}
    RotRecord(const RotRecord &) = delete;
    RotRecord &operator=(const RotRecord &) = delete;
    kl_cs_rot_record *get() { return &rec; }
};

} // namespace kelvo
#endif

#endif
