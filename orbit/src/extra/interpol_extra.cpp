/*
 * Extra results of the last state of an interpolation id, and the node timing
 * of an interpolated orbit from the orbit id's list of ascending nodes.
 */
#include "extra/extra_ids.h"
#include "extra/extra_support.h"
#include "kl_time_conv.h"

#include <algorithm>

namespace {

using namespace kelvo::ko;

// Computes the extra results for a state held by an interpolation id. The entry point checks the
// id, clears both outputs, brings the state's time to UT1 and decodes the mask. It then runs the
// requested groups on one shared work record and finally looks up the node in the orbit id's list.
// Osculating elements are copied from the interpolation data and not computed here. A failure in
// any group ends the call, and slots already filled keep their values.
enum : int { kPeriod = 0, kAnxTime = 1, kOrbit = 2, kSecAnx = 3 };
// The six elements take slots 31 to 36.
enum : int { kOsculating = 31 };

/* The state groups in their order, straight from the workers, the sub-id's
 * osculating elements in theirs; -1 when one failed. */
long state_groups(ko_extra_work *w, long level, const long *flags, const double *osc,
                  double *extra) {
    ko_err_struct err;
    // The geodetic group goes first because the work record starts with an empty geodetic part,
    // which the Sun worker later reads for the zenith angle.
    if (flags[KO_EXTRA_FLAG_GEO] && KO_EXTRA_Geo(w, level, extra, &err) < 0) return -1;
    if (flags[KO_EXTRA_FLAG_FIXED] && KO_EXTRA_Roraz_fixed(w, level, extra, &err) < 0) return -1;
    if (flags[KO_EXTRA_FLAG_GEO_AUX]) KO_EXTRA_Geo_aux(w, extra);
    if (flags[KO_EXTRA_FLAG_SUN] && KO_EXTRA_Sun(w, extra, &err) < 0) return -1;
    // The Moon's phase uses the Sun position that KO_EXTRA_Sun leaves in the work record, so this
    // must stay after the Sun.
    if (flags[KO_EXTRA_FLAG_MOON] && KO_EXTRA_Moon(w, extra, &err) < 0) return -1;
    if (flags[KO_EXTRA_FLAG_OSC]) std::copy(osc, osc + 6, extra + kOsculating);
    if (flags[KO_EXTRA_FLAG_INERTIAL] && KO_EXTRA_Inertial_aux(w, extra, &err) < 0) return -1;
    return 0;
}

} // namespace

extern "C" {

long KO_Interpol_EXTRA_mko(const ko_orbit_id_rec *orbit, kl_time_id *time_id, long abs_orbit,
                           double model_out[KO_EXTRA_NUM_MODEL], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(interpol_extra_mko::kId, err, nullptr, 0, &ctx);
    // The three arrays run in parallel, so if one is missing the list counts as empty and the
    // search below ends at once.
    const long n = orbit->anx_orbit && orbit->anx_time && orbit->anx_duration ? orbit->num_anx : 0;
    const long *first = orbit->anx_orbit, *end = first + n;
    const long *hit = std::find(first, end, abs_orbit);
    if (n <= 0 || hit == end)
        return KO_Store_function_error(&ctx, interpol_extra_mko::kNoAnx, nullptr);
    // With five crossings and k = 4 the duration comes from index 3. With a single crossing k is 0
    // and its own entry is used, which avoids index -1.
    const long k = hit - first;
    /* The last crossing has no duration of its own: the one before stands in. */
    model_out[kPeriod] = k == n - 1 && k > 0 ? orbit->anx_duration[k - 1] : orbit->anx_duration[k];
    kl_err_struct terr;
    double utc = 0.0;
    if (KL_Get_time_in_ref(time_id, KL_REF_UT1, KL_REF_UTC, orbit->anx_time[k], &utc, &terr) != 0)
        return KO_Store_function_error(&ctx, interpol_extra_mko::kToUtc, nullptr);
    model_out[kAnxTime] = utc;
    return 0;
}

long ko_interpol_extra(const ko_interpol_id *interpol_id, long mask,
                       double model_out[KO_EXTRA_NUM_MODEL], double extra_out[KO_EXTRA_NUM_EXTRA],
                       ko_err_struct *err) {
    namespace ie = interpol_extra;
    ko_err_data ctx;
    KO_Init_err_data(ie::kId, err, nullptr, 0, &ctx);
    if (!KO_Interpol_init_status(interpol_id))
        return KO_Store_function_error(&ctx, ie::kNotInit, nullptr);
    // Cleared only after the id is accepted, so a refused id leaves the caller's arrays untouched,
    // and groups not asked for read 0.
    std::fill(model_out, model_out + KO_EXTRA_NUM_MODEL, 0.0);
    std::fill(extra_out, extra_out + KO_EXTRA_NUM_EXTRA, 0.0);
    ko_orbit_id orbit = KO_Interpol_get_orbit_id(interpol_id);
    const ko_orbit_id_rec *orec = KO_Orbit_id_record(&orbit);
    kl_time_id time_id = ko_orbit_get_time_id(&orbit);
    if (!orec || kl_time_ref_init_status(&time_id) != 1)
        return KO_Store_function_error(&ctx, ie::kWrongId, nullptr);
    ko_interpol_data d{};
    KO_Interpol_get_data(interpol_id, &d);
    // Starts as the state's own time, which is already right when the reference is UT1 and the
    // conversion is skipped.
    double ut1 = d.time;
    kl_err_struct terr;
    if (d.time_ref != KL_REF_UT1 && KL_Get_time_in_ref(&time_id, static_cast<int>(d.time_ref),
                                                       KL_REF_UT1, d.time, &ut1, &terr) != 0)
        return KO_Store_function_error(&ctx, ie::kTime, nullptr);
    // The orbit number and seconds since the node are given whatever the mask asks for.
    model_out[kOrbit] = static_cast<double>(d.abs_orbit);
    model_out[kSecAnx] = d.sec_anx;
    long level = 0, flags[KO_EXTRA_NUM_FLAGS];
    ko_err_struct local;
    if (KO_Orbit_EXTRA_Choice(mask, &level, flags, &local) < 0)
        return KO_Store_function_error(&ctx, ie::kExtra, nullptr);
    if (extra_needs_state(flags)) {
        ExtraWork work(&orbit, ut1, d.pos, d.vel, d.acc);
        if (state_groups(work.get(), level, flags, d.osc_elements, extra_out) < 0)
            return KO_Store_function_error(&ctx, ie::kExtra, nullptr);
    } else if (flags[KO_EXTRA_FLAG_OSC]) {
        // Osculating elements alone need no work record, so no model is set up for them.
        std::copy(d.osc_elements, d.osc_elements + 6, extra_out + kOsculating);
    }
    if (flags[KO_EXTRA_FLAG_ANX] &&
        KO_Interpol_EXTRA_mko(orec, &time_id, d.abs_orbit, model_out, &local) < 0)
        return KO_Store_function_error(&ctx, ie::kExtra, nullptr);
    return 0;
}

} // extern "C"
