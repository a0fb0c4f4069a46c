/*
 * Node searches of precise orbits shared by the conversions between times and
 * orbit positions: the call of the precise propagation, the release of its
 * lists and the ANX cache of the propagation id.
 */
#include "ko_anx_crossings.h"
#include "ko_orbit_info.h"
#include "ko_precise_anx.h"
#include "ko_propag.h"

namespace kelvo::ko::anx {

Crossings::~Crossings() {
    KO_Free_anx_arrays(count, &times, &orbits, &pos, &vel);
}

bool Crossings::found() const {
    return count > 0 && times && orbits && pos && vel && pos[count - 1] && vel[count - 1];
}

bool search(ko_orbit_id *orbit_id, const kd_osv_rec &s, double end, long stop_orbit, Crossings *c) {
    const long utc = 1, start_orbit = s.abs_orbit;
    ko_err_struct local;
    return KO_Propag_Precise_get_anxs(orbit_id, &utc, &end, &s.utc, &start_orbit, s.pos, s.vel,
                                      &stop_orbit, &c->count, &c->times, &c->orbits, &c->pos,
                                      &c->vel, &local) >= 0;
}

void cache_node(ko_orbit_id_rec *r, long n, double time, const double pos[3], const double vel[3]) {
    if (!KO_Propag_init_status(&r->propag)) return;
    ko_propag_rec *p = static_cast<ko_propag_rec *>(r->propag.id);
    p->anx_cache.valid = 1;
    p->anx_cache.abs_orbit = n;
    for (int k = 0; k < 3; ++k) {
        p->anx_cache.pos[k] = pos[k];
        p->anx_cache.vel[k] = vel[k];
    }
    p->anx_cache.time = time;
}

void cache_last(ko_orbit_id_rec *r, const Crossings &c) {
    const long last = c.last();
    cache_node(r, c.orbits[last], c.times[last], c.pos[last], c.vel[last]);
}

} // namespace kelvo::ko::anx
