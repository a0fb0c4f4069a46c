/*
 * Barycentric and heliocentric position and velocity of the Roraz: Stumpff,
 * P. 1980, A&AS 41, 1 (BARVEL, BARHEL), adapted to FK5 by Fricke's equinox
 * correction and precessed with the IAU 1976 model.
 * The series are evaluated in the precisions of the published routine: the
 * float quantities are binary32 and use the binary32 sinf, cosf, sqrtf and
 * fmodf; the rest is binary64. This file builds without fused multiply-add.
 */
#include "kl_err.h"
#include "kl_series.h"
#include "series/evp_tables.h"
#include "series/series_ids.h"

#include <cmath>

namespace kelvo::kl {
namespace {

using namespace evp;

/* Time arguments and mean elements of one date. dt counts Julian centuries
 * since 1900 January 0.5; t and tsq are its binary32 roundings (tsq is the
 * rounded double square, not a float square). */
struct Elements {
    double dt, dtsq;
    float t, tsq;
    double dml;       /* mean longitude of the EMB (rad) */
    double deps;      /* mean obliquity of date (rad) */
    float forbel[7];  /* G, Moon's longitude and argument of latitude, Jupiter..Neptune */
    float sorbel[17]; /* eccentricities, perihelia, nodes and inclinations */
};

void mean_elements(double date, Elements &el) {
    el.dt = (date - MJD_1900) / DAYS_PER_CENTURY;
    el.t = static_cast<float>(el.dt);
    el.dtsq = el.dt * el.dt;
    el.tsq = static_cast<float>(el.dtsq);
    double l[8];
    for (int k = 0; k < 8; ++k)
        l[k] = std::fmod((dcfel[k][0] + el.dt * dcfel[k][1]) + el.dtsq * dcfel[k][2], DC2PI);
    el.dml = l[0];
    for (int i = 0; i < 7; ++i)
        el.forbel[i] = static_cast<float>(l[i + 1]);
    el.deps = std::fmod((dceps[0] + el.dt * dceps[1]) + el.dtsq * dceps[2], DC2PI);
    for (int k = 0; k < 17; ++k)
        el.sorbel[k] = ::fmodf((ccsel[k][0] + el.t * ccsel[k][1]) + el.tsq * ccsel[k][2], CC2PI);
}

/* Perturbations of the EMB in longitude and relative radius, with their rates
 * (rad/s): secular terms, then the planetary short-period terms in row order. */
struct Perturbations {
    float pertl, pertld, pertr, pertrd;
};

Perturbations planetary_terms(const Elements &el) {
    float sn[4];
    for (int k = 0; k < 4; ++k)
        sn[k] = ::sinf(::fmodf(ccsec[k][1] + el.t * ccsec[k][2], CC2PI));
    Perturbations p{};
    p.pertl =
        ((ccsec[0][0] * sn[0] + ccsec[1][0] * sn[1]) + (ccsec[2][0] + el.t * CCSEC3) * sn[2]) +
        ccsec[3][0] * sn[3];
    for (int k = 0; k < 15; ++k) {
        const float a = static_cast<float>(std::fmod(dcargs[k][0] + el.dt * dcargs[k][1], DC2PI));
        const float ca = ::cosf(a);
        const float sa = ::sinf(a);
        const float *n = ccamps[k];
        p.pertl = (p.pertl + n[0] * ca) + n[1] * sa;
        p.pertr = (p.pertr + n[2] * ca) + n[3] * sa;
        if (k < 10) {
            p.pertld = p.pertld + (n[1] * ca - n[0] * sa) * n[4];
            p.pertrd = p.pertrd + (n[3] * ca - n[2] * sa) * n[4];
        }
    }
    return p;
}

/* Elliptic motion of the EMB: radius in units of the semi-major axis (dpsi),
 * equation of the centre (phi) and the rates phid, psid. */
struct Ellipse {
    double dparam, dpsi;
    float phi, phid, psid;
};

/* Returns false when 1 - e^2 is not positive: no ellipse. */
bool elliptic_motion(const Elements &el, Ellipse &o) {
    const float e = el.sorbel[0];
    const float g = el.forbel[0];
    const float esq = e * e;
    o.dparam = 1.0 - static_cast<double>(esq);
    if (!(o.dparam > 0.0)) return false;
    const float param = static_cast<float>(o.dparam);
    const float twoe = e + e;
    const float twog = g + g;
    o.phi = twoe * (((K_1 - esq * K_0125) * ::sinf(g) + (e * K_0625) * ::sinf(twog)) +
                    (esq * K_054166667) * ::sinf(g + twog));
    const float f = g + o.phi;
    const float sinf_ = ::sinf(f);
    const float cosf_ = ::cosf(f);
    o.dpsi = o.dparam / (1.0 + static_cast<double>(e * cosf_));
    o.phid = (twoe * CCSGD) * ((K_1 + esq * K_15) * cosf_ + e * (K_125 - (sinf_ * sinf_) * K_05));
    o.psid = ((CCSGD * e) * sinf_) / ::sqrtf(param);
    return true;
}

/* Heliocentric and barycentric vectors on the ecliptic of date (FK4 equinox):
 * velocities in AU/s, positions in AU. */
struct Ecliptic {
    double vh[3], vb[3], ph[3], pb[3];
};

/* Roraz about the EMB from the three lunar terms, and the planets' pull on the
 * Sun, for velocities (steps of BARVEL) and then positions (BARHEL). */
void ecliptic_vectors(const Elements &el, const Perturbations &pp, const Ellipse &ell,
                      Ecliptic &o) {
    const double d1pdro = 1.0 + static_cast<double>(pp.pertr);
    const double drd =
        d1pdro * (static_cast<double>(ell.psid) + ell.dpsi * static_cast<double>(pp.pertrd));
    const double drld = (d1pdro * ell.dpsi) *
                        ((DCSLD + static_cast<double>(ell.phid)) + static_cast<double>(pp.pertld));
    const double dtl =
        std::fmod((el.dml + static_cast<double>(ell.phi)) + static_cast<double>(pp.pertl), DC2PI);
    const double dsinls = std::sin(dtl);
    const double dcosls = std::cos(dtl);
    o.vh[0] = drd * dcosls - drld * dsinls;
    o.vh[1] = drd * dsinls + drld * dcosls;

    float pertl = 0.0f, pertld = 0.0f, pertp = 0.0f, pertpd = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float a = static_cast<float>(std::fmod(dcargm[k][0] + el.dt * dcargm[k][1], DC2PI));
        const float sa = ::sinf(a);
        const float ca = ::cosf(a);
        pertl += ccampm[k][0] * sa;
        pertld += ccampm[k][1] * ca;
        pertp += ccampm[k][2] * ca;
        pertpd -= ccampm[k][3] * sa;
    }
    const float tl = el.forbel[1] + pertl;
    const float sinlm = ::sinf(tl);
    const float coslm = ::cosf(tl);
    const float sigma = CCKM / (K_1 + pertp);
    const float a = sigma * (CCMLD + pertld);
    const float b = sigma * pertpd;
    o.vh[0] = (o.vh[0] + static_cast<double>(a * sinlm)) + static_cast<double>(b * coslm);
    o.vh[1] = (o.vh[1] - static_cast<double>(a * coslm)) + static_cast<double>(b * sinlm);
    o.vh[2] = -static_cast<double>((sigma * CCFDI) * ::cosf(el.forbel[2]));

    const double dr = ell.dpsi * d1pdro;
    const float flatm = CCIM * ::sinf(el.forbel[2]);
    const float am = sigma * ::cosf(flatm);
    o.ph[0] = dr * dcosls - static_cast<double>(am * coslm);
    o.ph[1] = dr * dsinls - static_cast<double>(am * sinlm);
    o.ph[2] = -static_cast<double>(sigma * ::sinf(flatm));

    for (int i = 0; i < 3; ++i) {
        o.vb[i] = o.vh[i] * DC1MME;
        o.pb[i] = o.ph[i] * DC1MME;
    }
    for (int j = 0; j < 4; ++j) {
        const float plon = el.forbel[3 + j];
        const float pomg = el.sorbel[1 + j];
        const float pecc = el.sorbel[9 + j];
        const float pinc = el.sorbel[13 + j];
        const float pnode = el.sorbel[5 + j];
        const float tlp = ::fmodf(plon + (K_2 * pecc) * ::sinf(plon - pomg), CC2PI);
        const float sinlp = ::sinf(tlp);
        const float coslp = ::cosf(tlp);
        o.vb[0] = o.vb[0] + static_cast<double>(ccpamv[j] * (sinlp + pecc * ::sinf(pomg)));
        o.vb[1] = o.vb[1] - static_cast<double>(ccpamv[j] * (coslp + pecc * ::cosf(pomg)));
        o.vb[2] = o.vb[2] - static_cast<double>((ccpamv[j] * pinc) * ::cosf(plon - pnode));
        const float flat = pinc * ::sinf(plon - pnode);
        const float ap = ccpam[j] * (K_1 - pecc * ::cosf(plon - pomg));
        const float bp = ap * ::cosf(flat);
        o.pb[0] = o.pb[0] - static_cast<double>(bp * coslp);
        o.pb[1] = o.pb[1] - static_cast<double>(bp * sinlp);
        o.pb[2] = o.pb[2] - static_cast<double>(ap * ::sinf(flat));
    }
}

/* Ecliptic of date to the mean equator of date (x unchanged), then Fricke's
 * first-order FK4-to-FK5 turn about the pole by eqcor (rad). */
void to_fk5_equator(const double v[3], double ce, double se, double eqcor, double out[3]) {
    const double y = ce * v[1] - se * v[2];
    const double z = se * v[1] + ce * v[2];
    out[0] = v[0] - eqcor * y;
    out[1] = y + eqcor * v[0];
    out[2] = z;
}

void rotate(const double m[3][3], double v[3]) {
    double r[3];
    for (int j = 0; j < 3; ++j)
        r[j] = (m[j][0] * v[0] + m[j][1] * v[1]) + m[j][2] * v[2];
    for (int j = 0; j < 3; ++j)
        v[j] = r[j];
}

} // namespace
} // namespace kelvo::kl

using namespace kelvo::kl;

extern "C" long KL_SlaEvp(double date, double deqx, double dvb[3], double dpb[3], double dvh[3],
                          double dph[3]) {
    Elements el;
    mean_elements(date, el);
    const Perturbations pp = planetary_terms(el);
    Ellipse ell;
    if (!elliptic_motion(el, ell)) {
        kl_err_struct err;
        kl_err_data ctx;
        KL_Init_err_data(sla_evp::kId, &err, nullptr, 0, &ctx);
        return KL_Store_function_error(&ctx, sla_evp::kNotElliptic, nullptr);
    }
    Ecliptic ecl;
    ecliptic_vectors(el, pp, ell, ecl);

    const double ce = std::cos(el.deps);
    const double se = std::sin(el.deps);
    const double depj = EPOCH_2000 + (date - MJD_2000) / DAYS_PER_YEAR;
    const double deqcor = DS2R * (EQC0 + EQC1 * (depj - B1950));
    to_fk5_equator(ecl.vh, ce, se, deqcor, dvh);
    to_fk5_equator(ecl.vb, ce, se, deqcor, dvb);
    to_fk5_equator(ecl.ph, ce, se, deqcor, dph);
    to_fk5_equator(ecl.pb, ce, se, deqcor, dpb);

    if (deqx > 0.0) {
        double m[3][3];
        KL_SlaPrec(depj, deqx, m);
        rotate(m, dvh);
        rotate(m, dvb);
        rotate(m, dph);
        rotate(m, dpb);
    }
    return 0;
}
