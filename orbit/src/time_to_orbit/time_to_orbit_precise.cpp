/*
 * The orbit of a time over a precise state-vector list: the node crossings
 * that the precise propagation finds from the state vector before the time.
 * Times are UTC days since 2000-01-01; states Roraz-fixed, m and m/s.
 */
#include "kl_time_conv.h"
#include "ko_orbit_id.h"
#include "ko_orbit_info.h"
#include "ko_precise_anx.h"
#include "ko_propag.h"
#include "ko_time_to_orbit.h"
#include "time_to_orbit/time_to_orbit_ids.h"

namespace {

using namespace kelvo::ko;
namespace ids = time_to_orbit_precise;

constexpr double kSecPerDay = 86400.0;

/* The crossings of one search, released on every path. */
struct Crossings {
    long count = 0;
    double *times = nullptr;
    long *orbits = nullptr;
    double **pos = nullptr;
    double **vel = nullptr;
    Crossings() = default;
    Crossings(const Crossings &) = delete;
    Crossings &operator=(const Crossings &) = delete;
    ~Crossings() { KO_Free_anx_arrays(count, &times, &orbits, &pos, &vel); }
    bool found() const {
        return count > 0 && times && orbits && pos && vel && pos[count - 1] && vel[count - 1];
    }
};

/* Crossings from state vector s up to UTC day t; false when the search fails. */
bool search(ko_orbit_id *orbit_id, const kd_osv_rec &s, double t, Crossings *c) {
    const long utc = 1, start_orbit = s.abs_orbit, up_to_end = -1;
    ko_err_struct local;
    return KO_Propag_Precise_get_anxs(orbit_id, &utc, &t, &s.utc, &start_orbit, s.pos, s.vel,
                                      &up_to_end, &c->count, &c->times, &c->orbits, &c->pos,
                                      &c->vel, &local) >= 0;
}

/* The node of the orbit and of the propagation id's ANX cache. */
void cache_node(ko_orbit_id_rec *r, const Crossings &c) {
    if (!KO_Propag_init_status(&r->propag)) return;
    ko_propag_rec *p = static_cast<ko_propag_rec *>(r->propag.id);
    const long last = c.count - 1;
    p->anx_cache.valid = 1;
    p->anx_cache.abs_orbit = c.orbits[last];
    for (int k = 0; k < 3; ++k) {
        p->anx_cache.pos[k] = c.pos[last][k];
        p->anx_cache.vel[k] = c.vel[last][k];
    }
    p->anx_cache.time = c.times[last];
}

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
    if (!search(orbit_id, r->osv[k], t, &first))
        return KO_Store_function_error(&ctx, ids::kGetAnx, nullptr);
    const Crossings *c = &first;
    if (!first.found()) {
        /* No node since state vector k: start from the last one of an earlier
         * orbit. */
        long j = k - 1;
        while (j >= 0 && r->osv[j].abs_orbit == r->osv[k].abs_orbit)
            --j;
        if (j < 0) return KO_Store_function_error(&ctx, ids::kNoOsv, nullptr);
        if (!search(orbit_id, r->osv[j], t, &earlier) || !earlier.found())
            return KO_Store_function_error(&ctx, ids::kGetAnx, nullptr);
        c = &earlier;
    }
    const long last = c->count - 1;
    if (abs_orbit) *abs_orbit = c->orbits[last];
    if (sec_anx) *sec_anx = (t - c->times[last]) * kSecPerDay;
    cache_node(r, *c);
    return 0;
}

} // extern "C"
