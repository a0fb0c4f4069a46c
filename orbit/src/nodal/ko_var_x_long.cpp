/*
 * The secular-rate kernels on the element records of the orbit code, with the
 * zonal constants of the model id's Roraz block.
 */
#include "kl_model.h"
#include "ko_nodal.h"

namespace {

void to_array(const kl_kepl_elements &k, double *v) {
    v[KO_EL_A] = k.a;
    v[KO_EL_E] = k.e;
    v[KO_EL_I] = k.i;
    v[KO_EL_RAAN] = k.raan;
    v[KO_EL_AOP] = k.w;
    v[KO_EL_M] = k.m;
}

void from_array(const double *v, int32_t frame, kl_kepl_elements *k) {
    k->frame = frame;
    k->a = v[KO_EL_A];
    k->e = v[KO_EL_E];
    k->i = v[KO_EL_I];
    k->raan = v[KO_EL_RAAN];
    k->w = v[KO_EL_AOP];
    k->m = v[KO_EL_M];
}

/* R, GM, J2, J3, J4 of the model; a default model made for the call is closed
 * when this returns, before the kernel stores anything. */
bool zonal_of(kl_model_id *model_id, ko_zonal_constants *z) {
    kelvo::LocalModel model(model_id);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    if (!roraz) return false;
    *z = {roraz->c[KL_RORAZ_GRAV_RADIUS], roraz->c[KL_RORAZ_GM], roraz->c[KL_RORAZ_J2],
          roraz->c[KL_RORAZ_J3], roraz->c[KL_RORAZ_J4]};
    return true;
}

} // namespace

extern "C" {

long KO_Var_X_Long(kl_model_id *model_id, const kl_kepl_elements *mean, double dt,
                   kl_kepl_elements *rates, kl_kepl_elements *advanced, ko_err_struct *err) {
    ko_zonal_constants z{};
    if (!zonal_of(model_id, &z)) return -1;
    double in[KO_EL_COUNT], r[KO_EL_COUNT], adv[KO_EL_COUNT];
    to_array(*mean, in);
    if (KO_Zonal_secular_rates(&z, in, dt, r, adv, err) != 0) return -1;
    from_array(r, mean->frame, rates);
    from_array(adv, mean->frame, advanced);
    return 0;
}

long KO_Nodal_Period(const kl_kepl_elements *rates, double *period, ko_err_struct *err) {
    return KO_Nodal_Period_of_rates(rates->w, rates->m, period, err);
}

} // extern "C"
