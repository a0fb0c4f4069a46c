/* The orbit slot of a run. */
#include "kl_run.h"
#include "ko_run.h"

extern "C" {

/* The run table validates the number; the slot is read as the run holds it
 * (the run keeps its ids from being closed while it exists). */
long KO_Run_orbit_id(long *run_id, ko_orbit_id *orbit_id) {
    if (!kl_run_init_status(run_id) || !orbit_id) return 0;
    orbit_id->id = kl_run_id_array[*run_id]->orbit_id;
    return 1;
}

} // extern "C"
