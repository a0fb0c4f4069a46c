/* Message texts of the simplified Roraz-fixed change (KELVO_LIB). */
#include "error/kl_err_tables.h"
#include "frames/sim_frames_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

namespace sim = change_cs_sim;
// Each row ends with the code its text belongs to, running from kBadTime (0) to kPolarMotion (5)
// in enum order, so a new code needs its row here as well.
constexpr MsgEntry change_cs_sim_texts[] = {
    {-1, kNone, KL_E("KL_Change_CoordinateSystem_Sim") "Invalid time reference or format",
     sim::kBadTime},
    {-1, kNone, KL_E("KL_Change_CoordinateSystem_Sim") "Invalid initial coordinate system",
     sim::kBadInputFrame},
    {-1, kNone, KL_E("KL_Change_CoordinateSystem_Sim") "Invalid final coordinate system",
     sim::kBadOutputFrame},
    {-1, kNone, KL_E("KL_Change_CoordinateSystem_Sim") "Input date out of allowed range",
     sim::kDateOutOfRange},
    {-1, kNone, KL_E("KL_Change_CoordinateSystem_Sim") "Time reference not initialized",
     sim::kTimeNotInit},
    {-1, kNone, KL_E("KL_Change_CoordinateSystem_Sim") "Error computing polar motion rotation",
     sim::kPolarMotion},
};
// kCount comes after the last code and so equals 6 here; a code added without a text, or the
// reverse, stops the build. Only the totals are compared: two rows carrying the same code would
// still pass.
static_assert(std::size(change_cs_sim_texts) == sim::kCount);

// The two codes tell apart which of the two frame changes failed, the full one (0) or the
// simplified one (1).
constexpr MsgEntry ef_to_qef_texts[] = {
    {-1, kNone, KL_E("KL_EF_to_QEF") "Error in calling KL_Change_CoordinateSystem",
     ef_to_qef::kChangeFailed},
    {-1, kNone, KL_E("KL_EF_to_QEF") "Error in calling KL_Change_CoordinateSystem_Sim",
     ef_to_qef::kSimChangeFailed},
};
static_assert(std::size(ef_to_qef_texts) == ef_to_qef::kCount);

} // namespace

// Pairs each function ID with its texts, 71 and 72 here. The row with ID -1, a null pointer and
// zero count closes the list, so further functions go above it.
const err::FuncTexts kl_texts_sim_frames[] = {
    texts(change_cs_sim::kId, change_cs_sim_texts),
    texts(ef_to_qef::kId, ef_to_qef_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
