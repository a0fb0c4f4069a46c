/* The KELVO_LIB error module: its descriptor over the shared error engine. */
#include "kl_err.h"
#include "kl_err_tables.h"

#include <cstdlib>

namespace kelvo::kl {
namespace {

// Atomic because the flag can be read and changed from several threads; it starts at 0.
std::atomic<int> verbose_flag{0};
err::Cache cache;

// The closing nullptr marks the end of the list, so a new family's table goes in before it.
const err::FuncTexts *const text_blocks[] = {
    // clang-format off
    kl_texts_math,
    kl_texts_time,
    kl_texts_time_public,
    kl_texts_sat,
    kl_texts_run,
    kl_texts_time_init,
    kl_texts_model,
    kl_texts_frames,
    kl_texts_kepl,
    kl_texts_series,
    kl_texts_radec,
    kl_texts_geodesy,
    kl_texts_direction,
    kl_texts_coords,
    kl_texts_sim_frames,
    kl_texts_celestial,
    kl_texts_satframes,
    kl_texts_los,
    nullptr,
    // clang-format on
};

} // namespace

// The fields are filled by position, so their order must follow err::Module. The descriptor is
// const, yet the flag and cache it points to stay changeable.
const err::Module module = {
    "KL",
    "kl",
    "KELVO_LIB",
    Err_msg_vec,
    kl_n_records,
    Err_matrix_vec,
    kl_n_publics,
    text_blocks,
    &verbose_flag,
    /* print_returns_count */ false,
    /* verbose_checks_write */ true,
    /* print_msg_checks_write */ true,
    /* get_msg_checks_build */ true,
    "ERROR in kl_get_code: function id does not have an equivalent KLS function\n",
    "ERROR in KL_Err_Vector: err structure does not corrspond with function id\n",
    &cache,
};

} // namespace kelvo::kl

KELVO_ERR_DEFINE(KL, kl, kelvo::kl::module)
KELVO_ERR_DEFINE_CHECK_CODE(KL, kelvo::kl::module)

extern "C" long KL_Check_Extended_Error_Code(long index, const long *v, long *status) {
    return kelvo::err::check_extended_error_code(kelvo::kl::module, index, v, status);
}

// Takes the address of the caller's pointer, not the pointer itself, so that it can reset it to
// null; a repeated call then does nothing.
extern "C" void kl_free_array(void *pointer_address) {
    void **p = static_cast<void **>(pointer_address);
    if (p && *p) {
        std::free(*p);
        *p = nullptr;
    }
}
