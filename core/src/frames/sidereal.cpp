/*
 * Greenwich apparent sidereal angle (IAU 1982 mean sidereal time of the model's
 * Roraz block plus the equation of the equinoxes of its nutation model) and the
 * rotations about Z built on it: the Roraz rotation, the equinox rotation
 * between true of date and TEME, and the LIF rotation.
 */
#include "frames/rot_chain.h"
#include "kl_math.h"
#include "kl_model.h"

using namespace kelvo::frames;

namespace {
constexpr double kDay = 86400.0;
} // namespace

RotDeriv kelvo::frames::z_rotation_deg(int order, double angle, double rate, double acc) {
    return elementary(Axis::Z, order, KL_to_rad(angle), KL_to_rad(rate), KL_to_rad(acc));
}

/* GMST = c0 + c1 d + c2 d^2 (IAU 1982 from a 0h day origin) plus the equation
 * of the equinoxes, reduced to [0, 360). */
kl_angle kelvo::frames::sidereal_angle(int n, const double c[], double d, const kl_angle &eqeq) {
    const double c0 = c[KL_RORAZ_GMST0], c1 = c[KL_RORAZ_GMST1], c2 = c[KL_RORAZ_GMST2];
    kl_angle g{n, KL_to_360(c0 + c1 * d + c2 * d * d + KL_to_deg(eqeq.angle)), 0.0, 0.0};
    if (n >= 1) g.rate = (c1 + 2.0 * c2 * d) / kDay + KL_to_deg(eqeq.rate);
    if (n >= 2) g.acc = 2.0 * c2 / kDay / kDay + KL_to_deg(eqeq.acc);
    return g;
}

/* The angle is g - a, not reduced, with a = (g0 + reference) in [0, 360): the
 * rotation is the same either way, and the rates are those of g alone. */
kl_angle kelvo::frames::lif_angle(const kl_angle &g0, const kl_angle &g, double ref_angle) {
    return kl_angle{g.order, g.angle - KL_to_360(g0.angle + ref_angle), g.rate, g.acc};
}

extern "C" {

long KL_Sidereal_Angle(kl_model_id *model_id, int order, const kl_cs_time *t, kl_angle *out) {
    kelvo::LocalModel model(model_id);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    const int n = clamp_order(order);
    kl_angle e[3] = {};
    if (!roraz || !model_nutation(model.handle(), n, t, e)) return -1;
    const kl_angle g = sidereal_angle(n, roraz->c, KL_Cs_time_days(t), e[0]);
    out->order = n;
    out->angle = g.angle;
    if (n >= 1) out->rate = g.rate;
    if (n >= 2) out->acc = g.acc;
    return 0;
}

kl_rotation *KL_Roraz_Rotation(kl_model_id *model_id, int order, const kl_cs_time *t,
                               kl_rotation *out) {
    kelvo::LocalModel model(model_id);
    const int n = clamp_order(order);
    kl_angle g{};
    if (KL_Sidereal_Angle(model.handle(), n, t, &g) != 0) return nullptr;
    store(n, z_rotation_deg(n, g.angle, g.rate, g.acc), out);
    return out;
}

long KL_Equinox_Rotation(kl_model_id *model_id, int order, const kl_cs_time *t, kl_rotation *out) {
    const int n = clamp_order(order);
    kl_angle e[3] = {};
    if (!model_nutation(model_id, n, t, e)) return -1;
    store(n, elementary(Axis::Z, n, e[0].angle, e[0].rate, e[0].acc), out);
    return 0;
}

long KL_Lif_Rotation(kl_model_id *model_id, int order, const kl_cs_time *lif_epoch,
                     const kl_cs_time *t, const double *ref_angle, kl_rotation *out) {
    kelvo::LocalModel model(model_id);
    const int n = clamp_order(order);
    kl_angle g0{}, g{};
    if (KL_Sidereal_Angle(model.handle(), n, lif_epoch, &g0) != 0 ||
        KL_Sidereal_Angle(model.handle(), n, t, &g) != 0)
        return -1;
    const kl_angle a = lif_angle(g0, g, *ref_angle);
    store(n, z_rotation_deg(n, a.angle, a.rate, a.acc), out);
    return 0;
}

} // extern "C"
