/*
 * Rotations of frame definitions: matrices with their first and second time
 * derivatives (product rule), the attitude matrix of pitch, roll and yaw, and
 * the composition of a rotation with a rotation record.
 */
#include "satframes/sat_matrix.h"

#include "kl_math.h"

#include <cmath>

namespace kelvo::sat {

M3 mul(const M3 &a, const M3 &b) {
    M3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                c[i][j] += a[i][k] * b[k][j];
    return c;
}

namespace {
M3 add(const M3 &a, const M3 &b, double sb = 1.0) {
    M3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            c[i][j] = a[i][j] + sb * b[i][j];
    return c;
}
} // namespace

MatD mul(const MatD &a, const MatD &b) {
    MatD c;
    c.r = mul(a.r, b.r);
    c.d = add(mul(a.d, b.r), mul(a.r, b.d));
    c.dd = add(add(mul(a.dd, b.r), mul(a.d, b.d), 2.0), mul(a.r, b.dd));
    return c;
}

M3 transpose(const M3 &a) {
    M3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[i][j] = a[j][i];
    return t;
}

/* The rotation block sits in rows and columns (i, j) = the two other axes in
 * cyclic order, so that R[i][j] = sin th for every axis. */
MatD axis_rotation(int axis, double th, double dth, double ddth) {
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    const double c = std::cos(th), s = std::sin(th);
    const double dc = -s * dth, ds = c * dth;
    const double ddc = -c * dth * dth - s * ddth, dds = -s * dth * dth + c * ddth;
    MatD m;
    m.r[axis][axis] = 1.0;
    m.r[i][i] = m.r[j][j] = c;
    m.r[i][j] = s;
    m.r[j][i] = -s;
    m.d[i][i] = m.d[j][j] = dc;
    m.d[i][j] = ds;
    m.d[j][i] = -ds;
    m.dd[i][i] = m.dd[j][j] = ddc;
    m.dd[i][j] = dds;
    m.dd[j][i] = -dds;
    return m;
}

MatD attitude_matrix(const kl_att_angles &a) {
    const double k = KL_DEG2RAD;
    const MatD z = axis_rotation(2, a.yaw * k, a.yaw_rate * k, a.yaw_acc * k);
    const MatD x = axis_rotation(0, -a.pitch * k, -a.pitch_rate * k, -a.pitch_acc * k);
    const MatD y = axis_rotation(1, -a.roll * k, -a.roll_rate * k, -a.roll_acc * k);
    return mul(z, mul(x, y));
}

MatD from_record(const kl_cs_rot_record &rec) {
    MatD m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m.r[i][j] = rec.rot[i + 1][j + 1];
            m.d[i][j] = rec.rot_rate[i + 1][j + 1];
            m.dd[i][j] = rec.rot_acc[i + 1][j + 1];
        }
    return m;
}

void to_record(int order, const MatD &m, kl_cs_rot_record *rec) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            rec->rot[i + 1][j + 1] = m.r[i][j];
            if (order >= 1) rec->rot_rate[i + 1][j + 1] = m.d[i][j];
            if (order >= 2) rec->rot_acc[i + 1][j + 1] = m.dd[i][j];
        }
    rec->order = order;
}

void turn_record(int order, const kl_cs_rot_record *in, const MatD &rot, kl_cs_rot_record *out) {
    const int ord = order == 1 || order == 2 ? order : 0;
    /* Read everything before writing: in and out may be one record. */
    const MatD base = from_record(*in);
    const MatD turned = mul(rot, base);
    out->from_frame = in->from_frame;
    out->status = 0;
    for (int i = 1; i <= 3; ++i) {
        out->pos[i] = in->pos[i];
        if (ord >= 1) out->vel[i] = in->vel[i];
        if (ord >= 2) out->acc[i] = in->acc[i];
    }
    to_record(ord, turned, out);
}

} // namespace kelvo::sat

using namespace kelvo::sat;

extern "C" void KL_Apply_att_angles(int order, const kl_cs_rot_record *in,
                                    const kl_att_angles *angles, kl_cs_rot_record *out) {
    turn_record(order, in, attitude_matrix(*angles), out);
}

extern "C" void KL_Compose_rot_record(int order, const kl_cs_rot_record *in,
                                      const kl_cs_rot_record *rot, kl_cs_rot_record *out) {
    turn_record(order, in, from_record(*rot), out);
}

/* Frame rotation of a fixed angle about a unit axis, from the unit quaternion
 * (cos th/2, axis sin th/2). */
extern "C" void KL_Rotate_about_axis(int order, const kl_cs_rot_record *in, const kl_cs_state *axis,
                                     const kl_angle *angle, kl_cs_rot_record *out) {
    const double half = 0.5 * angle->angle * KL_DEG2RAD;
    const double q0 = std::cos(half), sh = std::sin(half);
    const double q1 = axis->vec.pos[1] * sh, q2 = axis->vec.pos[2] * sh, q3 = axis->vec.pos[3] * sh;
    MatD m;
    m.r = M3{V3{q0 * q0 + q1 * q1 - q2 * q2 - q3 * q3, 2.0 * (q1 * q2 + q0 * q3),
                2.0 * (q1 * q3 - q0 * q2)},
             V3{2.0 * (q1 * q2 - q0 * q3), q0 * q0 - q1 * q1 + q2 * q2 - q3 * q3,
                2.0 * (q2 * q3 + q0 * q1)},
             V3{2.0 * (q1 * q3 + q0 * q2), 2.0 * (q2 * q3 - q0 * q1),
                q0 * q0 - q1 * q1 - q2 * q2 + q3 * q3}};
    turn_record(order, in, m, out);
}
