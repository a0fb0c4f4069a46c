/*
 * The simplified Roraz-fixed change: TRUE_DATE to RORAZ_FIXED by Z(linear
 * sidereal angle) followed by polar motion, and back by the transposes, so
 * that the Roraz turns at a constant rate (the simulated orbits' model); and
 * the quasi-Roraz-fixed state, exact to TRUE_DATE and simplified back.
 */
#include "kl_sim_frames.h"

#include "frames/rot_chain.h"
#include "frames/sim_frames_ids.h"
#include "kl_change_cs.h"
#include "kl_math.h"
#include "kl_time_conv.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace kelvo::frames;
using namespace kelvo::kl;

constexpr double kDay = 86400.0;

/* angle = c0 + c1 t (deg, t in days), rate c1 per day in deg/s, no
 * acceleration: the Roraz turning at the constant rate c1. */
kl_angle sim_angle(kl_model_id *model_id, int order, const kl_cs_time *t) {
    kelvo::LocalModel model(model_id);
    const auto *r = model.slot<kl_model_roraz>(KL_MODEL_RORAZ);
    if (!r) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return kl_angle{order, nan, nan, nan};
    }
    const double c0 = r->c[KL_RORAZ_SIM_GMST0], c1 = r->c[KL_RORAZ_SIM_GMST1];
    kl_angle a{order, KL_to_360(c0 + c1 * t->time), 0.0, 0.0};
    if (order == 1 || order == 2) a.rate = c1 / kDay;
    return a;
}

RotDeriv sim_rotation(kl_model_id *model_id, int order, const kl_cs_time *t) {
    const kl_angle a = sim_angle(model_id, clamp_order(order), t);
    return z_rotation_deg(clamp_order(order), a.angle, a.rate, a.acc);
}

/* The UT1 time of a UT1 or UTC frame time; -1 after code 3 or 4. */
long ut1_time(kl_time_id *time_id, const kl_cs_time *t, kl_cs_time *ut1, kl_err_data *ctx) {
    *ut1 = kl_cs_time{KL_SCALE_UT1, t->format, t->time};
    if (t->scale == KL_SCALE_UT1) return 0;
    switch (KL_Time_change_ref(time_id, KL_REF_UTC, t->time, KL_REF_UT1, &ut1->time)) {
    case KL_TIME_CHANGE_OK:
        return 0;
    case KL_TIME_CHANGE_OUT_OF_RANGE:
        return KL_Store_function_error(ctx, change_cs_sim::kDateOutOfRange, nullptr);
    default: /* no time id, or a failure it cannot explain: no UT1 to be had */
        return KL_Store_function_error(ctx, change_cs_sim::kTimeNotInit, nullptr);
    }
}

bool sim_frame(int f) {
    return f == TRUE_DATE || f == RORAZ_FIXED;
}

} // namespace

extern "C" {

void KL_Sim_Sidereal_Angle(kl_model_id *model_id, int order, const kl_cs_time *t, kl_angle *out) {
    *out = sim_angle(model_id, order, t);
}

void KL_Sim_Roraz_Rotation(kl_model_id *model_id, int order, const kl_cs_time *t,
                           kl_rotation *out) {
    store(clamp_order(order), sim_rotation(model_id, order, t), out);
}

long KL_Change_CoordinateSystem_Sim(kl_model_id *model_id, kl_time_id *time_id, int order,
                                    const kl_cs_time *t, const kl_cs_state *in, int out_frame,
                                    kl_cs_state *out, kl_err_struct *err) {
    namespace sim = change_cs_sim;
    kl_err_data ctx;
    KL_Init_err_data(sim::kId, err, nullptr, 0, &ctx);
    if ((t->scale != KL_SCALE_UT1 && t->scale != KL_SCALE_UTC) || t->format != KL_CS_MJD2000)
        return KL_Store_function_error(&ctx, sim::kBadTime, nullptr);
    if (!sim_frame(in->frame)) return KL_Store_function_error(&ctx, sim::kBadInputFrame, nullptr);
    if (!sim_frame(out_frame)) return KL_Store_function_error(&ctx, sim::kBadOutputFrame, nullptr);
    out->frame = out_frame;
    out->vec.order = order;

    kl_cs_time ut1;
    if (ut1_time(time_id, t, &ut1, &ctx) < 0) return -1;
    if (in->frame == out_frame) {
        KL_Copy_cs_state(in, out);
        return 0;
    }
    const int n = clamp_order(order);
    const RotDeriv z = sim_rotation(model_id, n, &ut1);
    if (!std::isfinite(z.m.a[0][0])) return -1; /* no model to be had */
    double xp, yp;
    kl_err_struct polar;
    if (polar_pole(time_id, &ut1, &xp, &yp, &polar) != 0)
        return KL_Store_function_error(&ctx, sim::kPolarMotion, nullptr);
    RotDeriv pm;
    pm.m = then(0, elementary(Axis::Y, 0, -xp, 0.0, 0.0), Axis::X, -yp, 0.0, 0.0).m;
    pm.d = pm.dd = M3{}; /* the pole is taken as fixed over the change */

    kelvo::CsState work;
    if (out_frame == RORAZ_FIXED) {
        rotate_state(z, n, false, in, work.get());
        rotate_state(pm, n, false, work.get(), work.get());
    } else {
        rotate_state(pm, n, true, in, work.get());
        rotate_state(z, n, true, work.get(), work.get());
    }
    work.s.frame = out_frame;
    KL_Copy_cs_state(work.get(), out);
    return 0;
}

long KL_EF_to_QEF(kl_model_id *model_id, kl_time_id *time_id, kl_cs_timed_state *rec,
                  kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(ef_to_qef::kId, err, nullptr, 0, &ctx);
    kelvo::CsState tod;
    kl_err_struct callee;
    if (KL_Change_CoordinateSystem(model_id, time_id, 2, &rec->time, &rec->state, TRUE_DATE,
                                   tod.get(), &callee) < 0)
        return KL_Store_function_error(&ctx, ef_to_qef::kChangeFailed, nullptr);
    tod.s.frame = TRUE_DATE;
    if (KL_Change_CoordinateSystem_Sim(model_id, time_id, 2, &rec->time, tod.get(), RORAZ_FIXED,
                                       &rec->state, &callee) < 0)
        return KL_Store_function_error(&ctx, ef_to_qef::kSimChangeFailed, nullptr);
    return 0;
}

void KL_Cut_at_semicolon(char *text) {
    if (!text) return;
    if (char *semicolon = std::strchr(text, ';')) *semicolon = '\0';
}

} // extern "C"
