// Orbit ids for the tests, filled by hand as the initialisations fill them:
// from the orbit scenario fixture or from a list of state vectors, with an
// optional propagation sub-id linked as the initialisations link it.
#ifndef KELVO_ORBIT_SUPPORT_H
#define KELVO_ORBIT_SUPPORT_H

#include "ko_global_osf.h"
#include "ko_orbit_id.h"
#include "kelvo_data_handling_osf.h"
#include "../../core/tests/time_support.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace ko_test {

inline std::string data(const char *name) {
    return std::string(KELVO_TEST_DATA) + "/" + name;
}

/* An error word with the code's bit alone, under the word's error flag. */
inline long error_word(long code) {
    return static_cast<long>((1UL << 63) | (1UL << code));
}

/* A time id of daily rows 6204..6217 UTC (held after the table). */
struct Time {
    kt::Mirror mirror{kt::leap_2016_rows()};
    kt::TimeId time{KL_TIME_MODEL_BULLETIN_B, &mirror.data};
};

/* An orbit id handle closed at the end of its scope (declare it after the
 * time id that it uses, so that it is closed first). */
struct Orbit {
    ko_orbit_id id{nullptr};
    Orbit() = default;
    Orbit(const Orbit &) = delete;
    Orbit &operator=(const Orbit &) = delete;
    ~Orbit() {
        long ierr[1];
        if (id.id) ko_orbit_close(&id, ierr);
    }
};

/* Publishes a filled record as an orbit id of satellite 200 without a model
 * id, or releases it; 0 or -1. */
inline long publish_or_free(ko_orbit_id_rec *r, long mode, kl_time_id *time_id,
                            ko_orbit_id *orbit_id) {
    kl_model_id none{nullptr};
    if (KO_Orbit_id_publish(r, 200, mode, time_id, &none, orbit_id) != 0) {
        KO_Free_orbit_data(r);
        std::free(r);
        return -1;
    }
    return 0;
}

/* An orbit id of mode 3 over the changes of an orbit scenario and their ANX
 * records (both taken over, also on failure): validity from the first
 * change's UT1 ANX time to 36524. */
inline long osf_orbit_of(kd_osf osf, ko_osf_anx_rec *anx, kl_time_id *time_id,
                         ko_orbit_id *orbit_id) {
    ko_orbit_id_rec *r = nullptr;
    if (!anx || KO_Orbit_id_alloc(&r) != 0) {
        kd_free_osf(&osf);
        std::free(anx);
        return -1;
    }
    r->num_rec = osf.num_rec;
    r->osf = osf.osf_rec;
    r->osf_anx = anx;
    r->val_start = osf.osf_rec[0].anx_ut1;
    r->val_stop = 36524.0;
    r->time_init_mode = KO_SEL_FILE;
    r->window_start = KO_NO_WINDOW_START;
    r->window_stop = KO_NO_WINDOW_STOP;
    return publish_or_free(r, KO_ORBIT_INIT_OSF_MODE, time_id, orbit_id);
}

/* The same over an orbit scenario file as read, its ANX records empty. */
inline long osf_orbit(const char *file, kl_time_id *time_id, ko_orbit_id *orbit_id) {
    kd_osf osf{0, nullptr};
    long ierr[1];
    std::string name = data(file);
    if (kd_read_osf(name.c_str(), &osf, ierr) < 0) return -1;
    auto *anx = static_cast<ko_osf_anx_rec *>(
        std::calloc(static_cast<size_t>(osf.num_rec), sizeof(ko_osf_anx_rec)));
    return osf_orbit_of(osf, anx, time_id, orbit_id);
}

/* The same with the changes and ANX states that the orbit initialisation
 * loads (simulated nodes, ANX times on whole microseconds). */
inline long osf_orbit_loaded(const char *file, kl_time_id *time_id, ko_orbit_id *orbit_id) {
    long sat = 200;
    kl_model_id none{nullptr};
    kd_osf osf{0, nullptr};
    ko_osf_anx_rec *anx = nullptr;
    ko_err_struct err;
    const std::string name = data(file);
    if (KO_Load_global_osf(&sat, &none, time_id, 0, name.c_str(), nullptr, &osf, &anx, &err) < 0)
        return -1;
    return osf_orbit_of(osf, anx, time_id, orbit_id);
}

/* An orbit id of the given mode over a copy of a list of state vectors. */
inline long osv_orbit(long mode, const std::vector<kd_osv_rec> &osv, kl_time_id *time_id,
                      ko_orbit_id *orbit_id) {
    ko_orbit_id_rec *r = nullptr;
    if (KO_Orbit_id_alloc(&r) != 0) return -1;
    if (KO_Copy_osv_list_in(r, osv.data(), static_cast<long>(osv.size())) != 0) {
        std::free(r);
        return -1;
    }
    r->val_start = osv.front().ut1;
    r->val_stop = osv.back().ut1;
    return publish_or_free(r, mode, time_id, orbit_id);
}

/* Gives an orbit id the ANX list (UT1 times, durations in s) of its orbits. */
inline void set_anx_list(ko_orbit_id_rec *r, const std::vector<long> &orbits,
                         const std::vector<double> &times, const std::vector<double> &durations) {
    const size_t n = orbits.size();
    r->num_anx = static_cast<long>(n);
    r->anx_orbit = static_cast<long *>(std::malloc(n * sizeof(long)));
    r->anx_time = static_cast<double *>(std::malloc(n * sizeof(double)));
    r->anx_duration = static_cast<double *>(std::malloc(n * sizeof(double)));
    for (size_t i = 0; i < n; ++i) {
        r->anx_orbit[i] = orbits[i];
        r->anx_time[i] = times[i];
        r->anx_duration[i] = durations[i];
    }
}

/* Links a propagation sub-id of the given model code to an orbit id, as its
 * creation will; validity reported in UT1 over the orbit id's validity. */
inline long attach_propag(ko_orbit_id *orbit_id, long model) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    ko_propag_rec *p = nullptr;
    if (!r || KO_Propag_id_alloc(&p) != 0) return -1;
    const long sat = r->header.sat_id;
    KL_Id_init(&sat, KL_ID_TYPE_PROPAG, p);
    p->header.mode = static_cast<int32_t>(model);
    p->validity = {2, r->val_start, r->val_stop};
    p->orbit = 7;
    p->pos[0] = 7.0e6;
    if (KL_Link_ids(r, p) != 0) return -1;
    r->propag.id = p;
    r->propag_flag = 1;
    return 0;
}

/* A state vector at UT1 day t (TAI and UTC by the fixed offsets of day 6212). */
inline kd_osv_rec osv_at(double t, long orbit) {
    kd_osv_rec s{};
    s.ut1 = t;
    s.utc = t - 0.592 / 86400.0;
    s.tai = s.utc + 37.0 / 86400.0;
    s.abs_orbit = orbit;
    s.frame = 7;
    s.time_ref = 2;
    s.pos[0] = 7.0e6 + static_cast<double>(orbit);
    s.vel[1] = 7.5e3;
    return s;
}

} // namespace ko_test

#endif
