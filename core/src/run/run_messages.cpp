/* Message texts of the run functions of the KELVO_LIB module. */
#include "error/kl_err_tables.h"

namespace kelvo::kl {

using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry run_init[] = {
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Maximum number of initializations reached."},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Satellite ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Time ID is not initialized"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Memory allocation error"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Inconsistency between Ids within the run_id"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Could not lock other execution threads"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Could not unlock other execution threads"},
};

} // namespace

const err::FuncTexts kl_texts_run[] = {
    texts(147, run_init),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
