/*
 * The MSISE-90 neutral atmosphere (Hedin, J. Geophys. Res. 96(A2), 1159-1172,
 * 1991): number densities of He, O, N2, O2, Ar, H and N, the total mass
 * density and the temperature from the ground to the exosphere, as the NRL
 * release "MSISE 90 12-MAR-90" computes them, in binary64.
 *
 * The model is stateless: KO_gtd6_ sets the 25 switches to 1 at every call and
 * keeps what its routines share (Legendre functions, local-time harmonics,
 * the spline nodes) in a work record of the call, so calls may run in
 * parallel. Arrays of the published code that were 1-based are 0-based here
 * (D(6) is d[5]).
 */
#ifndef KO_MSISE90_H
#define KO_MSISE90_H

#ifdef __cplusplus
extern "C" {
#endif

/* What the routines of one evaluation share (the published COMMON blocks). */
typedef struct {
    double sw[25];  /* main switches w_i at [i - 1] */
    double swc[25]; /* cross-term switches c_i at [i - 1] */
    double sw9;     /* sign of switch 9: 1 daily Ap, -1 the 3-hour history */
    /* Left by the last KO_globe6_ call and read by KO_glob6s_. */
    double plg[8][4]; /* associated Legendre function L(n, m) at [n][m] */
    double stloc, ctloc, s2tloc, c2tloc, s3tloc, c3tloc;
    double day, df, dfa, apd, apdf;
    double apt[4]; /* 3-hour Ap functions (APT(1) and APT(3) are used) */
    double xlong, clong, slong;
    /* Surface gravity (cm/s^2) and effective Roraz radius (km) at the latitude. */
    double gsurf, re;
    /* Spline nodes (K) and end gradients (K/km) of the three profiles. */
    double tn1[5], tgn1[2];
    double tn2[4], tgn2[2];
    double tn3[5], tgn3[2];
    /* Fully mixed N2 density at the altitude of the last KO_gts6_ call (cm^-3). */
    double dm28;
} ko_msis_work;

/* The entry.
 *   Given:   iyd day of the year (1 to 366, or YYDDD), sec UT (s), alt geodetic
 *            altitude (km), glat geodetic latitude and glong east longitude
 *            (deg), stl local apparent solar time (h), f107a three-month mean
 *            and f107 previous day's F10.7 (solar flux units), ap[7] Ap
 *            indices (only ap[0], the daily Ap, is read with the switches at
 *            1), mass 48 for all species (0 temperature only, or one mass)
 *   Returned: d[8] He, O, N2, O2, Ar number densities (cm^-3), d[5] total
 *            mass density (g/cm^3), d[6] H, d[7] N (cm^-3); t[0] exospheric
 *            temperature, t[1] temperature at alt (K).
 *   Nothing is written when a pointer is NULL. */
void KO_gtd6_(const long *iyd, const double *sec, const double *alt, const double *glat,
              const double *glong, const double *stl, const double *f107a, const double *f107,
              const double ap[7], const long *mass, double d[8], double t[2]);

/* Thermosphere (ALT >= 72.5 km): densities and temperatures of GTD6's outputs,
 * leaving the lower-thermosphere nodes, dm28 and the shared quantities in w. */
void KO_gts6_(ko_msis_work *w, long iyd, double sec, double alt, double glat, double glong,
              double stl, double f107a, double f107, const double ap[7], long mass, double d[8],
              double t[2]);

/* G(L) expansion of a 150-coefficient thermospheric set p (p[k - 1] = P_k);
 * leaves the shared quantities in w. */
double KO_globe6_(ko_msis_work *w, double yrd, double sec, double lat, double lon, double tloc,
                  double f107a, double f107, const double ap[7], const double p[150]);
/* G(L) expansion of a 100-coefficient lower-atmosphere set, from the shared
 * quantities of the last KO_globe6_ call. */
double KO_glob6s_(const ko_msis_work *w, const double p[100]);

/* Switches from 25 values: w_i = mod(sv_i, 2), c_i = 1 when |sv_i| is 1 or 2. */
void KO_tselec_(ko_msis_work *w, const double sv[25]);
/* Input-change test: nothing of a previous call is kept, so always 1 (changed). */
long KO_vtst_(void);

/* Surface gravity gv (cm/s^2) and effective radius reff (km) at lat (deg). */
void KO_glatf_(double lat, double *gv, double *reff);

/* Density (cm^-3) at alt (km) of a species of molecular mass xm and thermal
 * diffusion coefficient alpha above the lower boundary zlb, where it is dlb;
 * with xm = 0 the temperature. Bates profile above zn1[0], spline below it
 * down to zn1[4]; tz receives the temperature at alt; writes w->tn1[0] and
 * w->tgn1[0] below zn1[0]. */
double KO_densu_(ko_msis_work *w, double alt, double dlb, double tinf, double tlb, double xm,
                 double alpha, double zlb, double s2, const double zn1[5], double *tz);
/* Density below 72.5 km from its value d0 at 72.5 km for mean mass xm (with
 * xm = 0 the temperature); tz receives the temperature at alt. */
double KO_densm_(const ko_msis_work *w, double alt, double d0, double xm, double *tz);

/* Cubic spline through n (2 to 100) points with end first derivatives yp1
 * and ypn (natural end above 0.99e30): second derivatives y2. */
void KO_spline_(const double *x, const double *y, long n, double yp1, double ypn, double *y2);
/* Value at x of the spline (xa, ya, y2a); extrapolates with the end cubics. */
double KO_splint(const double *xa, const double *ya, const double *y2a, long n, double x);
/* Integral of the spline from xa[0] to x (0 when x <= xa[0]). */
double KO_splini(const double *xa, const double *ya, const double *y2a, long n, double x);

/* Turbopause mixing of the diffusive density dd and the mixed density dm with
 * scale zhm, mean mass xmm and species mass xm. */
double KO_dnet_(double dd, double dm, double zhm, double xmm, double xm);
/* Chemistry and dissociation correction factor at alt: ratio r, scale h1 and
 * altitude zh (km). */
double KO_ccor_(double alt, double r, double h1, double zh);

/* 3-hour Ap history (switch 9 = -1 only): the Ap function of a with the set's
 * coefficients P_25 (already limited) and P_26, and its weighted mean over the
 * history ap[1..6] with decay ex. */
double KO_Magnetic_G(double a, double p25, double p26);
double KO_Magnetic_SG0(double ex, const double ap[7], double p25, double p26);

#ifdef __cplusplus
}
#endif

#endif
