/*
 * Spherical-harmonic gravity as a Cowell force model: the field is evaluated
 * in the Roraz-fixed frame and its acceleration rotated back to the mean-of-2000
 * frame of the integration. km, km/s^2 and days since 2000 outside; the frame
 * changes work in metres.
 */
#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "ko_cowell.h"

#include <cmath>

namespace {

constexpr const char *kName = "KO_cow_gravity";

/* A vector from one geocentric frame to the other, as a position (mode 1, no
 * velocity terms); only an error of the frame change fails, not a warning. */
bool rotate(kl_model_id *model_id, kl_time_id *time_id, long from, long to, long time_ref,
            double time, double in[3], double out[3]) {
    long mode = 1, cs_in = from, cs_out = to, ref = time_ref;
    double t = time;
    return kl_change_cart_cs(model_id, time_id, &mode, &cs_in, &cs_out, &ref, &t, in, nullptr,
                             nullptr, out, nullptr, nullptr) >= 0;
}

} // namespace

extern "C" long KO_cow_gravity(kl_model_id *model_id, kl_time_id *time_id, long time_ref,
                               double time, long degree, long order, ko_gravity_model *model,
                               const double pos[3], double radius, double gm, double acc[3]) {
    if (!pos || !acc || KO_GRA_check_index(model, degree, order) != 0)
        return KO_cow_fail(kName, "Gravity model not loaded for this degree and order");
    double p[3] = {pos[0] * 1000.0, pos[1] * 1000.0, pos[2] * 1000.0}, fixed[3];
    if (!rotate(model_id, time_id, GEO_MEAN_2000, RORAZ_FIXED, time_ref, time, p, fixed))
        return KO_cow_fail(kName, "Error calling to kl_change_cart_cs function");
    for (double &c : fixed)
        c /= 1000.0;
    const double r = std::sqrt(pos[0] * pos[0] + pos[1] * pos[1] + pos[2] * pos[2]);
    if (radius >= r) KO_cow_fail(kName, "Distance to body centre is less than equatorial radius");
    double a_fixed[3], a[3];
    if (KO_GRA_acceleration(model, degree, order, fixed, radius, gm, a_fixed) != 0)
        return KO_cow_fail(kName, "Main computation loop returned error");
    if (!rotate(model_id, time_id, RORAZ_FIXED, GEO_MEAN_2000, time_ref, time, a_fixed, a))
        return KO_cow_fail(kName, "Error calling to kl_change_cart_cs function");
    for (int k = 0; k < 3; ++k)
        acc[k] = a[k] / 1000.0;
    return 0;
}
