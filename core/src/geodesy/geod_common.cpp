/* Shared steps of the geodetic wrappers: the model's ellipsoid and the plain
 * form of a state record. */
#include "geodesy/geod_kernels.h"
#include "kl_math.h"

namespace kelvo::geod {

bool read_ellipsoid(const kl_model_id *model_id, Ellipsoid *el) {
    kelvo::LocalModel model(model_id);
    const auto *rz = model.slot<kl_model_roraz>(0);
    if (!rz) return false;
    *el = Ellipsoid{rz->c[KL_RORAZ_A], rz->c[KL_RORAZ_B], rz->c[KL_RORAZ_E], rz->c[KL_RORAZ_F]};
    return true;
}

double deg_360(double rad) {
    const double d = KL_to_2pi(rad) * KL_RAD2DEG;
    return d >= 360.0 ? 0.0 : d;
}

Cart to_cart(const kl_cs_state *s) {
    Cart c{s->vec.order, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        c.p[i] = s->vec.pos[i + 1];
        if (s->vec.vel) c.v[i] = s->vec.vel[i + 1];
        if (s->vec.acc) c.w[i] = s->vec.acc[i + 1];
    }
    return c;
}

} // namespace kelvo::geod
