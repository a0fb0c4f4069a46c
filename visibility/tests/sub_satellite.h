// The point under the satellite from the orbit id's own states, for the
// brute-force scans of the zone-visibility tests and benchmark.
#ifndef KV_TESTS_SUB_SATELLITE_H
#define KV_TESTS_SUB_SATELLITE_H

#include "kelvo_orbit_osv.h"
#include "kl_geodesy.h"

#include <array>

namespace kv_test {

/* Geodetic longitude and latitude (degrees) under the satellite at a UTC
 * time (MJD2000), with the Roraz-fixed position (m) and velocity (m/s). */
inline std::array<double, 2> sub_satellite_point(ko_orbit_id *id, double utc, double pos[3],
                                                 double vel[3]) {
    long mode = 0, ref = 1, ierr[1];
    double tt = utc, acc[3];
    ko_osv_compute(id, &mode, &ref, &tt, pos, vel, acc, ierr);
    double pp[4] = {0, pos[0], pos[1], pos[2]}, vv[4] = {}, aa[4] = {};
    kl_cs_state st{7, {0, pp, vv, aa}};
    kl_geod_state g{};
    kl_err_struct e;
    kl_model_id none{nullptr};
    KL_Car_Geo(&none, 0, &st, &g, &e);
    return {g.lon, g.lat};
}

} // namespace kv_test

#endif
