/*
 * Refracted altitude search: the look direction, in a plane through the
 * satellite, whose refracted ray has its tangent point at a given altitude.
 * Secant corrections of the look angle from the straight tangent direction.
 */
#include "kp_err.h"
#include "kp_raytrace.h"
#include "raytrace/raytrace_ids.h"

#include "kl_los.h"
#include "kl_math.h"
#include "kl_model.h"

#include <cmath>

namespace {

using namespace kelvo;
using namespace kelvo::kp;
namespace code = altitude_ref;

// Finds the look angle whose refracted ray has its lowest point at the target altitude. The
// straight tangent direction gives the start and the ray plane; each pass then traces a nearby
// angle for the slope of altitude against angle, and the corrected angle. Every trace overwrites
// the same result, so on success it holds the ray that met the tolerance.
constexpr double kFirstStep = 0.001; // rad
constexpr double kTolerance = 1.0;   // m
constexpr int kMaxCorrections = 20;

} // namespace

extern "C" long KP_Altitude_Ref(kp_attitude_id *attitude_id, kp_atmos_id atmos_id,
                                kp_refr_index_fn index_fn, const kl_cs_state *sat,
                                const kl_cs_state *plane, const kl_scalar_state *target,
                                double frequency, kp_raytrace_result *result, kl_err_struct *err) {
    kelvo_err_data ctx;
    KP_Init_err_data(code::kId, err, nullptr, 0, &ctx);
    // Comes first because the model is read from the attitude further down.
    if (!kp_attitude_init_status(attitude_id))
        return KP_Store_function_error(&ctx, code::kAttitudeNotInit, nullptr), -1;
    // The comma makes the return value -1 whatever storing the code returns.
    if (!sat || !plane || !target || !result || !sat->vec.pos || !plane->vec.pos ||
        !std::isfinite(target->value))
        return KP_Store_function_error(&ctx, code::kNoTangent, nullptr), -1;
    const kl_model_id att_model = kp_attitude_get_model_id(attitude_id);
    LocalModel model(&att_model);
    model.slot<void>(KL_MODEL_RORAZ);

    RayPlane rp;
    CsState s(RORAZ_FIXED, 0), normal(RORAZ_FIXED, 0), u(RORAZ_FIXED, 0), point(RORAZ_FIXED, 0);
    KL_dvcopy(sat->vec.pos, 3, s.p);
    KL_dvcopy(plane->vec.pos, 3, normal.p);
    kl_err_struct scratch;
    const kl_scalar_state alt{0, target->value, 0.0, 0.0};
    if (KL_Altitude_Point(model.handle(), 0, s.get(), normal.get(), &alt, u.get(), point.get(),
                          &scratch) < 0)
        return KP_Store_function_error(&ctx, code::kNoTangent, nullptr), -1;
    // The x axis is the straight tangent direction, so the look angle starts at about 0 and a
    // positive angle turns towards the satellite's side of the plane, away from the Earth's
    // centre.
    KP_Plane_Calculation(s.get(), u.get(), rp.get(), &scratch);
    double alpha = 0.0;
    KP_U_Dir_To_Alpha(u.get(), rp.rec.ef_to_plane, &alpha);

    // The traced tangent altitude of look angle a, or false after a failure.
    auto trace = [&](double a, double &h) {
        KP_Alpha_To_U_Dir(rp.rec.plane_to_ef, u.get(), a);
        // The list is disabled, so no crossings are sought and the altitude argument only fills
        // its place.
        if (KP_Raytrace_Ref(attitude_id, atmos_id, index_fn, s.get(), u.get(), 0, frequency,
                            target->value, result, &scratch) < 0)
            return false;
        h = result->tangent_summary[0].value;
        return true;
    };
    double h = 0.0;
    if (KP_Raytrace_Ref(attitude_id, atmos_id, index_fn, s.get(), u.get(), 0, frequency,
                        target->value, result, &scratch) < 0)
        return KP_Store_function_error(&ctx, code::kRaytrace, nullptr), -1;
    h = result->tangent_summary[0].value;
    double step = kFirstStep;
    for (int n = 1;; ++n) {
        double hp = 0.0;
        if (!trace(alpha + step, hp))
            return KP_Store_function_error(&ctx, code::kRaytrace, nullptr), -1;
        // The result already belongs to alpha + step, so the search can end without updating
        // alpha.
        if (std::fabs(target->value - hp) < kTolerance) return 0;
        if (hp == h) { // the secant has no slope: the search cannot go on
            const double left = target->value - h;
            return KP_Store_function_error(&ctx, code::kMaxIterations, &left), -1;
        }
        // With 19400 m at alpha, 22400 m at 0.001 rad more and a target of 20000 m, the correction
        // is 0.001 * 600 / 3000 = 0.0002 rad.
        const double delta = step * (target->value - h) / (hp - h);
        alpha += delta;
        // Probing at a tenth of the last correction keeps the slope local as the search closes in.
        step = delta / 10.0;
        if (!trace(alpha, h)) return KP_Store_function_error(&ctx, code::kRaytrace, nullptr), -1;
        if (std::fabs(target->value - h) <= kTolerance) return 0;
        // The twentieth correction is the last, which bounds the search at 41 traces. The altitude
        // still missing goes with the code.
        if (n + 1 > kMaxCorrections) {
            const double left = target->value - h;
            return KP_Store_function_error(&ctx, code::kMaxIterations, &left), -1;
        }
    }
}
