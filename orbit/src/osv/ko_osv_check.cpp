/*
 * Plausibility of a state vector: its two-body semi-major axis, eccentricity
 * and inclination in the true-of-date frame against the satellite's catalogue
 * limits.
 */
#include "kelvo_orbit_osv.h"
#include "kl_change_cs.h"
#include "kl_math.h"
#include "kl_sat.h"
#include "kl_time_init.h"
#include "ko_err.h"
#include "osv/osv_ids.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kTiny = 1e-15;

/* Two-body a (m), e and i (deg) of a true-of-date state in Roraz radii and
 * radii per second, k = GM / R^3; code kCount when defined. */
struct Elements {
    double a = 0.0, e = 0.0, i = 0.0;
    bool equatorial = false;
    osv_check::Code fail = osv_check::kCount;
};

Elements elements_of(const double *p, const double *v, double radius, double k) {
    Elements el;
    const double r = KL_modulus(p, 3), s = KL_modulus(v, 3);
    // The negated test also catches a NaN length, which a plain r < kTiny would let through; the
    // same form guards s and x below.
    if (!(r >= kTiny)) return el.fail = osv_check::kZeroRadius, el;
    if (!(s >= kTiny)) return el.fail = osv_check::kZeroVelocity, el;
    const double x = r * s * s / k;
    if (!(x >= kTiny)) return el.fail = osv_check::kSmaUndefined, el;
    // From the vis-viva relation: x = 1 gives a = r, as on a circular orbit, and x = 1.5 gives a =
    // 2r. At x = 2 the orbit is parabolic and a is infinite; above that a is negative.
    el.a = radius * r / (2.0 - x);
    double h[3];
    KL_mult3_vv(p, v, h);
    KL_norm(h, 3);
    // h is the unit orbit normal, so h[2] is the cosine of the inclination. Near the poles of that
    // range the angle is set exactly and the flag raised for the caller's warning.
    if (std::fabs(std::fabs(h[2]) - 1.0) < kTiny) {
        el.equatorial = true;
        el.i = h[2] > 0.0 ? 0.0 : 180.0;
    } else {
        el.i = KL_to_180(KL_to_deg(std::acos(h[2])));
    }
    const double c = KL_dot_vv(p, 3, v) / (r * s);
    // c is the cosine of the angle between position and velocity. With x = 1.5 and c = 0 this
    // gives sqrt(1 - 0.75) = 0.5, which agrees with a = 2r at perigee.
    el.e = std::sqrt(1.0 - x * (2.0 - x) * (1.0 - c * c));
    return el;
}

bool outside(const kl_sat_tolerance &t, const Elements &el) {
    return el.a < t.min_semi_major_axis || el.a > t.max_semi_major_axis ||
           el.e < t.min_eccentricity || el.e > t.max_eccentricity || el.i < t.min_inclination ||
           el.i > t.max_inclination;
}

} // namespace

extern "C" long ko_osv_check(kl_model_id *model_id, long sat_id, kl_time_id *time_id, long time_ref,
                             double time, double pos[3], double vel[3], long ierr[1]) {
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(osv_check::kId, &err, ierr, 1, &ctx);
    if (!pos) return KO_Store_function_error(&ctx, osv_check::kZeroRadius, nullptr);
    if (!vel) return KO_Store_function_error(&ctx, osv_check::kZeroVelocity, nullptr);
    kelvo::LocalModel model(model_id);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    if (!roraz) return KO_Store_function_error(&ctx, osv_check::kTodTransform, nullptr);
    const double radius = roraz->c[KL_RORAZ_A], gm = roraz->c[KL_RORAZ_GM];
    const double k = gm / (radius * radius * radius);

    // Components sit at indices 1 to 3 with element 0 as padding, hence the j + 1 when the result
    // is read back.
    double p1[4] = {0, pos[0], pos[1], pos[2]}, v1[4] = {0, vel[0], vel[1], vel[2]};
    double a1[4] = {0, 0, 0, 0}, po[4], vo[4], ao[4];
    const kl_cs_state in{RORAZ_FIXED, {1, p1, v1, a1}};
    kl_cs_state out{TRUE_DATE, {1, po, vo, ao}};
    const kl_cs_time t{static_cast<int>(KL_Time_ref_enum_to_Time_enum(time_ref)), KL_CS_MJD2000,
                       time};
    kl_err_struct cs_err;
    if (KL_Change_CoordinateSystem(model.handle(), time_id, 1, &t, &in, TRUE_DATE, &out, &cs_err) <
        0)
        return KO_Store_function_error(&ctx, osv_check::kTodTransform, nullptr);

    double p[3], v[3];
    for (int j = 0; j < 3; ++j) {
        // Scaling by the radius alone leaves velocity in radii per second, the units that k
        // expects.
        p[j] = po[j + 1] / radius;
        v[j] = vo[j + 1] / radius;
    }
    const Elements el = elements_of(p, v, radius, k);
    if (el.fail != osv_check::kCount) return KO_Store_function_error(&ctx, el.fail, nullptr);
    long status = 0;
    // This warning does not end the check: the limits are still tested, and a loose-limit failure
    // or tight-limit warning then takes its place as the returned status.
    if (el.equatorial && sat_id != 300 && sat_id != 301)
        status = KO_Store_function_error(&ctx, osv_check::kEquatorial, nullptr);

    long index = 0;
    kl_err_struct sat_err;
    if (KL_Sat_id_to_array(&sat_id, &index, &sat_err) < 0)
        return KO_Store_function_error(&ctx, osv_check::kSatInfo, nullptr);
    // The wider limits come first because leaving them is final, so the tight limits are tried
    // only on a state that passed these.
    if (outside(*KL_Get_sat_loose_tolerance(index), el))
        return KO_Store_function_error(&ctx, osv_check::kLooseTolerance, nullptr);
    if (outside(*KL_Get_sat_tight_tolerance(index), el))
        status = KO_Store_function_error(&ctx, osv_check::kTightTolerance, nullptr);
    return status;
}
