/*
 * Attitude angles between two frame definitions: M = R_rot R_base^T is the
 * attitude matrix Z(yaw) X(-pitch) Y(-roll), whose elements M32 = sin p,
 * M31 = -sin r cos p, M33 = cos r cos p, M12 = sin y cos p, M22 = cos y cos p
 * give the angles; the rates and accelerations come from differentiating the
 * better conditioned element of each pair once and twice.
 */
#include "kl_math.h"
#include "kl_satframes.h"
#include "satframes/sat_matrix.h"
#include "satframes/satframes_ids.h"

#include <algorithm>
#include <cmath>

using namespace kelvo::kl;
using namespace kelvo::sat;

namespace {

struct Angles {
    double p, r, y;
};

/* Relative matrix M = R_rot R_base^T with its derivatives. */
MatD relative(const kl_cs_rot_record &base, const kl_cs_rot_record &rot) {
    const MatD b = from_record(base), q = from_record(rot);
    MatD bt;
    bt.r = transpose(b.r);
    bt.d = transpose(b.d);
    bt.dd = transpose(b.dd);
    return mul(q, bt);
}

/* Rates from M' (rad/s). */
Angles rates(const M3 &dm, const Angles &a) {
    const double sp = std::sin(a.p), cp = std::cos(a.p);
    const double sr = std::sin(a.r), cr = std::cos(a.r), sy = std::sin(a.y), cy = std::cos(a.y);
    Angles d{};
    d.p = dm[2][1] / cp;
    if (std::fabs(sr * cp) > std::fabs(cr * cp))
        d.r = -(dm[2][2] + cr * sp * d.p) / (sr * cp);
    else
        d.r = -(dm[2][0] - sr * sp * d.p) / (cr * cp);
    if (std::fabs(sy * cp) > std::fabs(cy * cp))
        d.y = -(dm[1][1] + cy * sp * d.p) / (sy * cp);
    else
        d.y = (dm[0][1] + sy * sp * d.p) / (cy * cp);
    return d;
}

/* Accelerations from M'' (rad/s^2), differentiating the same elements. */
Angles accelerations(const M3 &ddm, const Angles &a, const Angles &d) {
    const double sp = std::sin(a.p), cp = std::cos(a.p);
    const double sr = std::sin(a.r), cr = std::cos(a.r), sy = std::sin(a.y), cy = std::cos(a.y);
    Angles dd{};
    dd.p = (ddm[2][1] + sp * d.p * d.p) / cp;
    const double qr = d.r * d.r + d.p * d.p, qy = d.y * d.y + d.p * d.p;
    if (std::fabs(sr * cp) > std::fabs(cr * cp))
        dd.r = -(ddm[2][2] + cr * cp * qr - 2.0 * sr * sp * d.r * d.p + cr * sp * dd.p) / (sr * cp);
    else
        dd.r = (sr * cp * qr + 2.0 * cr * sp * d.r * d.p + sr * sp * dd.p - ddm[2][0]) / (cr * cp);
    if (std::fabs(sy * cp) > std::fabs(cy * cp))
        dd.y = -(ddm[1][1] + cy * cp * qy - 2.0 * sy * sp * d.y * d.p + cy * sp * dd.p) / (sy * cp);
    else
        dd.y = (ddm[0][1] + sy * cp * qy + 2.0 * cy * sp * d.y * d.p + sy * sp * dd.p) / (cy * cp);
    return dd;
}

} // namespace

extern "C" int KL_CS_Rotation(int order, const kl_cs_rot_record *base,
                              const kl_cs_rot_record *rotated, kl_att_angles *out,
                              kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(cs_rotation::kId, err, nullptr, 0, &ctx);
    out->order = 0;
    const MatD m = relative(*base, *rotated);
    const double m32 = m.r[2][1], m31 = m.r[2][0], m33 = m.r[2][2];
    if (std::fabs(1.0 - m32) <= 1e-15 || std::fabs(1.0 + m32) <= 1e-15) {
        out->pitch = m32 < 0.0 ? -90.0 : 90.0;
        return KL_Store_function_error(&ctx, cs_rotation::kAmbiguousAngles, nullptr);
    }
    Angles a{std::asin(std::clamp(m32, -1.0, 1.0)), -std::atan2(m31, m33),
             std::atan2(m.r[0][1], m.r[1][1])};
    /* The pitch beyond +-90 deg when the sign of cos p, read from M33 (or M31
     * when M33 vanishes) against the roll, says so. */
    const double cr = std::cos(a.r), sr = std::sin(a.r);
    bool flip = (m33 > 0.0 && cr < 0.0) || (m33 < 0.0 && cr > 0.0);
    if (std::fabs(m33) <= 1e-15) flip = flip || (m31 > 0.0 && sr > 0.0) || (m31 < 0.0 && sr < 0.0);
    if (flip) a.p = KL_PI - a.p;
    out->pitch = KL_to_180(a.p * KL_RAD2DEG);
    out->roll = KL_to_180(a.r * KL_RAD2DEG);
    out->yaw = KL_to_180(a.y * KL_RAD2DEG);
    if (order != 1 && order != 2) return 0;
    out->order = 1;
    const Angles d = rates(m.d, a);
    out->pitch_rate = d.p * KL_RAD2DEG;
    out->roll_rate = d.r * KL_RAD2DEG;
    out->yaw_rate = d.y * KL_RAD2DEG;
    if (order != 2) return 0;
    out->order = 2;
    const Angles dd = accelerations(m.dd, a, d);
    out->pitch_acc = dd.p * KL_RAD2DEG;
    out->roll_acc = dd.r * KL_RAD2DEG;
    out->yaw_acc = dd.y * KL_RAD2DEG;
    return 0;
}
