/*
 * FK4 B1950 <-> FK5 J2000 catalogue conversion of a position and velocity
 * (Standish 1982, Aoki et al. 1983; the algorithm of the published FK425 and
 * FK524 routines), and the frame engine's catalogue steps built on it.
 */
#include "frames/cs_steps.h"

#include "frames/fk_tables.h"
#include "kelvo_lib_radec.h"
#include "kl_math.h"

#include <cmath>

namespace {

using namespace kelvo::frames;

constexpr double kArcsecPerRad = 1296000.0 / KL_TWO_PI;
constexpr double kSecondsPerCentury = 3155814976.32;

/* A catalogue entry: ra, dec (rad), their rates (arcsec per century, the ra
 * rate as d(ra)/dt), radial velocity (km/s), parallax (arcsec). */
struct Entry {
    double ra, dec, ra_rate, dec_rate, rv, parallax;
};

double au_km(kl_model_id *model_id) {
    const auto *k =
        static_cast<kl_model_constants *>(KL_Model_get_data(model_id, KL_MODEL_CONSTANTS));
    return k ? k->au_km : 149597870.0;
}

/* Unit vector and its rate (per century) from a catalogue entry. */
void to_vectors(const Entry &e, double u[6]) {
    const double ca = std::cos(e.ra), sa = std::sin(e.ra), cd = std::cos(e.dec),
                 sd = std::sin(e.dec);
    const double w = kVf * e.rv * e.parallax;
    u[0] = ca * cd, u[1] = sa * cd, u[2] = sd;
    u[3] = -e.ra_rate * u[1] - ca * sd * e.dec_rate + w * u[0];
    u[4] = e.ra_rate * u[0] - sa * sd * e.dec_rate + w * u[1];
    u[5] = cd * e.dec_rate + w * u[2];
}

/* Spherical form of a position and velocity x (6), keeping ra in [0, 2 pi). */
void to_spherical(const double x[6], Entry &e) {
    const double rxy2 = x[0] * x[0] + x[1] * x[1];
    const double r2 = rxy2 + x[2] * x[2];
    const double rxy = std::sqrt(rxy2), r = std::sqrt(r2);
    const double spxy = x[0] * x[3] + x[1] * x[4];
    e.ra = KL_to_2pi(std::atan2(x[1], x[0]));
    e.dec = std::asin(x[2] / r);
    e.ra_rate = (x[0] * x[4] - x[1] * x[3]) / rxy2;
    e.dec_rate = (x[5] * rxy2 - x[2] * spxy) / (r2 * rxy);
}

void mul6(const double m[6][6], const double v[6], double out[6]) {
    for (int i = 0; i < 6; ++i) {
        out[i] = 0.0;
        for (int j = 0; j < 6; ++j)
            out[i] += m[i][j] * v[j];
    }
}

double dot3(const double *a, const double *b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/* Units between the step's (rad per century, AU per century, rad) and the
 * catalogue's (arcsec per century, km/s, arcsec). */
Entry to_catalogue(double ra, double dec, double ra_rate, double dec_rate, double rr, double par,
                   double au) {
    return {ra,
            dec,
            ra_rate * kArcsecPerRad,
            dec_rate * kArcsecPerRad,
            rr * au / kSecondsPerCentury,
            par * kArcsecPerRad};
}

void from_catalogue(const Entry &e, double au, double *ra, double *dec, double *ra_rate,
                    double *dec_rate, double *rr, double *par) {
    *ra = e.ra;
    *dec = e.dec;
    *ra_rate = e.ra_rate / kArcsecPerRad;
    *dec_rate = e.dec_rate / kArcsecPerRad;
    *rr = e.rv * kSecondsPerCentury / au;
    *par = e.parallax / kArcsecPerRad;
}

/* FK4 -> FK5 on a unit vector and its rate (per century): remove the E-terms
 * of aberration, then the 6x6 matrix. rv_dot and mag give the radial velocity
 * and parallax scale of the result. */
void fk425(const double u[6], double x[6], double *rv_dot, double *mag) {
    double v[6];
    const double w = dot3(u, kEterm), wd = dot3(u, kEtermRate);
    for (int i = 0; i < 3; ++i) {
        v[i] = u[i] - kEterm[i] + w * u[i];
        v[i + 3] = u[i + 3] - kEtermRate[i] + wd * u[i];
    }
    mul6(kEm, v, x);
    *rv_dot = dot3(x, x + 3);
    *mag = std::sqrt(dot3(x, x));
}

/* FK5 -> FK4: the inverse matrix, then the E-terms added back by iteration
 * (to 0.001 of the unit vector: one pass, the E-terms being ~1.7e-6). */
void fk524(const double u[6], double x[6], double *rv_dot, double *mag) {
    double s[6];
    mul6(kEmi, u, s);
    const double smag = std::sqrt(dot3(s, s));
    double p[3], X[3];
    for (int i = 0; i < 3; ++i)
        X[i] = p[i] = s[i] / smag;
    for (double change = 1.0; change > 0.001;) {
        const double xa = dot3(X, kEterm);
        double Y[3], d[3];
        for (int i = 0; i < 3; ++i) {
            Y[i] = p[i] + kEterm[i] - xa * X[i];
            d[i] = Y[i] - X[i];
        }
        change = std::sqrt(dot3(d, d));
        const double ymag = std::sqrt(dot3(Y, Y));
        for (int i = 0; i < 3; ++i)
            X[i] = Y[i] / ymag;
    }
    const double xad = dot3(X, kEtermRate);
    for (int i = 0; i < 3; ++i) {
        x[i] = X[i];
        x[i + 3] = s[i + 3] / smag + kEtermRate[i] - xad * X[i];
    }
    *rv_dot = dot3(s, s + 3);
    *mag = smag;
}

using Conversion = void (*)(const double u[6], double x[6], double *rv_dot, double *mag);

/* One catalogue conversion in the step's units; a zero parallax keeps the
 * radial velocity and the parallax as they are. */
long convert(Conversion f, kl_model_id *model_id, double ra, double dec, double ra_rate,
             double dec_rate, double rr, double par, double *out[6]) {
    const double au = au_km(model_id);
    const Entry e = to_catalogue(ra, dec, ra_rate, dec_rate, rr, par, au);
    double u[6], x[6], rv_dot, mag;
    to_vectors(e, u);
    f(u, x, &rv_dot, &mag);
    Entry o = e;
    to_spherical(x, o);
    if (e.parallax != 0.0) {
        o.rv = rv_dot / (kVf * mag * e.parallax);
        o.parallax = e.parallax / mag;
    }
    from_catalogue(o, au, out[0], out[1], out[2], out[3], out[4], out[5]);
    return 0;
}

} // namespace

extern "C" {

long KL_Fk4_to_fk5(kl_model_id *model_id, double ra, double dec, double ra_rate, double dec_rate,
                   double rr, double par, double *ra_out, double *dec_out, double *ra_rate_out,
                   double *dec_rate_out, double *rr_out, double *par_out) {
    double *out[6] = {ra_out, dec_out, ra_rate_out, dec_rate_out, rr_out, par_out};
    return convert(fk425, model_id, ra, dec, ra_rate, dec_rate, rr, par, out);
}

long KL_Fk5_to_fk4(kl_model_id *model_id, double ra, double dec, double ra_rate, double dec_rate,
                   double rr, double par, double *ra_out, double *dec_out, double *ra_rate_out,
                   double *dec_rate_out, double *rr_out, double *par_out) {
    double *out[6] = {ra_out, dec_out, ra_rate_out, dec_rate_out, rr_out, par_out};
    return convert(fk524, model_id, ra, dec, ra_rate, dec_rate, rr, par, out);
}

} // extern "C"

namespace kelvo::frames {

/* The fastest relative space motion (|v| / r, per Julian century) that the
 * catalogue conversion holds. It carries the state linearly over the 50 years
 * between B1950 and J2000 (the velocity terms of EM and EMI): at this bound
 * the carried position is 1 % of the distance off the start, ten times the
 * relative motion of the fastest catalogue stars (Barnard's star, 2e-3 per
 * century). Solar-system bodies and satellites, above 50 per century, are
 * refused rather than carried to a distance far from theirs. */
constexpr double kMaxRelativeMotion = 0.02;

/* Through right ascension, declination and parallax, and back. The radec
 * functions carry the right-ascension rate times cos(dec), the catalogue
 * conversion d(ra)/dt: the step converts between the two. A state moving
 * faster than the catalogue model holds is refused (see above). */
long fk_step(bool to_fk5, StepContext &c, const kl_cs_state *in, kl_cs_state *out) {
    const double au = au_km(c.model_id);
    long mode = 2, frame_in = to_fk5 ? BAR_MEAN_1950 : BAR_MEAN_2000;
    long frame_out = to_fk5 ? BAR_MEAN_2000 : BAR_MEAN_1950, ierr[1];
    double pos[3] = {in->vec.pos[1], in->vec.pos[2], in->vec.pos[3]};
    /* Without velocity (order 0) the state is taken at rest, not with whatever
     * its velocity vector holds. */
    double vel[3] = {0.0, 0.0, 0.0};
    if (c.order >= 1)
        for (int i = 0; i < 3; ++i)
            vel[i] = in->vec.vel[i + 1];
    double ra, dec, ra_rate, dec_rate, rr, par;
    if (kl_cart_to_radec(c.model_id, &mode, &frame_in, pos, vel, &ra, &dec, &ra_rate, &dec_rate,
                         &rr, &par, ierr) != 0)
        return -1;
    /* Rates in rad per century; the range rate (AU per century) times the
     * parallax (AU over the distance) is the radial rate over the distance. */
    const double motion =
        std::sqrt(ra_rate * ra_rate + dec_rate * dec_rate + (rr * par) * (rr * par));
    if (!(motion <= kMaxRelativeMotion)) return -1;
    const double cd = std::cos(dec);
    const double dra = cd != 0.0 ? ra_rate / cd : 0.0;
    double o[6];
    (to_fk5 ? KL_Fk4_to_fk5 : KL_Fk5_to_fk4)(c.model_id, ra, dec, dra, dec_rate, rr, par, &o[0],
                                             &o[1], &o[2], &o[3], &o[4], &o[5]);
    if (o[5] == 0.0) o[5] = au * 1000.0;
    o[2] *= std::cos(o[1]);
    double p2[3], v2[3];
    if (kl_radec_to_cart(c.model_id, &mode, &frame_out, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                         p2, v2, ierr) != 0)
        return -1;
    for (int i = 0; i < 3; ++i) {
        out->vec.pos[i + 1] = p2[i];
        if (c.order >= 1) out->vec.vel[i + 1] = v2[i];
        if (c.order >= 2) out->vec.acc[i + 1] = in->vec.acc[i + 1];
    }
    out->vec.order = c.order;
    return 0;
}

} // namespace kelvo::frames
