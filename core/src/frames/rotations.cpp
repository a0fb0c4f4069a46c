/*
 * Elementary frame rotations about X, Y and Z with their derivatives, their
 * products, the day count of a frame time and the rotation of a state.
 */
#include "frames/rot_chain.h"
#include "frames/sin_cos.h"

#include "kl_math.h"

#include <cmath>
#include <limits>

namespace kelvo::frames {
namespace {

/* Writes the rotation about `axis` from the 2x2 block (p q; r s) on the two
 * other axes (cyclic order: Y takes (Z, X), so its block is (c, -s; s, c)
 * on rows 1, 3) and the value on the axis itself. */
void fill(Axis axis, M3 &m, double on_axis, double p, double q, double r, double s) {
    double(&a)[3][3] = m.a;
    switch (axis) {
    case Axis::X:
        a[0][0] = on_axis, a[0][1] = 0.0, a[0][2] = 0.0;
        a[1][0] = 0.0, a[1][1] = p, a[1][2] = q;
        a[2][0] = 0.0, a[2][1] = r, a[2][2] = s;
        break;
    case Axis::Y:
        a[0][0] = p, a[0][1] = 0.0, a[0][2] = -q;
        a[1][0] = 0.0, a[1][1] = on_axis, a[1][2] = 0.0;
        a[2][0] = -r, a[2][1] = 0.0, a[2][2] = s;
        break;
    case Axis::Z:
        a[0][0] = p, a[0][1] = q, a[0][2] = 0.0;
        a[1][0] = r, a[1][1] = s, a[1][2] = 0.0;
        a[2][0] = 0.0, a[2][1] = 0.0, a[2][2] = on_axis;
        break;
    }
}

/* The three builders from one sine and cosine: (c, s; -s, c), its first
 * derivative with a' = w and its second with a'' = q. */
void value(Axis axis, double c, double s, M3 &m) {
    fill(axis, m, 1.0, c, s, -s, c);
}
void rate(Axis axis, double c, double s, double w, M3 &m) {
    fill(axis, m, 0.0, -s * w, c * w, -c * w, -s * w);
}
void acc(Axis axis, double c, double s, double w, double q, M3 &m) {
    const double cc = -c * w * w - s * q; /* (cos a)'' */
    const double ss = -s * w * w + c * q; /* (sin a)'' */
    fill(axis, m, 0.0, cc, ss, -ss, cc);
}

void to_1based(const M3 &m, double **out) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i + 1][j + 1] = m.a[i][j];
}

/* The non-zero elements of an elementary rotation about axis A (or of one of
 * its derivatives): the 2x2 block on columns (I1, I2) and the axis element K. */
template <Axis A> struct Block {
    static constexpr int I1 = A == Axis::X ? 1 : 0;
    static constexpr int I2 = A == Axis::Z ? 1 : 2;
    static constexpr int K = A == Axis::X ? 0 : A == Axis::Y ? 1 : 2;
    double m11, m12, m21, m22, mkk;
    /* From (p q; r s) in the order (first, second) of the two other axes
     * cyclically after A: Y's block on (X, Z) changes the sign of q and r. */
    Block(double p, double q, double r, double s, double on_axis)
        : m11(p), m12(A == Axis::Y ? -q : q), m21(A == Axis::Y ? -r : r), m22(s), mkk(on_axis) {}
};

/* out = P B, or out += f P B. */
template <bool Add, Axis A> void mul_block(const M3 &p, const Block<A> &b, double f, M3 &out) {
    using B = Block<A>;
    for (int i = 0; i < 3; ++i) {
        const double x = p.a[i][B::I1], y = p.a[i][B::I2];
        const double c1 = x * b.m11 + y * b.m21, c2 = x * b.m12 + y * b.m22;
        const double ck = p.a[i][B::K] * b.mkk;
        if constexpr (Add) {
            out.a[i][B::I1] += f * c1, out.a[i][B::I2] += f * c2, out.a[i][B::K] += f * ck;
        } else {
            out.a[i][B::I1] = c1, out.a[i][B::I2] = c2, out.a[i][B::K] = ck;
        }
    }
}

/* sin a and cos a. Below 2^-5 rad (nutation, pole and precession angles within
 * some three centuries of J2000) the Taylor series to a^9 and a^8 is exact to
 * rounding (the first terms left out are below 1e-21 of the result); above,
 * the reduction and series that the nutation's arguments take. */
[[gnu::always_inline]] inline void sin_cos(double a, double &s, double &c) {
    if (std::fabs(a) < 0x1p-5) {
        const double a2 = a * a;
        s = a +
            a * a2 *
                (-1.0 / 6.0 + a2 * (1.0 / 120.0 + a2 * (-1.0 / 5040.0 + a2 * (1.0 / 362880.0))));
        c = 1.0 + a2 * (-0.5 + a2 * (1.0 / 24.0 + a2 * (-1.0 / 720.0 + a2 * (1.0 / 40320.0))));
        return;
    }
    sin_cos_of(a, s, c);
}

template <Axis A>
RotDeriv then_axis(int order, const RotDeriv &p, double c, double s, double w, double q) {
    RotDeriv out;
    const Block<A> e(c, s, -s, c, 1.0);
    mul_block<false>(p.m, e, 1.0, out.m);
    if (order >= 1) {
        const Block<A> e1(-s * w, c * w, -c * w, -s * w, 0.0);
        mul_block<false>(p.d, e, 1.0, out.d);
        mul_block<true>(p.m, e1, 1.0, out.d);
        if (order >= 2) {
            const double cc = -c * w * w - s * q, ss = -s * w * w + c * q;
            const Block<A> e2(cc, ss, -ss, cc, 0.0);
            mul_block<false>(p.dd, e, 1.0, out.dd);
            mul_block<true>(p.d, e1, 2.0, out.dd);
            mul_block<true>(p.m, e2, 1.0, out.dd);
        }
    }
    return out;
}

/* Row i of M (or of M^T) times x. */
template <bool T> double row(const M3 &m, int i, const double *x) {
    if constexpr (T) return m.a[0][i] * x[0] + m.a[1][i] * x[1] + m.a[2][i] * x[2];
    return m.a[i][0] * x[0] + m.a[i][1] * x[1] + m.a[i][2] * x[2];
}

template <bool T>
void rotate(const RotDeriv &r, int order, const kl_cs_state *in, kl_cs_state *out) {
    const double *p = in->vec.pos + 1, *v = in->vec.vel + 1, *acc = in->vec.acc + 1;
    double np[3], nv[3], na[3];
    for (int i = 0; i < 3; ++i)
        np[i] = row<T>(r.m, i, p);
    if (order >= 1)
        for (int i = 0; i < 3; ++i)
            nv[i] = row<T>(r.d, i, p) + row<T>(r.m, i, v);
    if (order >= 2)
        for (int i = 0; i < 3; ++i)
            na[i] = row<T>(r.dd, i, p) + 2.0 * row<T>(r.d, i, v) + row<T>(r.m, i, acc);
    for (int i = 0; i < 3; ++i)
        out->vec.pos[i + 1] = np[i];
    if (order >= 1)
        for (int i = 0; i < 3; ++i)
            out->vec.vel[i + 1] = nv[i];
    if (order >= 2)
        for (int i = 0; i < 3; ++i)
            out->vec.acc[i + 1] = na[i];
}

} // namespace

RotDeriv then(int order, const RotDeriv &p, Axis axis, double a, double w, double q) {
    double s, c;
    sin_cos(a, s, c);
    switch (axis) {
    case Axis::X:
        return then_axis<Axis::X>(order, p, c, s, w, q);
    case Axis::Y:
        return then_axis<Axis::Y>(order, p, c, s, w, q);
    default:
        return then_axis<Axis::Z>(order, p, c, s, w, q);
    }
}

RotDeriv elementary(Axis axis, int order, double a, double w, double q) {
    RotDeriv r;
    double s, c;
    sin_cos(a, s, c);
    value(axis, c, s, r.m);
    if (order >= 1) rate(axis, c, s, w, r.d);
    if (order >= 2) acc(axis, c, s, w, q, r.dd);
    return r;
}

RotDeriv from_rotation(const kl_rotation &r) {
    RotDeriv d;
    auto copy = [](double **m, M3 &o) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                o.a[i][j] = m[i + 1][j + 1];
    };
    copy(r.rot, d.m);
    if (r.order >= 1) copy(r.rot_rate, d.d);
    if (r.order >= 2) copy(r.rot_acc, d.dd);
    return d;
}

/* Computed into locals first so that the output may be the input. */
void rotate_state(const RotDeriv &r, int rot_order, bool transpose, const kl_cs_state *in,
                  kl_cs_state *out) {
    const int a = in->vec.order;
    const int order = (a == 0 || rot_order == 0) ? 0 : (a == 1 || rot_order == 1) ? 1 : 2;
    if (transpose)
        rotate<true>(r, order, in, out);
    else
        rotate<false>(r, order, in, out);
    out->vec.order = order;
}

namespace {

/* The elementary rotation (c s; -s c) on components (I, J) of the vectors, with
 * its rate w and acceleration q up to order, in place (0-based vectors). */
template <bool Fixed, int I, int J>
[[gnu::always_inline]] inline void turn(const Factor &f, int order, double *p, double *v,
                                        double *acc) {
    double s, c;
    sin_cos(f.a, s, c);
    const double x = p[I], y = p[J];
    if (order >= 1) {
        const double vx = v[I], vy = v[J];
        if (order >= 2) {
            double ai = c * acc[I] + s * acc[J], aj = -s * acc[I] + c * acc[J];
            if (!Fixed) {
                const double sw = s * f.w, cw = c * f.w;
                const double cc = -c * f.w * f.w - s * f.q, ss = -s * f.w * f.w + c * f.q;
                ai += (cc * x + ss * y) + 2.0 * (-sw * vx + cw * vy);
                aj += (-ss * x + cc * y) + 2.0 * (-cw * vx - sw * vy);
            }
            acc[I] = ai, acc[J] = aj;
        }
        double vi = c * vx + s * vy, vj = -s * vx + c * vy;
        if (!Fixed) {
            const double sw = s * f.w, cw = c * f.w;
            vi += -sw * x + cw * y;
            vj += -cw * x - sw * y;
        }
        v[I] = vi, v[J] = vj;
    }
    p[I] = c * x + s * y;
    p[J] = -s * x + c * y;
}

/* Each axis turns the pair of the two others in cyclic order; the components
 * are fixed at compile time, so the vectors stay in registers. */
template <int I, int J>
void turn_pair(const Factor &f, int order, double *p, double *v, double *acc) {
    if (f.fixed)
        turn<true, I, J>(f, order, p, v, acc);
    else
        turn<false, I, J>(f, order, p, v, acc);
}

void turn(const Factor &f, int order, double *p, double *v, double *acc) {
    switch (f.axis) {
    case Axis::X:
        return turn_pair<1, 2>(f, order, p, v, acc);
    case Axis::Y:
        return turn_pair<2, 0>(f, order, p, v, acc);
    default:
        return turn_pair<0, 1>(f, order, p, v, acc);
    }
}

/* The order of the turned state: the lower of the state's and the rotation's. */
int turned_order(int rot_order, const kl_cs_state *in) {
    const int so = in->vec.order;
    return (so == 0 || rot_order == 0) ? 0 : (so == 1 || rot_order == 1) ? 1 : 2;
}

void load(int order, const kl_cs_state *in, double *p, double *v, double *acc) {
    for (int i = 0; i < 3; ++i) {
        p[i] = in->vec.pos[i + 1];
        if (order >= 1) v[i] = in->vec.vel[i + 1];
        if (order >= 2) acc[i] = in->vec.acc[i + 1];
    }
}

void save(int order, const double *p, const double *v, const double *acc, kl_cs_state *out) {
    for (int i = 0; i < 3; ++i) {
        out->vec.pos[i + 1] = p[i];
        if (order >= 1) out->vec.vel[i + 1] = v[i];
        if (order >= 2) out->vec.acc[i + 1] = acc[i];
    }
    out->vec.order = order;
}

/* The factors of mean of 2000 -> Roraz-fixed in the order they act. */
struct Pattern {
    Axis axis;
    bool fixed;
};
constexpr Pattern kRorazChain[9] = {
    {Axis::Z, false}, {Axis::Y, false}, {Axis::Z, false}, /* precession */
    {Axis::Y, false}, {Axis::X, false}, {Axis::Z, false}, /* nutation */
    {Axis::Z, false},                                     /* sidereal angle */
    {Axis::X, true},  {Axis::Y, true},                    /* polar motion */
};

template <int Order> void roraz_chain(const Factor *f, double *p, double *v, double *acc) {
    turn<false, 0, 1>(f[0], Order, p, v, acc);
    turn<false, 2, 0>(f[1], Order, p, v, acc);
    turn<false, 0, 1>(f[2], Order, p, v, acc);
    turn<false, 2, 0>(f[3], Order, p, v, acc);
    turn<false, 1, 2>(f[4], Order, p, v, acc);
    turn<false, 0, 1>(f[5], Order, p, v, acc);
    turn<false, 0, 1>(f[6], Order, p, v, acc);
    turn<true, 1, 2>(f[7], Order, p, v, acc);
    turn<true, 2, 0>(f[8], Order, p, v, acc);
}

} // namespace

void apply_factors(int rot_order, const Factor *f, int n, const kl_cs_state *in, kl_cs_state *out) {
    const int order = turned_order(rot_order, in);
    double p[3], v[3], acc[3];
    load(order, in, p, v, acc);
    for (int k = 0; k < n; ++k)
        turn(f[k], order, p, v, acc);
    save(order, p, v, acc, out);
}

bool apply_roraz_chain(int rot_order, const Factor *f, int n, const kl_cs_state *in,
                       kl_cs_state *out) {
    if (n != 9) return false;
    for (int k = 0; k < 9; ++k)
        if (f[k].axis != kRorazChain[k].axis || f[k].fixed != kRorazChain[k].fixed) return false;
    const int order = turned_order(rot_order, in);
    double p[3], v[3], acc[3];
    load(order, in, p, v, acc);
    if (order == 0)
        roraz_chain<0>(f, p, v, acc);
    else if (order == 1)
        roraz_chain<1>(f, p, v, acc);
    else
        roraz_chain<2>(f, p, v, acc);
    save(order, p, v, acc, out);
    return true;
}

void store(int order, const RotDeriv &r, kl_rotation *out) {
    to_1based(r.m, out->rot);
    if (order >= 1) to_1based(r.d, out->rot_rate);
    if (order >= 2) to_1based(r.dd, out->rot_acc);
    out->order = order;
    out->dim = 3;
}

} // namespace kelvo::frames

using kelvo::frames::Axis;

namespace {

/* One builder of the C interface: the matrix (which 0), its first (1) or
 * second (2) derivative, into a 1-based matrix. */
void builder(Axis axis, int which, double a, double w, double q, double **m) {
    const kelvo::frames::RotDeriv r = kelvo::frames::elementary(axis, which, a, w, q);
    kelvo::frames::to_1based(which == 0 ? r.m : which == 1 ? r.d : r.dd, m);
}

} // namespace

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
    builder(Axis::X, 0, a, 0.0, 0.0, m);
}
void KL_Rot_Y(double a, double **m) {
    builder(Axis::Y, 0, a, 0.0, 0.0, m);
}
void KL_Rot_Z(double a, double **m) {
    builder(Axis::Z, 0, a, 0.0, 0.0, m);
}
void KL_Rot_X_Rate(double a, double w, double **m) {
    builder(Axis::X, 1, a, w, 0.0, m);
}
void KL_Rot_Y_Rate(double a, double w, double **m) {
    builder(Axis::Y, 1, a, w, 0.0, m);
}
void KL_Rot_Z_Rate(double a, double w, double **m) {
    builder(Axis::Z, 1, a, w, 0.0, m);
}
void KL_Rot_X_Acc(double a, double w, double q, double **m) {
    builder(Axis::X, 2, a, w, q, m);
}
void KL_Rot_Y_Acc(double a, double w, double q, double **m) {
    builder(Axis::Y, 2, a, w, q, m);
}
void KL_Rot_Z_Acc(double a, double w, double q, double **m) {
    builder(Axis::Z, 2, a, w, q, m);
}

kl_cs_state *KL_Rotate_State(const kl_cs_state *in, const kl_rotation *rot, kl_cs_state *out) {
    kelvo::frames::rotate_state(kelvo::frames::from_rotation(*rot), rot->order, false, in, out);
    return out;
}

} // extern "C"
