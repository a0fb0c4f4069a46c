/*
 * Orbit information from orbit data given as states: a predicted state vector
 * at the node (through the mean-Keplerian model initialised on it), an
 * interpolated restituted orbit at a node of its ANX list, and two-line
 * element sets at the node that their model crosses.
 */
#include "info/info_ids.h"
#include "info/info_steps.h"
#include "kl_math.h"
#include "kl_model.h"
#include "kl_time_conv.h"
#include "ko_interpol.h"
#include "ko_mko.h"
#include "ko_orbit_id.h"
#include "ko_orbit_info.h"
#include "ko_tle_orbit.h"

namespace {

using namespace kelvo::ko;
using namespace kelvo::ko::info;

constexpr double kFirstDay = -18262.0; // 1950-01-01, days since 2000
constexpr double kLastDay = 36524.0;   // 2100-01-01
constexpr double kSecondsPerDay = 86400.0;

// The lower limit belongs to the range and the upper one does not: -18262.0 passes, 36524.0 fails.
// A NaN fails both comparisons and is rejected too.
bool in_range(double t) {
    return t >= kFirstDay && t < kLastDay;
}

} // namespace

extern "C" {

// Initialises the mean-Keplerian model on the state vector, moves it back one orbit if it found
// the wrong node, and reads the node state from the model. The index must be valid, as it is used
// without a check. The result is filled in the last step, so errors leave it untouched.
long KO_Orbit_info_results_from_sv(ko_orbit_id *orbit_id, long osv_index, double result[],
                                   ko_err_struct *err) {
    namespace ids = info_sv;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    const kd_osv_rec &s = r->osv[osv_index];
    // The range test comes before the model work, so a time outside the limits gets its own code
    // and not kModel.
    if (!in_range(s.ut1)) return KO_Store_function_error(&ctx, ids::kRange, nullptr);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    const kl_model_id caller_model = ko_orbit_get_model_id(orbit_id);
    kelvo::LocalModel model(&caller_model);

    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, s.ut1};
    kelvo::CsState state(RORAZ_FIXED, 1);
    const double zero[3] = {0.0, 0.0, 0.0};
    // The state vector supplies position and velocity only, so the acceleration is given as zero.
    KL_Set_cs_state(RORAZ_FIXED, 1, s.pos, s.vel, zero, state.get());
    ko_mko_rec mko{};
    kl_kepl_elements osc{};
    double acc[3];
    double coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER];
    ko_err_struct local;
    if (KO_KELVO_Init_MKO(model.handle(), &time_id, 1, &t, state.get(), &mko, &osc, acc, coef,
                          &local) < 0)
        return KO_Store_function_error(&ctx, ids::kModel, nullptr);
    // For a state vector at 70 % of orbit 100, the nearest node is the start of orbit 101. The
    // number returned is then 101, not 100, and the branch is taken.
    if (KO_Mko_node_orbit(&mko, s.ut1, s.abs_orbit) != s.abs_orbit) {
        /* The state lies past half its orbit, so the nearest node starts the
         * next one: the orbit's own node is taken from the model's state one
         * nodal period earlier. */
        kl_cs_time at{};
        kl_cs_flat_state before{};
        kl_kepl_elements osc_before{};
        // The offset is negative to go back in time. The predicted state and its time go into
        // before and at, ready to start the model again.
        if (KO_KELVO_Predict_MKO(model.handle(), &time_id, mko.correction_mode, &mko, coef,
                                 -mko.nodal_period, &osc_before, &at, &before, &local) < 0)
            return KO_Store_function_error(&ctx, ids::kModel, nullptr);
        KL_Set_cs_state(RORAZ_FIXED, 1, before.pos, before.vel, zero, state.get());
        // The model record and coefficients are overwritten, so the node time, node state,
        // longitude, mean elements and period read below all come from the shifted model.
        if (KO_KELVO_Init_MKO(model.handle(), &time_id, 2, &at, state.get(), &mko, &osc_before, acc,
                              coef, &local) < 0)
            return KO_Store_function_error(&ctx, ids::kModel, nullptr);
    }
    // The model was given its epoch in UT1, so its node time is UT1 too and has to be converted
    // for the report.
    const double ut1 = mko.anx_time.time;
    double utc = 0.0;
    kl_err_struct e;
    if (KL_Get_time_in_ref(&time_id, KL_REF_UT1, KL_REF_UTC, ut1, &utc, &e) != 0)
        return KO_Store_function_error(&ctx, ids::kTime, nullptr);
    double pos_md[3], vel_md[3], ra = 0.0;
    // The right ascension is taken in the mean-of-date frame here, whereas the restituted and
    // two-line element functions below use true of date. The frame named in right_ascension must
    // match the one converted to.
    if (!change_frame(model.handle(), &time_id, RORAZ_FIXED, MEAN_DATE, KL_REF_UT1, ut1,
                      mko.anx_state.pos, mko.anx_state.vel, pos_md, vel_md))
        return KO_Store_function_error(&ctx, ids::kMeanDate, nullptr);
    if (!right_ascension(model.handle(), MEAN_DATE, pos_md, vel_md, &ra))
        return KO_Store_function_error(&ctx, ids::kRadec, nullptr);
    // The three leading zeros stand for repeat cycle, cycle length and MLST drift, which a single
    // state vector does not define. KO_Orbit_info_results passes real values in the same places.
    KO_Orbit_info_fill(0.0, 0.0, 0.0, KO_Mlst_from_ra(ra, ut1), KL_to_360(mko.anx_longitude), utc,
                       mko.anx_state.pos, mko.anx_state.vel, &mko.mean, &osc, mko.nodal_period,
                       result);
    return 0;
}

// The node time and the orbit duration are read from the ANX list, and the state is interpolated
// at exactly that time. Only orbits in the list can be answered.
long KO_Orbit_info_results_from_rof_sv(ko_orbit_id *orbit_id, long abs_orbit, double result[],
                                       ko_err_struct *err) {
    namespace ids = info_rof;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    // A plain search for an equal orbit number, so the list need not be sorted; with duplicates
    // the first entry counts.
    long j = 0;
    while (j < r->num_anx && r->anx_orbit[j] != abs_orbit)
        ++j;
    // The index test must come first, since j equals num_anx when nothing matched. An empty list
    // ends here as well, with j = 0.
    if (j >= r->num_anx || !in_range(r->anx_time[j]))
        return KO_Store_function_error(&ctx, ids::kRange, nullptr);
    const double ut1 = r->anx_time[j], duration = r->anx_duration[j];
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    const kl_model_id caller_model = ko_orbit_get_model_id(orbit_id);
    kelvo::LocalModel model(&caller_model);

    // The same time reference is used to initialise the interpolation and to query it, matching
    // the UT1 times of the ANX list.
    const long interpol_model = 0, ut1_ref = KL_REF_UT1;
    double start = 0.0, stop = 0.0, pos[3], vel[3], acc[3];
    ko_interpol_id second{nullptr};
    ko_err_struct local;
    if (KO_Interpol_init(orbit_id, &interpol_model, &ut1_ref, &start, &stop, &second, &local) < 0)
        return KO_Store_function_error(&ctx, ids::kInterpolInit, nullptr);
    const long interpolated = ko_interpol(orbit_id, &ut1_ref, &ut1, pos, vel, acc, &local);
    // Closing comes before the status is tested, so the id is released on the failure path too.
    // The status is held in its own variable because the close call reuses the local error record.
    KO_Interpol_close(&second, &local);
    if (interpolated < 0) return KO_Store_function_error(&ctx, ids::kInterpol, nullptr);

    // An unconverted state would give elements and an MLST of the wrong frame.
    double pos_tod[3], vel_tod[3], mean[6], osc[6], lon = 0.0, ra = 0.0, utc = 0.0;
    if (!change_frame(model.handle(), &time_id, RORAZ_FIXED, TRUE_DATE, KL_REF_UT1, ut1, pos, vel,
                      pos_tod, vel_tod))
        return KO_Store_function_error(&ctx, ids::kTime, nullptr);
    // Osculating and mean elements are computed in separate tests, so that each failure is
    // reported under its own code.
    if (!elements(model.handle(), 2, pos_tod, vel_tod, osc))
        return KO_Store_function_error(&ctx, ids::kOsculating, nullptr);
    if (!elements(model.handle(), 1, pos_tod, vel_tod, mean))
        return KO_Store_function_error(&ctx, ids::kMean, nullptr);
    kl_err_struct e;
    if (KL_Get_time_in_ref(&time_id, KL_REF_UT1, KL_REF_UTC, ut1, &utc, &e) != 0)
        return KO_Store_function_error(&ctx, ids::kTime, nullptr);
    // The longitude is taken from the Roraz-fixed position, not the true-of-date one, which does
    // not turn with the body.
    if (!longitude(model.handle(), 1, pos, &lon))
        return KO_Store_function_error(&ctx, ids::kInterpol, nullptr);
    if (!right_ascension(model.handle(), TRUE_DATE, pos_tod, vel_tod, &ra))
        return KO_Store_function_error(&ctx, ids::kTime, nullptr);
    KO_Orbit_info_fill_arrays(KO_Mlst_from_ra(ra, ut1), KL_to_360(lon), utc, pos, vel, mean, osc,
                              duration, result);
    return 0;
}

// Asks the two-line element model for the nodes of abs_orbit and of the orbit after it; the
// difference is the duration. The node state is then moved from TEME to the fixed frame and from
// there to true of date.
long KO_Orbit_info_results_from_tle(ko_orbit_id *orbit_id, long abs_orbit, double result[],
                                    ko_err_struct *err) {
    namespace ids = info_tle;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    const kl_model_id caller_model = ko_orbit_get_model_id(orbit_id);
    kelvo::LocalModel model(&caller_model);

    // The references are passed by address, so they need to be variables. The first is used again
    // in each later conversion of the node time.
    long ref = KL_REF_UTC, next_ref = KL_REF_UTC;
    double utc = 0.0, next = 0.0, teme_pos[3], teme_vel[3], p[3], v[3];
    ko_err_struct local;
    if (KO_Orbit_to_time_TLE(orbit_id, abs_orbit, 0, 0, &ref, &utc, teme_pos, teme_vel, &local) < 0)
        return KO_Store_function_error(&ctx, ids::kAnx, nullptr);
    double pos[3], vel[3];
    // The fixed-frame state is a result in its own right and also the input for the longitude, so
    // it is computed before the step to true of date.
    if (!change_frame(model.handle(), &time_id, TEME, RORAZ_FIXED, ref, utc, teme_pos, teme_vel,
                      pos, vel))
        return KO_Store_function_error(&ctx, ids::kChangeCs, nullptr);
    // Only the time of the following node is needed; its state goes into p and v and is not used
    // further.
    if (KO_Orbit_to_time_TLE(orbit_id, abs_orbit + 1, 0, 0, &next_ref, &next, p, v, &local) < 0)
        return KO_Store_function_error(&ctx, ids::kAnx, nullptr);
    // Both times are UTC days: a difference of 0.0625 days gives 0.0625 * 86400 = 5400 s.
    const double duration = (next - utc) * kSecondsPerDay;

    double pos_tod[3], vel_tod[3], mean[6], osc[6], lon = 0.0, ra = 0.0, ut1 = 0.0;
    // Starts from the fixed-frame state just computed and uses the same time and reference, so
    // both states describe the same instant.
    if (!change_frame(model.handle(), &time_id, RORAZ_FIXED, TRUE_DATE, ref, utc, pos, vel, pos_tod,
                      vel_tod))
        return KO_Store_function_error(&ctx, ids::kChangeCs, nullptr);
    if (!elements(model.handle(), 2, pos_tod, vel_tod, osc))
        return KO_Store_function_error(&ctx, ids::kOsculating, nullptr);
    if (!elements(model.handle(), 1, pos_tod, vel_tod, mean))
        return KO_Store_function_error(&ctx, ids::kMean, nullptr);
    // Mode 0 is computed as the closed form without rates.
    if (!longitude(model.handle(), 0, pos, &lon))
        return KO_Store_function_error(&ctx, ids::kLongitude, nullptr);
    if (!right_ascension(model.handle(), TRUE_DATE, pos_tod, vel_tod, &ra))
        return KO_Store_function_error(&ctx, ids::kChangeCs, nullptr);
    kl_err_struct e;
    // UT1 is needed for the mean local solar time alone; the node time is reported as the UTC
    // value obtained above.
    if (KL_Get_time_in_ref(&time_id, static_cast<int>(ref), KL_REF_UT1, utc, &ut1, &e) != 0)
        return KO_Store_function_error(&ctx, ids::kAnx, nullptr);
    KO_Orbit_info_fill_arrays(KO_Mlst_from_ra(ra, ut1), KL_to_360(lon), utc, pos, vel, mean, osc,
                              duration, result);
    return 0;
}

} // extern "C"
