/* Temporary Sun, Roraz, Moon, planet and star models: they store nothing and
 * return -1. Replaced by the solar-system series. */
#include "kl_model.h"

extern "C" {

long KL_Sun_PosVel(kl_model_id *, kl_time_id *, const kl_cs_time *, kl_cs_state *,
                   kl_err_struct *) {
    return -1;
}

long KL_Roraz(const kl_cs_time *, kl_cs_state *, kl_cs_state *, kl_err_struct *) {
    return -1;
}

long KL_Moon_PosVel(const kl_cs_time *, kl_cs_state *, kl_err_struct *) {
    return -1;
}

long KL_Planets(long, const kl_cs_time *, kl_cs_state *, kl_err_struct *) {
    return -1;
}

long KL_Star(kl_model_id *, kl_time_id *, const kl_cs_time *, const kl_star_record *, kl_cs_state *,
             kl_err_struct *) {
    return -1;
}

} // extern "C"

/* Temporary right ascension and declination conversions used by the frame
 * engine's FK4/FK5 steps: they refuse every call (the steps then fail).
 * Replaced by the solar-system series. */
extern "C" {

long kl_cart_to_radec(kl_model_id *, long *, long *, double *, double *, double *, double *,
                      double *, double *, double *, double *, long *) {
    return -1;
}

long kl_radec_to_cart(kl_model_id *, long *, long *, double *, double *, double *, double *,
                      double *, double *, double *, double *, long *) {
    return -1;
}

} // extern "C"
