/* Message texts of the DORIS product-header and control-file readers of the
 * KELVO_DATA_HANDLING module. */
#include "doris_header_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Builds the message rows for the two DORIS header readers and publishes them as one block that
// the module descriptor links in. Each row carries its own error code in the last field, next to
// the text it belongs to. Rows marked kText have one %s, filled from the argument that the reader
// passes along with the code; rows marked kNone take no argument. Text, marker and the reader's
// call therefore have to change together.
constexpr MsgEntry read_doris_header_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_header: DORIS level 0 filename not supplied",
     read_doris_header::kNoName},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_header: DORIS Level 0 file cannot be open",
     read_doris_header::kOpen},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_header: Could not find keyword: %s",
     read_doris_header::kKeyword},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_header: Error reading DORIS data for "
     "keyword: %s",
     read_doris_header::kValue},
};
// Stops the build when a code is added without a row, or a row without a code. It compares counts
// only, so a code used twice in place of another still passes.
static_assert(std::size(read_doris_header_texts) == read_doris_header::kCount);

constexpr MsgEntry read_doris_control_file_texts[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error opening Control File: %s",
     read_doris_control_file::kOpen},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error reading file element: %s",
     read_doris_control_file::kElement},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error converting processing "
     "time to ascii",
     read_doris_control_file::kTime},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error reading \"count\" "
     "attribute for the list",
     read_doris_control_file::kListCount},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Memory allocation error",
     read_doris_control_file::kMemory},
};
static_assert(std::size(read_doris_control_file_texts) == read_doris_control_file::kCount);

} // namespace

// The entry with ID -1 ends the block and must stay last, since the header declares the array
// without a length.
const err::FuncTexts kd_texts_doris_header[] = {
    texts(read_doris_header::kId, read_doris_header_texts),
    texts(read_doris_control_file::kId, read_doris_control_file_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
