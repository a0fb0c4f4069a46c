/*
 * Heliocentric position and velocity of the planets 1 to 8: Simon, J.L. et al.
 * 1994, A&A 282, 663 (mean elements with periodic terms, then the Keplerian
 * ellipse). Double precision throughout; this file builds without fused
 * multiply-add.
 */
#include "kl_err.h"
#include "kl_series.h"
#include "series/planet_tables.h"
#include "series/series_ids.h"

#include <cmath>

namespace kelvo::kl {
namespace {

using namespace planet;

/* Osculating-like elements of planet row i at T Julian millennia from J2000:
 * semi-major axis (AU), mean longitude, eccentricity, longitude of perihelion,
 * inclination and node (rad). */
struct Elements {
    double da, dl, de, dpe, di, dom;
};

Elements mean_elements(int i, double t) {
    Elements el;
    el.da = a[i][0] + (a[i][1] + a[i][2] * t) * t;
    el.dl = (ARCSEC_PER_DEG * dlm[i][0] + (dlm[i][1] + dlm[i][2] * t) * t) * AS2R;
    el.de = e[i][0] + (e[i][1] + e[i][2] * t) * t;
    el.dpe = std::fmod((ARCSEC_PER_DEG * pi[i][0] + (pi[i][1] + pi[i][2] * t) * t) * AS2R, D2PI);
    el.di = (ARCSEC_PER_DEG * dinc[i][0] + (dinc[i][1] + dinc[i][2] * t) * t) * AS2R;
    el.dom = std::fmod((ARCSEC_PER_DEG * omega[i][0] + (omega[i][1] + omega[i][2] * t) * t) * AS2R,
                       D2PI);

    const double dmu = CMU * t;
    for (int j = 0; j < 8; ++j) {
        const double arga = kp[i][j] * dmu;
        const double argl = kq[i][j] * dmu;
        el.da = el.da + (ca[i][j] * std::cos(arga) + sa[i][j] * std::sin(arga)) * PSCALE;
        el.dl = el.dl + (cl[i][j] * std::cos(argl) + sl[i][j] * std::sin(argl)) * PSCALE;
    }
    const double arga = kp[i][8] * dmu;
    el.da = el.da + (t * (ca[i][8] * std::cos(arga) + sa[i][8] * std::sin(arga))) * PSCALE;
    for (int j = 8; j < 10; ++j) {
        const double argl = kq[i][j] * dmu;
        el.dl = el.dl + (t * (cl[i][j] * std::cos(argl) + sl[i][j] * std::sin(argl))) * PSCALE;
    }
    el.dl = std::fmod(el.dl, D2PI);
    return el;
}

/* Eccentric anomaly by Newton's method on Kepler's equation; *jstat becomes 2
 * when the iteration reaches its next-to-last correction. */
double eccentric_anomaly(const Elements &el, long *jstat) {
    const double am = el.dl - el.dpe;
    double ae = am + el.de * std::sin(am);
    double dae = 1.0;
    for (int k = 0; k < KMAX && std::fabs(dae) > KTOL;) {
        dae = ((am - ae) + el.de * std::sin(ae)) / (1.0 - el.de * std::cos(ae));
        ae = ae + dae;
        ++k;
        if (k == KMAX - 1) *jstat = 2;
    }
    return ae;
}

void report_no_ellipse() {
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(sla_planet::kId, &err, nullptr, 0, &ctx);
    KL_Store_function_error(&ctx, sla_planet::kNotElliptic, nullptr);
}

} // namespace
} // namespace kelvo::kl

using namespace kelvo::kl;

extern "C" long KL_SlaPlanet(double date, long np, double pv[6], long *jstat) {
    using namespace kelvo::kl::planet;
    if (np < 1 || np > 8) {
        *jstat = -1;
        for (int i = 0; i < 6; ++i)
            pv[i] = 0.0;
        return 0;
    }
    const int i = static_cast<int>(np - 1);
    const double t = (date - MJD_2000) / DAYS_PER_MILLENNIUM;
    *jstat = std::fabs(t) <= 1.0 ? 0 : 1;
    const Elements el = mean_elements(i, t);
    const double ae = eccentric_anomaly(el, jstat);

    /* An ellipse needs |e| < 1 (the square root below) and a positive, finite
     * speed factor; a date that is not a number fails both. */
    if (!(el.de < 1.0 && el.de > -1.0)) {
        report_no_ellipse();
        return -1;
    }
    const double ae2 = ae / 2.0;
    const double at =
        2.0 * std::atan2(std::sqrt((1.0 + el.de) / (1.0 - el.de)) * std::sin(ae2), std::cos(ae2));
    const double r = el.da * (1.0 - el.de * std::cos(ae));
    const double speed2 = (1.0 + 1.0 / amas[i]) / ((el.da * el.da) * el.da);
    if (!(speed2 > 0.0 && std::isfinite(speed2))) {
        report_no_ellipse();
        return -1;
    }
    const double v = GKS * std::sqrt(speed2);

    const double si2 = std::sin(el.di / 2.0);
    const double ci2 = std::cos(el.di / 2.0);
    const double xq = si2 * std::cos(el.dom);
    const double xp = si2 * std::sin(el.dom);
    const double tl = at + el.dpe;
    const double xsw = std::sin(tl);
    const double xcw = std::cos(tl);
    const double xm2 = 2.0 * (xp * xcw - xq * xsw);
    const double xf = el.da / std::sqrt(1.0 - el.de * el.de);
    const double xms = (el.de * std::sin(el.dpe) + xsw) * xf;
    const double xmc = (el.de * std::cos(el.dpe) + xcw) * xf;
    const double xpxq2 = (2.0 * xp) * xq;

    /* Ecliptic J2000 state, then to the J2000 mean equator. */
    const double ecl[2][3] = {
        {r * (xcw - xm2 * xp), r * (xsw + xm2 * xq), r * ((-xm2) * ci2)},
        {v * ((-1.0 + (2.0 * xp) * xp) * xms + xpxq2 * xmc),
         v * ((1.0 - (2.0 * xq) * xq) * xmc - xpxq2 * xms),
         v * ((2.0 * ci2) * (xp * xms + xq * xmc))},
    };
    for (int k = 0; k < 2; ++k) {
        pv[3 * k + 0] = ecl[k][0];
        pv[3 * k + 1] = ecl[k][1] * CE - ecl[k][2] * SE;
        pv[3 * k + 2] = ecl[k][1] * SE + ecl[k][2] * CE;
    }
    return 0;
}
