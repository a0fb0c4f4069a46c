/* Message texts of the direction functions of the KELVO_LIB module: pointing
 * angles of a direction and direction-range points. */
#include "direction/direction_ids.h"
#include "error/kl_err_tables.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// The first field is negative for an error and positive for a warning, and the last field ties the
// text to its enum code.
constexpr MsgEntry pt_dir_range_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Pt_Dir_Range: Input points are coincident",
     pt_dir_range::kCoincidentPoints},
};
// kCount closes the enum, so a code added without a text stops the build; the order of the rows is
// not checked.
static_assert(std::size(pt_dir_range_texts) == pt_dir_range::kCount);

constexpr MsgEntry dir_range_pt_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Dir_Range_Pt: Input slant range equal to zero",
     dir_range_pt::kZeroRange},
};
static_assert(std::size(dir_range_pt_texts) == dir_range_pt::kCount);

// KL_Dir_Pointing gives up on a negative status but still delivers its angles on a positive one,
// hence -1 for the first row and 1 for the second.
constexpr MsgEntry dir_pointing_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Dir_Pointing: Internal computation error # 1",
     dir_pointing::kOutOfRange},
    {1, kNone,
     "KELVO_LIB >>> WARNING in KL_Dir_Pointing: No possible Taylor's expansion. Default solution",
     dir_pointing::kNoTaylorExpansion},
};
static_assert(std::size(dir_pointing_texts) == dir_pointing::kCount);

} // namespace

// The table is handed on as a bare pointer without a length, so the row with ID -1 must stay last
// to mark its end.
const err::FuncTexts kl_texts_direction[] = {
    texts(pt_dir_range::kId, pt_dir_range_texts),
    texts(dir_range_pt::kId, dir_range_pt_texts),
    texts(dir_pointing::kId, dir_pointing_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
