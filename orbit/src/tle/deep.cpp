/*
 * The deep-space routine of Spacetrack Report No. 3 (DEEP: DPINIT, DPSEC,
 * DPPER): lunar and solar secular and periodic terms, the synchronous and
 * 12-hour resonances integrated from the epoch in 720-min steps. Everything it
 * keeps lives in the caller's ko_deep_state, one per SDP4 evaluation.
 */
#include "tle/tle_constants.h"
#include "tle/tle_model.h"

#include <cmath>
#include <cstring>

namespace kelvo::ko::tle {

namespace {

constexpr double kPi = 3.141592653589793;

// The value is kept in ko_deep_state::resonance by the initialisation; the secular entry uses it
// to skip the integrator and to pick the matching rates and longitude.
enum Resonance { kNoResonance = 0, kSynchronous = 1, kHalfDay = 2 };
// Slots of one body's row in ko_deep_state::body. In deep_periodic the suffix tells the factor: 2
// goes with f2, 3 with f3, 4 with the sine of the true anomaly. kM0 is no coefficient but the
// body's mean anomaly at the epoch.
enum BodyCoef { kE2, kE3, kI2, kI3, kL2, kL3, kL4, kGh2, kGh3, kGh4, kH2, kH3, kM0 };
// The four digits l, m, p, q name the product of an inclination function f(lmp) and an
// eccentricity function g(lpq): kD5421 is built from f542 and g521.
enum HalfDayTerm { kD2201, kD2211, kD3210, kD3222, kD4410, kD4422, kD5220, kD5232, kD5421, kD5433 };

/* Epoch quantities of the initialisation block, under the report's names. */
struct Block {
    // The field order is the order of the 13 values in the caller's block, because read_block
    // fills the struct by position.
    double eqsq, siniq, cosiq, rteqsq, ao, cosq2, sinomo, cosomo, bsq, xlldot, omgdt, xnodot, xnq;
};

Block read_block(const ko_deep_state &st) {
    const double *b = st.init;
    return Block{b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12]};
}

/* Orientation of one perturbing body's orbit and its strength (report DPINIT
 * inputs of the solar and lunar passes). */
struct Body {
    // cosh and sinh are the cosine and sine of an angle h, not hyperbolic functions; h is the
    // satellite's node measured from the body's node.
    double cosg, sing, cosi, sini, cosh, sinh, strength, motion, ecc, m0;
};

/* Secular rates of one body, added into the lunar-solar totals. */
struct Rates {
    // gh and h are raw: h still has to be divided by the sine of the inclination, and gh still
    // contains the node's share. deep_initialise does both.
    double e, i, l, gh, h;
};

double cubic(const Cubic &p, double e, double e2, double e3) {
    return p.c0 + p.c1 * e + p.c2 * e2 + p.c3 * e3;
}

/* One body's secular rates and periodic coefficients (report DPINIT, the loop
 * run once for the Sun and once for the Moon). */
Rates body_terms(const Body &z, const Block &b, double eq, double *coef) {
    // a1, a2 and a5 are the components of the body's first orbit axis along the satellite's node,
    // across it in the orbit plane, and along the orbit normal; a3, a4 and a6 are those of the
    // second axis. a7 to a10 are intermediate values.
    const double a1 = z.cosg * z.cosh + z.sing * z.cosi * z.sinh;
    const double a3 = -z.sing * z.cosh + z.cosg * z.cosi * z.sinh;
    const double a7 = -z.cosg * z.sinh + z.sing * z.cosi * z.cosh;
    const double a8 = z.sing * z.sini;
    const double a9 = z.sing * z.sinh + z.cosg * z.cosi * z.cosh;
    const double a10 = z.cosg * z.sini;
    const double a2 = b.cosiq * a7 + b.siniq * a8;
    const double a4 = b.cosiq * a9 + b.siniq * a10;
    const double a5 = -b.siniq * a7 + b.cosiq * a8;
    const double a6 = -b.siniq * a9 + b.cosiq * a10;
    // Rotation by the argument of perigee: x1 and x2 lie along the satellite's perigee direction,
    // x3 and x4 across it in the plane.
    const double x1 = a1 * b.cosomo + a2 * b.sinomo;
    const double x2 = a3 * b.cosomo + a4 * b.sinomo;
    const double x3 = -a1 * b.sinomo + a2 * b.cosomo;
    const double x4 = -a3 * b.sinomo + a4 * b.cosomo;
    const double x5 = a5 * b.sinomo;
    const double x6 = a6 * b.sinomo;
    const double x7 = a5 * b.cosomo;
    const double x8 = a6 * b.cosomo;
    const double z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    const double z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    const double z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    double z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * b.eqsq;
    double z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * b.eqsq;
    double z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * b.eqsq;
    const double z11 = -6.0 * a1 * a5 + b.eqsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    const double z12 = -6.0 * (a1 * a6 + a3 * a5) +
                       b.eqsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    const double z13 = -6.0 * a3 * a6 + b.eqsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    const double z21 = 6.0 * a2 * a5 + b.eqsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    const double z22 = 6.0 * (a4 * a5 + a2 * a6) +
                       b.eqsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    const double z23 = 6.0 * a4 * a6 + b.eqsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    // z1 to z3 change meaning here: the first form is doubled and extended by the bsq term. The
    // longitude coefficients and rate below need this final form.
    z1 = z1 + z1 + b.bsq * z31;
    z2 = z2 + z2 + b.bsq * z32;
    z3 = z3 + z3 + b.bsq * z33;
    // s1 carries the eccentricity as a factor, so for a circular orbit the eccentricity rate and
    // its two periodic coefficients vanish. The mean motion and rteqsq are divisors and must not
    // be zero.
    const double s3 = z.strength / b.xnq;
    const double s2 = -0.5 * s3 / b.rteqsq;
    const double s4 = s3 * b.rteqsq;
    const double s1 = -15.0 * eq * s4;
    const double s5 = x1 * x3 + x2 * x4;
    const double s6 = x2 * x3 + x1 * x4;
    const double s7 = x2 * x4 - x1 * x3;

    coef[kE2] = 2.0 * s1 * s6;
    coef[kE3] = 2.0 * s1 * s7;
    coef[kI2] = 2.0 * s2 * z12;
    coef[kI3] = 2.0 * s2 * (z13 - z11);
    coef[kL2] = -2.0 * s3 * z2;
    coef[kL3] = -2.0 * s3 * (z3 - z1);
    // With eqsq = 0 the bracket is -21, which makes this coefficient 42 * s3 * z.ecc.
    coef[kL4] = -2.0 * s3 * (-21.0 - 9.0 * b.eqsq) * z.ecc;
    coef[kGh2] = 2.0 * s4 * z32;
    coef[kGh3] = 2.0 * s4 * (z33 - z31);
    coef[kGh4] = -18.0 * s4 * z.ecc;
    coef[kH2] = -2.0 * s2 * z22;
    coef[kH3] = -2.0 * s2 * (z23 - z21);
    coef[kM0] = z.m0;
    // The values are positional and must stay in the order e, i, l, gh, h of Rates.
    return Rates{s1 * z.motion * s5, s2 * z.motion * (z11 + z13),
                 -z.motion * s3 * (z1 + z3 - 14.0 - 6.0 * b.eqsq),
                 s4 * z.motion * (z31 + z33 - 6.0), -z.motion * s2 * (z21 + z23)};
}

/* The two perturbing bodies at the epoch; the Moon's orbit from its mean
 * elements at day d since 1900 January 0.5 (report DPINIT). */
void bodies_at_epoch(double d, double node0, Body &sun, Body &moon) {
    const LunarSolar &l = kLunarSolar;
    const DeepConstants &k = kDeep;
    const double xnodce = l.node0 + l.node_rate * d;
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    // The Moon's inclination to the equator varies with its node on the ecliptic. The positive
    // roots below hold because that inclination lies between 0 and 180 degrees and the lunar node
    // on the equator stays well within 90 degrees of the equinox.
    const double zcosil = l.cos_i0 + l.cos_i_node * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = l.sin_h_factor * stem / zsinil;
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double c = l.lon0 + l.lon_rate * d;
    const double gam = l.perigee0 + l.perigee_rate * d;
    const double zmol = KO_Fmod2p(c - gam);
    double zx = k.zsinis * stem / zsinil;
    const double zy = zcoshl * ctem + k.zcosis * zsinhl * stem;
    // The two-argument arctangent settles the quadrant; adding gam - xnodce turns the result into
    // the argument of perigee counted from the equator instead of the ecliptic.
    zx = KO_Actan(zx, zy) + gam - xnodce;
    const double zmos = KO_Fmod2p(l.sun_m0 + l.sun_m_rate * d);

    const double cosq = std::cos(node0);
    const double sinq = std::sin(node0);
    sun = Body{k.zcosgs, k.zsings, k.zcosis, k.zsinis, cosq, sinq, k.c1ss, k.zns, k.zes, zmos};
    // The Sun's node is the equinox, so it takes the satellite's node as it is. For the Moon the
    // angle-difference formulas give the cosine and sine of the satellite's node minus the lunar
    // node.
    moon = Body{std::cos(zx),
                std::sin(zx),
                zcosil,
                zsinil,
                zcoshl * cosq + zsinhl * sinq,
                sinq * zcoshl - cosq * zsinhl,
                k.c1l,
                k.znl,
                k.zel,
                zmol};
}

/* Synchronous (24-hour) resonance terms (report DPINIT, ISYNFL = 1). */
void synchronous_init(const Block &b, const ko_tle_elements &el, ko_deep_state &st) {
    const DeepConstants &k = kDeep;
    const double aqnv = 1.0 / b.ao;
    const double g200 = 1.0 + b.eqsq * (-2.5 + 0.8125 * b.eqsq);
    const double g310 = 1.0 + 2.0 * b.eqsq;
    const double g300 = 1.0 + b.eqsq * (-6.0 + 6.60937 * b.eqsq);
    // For a circular equatorial orbit the three g factors are 1 and f220 = 3, f311 = -1.5, f330 =
    // 15.
    const double f220 = 0.75 * (1.0 + b.cosiq) * (1.0 + b.cosiq);
    const double f311 = 0.9375 * b.siniq * b.siniq * (1.0 + 3.0 * b.cosiq) - 0.75 * (1.0 + b.cosiq);
    double f330 = 1.0 + b.cosiq;
    f330 = 1.875 * f330 * f330 * f330;
    // The common factor is 3 n^2 / a^2; the third-degree terms take one more 1/a. The index in del
    // plus one is the multiple of the longitude used in resonance_rates, so 31 goes to slot 0, 22
    // to slot 1 and 33 to slot 2.
    const double del = 3.0 * b.xnq * b.xnq * aqnv * aqnv;
    st.del[1] = 2.0 * del * f220 * g200 * k.q22;
    st.del[2] = 3.0 * del * f330 * g300 * k.q33 * aqnv;
    st.del[0] = del * f311 * g310 * k.q31 * aqnv;
    st.lambda_0 = el.mean_anomaly + el.ra_asc_node + el.arg_perigee - st.theta_g;
    // The drift of the resonant longitude includes the lunar-solar rates, so ssl, ssg and ssh must
    // already hold the totals of both bodies. The epoch mean motion is taken out again because
    // resonance_rates adds the current one.
    double bfact = b.xlldot + st.pidot - k.thdt;
    bfact = bfact + st.ssl + st.ssg + st.ssh;
    st.x_fact = bfact - b.xnq;
}

/* 12-hour resonance terms (report DPINIT, IRESFL = 1, ISYNFL = 0). */
void half_day_init(const Block &b, const ko_tle_elements &el, ko_deep_state &st) {
    const DeepConstants &k = kDeep;
    const HalfDayEcc &g = kHalfDayEcc;
    const double eq = el.eccentricity;
    const double e2 = b.eqsq;
    const double e3 = eq * b.eqsq;
    // The polynomials change at different eccentricities. For 0.68, lo is 1, g520 uses row 1 and
    // hi is 0; for 0.70, hi becomes 1 while the other two stay. The limits 0.65 and 0.715 belong
    // to the lower row, 0.7 to the upper one.
    const int lo = eq <= 0.65 ? 0 : 1;
    const double g201 = g.g201_c0 - (eq - 0.64) * g.g201_c1;
    const double g211 = cubic(g.g211[lo], eq, e2, e3);
    const double g310 = cubic(g.g310[lo], eq, e2, e3);
    const double g322 = cubic(g.g322[lo], eq, e2, e3);
    const double g410 = cubic(g.g410[lo], eq, e2, e3);
    const double g422 = cubic(g.g422[lo], eq, e2, e3);
    const double g520 = cubic(g.g520[eq <= 0.65 ? 0 : (eq <= 0.715 ? 1 : 2)], eq, e2, e3);
    const int hi = eq < 0.7 ? 0 : 1;
    const double g533 = cubic(g.g533[hi], eq, e2, e3);
    const double g521 = cubic(g.g521[hi], eq, e2, e3);
    const double g532 = cubic(g.g532[hi], eq, e2, e3);

    const double s = b.siniq;
    const double c = b.cosiq;
    const double cc = b.cosq2;
    const double sini2 = s * s;
    // Apart from f220, each inclination function here has a factor sin i, so at zero inclination
    // d[kD2201] is the one term that can remain.
    const double f220 = 0.75 * (1.0 + 2.0 * c + cc);
    const double f221 = 1.5 * sini2;
    const double f321 = 1.875 * s * (1.0 - 2.0 * c - 3.0 * cc);
    const double f322 = -1.875 * s * (1.0 + 2.0 * c - 3.0 * cc);
    const double f441 = 35.0 * sini2 * f220;
    const double f442 = 39.3750 * sini2 * sini2;
    const double f522 =
        9.84375 * s *
        (sini2 * (1.0 - 2.0 * c - 5.0 * cc) + 0.33333333 * (-2.0 + 4.0 * c + 6.0 * cc));
    const double f523 = s * (4.92187512 * sini2 * (-2.0 - 4.0 * c + 10.0 * cc) +
                             6.56250012 * (1.0 + 2.0 * c - 3.0 * cc));
    const double f542 = 29.53125 * s * (2.0 - 8.0 * c + cc * (-12.0 + 8.0 * c + 10.0 * cc));
    const double f543 = 29.53125 * s * (-2.0 - 8.0 * c + cc * (12.0 + 8.0 * c - 10.0 * cc));

    const double aqnv = 1.0 / b.ao;
    // temp1 starts as 3 n^2 / a^2 for degree two and gains one factor 1/a per degree. The 52 and
    // 54 terms share degree five, so it is not multiplied between them.
    double temp1 = 3.0 * b.xnq * b.xnq * aqnv * aqnv;
    double temp = temp1 * k.root22;
    st.d[kD2201] = temp * f220 * g201;
    st.d[kD2211] = temp * f221 * g211;
    temp1 = temp1 * aqnv;
    temp = temp1 * k.root32;
    st.d[kD3210] = temp * f321 * g310;
    st.d[kD3222] = temp * f322 * g322;
    temp1 = temp1 * aqnv;
    temp = 2.0 * temp1 * k.root44;
    st.d[kD4410] = temp * f441 * g410;
    st.d[kD4422] = temp * f442 * g422;
    temp1 = temp1 * aqnv;
    temp = temp1 * k.root52;
    st.d[kD5220] = temp * f522 * g520;
    st.d[kD5232] = temp * f523 * g532;
    temp = 2.0 * temp1 * k.root54;
    st.d[kD5421] = temp * f542 * g521;
    st.d[kD5433] = temp * f543 * g533;
    // This longitude is M + 2 * node - 2 * theta_g, without the perigee, which resonance_rates
    // adds term by term. The drift below is formed from the same combination and so leaves out
    // ssg.
    st.lambda_0 = el.mean_anomaly + el.ra_asc_node + el.ra_asc_node - st.theta_g - st.theta_g;
    double bfact = b.xlldot + b.xnodot + b.xnodot - k.thdt - k.thdt;
    bfact = bfact + st.ssl + st.ssh + st.ssh;
    st.x_fact = bfact - b.xnq;
}

/* DPINIT: epoch sidereal angle and day count (J = epoch + 2451544.5), lunar
 * and solar terms, choice and set-up of the resonance. */
void deep_initialise(const ko_tle_elements &el, ko_deep_state &st) {
    const DeepConstants &k = kDeep;
    const Block b = read_block(st);
    st.n_q = b.xnq;
    st.e_q = el.eccentricity;
    st.pidot = b.omgdt + b.xnodot;
    st.omega_dot = b.omgdt;
    st.omega_0 = el.arg_perigee;
    st.incl_0 = el.inclination;
    st.sin_i0 = b.siniq;
    st.cos_i0 = b.cosiq;
    st.t = 0.0;
    // This call also fills st.day50, which bodies_at_epoch needs next.
    st.theta_g = KO_Gmst(el.epoch + kJdOfEpochZero, &st.day50);

    Body sun;
    Body moon;
    bodies_at_epoch(st.day50 + kLunarSolar.day_1900_from_1950, el.ra_asc_node, sun, moon);
    // Near the equator the node rate would be magnified by the division by siniq, so the raw h of
    // both bodies is dropped before it enters ssh and ssg.
    const bool drop_node = el.inclination < k.node_cutoff;
    Rates rs = body_terms(sun, b, el.eccentricity, st.body[0]);
    if (drop_node) rs.h = 0.0;
    st.sse = rs.e;
    st.ssi = rs.i;
    st.ssl = rs.l;
    st.ssh = rs.h / b.siniq;
    st.ssg = rs.gh - b.cosiq * st.ssh;
    Rates rl = body_terms(moon, b, el.eccentricity, st.body[1]);
    if (drop_node) rl.h = 0.0;
    st.sse = st.sse + rl.e;
    st.ssi = st.ssi + rl.i;
    st.ssl = st.ssl + rl.l;
    // The Moon's node share is worked out from rl.h, since st.ssh still holds the Sun's part and
    // using it here would count that part twice.
    st.ssg = st.ssg + rl.gh - b.cosiq / b.siniq * rl.h;
    st.ssh = st.ssh + rl.h / b.siniq;

    st.resonance = kNoResonance;
    // Cleared first so that a state used again for a non-resonant orbit keeps no terms from an
    // earlier set.
    std::memset(st.del, 0, sizeof st.del);
    std::memset(st.d, 0, sizeof st.d);
    st.lambda_0 = 0.0;
    st.x_fact = 0.0;
    // The set-up functions read the summed ssl, ssg and ssh, so the choice comes after both
    // bodies. The synchronous band excludes its limits; the 12-hour band includes them and also
    // asks for a minimum eccentricity.
    if (b.xnq > k.sync_low && b.xnq < k.sync_high) {
        st.resonance = kSynchronous;
        synchronous_init(b, el, st);
    } else if (b.xnq >= k.half_day_low && b.xnq <= k.half_day_high &&
               el.eccentricity >= k.half_day_ecc) {
        st.resonance = kHalfDay;
        half_day_init(b, el, st);
    }
}

/* Rates of the resonant mean longitude and mean motion at the integrator's
 * point (report DPSEC, "dot terms calculated"). */
void resonance_rates(const ko_deep_state &st, double xli, double xni, double atime, double &xldot,
                     double &xndot, double &xnddt) {
    const DeepConstants &k = kDeep;
    if (st.resonance == kSynchronous) {
        const double *del = st.del;
        xndot = del[0] * std::sin(xli - k.fasx2) + del[1] * std::sin(2.0 * (xli - k.fasx4)) +
                del[2] * std::sin(3.0 * (xli - k.fasx6));
        xnddt = del[0] * std::cos(xli - k.fasx2) + 2.0 * del[1] * std::cos(2.0 * (xli - k.fasx4)) +
                3.0 * del[2] * std::cos(3.0 * (xli - k.fasx6));
    } else {
        const double *d = st.d;
        // The perigee is taken at the integrator's time atime, not at the requested time.
        const double xomi = st.omega_0 + st.omega_dot * atime;
        const double x2omi = xomi + xomi;
        const double x2li = xli + xli;
        xndot =
            d[kD2201] * std::sin(x2omi + xli - k.g22) + d[kD2211] * std::sin(xli - k.g22) +
            d[kD3210] * std::sin(xomi + xli - k.g32) + d[kD3222] * std::sin(-xomi + xli - k.g32) +
            d[kD4410] * std::sin(x2omi + x2li - k.g44) + d[kD4422] * std::sin(x2li - k.g44) +
            d[kD5220] * std::sin(xomi + xli - k.g52) + d[kD5232] * std::sin(-xomi + xli - k.g52) +
            d[kD5421] * std::sin(xomi + x2li - k.g54) + d[kD5433] * std::sin(-xomi + x2li - k.g54);
        // Derivative of xndot with respect to xli: the terms in twice the longitude bring a factor
        // 2.
        xnddt =
            d[kD2201] * std::cos(x2omi + xli - k.g22) + d[kD2211] * std::cos(xli - k.g22) +
            d[kD3210] * std::cos(xomi + xli - k.g32) + d[kD3222] * std::cos(-xomi + xli - k.g32) +
            d[kD5220] * std::cos(xomi + xli - k.g52) + d[kD5232] * std::cos(-xomi + xli - k.g52) +
            2.0 * (d[kD4410] * std::cos(x2omi + x2li - k.g44) + d[kD4422] * std::cos(x2li - k.g44) +
                   d[kD5421] * std::cos(xomi + x2li - k.g54) +
                   d[kD5433] * std::cos(-xomi + x2li - k.g54));
    }
    // By the chain rule the derivative above times xldot gives the time derivative, so xldot has
    // to be set first.
    xldot = xni + st.x_fact;
    xnddt = xnddt * xldot;
}

/* DPSEC: lunar-solar secular terms, the fold of a negative inclination, and
 * the resonance integrated from the epoch (at most 100 steps of 720 min). */
long deep_secular(const ko_tle_elements &el, ko_deep_state &st) {
    const DeepConstants &k = kDeep;
    double *s = st.sec; /* M, omega, Omega, e, i, n, t */
    const double t = s[6];
    st.t = t;
    // The angles are advanced from the values handed in, whereas eccentricity and inclination are
    // rebuilt from the epoch elements, replacing what the caller put in those slots.
    s[0] = s[0] + st.ssl * t;
    s[1] = s[1] + st.ssg * t;
    s[2] = s[2] + st.ssh * t;
    s[3] = el.eccentricity + st.sse * t;
    s[4] = el.inclination + st.ssi * t;
    // The same orbit plane is described with a positive inclination: -0.01 rad becomes 0.01, with
    // the node turned by +pi and the perigee by -pi.
    if (s[4] < 0.0) {
        s[4] = -s[4];
        s[2] = s[2] + kPi;
        s[1] = s[1] - kPi;
    }
    if (st.resonance == kNoResonance) return 0;

    double xli = st.lambda_0;
    double xni = st.n_q;
    double atime = 0.0;
    // The step takes the sign of t so that times before the epoch are integrated backwards; step2
    // needs no sign because it belongs to the second-order term.
    const double delt = t >= 0.0 ? k.step : -k.step;
    double xldot = 0.0;
    double xndot = 0.0;
    double xnddt = 0.0;
    for (int steps = 0;; ++steps) {
        // The rates are evaluated before the exit test, so on leaving they belong to the final
        // atime. For t = 1500 the points are 0, 720 and 1440, leaving ft = 60; t = 720 still takes
        // one step and leaves ft = 0.
        resonance_rates(st, xli, xni, atime, xldot, xndot, xnddt);
        if (std::fabs(t - atime) < k.step) break;
        // On this failure the lunar-solar terms are already in slots 0 to 4, while the mean motion
        // in slot 5 is unchanged.
        if (steps == k.max_steps) return -1;
        xli = xli + xldot * delt + xndot * k.step2;
        xni = xni + xndot * delt + xnddt * k.step2;
        atime = atime + delt;
    }
    const double ft = t - atime;
    s[5] = xni + xndot * ft + xnddt * ft * ft * 0.5;
    const double xl = xli + xldot * ft + xndot * ft * ft * 0.5;
    // Undoes the definition of lambda_0 at time t: M = xl - perigee - node + theta for the
    // synchronous case, M = xl - 2 * node + 2 * theta for the 12-hour case.
    const double temp = -s[2] + st.theta_g + t * k.thdt;
    s[0] = st.resonance == kSynchronous ? xl - s[1] + temp : xl + temp + temp;
    return 0;
}

/* DPPER: lunar-solar periodics at the secular entry's time; the direct form
 * above 0.2 rad of epoch inclination, Lyddane's form below it (which keeps the
 * report's use of the unreduced node in the longitude). */
void deep_periodic(ko_deep_state &st) {
    double *p = st.per;                        /* e, i, omega, Omega, M */
    double sum[5] = {0.0, 0.0, 0.0, 0.0, 0.0}; /* pe pinc pl pgh ph */
    const double motion[2] = {kDeep.zns, kDeep.znl};
    const double ecc[2] = {kDeep.zes, kDeep.zel};
    for (int b = 0; b < 2; ++b) {
        const double *c = st.body[b];
        // st.t is set by the secular entry, so that entry has to run first for the same time.
        const double zm = c[kM0] + motion[b] * st.t;
        const double zf = zm + 2.0 * ecc[b] * std::sin(zm);
        const double sinzf = std::sin(zf);
        const double f2 = 0.5 * sinzf * sinzf - 0.25;
        const double f3 = -0.5 * sinzf * std::cos(zf);
        sum[0] += c[kE2] * f2 + c[kE3] * f3;
        sum[1] += c[kI2] * f2 + c[kI3] * f3;
        sum[2] += c[kL2] * f2 + c[kL3] * f3 + c[kL4] * sinzf;
        sum[3] += c[kGh2] * f2 + c[kGh3] * f3 + c[kGh4] * sinzf;
        sum[4] += c[kH2] * f2 + c[kH3] * f3;
    }
    const double pe = sum[0];
    const double pinc = sum[1];
    const double pl = sum[2];
    double pgh = sum[3];
    double ph = sum[4];
    // Taken before pinc is added: Lyddane's form expands about the unperturbed inclination. The
    // last line of the function uses the perturbed one instead.
    const double sinis = std::sin(p[1]);
    const double cosis = std::cos(p[1]);
    p[1] = p[1] + pinc;
    p[0] = p[0] + pe;
    if (st.incl_0 >= kDeep.lyddane_cutoff) {
        // ph must be divided before it is used to remove the node's share from pgh.
        ph = ph / st.sin_i0;
        pgh = pgh - st.cos_i0 * ph;
        p[2] = p[2] + pgh;
        p[3] = p[3] + ph;
        p[4] = p[4] + pl;
        return;
    }
    const double sinok = std::sin(p[3]);
    const double cosok = std::cos(p[3]);
    // alfdp and betdp are sin i times the sine and cosine of the node, with first-order changes.
    // Working with these products avoids the division by a small sin i.
    const double alfdp = sinis * sinok + (ph * cosok + pinc * cosis * sinok);
    const double betdp = sinis * cosok + (-ph * sinok + pinc * cosis * cosok);
    // The sum of mean anomaly, perigee and projected node is formed while p[3] still holds the old
    // node; the perigee is then recovered from it with the new node and inclination.
    double xls = p[4] + p[2] + cosis * p[3];
    xls = xls + (pl + pgh - pinc * p[3] * sinis);
    p[3] = KO_Actan(alfdp, betdp);
    p[4] = p[4] + pl;
    p[2] = xls - p[4] - std::cos(p[1]) * p[3];
}

} // namespace

} // namespace kelvo::ko::tle

using namespace kelvo::ko::tle;

// The entries share one state and build on each other: initialisation, then secular, then
// periodic. An unknown entry returns -1 and leaves the state alone.
extern "C" long KO_Deep(long entry, const ko_tle_elements *el, ko_deep_state *state) {
    switch (entry) {
    case KO_DEEP_INIT:
        deep_initialise(*el, *state);
        return 0;
    case KO_DEEP_SECULAR:
        return deep_secular(*el, *state);
    case KO_DEEP_PERIODIC:
        deep_periodic(*state);
        return 0;
    default:
        return -1;
    }
}

namespace {

// slot must be the array inside *state that the chosen entry works on; its length N sets the size
// of both copies, so block needs at least N doubles. The copy back also happens on failure, which
// hands the caller partly updated values.
template <std::size_t N>
long run_entry(long entry, double (&slot)[N], double *block, const ko_tle_elements *el,
               ko_deep_state *state) {
    std::memcpy(slot, block, sizeof slot);
    const long status = KO_Deep(entry, el, state);
    std::memcpy(block, slot, sizeof slot);
    return status;
}

} // namespace

// The initialisation reads these 13 values without changing them, so the block comes back as it
// was.
extern "C" long KO_Deep_init(double block[13], const ko_tle_elements *el, ko_deep_state *state) {
    return run_entry(KO_DEEP_INIT, state->init, block, el, state);
}

// The time since the epoch goes in as block[6], in minutes like the integrator's step, and is
// returned unchanged; -1 reports that the step limit was reached.
extern "C" long KO_Deep_secular(double block[7], const ko_tle_elements *el, ko_deep_state *state) {
    return run_entry(KO_DEEP_SECULAR, state->sec, block, el, state);
}

// The order here is e, i, perigee, node, M, unlike the secular block, so values have to be
// rearranged between the two calls.
extern "C" long KO_Deep_periodic(double block[5], const ko_tle_elements *el, ko_deep_state *state) {
    return run_entry(KO_DEEP_PERIODIC, state->per, block, el, state);
}
