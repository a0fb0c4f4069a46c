/*
 * Evaluation of the spherical-harmonic field with derived Legendre functions
 * P_n^(m)(u) = d^m P_n / du^m at u = sin(latitude) and the complex powers
 * (x + iy)^m of the Roraz-fixed position: cos^m(lat) e^(i m lon) r^m without
 * any angle, so the poles need no special case. The normalised functions carry
 * the full (4 pi) normalisation of the coefficients, as EGM96 gives them.
 */
#include "ko_gravity.h"

#include <algorithm>
#include <cmath>
#include <vector>

extern "C" {

double KO_GRA_getCnm(long n, long m, double *const *rows, const long *index) {
    return rows[index[KO_GRA_row_index(n, m)]][2];
}

double KO_GRA_getSnm(long n, long m, double *const *rows, const long *index) {
    return rows[index[KO_GRA_row_index(n, m)]][3];
}

/* Three-term recursions in the degree (Legendre's, differentiated j times);
 * the sectorial terms P[i][i] are constants set at load time. */
long KO_GRA_computePnm(long degree, long order, double **pnm, double u) {
    double **P = pnm;
    P[1][0] = u;
    for (long i = 2; i <= degree; ++i) {
        const double twoi1u = (2.0 * i - 1.0) * u;
        P[i][0] = (twoi1u * P[i - 1][0] - (i - 1.0) * P[i - 2][0]) / i;
        P[i][1] = (twoi1u * P[i - 1][1] - i * P[i - 2][1]) / (i - 1.0);
        const long last = i < degree ? i - 1 : std::min(order + 1, degree - 1);
        for (long j = 2; j <= last; ++j)
            P[i][j] = (twoi1u * P[i - 1][j] - (i + j - 1.0) * P[i - 2][j]) / (i - j);
    }
    return 0;
}

/* The same recursions for the fully normalised functions, with the factors of
 * KO_GRA_precompute; P[i][i - 1] follows from the sectorial term alone. */
long KO_GRA_computePnmNorm(long degree, long order, double **pnm, double u,
                           const ko_legendre_rec *legendre) {
    double **P = pnm;
    const ko_legendre_rec &L = *legendre;
    P[1][0] = std::sqrt(3.0) * u;
    for (long i = 2; i <= degree; ++i) {
        P[i][0] = u * L.a[i] * P[i - 1][0] - L.b[i] * P[i - 2][0];
        long last = i - 2;
        if (i < degree || order >= i - 2)
            P[i][i - 1] = std::sqrt(2.0 * i + 1.0) * u * P[i - 1][i - 1];
        if (i == degree) last = std::max(1L, std::min(order + 1, i - 2));
        const double *f = L.f[i], *g = L.g[i];
        for (long j = 1; j <= last; ++j)
            P[i][j] = f[j] * u * P[i - 1][j] - g[j] * P[i - 2][j];
    }
    return 0;
}

} // extern "C"

namespace {

/* Real and imaginary parts of ((x + iy) / r)^m, m = 0 to mn: cos^m(lat) times
 * cos(m lon) and sin(m lon), by complex multiplication. */
void unit_powers(const double pos[3], double r, long mn, double *re, double *im) {
    const double xr = pos[0] / r, yr = pos[1] / r;
    re[0] = 1.0;
    im[0] = 0.0;
    for (long m = 1; m <= mn; ++m) {
        re[m] = xr * re[m - 1] - yr * im[m - 1];
        im[m] = yr * re[m - 1] + xr * im[m - 1];
    }
}

/* Degree n's contributions to the gradient over orders 0 to mn <= n, given
 * the powers of unit_powers: the x and y parts take order m's terms with the
 * power m - 1, the radial and the u parts with the power m. */
void degree_sums(long n, long mn, double *const *rows, const long *index, double *const *pnm,
                 const ko_legendre_rec *legendre, const double *re, const double *im,
                 double sums[4]) {
    const double *P = pnm[n];
    const double *s = legendre ? legendre->s[n] : nullptr;
    const double c0 = KO_GRA_getCnm(n, 0, rows, index);
    double s0 = 0.0, s1 = 0.0;
    double s2 = (n + 1.0) * c0 * P[0];
    double s3 = (s ? s[0] : 1.0) * c0 * P[1];
    for (long m = 1; m <= mn; ++m) {
        const double *row = rows[index[KO_GRA_row_index(n, m)]];
        const double c = row[2], sn = row[3];
        const double mp = m * P[m];
        const double cs = c * re[m] + sn * im[m];
        s0 += mp * (c * re[m - 1] + sn * im[m - 1]);
        s1 -= mp * (c * im[m - 1] - sn * re[m - 1]);
        s2 += (n + m + 1.0) * P[m] * cs;
        s3 += (s ? s[m] : 1.0) * P[m + 1] * cs;
    }
    sums[0] = s0;
    sums[1] = s1;
    sums[2] = s2;
    sums[3] = s3;
}

/* Room for the powers of a field up to this degree without allocating. */
constexpr long kStackDegree = 64;

} // namespace

extern "C" {

long KO_GRA_getSumM(long n, long mn, double *const *rows, const long *index, double *const *pnm,
                    const ko_legendre_rec *legendre, const double pos[3], double r,
                    double sums[4]) {
    if (mn > n) return -1;
    std::vector<double> re(static_cast<std::size_t>(std::max(mn, 0L)) + 1),
        im(static_cast<std::size_t>(std::max(mn, 0L)) + 1);
    unit_powers(pos, r, mn, re.data(), im.data());
    degree_sums(n, mn, rows, index, pnm, legendre, re.data(), im.data(), sums);
    return 0;
}

/* The powers are the same for every degree: they are formed once, on the
 * stack for fields up to kStackDegree. */
long KO_GRA_getSumN(long degree, long order, double *const *rows, const long *index,
                    double *const *pnm, const ko_legendre_rec *legendre, const double pos[3],
                    double r, double radius, double sums[5]) {
    if (degree >= 2 && order > degree) return -1;
    double re_stack[kStackDegree + 1], im_stack[kStackDegree + 1];
    std::vector<double> re_heap, im_heap;
    double *re = re_stack, *im = im_stack;
    if (degree > kStackDegree) {
        re_heap.resize(static_cast<std::size_t>(degree) + 1);
        im_heap.resize(static_cast<std::size_t>(degree) + 1);
        re = re_heap.data();
        im = im_heap.data();
    }
    unit_powers(pos, r, std::max(degree, 0L), re, im);
    const double q = radius / r;
    double w = q;
    double total[4] = {0.0, 0.0, 0.0, 0.0};
    for (long n = 2; n <= degree; ++n) {
        double deg[4];
        degree_sums(n, n == degree ? order : n, rows, index, pnm, legendre, re, im, deg);
        w *= q;
        for (int k = 0; k < 4; ++k)
            total[k] += w * deg[k];
    }
    for (int k = 0; k < 4; ++k)
        sums[k] = total[k];
    sums[4] = total[2] + pos[2] * total[3] / r;
    return 0;
}

long KO_GRA_acceleration(ko_gravity_model *model, long degree, long order, const double pos[3],
                         double radius, double gm, double acc[3]) {
    if (!pos || !acc || KO_GRA_check_index(model, degree, order) != 0 || order > degree) return -1;
    const double x = pos[0], y = pos[1], z = pos[2];
    const double r = std::sqrt(x * x + y * y + z * z);
    if (!(r > 0.0) || !std::isfinite(r)) return -1;
    const double u = z / r;
    const ko_legendre_rec *legendre = model->normalised ? model->legendre : nullptr;
    if (legendre)
        KO_GRA_computePnmNorm(degree, order, model->pnm, u, legendre);
    else
        KO_GRA_computePnm(degree, order, model->pnm, u);
    double sums[5];
    if (KO_GRA_getSumN(degree, order, model->coef, model->index, model->pnm, legendre, pos, r,
                       radius, sums) != 0)
        return -1;
    const double k = -1000.0 * gm / (r * r); /* km^3/s^2 / km^2 -> m/s^2 */
    acc[0] = k * (x / r * sums[4] - sums[0]);
    acc[1] = k * (y / r * sums[4] - sums[1]);
    acc[2] = k * (z / r * sums[4] - sums[3]);
    return 0;
}

} // extern "C"
