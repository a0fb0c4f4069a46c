// An orbit id over the spot-5 element sets with a propagation sub-id, the
// Sun zenith angle of ERFA at a Roraz-fixed position, and the state source
// that the angle functions take from the sub-id directly.
#ifndef KO_TESTS_INFO_SUPPORT_H
#define KO_TESTS_INFO_SUPPORT_H

#include "interpol_support.h"
#include "kelvo_lib_time_conv.h"
#include "ko_propag.h"
#include "ko_refstate.h"
#include "ko_tle_orbit.h"
#include "tle_support.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ko_test {

constexpr double kDeg = 0.017453292519943295;
constexpr double kMjd2000 = 2451544.5;

/* spot-5 sets (2002-05-04 to 2002-06-24) on an orbit id of mode 40 with a
 * time id of daily rows from day 845 (TAI-UTC 32 s, UT1-UTC 0.1 s, no pole)
 * and an element-set propagation id (code 12) referenced at `at` (UTC). */
struct Spot5Orbit {
    kd_tle tle{};
    RowsTime time{845.0, 170, 32.0};
    Orbit orbit;
    explicit Spot5Orbit(double at) {
        std::string path = data("spot-5.tle");
        long ierr[1] = {0};
        if (kd_read_tle(path.data(), nullptr, &tle, ierr) < 0) return;
        ko_orbit_id_rec *r = nullptr;
        if (KO_Orbit_id_alloc(&r) != 0) return;
        const size_t size = static_cast<size_t>(tle.num_rec) * sizeof(kd_tle_rec);
        r->tle = static_cast<kd_tle_rec *>(std::malloc(size));
        std::memcpy(r->tle, tle.tle_rec, size);
        r->num_rec = tle.num_rec;
        r->val_start = tle.tle_rec[0].epoch;
        r->val_stop = tle.tle_rec[tle.num_rec - 1].epoch + 1.0;
        kl_model_id none{nullptr};
        if (KO_Orbit_id_publish(r, 200, KO_ORBIT_INIT_SGP4_MODE, &time.time.id, &none, &orbit.id) !=
            0) {
            KO_Free_orbit_data(r);
            std::free(r);
            return;
        }
        const long model = 12, selector = KO_REF_BY_TIME, utc = 1, orbit_no = 0;
        double start = 0.0, stop = 0.0;
        kelvo_err_struct err;
        r->propag_flag = 1;
        KO_propag_init(&orbit.id, &model, &selector, &utc, &at, &orbit_no, &start, &stop,
                       &r->propag, &err);
    }
    ~Spot5Orbit() { kd_free_tle(&tle); }
    ko_orbit_id_rec *rec() { return KO_Orbit_id_record(&orbit.id); }
    bool ready() { return rec() && KO_Propag_init_status(&rec()->propag) == 1; }
    double convert(long in, double t, long out) {
        long fmt = 0, ierr[1];
        double r = 0.0;
        kl_time_processing_to_processing(&time.time.id, &fmt, &in, &t, &fmt, &out, &r, ierr);
        return r;
    }
};

/* The Roraz-fixed state of the orbit id's element-set propagation id. */
inline long tle_state(ko_orbit_id *orbit_id, long time_ref, double time, double pos[3],
                      double vel[3], double acc[3]) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    kelvo_err_struct err;
    return r ? KO_Propag_TLE(&r->propag, &time_ref, &time, pos, vel, acc, &err) : -1;
}

/* ERFA's Sun zenith angle (deg) at the sub-satellite point of a Roraz-fixed
 * position (WGS84) at UT1 and TDB times (MJD2000): the geometric Sun of
 * EPV00, taken to the Roraz-fixed frame by PNM80, GST94 and POM00 (zero pole,
 * as the fixture's time id holds no pole data). */
inline double erfa_sza(const double pos[3], double ut1, double tdb) {
    double elong = 0.0, phi = 0.0, h = 0.0, foot[3];
    double p[3] = {pos[0], pos[1], pos[2]};
    eraGc2gd(1, p, &elong, &phi, &h);
    eraGd2gc(1, elong, phi, 0.0, foot);
    double pvh[2][3], pvb[2][3];
    eraEpv00(kMjd2000, tdb, pvh, pvb);
    double sun[3] = {-pvh[0][0] * ERFA_DAU, -pvh[0][1] * ERFA_DAU, -pvh[0][2] * ERFA_DAU};
    double npb[3][3], pom[3][3], c2t[3][3];
    eraPnm80(kMjd2000, tdb, npb);
    eraRz(eraGst94(kMjd2000, ut1), npb);
    eraPom00(0.0, 0.0, 0.0, pom);
    eraRxr(pom, npb, c2t);
    double s[3];
    eraRxp(c2t, sun, s);
    const double up[3] = {std::cos(phi) * std::cos(elong), std::cos(phi) * std::sin(elong),
                          std::sin(phi)};
    double d[3] = {s[0] - foot[0], s[1] - foot[1], s[2] - foot[2]};
    const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double el = std::asin((d[0] * up[0] + d[1] * up[1] + d[2] * up[2]) / n);
    return 90.0 - el / kDeg;
}

} // namespace ko_test

#endif
