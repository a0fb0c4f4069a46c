/* Keplerian elements to and from a cartesian state, and the J2 acceleration
 * that completes the state's second derivative. */
#include "kepl/kepl_ids.h"
#include "kepl/kepl_kernels.h"
#include "kl_math.h"

#include <cmath>

namespace kelvo::kl::kepl {

// Two conversions run in opposite directions. kep_car solves Kepler's equation, lets
// elements_to_state place position and velocity on the unit vectors of orbit_frame, and then
// projects the result of j2_acc onto the same vectors. car_kep leaves the work to
// state_to_elements, which only records failures and special cases, and turns that record into
// error codes. The state vectors of kep_car, car_kep and state_to_elements are indexed from 1,
// those of elements_to_state and OrbitFrame from 0, so copies between them shift the index.
OrbitFrame orbit_frame(double u, double raan, double inc) {
    const double cu = std::cos(u), su = std::sin(u);
    const double co = std::cos(raan), so = std::sin(raan);
    const double ci = std::cos(inc), si = std::sin(inc);
    return OrbitFrame{{cu * co - su * so * ci, cu * so + su * co * ci, su * si},
                      {-su * co - cu * so * ci, -su * so + cu * co * ci, cu * si},
                      {so * si, -co * si, ci}};
}

/* Conic in the orbit plane, r = p / (1 + e cos nu), with the flight-path
 * velocity sqrt(GM/p) (e sin nu, 1 + e cos nu) in the radial and along-track
 * axes (Vallado, algorithm 10). */
bool elements_to_state(double gm, double a, double e, double i, double raan, double w, double nu,
                       double pos[3], double vel[3], double *radius, OrbitFrame *frame) {
    const double u = KL_to_2pi((w + nu) * KL_DEG2RAD);
    const double nu_rad = nu * KL_DEG2RAD;
    *frame = orbit_frame(u, raan * KL_DEG2RAD, i * KL_DEG2RAD);
    const double p = a * (1.0 - e * e);
    // With a = 10000 km, e = 0.1 and nu = 0, p is 9900 km and r is 9000 km, the perigee distance a
    // (1 - e).
    const double r = p / (1.0 + e * std::cos(nu_rad));
    *radius = r;
    for (int k = 0; k < 3; ++k)
        pos[k] = r * frame->r[k];
    const double gm_p = gm / p;
    if (gm_p < 0.0) return false;
    const double vr = std::sqrt(gm_p) * e * std::sin(nu_rad);
    const double vs = std::sqrt(gm_p) * (1.0 + e * std::cos(nu_rad));
    for (int k = 0; k < 3; ++k)
        vel[k] = vr * frame->r[k] + vs * frame->s[k];
    return true;
}

namespace {

/* Angle of a position in the orbit plane counted from the node, or, where the
 * node is undefined (an equatorial orbit), from the x axis: forwards for a
 * prograde orbit, backwards for a retrograde one, as the elements-to-state
 * direction builds it with raan = 0. */
double in_plane_angle(const double *x, const double *h, bool equatorial, double inc) {
    if (equatorial) {
        const double lon = std::atan2(x[2], x[1]);
        // At inclination 180 and raan 0 the radial vector is (cos u, -sin u, 0), so a position on
        // the +y axis has longitude 90 but angle -90, which callers fold to 270.
        return inc < 90.0 ? lon : -lon;
    }
    // The arguments equal sin(i) sin(u) and sin(i) cos(u) times the radius; sin(i) is positive
    // here, so it cancels without changing the quadrant.
    return std::atan2(x[3], x[2] * h[1] - x[1] * h[2]);
}

/* The orbit plane: inclination and node of the unit angular momentum h. */
void orbit_plane(const double *h, CarKepResult *out) {
    const double s = std::sqrt(h[1] * h[1] + h[2] * h[2]);
    // s is the sine of the inclination. Near zero the node has no direction, so it is set to 0 and
    // the sign of h[3] tells 0 from 180 degrees.
    if (s < 1e-15) {
        out->equatorial = true;
        out->elements[2] = h[3] > 0.0 ? 0.0 : 180.0;
        out->elements[3] = 0.0;
    } else {
        out->elements[2] = KL_degatan2(s, h[3]); /* in (0, 180): s > 0 */
        out->elements[3] = deg_360(std::atan2(h[1], -h[2]));
    }
}

} // namespace

/* Elements from r, v in units of the model radius, a from the vis-viva
 * equation, e and E from e cos E = 1 - r/a and e sin E = r.v / sqrt(mu a)
 * (Vallado, algorithm 9, in its eccentric-anomaly form). */
CarKepResult state_to_elements(const Consts &c, const double *pos, const double *vel,
                               bool strict_e2) {
    CarKepResult out;
    // Lengths are divided by the radius but seconds are kept, so GM is divided by the radius
    // cubed.
    const double mu = c.gm / (c.radius * c.radius * c.radius);
    if (mu < 0.0) return out.fail = CarKepFail::kMuNegative, out;
    double x[4], v[4], h[4];
    for (int k = 1; k <= 3; ++k) {
        x[k] = pos[k] / c.radius;
        v[k] = vel[k] / c.radius;
    }
    const double r = KL_dvmag(x, 3);
    const double speed = KL_dvmag(v, 3);
    if (r < 1e-15) return out.fail = CarKepFail::kZeroRadius, out;
    if (speed < 1e-15) return out.fail = CarKepFail::kZeroSpeed, out;
    const double inv_a = 2.0 / r - speed * speed / mu;
    // At escape speed speed^2 = 2 mu / r and inv_a is 0, so parabolic and hyperbolic states stop
    // here and a is positive from here on.
    if (inv_a < 1e-15) return out.fail = CarKepFail::kSmaUndefined, out;
    const double a = 1.0 / inv_a;

    KL_threedim_dvmult(x, v, h);
    KL_dvnorm(h, 3);
    // This runs before the eccentricity test so that the equatorial flag is already set if that
    // test fails; car_kep reports it first.
    orbit_plane(h, &out);
    const double inc = out.elements[2];

    const double xv = KL_dvdot(x, 3, v);
    double e2 = (1.0 - r / a) * (1.0 - r / a) + xv * xv / (mu * a);
    if (e2 < (strict_e2 ? 0.0 : -1e-15)) return out.fail = CarKepFail::kNegativeE2, out;
    if (e2 < 0.0) e2 = 0.0;
    double e = std::sqrt(e2);
    double w = 0.0, m = 0.0;
    // A circular orbit has no perigee: w stays 0 and m takes the whole angle from the node. The
    // branch also keeps the divisions by e below away from zero.
    if (e < 1e-15) {
        out.circular = true;
        e = 0.0;
        m = deg_360(in_plane_angle(x, h, out.equatorial, inc));
    } else {
        const double E = std::atan2(xv / (e * std::sqrt(mu * a)), (1.0 - r / a) / e);
        // Going from E to m needs no iteration. For e = 0.5 and E = 90 degrees, m is 90 - 28.65 =
        // 61.35 and nu below is 120.
        m = deg_360(E - e * std::sin(E));
        const double nu = deg_360(
            std::atan2(a * std::sqrt(1.0 - e * e) * std::sin(E) / r, a * (std::cos(E) - e) / r));
        // With both atan2 arguments zero the position gives no angle from the node, so w keeps its
        // 0.
        const bool no_direction =
            !out.equatorial && x[2] * h[1] - x[1] * h[2] == 0.0 && x[3] == 0.0;
        // deg_360 takes radians, so nu is converted back first. An angle of 30 degrees with nu =
        // 50 gives -20, stored as 340.
        if (!no_direction) w = deg_360(in_plane_angle(x, h, out.equatorial, inc) - nu * KL_DEG2RAD);
    }
    out.elements[0] = a * c.radius;
    out.elements[1] = e;
    out.elements[4] = w;
    out.elements[5] = m;
    return out;
}

long j2_acc(const Consts &c, double r, double i, double u, double *acc, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(j2_acc::kId, err, nullptr, 0, &ctx);
    if (r < 1e-15) return KL_Store_function_error(&ctx, j2_acc::kZeroRadius, nullptr);
    const double q = c.radius / r;
    const double k = 1.5 * (c.gm / (r * r)) * c.j2 * q * q;
    const double si = KL_degsin(i);
    const double su = KL_degsin(u);
    // The components are along the orbit normal, against the motion, and radially outward. Over
    // the pole (i = u = 90) acc[3] is +2k, outward; at the node it is -k, inward.
    acc[1] = -k * KL_degsin(2.0 * i) * su;
    acc[2] = k * si * si * KL_degsin(2.0 * u);
    acc[3] = -k * (1.0 - 3.0 * si * si * su * su);
    return 0;
}

long kep_car(const Consts &c, kl_kepl_elements *kepl, double *pos, double *vel, double *acc,
             kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(kep_car::kId, err, nullptr, 0, &ctx);
    if (kepl->a < 1e-15) return KL_Store_function_error(&ctx, kep_car::kSmaNotPositive, nullptr);
    if (kepl->e < -1e-15) return KL_Store_function_error(&ctx, kep_car::kEccNegative, nullptr);
    // Rounding noise such as -1e-16 is cleared in the caller's own elements, not in a copy.
    if (kepl->e < 0.0) kepl->e = 0.0;
    if (1.0 - kepl->e < 1e-15)
        return KL_Store_function_error(&ctx, kep_car::kEccNotElliptic, nullptr);

    long status = 0;
    double nu = 0.0, E = 0.0;
    kl_err_struct local;
    // Non-convergence is only a warning: the work goes on with the nu obtained, and the status is
    // returned at the end. The residual has to be read now, because j2_acc is handed the same
    // local structure later.
    if (KL_Kepler(kepl->m, kepl->e, &nu, &E, &local) > 0) {
        const double residual = kepler_residual(&local);
        status = KL_Store_function_error(&ctx, kep_car::kKeplerNotConverged, &residual);
    }
    double p0[3], v0[3], r = 0.0;
    OrbitFrame f;
    const bool root_ok =
        elements_to_state(c.gm, kepl->a, kepl->e, kepl->i, kepl->raan, kepl->w, nu, p0, v0, &r, &f);
    // The position is copied before the root is checked, so the caller gets it even when the
    // velocity fails.
    for (int k = 0; k < 3; ++k)
        pos[k + 1] = p0[k];
    if (!root_ok) return KL_Store_function_error(&ctx, kep_car::kNegativeRoot, nullptr);
    for (int k = 0; k < 3; ++k)
        vel[k + 1] = v0[k];

    double j2[4];
    if (j2_acc(c, r, kepl->i, kepl->w + nu, j2, &local) < 0)
        return KL_Store_function_error(&ctx, kep_car::kJ2AccFailed, nullptr);
    const double radial = -c.gm / (r * r) + j2[3];
    // j2[2] points against the motion, hence the minus sign on the along-track vector.
    for (int k = 0; k < 3; ++k)
        acc[k + 1] = radial * f.r[k] - j2[2] * f.s[k] + j2[1] * f.w[k];
    return status;
}

long car_kep(const Consts &c, const double *pos, const double *vel, int32_t frame,
             kl_kepl_elements *out, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(car_kep::kId, err, nullptr, 0, &ctx);
    const CarKepResult res = state_to_elements(c, pos, vel, false);
    switch (res.fail) {
    case CarKepFail::kMuNegative:
        return KL_Store_function_error(&ctx, car_kep::kMuNegative, nullptr);
    case CarKepFail::kZeroRadius:
        return KL_Store_function_error(&ctx, car_kep::kZeroRadius, nullptr);
    case CarKepFail::kZeroSpeed:
        return KL_Store_function_error(&ctx, car_kep::kZeroSpeed, nullptr);
    case CarKepFail::kSmaUndefined:
        return KL_Store_function_error(&ctx, car_kep::kSmaUndefined, nullptr);
    // kNegativeE2 passes through here on purpose, so that the equatorial warning is stored before
    // that error.
    default:
        break;
    }
    long status = 0;
    if (res.equatorial) status = KL_Store_function_error(&ctx, car_kep::kEquatorial, nullptr);
    if (res.fail == CarKepFail::kNegativeE2)
        return KL_Store_function_error(&ctx, car_kep::kNegativeRoot, nullptr);
    // If the orbit is both equatorial and circular, both warnings are stored but the circular one
    // is the status returned.
    if (res.circular) status = KL_Store_function_error(&ctx, car_kep::kCircular, nullptr);
    KL_Set_kepl_elements(0, frame, res.elements, out);
    return status;
}

} // namespace kelvo::kl::kepl
