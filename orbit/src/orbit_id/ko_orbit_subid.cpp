/*
 * The sub-id of a new orbit id: a propagation id for every model code but 0,
 * which asks for an interpolation id.
 */
#include "ko_interpol.h"
#include "ko_orbit_id.h"
#include "ko_refstate.h"

/* The sub-id is built over the orbit data, its validity in UT1; its messages
 * and validity stay local. The propagation id starts from the start of the
 * data; the interpolation id needs the ANX list of the list already built. */
extern "C" long KO_Init_propag_or_interpol(long model, ko_orbit_id *orbit_id) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return -1;
    const long ut1 = 2;
    double start = 0.0, stop = 0.0;
    ko_err_struct local;
    if (model == 0) {
        r->propag_flag = 0;
        return KO_Interpol_init(orbit_id, &model, &ut1, &start, &stop, &r->interpol, &local) < 0
                   ? -1
                   : 0;
    }
    r->propag_flag = 1;
    const long selector = KO_REF_FROM_START, orbit = 0;
    const double time = 0.0;
    return KO_propag_init(orbit_id, &model, &selector, &ut1, &time, &orbit, &start, &stop,
                          &r->propag, &local) < 0
               ? -1
               : 0;
}
