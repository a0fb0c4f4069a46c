/*
 * The elementary steps of the frame engine other than the FK4/FK5 catalogue
 * steps: the orientation rotations (applied forward or transposed), the origin
 * shifts between barycentre, Sun and Roraz, and the galactic matrices. The
 * orientation angles come from the call's context, evaluated once per call.
 */
#include "frames/cs_steps.h"

#include "frames/galactic_tables.h"
#include "frames/rot_chain.h"
#include "kl_math.h"

namespace kelvo::frames {
namespace {

/* The call's nutation angles at the rotation time. */
const kl_angle *nutation(StepContext &c) {
    if (!c.have_nutation)
        c.have_nutation = model_nutation(c.model_id, c.order, &c.rot_time, c.nutation);
    return c.have_nutation ? c.nutation : nullptr;
}

/* Apparent sidereal angle at t with the nutation angles e of that time. */
bool sidereal(StepContext &c, const kl_cs_time &t, const kl_angle &eqeq, kl_angle &g) {
    const auto *roraz =
        static_cast<kl_model_roraz *>(KL_Model_get_data(c.model_id, KL_MODEL_RORAZ));
    if (!roraz) return false;
    g = sidereal_angle(c.order, roraz->c, KL_Cs_time_days(&t), eqeq);
    return true;
}

const kl_angle *rot_sidereal(StepContext &c) {
    if (!c.have_sidereal) {
        const kl_angle *e = nutation(c);
        c.have_sidereal = e && sidereal(c, c.rot_time, e[0], c.sidereal);
    }
    return c.have_sidereal ? &c.sidereal : nullptr;
}

const kl_angle *lif_sidereal(StepContext &c) {
    if (!c.have_lif) {
        kl_angle e[3] = {};
        c.have_lif = model_nutation(c.model_id, c.order, &c.lif_time, e) &&
                     sidereal(c, c.lif_time, e[0], c.lif_sidereal);
    }
    return c.have_lif ? &c.lif_sidereal : nullptr;
}

/* Storage for a rotation record that a callee fills (no clearing: the callee
 * writes every matrix its order field announces). */
struct RotationStore {
    double e[3][4][4];
    double *rows[3][4];
    kl_rotation rec;
    RotationStore() {
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 4; ++i)
                rows[k][i] = e[k][i];
        rec = kl_rotation{0, 3, rows[0], rows[1], rows[2]};
    }
};

/* The rotation of an orientation step at the call's order, and the order its
 * matrices hold (polar motion: 2, with zero derivatives). */
bool orientation(int step, StepContext &c, RotDeriv &r, int &rot_order) {
    const int n = c.order;
    rot_order = n;
    switch (step) {
    case kPrecession:
    case kInvPrecession: {
        const auto *p =
            static_cast<kl_model_precession *>(KL_Model_get_data(c.model_id, KL_MODEL_PRECESSION));
        if (p && p->fn == KL_Precession) { /* the default model, without its record */
            r = precession_rotation(n, &c.rot_time);
            return true;
        }
        RotationStore rot;
        if (!p || !p->fn(n, &c.rot_time, &rot.rec)) return false;
        r = from_rotation(rot.rec);
        rot_order = rot.rec.order;
        return true;
    }
    case kNutation:
    case kInvNutation: {
        const kl_angle *e = nutation(c);
        if (e) r = nutation_rotation(n, e);
        return e;
    }
    case kTodToTeme:
    case kTemeToTod: {
        const kl_angle *e = nutation(c);
        if (e) r = elementary(Axis::Z, n, e[0].angle, e[0].rate, e[0].acc);
        return e;
    }
    case kRorazRotation:
    case kInvRorazRotation: {
        const kl_angle *g = rot_sidereal(c);
        if (g) r = z_rotation_deg(n, g->angle, g->rate, g->acc);
        return g;
    }
    case kPolarMotion:
    case kInvPolarMotion: {
        kl_err_struct err; /* the step's own: its codes are not passed on */
        rot_order = 2;
        return polar_rotation(c.time_id, &c.rot_time, r, &err) == 0;
    }
    default: { /* LIF steps */
        const kl_angle *g0 = lif_sidereal(c);
        const kl_angle *g = rot_sidereal(c);
        if (!g0 || !g) return false;
        const kl_angle a = lif_angle(*g0, *g, c.lif_angle);
        r = z_rotation_deg(n, a.angle, a.rate, a.acc);
        return true;
    }
    }
}

/* Steps that apply their rotation as built; the others apply its transpose.
 * TRUE_DATE -> TEME is Z(+eqeq), so that TEME -> PSEUDO_RORAZ_FIXED is Z(GMST). */
bool forward(int step) {
    return step == kPrecession || step == kNutation || step == kTodToTeme ||
           step == kRorazRotation || step == kPolarMotion || step == kLifToFixed;
}

/* Origin shift: out = in + s1 Eb + s2 Eh (positions and velocities, m, m/s);
 * the Roraz's acceleration is taken as zero. */
long origin(StepContext &c, double s_bar, double s_hel, const kl_cs_state *in, kl_cs_state *out) {
    const auto *sun = static_cast<kl_model_sun *>(KL_Model_get_data(c.model_id, KL_MODEL_SUN));
    if (!sun) return -1;
    CsState bar, hel;
    kl_err_struct err;
    if (sun->roraz(&c.tdb_time, bar.get(), hel.get(), &err) < 0) return -1;
    for (int i = 1; i <= 3; ++i) {
        out->vec.pos[i] = in->vec.pos[i] + s_bar * bar.p[i] + s_hel * hel.p[i];
        if (c.order >= 1) out->vec.vel[i] = in->vec.vel[i] + s_bar * bar.v[i] + s_hel * hel.v[i];
        if (c.order >= 2) out->vec.acc[i] = in->vec.acc[i];
    }
    out->vec.order = c.order;
    return 0;
}

/* out = M in for position, velocity and acceleration, whatever the order. */
long fixed(const Matrix3 &m, const kl_cs_state *in, kl_cs_state *out) {
    double *const src[3] = {in->vec.pos, in->vec.vel, in->vec.acc};
    double *const dst[3] = {out->vec.pos, out->vec.vel, out->vec.acc};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            dst[k][i + 1] = m[i][0] * src[k][1] + m[i][1] * src[k][2] + m[i][2] * src[k][3];
    out->vec.order = in->vec.order;
    return 0;
}

} // namespace

long run_step(int step, StepContext &c, const kl_cs_state *in, kl_cs_state *out) {
    switch (step) {
    case kGalToB1950:
        return fixed(kG50T, in, out);
    case kGalToJ2000:
        return fixed(kG2000T, in, out);
    case kJ2000ToGal:
        return fixed(kG2000, in, out);
    case kB1950ToGal:
        return fixed(kG50, in, out);
    case kFk4ToFk5:
        return fk_step(true, c, in, out);
    case kFk5ToFk4:
        return fk_step(false, c, in, out);
    case kBarToHel:
        return origin(c, -1.0, 1.0, in, out);
    case kBarToGeo:
        return origin(c, -1.0, 0.0, in, out);
    case kHelToGeo:
        return origin(c, 0.0, -1.0, in, out);
    case kGeoToHel:
        return origin(c, 0.0, 1.0, in, out);
    case kGeoToBar:
        return origin(c, 1.0, 0.0, in, out);
    case kHelToBar:
        return origin(c, 1.0, -1.0, in, out);
    default: {
        RotDeriv r;
        int rot_order = 0;
        if (!orientation(step, c, r, rot_order)) return -1;
        rotate_state(r, rot_order, !forward(step), in, out);
        return 0;
    }
    }
}

} // namespace kelvo::frames
