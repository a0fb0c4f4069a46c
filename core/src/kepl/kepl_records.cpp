/* The element record and its non-singular form. */
#include "kepl/kepl_kernels.h"
#include "kl_math.h"

#include <cmath>

void kelvo::kl::kepl::set_values(const double *values, kl_kepl_elements *out) {
    out->a = values[0];
    out->e = values[1];
    out->i = values[2];
    out->raan = values[3];
    out->w = values[4];
    out->m = values[5];
}

extern "C" {

void KL_Set_kepl_elements(int32_t kind, int32_t frame, const double *values,
                          kl_kepl_elements *out) {
    out->kind = kind;
    out->frame = frame;
    kelvo::kl::kepl::set_values(values, out);
}

/* k = e cos w, h = e sin w, lambda = w + m stay regular as e goes to 0, where w
 * and m alone are undefined; the corrections are linearised about the elements. */
void KL_Kepl_to_nonsingular(const kl_kepl_elements *kepl, const kl_kepl_elements *corr,
                            kl_kepl_elements *nonsingular, kl_kepl_elements *nonsingular_corr) {
    const double cw = KL_degcos(kepl->w);
    const double sw = KL_degsin(kepl->w);
    const double e = kepl->e;
    const double dw = corr->w * KL_DEG2RAD;
    const double ns[6] = {kepl->a, e * cw, e * sw, kepl->i, kepl->raan, kepl->w + kepl->m};
    KL_Set_kepl_elements(kepl->kind, kepl->frame, ns, nonsingular);
    const double dns[6] = {
        corr->a,    corr->e * cw - e * dw * sw, corr->e * sw + e * dw * cw, corr->i,
        corr->raan, corr->w + corr->m};
    KL_Set_kepl_elements(corr->kind, corr->frame, dns, nonsingular_corr);
}

void KL_Nonsingular_to_kepl(const kl_kepl_elements *nonsingular, kl_kepl_elements *kepl) {
    const double k = nonsingular->e;
    const double h = nonsingular->i;
    const double w = KL_degatan2(h, k);
    const double el[6] = {
        nonsingular->a,    std::sqrt(k * k + h * h), nonsingular->raan, nonsingular->w, w,
        nonsingular->m - w};
    KL_Set_kepl_elements(nonsingular->kind, nonsingular->frame, el, kepl);
}

/* Whole turns only, so angles already in range come back bit for bit; a huge
 * angle is first cut with the exact remainder so the loops stay short, and a
 * non-finite one is left as it is. */
static void wrap_360(double *deg) {
    if (!std::isfinite(*deg)) return;
    if (std::fabs(*deg) >= 3600.0) *deg = std::fmod(*deg, 360.0);
    while (*deg < 0.0)
        *deg += 360.0;
    while (*deg >= 360.0)
        *deg -= 360.0;
}

void KL_Wrap_kepl_angles(kl_kepl_elements *kepl) {
    wrap_360(&kepl->raan);
    wrap_360(&kepl->w);
    wrap_360(&kepl->m);
}

} // extern "C"
