/*
 * Roraz orientation: rotations with their first and second time derivatives
 * (IAU 1976 precession, nine-term IAU 1980 nutation, IAU 1982 sidereal time,
 * equation of the equinoxes, polar motion, the LIF rotation), the elementary
 * frame rotations about X, Y, Z and the rotation of a state.
 *
 * Rotations are frame rotations: v_target = R v_source; about Z by a the rows
 * are (c, s, 0), (-s, c, 0), (0, 0, 1). Matrices are 1-based (kl_records.h),
 * derivatives per second and per second squared. Functions that take a model
 * id use a temporary default model when the handle holds none.
 */
#ifndef KL_FRAMES_H
#define KL_FRAMES_H

#include "kelvo_lib_frames.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kl_err.h"
#include "kl_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A rotation with derivatives: order 0, 1 or 2, dimension 3, and three
 * caller-owned 1-based 3x3 matrices R, dR/dt, d2R/dt2. */
typedef struct {
    int order;
    int dim;
    double **rot;
    double **rot_rate;
    double **rot_acc;
} kl_rotation;

/* An angle with its rate and acceleration, in the units its producer states. */
typedef struct {
    int order;
    double angle;
    double rate;
    double acc;
} kl_angle;

/* Days since 2000-01-01 00:00 of a frame time in its own scale; NaN for a
 * format other than 1, 2, 3. */
double KL_Cs_time_days(const kl_cs_time *t);

/* Elementary frame rotations by a (rad); the rate builders take the angle's
 * rate w (rad/s), the acceleration builders also its acceleration q (rad/s^2).
 * Every element of the 1-based matrix is written. */
void KL_Rot_X(double a, double **m);
void KL_Rot_Y(double a, double **m);
void KL_Rot_Z(double a, double **m);
void KL_Rot_X_Rate(double a, double w, double **m);
void KL_Rot_Y_Rate(double a, double w, double **m);
void KL_Rot_Z_Rate(double a, double w, double **m);
void KL_Rot_X_Acc(double a, double w, double q, double **m);
void KL_Rot_Y_Acc(double a, double w, double q, double **m);
void KL_Rot_Z_Acc(double a, double w, double q, double **m);

/* Nutation MEAN_DATE -> TRUE_DATE through the model's nutation function.
 * 0, or -1 when no model id could be obtained (output untouched). */
long KL_Nutation_Rotation(kl_model_id *model_id, int order, const kl_cs_time *t, kl_rotation *out);
/* Greenwich apparent sidereal angle in [0, 360) deg, rate deg/s, acceleration
 * deg/s^2: the model's mean sidereal polynomial plus the equation of the
 * equinoxes. 0, or -1 when no model id could be obtained. */
long KL_Sidereal_Angle(kl_model_id *model_id, int order, const kl_cs_time *t, kl_angle *out);
/* TRUE_DATE -> PSEUDO_RORAZ_FIXED: Z(apparent sidereal angle). Returns out, or
 * NULL when no model id could be obtained. */
kl_rotation *KL_Roraz_Rotation(kl_model_id *model_id, int order, const kl_cs_time *t,
                               kl_rotation *out);
/* Z(equation of the equinoxes), between TRUE_DATE and TEME. 0 or -1 as above. */
long KL_Equinox_Rotation(kl_model_id *model_id, int order, const kl_cs_time *t, kl_rotation *out);
/* PSEUDO_RORAZ_FIXED -> RORAZ_FIXED at a UT1 time, pole from the time id's
 * table (linear interpolation), held, or from the Bulletin A formula. Always
 * order 2 with zero dR and d2R. 0, or -1 (function ID 174) before the output
 * is touched. */
long KL_Polar_Motion_Rotation(kl_time_id *time_id, const kl_cs_time *t, kl_rotation *out,
                              kl_err_struct *err);
/* LIF -> RORAZ_FIXED: Z(g - (g0 + ref_angle)), g0 the sidereal angle at the
 * LIF epoch and g at the state's time (deg). 0 or -1 as above. */
long KL_Lif_Rotation(kl_model_id *model_id, int order, const kl_cs_time *lif_epoch,
                     const kl_cs_time *t, const double *ref_angle, kl_rotation *out);
/* out = rotation applied to in, at the lower of the two orders; in and out may
 * be the same record. The output frame is left to the caller. Returns out. */
kl_cs_state *KL_Rotate_State(const kl_cs_state *in, const kl_rotation *rot, kl_cs_state *out);

/* FK4 B1950 <-> FK5 J2000 catalogue conversion: right ascension and
 * declination (rad), their rates (rad per Julian century, the right-ascension
 * rate as d(ra)/dt), range rate (AU per century, AU of the model) and parallax
 * (rad) in, the same six out. 0. */
long KL_Fk4_to_fk5(kl_model_id *model_id, double ra, double dec, double ra_rate, double dec_rate,
                   double range_rate, double parallax, double *ra_out, double *dec_out,
                   double *ra_rate_out, double *dec_rate_out, double *range_rate_out,
                   double *parallax_out);
long KL_Fk5_to_fk4(kl_model_id *model_id, double ra, double dec, double ra_rate, double dec_rate,
                   double range_rate, double parallax, double *ra_out, double *dec_out,
                   double *ra_rate_out, double *dec_rate_out, double *range_rate_out,
                   double *parallax_out);

#ifdef __cplusplus
}

namespace kelvo {

/* A 1-based 3x3 matrix with its own storage; copies rebind their rows. */
struct Mat3 {
    double e[4][4] = {};
    double *row[4];
    Mat3() { bind(); }
    Mat3(const Mat3 &o) {
        copy(o);
        bind();
    }
    Mat3 &operator=(const Mat3 &o) {
        copy(o);
        return *this;
    }
    operator double **() { return row; }
    double &operator()(int i, int j) { return e[i][j]; }
    double operator()(int i, int j) const { return e[i][j]; }

private:
    void bind() {
        for (int i = 0; i < 4; ++i)
            row[i] = e[i];
    }
    void copy(const Mat3 &o) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                e[i][j] = o.e[i][j];
    }
};

/* A rotation record over three matrices of its own. */
struct Rotation {
    Mat3 r, dr, d2r;
    kl_rotation rec;
    Rotation() : rec{0, 3, r, dr, d2r} {}
    Rotation(const Rotation &o) : r(o.r), dr(o.dr), d2r(o.d2r), rec{o.rec.order, 3, r, dr, d2r} {}
    Rotation &operator=(const Rotation &o) {
        r = o.r;
        dr = o.dr;
        d2r = o.d2r;
        rec.order = o.rec.order;
        return *this;
    }
    kl_rotation *get() { return &rec; }
};

} // namespace kelvo
#endif

#endif
