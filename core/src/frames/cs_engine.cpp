/*
 * The frame-transformation engine: checks the time and the frames, walks the
 * frame graph from the input frame to the output frame one edge at a time,
 * prepares the times the steps need (UT1 for the Roraz orientation, the LIF
 * epoch) once per call, and applies the steps.
 */
#include "frames/cs_steps.h"
#include "frames/frames_ids.h"
#include "frames/rot_chain.h"

#include "kelvo_lib_time_conv.h"
#include "kl_change_cs.h"
#include "kl_time.h"
#include "kl_time_conv.h"

#include <utility>

namespace {

using namespace kelvo::frames;
using namespace kelvo::kl;

constexpr int kMaxSteps = 8; /* GALACTIC to LIF */

struct Chain {
    int step[kMaxSteps];
    int n = 0;
    bool has(bool (*pred)(int)) const {
        for (int i = 0; i < n; ++i)
            if (pred(step[i])) return true;
        return false;
    }
};

struct Edge {
    int next, step;
};

bool any_of(int f, std::initializer_list<int> set) {
    for (int s : set)
        if (f == s) return true;
    return false;
}

/* The routing table: the edge taken from `cur` towards `target`. The graph is
 * the triangles 1-9-10 and 1-2-3 and the line 3-4-5-6-7-8 with 5-11. */
Edge route(int cur, int target) {
    switch (cur) {
    case BAR_MEAN_2000:
        if (target == HEL_MEAN_2000) return {HEL_MEAN_2000, kBarToHel};
        if (target == GALACTIC) return {GALACTIC, kJ2000ToGal};
        if (target == BAR_MEAN_1950) return {BAR_MEAN_1950, kFk5ToFk4};
        return {GEO_MEAN_2000, kBarToGeo};
    case HEL_MEAN_2000:
        if (any_of(target, {BAR_MEAN_2000, BAR_MEAN_1950, GALACTIC}))
            return {BAR_MEAN_2000, kHelToBar};
        return {GEO_MEAN_2000, kHelToGeo};
    case GEO_MEAN_2000:
        if (target == HEL_MEAN_2000) return {HEL_MEAN_2000, kGeoToHel};
        if (any_of(target, {BAR_MEAN_2000, BAR_MEAN_1950, GALACTIC}))
            return {BAR_MEAN_2000, kGeoToBar};
        return {MEAN_DATE, kPrecession};
    case MEAN_DATE:
        if (any_of(target, {TRUE_DATE, PSEUDO_RORAZ_FIXED, RORAZ_FIXED, LIF, TEME}))
            return {TRUE_DATE, kNutation};
        return {GEO_MEAN_2000, kInvPrecession};
    case TRUE_DATE:
        if (target == TEME) return {TEME, kTodToTeme};
        if (any_of(target, {PSEUDO_RORAZ_FIXED, RORAZ_FIXED, LIF}))
            return {PSEUDO_RORAZ_FIXED, kRorazRotation};
        return {MEAN_DATE, kInvNutation};
    case PSEUDO_RORAZ_FIXED:
        if (any_of(target, {RORAZ_FIXED, LIF})) return {RORAZ_FIXED, kPolarMotion};
        return {TRUE_DATE, kInvRorazRotation};
    case RORAZ_FIXED:
        if (target == LIF) return {LIF, kFixedToLif};
        return {PSEUDO_RORAZ_FIXED, kInvPolarMotion};
    case LIF:
        return {RORAZ_FIXED, kLifToFixed};
    case BAR_MEAN_1950:
        if (target == GALACTIC) return {GALACTIC, kB1950ToGal};
        return {BAR_MEAN_2000, kFk4ToFk5};
    case GALACTIC:
        if (target == BAR_MEAN_2000) return {BAR_MEAN_2000, kGalToJ2000};
        return {BAR_MEAN_1950, kGalToB1950};
    default: /* TEME */
        return {TRUE_DATE, kTemeToTod};
    }
}

Chain walk(int from, int to) {
    Chain c;
    while (from != to && c.n < kMaxSteps) {
        const Edge e = route(from, to);
        c.step[c.n++] = e.step;
        from = e.next;
    }
    return c;
}

int alias(int frame) {
    return frame == QUASI_MEAN_DATE ? MEAN_DATE : frame == PSE_TRUE_DATE ? TRUE_DATE : frame;
}

bool turns_roraz(int s) {
    return (s >= kNutation && s <= kInvNutation) || s == kFixedToLif || s == kLifToFixed;
}
bool uses_lif(int s) {
    return s == kFixedToLif || s == kLifToFixed;
}

/* Processing time reference of a frame-time scale (TDB and its alias map to
 * TAI after the TDB-TAI change). */
long reference_of(int scale) {
    switch (scale) {
    case KL_SCALE_UT1:
        return KL_REF_UT1;
    case KL_SCALE_UTC:
        return KL_REF_UTC;
    default:
        return KL_REF_TAI;
    }
}

/* t (MJD2000 days, in reference `in`) converted to reference `out` through the
 * time id; on failure error 4 (day count out of range) or 5 (time id not
 * initialised, or none given), no code for another failure of it, and -1. */
long convert(kl_time_id *time_id, long in, double t, long out, double *result, kl_err_data *ctx) {
    switch (KL_Time_change_ref(time_id, in, t, out, result)) {
    case KL_TIME_CHANGE_OK:
        return 0;
    case KL_TIME_CHANGE_NO_TIME_ID:
        KL_Store_function_error(ctx, change_cs::kTimeNotInit, nullptr);
        return -1;
    case KL_TIME_CHANGE_OUT_OF_RANGE:
        KL_Store_function_error(ctx, change_cs::kDateOutOfRange, nullptr);
        return -1;
    default:
        return -1;
    }
}

/* The time in reference `out` of a frame time of scale `scale` (MJD2000 days);
 * a TDB time is first changed to TAI. */
long to_reference(kl_time_id *time_id, int scale, double days, long out, double *result,
                  kl_err_data *ctx) {
    if (scale == KL_SCALE_TDB || scale == KL_SCALE_TDB_ALIAS)
        KL_Time_p2p_ref_tdb_to_tai(&days, &days);
    return convert(time_id, reference_of(scale), days, out, result, ctx);
}

/* The rotation time (UT1 when the chain turns the Roraz) and the LIF epoch,
 * each converted once. The origin shifts read the rotation time as it then
 * stands, labelled TDB: no conversion to TDB is made, so that an origin-only
 * chain needs no time id. Every time is an MJD2000 day count whatever the
 * input format. */
long prepare_times(StepContext &c, const kl_cs_time *t, const Chain &chain, kl_err_data *ctx) {
    const double days = KL_Cs_time_days(t);
    const int scale = t->scale == KL_SCALE_TDB ? KL_SCALE_TDB_ALIAS : t->scale;
    c.rot_time = kl_cs_time{scale, KL_CS_MJD2000, days};
    if (chain.has(turns_roraz) && scale != KL_SCALE_UT1) {
        double ut1 = 0.0;
        if (to_reference(c.time_id, scale, days, KL_REF_UT1, &ut1, ctx) != 0) return -1;
        c.rot_time = kl_cs_time{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    }
    c.tdb_time = kl_cs_time{KL_SCALE_TDB, KL_CS_MJD2000, c.rot_time.time};
    if (chain.has(uses_lif)) {
        const auto *r = kl_time_ref_init_status(c.time_id) == 1
                            ? static_cast<const kl_time_id_rec *>(c.time_id->id)
                            : nullptr;
        if (!r || r->lif_flag != 1) {
            KL_Store_function_error(ctx, change_cs::kLifNeedsRada, nullptr);
            return -1;
        }
        double ut1 = 0.0;
        if (convert(c.time_id, KL_REF_UTC, r->lif_ref_epoch, KL_REF_UT1, &ut1, ctx) != 0) return -1;
        c.lif_time = kl_cs_time{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
        c.lif_angle = r->lif_ref_angle;
    }
    return 0;
}

void store_warnings(const Chain &chain, int in_frame, int out_frame, int order, kl_err_data *ctx) {
    /* Stored only for a chain that ends at PSE_TRUE_DATE, the frame it names. */
    for (int i = 0; i < chain.n; ++i)
        if (chain.step[i] == kNutation && out_frame == PSE_TRUE_DATE)
            KL_Store_function_error(ctx, change_cs::kTodPtodSkipped, nullptr);
    if (chain.n == 0 && in_frame != out_frame) {
        if (alias(out_frame) == TRUE_DATE)
            KL_Store_function_error(ctx, change_cs::kTodPtodNotPerformed, nullptr);
        if (alias(out_frame) == MEAN_DATE)
            KL_Store_function_error(ctx, change_cs::kQmodModNotPerformed, nullptr);
    }
    if (order == 2 && (any_of(in_frame, {BAR_MEAN_2000, HEL_MEAN_2000}) ||
                       any_of(out_frame, {BAR_MEAN_2000, HEL_MEAN_2000})))
        KL_Store_function_error(ctx, change_cs::kZeroAcceleration, nullptr);
}

/* A chain of orientation steps alone (mean of 2000 to Roraz-fixed, say) turns
 * the input straight into the output, with no work state: the same factors
 * applied in the same order as by apply_steps. false, with nothing written,
 * for a chain that holds another kind of step or a step that fails (which
 * apply_steps then runs and reports). */
bool apply_rotations(StepContext &c, const Chain &chain, const kl_cs_state *in, int out_frame,
                     kl_cs_state *out) {
    Factor f[kMaxSteps * kMaxStepFactors];
    int nf = 0;
    for (int i = 0; i < chain.n; ++i) {
        const int k = step_factors(chain.step[i], c, f + nf);
        if (k <= 0) return false;
        nf += k;
    }
    /* The derivatives above the order the factors turn read as zero, as those
     * of a work state would. */
    const int so = in->vec.order;
    const int turned = (so == 0 || c.order == 0) ? 0 : (so == 1 || c.order == 1) ? 1 : 2;
    if (!apply_roraz_chain(c.order, f, nf, in, out)) apply_factors(c.order, f, nf, in, out);
    for (int i = 1; i <= 3; ++i) {
        if (turned < 1) out->vec.vel[i] = 0.0;
        if (turned < 2) out->vec.acc[i] = 0.0;
    }
    out->frame = out_frame;
    out->vec.order = c.order;
    return true;
}

/* Runs the chain from the input through two work states into the output. A
 * run of orientation steps is applied as one product of elementary factors,
 * so the state is turned once per factor and copied once per run. */
long apply_steps(StepContext &c, const Chain &chain, const kl_cs_state *in, int out_frame,
                 kl_cs_state *out, kl_err_data *ctx) {
    if (chain.n > 0 && apply_rotations(c, chain, in, out_frame, out)) return 0;
    kelvo::CsState wa, wb;
    kelvo::CsState *a = &wa, *b = &wb;
    KL_Copy_cs_state(in, a->get());
    Factor f[kMaxSteps * kMaxStepFactors];
    int nf = 0;
    for (int i = 0; i <= chain.n; ++i) {
        const int k = i < chain.n ? step_factors(chain.step[i], c, f + nf) : 0;
        if (k > 0) {
            nf += k;
            continue;
        }
        if (nf > 0) {
            apply_factors(c.order, f, nf, a->get(), b->get());
            std::swap(a, b);
            nf = 0;
        }
        if (k < 0 || (i < chain.n && run_step(chain.step[i], c, a->get(), b->get()) != 0)) {
            KL_Store_function_error(ctx, change_cs::kStepFailed, nullptr);
            return -1;
        }
        if (i < chain.n) std::swap(a, b);
    }
    a->s.frame = out_frame;
    a->s.vec.order = c.order;
    KL_Copy_cs_state(a->get(), out);
    return 0;
}

bool valid_frame(int f) {
    return f >= BAR_MEAN_2000 && f <= PSE_TRUE_DATE;
}

} // namespace

extern "C" long KL_Change_CoordinateSystem(kl_model_id *model_id, kl_time_id *time_id, int order,
                                           const kl_cs_time *t, const kl_cs_state *in,
                                           int out_frame, kl_cs_state *out, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(change_cs::kId, err, nullptr, 0, &ctx);
    if (t->scale < KL_SCALE_TDB || t->scale > KL_SCALE_UTC || t->format < KL_CS_JULIAN_DAY ||
        t->format > KL_CS_MJD2000)
        return KL_Store_function_error(&ctx, change_cs::kBadTime, nullptr);
    if (!valid_frame(in->frame))
        return KL_Store_function_error(&ctx, change_cs::kBadInputFrame, nullptr);
    if (!valid_frame(out_frame))
        return KL_Store_function_error(&ctx, change_cs::kBadOutputFrame, nullptr);

    const Chain chain = walk(alias(in->frame), alias(out_frame));
    kelvo::LocalModel model(model_id);
    /* One model per call, its record read by every step. */
    const kl_model_rec *rec = chain.n > 0 && KL_Model_get_data(model.handle(), KL_MODEL_RORAZ)
                                  ? static_cast<const kl_model_rec *>(model.handle()->id)
                                  : nullptr;
    StepContext c{model.handle(), rec, time_id, clamp_order(order), {}, {}, {}, 0.0};
    if (prepare_times(c, t, chain, &ctx) != 0)
        return KL_Store_function_error(&ctx, change_cs::kTimePreparation, nullptr);
    store_warnings(chain, in->frame, out_frame, c.order, &ctx);
    return apply_steps(c, chain, in, out_frame, out, &ctx);
}
