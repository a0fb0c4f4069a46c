/* Message texts of the input-file detection of the KELVO_DATA_HANDLING module. */
#include "detect_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// kLong announces the argument for %ld. KD_Detect_input_files passes the index plus one, so a
// failure on file_names[2] is reported as file 3.
constexpr MsgEntry detect_input_files_texts[] = {
    {-1, kLong,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Detect_input_files: Error reading input file number "
     "%ld",
     detect_input_files::kReadError},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Detect_input_files: File types of the input files are "
     "imcompatibles.",
     detect_input_files::kIncompatible},
};
// A code added without a row fails to compile; the order of rows is not checked.
static_assert(std::size(detect_input_files_texts) == detect_input_files::kCount);

} // namespace

// The last row, with -1 and no texts, ends the table.
const err::FuncTexts kd_texts_detect[] = {
    texts(detect_input_files::kId, detect_input_files_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
