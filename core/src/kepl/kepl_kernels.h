/* Kernels of the Keplerian-element family on plain values: the KL_ functions
 * read the Roraz constants from the model id and call these. */
#ifndef KL_KEPL_KERNELS_H
#define KL_KEPL_KERNELS_H

#include "geodesy/geod_kernels.h"
#include "kl_kepl.h"
#include "kl_records.h"

namespace kelvo::kl::kepl {

/* The Roraz constants the element kernels use: reference radius of the gravity
 * field R (m), GM (m^3/s^2) and J2. */
struct Consts {
    double radius;
    double gm;
    double j2;
};

/* The constants of the Roraz block of the caller's model id, or of a default
 * model made and closed for the read when the handle holds none; false when
 * that default cannot be made. */
bool read_consts(const kl_model_id *model_id, Consts *out);

/* Radial, along-track and normal unit vectors of an orbit in the elements'
 * frame, 0-based, for argument of latitude u, node raan and inclination i (rad). */
struct OrbitFrame {
    double r[3];
    double s[3];
    double w[3];
};
OrbitFrame orbit_frame(double u, double raan, double inc);

/* Two-body position and velocity (0-based, m and m/s) from a, e, i, raan, w
 * and the true anomaly nu (deg). Writes pos and radius, then returns false
 * without writing vel when GM / p is negative. frame receives the unit vectors. */
bool elements_to_state(double gm, double a, double e, double i, double raan, double w, double nu,
                       double pos[3], double vel[3], double *radius, OrbitFrame *frame);

/* What the state-to-elements kernel found, in the order a caller reports it:
 * a failure up to the semi-major axis, the equatorial warning, a failure of the
 * eccentricity, the circular warning. */
enum class CarKepFail { kNone, kMuNegative, kZeroRadius, kZeroSpeed, kSmaUndefined, kNegativeE2 };

struct CarKepResult {
    CarKepFail fail = CarKepFail::kNone;
    bool equatorial = false;
    bool circular = false;
    double elements[6] = {0, 0, 0, 0, 0, 0}; /* a (m), e, i, raan, w, m (deg) */
};

/* Osculating elements of a position and velocity (1-based, m and m/s), worked
 * in units of the model radius. strict_e2: a negative e^2 is an error at once;
 * otherwise below -1e-15 only, and a smaller negative value is taken as 0. */
CarKepResult state_to_elements(const Consts &c, const double *pos, const double *vel,
                               bool strict_e2);

/* Fills the six element fields from values[0..5], leaving kind and frame. */
void set_values(const double *values, kl_kepl_elements *out);

/* An angle in radians as degrees in [0, 360), 360 itself folded to 0: the
 * geodetic family's helper. */
using kelvo::geod::deg_360;

/* The parameter of a KL_Kepler non-convergence warning in err (0 when absent). */
double kepler_residual(const kl_err_struct *err);

/* KL_Kep_Car on 1-based position, velocity and acceleration vectors. */
long kep_car(const Consts &c, kl_kepl_elements *kepl, double *pos, double *vel, double *acc,
             kl_err_struct *err);
/* KL_Car_Kep on 1-based position and velocity; out gets kind 0 and frame. */
long car_kep(const Consts &c, const double *pos, const double *vel, int32_t frame,
             kl_kepl_elements *out, kl_err_struct *err);
long j2_acc(const Consts &c, double r, double i, double u, double *acc, kl_err_struct *err);
long mean_to_osc(const Consts &c, const kl_kepl_elements *mean, kl_kepl_elements *corr,
                 kl_kepl_elements *osc, kl_err_struct *err);
long osc_to_mean(const Consts &c, const kl_kepl_elements *osc, kl_kepl_elements *mean,
                 kl_err_struct *err);

} // namespace kelvo::kl::kepl

#endif
