/*
 * Local geometry of the ellipsoid at a geodetic point: the radius of curvature
 * along an azimuth (Euler's theorem, 1/R = cos^2(az)/M + sin^2(az)/N), the
 * rotation from Roraz-fixed axes to east-north-up, and the outward normal of a
 * raised ellipsoid; each with the time derivatives of its inputs carried through.
 */
#include "kl_geodesy.h"
#include "kl_math.h"

#include <cmath>

// Angles and their rates come in as degrees and are turned to radians before use. In
// KL_Azimuth_Radius and KL_Topo_Rotation, order sets how far the work goes: 1 adds first
// derivatives, 2 adds second ones too, and other values give the plain result alone. Each
// derivative step reuses sines, rates and partial sums from the step before, so the blocks have to
// stay in ascending order. KL_Ellipsoid_Normal stands apart and handles position only. Vectors and
// matrices in the records are indexed from 1.
extern "C" void KL_Azimuth_Radius(int order, const kl_curv_radii *radii,
                                  const kl_pointing_angles *az, kl_scalar_state *out) {
    const double al = az->az * KL_DEG2RAD;
    const double c = std::cos(al), s = std::sin(al);
    const double m = radii->m, n = radii->n;
    const double r = 1.0 / (c * c / m + s * s / n);
    out->order = order;
    out->value = r;
    out->rate = out->acc = 0.0;
    if (order != 1 && order != 2) return;
    const double dal = az->az_rate * KL_DEG2RAD;
    const double g = 2.0 * s * c, dm = radii->m_rate, dn = radii->n_rate;
    const double inv = 1.0 / m - 1.0 / n;
    // b is minus the time derivative of 1/R, hence the rate R^2 b. On a sphere (m = n, both
    // constant) inv is 0 and a turning azimuth leaves R unchanged.
    const double b = inv * g * dal + c * c * dm / (m * m) + s * s * dn / (n * n);
    const double dr = r * r * b;
    out->rate = dr;
    if (order != 2) return;
    const double ddal = az->az_acc * KL_DEG2RAD, h = 1.0 - 2.0 * s * s;
    const double ddm = radii->m_acc, ddn = radii->n_acc;
    const double db = inv * (g * ddal + 2.0 * h * dal * dal) +
                      2.0 * (dn / (n * n) - dm / (m * m)) * g * dal -
                      2.0 * c * c * dm * dm / (m * m * m) + c * c * ddm / (m * m) -
                      2.0 * s * s * dn * dn / (n * n * n) + s * s * ddn / (n * n);
    // Differentiating R^2 b gives 2 R dR b + R^2 db; putting b = dR / R^2 in the first term leaves
    // 2 dR^2 / R.
    out->acc = 2.0 * dr * dr / r + r * r * db;
}

extern "C" void KL_Topo_Rotation(int order, const kl_geod_state *g, kl_cs_rot_record *out) {
    // status is only raised here; for an unambiguous point it keeps what the caller had in it.
    if (g->ambiguous == 1) out->status = 1;
    out->axis_flag = 0;
    out->axis[0] = out->axis[1] = out->axis[2] = 0;
    out->from_frame = RORAZ_FIXED;
    out->to_frame = TOPOCENTRIC;
    out->order = 0;
    const double lam = g->lon * KL_DEG2RAD, phi = g->lat * KL_DEG2RAD;
    const double sl = std::sin(lam), cl = std::cos(lam), sp = std::sin(phi), cp = std::cos(phi);
    double **r = out->rot;
    // The rows are the east, north and up unit vectors: at lon 0, lat 0 they are (0, 1, 0), (0, 0,
    // 1) and (1, 0, 0).
    const double rows[3][3] = {{-sl, cl, 0.0}, {-sp * cl, -sp * sl, cp}, {cp * cl, cp * sl, sp}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i + 1][j + 1] = rows[i][j];
    if (order != 1 && order != 2) return;
    // The record's order follows the matrices filled in: at 0 rot_rate is untouched, and below 2
    // so is rot_acc.
    out->order = 1;
    const double dl = g->lon_rate * KL_DEG2RAD, dp = g->lat_rate * KL_DEG2RAD;
    const double drows[3][3] = {
        {-cl * dl, -sl * dl, 0.0},
        {-cp * cl * dp + sp * sl * dl, -cp * sl * dp - sp * cl * dl, -sp * dp},
        {-sp * cl * dp - cp * sl * dl, -sp * sl * dp + cp * cl * dl, cp * dp}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out->rot_rate[i + 1][j + 1] = drows[i][j];
    if (order != 2) return;
    out->order = 2;
    const double ddl = g->lon_acc * KL_DEG2RAD, ddp = g->lat_acc * KL_DEG2RAD;
    const double sq = dp * dp + dl * dl;
    const double ddrows[3][3] = {
        {-cl * ddl + sl * dl * dl, -sl * ddl - cl * dl * dl, 0.0},
        {-cp * cl * ddp + sp * sl * ddl + 2.0 * cp * sl * dl * dp + sp * cl * sq,
         -cp * sl * ddp - sp * cl * ddl - 2.0 * cp * cl * dl * dp + sp * sl * sq,
         -sp * ddp - cp * dp * dp},
        {-sp * cl * ddp - cp * sl * ddl + 2.0 * sp * sl * dl * dp - cp * cl * sq,
         -sp * sl * ddp + cp * cl * ddl - 2.0 * sp * cl * dl * dp - cp * sl * sq,
         -sp * dp * dp + cp * ddp}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out->rot_acc[i + 1][j + 1] = ddrows[i][j];
}

extern "C" double KL_Ellipsoid_Normal(double a, double b, const kl_cs_state *in,
                                      const kl_scalar_state *alt, kl_cs_state *out) {
    const double ah = a + alt->value, bh = b + alt->value;
    const double *p = in->vec.pos;
    double *g = out->vec.pos;
    // This is half the gradient of the raised ellipsoid's equation; the factor 2 would vanish in
    // the normalisation anyway. With ah = bh the result is the direction of the position itself.
    g[1] = p[1] / (ah * ah);
    g[2] = p[2] / (ah * ah);
    g[3] = p[3] / (bh * bh);
    return KL_dvnorm(g, 3);
}
