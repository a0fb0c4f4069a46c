/* The public conversions as the orbit-information computations use them. */
#include "info/info_steps.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_kepl.h"
#include "kelvo_lib_radec.h"
#include "kl_math.h"

namespace kelvo::ko::info {

// Acceleration is not carried along: a zero vector goes in and the converted one is dropped. A
// status of 0 or more counts as success, so a positive status does not fail the step.
bool change_frame(kl_model_id *model, kl_time_id *time_id, long from, long to, long time_ref,
                  double time, const double pos[3], const double vel[3], double pos_out[3],
                  double vel_out[3]) {
    long mode = 2;
    // Working on copies means that the outputs may be the same arrays as the inputs.
    double p[3] = {pos[0], pos[1], pos[2]}, v[3] = {vel[0], vel[1], vel[2]};
    double acc_in[3] = {0.0, 0.0, 0.0}, acc_out[3];
    return kl_change_cart_cs(model, time_id, &mode, &from, &to, &time_ref, &time, p, v, acc_in,
                             pos_out, vel_out, acc_out) >= 0;
}

// The conversion delivers radians, which are turned into degrees here. On failure *ra keeps its
// old value.
bool right_ascension(kl_model_id *model, long frame, const double pos[3], const double vel[3],
                     double *ra) {
    long mode = 2, ierr[1];
    double p[3] = {pos[0], pos[1], pos[2]}, v[3] = {vel[0], vel[1], vel[2]};
    double r = 0.0, dec, ra_rate, dec_rate, range_rate, parallax;
    if (kl_cart_to_radec(model, &mode, &frame, p, v, &r, &dec, &ra_rate, &dec_rate, &range_rate,
                         &parallax, ierr) < 0)
        return false;
    *ra = r * KL_RAD2DEG;
    return true;
}

bool elements(kl_model_id *model, long mode, const double pos[3], const double vel[3],
              double kepl[6]) {
    long ierr[1];
    double p[3] = {pos[0], pos[1], pos[2]}, v[3] = {vel[0], vel[1], vel[2]};
    return kl_cart_to_kepl(model, p, v, &mode, kepl, ierr) >= 0;
}

// Unlike the right ascension, the longitude is passed on without a unit factor. No velocity is
// given and no rates are asked for, hence the null pointers; *lon is written only on success.
bool longitude(kl_model_id *model, long mode, const double pos[3], double *lon) {
    double p[3] = {pos[0], pos[1], pos[2]}, l = 0.0, lat, alt;
    if (kl_cart_to_geod(model, &mode, p, nullptr, &l, &lat, &alt, nullptr, nullptr, nullptr) < 0)
        return false;
    *lon = l;
    return true;
}

} // namespace kelvo::ko::info
