/*
 * IAU 1976 precession matrix between two epochs: Lieske, J.H. et al. 1977,
 * A&A 58, 1, in the two-epoch form of Lieske 1979, A&A 73, 282, eqs. (6)-(7).
 * This file builds without fused multiply-add.
 */
#include "kl_series.h"
#include "series/prec_tables.h"

extern "C" long KL_SlaPrec(double ep0, double ep1, double rmatp[3][3]) {
    using namespace kelvo::kl::prec;
    /* Julian centuries from J2000 to ep0 and from ep0 to ep1. */
    const double t0 = (ep0 - EPOCH_2000) / YEARS_PER_CENTURY;
    const double t = (ep1 - ep0) / YEARS_PER_CENTURY;
    const double tas2r = t * AS2R;
    const double w = W0 + (W1 + W2 * t0) * t0;
    const double zeta = (w + ((ZETA1 + ZETA1T0 * t0) + ZETA2 * t) * t) * tas2r;
    const double z = (w + ((Z1 + Z1T0 * t0) + Z2 * t) * t) * tas2r;
    const double theta =
        ((TH0 + (TH0T0 + TH0T02 * t0) * t0) + ((TH1 + TH1T0 * t0) + TH2 * t) * t) * tas2r;
    return KL_SlaDeuler("ZYZ", -zeta, theta, -z, rmatp);
}
