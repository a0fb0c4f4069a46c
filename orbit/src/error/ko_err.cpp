/* The KELVO_ORBIT error module: its descriptor over the shared error engine. */
#include "ko_err.h"
#include "ko_err_tables.h"

#include <cstdlib>

namespace kelvo::ko {
namespace {

std::atomic<int> verbose_flag{0};
err::Cache cache;

const err::FuncTexts *const text_blocks[] = {
    ko_texts_osf,            // orbital-change arithmetic
    ko_texts_nodal,          // secular rates and nodal period
    ko_texts_tle,            // two-line element models
    ko_texts_propag,         // propagation id
    ko_texts_orbit_id,       // orbit id
    ko_texts_osv,            // state-vector entry points
    ko_texts_mko,            // mean-Keplerian model
    ko_texts_genstate,       // simulated-orbit iterations
    ko_texts_refstate,       // reference-state search
    ko_texts_diagnostics,    // state-vector diagnostics of an orbit id
    ko_texts_interpol,       // interpolation id and ANX search over lists
    ko_texts_number,         // orbit numbering
    ko_texts_orbit_time,     // orbit to time
    ko_texts_global_osf,     // orbit scenario orbit ids
    ko_texts_cart_init,      // orbit id from one state vector
    ko_texts_init_file,      // orbit initialisation from orbit files
    ko_texts_time_to_orbit,  // time to orbit
    ko_texts_extra,          // extra results of a state vector
    ko_texts_doris,          // DORIS orbit fit and orbit mode 7
    ko_texts_id_init,        // orbit id from data in memory
    ko_texts_orbit_change,   // renumbering of an orbit id
    ko_texts_sza,            // solar zenith angle crossings
    ko_texts_orbit_info,     // orbit information
    ko_texts_precise,        // precise-propagation configuration
    ko_texts_precise_propag, // precise propagation driver and its node search
    nullptr,
};

} // namespace

const err::Module module = {
    "KO",
    "ko",
    "KELVO_ORBIT",
    KO_Err_msg_vec,
    ko_n_records,
    Err_matrix_vec,
    ko_n_publics,
    text_blocks,
    &verbose_flag,
    /* print_returns_count */ true,
    /* verbose_checks_write */ false,
    /* print_msg_checks_write */ false,
    /* get_msg_checks_build */ false,
    "ERROR in ko_get_code: function id does not have and equivalent KLS function\n",
    "ERROR in KO_Err_Vector: err structure does not correspond with function id\n",
    &cache,
};

} // namespace kelvo::ko

KELVO_ERR_DEFINE(KO, ko, kelvo::ko::module)
