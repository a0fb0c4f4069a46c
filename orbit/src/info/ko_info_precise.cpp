/*
 * Orbit information of precise orbit ids: the node of the orbit and of the
 * next one, taken from a state vector that lies on the node or propagated
 * from the state vector before it, and left in the propagation id's cache.
 */
#include "info/info_ids.h"
#include "info/info_steps.h"
#include "kelvo_data_handling.h"
#include "kl_math.h"
#include "kl_time_conv.h"
#include "ko_anx_crossings.h"
#include "ko_orbit_id.h"
#include "ko_orbit_info.h"
#include "ko_propag.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kOnNode = 1e-4;     // m of z: a state vector at the node
constexpr double kLastDay = 36524.0; // 2100-01-01, days since 2000
constexpr double kSecondsPerDay = 86400.0;
// The error codes begin at 0, so -1 cannot be mistaken for one of them.
constexpr long kFound = -1; // a node search that did not fail

/* The node of orbit n: kFound, else the code of KO_get_anx_data. */
long node_of(ko_orbit_id *orbit_id, const ko_orbit_id_rec *r, long n, double *time, double pos[3],
             double vel[3]) {
    // Stops at the first state vector whose orbit is n or later, which needs the list in ascending
    // orbit order. With orbits 10, 11, 12 and n = 11 it stops at i = 1; with n = 15 it runs to i =
    // 3, one past the end.
    long i = 0;
    while (i < r->num_rec && r->osv[i].abs_orbit < n)
        ++i;
    // The bound is tested first because i may be one past the end. A state vector of orbit n with
    // z = 0.00005 m is taken as the node itself; one with z = 200 m is not, and the node is then
    // searched by propagation.
    if (i < r->num_rec && r->osv[i].abs_orbit == n && std::fabs(r->osv[i].pos[2]) < kOnNode) {
        *time = r->osv[i].utc;
        for (int k = 0; k < 3; ++k) {
            pos[k] = r->osv[i].pos[k];
            vel[k] = r->osv[i].vel[k];
        }
        return kFound;
    }
    ko_err_struct local;
    // Propagation starts from the state vector before orbit n. In the example above, n = 11 starts
    // from orbit 10 and n = 15 from orbit 12. If the first state vector already has orbit n but
    // lies off the node, the index is -1, which the called function rejects as kNoOsv.
    if (KO_get_anx_for_orbit(orbit_id, i - 1, n, time, pos, vel, &local) == 0) return kFound;
    return KO_Err_stored(anx_for_orbit::kId, anx_for_orbit::kNoOsv, &local) ? anx_data::kNoOsv
                                                                            : anx_data::kAnx;
}

} // namespace

extern "C" {

// The count must be the number of rows in both pos and vel. Either list may be null and is then
// skipped.
void KO_Free_anx_arrays(long count, double **times, long **orbits, double ***pos, double ***vel) {
    kd_free_array(times);
    kd_free_array(orbits);
    for (double ***list : {pos, vel}) {
        if (!*list) continue;
        // The rows are released before the outer array, which holds the only pointers to them used
        // here.
        for (long k = 0; k < count; ++k)
            kd_free_array(&(*list)[k]);
        kd_free_array(list);
    }
}

// Searches the node crossings that follow one state vector and accepts the last one found if it
// belongs to abs_orbit. The outputs are written on success only.
long KO_get_anx_for_orbit(ko_orbit_id *orbit_id, long osv_index, long abs_orbit, double *anx_time,
                          double pos[3], double vel[3], ko_err_struct *err) {
    namespace ids = anx_for_orbit;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !r->osv || osv_index < 0 || osv_index >= r->num_rec)
        return KO_Store_function_error(&ctx, ids::kNoOsv, nullptr);
    const kd_osv_rec &s = r->osv[osv_index];
    // The next state vector bounds the search, so one state vector is not propagated into the span
    // of the next. The last one has no successor and may run up to 2100.
    const double end = osv_index + 1 < r->num_rec ? r->osv[osv_index + 1].utc : kLastDay;
    anx::Crossings c;
    // The order of the conditions matters: last() is used as an index only after found() has
    // confirmed that there is a crossing.
    const bool found = anx::search(orbit_id, s, end, abs_orbit, &c) && c.found() &&
                       c.orbits[c.last()] == abs_orbit;
    if (found) {
        const long last = c.last();
        *anx_time = c.times[last];
        for (int k = 0; k < 3; ++k) {
            pos[k] = c.pos[last][k];
            vel[k] = c.vel[last][k];
        }
    }
    return found ? 0 : KO_Store_function_error(&ctx, ids::kAnx, nullptr);
}

// Needs the nodes of both abs_orbit and abs_orbit + 1, so it also fails when only the following
// node cannot be reached. Everything is collected in locals first, and the caller's variables
// change only if both searches succeed.
long KO_get_anx_data(ko_orbit_id *orbit_id, long abs_orbit, double *anx_time, double pos[3],
                     double vel[3], double *next_anx_time, ko_err_struct *err) {
    namespace ids = anx_data;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !r->osv || r->num_rec < 1) return KO_Store_function_error(&ctx, ids::kNoOsv, nullptr);
    double t = 0.0, next = 0.0, p[3], v[3], p2[3], v2[3];
    long code = node_of(orbit_id, r, abs_orbit, &t, p, v);
    // The second search is skipped after a failure, so that the code of the first one is kept.
    if (code == kFound) code = node_of(orbit_id, r, abs_orbit + 1, &next, p2, v2);
    if (code != kFound) return KO_Store_function_error(&ctx, code, nullptr);
    *anx_time = t;
    *next_anx_time = next;
    for (int k = 0; k < 3; ++k) {
        pos[k] = p[k];
        vel[k] = v[k];
    }
    return 0;
}

// A missing orbit record is caught by KO_get_anx_data before r is used below. The result array and
// the caches are written only after each conversion has succeeded.
long KO_Orbit_info_results_from_sv_precise(ko_orbit_id *orbit_id, const long *abs_orbit,
                                           double result[], ko_err_struct *err) {
    namespace ids = info_precise;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    kl_model_id model = ko_orbit_get_model_id(orbit_id);

    double utc = 0.0, next = 0.0, pos[3], vel[3];
    ko_err_struct local;
    if (KO_get_anx_data(orbit_id, *abs_orbit, &utc, pos, vel, &next, &local) < 0) {
        const bool no_osv = KO_Err_stored(anx_data::kId, anx_data::kNoOsv, &local);
        return KO_Store_function_error(&ctx, no_osv ? ids::kNoOsv : ids::kAnx, nullptr);
    }
    // The times are in days: nodes 0.07 days apart give 0.07 * 86400 = 6048 s.
    const double duration = (next - utc) * kSecondsPerDay;
    double pos_tod[3], vel_tod[3], mean[6], osc[6], lon = 0.0, ra = 0.0, ut1 = 0.0;
    // The elements and the right ascension need an inertial state, while the longitude further
    // down needs the fixed one, so both versions are kept.
    if (!info::change_frame(&model, &time_id, RORAZ_FIXED, TRUE_DATE, KL_REF_UTC, utc, pos, vel,
                            pos_tod, vel_tod))
        return KO_Store_function_error(&ctx, ids::kChangeCs, nullptr);
    if (!info::elements(&model, 1, pos_tod, vel_tod, mean) ||
        !info::elements(&model, 2, pos_tod, vel_tod, osc))
        return KO_Store_function_error(&ctx, ids::kKepl, nullptr);
    if (!info::longitude(&model, 1, pos, &lon))
        return KO_Store_function_error(&ctx, ids::kGeod, nullptr);
    if (!info::right_ascension(&model, TRUE_DATE, pos_tod, vel_tod, &ra))
        return KO_Store_function_error(&ctx, ids::kRadec, nullptr);
    kl_err_struct e;
    // The mean local solar time is computed from the right ascension and UT1; the node time itself
    // is reported in UTC.
    if (KL_Get_time_in_ref(&time_id, KL_REF_UTC, KL_REF_UT1, utc, &ut1, &e) != 0)
        return KO_Store_function_error(&ctx, ids::kTime, nullptr);
    KO_Orbit_info_fill_arrays(KO_Mlst_from_ra(ra, ut1), KL_to_360(lon), utc, pos, vel, mean, osc,
                              duration, result);
    // Caching comes last, so an orbit whose computation failed part way leaves no entry.
    anx::cache_node(r, *abs_orbit, utc, pos, vel);
    // The cast to ko_propag_rec is made only once the propagation id is known to be initialised.
    // The duration is stored together with its orbit number, since it holds for that orbit alone.
    if (KO_Propag_init_status(&r->propag))
        static_cast<ko_propag_rec *>(r->propag.id)->duration_cache = {1, *abs_orbit, duration};
    return 0;
}

} // extern "C"
