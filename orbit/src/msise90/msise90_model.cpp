// MSISE-90 entry points: the thermosphere above 72.5 km (GTS6: Bates
// temperature profile, diffusive species densities, turbopause mixing and
// chemistry corrections) and the whole atmosphere (GTD6: the middle and lower
// atmosphere from spline temperature profiles, blended into the thermosphere
// between 62.5 and 72.5 km). Hedin, J. Geophys. Res. 96(A2), 1159-1172, 1991.
#include "ko_msise90.h"

#include "msise90/msise90_tables.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace ko_msis;

// 1-based access to the coefficient blocks, as the model is described.
double ptm(int i) {
    return kPTM[i - 1];
}
double pdm(int species, int i) {
    return kPDM[species - 1][i - 1];
}
double pdl(int j, int k) {
    return kPDL[j - 1][k - 1];
}
double pavgm(int i) {
    return kPAVGM[i - 1];
}
const double *pd(int j) {
    return kPD[j - 1];
}
const double *ptl(int j) {
    return kPTL[j - 1];
}
const double *pma(int j) {
    return kPMA[j - 1];
}

constexpr double kAmu = 1.66E-24; // atomic mass unit (g)
constexpr double kZmix = 62.5;    // bottom of the blend into the thermosphere (km)
constexpr double kZn2Top = 72.5;  // top of the middle-atmosphere spline (km)
constexpr double kZn3Top = 32.5;  // top of the lower-atmosphere spline (km)

// Total mass density (g/cm^3) of the number densities.
double mass_density(const double d[8]) {
    return kAmu *
           (4. * d[0] + 16. * d[1] + 28. * d[2] + 32. * d[3] + 40. * d[4] + d[6] + 14. * d[7]);
}

// The inputs and profile parameters of one GTS6 evaluation.
struct Thermosphere {
    ko_msis_work *w;
    long iyd;
    double sec, alt, glat, glong, stl, f107a, f107;
    const double *ap;
    double zn1[5];
    double zlb, tinf, tlb, s, xmm, zhm28, b28;

    double g(const double *p) const {
        return KO_globe6_(w, static_cast<double>(iyd), sec, glat, glong, stl, f107a, f107, ap, p);
    }
    double densu(double z, double dlb, double xm, double alpha, double *tz) const {
        return KO_densu_(w, z, dlb, tinf, tlb, xm, alpha, zlb, s, zn1, tz);
    }
};

// A minor species of the thermosphere: its diffusive profile, mixed below its
// limit altitude into the fully mixed profile, with the mixing-ratio and (for
// the photochemical species O, H and N) chemistry corrections.
struct Species {
    double m;      // molecular mass
    int set;       // PD coefficient set
    int column;    // PDM column
    double alpha;  // thermal diffusion coefficient
    double limit;  // no mixing above (km)
    double f;      // factor of the target mixing ratio
    double zc, hc; // mixing-ratio correction altitude and scale (km)
    bool chem;     // photochemical correction (rc, hcc, zcc)
    double rc, hcc, zcc;
};

double species_density(const Thermosphere &th, const Species &sp, double *t2) {
    const ko_msis_work *w = th.w;
    const double *p = pd(sp.set);
    const double gs = w->sw[20] * th.g(p);
    const double db = pdm(sp.column, 1) * std::exp(gs) * p[0];
    double d = th.densu(th.alt, db, sp.m, sp.alpha, t2);
    if (th.alt <= sp.limit && w->sw[14] != 0.) {
        const double b = th.densu(pdm(sp.column, 3), db, sp.m - th.xmm, sp.alpha - 1., t2);
        const double dm = th.densu(th.alt, b, th.xmm, 0., t2);
        d = KO_dnet_(d, dm, th.zhm28, th.xmm, sp.m);
        const double rl = std::log(th.b28 * pdm(sp.column, 2) * sp.f / b);
        d = d * KO_ccor_(th.alt, rl, sp.hc, sp.zc);
        if (sp.chem) d = d * KO_ccor_(th.alt, sp.rc, sp.hcc, sp.zcc);
    }
    return d;
}

// Lower-thermosphere temperature nodes at 110, 100, 90 and 72.5 km and the
// gradient at 72.5 km; their average values from 300 km up.
void lower_thermosphere_nodes(ko_msis_work *w, double alt) {
    const double *sw = w->sw;
    const double q = ptm(5) * ptl(4)[0];
    if (alt < 300.) {
        w->tn1[1] = ptm(7) * ptl(1)[0] / (1. - sw[17] * KO_glob6s_(w, ptl(1)));
        w->tn1[2] = ptm(3) * ptl(2)[0] / (1. - sw[17] * KO_glob6s_(w, ptl(2)));
        w->tn1[3] = ptm(8) * ptl(3)[0] / (1. - sw[17] * KO_glob6s_(w, ptl(3)));
        w->tn1[4] = ptm(5) * ptl(4)[0] / (1. - sw[17] * sw[19] * KO_glob6s_(w, ptl(4)));
        w->tgn1[1] = ptm(9) * pma(9)[0] * (1. + sw[17] * sw[19] * KO_glob6s_(w, pma(9))) *
                     w->tn1[4] * w->tn1[4] / (q * q);
    } else {
        w->tn1[1] = ptm(7) * ptl(1)[0];
        w->tn1[2] = ptm(3) * ptl(2)[0];
        w->tn1[3] = ptm(8) * ptl(3)[0];
        w->tn1[4] = ptm(5) * ptl(4)[0];
        w->tgn1[1] = ptm(9) * pma(9)[0] * w->tn1[4] * w->tn1[4] / (q * q);
    }
}

bool mass_valid(long mass) {
    static constexpr long kMt[10] = {48, 0, 4, 16, 28, 32, 40, 1, 49, 14};
    for (long m : kMt)
        if (m == mass) return true;
    return false;
}

// The minor species in the order they are computed, with the masses that ask
// for each (48 all of them).
void minor_species(const Thermosphere &th, long mass, double d[8], double t[2]) {
    const double altl[8] = {200., 400., 160., 200., 240., 450., 320., 450.};
    struct Entry {
        int slot;
        long masses[3];
        Species sp;
    };
    const Entry entries[6] = {
        {0,
         {4, 48, 48},
         {4., 1, 1, -.4, altl[0], 1., pdm(1, 5) * pdl(2, 1), pdm(1, 6) * pdl(2, 2), false, 0., 0.,
          0.}},
        {1,
         {16, 48, 49},
         {16., 2, 2, 0., altl[1], std::fabs(pdl(2, 17)), pdm(2, 5) * pdl(2, 3),
          pdm(2, 6) * pdl(2, 4), true, pdm(2, 4) * pdl(2, 15), pdm(2, 8) * pdl(2, 14),
          pdm(2, 7) * pdl(2, 13)}},
        {3,
         {32, 48, 49},
         {32., 5, 4, 0., altl[3], 1., pdm(4, 5) * pdl(2, 7), pdm(4, 6) * pdl(2, 8), false, 0., 0.,
          0.}},
        {4,
         {40, 48, 48},
         {40., 6, 5, 0., altl[4], 1., pdm(5, 5) * pdl(2, 9), pdm(5, 6) * pdl(2, 10), false, 0., 0.,
          0.}},
        {6,
         {1, 48, 48},
         {1., 7, 6, -.4, altl[6], std::fabs(pdl(2, 18)), pdm(6, 5) * pdl(2, 11),
          pdm(6, 6) * pdl(2, 12), true, pdm(6, 4) * pdl(2, 21), pdm(6, 8) * pdl(2, 20),
          pdm(6, 7) * pdl(2, 19)}},
        {7,
         {1, 14, 48},
         {14., 8, 7, 0., altl[7], std::fabs(pdl(1, 3)), pdm(7, 5) * pdl(1, 1),
          pdm(7, 6) * pdl(1, 2), true, pdm(7, 4) * pdl(1, 6), pdm(7, 8) * pdl(1, 5),
          pdm(7, 7) * pdl(1, 4)}},
    };
    for (const Entry &e : entries)
        if (mass == e.masses[0] || mass == e.masses[1] || mass == e.masses[2])
            d[e.slot] = species_density(th, e.sp, &t[1]);
}

} // namespace

extern "C" {

void KO_gts6_(ko_msis_work *w, long iyd, double sec, double alt, double glat, double glong,
              double stl, double f107a, double f107, const double ap[7], long mass, double d[8],
              double t[2]) {
    const double *sw = w->sw;
    Thermosphere th{w,  iyd, sec, alt, glat, glong, stl, f107a, f107,
                    ap, {},  0.,  0.,  0.,   0.,    0.,  0.,    0.};
    const double za = pdl(2, 16);
    const double zn1[5] = {za, 110., 100., 90., 72.5};
    for (int k = 0; k < 5; ++k)
        th.zn1[k] = zn1[k];
    th.zlb = ptm(6);
    for (int i = 0; i < 8; ++i)
        d[i] = 0.;

    // Exospheric temperature, gradient at the lower boundary, its temperature.
    th.tinf = alt > za ? ptm(1) * kPT[0] * (1. + sw[15] * th.g(kPT)) : ptm(1) * kPT[0];
    t[0] = th.tinf;
    const double g0 = alt > 72.5 ? ptm(4) * kPS[0] * (1. + sw[18] * th.g(kPS)) : ptm(4) * kPS[0];
    th.tlb = ptm(2) * (1. + sw[16] * th.g(pd(4))) * pd(4)[0];
    th.s = g0 / (th.tinf - th.tlb);
    lower_thermosphere_nodes(w, alt);
    if (mass == 0) {
        th.densu(alt, 1., 0., 0., &t[1]);
        return;
    }

    const double g28 = sw[20] * th.g(pd(3));
    const double day = std::fmod(static_cast<double>(iyd), 1000.);
    const double zhf = pdl(2, 25) * (1. + sw[4] * pdl(1, 25) * std::sin(1.74533E-2 * glat) *
                                              std::cos(1.72142E-2 * (day - kPT[13])));
    if (!mass_valid(mass)) {
        std::printf("MASS %5ld  NOT VALID\n", mass);
        return;
    }
    th.xmm = pdm(3, 5);

    // N2: diffusive profile, mixed below 160 km.
    const double altl6 = 450.;
    const double altl3 = 160.;
    th.zhm28 = pdm(3, 4) * pdl(2, 6);
    if (!(alt > altl6 && mass != 28 && mass != 48)) {
        const double db28 = pdm(3, 1) * std::exp(g28) * pd(3)[0];
        d[2] = th.densu(alt, db28, 28., 0., &t[1]);
        const double zh28 = pdm(3, 3) * zhf;
        double tz = 0.;
        th.b28 = th.densu(zh28, db28, 28. - th.xmm, -1., &tz);
        if (alt <= altl3 && sw[14] != 0.) {
            w->dm28 = th.densu(alt, th.b28, th.xmm, 0., &tz);
            d[2] = KO_dnet_(d[2], w->dm28, th.zhm28, th.xmm, 28.);
        }
    }
    minor_species(th, mass, d, t);
    if (mass == 48) d[5] = mass_density(d);
}

void KO_gtd6_(const long *iyd, const double *sec, const double *alt, const double *glat,
              const double *glong, const double *stl, const double *f107a, const double *f107,
              const double ap[7], const long *mass, double d[8], double t[2]) {
    if (!iyd || !sec || !alt || !glat || !glong || !stl || !f107a || !f107 || !ap || !mass || !d ||
        !t)
        return;
    ko_msis_work w{};
    w.sw9 = 1.;
    const double all_on[25] = {1., 1., 1., 1., 1., 1., 1., 1., 1., 1., 1., 1., 1.,
                               1., 1., 1., 1., 1., 1., 1., 1., 1., 1., 1., 1.};
    KO_tselec_(&w, all_on);
    KO_vtst_();
    const double *sw = w.sw;
    const double z = *alt;
    KO_glatf_(sw[1] == 0. ? 45. : *glat, &w.gsurf, &w.re);
    const double xmm = pdm(3, 5);

    // Thermosphere at the altitude, or at 72.5 km for the nodes below it.
    const double altt = z > kZn2Top ? z : kZn2Top;
    const long mss = (z<kZmix && * mass> 0) ? 28 : *mass;
    double d6[8];
    double t6[2];
    KO_gts6_(&w, *iyd, *sec, altt, *glat, *glong, *stl, *f107a, *f107, ap, mss, d6, t6);
    const double dm28m = w.dm28;
    t[0] = t6[0];
    t[1] = t6[1];
    if (z >= kZn2Top) {
        for (int i = 0; i < 8; ++i)
            d[i] = d6[i];
        return;
    }

    // Middle-atmosphere nodes at 72.5, 55, 45 and 32.5 km.
    w.tgn2[0] = w.tgn1[1];
    w.tn2[0] = w.tn1[4];
    w.tn2[1] = pma(1)[0] * pavgm(1) / (1. - sw[19] * KO_glob6s_(&w, pma(1)));
    w.tn2[2] = pma(2)[0] * pavgm(2) / (1. - sw[19] * KO_glob6s_(&w, pma(2)));
    w.tn2[3] = pma(3)[0] * pavgm(3) / (1. - sw[19] * sw[21] * KO_glob6s_(&w, pma(3)));
    const double q2 = pma(3)[0] * pavgm(3);
    w.tgn2[1] = pavgm(9) * pma(10)[0] * (1. + sw[19] * sw[21] * KO_glob6s_(&w, pma(10))) *
                w.tn2[3] * w.tn2[3] / (q2 * q2);
    w.tn3[0] = w.tn2[3];
    // Lower-atmosphere nodes at 20, 15, 10 and 0 km; needed at 32.5 km itself,
    // where the two splines meet.
    if (z <= kZn3Top) {
        w.tgn3[0] = w.tgn2[1];
        for (int k = 2; k <= 5; ++k)
            w.tn3[k - 1] =
                pma(k + 2)[0] * pavgm(k + 2) / (1. - sw[21] * KO_glob6s_(&w, pma(k + 2)));
        const double q3 = pma(7)[0] * pavgm(7);
        w.tgn3[1] = pma(8)[0] * pavgm(8) * (1. + sw[21] * KO_glob6s_(&w, pma(8))) * w.tn3[4] *
                    w.tn3[4] / (q3 * q3);
    }
    double tz = 0.;
    if (*mass == 0) {
        KO_densm_(&w, z, 1., 0., &tz);
        t[1] = tz;
        return;
    }

    // Blend of the mixed profile into the thermospheric densities.
    const double dmc = z > kZmix ? 1. - (kZn2Top - z) / (kZn2Top - kZmix) : 0.;
    const double dz28 = d6[2];
    double dmr = d6[2] / dm28m - 1.;
    d[2] = KO_densm_(&w, z, dm28m, xmm, &tz);
    d[2] = d[2] * (1. + dmr * dmc);
    const int slots[3] = {0, 3, 4};
    const int columns[3] = {1, 4, 5};
    const long masses[3] = {4, 32, 40};
    for (int i = 0; i < 3; ++i) {
        const int n = slots[i];
        if (*mass == masses[i] || *mass == 48) {
            dmr = d6[n] / (dz28 * pdm(columns[i], 2)) - 1.;
            d[n] = d[2] * pdm(columns[i], 2) * (1. + dmr * dmc);
        } else {
            d[n] = 0.;
        }
    }
    d[1] = 0.;
    d[6] = 0.;
    d[7] = 0.;
    if (*mass == 48) d[5] = mass_density(d);
    t[1] = tz;
}

} // extern "C"
