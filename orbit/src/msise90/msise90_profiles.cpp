// MSISE-90 vertical profiles: the Bates temperature profile of the
// thermosphere with its spline extension down to 72.5 km (DENSU), the spline
// temperature profiles of the middle and lower atmosphere (DENSM), the
// hydrostatic densities that follow from them, turbopause mixing and the
// chemistry corrections; the cubic splines are those of Numerical Recipes
// (Press et al., 2nd ed., section 3.3). Heights are km, temperatures K.
#include "ko_msise90.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kRgas = 831.4; // gas constant, scale heights in km with g in cm/s^2
constexpr double kExplMax = 50.;

// Node altitudes of the middle (72.5 to 32.5 km) and lower (32.5 to 0 km) splines.
constexpr double kZn2[4] = {72.5, 55., 45., 32.5};
constexpr double kZn3[5] = {32.5, 20., 15., 10., 0.};

// Geopotential height of a above b (km) on a sphere of radius re.
double zeta(double re, double a, double b) {
    return ((a - b) * (re + b)) / (re + a);
}

// A temperature spline over n nodes from z1 = zn[0] down to z2 = zn[n - 1], in
// geopotential height scaled to [0, 1] and inverse temperature.
struct NodeSpline {
    double xs[5], ys[5], y2[5];
    double zgdif, x;
    long n;
};

void node_spline(double re, const double *zn, const double *tn, const double *tgn, long n, double z,
                 NodeSpline *s) {
    const double z1 = zn[0];
    const double z2 = zn[n - 1];
    const double t1 = tn[0];
    const double t2 = tn[n - 1];
    const double zg = zeta(re, z, z1);
    s->n = n;
    s->zgdif = zeta(re, z2, z1);
    for (long k = 0; k < n; ++k) {
        s->xs[k] = zeta(re, zn[k], z1) / s->zgdif;
        s->ys[k] = 1. / tn[k];
    }
    const double yd1 = -tgn[0] / (t1 * t1) * s->zgdif;
    const double q = (re + z2) / (re + z1);
    const double yd2 = -tgn[1] / (t2 * t2) * s->zgdif * (q * q);
    KO_spline_(s->xs, s->ys, n, yd1, yd2, s->y2);
    s->x = zg / s->zgdif;
}

// Hydrostatic factor exp(-integral) over a node spline, for mean mass xm.
double spline_expl(const ko_msis_work *w, const NodeSpline &s, double z1, double xm) {
    const double q = 1. + z1 / w->re;
    const double glb = w->gsurf / (q * q);
    const double gamm = xm * glb * s.zgdif / kRgas;
    return gamm * KO_splini(s.xs, s.ys, s.y2, s.n, s.x);
}

} // namespace

extern "C" {

void KO_glatf_(double lat, double *gv, double *reff) {
    const double c2 = std::cos(2. * 1.74533E-2 * lat);
    *gv = 980.616 * (1. - .0026373 * c2);
    *reff = 2. * *gv / (3.085462E-6 + 2.27E-9 * c2) * 1.E-5;
}

void KO_spline_(const double *x, const double *y, long n, double yp1, double ypn, double *y2) {
    double u[100];
    if (n < 2 || n > 100) return;
    if (yp1 > .99E30) {
        y2[0] = 0.;
        u[0] = 0.;
    } else {
        y2[0] = -.5;
        u[0] = (3. / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - yp1);
    }
    for (long i = 1; i < n - 1; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2.;
        y2[i] = (sig - 1.) / p;
        u[i] =
            (6. * ((y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1])) /
                 (x[i + 1] - x[i - 1]) -
             sig * u[i - 1]) /
            p;
    }
    double qn = 0.;
    double un = 0.;
    if (!(ypn > .99E30)) {
        qn = .5;
        un = (3. / (x[n - 1] - x[n - 2])) * (ypn - (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]));
    }
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.);
    for (long k = n - 2; k >= 0; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

double KO_splint(const double *xa, const double *ya, const double *y2a, long n, double x) {
    long klo = 0;
    long khi = n - 1;
    while (khi - klo > 1) {
        const long k = (khi + klo) / 2;
        if (xa[k] > x)
            khi = k;
        else
            klo = k;
    }
    const double h = xa[khi] - xa[klo];
    if (h == 0.) std::printf("BAD XA INPUT TO SPLINT\n");
    const double a = (xa[khi] - x) / h;
    const double b = (x - xa[klo]) / h;
    return a * ya[klo] + b * ya[khi] +
           ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * h * h / 6.;
}

double KO_splini(const double *xa, const double *ya, const double *y2a, long n, double x) {
    double yi = 0.;
    long klo = 0;
    long khi = 1;
    while (x > xa[klo] && khi < n) {
        double xx = x;
        if (khi < n - 1) xx = x < xa[khi] ? x : xa[khi];
        const double h = xa[khi] - xa[klo];
        const double a = (xa[khi] - xx) / h;
        const double b = (xx - xa[klo]) / h;
        const double a2 = a * a;
        const double b2 = b * b;
        yi = yi +
             ((1. - a2) * ya[klo] / 2. + b2 * ya[khi] / 2. +
              ((-(1. + a2 * a2) / 4. + a2 / 2.) * y2a[klo] + (b2 * b2 / 4. - b2 / 2.) * y2a[khi]) *
                  h * h / 6.) *
                 h;
        ++klo;
        ++khi;
    }
    return yi;
}

double KO_densu_(ko_msis_work *w, double alt, double dlb, double tinf, double tlb, double xm,
                 double alpha, double zlb, double s2, const double zn1[5], double *tz) {
    const double re = w->re;
    const double za = zn1[0];
    double z = alt > za ? alt : za;
    const double zg2 = zeta(re, z, zlb);
    // Bates temperature above za.
    const double tt = tinf - (tinf - tlb) * std::exp(-s2 * zg2);
    *tz = tt;
    NodeSpline s{};
    double t1 = 0.;
    if (alt < za) {
        // Spline between za and 72.5 km in inverse temperature, joined to the
        // Bates profile with its gradient at za.
        const double q = (re + zlb) / (re + za);
        const double dta = (tinf - tt) * s2 * (q * q);
        w->tgn1[0] = dta;
        w->tn1[0] = tt;
        z = alt > zn1[4] ? alt : zn1[4];
        t1 = w->tn1[0];
        node_spline(re, zn1, w->tn1, w->tgn1, 5, z, &s);
        *tz = 1. / KO_splint(s.xs, s.ys, s.y2, 5, s.x);
    }
    if (xm == 0.) return *tz;
    // Diffusive equilibrium density along the Bates profile.
    const double q = 1. + zlb / re;
    const double glb = w->gsurf / (q * q);
    const double gamma = xm * glb / (s2 * kRgas * tinf);
    double expl = std::exp(-s2 * gamma * zg2);
    if (expl > kExplMax || tt <= 0.) expl = kExplMax;
    const double densa = dlb * std::pow(tlb / tt, 1. + alpha + gamma) * expl;
    if (alt >= za) return densa;
    expl = spline_expl(w, s, za, xm);
    if (expl > kExplMax || *tz <= 0.) expl = kExplMax;
    return densa * std::pow(t1 / *tz, 1. + alpha) * std::exp(-expl);
}

double KO_densm_(const ko_msis_work *w, double alt, double d0, double xm, double *tz) {
    double densm = d0;
    if (alt <= kZn2[0]) {
        // Stratosphere and mesosphere.
        NodeSpline s{};
        const double z = alt > kZn2[3] ? alt : kZn2[3];
        node_spline(w->re, kZn2, w->tn2, w->tgn2, 4, z, &s);
        *tz = 1. / KO_splint(s.xs, s.ys, s.y2, 4, s.x);
        if (xm != 0.) {
            double expl = spline_expl(w, s, kZn2[0], xm);
            if (expl > kExplMax) expl = kExplMax;
            densm = densm * (w->tn2[0] / *tz) * std::exp(-expl);
        }
        if (alt <= kZn3[0]) {
            // Troposphere and stratosphere, extrapolated below the ground.
            node_spline(w->re, kZn3, w->tn3, w->tgn3, 5, alt, &s);
            *tz = 1. / KO_splint(s.xs, s.ys, s.y2, 5, s.x);
            if (xm != 0.) {
                double expl = spline_expl(w, s, kZn3[0], xm);
                if (expl > kExplMax) expl = kExplMax;
                densm = densm * (w->tn3[0] / *tz) * std::exp(-expl);
            }
        }
    }
    return xm == 0. ? *tz : densm;
}

double KO_dnet_(double dd, double dm, double zhm, double xmm, double xm) {
    const double a = zhm / (xmm - xm);
    if (dm <= 0. || dd <= 0.) {
        std::printf("DNET LOG ERROR %f %f %f\n", dm, dd, xm);
        if (dd == 0. && dm == 0.) dd = 1.;
        if (dm == 0.) return dd;
        if (dd == 0.) return dm;
    }
    const double ylog = a * std::log(dm / dd);
    if (ylog < -10.) return dd;
    if (ylog > 10.) return dm;
    return dd * std::pow(1. + std::exp(ylog), 1. / a);
}

double KO_ccor_(double alt, double r, double h1, double zh) {
    const double e = (alt - zh) / h1;
    if (e > 70.) return std::exp(0.);
    if (e < -70.) return std::exp(r);
    return std::exp(r / (1. + std::exp(e)));
}

} // extern "C"
