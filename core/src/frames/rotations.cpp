/*
 * Elementary frame rotations about X, Y and Z with their derivatives, their
 * products, the day count of a frame time and the rotation of a state.
 */
#include "frames/rot_chain.h"

#include "kl_math.h"

#include <cmath>
#include <limits>

namespace kelvo::frames {
namespace {

/* Fills the 1-based matrix of a rotation about `axis` from the 2x2 block
 * (p q; r s) on the two other axes and the value on the axis itself. */
void fill(Axis axis, double **m, double on_axis, double p, double q, double r, double s) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            m[i][j] = 0.0;
    /* Y keeps the cyclic order (Z, X): its block is (c, -s; s, c) on rows 1, 3. */
    const int k = axis == Axis::X ? 1 : axis == Axis::Y ? 2 : 3;
    const int i1 = axis == Axis::X ? 2 : 1;
    const int i2 = axis == Axis::Z ? 2 : 3;
    m[k][k] = on_axis;
    if (axis == Axis::Y) {
        m[i1][i1] = p, m[i1][i2] = -q, m[i2][i1] = -r, m[i2][i2] = s;
    } else {
        m[i1][i1] = p, m[i1][i2] = q, m[i2][i1] = r, m[i2][i2] = s;
    }
}

void mul(const Mat3 &a, const Mat3 &b, Mat3 &c) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            c(i, j) = a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);
}

void rotation(Axis axis, double a, double **m) {
    const double c = std::cos(a), s = std::sin(a);
    fill(axis, m, 1.0, c, s, -s, c);
}

/* d/dt of (c, s; -s, c) with a' = w. */
void rotation_rate(Axis axis, double a, double w, double **m) {
    const double c = std::cos(a), s = std::sin(a);
    fill(axis, m, 0.0, -s * w, c * w, -c * w, -s * w);
}

/* d2/dt2 of (c, s; -s, c) with a' = w, a'' = q. */
void rotation_acc(Axis axis, double a, double w, double q, double **m) {
    const double c = std::cos(a), s = std::sin(a);
    const double cc = -c * w * w - s * q; /* (cos a)'' */
    const double ss = -s * w * w + c * q; /* (sin a)'' */
    fill(axis, m, 0.0, cc, ss, -ss, cc);
}

} // namespace

RotDeriv elementary(Axis axis, int order, double a, double w, double q) {
    RotDeriv r;
    rotation(axis, a, r.m);
    if (order >= 1) rotation_rate(axis, a, w, r.d);
    if (order >= 2) rotation_acc(axis, a, w, q, r.dd);
    return r;
}

RotDeriv compose(int order, const RotDeriv &p, const RotDeriv &f) {
    RotDeriv out;
    mul(p.m, f.m, out.m);
    if (order >= 1) {
        Mat3 t1, t2;
        mul(p.d, f.m, t1);
        mul(p.m, f.d, t2);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                out.d(i, j) = t1(i, j) + t2(i, j);
    }
    if (order >= 2) {
        Mat3 t1, t2, t3;
        mul(p.dd, f.m, t1);
        mul(p.d, f.d, t2);
        mul(p.m, f.dd, t3);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                out.dd(i, j) = t1(i, j) + 2.0 * t2(i, j) + t3(i, j);
    }
    return out;
}

void store(int order, const RotDeriv &r, kl_rotation *out) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            out->rot[i][j] = r.m(i, j);
            if (order >= 1) out->rot_rate[i][j] = r.d(i, j);
            if (order >= 2) out->rot_acc[i][j] = r.dd(i, j);
        }
    out->order = order;
    out->dim = 3;
}

} // namespace kelvo::frames

using kelvo::frames::Axis;

extern "C" {

/* Day origins of the three formats: Julian day 2451544.5 and 1950 day 18262
 * are 2000-01-01 00:00. */
double KL_Cs_time_days(const kl_cs_time *t) {
    switch (t->format) {
    case KL_CS_JULIAN_DAY:
        return t->time - 2451544.5;
    case KL_CS_MJD1950:
        return t->time - 18262.0;
    case KL_CS_MJD2000:
        return t->time;
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

void KL_Rot_X(double a, double **m) {
    kelvo::frames::rotation(Axis::X, a, m);
}
void KL_Rot_Y(double a, double **m) {
    kelvo::frames::rotation(Axis::Y, a, m);
}
void KL_Rot_Z(double a, double **m) {
    kelvo::frames::rotation(Axis::Z, a, m);
}
void KL_Rot_X_Rate(double a, double w, double **m) {
    kelvo::frames::rotation_rate(Axis::X, a, w, m);
}
void KL_Rot_Y_Rate(double a, double w, double **m) {
    kelvo::frames::rotation_rate(Axis::Y, a, w, m);
}
void KL_Rot_Z_Rate(double a, double w, double **m) {
    kelvo::frames::rotation_rate(Axis::Z, a, w, m);
}
void KL_Rot_X_Acc(double a, double w, double q, double **m) {
    kelvo::frames::rotation_acc(Axis::X, a, w, q, m);
}
void KL_Rot_Y_Acc(double a, double w, double q, double **m) {
    kelvo::frames::rotation_acc(Axis::Y, a, w, q, m);
}
void KL_Rot_Z_Acc(double a, double w, double q, double **m) {
    kelvo::frames::rotation_acc(Axis::Z, a, w, q, m);
}

/* r' = R r, v' = dR r + R v, a' = R a + d2R r + 2 dR v, computed into locals
 * first so that the output may be the input. */
kl_cs_state *KL_Rotate_State(const kl_cs_state *in, const kl_rotation *rot, kl_cs_state *out) {
    const int a = in->vec.order, b = rot->order;
    const int order = (a == 0 || b == 0) ? 0 : (a == 1 || b == 1) ? 1 : 2;
    double r[4], v[4], acc[4], t[4];
    KL_dmvmult(rot->rot, 3, 3, in->vec.pos, r);
    if (order >= 1) {
        KL_dmvmult(rot->rot_rate, 3, 3, in->vec.pos, v);
        KL_dmvmult(rot->rot, 3, 3, in->vec.vel, t);
        KL_dvadd(v, 3, t, v);
    }
    if (order == 2) {
        KL_dmvmult(rot->rot, 3, 3, in->vec.acc, acc);
        KL_dmvmult(rot->rot_acc, 3, 3, in->vec.pos, t);
        KL_dvadd(acc, 3, t, acc);
        KL_dmvmult(rot->rot_rate, 3, 3, in->vec.vel, t);
        KL_dvsmy(t, 3, 2.0, t);
        KL_dvadd(acc, 3, t, acc);
    }
    KL_dvcopy(r, 3, out->vec.pos);
    if (order >= 1) KL_dvcopy(v, 3, out->vec.vel);
    if (order == 2) KL_dvcopy(acc, 3, out->vec.acc);
    out->vec.order = order;
    return out;
}

} // extern "C"
