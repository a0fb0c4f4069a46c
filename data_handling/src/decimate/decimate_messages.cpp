/* Message texts of the orbit-file decimation of the KELVO_DATA_HANDLING module. */
#include "decimate_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// The leading number separates errors (-1) from warnings (+1): only the gap row is a warning, and
// the decimation still delivers its result with it.
constexpr MsgEntry orbit_file_decimate_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_decimate: Error allocating memory",
     orbit_file_decimate::kMemory},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_orbit_file_decimate: The time difference between 2 "
     "consecutive OSVs is greater than twice input time decimation delta",
     orbit_file_decimate::kGap},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_decimate: Error computing validity interval",
     orbit_file_decimate::kValidity},
};
// Adding a code without its row stops the build. Only the number of rows is compared, not their
// codes.
static_assert(std::size(orbit_file_decimate_texts) == orbit_file_decimate::kCount);

} // namespace

// The row with -1 and a null pointer closes the table.
const err::FuncTexts kd_texts_decimate[] = {
    texts(orbit_file_decimate::kId, orbit_file_decimate_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
