/*
 * The fixed position of a geostationary orbit id: a new position becomes its
 * one state vector and a new fixed-state propagation id; the old ones are
 * released only when both are in place.
 */
#include "kl_geodesy.h"
#include "ko_orbit_id.h"
#include "ko_refstate.h"

#include <cstdlib>

namespace {

bool geodetic_ok(double lon, double lat, double alt) {
    return lon >= 0.0 && lon < 360.0 && lat >= -90.0 && lat <= 90.0 && alt >= 0.0;
}

/* The Roraz-fixed position (m) of a geodetic point on the orbit id's model. */
bool position_of(ko_orbit_id *orbit_id, double lon, double lat, double alt, double pos[3]) {
    kl_model_id model = ko_orbit_get_model_id(orbit_id);
    kl_geod_state geo{};
    geo.lon = lon;
    geo.lat = lat;
    geo.alt = alt;
    double p[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0}, a[4] = {0, 0, 0, 0};
    kl_cs_state out{7, {0, p, v, a}};
    kl_err_struct e;
    if (KL_Geo_Car(&model, 0, &geo, &out, &e) < 0) return false;
    for (int k = 0; k < 3; ++k)
        pos[k] = p[k + 1];
    return true;
}

} // namespace

extern "C" long ko_orbit_set_geo_position(ko_orbit_id *orbit_id, double *longitude,
                                          double *latitude, double *altitude) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || r->header.mode != KO_ORBIT_INIT_GEO_MODE || !longitude || !latitude || !altitude ||
        !geodetic_ok(*longitude, *latitude, *altitude))
        return -1;
    auto *state = static_cast<kd_osv_rec *>(std::calloc(1, sizeof(kd_osv_rec)));
    if (!state || !position_of(orbit_id, *longitude, *latitude, *altitude, state->pos)) {
        std::free(state);
        return -1;
    }
    state->abs_orbit = 1;
    kd_osv_rec *old = r->osv;
    const long old_count = r->num_rec;
    r->osv = state;
    r->num_rec = 1;
    /* The new fixed-state sub-id from the new state, made beside the old one. */
    ko_propag_id fresh{nullptr};
    const long model = 4, selector = KO_REF_FROM_START, ref = 2, orbit = 0;
    const double time = 0.0;
    double start = 0.0, stop = 0.0;
    ko_err_struct local;
    const bool made = KO_propag_init(orbit_id, &model, &selector, &ref, &time, &orbit, &start,
                                     &stop, &fresh, &local) >= 0;
    if (!made || (KO_Propag_init_status(&r->propag) && KO_propag_close(&r->propag, &local) != 0)) {
        if (made) KO_propag_close(&fresh, &local);
        r->osv = old;
        r->num_rec = old_count;
        std::free(state);
        return -1;
    }
    std::free(old);
    r->propag = fresh;
    r->propag_flag = 1;
    r->geo_position[0] = *longitude;
    r->geo_position[1] = *latitude;
    r->geo_position[2] = *altitude;
    return 0;
}
