/*
 * The ANX list of a dense list of state vectors: its crossings found by the
 * interpolation family and numbered from the first state vector's orbit.
 */
#include "ko_interpol.h"

#include <cstdlib>

namespace {

constexpr double kSecPerDay = 86400.0;
constexpr double kCrossingSpacing = 5000.0; /* s; shorter than any nodal period of the catalogue */

} // namespace

extern "C" {

long KO_Fill_anx_list(kl_model_id *model_id, kl_time_id *time_id, long mode, double span,
                      ko_orbit_id_rec *record, long *warned) {
    ko_orbit_id_rec &r = *record;
    *warned = 0;
    if (!r.osv || r.num_rec < 1) return KO_ANX_SEARCH;
    const double slots = span * kSecPerDay / kCrossingSpacing;
    if (!(slots >= 0.0 && slots < 1e9)) return KO_ANX_SEARCH;
    const long capacity = static_cast<long>(slots) + 4;
    const size_t n = static_cast<size_t>(capacity);
    r.num_anx = 0;
    r.anx_time = static_cast<double *>(std::calloc(n, sizeof(double)));
    r.anx_duration = static_cast<double *>(std::calloc(n, sizeof(double)));
    r.anx_orbit = static_cast<long *>(std::calloc(n, sizeof(long)));
    if (!r.anx_time || !r.anx_duration || !r.anx_orbit) return KO_ANX_MEMORY;
    ko_err_struct err;
    long count = 0;
    const long st = KO_Interpol_Init_ANX(model_id, time_id, r.osv, r.num_rec, capacity, r.anx_time,
                                         r.anx_duration, &count, &err);
    if (st < 0) return KO_ANX_SEARCH;
    r.num_anx = count;
    *warned = st > 0 ? 1 : 0;
    const double ref_time = r.osv[0].ut1;
    const long ref_orbit = r.osv[0].abs_orbit;
    double seconds = 0.0;
    for (long k = 0; k < count; ++k)
        if (KO_Interpol_calc_orbit(&r, mode, &ref_time, &ref_orbit, &r.anx_time[k], &r.anx_orbit[k],
                                   &seconds, &err) < 0)
            return KO_ANX_NUMBERING;
    return *warned ? KO_ANX_WARNED : KO_ANX_OK;
}

/* The crossings are found and numbered on a view of the record over the new
 * list, so that the old ANX list stays whole until the new one is complete. */
long KO_Build_anx_list(ko_orbit_id *orbit_id, const kd_osv_rec *osv, long n) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !osv || n < 2) return -1;
    kl_model_id model_id = ko_orbit_get_model_id(orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    ko_orbit_id_rec view = *r;
    view.osv = const_cast<kd_osv_rec *>(osv); /* read only */
    view.num_rec = n;
    long warned = 0;
    const long st = KO_Fill_anx_list(&model_id, &time_id, KO_ORBIT_INIT_ROF_MODE,
                                     osv[n - 1].ut1 - osv[0].ut1, &view, &warned);
    if (st < 0) {
        std::free(view.anx_orbit);
        std::free(view.anx_time);
        std::free(view.anx_duration);
        return -1;
    }
    std::free(r->anx_orbit);
    std::free(r->anx_time);
    std::free(r->anx_duration);
    r->anx_orbit = view.anx_orbit;
    r->anx_time = view.anx_time;
    r->anx_duration = view.anx_duration;
    r->num_anx = view.num_anx;
    return 0;
}

} // extern "C"
