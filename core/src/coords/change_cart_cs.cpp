/*
 * kl_change_cart_cs: the public frame change of a cartesian state through the
 * frame engine at the UT1 time of the caller's time, with the time id's
 * validity warnings; and its variant that turns axes only across the
 * barycentric, heliocentric and geocentric origins.
 */
#include "kelvo_lib_coords.h"

#include "coords/coords_ids.h"
#include "frames/frames_ids.h"
#include "frames/rot_chain.h"
#include "kl_args.h"
#include "kl_change_cs.h"
#include "kl_coords.h"
#include "kl_math.h"
#include "kl_run.h"
#include "kl_time.h"
#include "kl_time_conv.h"
#include "time/time_ids.h"

#include <cmath>

namespace kelvo::kl {
namespace {

namespace cc = change_cart_cs;

bool frame_ok(long f) {
    return f >= BAR_MEAN_2000 && f <= TEME;
}

/* The derivatives a mode keeps: 1 position, 2 with velocity, 3 with
 * acceleration. */
int kept(long mode) {
    return mode == 1 ? 0 : mode == 2 ? 1 : 2;
}

/* Copies the vectors that the mode keeps; the outputs above it that are given
 * are set to 0, the inputs above it are never read. */
void copy_kept(long mode, const double *p, const double *v, const double *a, double *po, double *vo,
               double *ao) {
    const int k = kept(mode);
    for (int i = 0; i < 3; ++i) {
        po[i] = p[i];
        if (vo) vo[i] = k >= 1 ? v[i] : 0.0;
        if (ao) ao[i] = k >= 2 ? a[i] : 0.0;
    }
}

/* The time check of the processing time: its range failure is code 1, any
 * other code 0; -1 when a code was stored. */
long check_time(long ref, const double *time, kl_err_data *ctx) {
    kl_err_struct local;
    if (KL_Time_check_processing_inputs(KL_PROCESSING_MJD2000, ref, time, &local) >= 0) return 0;
    const bool range =
        KL_Err_stored(processing_inputs::kId, processing_inputs::kDaysOutRange, &local) == 1;
    return KL_Store_function_error(ctx, range ? cc::kDateOutOfRange : cc::kWrongTimeRef, nullptr);
}

/* The caller's time in UT1, by the steps of the public processing to
 * processing conversion (standard record, TAI, the time id's validity state of
 * selector 0 moved as that conversion moves it, UT1), made once: the TAI day
 * count is kept for the validity warning after the change. false when a step
 * failed. */
bool ut1_of(kl_time_id *time_id, long ref, double time, double *ut1, double *tai_days) {
    kl_err_struct local;
    kl_time_std tai{};
    /* A UTC time inside the table, away from the leap second, takes the short
     * path to the same record and the same UT1 value; anything else the chain,
     * which reports what it meets. */
    const bool plain = ref == KL_REF_UTC && KL_Time_utc_to_tai_plain_std(time_id, time, &tai) &&
                       KL_Time_tai_to_ut1_plain(time_id, &tai, ut1);
    if (!plain) {
        kl_time_std in{};
        if (KL_Time_p2t_format_to_std(time_id, ref, &time, &in, &local) < 0) return false;
        tai = in;
        if (ref != KL_REF_TAI && KL_Time_t2t_ref_to_tai(time_id, ref, &in, &tai, &local) < 0)
            return false;
    }
    KL_Time_t2p_format_from_std(&tai, tai_days);
    const int selector = 0;
    int unused = 0;
    KL_Time_validity_warning_at(time_id, *tai_days, &selector, &unused);
    if (plain) return true;
    kl_time_std out = tai;
    if (KL_Time_t2t_ref_from_tai(time_id, KL_REF_UT1, &tai, &out, &local) < 0) return false;
    KL_Time_t2p_format_from_std(&out, ut1);
    return true;
}

/* The TAI day count of a UT1 time, for the validity warning; -1 after error 9. */
long tai_of_ut1(kl_time_id *time_id, const double *time, double *tai_days, kl_err_data *ctx) {
    kl_err_struct local;
    kl_time_std in{}, tai{};
    if (KL_Time_p2t_format_to_std(time_id, KL_REF_UT1, time, &in, &local) < 0 ||
        KL_Time_t2t_ref_to_tai(time_id, KL_REF_UT1, &in, &tai, &local) < 0)
        return KL_Store_function_error(ctx, cc::kTaiTime, nullptr);
    KL_Time_t2p_format_from_std(&tai, tai_days);
    return 0;
}

/* The time id's record of where frame computations fell (its state selector
 * 1), moved to this time in TAI (a day count made from the TAI record as the
 * warning makes it): a change of regime is warning 6, 7 or 8. */
long validity_warning(kl_time_id *time_id, double tai_days, kl_err_data *ctx) {
    const int selector = 1;
    int answer = 0;
    KL_Time_validity_warning_at(time_id, tai_days, &selector, &answer);
    switch (answer) {
    case 1:
        return KL_Store_function_error(ctx, cc::kWarnBulletinAFormula, nullptr);
    case 2:
        return KL_Store_function_error(ctx, cc::kWarnBulletinGap, nullptr);
    case 3:
        return KL_Store_function_error(ctx, cc::kWarnOutsideValidity, nullptr);
    default:
        return 0;
    }
}

/* The change itself, once the inputs are checked: the engine at the order of
 * the derivatives the mode keeps, at the UT1 time. The inputs above that order
 * are zero, and each derivative the engine gives depends on none above it, so
 * the kept outputs are those of a change at order 2. */
long change(kl_model_id *model_id, kl_time_id *time_id, long mode, long cs_in, long cs_out,
            long ref, const double *time, const double *p, const double *v, const double *a,
            double *po, double *vo, double *ao, kl_err_data *ctx) {
    /* UT1 and the pole come from the time id, and the validity check below
     * reads it whatever the reference: it is required. */
    double ut1 = *time, tai_days = 0.0;
    if (kl_time_ref_init_status(time_id) != 1 ||
        (ref != KL_REF_UT1 && !ut1_of(time_id, ref, *time, &ut1, &tai_days)))
        return KL_Store_function_error(ctx, cc::kTimeNotInit, nullptr);

    const int order = kept(mode);
    kelvo::CsState in(static_cast<int>(cs_in), order), out;
    copy_kept(mode, p, v, a, in.p + 1, in.v + 1, in.a + 1);
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    kl_err_struct engine;
    if (KL_Change_CoordinateSystem(model_id, time_id, order, &t, in.get(), static_cast<int>(cs_out),
                                   out.get(), &engine) < 0) {
        const bool lif = KL_Err_stored(change_cs::kId, change_cs::kLifNeedsRada, &engine) == 1;
        return KL_Store_function_error(ctx, lif ? cc::kLifNeedsRada : cc::kTransformation, nullptr);
    }
    copy_kept(mode, out.p + 1, out.v + 1, out.a + 1, po, vo, ao);
    if (ref == KL_REF_UT1 && tai_of_ut1(time_id, time, &tai_days, ctx) < 0) return -1;
    return validity_warning(time_id, tai_days, ctx);
}

/* NULL pointers and non-finite numbers at the entry: the code of the argument
 * (the state's under the transformation code); -1 when one was stored. Inputs
 * above the mode are not read and may be NULL. */
long check_args(const long *mode, const long *cs_in, const long *cs_out, const long *ref,
                const double *time, const double *p, const double *v, const double *a,
                const double *po, kl_err_data *ctx) {
    long code = -1;
    if (!ref)
        code = cc::kWrongTimeRef;
    else if (!time || !std::isfinite(*time))
        code = cc::kDateOutOfRange;
    else if (!mode)
        code = cc::kWrongMode;
    else if (!cs_in)
        code = cc::kWrongInputFrame;
    else if (!cs_out)
        code = cc::kWrongOutputFrame;
    else if (!p || !po || !KL_All_finite(p, 3) || (*mode >= 2 && (!v || !KL_All_finite(v, 3))) ||
             (*mode == 3 && (!a || !KL_All_finite(a, 3))))
        code = cc::kTransformation;
    return code < 0 ? 0 : KL_Store_function_error(ctx, code, nullptr);
}

struct Relabel {
    int leave; /* the frame the vectors leave the input frame by */
    int enter; /* the frame they enter the output frame from */
};

bool barycentric(int f) {
    return f == BAR_MEAN_2000 || f == BAR_MEAN_1950 || f == GALACTIC;
}

/* Frames 1, 2 and 3 share their axes: a vector is carried to the one of them
 * nearest the output frame's origin without being moved. */
Relabel relabel(int in, int out) {
    const bool geo_side = out >= GEO_MEAN_2000 && out <= RORAZ_FIXED;
    if (barycentric(in)) {
        if (out == HEL_MEAN_2000) return {BAR_MEAN_2000, HEL_MEAN_2000};
        if (geo_side) return {BAR_MEAN_2000, GEO_MEAN_2000};
    } else if (in == HEL_MEAN_2000) {
        if (barycentric(out)) return {HEL_MEAN_2000, BAR_MEAN_2000};
        if (geo_side) return {HEL_MEAN_2000, GEO_MEAN_2000};
    } else if (in >= GEO_MEAN_2000 && in <= LIF) {
        if (barycentric(out)) return {GEO_MEAN_2000, BAR_MEAN_2000};
        if (out == HEL_MEAN_2000) return {GEO_MEAN_2000, HEL_MEAN_2000};
    }
    return {in, in};
}

} // namespace
} // namespace kelvo::kl

using namespace kelvo::kl;

extern "C" {

long kl_change_cart_cs(kl_model_id *model_id, kl_time_id *time_id, long *mode, long *cs_in,
                       long *cs_out, long *time_ref, double *time, double pos_in[3],
                       double vel_in[3], double acc_in[3], double pos_out[3], double vel_out[3],
                       double acc_out[3]) {
    long word[1];
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(cc::kId, &err, word, 1, &ctx);
    if (check_args(mode, cs_in, cs_out, time_ref, time, pos_in, vel_in, acc_in, pos_out, &ctx) < 0)
        return word[0];
    if (check_time(*time_ref, time, &ctx) < 0) return word[0];
    if (*mode < 1 || *mode > 3)
        KL_Store_function_error(&ctx, cc::kWrongMode, nullptr);
    else if (!frame_ok(*cs_in))
        KL_Store_function_error(&ctx, cc::kWrongInputFrame, nullptr);
    else if (!frame_ok(*cs_out))
        KL_Store_function_error(&ctx, cc::kWrongOutputFrame, nullptr);
    else
        change(model_id, time_id, *mode, *cs_in, *cs_out, *time_ref, time, pos_in, vel_in, acc_in,
               pos_out, vel_out, acc_out, &ctx);
    return word[0];
}

long KL_Change_teme_to_fixed(kl_model_id *model_id, kl_time_id *time_id, double utc,
                             const double pos[3], const double vel[3], const double acc[3],
                             double pos_out[3], double vel_out[3], double acc_out[3]) {
    using namespace kelvo::frames;
    kl_err_struct err;
    kl_err_data ctx;
    KL_Init_err_data(cc::kId, &err, nullptr, 0, &ctx);
    const long ref = KL_REF_UTC;
    if (!KL_All_finite(pos, 3) || !KL_All_finite(vel, 3) || !KL_All_finite(acc, 3) ||
        !std::isfinite(utc) || check_time(ref, &utc, &ctx) < 0)
        return -1;
    double ut1 = 0.0, tai_days = 0.0;
    if (kl_time_ref_init_status(time_id) != 1 || !ut1_of(time_id, ref, utc, &ut1, &tai_days))
        return -1;
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    double x = 0.0, y = 0.0;
    if (polar_pole(time_id, &t, &x, &y, &err) != 0) return -1;
    const kl_model_rec *m = KL_Model_record_or_default(model_id);
    kl_angle e[3] = {};
    m->nutation.fn(2, &t, &e[0], &e[1], &e[2]);
    const kl_angle g = sidereal_angle(2, m->roraz.c, ut1, e[0]);
    /* In the order they act: TEME -> TRUE_DATE is Z(eqeq) transposed, then
     * Z(GAST), X(-y) and Y(-x). */
    const Factor f[4] = {{Axis::Z, -e[0].angle, -e[0].rate, -e[0].acc, false},
                         {Axis::Z, KL_to_rad(g.angle), KL_to_rad(g.rate), KL_to_rad(g.acc), false},
                         {Axis::X, -y, 0.0, 0.0, true},
                         {Axis::Y, -x, 0.0, 0.0, true}};
    kelvo::CsState in(TEME, 2), out;
    copy_kept(3, pos, vel, acc, in.p + 1, in.v + 1, in.a + 1);
    apply_factors(2, f, 4, in.get(), out.get());
    copy_kept(3, out.p + 1, out.v + 1, out.a + 1, pos_out, vel_out, acc_out);
    validity_warning(time_id, tai_days, &ctx);
    return 0;
}

long kl_change_cart_cs_run(long *run_id, long *mode, long *cs_in, long *cs_out, long *time_ref,
                           double *time, double pos_in[3], double vel_in[3], double acc_in[3],
                           double pos_out[3], double vel_out[3], double acc_out[3]) {
    if (!run_id || kl_run_init_status(run_id) != 1) return -1;
    kl_model_id model{kl_run_id_array[*run_id]->model_id};
    kl_time_id time_id{kl_run_id_array[*run_id]->time_id};
    return kl_change_cart_cs(&model, &time_id, mode, cs_in, cs_out, time_ref, time, pos_in, vel_in,
                             acc_in, pos_out, vel_out, acc_out);
}

long KL_Change_cart_cs_dir(kl_model_id *model_id, kl_time_id *time_id, int mode, int cs_in,
                           int cs_out, int time_ref, double time, const double pos_in[3],
                           const double vel_in[3], const double acc_in[3], double pos_out[3],
                           double vel_out[3], double acc_out[3]) {
    const Relabel r = relabel(cs_in, cs_out);
    long m = mode, ref = time_ref, from = cs_in, via = r.leave;
    double p[3], v[3], a[3];
    copy_kept(m, pos_in, vel_in, acc_in, p, v, a);
    long first = 0;
    if (r.leave != cs_in) {
        double q[3], w[3], b[3];
        first =
            kl_change_cart_cs(model_id, time_id, &m, &from, &via, &ref, &time, p, v, a, q, w, b);
        if (first < 0) return first;
        copy_kept(m, q, w, b, p, v, a);
    }
    if (r.enter == cs_out) {
        copy_kept(m, p, v, a, pos_out, vel_out, acc_out);
        return first;
    }
    long enter = r.enter, to = cs_out;
    const long second = kl_change_cart_cs(model_id, time_id, &m, &enter, &to, &ref, &time, p, v, a,
                                          pos_out, vel_out, acc_out);
    return second < 0 ? second : first;
}

} // extern "C"
