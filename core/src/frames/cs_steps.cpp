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
    if (!c.have_nutation && c.model) {
        c.model->nutation.fn(c.order, &c.rot_time, &c.nutation[0], &c.nutation[1], &c.nutation[2]);
        c.have_nutation = true;
    }
    return c.have_nutation ? c.nutation : nullptr;
}

const kl_angle *rot_sidereal(StepContext &c) {
    if (!c.have_sidereal) {
        const kl_angle *e = nutation(c);
        if (!e) return nullptr;
        c.sidereal = sidereal_angle(c.order, c.model->roraz.c, c.rot_time.time, e[0]);
        c.have_sidereal = true;
    }
    return &c.sidereal;
}

const kl_angle *lif_sidereal(StepContext &c) {
    if (!c.have_lif && c.model) {
        kl_angle e[3] = {};
        c.model->nutation.fn(c.order, &c.lif_time, &e[0], &e[1], &e[2]);
        c.lif_sidereal = sidereal_angle(c.order, c.model->roraz.c, c.lif_time.time, e[0]);
        c.have_lif = true;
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

/* The angle (rad, rad/s, rad/s^2) of a step that turns about Z: the equation
 * of the equinoxes (TEME), the apparent sidereal angle (Roraz rotation) or the
 * LIF angle. */
bool z_angle(int step, StepContext &c, kl_angle &a) {
    switch (step) {
    case kTodToTeme:
    case kTemeToTod: {
        const kl_angle *e = nutation(c);
        if (e) a = e[0];
        return e;
    }
    case kRorazRotation:
    case kInvRorazRotation: {
        const kl_angle *g = rot_sidereal(c);
        if (!g) return false;
        a = *g;
        break;
    }
    default: { /* LIF steps */
        const kl_angle *g0 = lif_sidereal(c);
        const kl_angle *g = rot_sidereal(c);
        if (!g0 || !g) return false;
        a = lif_angle(*g0, *g, c.lif_angle);
        break;
    }
    }
    a = kl_angle{a.order, KL_to_rad(a.angle), KL_to_rad(a.rate), KL_to_rad(a.acc)};
    return true;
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
    if (!c.model) return -1;
    CsState bar, hel;
    kl_err_struct err;
    if (c.model->sun.roraz(&c.tdb_time, bar.get(), hel.get(), &err) < 0) return -1;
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

/* A precession step through a precession model of the caller's own: its
 * rotation record, applied as it is. */
long model_precession(StepContext &c, bool transpose, const kl_cs_state *in, kl_cs_state *out) {
    RotationStore rot;
    if (!c.model->precession.fn(c.order, &c.rot_time, &rot.rec)) return -1;
    rotate_state(from_rotation(rot.rec), rot.rec.order, transpose, in, out);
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
    case kPrecession:
    case kInvPrecession:
        if (c.model && c.model->precession.fn != KL_Precession)
            return model_precession(c, step == kInvPrecession, in, out);
        [[fallthrough]];
    default: {
        Factor f[kMaxStepFactors];
        const int n = step_factors(step, c, f);
        if (n <= 0) return -1;
        apply_factors(c.order, f, n, in, out);
        return 0;
    }
    }
}

int step_factors(int step, StepContext &c, Factor *out) {
    const bool transpose = !forward(step);
    Factor f[3];
    switch (step) {
    case kPrecession:
    case kInvPrecession:
        if (!c.model) return -1;
        if (c.model->precession.fn != KL_Precession) return 0;
        precession_factors(&c.rot_time, f); /* the default model, without its record */
        return append_factors(f, 3, transpose, out);
    case kNutation:
    case kInvNutation: {
        const kl_angle *e = nutation(c);
        if (!e) return -1;
        nutation_factors(e, f);
        return append_factors(f, 3, transpose, out);
    }
    case kPolarMotion:
    case kInvPolarMotion: { /* R = Y(-x) X(-y) */
        kl_err_struct err;  /* the step's own: its codes are not passed on */
        double x, y;
        if (polar_pole(c.time_id, &c.rot_time, &x, &y, &err) != 0) return -1;
        f[0] = Factor{Axis::Y, -x, 0.0, 0.0, true};
        f[1] = Factor{Axis::X, -y, 0.0, 0.0, true};
        return append_factors(f, 2, transpose, out);
    }
    case kTodToTeme:
    case kTemeToTod:
    case kRorazRotation:
    case kInvRorazRotation:
    case kFixedToLif:
    case kLifToFixed: {
        kl_angle a;
        if (!z_angle(step, c, a)) return -1;
        f[0] = Factor{Axis::Z, a.angle, a.rate, a.acc, false};
        return append_factors(f, 1, transpose, out);
    }
    default:
        return 0;
    }
}

} // namespace kelvo::frames
