/* Message texts of the IERS bulletin readers of the KELVO_DATA_HANDLING module. */
#include "bulletin_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

/* Shared by kd_read_bulletin and kd_read_bulletin_2. */
constexpr MsgEntry read_bulletin_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_bulletin: File does not exist",
     read_bulletin::kNoFile},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_bulletin: Time table is empty or has wrong format",
     read_bulletin::kBadTable},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_bulletin: File is not recognized",
     read_bulletin::kNotRecognised},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_bulletin: kd_read_bulletin function deprecated, "
     "it is recommended to use kd_read_bulletin_2 instead",
     read_bulletin::kDeprecated},
};
// Pairs each code of the bulletin readers with its text and severity, -1 for errors and +1 for the
// deprecation warning, and publishes the table under the function's ID. The assertion stops the
// build when codes and rows differ in number.
static_assert(std::size(read_bulletin_texts) == read_bulletin::kCount);

} // namespace

// The row with ID -1 and no texts ends the list, so new tables go before it.
const err::FuncTexts kd_texts_bulletin[] = {
    texts(read_bulletin::kId, read_bulletin_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
