/*
 * Stand-in until the DORIS initialisation lands: it refuses every call, and
 * keeps the contract that the predicted list it is handed is released and the
 * handle left none.
 */
#include "ko_doris.h"
#include "ko_orbit_id.h"

#include <cstdlib>

extern "C" long KO_Doris_init(long, kl_model_id *, kl_time_id *, const char *, long, long,
                              const double *, const double *, double *, double *, ko_orbit_id *orbit_id,
                              ko_err_struct *) {
    if (orbit_id && orbit_id->id) {
        auto *r = static_cast<ko_orbit_id_rec *>(orbit_id->id);
        KO_Free_orbit_data(r);
        KO_Free_orbit_lists(r);
        std::free(r);
        orbit_id->id = nullptr;
    }
    return -1;
}
