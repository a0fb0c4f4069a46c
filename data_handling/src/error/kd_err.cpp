/* The KELVO_DATA_HANDLING error module: its descriptor over the shared error engine. */
#include "kd_err.h"
#include "kd_err_tables.h"

#include <cstdlib>

namespace kelvo::kd {
namespace {

// Gathers the module's message tables, public-function table, names and behaviour switches into
// one descriptor, from which the closing macros define the module's error functions. The verbose
// flag and the cache are shared by pointer, and the flag is atomic.
std::atomic<int> verbose_flag{0};
err::Cache cache;

// A new family of texts has to be listed here, before the closing null pointer that marks the end.
const err::FuncTexts *const text_blocks[] = {
    kd_texts_common,
    kd_texts_osf,
    kd_texts_sat,
    kd_texts_orbit_file,
    kd_texts_doris,
    kd_texts_bulletin,
    kd_texts_tle,
    kd_texts_sp3,
    kd_texts_oem,
    kd_texts_detect,
    kd_texts_fhr,
    kd_texts_xml_utils,
    kd_texts_attitude,
    kd_texts_decimate,
    kd_texts_doris_header,
    kd_texts_diagnostics,
    nullptr,
};

} // namespace

const err::Module module = {
    "KD",
    "kd",
    "KELVO_DATA_HANDLING",
    Err_msg_vec,
    kd_n_records,
    Err_matrix_vec,
    kd_n_publics,
    text_blocks,
    &verbose_flag,
    /* print_returns_count */ false,
    /* verbose_checks_write */ true,
    /* print_msg_checks_write */ true,
    /* get_msg_checks_build */ true,
    "ERROR in kd_get_code: function id does not have an equivalent KLS function\n",
    "ERROR in KD_Err_Vector: err structure does not corrspond with function id\n",
    &cache,
};

} // namespace kelvo::kd

KELVO_ERR_DEFINE(KD, kd, kelvo::kd::module)
KELVO_ERR_DEFINE_CHECK_CODE(KD, kelvo::kd::module)
