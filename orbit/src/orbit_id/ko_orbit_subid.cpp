/*
 * The sub-id of a new orbit id: a propagation id for every model code but 0,
 * which asks for an interpolation id.
 */
#include "ko_orbit_id.h"
#include "ko_refstate.h"

/* The propagation id is built from the start of the orbit data, in UT1; its
 * messages and validity stay local. The interpolation id belongs to the
 * interpolation family, which this build does not hold: model 0 is refused. */
extern "C" long KO_Init_propag_or_interpol(long model, ko_orbit_id *orbit_id) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return -1;
    if (model == 0) {
        r->propag_flag = 0;
        return -1;
    }
    r->propag_flag = 1;
    const long selector = KO_REF_FROM_START, ref = 2, orbit = 0;
    const double time = 0.0;
    double start = 0.0, stop = 0.0;
    ko_err_struct local;
    return KO_propag_init(orbit_id, &model, &selector, &ref, &time, &orbit, &start, &stop,
                          &r->propag, &local) < 0
               ? -1
               : 0;
}
