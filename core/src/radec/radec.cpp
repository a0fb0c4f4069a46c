/*
 * Right ascension, declination, parallax and their rates from a cartesian
 * position and velocity, and back: spherical coordinates about the frame's
 * origin, with the distance carried as the parallax of one astronomical unit
 * (the model's) and the rates per century.
 */
#include "kelvo_lib_radec.h"

#include "kl_math.h"
#include "kl_model.h"
#include "kl_run.h"
#include "radec/radec_ids.h"
#include "kl_args.h"

#include <cmath>

namespace kelvo::kl {
namespace {

constexpr double kCentury = 3155814976.32; /* s, the century of the rates */

/* Whether the frame is one whose directions these functions describe: the
 * mean and true equatorial frames, B1950 and galactic. */
bool frame_allowed(long frame) {
    switch (frame) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
        return true;
    default:
        return false;
    }
}

/* The checks common to both directions, in their order; -1 when none fails. */
template <class Codes> long first_refusal(long mode, long frame) {
    if (frame == 10 && mode == 2) return Codes::kGalacticRates;
    if (mode != 1 && mode != 2) return Codes::kWrongMode;
    if (!frame_allowed(frame)) return Codes::kWrongFrame;
    return -1;
}

/* The astronomical unit of the caller's model (km), a default model standing
 * in for one that is not initialised; false when no model could be had. */
bool model_au_km(const kl_model_id *model_id, double *au_km) {
    kelvo::LocalModel model(model_id);
    const kl_model_constants *c = model.slot<kl_model_constants>(KL_MODEL_CONSTANTS);
    if (!c) return false;
    *au_km = c->au_km;
    return true;
}

struct Radec {
    double ra, dec, ra_rate, dec_rate, range_rate, parallax;
};

Radec to_radec(long mode, const double p[3], const double v[3], double au_km) {
    Radec o{};
    const double rho = std::sqrt(p[0] * p[0] + p[1] * p[1]);
    const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    o.ra = KL_to_2pi(std::atan2(p[1], p[0]));
    if (rho == 0.0)
        o.dec = p[2] > 0.0 ? KL_PI / 2.0 : -KL_PI / 2.0;
    else
        o.dec = std::atan(p[2] / rho);
    o.parallax = au_km * 1000.0 / r;
    if (mode == 2) {
        const double sa = std::sin(o.ra), ca = std::cos(o.ra);
        const double sd = std::sin(o.dec), cd = std::cos(o.dec);
        o.ra_rate = (-v[0] * sa + v[1] * ca) / r * kCentury;
        o.dec_rate = (-v[0] * sd * ca - v[1] * sd * sa + v[2] * cd) / r * kCentury;
        o.range_rate = (v[0] * cd * ca + v[1] * cd * sa + v[2] * sd) * 0.001 * kCentury / au_km;
    }
    return o;
}

void to_cart(long mode, const Radec &in, double au_km, double p[3], double v[3]) {
    const double au_m = au_km * 1000.0;
    const double r = au_m / in.parallax;
    const double sa = std::sin(in.ra), ca = std::cos(in.ra);
    const double sd = std::sin(in.dec), cd = std::cos(in.dec);
    const double u[3] = {cd * ca, cd * sa, sd};
    for (int i = 0; i < 3; ++i)
        p[i] = r * u[i];
    if (mode == 2) {
        const double rdot = in.range_rate * au_m / kCentury;
        const double east = in.ra_rate * r / kCentury;   /* m/s along (-sin a, cos a, 0) */
        const double north = in.dec_rate * r / kCentury; /* m/s towards the pole */
        v[0] = rdot * u[0] - east * sa - north * sd * ca;
        v[1] = rdot * u[1] + east * ca - north * sd * sa;
        v[2] = rdot * u[2] + north * cd;
    }
}

} // namespace
} // namespace kelvo::kl

using namespace kelvo::kl;

extern "C" {

long kl_cart_to_radec(kl_model_id *model_id, long *mode, long *frame, double pos[3], double vel[3],
                      double *ra, double *dec, double *ra_rate, double *dec_rate,
                      double *range_rate, double *parallax, long ierr[1]) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(cart_to_radec::kId, &err, ierr, 1, &ctx);
    if (KL_Any_null({ra, dec, ra_rate, dec_rate, range_rate, parallax}))
        return KL_Store_function_error(&ctx, cart_to_radec::kWrongMode, nullptr);
    *ra = *dec = *ra_rate = *dec_rate = *range_rate = *parallax = 0.0;
    double au_km;
    if (!model_au_km(model_id, &au_km)) return -1;
    if (!mode) return KL_Store_function_error(&ctx, cart_to_radec::kWrongMode, nullptr);
    if (!frame) return KL_Store_function_error(&ctx, cart_to_radec::kWrongFrame, nullptr);
    const long refused = first_refusal<cart_to_radec::Code>(*mode, *frame);
    if (refused >= 0) return KL_Store_function_error(&ctx, refused, nullptr);
    /* A missing or non-finite state has no place: refused as the origin. */
    if (!pos || !KL_All_finite(pos, 3) || (*mode == 2 && (!vel || !KL_All_finite(vel, 3))))
        return KL_Store_function_error(&ctx, cart_to_radec::kAtOrigin, nullptr);
    if (pos[0] == 0.0 && pos[1] == 0.0 && pos[2] == 0.0)
        return KL_Store_function_error(&ctx, cart_to_radec::kAtOrigin, nullptr);
    const Radec o = to_radec(*mode, pos, vel, au_km);
    *ra = o.ra;
    *dec = o.dec;
    *ra_rate = o.ra_rate;
    *dec_rate = o.dec_rate;
    *range_rate = o.range_rate;
    *parallax = o.parallax;
    return 0;
}

long kl_radec_to_cart(kl_model_id *model_id, long *mode, long *frame, double *ra, double *dec,
                      double *ra_rate, double *dec_rate, double *range_rate, double *parallax,
                      double pos[3], double vel[3], long ierr[1]) {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(radec_to_cart::kId, &err, ierr, 1, &ctx);
    if (!pos || !vel) return KL_Store_function_error(&ctx, radec_to_cart::kWrongMode, nullptr);
    for (int i = 0; i < 3; ++i)
        pos[i] = vel[i] = 0.0;
    double au_km;
    if (!model_au_km(model_id, &au_km)) return -1;
    if (!mode) return KL_Store_function_error(&ctx, radec_to_cart::kWrongMode, nullptr);
    if (!frame) return KL_Store_function_error(&ctx, radec_to_cart::kWrongFrame, nullptr);
    const long refused = first_refusal<radec_to_cart::Code>(*mode, *frame);
    if (refused >= 0) return KL_Store_function_error(&ctx, refused, nullptr);
    /* A missing or non-finite direction, parallax or rate is refused with the
     * parallax code, the one check of the values. */
    if (KL_Any_null({ra, dec, parallax}) || !KL_All_finite({ra, dec, parallax}) ||
        (*mode == 2 && (KL_Any_null({ra_rate, dec_rate, range_rate}) ||
                        !KL_All_finite({ra_rate, dec_rate, range_rate}))))
        return KL_Store_function_error(&ctx, radec_to_cart::kZeroParallax, nullptr);
    if (*parallax == 0.0)
        return KL_Store_function_error(&ctx, radec_to_cart::kZeroParallax, nullptr);
    Radec in{*ra, *dec, 0.0, 0.0, 0.0, *parallax};
    if (*mode == 2) {
        in.ra_rate = *ra_rate;
        in.dec_rate = *dec_rate;
        in.range_rate = *range_rate;
    }
    to_cart(*mode, in, au_km, pos, vel);
    return 0;
}

long kl_cart_to_radec_run(long *run_id, long *mode, long *frame, double pos[3], double vel[3],
                          double *ra, double *dec, double *ra_rate, double *dec_rate,
                          double *range_rate, double *parallax, long ierr[1]) {
    if (!run_id || kl_run_init_status(run_id) != 1) return -1;
    kl_model_id model{kl_run_id_array[*run_id]->model_id};
    return kl_cart_to_radec(&model, mode, frame, pos, vel, ra, dec, ra_rate, dec_rate, range_rate,
                            parallax, ierr);
}

long kl_radec_to_cart_run(long *run_id, long *mode, long *frame, double *ra, double *dec,
                          double *ra_rate, double *dec_rate, double *range_rate, double *parallax,
                          double pos[3], double vel[3], long ierr[1]) {
    if (!run_id || kl_run_init_status(run_id) != 1) return -1;
    kl_model_id model{kl_run_id_array[*run_id]->model_id};
    return kl_radec_to_cart(&model, mode, frame, ra, dec, ra_rate, dec_rate, range_rate, parallax,
                            pos, vel, ierr);
}

} // extern "C"
