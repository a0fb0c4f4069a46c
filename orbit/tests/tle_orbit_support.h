// Orbit ids of element sets for the tests, filled as the initialisation
// fills them, with a time id of daily rows around the sets.
#ifndef KO_TESTS_TLE_ORBIT_SUPPORT_H
#define KO_TESTS_TLE_ORBIT_SUPPORT_H

#include "interpol_support.h"
#include "kelvo_data_handling_tle.h"
#include "ko_propag.h"
#include "ko_refstate.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace ko_test {

/* An orbit id of element sets (mode 40 or 41) over a fixture file (its first
 * `keep` sets when keep > 0), with a time id of daily rows around them, or
 * the caller's time id when one is given. */
struct TleOrbit {
    kd_tle tle{};
    RowsTime time;
    Orbit orbit;
    TleOrbit(const char *file, long mode, double first_day, int days, double tai_utc, int keep = 0,
             kl_time_id *time_id = nullptr)
        : time(first_day, days, tai_utc) {
        std::string path = data(file);
        long ierr[1] = {0};
        if (kd_read_tle(path.data(), nullptr, &tle, ierr) < 0) return;
        if (keep > 0 && keep < tle.num_rec) tle.num_rec = keep;
        ko_orbit_id_rec *r = nullptr;
        if (KO_Orbit_id_alloc(&r) != 0) return;
        const size_t size = static_cast<size_t>(tle.num_rec) * sizeof(kd_tle_rec);
        r->tle = static_cast<kd_tle_rec *>(std::malloc(size));
        std::memcpy(r->tle, tle.tle_rec, size);
        r->num_rec = tle.num_rec;
        r->val_start = tle.tle_rec[0].epoch;
        r->val_stop = tle.tle_rec[tle.num_rec - 1].epoch + 1.0;
        kl_model_id none{nullptr};
        if (KO_Orbit_id_publish(r, 200, mode, time_id ? time_id : &time.time.id, &none,
                                &orbit.id) != 0) {
            KO_Free_orbit_data(r);
            std::free(r);
        }
    }
    ~TleOrbit() { kd_free_tle(&tle); }
    const kd_tle_rec &set(long k) const { return tle.tle_rec[k]; }
    long last() const { return tle.num_rec - 1; }
    ko_orbit_id_rec *rec() { return KO_Orbit_id_record(&orbit.id); }
    // A propagation id of the model code (2 or 12) referenced at a UTC time.
    long propag(long model, double t) {
        const long selector = KO_REF_BY_TIME, utc = 1, orbit_no = 0;
        double start = 0.0, stop = 0.0;
        kelvo_err_struct err;
        ko_orbit_id_rec *r = rec();
        r->propag_flag = 1;
        return KO_propag_init(&orbit.id, &model, &selector, &utc, &t, &orbit_no, &start, &stop,
                              &r->propag, &err);
    }
};

} // namespace ko_test

#endif
