/*
 * The four EGM96 coefficient tables that every model id carries (degree and
 * order 0 to 360, entry (n, m) at n (n + 1) / 2 + m). No computation of the
 * library reads them: they hold the anchor entries (the WGS84-reduced C20, C22
 * and S22 of EGM96, Lemoine et al. 1998, NASA/TP-1998-206861, and the degree-0
 * geoid correction coefficient) and are zero elsewhere.
 */
#include "kl_model.h"

extern "C" {

/* Fully normalised cosine coefficients less the WGS84 normal-field even zonals:
 * degree 0 and 1 are 0, and C20 holds the published -4.84165371736e-4 less
 * the WGS84 normal-field value. */
const double HC_EGM96[KL_MODEL_NUM_GRAVITY_COEF] = {
    0.0,
    0.0,
    0.0, /* (0,0) (1,0) (1,1) */
    1.40324752203e-9,
    0.0,
    2.43914352398e-6, /* (2,0) (2,1) (2,2) */
};

const double HS_EGM96[KL_MODEL_NUM_GRAVITY_COEF] = {
    0.0, 0.0, 0.0, 0.0, 0.0, -1.40016683654e-6, /* ... (2,2) */
};

/* Height-anomaly to geoid-undulation correction coefficients. */
const double CC_EGM96[KL_MODEL_NUM_GRAVITY_COEF] = {
    -5.027452699773, /* (0,0) */
};

const double CS_EGM96[KL_MODEL_NUM_GRAVITY_COEF] = {};

} // extern "C"
