/* Products of elementary rotations carried with their first and second time
 * derivatives (product rule), shared by the orientation functions. */
#ifndef KL_FRAMES_ROT_CHAIN_H
#define KL_FRAMES_ROT_CHAIN_H

#include "kl_frames.h"

namespace kelvo::frames {

enum class Axis { X, Y, Z };

/* A 0-based 3x3 matrix, left uninitialised: the builders write every element
 * they own. */
struct M3 {
    double a[3][3];
};

/* A rotation and its derivatives, written up to an order. */
struct RotDeriv {
    M3 m, d, dd;
};

/* The elementary rotation about an axis by a (rad) with rate w (rad/s) and
 * acceleration q (rad/s^2), derivatives built up to order. */
RotDeriv elementary(Axis axis, int order, double a, double w, double q);

/* P E(axis, a) with derivatives up to order, E the elementary rotation with
 * rate w and acceleration q (product rule: (PE)' = P'E + PE', (PE)'' =
 * P''E + 2P'E' + PE''),
 * using that E mixes only two columns. */
RotDeriv then(int order, const RotDeriv &p, Axis axis, double a, double w, double q);

/* The matrices of a rotation record up to its order. */
RotDeriv from_rotation(const kl_rotation &r);

/* out = R in (or R^T in, with the transposes of dR and d2R): position R p,
 * velocity dR p + R v, acceleration d2R p + 2 dR v + R a, up to the lower of
 * the state's and the rotation's orders, which becomes the output's. in and
 * out may be the same record. */
void rotate_state(const RotDeriv &r, int rot_order, bool transpose, const kl_cs_state *in,
                  kl_cs_state *out);

/* One elementary factor of a rotation: axis, angle (rad), rate (rad/s) and
 * acceleration (rad/s^2); `fixed`: rate and acceleration are zero (polar
 * motion) and not read. */
struct Factor {
    Axis axis;
    double a, w, q;
    bool fixed;
};

/* Appends to out, in the order they act on a vector, the factors of
 * R = f[0] f[1] ... f[n-1] (the rightmost acts first) or of its transpose
 * (the transposed factors, angle, rate and acceleration negated, in the
 * reverse order); returns the number appended. */
inline int append_factors(const Factor *f, int n, bool transpose, Factor *out) {
    for (int k = 0; k < n; ++k)
        out[k] =
            transpose ? Factor{f[k].axis, -f[k].a, -f[k].w, -f[k].q, f[k].fixed} : f[n - 1 - k];
    return n;
}

/* rotate_state for the product of factors f[0..n-1] listed in the order they
 * act, applied to the state one factor at a time: the chain rule on the
 * vectors gives dR p + R v and d2R p + 2 dR v + R a without building the
 * product matrices. The order is the lower of the state's and rot_order. */
void apply_factors(int rot_order, const Factor *f, int n, const kl_cs_state *in, kl_cs_state *out);

/* apply_factors for the nine factors of mean of 2000 -> Roraz-fixed as the
 * engine lists them (precession Z Y Z, nutation Y X Z, sidereal Z, polar
 * motion X Y with fixed angles), turned in the same order by the same
 * arithmetic with the axes known at compile time; false, with nothing
 * written, for factors of another pattern. */
bool apply_roraz_chain(int rot_order, const Factor *f, int n, const kl_cs_state *in,
                       kl_cs_state *out);

/* Writes R and, by order, dR and d2R into the record; order field = order,
 * dimension 3; matrices above the order are left untouched. */
void store(int order, const RotDeriv &r, kl_rotation *out);

/* The three angles of the model's nutation function (eqeq, deps, dpsi sin eps0,
 * rad) up to order; false when no model id could be obtained. */
bool model_nutation(kl_model_id *model_id, int order, const kl_cs_time *t, kl_angle e[3]);

/* The rotations built from angles already computed, so that one call of the
 * frame engine evaluates each series once: nutation Z(-e1) X(-e2) Y(e3) from
 * the three nutation angles (rad); Z(angle) from an angle, rate and
 * acceleration in degrees. */
RotDeriv nutation_rotation(int order, const kl_angle e[3]);
RotDeriv z_rotation_deg(int order, double angle, double rate, double acc);
/* Apparent sidereal angle (deg, deg/s, deg/s^2) at d days since 2000-01-01 00:00
 * from the model's Roraz block and the equation of the equinoxes (rad). */
kl_angle sidereal_angle(int order, const double c[], double d, const kl_angle &eqeq);
/* LIF angle g - (g0 + reference) (deg, not reduced) with the rates of g. */
kl_angle lif_angle(const kl_angle &g0, const kl_angle &g, double ref_angle);

/* The factors Z(-e1) X(-e2) Y(e3) of the nutation rotation (angles in rad). */
void nutation_factors(const kl_angle e[3], Factor f[3]);

/* IAU 1976 precession GEO_MEAN_2000 -> MEAN_DATE up to order, and its three
 * factors Z(-z) Y(theta) Z(-zeta) with their rates and accelerations. */
RotDeriv precession_rotation(int order, const kl_cs_time *t);
void precession_factors(const kl_cs_time *t, Factor f[3]);
/* The pole (x, y, rad) at a UT1 time, R = Y(-x) X(-y); 0, or -1 after its
 * error of function ID 174 in err. */
long polar_pole(kl_time_id *time_id, const kl_cs_time *t, double *x, double *y, kl_err_struct *err);

/* The order a rotation function honours: 1 and 2 as given, anything else 0. */
inline int clamp_order(int order) {
    return (order == 1 || order == 2) ? order : 0;
}

} // namespace kelvo::frames

#endif
