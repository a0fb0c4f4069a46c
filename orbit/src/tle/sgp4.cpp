/*
 * SGP4 of Spacetrack Report No. 3 (Hoots and Roehrich, 1980) in double
 * precision: initialisation, secular gravity and drag, and the periodics and
 * orientation that SDP4 shares.
 */
#include "tle/tle_constants.h"
#include "tle/tle_model.h"

#include <cmath>
#include <cstring>

namespace kelvo::ko::tle {

namespace {

constexpr double kTwoThirds = 2.0 / 3.0;

/* Recovery of the original mean motion n0'' and semi-major axis a0'' from the
 * Kozai mean motion of the element set (report, SGP4 lines 1-12). */
void recover_mean_motion(const ko_tle_elements &el, Init &in) {
    const double a1 = std::pow(in.ke / el.mean_motion, kTwoThirds);
    const double k = 1.5 * kModel.k2 * in.x3thm1 / (in.betao * in.betao2);
    const double del1 = k / (a1 * a1);
    const double ao = a1 * (1.0 - del1 * (1.0 / 3.0 + del1 * (1.0 + 134.0 / 81.0 * del1)));
    const double delo = k / (ao * ao);
    in.xnodp = el.mean_motion / (1.0 + delo);
    in.aodp = ao / (1.0 - delo);
}

/* Secular rates of mean anomaly, perigee and node from J2 and J4 (report, SGP4
 * initialisation); returns the J2 node rate alone, which the drag term of the
 * node uses. */
double secular_rates(Init &in) {
    const ModelConstants &c = kModel;
    const double theta4 = in.theta2 * in.theta2;
    const double pinvsq = 1.0 / (in.aodp * in.aodp * in.betao2 * in.betao2);
    const double temp1 = 3.0 * c.k2 * pinvsq * in.xnodp;
    const double temp2 = temp1 * c.k2 * pinvsq;
    const double temp3 = 1.25 * c.k4 * pinvsq * pinvsq * in.xnodp;
    in.xmdot = in.xnodp + 0.5 * temp1 * in.betao * in.x3thm1 +
               0.0625 * temp2 * in.betao * (13.0 - 78.0 * in.theta2 + 137.0 * theta4);
    in.omgdot = -0.5 * temp1 * (1.0 - 5.0 * in.theta2) +
                0.0625 * temp2 * (7.0 - 114.0 * in.theta2 + 395.0 * theta4) +
                temp3 * (3.0 - 36.0 * in.theta2 + 49.0 * theta4);
    const double xhdot1 = -temp1 * in.cosio;
    in.xnodot =
        xhdot1 +
        (0.5 * temp2 * (4.0 - 19.0 * in.theta2) + 2.0 * temp3 * (3.0 - 7.0 * in.theta2)) * in.cosio;
    return xhdot1;
}

/* Drag coefficients, secular rates and the other coefficients (report, SGP4
 * initialisation). s* and (q0 - s*)^4 follow the perigee height below 156 km. */
void drag_and_rates(const ko_tle_elements &el, bool deep, Init &in) {
    const ModelConstants &c = kModel;
    const double e0 = el.eccentricity;
    const double a30_k2 = -c.j3 / c.k2;
    const double perigee_km = (in.aodp * (1.0 - e0) - 1.0) * c.radius_km;
    const double s_default = 1.0 + c.s_km / c.radius_km;
    const double q_minus_s = (1.0 + c.q0_km / c.radius_km) - s_default;
    double s4 = s_default;
    double qoms24 = q_minus_s * q_minus_s * q_minus_s * q_minus_s;
    if (perigee_km < c.s_adjust_km) {
        const double sigma = perigee_km <= c.s_floor_km ? c.s_floor_value : perigee_km - c.s_km;
        const double q = (c.q0_km - sigma) / c.radius_km;
        qoms24 = q * q * q * q;
        s4 = sigma / c.radius_km + 1.0;
    }
    const double tsi = 1.0 / (in.aodp - s4);
    in.eta = in.aodp * e0 * tsi;
    const double etasq = in.eta * in.eta;
    const double eeta = e0 * in.eta;
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qoms24 * tsi * tsi * tsi * tsi;
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double c2 = coef1 * in.xnodp *
                      (in.aodp * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                       0.75 * c.k2 * tsi / psisq * in.x3thm1 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    in.c1 = el.bstar * c2;
    const double c3 = deep ? 0.0 : coef * tsi * a30_k2 * in.xnodp * in.sinio / e0;
    in.c4 = 2.0 * in.xnodp * coef1 * in.aodp * in.betao2 *
            (in.eta * (2.0 + 0.5 * etasq) + e0 * (0.5 + 2.0 * etasq) -
             2.0 * c.k2 * tsi / (in.aodp * psisq) *
                 (-3.0 * in.x3thm1 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                  0.75 * in.x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) *
                      std::cos(2.0 * el.arg_perigee)));
    in.c5 = deep ? 0.0
                 : 2.0 * coef1 * in.aodp * in.betao2 * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);

    const double xhdot1 = secular_rates(in);

    in.omgcof = el.bstar * c3 * std::cos(el.arg_perigee);
    in.xmcof = deep ? 0.0 : -kTwoThirds * coef * el.bstar / eeta;
    in.xnodcf = 3.5 * in.betao2 * xhdot1 * in.c1;
    in.t2cof = 1.5 * in.c1;
    in.xlcof = 0.125 * a30_k2 * in.sinio * (3.0 + 5.0 * in.cosio) / (1.0 + in.cosio);
    in.aycof = 0.25 * a30_k2 * in.sinio;
    const double dm = 1.0 + in.eta * std::cos(el.mean_anomaly);
    in.delmo = deep ? 0.0 : dm * dm * dm;
    in.sinmo = deep ? 0.0 : std::sin(el.mean_anomaly);

    in.d2 = in.d3 = in.d4 = in.t3cof = in.t4cof = in.t5cof = 0.0;
    if (deep || in.simple) return;
    const double c1sq = in.c1 * in.c1;
    in.d2 = 4.0 * in.aodp * tsi * c1sq;
    const double temp = in.d2 * tsi * in.c1 / 3.0;
    in.d3 = (17.0 * in.aodp + s4) * temp;
    in.d4 = 0.5 * temp * in.aodp * tsi * (221.0 * in.aodp + 31.0 * s4) * in.c1;
    in.t3cof = in.d2 + 2.0 * c1sq;
    in.t4cof = 0.25 * (3.0 * in.d3 + in.c1 * (12.0 * in.d2 + 10.0 * c1sq));
    in.t5cof = 0.2 * (3.0 * in.d4 + 12.0 * in.c1 * in.d3 + 6.0 * in.d2 * in.d2 +
                      15.0 * c1sq * (2.0 * in.d2 + c1sq));
}

/* sin(x + d), cos(x + d) from sin x, cos x. The short-period corrections d
 * are about 1e-3 rad: below 0.01 rad the Taylor series to d^7 and d^8 is exact
 * to rounding (next terms 3e-24), and spares two trigonometric calls. */
inline void rotate(double sinx, double cosx, double d, double &s, double &c) {
    constexpr double s3 = -1.0 / 6.0, s5 = 1.0 / 120.0, s7 = -1.0 / 5040.0;
    constexpr double c2 = -0.5, c4 = 1.0 / 24.0, c6 = -1.0 / 720.0, c8 = 1.0 / 40320.0;
    double sd;
    double cd;
    if (std::fabs(d) < 0.01) {
        const double d2 = d * d;
        sd = d + d * d2 * (s3 + d2 * (s5 + d2 * s7));
        cd = 1.0 + d2 * (c2 + d2 * (c4 + d2 * (c6 + d2 * c8)));
    } else {
        sd = std::sin(d);
        cd = std::cos(d);
    }
    s = sinx * cd + cosx * sd;
    c = cosx * cd - sinx * sd;
}

} // namespace

void init_model(const ko_tle_elements &el, bool deep, Init &in) {
    const ModelConstants &c = kModel;
    in.ke = std::sqrt(3600.0 * c.gm_km3_s2 / (c.radius_km * c.radius_km * c.radius_km));
    in.cosio = std::cos(el.inclination);
    in.sinio = std::sin(el.inclination);
    in.theta2 = in.cosio * in.cosio;
    in.x3thm1 = 3.0 * in.theta2 - 1.0;
    in.x1mth2 = 1.0 - in.theta2;
    in.x7thm1 = 7.0 * in.theta2 - 1.0;
    in.eosq = el.eccentricity * el.eccentricity;
    in.betao2 = 1.0 - in.eosq;
    in.betao = std::sqrt(in.betao2);
    recover_mean_motion(el, in);
    in.simple = !deep && in.aodp * (1.0 - el.eccentricity) < 1.0 + c.simple_km / c.radius_km;
    drag_and_rates(el, deep, in);
}

namespace {

/* Kepler's equation for E + omega by Newton steps from U, at most 10, stopping
 * when a step is within the tolerance; returns the sine and cosine of the last
 * iterate evaluated (the report's EPW), not of the accepted one. */
void solve_kepler(double u, double axn, double ayn, double tolerance, double &sinepw,
                  double &cosepw) {
    double epw = u;
    sinepw = 0.0;
    cosepw = 0.0;
    for (int k = 0; k < kModel.kepler_iterations; ++k) {
        sinepw = std::sin(epw);
        cosepw = std::cos(epw);
        const double next =
            epw + (u - ayn * cosepw + axn * sinepw - epw) / (1.0 - axn * cosepw - ayn * sinepw);
        const bool done = std::fabs(next - epw) <= tolerance;
        epw = next;
        if (done) break;
    }
}

/* Orientation vectors of the perturbed u_k = u + du, i_k = i + di and
 * Omega_k = Omega + dnode, their sines and cosines by the addition theorems on
 * the short-period corrections; state in m and m/s. */
void orient(double rk, double rdotk, double rfdotk, double sinu, double cosu, double du,
            double sin_incl, double cos_incl, double dinc, double node, double dnode, double pos[3],
            double vel[3]) {
    double sinuk;
    double cosuk;
    rotate(sinu, cosu, du, sinuk, cosuk);
    double sinik;
    double cosik;
    rotate(sin_incl, cos_incl, dinc, sinik, cosik);
    double sinnok;
    double cosnok;
    rotate(std::sin(node), std::cos(node), dnode, sinnok, cosnok);
    const double mx = -sinnok * cosik;
    const double my = cosnok * cosik;
    const double ux = mx * sinuk + cosnok * cosuk;
    const double uy = my * sinuk + sinnok * cosuk;
    const double uz = sinik * sinuk;
    const double vx = mx * cosuk - cosnok * sinuk;
    const double vy = my * cosuk - sinnok * sinuk;
    const double vz = sinik * cosuk;

    /* Roraz radii to m, radii per minute to m/s. */
    const double to_m = kModel.radius_km * 1000.0;
    const double to_m_s = to_m / 60.0;
    pos[0] = rk * ux * to_m;
    pos[1] = rk * uy * to_m;
    pos[2] = rk * uz * to_m;
    vel[0] = (rdotk * ux + rfdotk * vx) * to_m_s;
    vel[1] = (rdotk * uy + rfdotk * vy) * to_m_s;
    vel[2] = (rdotk * uz + rfdotk * vz) * to_m_s;
}

} // namespace

/* Report, SGP4 from "long period periodics" to the end: long-period terms,
 * Kepler's equation, the short periodics of Brouwer's theory and the
 * orientation. */
void periodics(const Init &in, const Mean &m, double kepler_tolerance, double pos[3],
               double vel[3]) {
    const ModelConstants &c = kModel;
    const double beta2 = 1.0 - m.e * m.e;
    const double axn = m.e * std::cos(m.omega);
    const double q = 1.0 / (m.a * beta2);
    const double xlt = m.l + q * in.xlcof * axn;
    const double ayn = m.e * std::sin(m.omega) + q * in.aycof;

    double sinepw;
    double cosepw;
    solve_kepler(KO_Fmod2p(xlt - m.node), axn, ayn, kepler_tolerance, sinepw, cosepw);

    const double ecose = axn * cosepw + ayn * sinepw;
    const double esine = axn * sinepw - ayn * cosepw;
    const double elsq = axn * axn + ayn * ayn;
    const double pl = m.a * (1.0 - elsq);
    const double betal = std::sqrt(1.0 - elsq);
    const double r = m.a * (1.0 - ecose);
    const double rdot = in.ke * std::sqrt(m.a) * esine / r;
    const double rfdot = in.ke * std::sqrt(pl) / r;
    const double esine_b = esine / (1.0 + betal);
    const double cosu = m.a / r * (cosepw - axn + ayn * esine_b);
    const double sinu = m.a / r * (sinepw - ayn - axn * esine_b);
    const double sin2u = 2.0 * sinu * cosu;
    const double cos2u = 2.0 * cosu * cosu - 1.0;
    const double k1 = c.k2 / pl;
    const double k2 = k1 / pl;

    const double rk = r * (1.0 - 1.5 * k2 * betal * in.x3thm1) + 0.5 * k1 * in.x1mth2 * cos2u;
    const double du = -0.25 * k2 * in.x7thm1 * sin2u;
    const double dnode = 1.5 * k2 * in.cosio * sin2u;
    const double dinc = 1.5 * k2 * in.cosio * in.sinio * cos2u;
    const double rdotk = rdot - m.n * k1 * in.x1mth2 * sin2u;
    const double rfdotk = rfdot + m.n * k1 * (in.x1mth2 * cos2u + 1.5 * in.x3thm1);

    orient(rk, rdotk, rfdotk, sinu, cosu, du, m.sin_incl, m.cos_incl, dinc, m.node, dnode, pos,
           vel);
}

/* Report, SGP4 "update for secular gravity and atmospheric drag". */
void sgp4_at(const Init &in, const ko_tle_elements &el, double t, double kepler_tolerance,
             double pos[3], double vel[3]) {
    const double xmdf = el.mean_anomaly + in.xmdot * t;
    const double omgadf = el.arg_perigee + in.omgdot * t;
    const double xnoddf = el.ra_asc_node + in.xnodot * t;
    const double tsq = t * t;
    double omega = omgadf;
    double xmp = xmdf;
    double tempa = 1.0 - in.c1 * t;
    double tempe = el.bstar * in.c4 * t;
    double templ = in.t2cof * tsq;
    if (!in.simple) {
        const double sinmdf = std::sin(xmdf);
        const double cosmdf = std::cos(xmdf);
        const double dm = 1.0 + in.eta * cosmdf;
        const double delm = in.xmcof * (dm * dm * dm - in.delmo);
        const double temp = in.omgcof * t + delm;
        xmp = xmdf + temp;
        omega = omgadf - temp;
        const double tcube = tsq * t;
        const double tfour = t * tcube;
        tempa = tempa - in.d2 * tsq - in.d3 * tcube - in.d4 * tfour;
        double sinmp;
        double cosmp;
        rotate(sinmdf, cosmdf, temp, sinmp, cosmp);
        tempe = tempe + el.bstar * in.c5 * (sinmp - in.sinmo);
        templ = templ + in.t3cof * tcube + tfour * (in.t4cof + t * in.t5cof);
    }
    Mean m;
    m.a = in.aodp * tempa * tempa;
    m.e = el.eccentricity - tempe;
    m.omega = omega;
    m.node = xnoddf + in.xnodcf * tsq;
    m.l = xmp + omega + m.node + in.xnodp * templ;
    m.n = in.ke / (m.a * std::sqrt(m.a));
    m.incl = el.inclination;
    m.sin_incl = in.sinio;
    m.cos_incl = in.cosio;
    periodics(in, m, kepler_tolerance, pos, vel);
}

namespace {

/* The last element block this thread initialised SGP4 for, and the result:
 * evaluating one set at many times, as orbit ids do, then skips the
 * initialisation. Compared bit for bit on the fields the model reads, so a
 * cached state is the one a fresh initialisation would give. */
struct Sgp4Cache {
    double key[7];
    Init in;
    bool valid = false;
};

thread_local Sgp4Cache sgp4_cache;

} // namespace

const Init &sgp4_init_of(const ko_tle_elements &el) {
    const double key[7] = {el.bstar,       el.mean_motion,  el.inclination, el.eccentricity,
                           el.arg_perigee, el.mean_anomaly, el.ra_asc_node};
    Sgp4Cache &c = sgp4_cache;
    if (!c.valid || std::memcmp(c.key, key, sizeof key) != 0) {
        init_model(el, false, c.in);
        std::memcpy(c.key, key, sizeof key);
        c.valid = true;
    }
    return c.in;
}

} // namespace kelvo::ko::tle

using namespace kelvo::ko::tle;

extern "C" void KO_Sgp4(double t, const ko_tle_elements *el, double pos[3], double vel[3]) {
    sgp4_at(sgp4_init_of(*el), *el, t, kModel.kepler_tolerance, pos, vel);
}
