/* The element functions on the model id: each reads R, GM and J2 from the
 * Roraz block and runs its kernel. A default model that cannot be made leaves
 * the function with status -1 and no code, as the other model users do. */
#include "kepl/kepl_kernels.h"
#include "kl_model.h"

namespace kelvo::kl::kepl {

bool read_consts(const kl_model_id *model_id, Consts *out) {
    kelvo::LocalModel model(model_id);
    const auto *roraz = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    if (!roraz) return false;
    out->radius = roraz->c[KL_RORAZ_GRAV_RADIUS];
    out->gm = roraz->c[KL_RORAZ_GM];
    out->j2 = roraz->c[KL_RORAZ_J2];
    return true;
}

} // namespace kelvo::kl::kepl

using kelvo::kl::kepl::Consts;
using kelvo::kl::kepl::read_consts;

extern "C" {

long KL_J2_Acc(kl_model_id *model_id, double r, double i, double u, double *acc,
               kl_err_struct *err) {
    Consts c;
    if (!read_consts(model_id, &c)) return -1;
    return kelvo::kl::kepl::j2_acc(c, r, i, u, acc, err);
}

long KL_Kep_Car(kl_model_id *model_id, kl_kepl_elements *kepl, kl_cs_state *state,
                kl_err_struct *err) {
    Consts c;
    if (!read_consts(model_id, &c)) return -1;
    const long status =
        kelvo::kl::kepl::kep_car(c, kepl, state->vec.pos, state->vec.vel, state->vec.acc, err);
    if (status >= 0) {
        state->frame = kepl->frame;
        state->vec.order = 2;
    }
    return status;
}

long KL_Car_Kep(kl_model_id *model_id, const kl_cs_state *state, kl_kepl_elements *kepl,
                kl_err_struct *err) {
    Consts c;
    if (!read_consts(model_id, &c)) return -1;
    return kelvo::kl::kepl::car_kep(c, state->vec.pos, state->vec.vel, state->frame, kepl, err);
}

long KL_Mean_to_osc(kl_model_id *model_id, const kl_kepl_elements *mean, kl_kepl_elements *corr,
                    kl_kepl_elements *osc, kl_err_struct *err) {
    Consts c;
    if (!read_consts(model_id, &c)) return -1;
    return kelvo::kl::kepl::mean_to_osc(c, mean, corr, osc, err);
}

/* The constants are read once for all passes of the iteration. */
long KL_Osc_to_mean(kl_model_id *model_id, const kl_kepl_elements *osc, kl_kepl_elements *mean,
                    kl_err_struct *err) {
    Consts c;
    if (!read_consts(model_id, &c)) return -1;
    return kelvo::kl::kepl::osc_to_mean(c, osc, mean, err);
}

} // extern "C"
