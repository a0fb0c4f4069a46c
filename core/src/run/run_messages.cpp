/* Message texts of the run functions of the KELVO_LIB module. */
#include "run_ids.h"
#include "error/kl_err_tables.h"

#include <iterator>

namespace kelvo::kl {

using err::MsgEntry;
using err::texts;

namespace {

// Each row pairs a text with the code it belongs to, and the code repeats the row's own position.
// A new failure therefore needs a Code value and a row here at the same position.
constexpr MsgEntry run_init_texts[] = {
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Maximum number of initializations reached.",
     run_init::kTableFull},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Satellite ID is not correct",
     run_init::kWrongSatId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Time ID is not initialized",
     run_init::kTimeIdNotInit},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Memory allocation error", run_init::kMemory},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Inconsistency between Ids within the run_id",
     run_init::kInconsistentIds},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Could not lock other execution threads",
     run_init::kLock},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_run_init: Could not unlock other execution threads",
     run_init::kUnlock},
};
// Stops the build when a code is added without its text, or the reverse; it compares counts only,
// not the order of rows.
static_assert(std::size(run_init_texts) == run_init::kCount);

} // namespace

// The row with id -1 and no texts closes the list, so further functions go above it.
const err::FuncTexts kl_texts_run[] = {
    texts(run_init::kId, run_init_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
