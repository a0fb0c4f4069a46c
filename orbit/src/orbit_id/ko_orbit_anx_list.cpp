/*
 * The ANX list of a dense list of state vectors: its crossings found by the
 * interpolation family and numbered from the first state vector's orbit.
 */
#include "ko_interpol.h"

#include <cstdlib>

namespace {

constexpr double kSecPerDay = 86400.0;
constexpr double kCrossingSpacing = 5000.0; /* s; shorter than any nodal period of the catalogue */

/* Arrays of one ANX list, released unless handed over. */
struct AnxArrays {
    long *orbits = nullptr;
    double *times = nullptr;
    double *durations = nullptr;
    AnxArrays(const AnxArrays &) = delete;
    AnxArrays &operator=(const AnxArrays &) = delete;
    explicit AnxArrays(size_t n) {
        orbits = static_cast<long *>(std::calloc(n, sizeof(long)));
        times = static_cast<double *>(std::calloc(n, sizeof(double)));
        durations = static_cast<double *>(std::calloc(n, sizeof(double)));
    }
    ~AnxArrays() {
        std::free(orbits);
        std::free(times);
        std::free(durations);
    }
    bool ok() const { return orbits && times && durations; }
};

} // namespace

extern "C" {

long KO_Build_anx_list(ko_orbit_id *orbit_id, const kd_osv_rec *osv, long n) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !osv || n < 2) return -1;
    const double span = (osv[n - 1].ut1 - osv[0].ut1) * kSecPerDay;
    if (!(span >= 0.0 && span < 1e12)) return -1;
    const long capacity = static_cast<long>(span / kCrossingSpacing) + 4;
    AnxArrays a(static_cast<size_t>(capacity));
    if (!a.ok()) return -1;
    kl_model_id model_id = ko_orbit_get_model_id(orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    long count = 0;
    ko_err_struct err;
    if (KO_Interpol_Init_ANX(&model_id, &time_id, osv, n, capacity, a.times, a.durations, &count,
                             &err) < 0)
        return -1;
    /* The orbits are counted over the new list before it replaces the old. */
    ko_orbit_id_rec view = *r;
    view.anx_time = a.times;
    view.anx_duration = a.durations;
    view.num_anx = count;
    double seconds = 0.0;
    for (long k = 0; k < count; ++k)
        if (KO_Interpol_calc_orbit(&view, KO_ORBIT_INIT_ROF_MODE, &osv[0].ut1, &osv[0].abs_orbit,
                                   &a.times[k], &a.orbits[k], &seconds, &err) < 0)
            return -1;
    std::free(r->anx_orbit);
    std::free(r->anx_time);
    std::free(r->anx_duration);
    r->anx_orbit = a.orbits;
    r->anx_time = a.times;
    r->anx_duration = a.durations;
    r->num_anx = count;
    a.orbits = nullptr;
    a.times = nullptr;
    a.durations = nullptr;
    return 0;
}

} // extern "C"
