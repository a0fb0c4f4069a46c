/*
 * Third-body attraction and solar radiation pressure of the Cowell
 * propagator. The bodies come from the core library's ephemerides in the
 * Roraz-fixed frame (m) and are turned into the integration frame, the
 * geocentric mean of 2000 (km). See Montenbruck and Gill, Satellite Orbits,
 * sections 3.3 and 3.4.
 */
#include "ko_cowell_forces.h"

#include "kelvo_lib_celestial.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"

#include <cmath>

namespace {

// Computes two perturbing accelerations in km/s^2: the pull of other bodies and the push of
// sunlight. KO_cow_thirdbody and KO_cow_srp fetch positions through body_position and hand plain
// vectors to KO_GRA_thirdBody and KO_srp_refSurf, which do the arithmetic and need no ephemeris.
// Those two return -1 without a message; the callers report it. A failed position comes back as a
// BodyFailure, which body_failure turns into a message under the caller's name.
constexpr const char *kThirdBodyName = "KO_cow_thirdbody";
constexpr const char *kSrpName = "KO_cow_srp";
constexpr double kSpeedOfLight = 299792458.0; /* m/s */

// Names the step that failed, so that body_position need not know which function it is working
// for.
enum class BodyFailure { none, moon, sun, planet, frame };

/* Geocentric position (km, mean of 2000) of body index (0 Sun, 10 Moon, any
 * other the planet of that number) at time; any nonzero status of the
 * ephemeris or of the frame change, a warning included, is a failure. */
BodyFailure body_position(kl_model_id *model_id, kl_time_id *time_id, int32_t index, long time_ref,
                          double time, double s[3]) {
    long ierr[1] = {0};
    double pos[3], vel[3];
    long ref = time_ref;
    double t = time;
    if (index == KO_COW_MOON) {
        if (kl_moon(model_id, time_id, &ref, &t, pos, vel, ierr) != 0) return BodyFailure::moon;
    } else if (index == KO_COW_SUN) {
        if (kl_sun(model_id, time_id, &ref, &t, pos, vel, ierr) != 0) return BodyFailure::sun;
    } else {
        long planet = index;
        if (kl_planet(model_id, time_id, &planet, &ref, &t, pos, vel, ierr) != 0)
            return BodyFailure::planet;
    }
    // Mode 2 goes with position and velocity, so both are passed, though only the position is
    // kept.
    long mode = 2;
    long cs_in = RORAZ_FIXED;
    long cs_out = GEO_MEAN_2000;
    double pos_out[3], vel_out[3];
    if (kl_change_cart_cs(model_id, time_id, &mode, &cs_in, &cs_out, &ref, &t, pos, vel, nullptr,
                          pos_out, vel_out, nullptr) != 0)
        return BodyFailure::frame;
    for (int i = 0; i < 3; ++i)
        s[i] = pos_out[i] / 1000.0;
    return BodyFailure::none;
}

// Call this only after a failure: none would fall into the default branch and be reported as a
// frame error. The frame text is a parameter because the callers word it differently.
long body_failure(const char *function, BodyFailure f, const char *frame_text) {
    switch (f) {
    case BodyFailure::moon:
        return KO_cow_fail(function, "Error calling kl_moon function");
    case BodyFailure::sun:
        return KO_cow_fail(function, "Error calling kl_sun function");
    case BodyFailure::planet:
        return KO_cow_fail(function, "Error calling kl_planet function");
    default:
        return KO_cow_fail(function, frame_text);
    }
}

double norm(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

bool finite3(const double v[3]) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

} // namespace

extern "C" {

// The frame moves with the central body, which the third body also attracts, so that pull is
// subtracted. With r = (1,0,0), s = (2,0,0) and gm = 4 the result is 4 * (1/1 - 2/8) = 3 along x.
// At r = 0 the two terms cancel. Lengths in km need gm in km^3/s^2.
long KO_GRA_thirdBody(const double r[3], const double s[3], double gm, double acc[3]) {
    const double d[3] = {s[0] - r[0], s[1] - r[1], s[2] - r[2]};
    const double dn = norm(d);
    const double sn = norm(s);
    // Refuses a satellite at the body's centre and a body at the origin, both of which would
    // divide by zero. NaN distances fail the same comparisons.
    if (!(dn > 0.0) || !(sn > 0.0) || !std::isfinite(gm)) return -1;
    const double d3 = dn * dn * dn;
    const double s3 = sn * sn * sn;
    for (int i = 0; i < 3; ++i)
        acc[i] = gm * (d[i] / d3 - s[i] / s3);
    return 0;
}

// gm[b] belongs to bodies[b], so the two arrays must keep the same order. A count of zero is
// valid, even with null arrays, and gives zero acceleration.
long KO_cow_thirdbody(kl_model_id *model_id, kl_time_id *time_id, int32_t body_count,
                      const int32_t *bodies, const double *gm, long time_ref, double time,
                      const double pos[3], double acc[3]) {
    if (!pos || !acc || (body_count > 0 && (!bodies || !gm)) || !finite3(pos))
        return KO_cow_fail(kThirdBodyName, "Invalid input");
    // Summing in a local array leaves acc untouched until every body has succeeded.
    double sum[3] = {0.0, 0.0, 0.0};
    for (int32_t b = 0; b < body_count; ++b) {
        double s[3], a[3];
        const BodyFailure f = body_position(model_id, time_id, bodies[b], time_ref, time, s);
        if (f != BodyFailure::none)
            return body_failure(kThirdBodyName, f,
                                "Error transforming coordinates to MEE2000 (Mean of Date)");
        if (KO_GRA_thirdBody(pos, s, gm[b], a) != 0)
            return KO_cow_fail(kThirdBodyName, "Error while computing third body perturbations");
        for (int i = 0; i < 3; ++i)
            sum[i] += a[i];
    }
    for (int i = 0; i < 3; ++i)
        acc[i] = sum[i];
    return 0;
}

// Both sun and pos are measured from the central body, in the same unit as radius. The vector u
// runs from the Sun to the satellite, so a positive coefficient pushes away from the Sun.
long KO_srp_refSurf(double flux, double mass, double area, double coef, const double sun[3],
                    const double pos[3], double radius, double acc[3]) {
    const double sn = norm(sun);
    const double u[3] = {pos[0] - sun[0], pos[1] - sun[1], pos[2] - sun[2]};
    const double un = norm(u);
    if (!(mass > 0.0) || !(sn > 0.0) || !(un > 0.0) || !std::isfinite(flux) ||
        !std::isfinite(area) || !std::isfinite(coef) || !std::isfinite(radius) || !finite3(pos))
        return -1;
    const double shat[3] = {sun[0] / sn, sun[1] / sn, sun[2] / sn};
    // h is the distance along the Sun direction, negative on the night side, and q the offset from
    // the shadow axis. With the Sun on +x and radius 6378 km, pos (-7000, 1000, 0) is dark, as
    // 1000 < 6378, while (-7000, 6500, 0) is lit. There is no partial shade.
    const double h = pos[0] * shat[0] + pos[1] * shat[1] + pos[2] * shat[2];
    const double q[3] = {pos[0] - h * shat[0], pos[1] - h * shat[1], pos[2] - h * shat[2]};
    if (h < 0.0 && q[0] * q[0] + q[1] * q[1] + q[2] * q[2] < radius * radius) {
        /* In the central body's cylindrical shadow. */
        acc[0] = acc[1] = acc[2] = 0.0;
        return 0;
    }
    /* Radiation pressure flux / c (Pa) on area / mass, m/s^2 to km/s^2. */
    const double k = 0.001 * (flux / kSpeedOfLight) * area * coef / mass;
    // A flux of 1500 W/m^2 on 10 m^2 with coefficient 1 and 1000 kg makes k about 5.0e-11 km/s^2.
    // Dividing u by its length leaves only the direction.
    for (int i = 0; i < 3; ++i)
        acc[i] = k * (u[i] / un);
    return 0;
}

long KO_cow_srp(kl_model_id *model_id, kl_time_id *time_id, const int32_t *central,
                const long *time_ref, const double *time, const double *radius, const double *mass,
                const double *area, const double *coef, const double pos[3], double acc[3]) {
    if (!central || !time_ref || !time || !radius || !mass || !area || !coef || !pos || !acc)
        return KO_cow_fail(kSrpName, "Invalid input");
    double gm[KO_COW_NUM_BODIES], rad[KO_COW_NUM_BODIES], flat[KO_COW_NUM_BODIES],
        j2[KO_COW_NUM_BODIES], dist[KO_COW_NUM_BODIES], solar_flux, au;
    // Only solar_flux and au are used below; the shadow radius is the caller's, not the one in
    // rad.
    KO_cow_constants(gm, rad, flat, j2, dist, &solar_flux, &au);
    /* The integration frame is centred on the Roraz: its position there is 0
     * (planet 3 of the ephemerides is the Roraz-Moon barycentre, 4,700 km off). */
    double c[3] = {0.0, 0.0, 0.0};
    if (*central != KO_COW_RORAZ) {
        const BodyFailure f = body_position(model_id, time_id, *central, *time_ref, *time, c);
        if (f != BodyFailure::none)
            return body_failure(kSrpName, f, "Error calling kl_change_cart_cs function");
    }
    double sun[3];
    const BodyFailure f = body_position(model_id, time_id, KO_COW_SUN, *time_ref, *time, sun);
    if (f != BodyFailure::none)
        return body_failure(kSrpName, f, "Error calling kl_change_cart_cs function");
    // Moves the Sun to the central body's origin, where pos is measured. Both the flux and the
    // shadow test depend on this.
    const double s[3] = {sun[0] - c[0], sun[1] - c[1], sun[2] - c[2]};
    // norm(s) is in km, so au must be too. The flux falls with the square of the distance: at 2 au
    // a quarter of solar_flux is left. It is taken at the central body, not at the satellite.
    const double d = norm(s) / au;
    const double flux = solar_flux / (d * d);
    if (KO_srp_refSurf(flux, *mass, *area, *coef, s, pos, *radius, acc) != 0)
        return KO_cow_fail(kSrpName, "Error while computing SRP perturbing acceleration");
    return 0;
}

} // extern "C"
