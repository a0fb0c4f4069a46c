/*
 * The orbit of a time over a precise state-vector list: the node crossings
 * that the precise propagation finds from the state vector before the time.
 * Times are UTC days since 2000-01-01; states Roraz-fixed, m and m/s.
 */
#include "kl_time_conv.h"
#include "ko_anx_crossings.h"
#include "ko_orbit_id.h"
#include "ko_time_to_orbit.h"
#include "time_to_orbit/time_to_orbit_ids.h"

namespace {

using namespace kelvo::ko;
using anx::Crossings;
namespace ids = time_to_orbit_precise;

constexpr double kSecPerDay = 86400.0;

} // namespace

extern "C" {

long KO_Time_to_orbit_in_ref(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                             int out_ref, double *t) {
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    kl_err_struct terr;
    return time_ref && time &&
           KL_Get_time_in_ref(&time_id, static_cast<int>(*time_ref), out_ref, *time, t, &terr) == 0;
}

long KO_Time_to_orbit_Propag_Precise(ko_orbit_id *orbit_id, const long *time_ref,
                                     const double *time, long *abs_orbit, double *sec_anx,
                                     ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    if (abs_orbit) *abs_orbit = 0;
    if (sec_anx) *sec_anx = 0.0;
    const long model = ko_orbit_get_propag_model(orbit_id);
    if (model != 3 && model != 13) return KO_Store_function_error(&ctx, ids::kNotPrecise, nullptr);
    double t = 0.0;
    if (!KO_Time_to_orbit_in_ref(orbit_id, time_ref, time, 1, &t))
        return KO_Store_function_error(&ctx, ids::kTimeTransformation, nullptr);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    long k = -1;
    for (long i = 0; r && r->osv && i < r->num_rec; ++i)
        if (r->osv[i].utc <= t) k = i;
    if (k < 0) return KO_Store_function_error(&ctx, ids::kNoOsv, nullptr);

    Crossings first, earlier;
    if (!anx::search(orbit_id, r->osv[k], t, -1, &first))
        return KO_Store_function_error(&ctx, ids::kGetAnx, nullptr);
    const Crossings *c = &first;
    if (!first.found()) {
        /* No node since state vector k: start from the last one of an earlier
         * orbit. */
        long j = k - 1;
        while (j >= 0 && r->osv[j].abs_orbit == r->osv[k].abs_orbit)
            --j;
        if (j < 0) return KO_Store_function_error(&ctx, ids::kNoOsv, nullptr);
        if (!anx::search(orbit_id, r->osv[j], t, -1, &earlier) || !earlier.found())
            return KO_Store_function_error(&ctx, ids::kGetAnx, nullptr);
        c = &earlier;
    }
    const long last = c->count - 1;
    if (abs_orbit) *abs_orbit = c->orbits[last];
    if (sec_anx) *sec_anx = (t - c->times[last]) * kSecPerDay;
    anx::cache_last(r, *c);
    return 0;
}

} // extern "C"
