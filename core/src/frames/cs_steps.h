/* The elementary steps of the frame engine and the per-call context they share:
 * the prepared times, the model and time ids, and the angles of the orientation
 * series, each evaluated at most once per call. */
#ifndef KL_FRAMES_CS_STEPS_H
#define KL_FRAMES_CS_STEPS_H

#include "frames/rot_chain.h"
#include "kl_model.h"

namespace kelvo::frames {

/* Step numbers of the engine's step list: one per directed edge of the graph. */
enum Step : int {
    kGalToB1950 = 0,
    kGalToJ2000 = 1,
    kFk4ToFk5 = 2,
    kBarToHel = 3,
    kBarToGeo = 4,
    kHelToGeo = 5,
    kPrecession = 6,
    kNutation = 7,
    kTodToTeme = 8,
    kRorazRotation = 9,
    kInvRorazRotation = 10,
    kInvPolarMotion = 11,
    kPolarMotion = 12,
    kTemeToTod = 13,
    kInvNutation = 14,
    kInvPrecession = 15,
    kGeoToHel = 16,
    kGeoToBar = 17,
    kHelToBar = 18,
    kFk5ToFk4 = 19,
    kJ2000ToGal = 20,
    kB1950ToGal = 21,
    kFixedToLif = 22,
    kLifToFixed = 23,
};

/* What the steps of one call read. Times are MJD2000 day counts (format 3). */
struct StepContext {
    kl_model_id *model_id;     /* a local handle: initialised for the whole call */
    const kl_model_rec *model; /* its record, fetched once; NULL: no model could be made */
    kl_time_id *time_id;
    int order;
    kl_cs_time rot_time; /* scale 2, 3, 4 or 5; UT1 when the chain turns the Roraz */
    kl_cs_time tdb_time; /* scale 1 */
    kl_cs_time lif_time; /* scale 4 */
    double lif_angle;    /* deg */
    /* Lazily evaluated at rot_time (nutation, sidereal) and lif_time. */
    bool have_nutation = false, have_sidereal = false, have_lif = false;
    kl_angle nutation[3] = {};
    kl_angle sidereal = {};
    kl_angle lif_sidereal = {};
};

/* Runs one step from in to out (distinct records): 0, or -1 when it failed. */
long run_step(int step, StepContext &ctx, const kl_cs_state *in, kl_cs_state *out);

/* Most factors one step turns by (precession and nutation: 3). */
inline constexpr int kMaxStepFactors = 3;

/* The elementary factors of an orientation step (precession of the default
 * model, nutation, TEME, Roraz rotation, polar motion, LIF) appended to out in
 * the order they act; their count, 0 for a step of another kind, or -1 when
 * the step failed. A run of such steps applies as one apply_factors. */
int step_factors(int step, StepContext &ctx, Factor *out);

/* FK4/FK5 catalogue steps (2 and 19): 0 or -1. */
long fk_step(bool to_fk5, StepContext &ctx, const kl_cs_state *in, kl_cs_state *out);

} // namespace kelvo::frames

#endif
