/* Message texts of the two-line element reader of the KELVO_DATA_HANDLING module. */
#include "tle_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Ties each error code of kd_read_tle to a severity sign and a message text, and exports the rows
// under that function's ID. The kText rows hold one %s, filled by the parameter passed when the
// error is stored, while the memory row takes none. The two checksum rows are +1, since a bad
// checksum costs only its own set.
constexpr MsgEntry read_tle_texts[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Could not open the TLE file %s",
     read_tle::kOpen},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Wrong file format %s, line 0",
     read_tle::kLine0},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Wrong file format %s, line 1",
     read_tle::kLine1},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Wrong file format %s, line 2",
     read_tle::kLine2},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Error allocating memory",
     read_tle::kMemory},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Wrong file format %s. Satellite number in "
     "line 1 and 2 should be equal",
     read_tle::kCatalogue},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: No TLE found in %s",
     read_tle::kNoTle},
    {+1, kText,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_tle: Wrong file format %s, line 1. Wrong "
     "checksum value. TLE discarded",
     read_tle::kChecksum1},
    {+1, kText,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_tle: Wrong file format %s, line 2. Wrong "
     "checksum value. TLE discarded",
     read_tle::kChecksum2},
};
// Adding a code before kCount without a row here stops the build; the count is checked, not the
// row order.
static_assert(std::size(read_tle_texts) == read_tle::kCount);

} // namespace

// The entry with ID -1 ends the table, as no size is exported.
const err::FuncTexts kd_texts_tle[] = {
    texts(read_tle::kId, read_tle_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
