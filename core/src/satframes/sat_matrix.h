/* Small 0-based 3x3 algebra of the satellite frames: a matrix with its first
 * and second time derivatives, and the attitude matrix of pitch, roll and yaw. */
#ifndef KL_SAT_MATRIX_H
#define KL_SAT_MATRIX_H

#include "kl_records.h"
#include "kl_satframes.h"

#include <array>

namespace kelvo::sat {

using V3 = std::array<double, 3>;
using M3 = std::array<V3, 3>;

/* A matrix and its time derivatives (per s, per s^2). */
struct MatD {
    M3 r{};
    M3 d{};
    M3 dd{};
};

inline double dot(const V3 &a, const V3 &b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline V3 cross(const V3 &a, const V3 &b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
M3 mul(const M3 &a, const M3 &b);
/* a b with its derivatives by the product rule. */
MatD mul(const MatD &a, const MatD &b);
M3 transpose(const M3 &a);

/* Frame rotation about axis 0, 1, 2 (X, Y, Z) by an angle th(t) (rad) with its
 * rate and acceleration: rows of Z are (c, s, 0), (-s, c, 0), (0, 0, 1). */
MatD axis_rotation(int axis, double th, double dth, double ddth);
/* M of the angles = Z(yaw) X(-pitch) Y(-roll), with derivatives from the rates
 * and accelerations of the record (deg, deg/s, deg/s^2). */
MatD attitude_matrix(const kl_att_angles &a);

/* The three matrices of a record, and back into a record's own storage. */
MatD from_record(const kl_cs_rot_record &rec);
void to_record(int order, const MatD &m, kl_cs_rot_record *rec);
/* The bookkeeping of a frame turned by a rotation: from-frame, status 0, origin
 * copied up to order, R = rot * R_in with derivatives, order as computed. */
void turn_record(int order, const kl_cs_rot_record *in, const MatD &rot, kl_cs_rot_record *out);

} // namespace kelvo::sat

#endif
