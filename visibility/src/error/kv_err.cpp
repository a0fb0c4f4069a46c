/* The KELVO_VISIBILITY error module: its descriptor over the shared error engine. */
#include "kv_err.h"
#include "kv_err_tables.h"

namespace kelvo::kv {
namespace {

std::atomic<int> verbose_flag{0};
err::Cache cache;

const err::FuncTexts *const text_blocks[] = {
    kv_texts_zone_vis, // zone visibility and the checking of its segments
    kv_texts_geometry, // projection geometry and polygon tests
    kv_texts_zone,     // zone preparation
    kv_texts_station,  // station visibility
    kv_texts_segments, // orbit helpers
    nullptr,
};

} // namespace

const err::Module module = {
    "KV",
    "kv",
    "KELVO_VISIBILITY",
    KV_Err_msg_vec,
    kv_n_records,
    Err_matrix_vec,
    kv_n_publics,
    text_blocks,
    &verbose_flag,
    /* print_returns_count */ false,
    /* verbose_checks_write */ true,
    /* print_msg_checks_write */ true,
    /* get_msg_checks_build */ true,
    "ERROR in KV_Vector_Code: function id does not have and equivalent KLS function\n",
    "ERROR in KV_Err_Vector: err structure does not correspond with function id\n",
    &cache,
    /* store_once */ true,
    /* shared_bit_lower */ true,
    "KV_Vector_Code",
    "KV_Vector_Msg",
    "KV_Print_Msg",
};

} // namespace kelvo::kv

KELVO_ERR_DEFINE(KV, kv, kelvo::kv::module)

extern "C" long KV_Add_Err(const kv_err_struct *src, kv_err_struct *dst) {
    return kelvo::err::add(kelvo::kv::module, src, dst);
}

extern "C" long KV_Find_Err_Param(long id, long code, const kv_err_struct *e, int32_t *found,
                                  kelvo_err_param *param) {
    return kelvo::err::find_param(kelvo::kv::module, id, code, e, found, param);
}
