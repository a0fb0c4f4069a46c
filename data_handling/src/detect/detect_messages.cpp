/* Message texts of the input-file detection of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry detect_input_files[] = {
    {-1, kLong,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Detect_input_files: Error reading input file number "
     "%ld"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Detect_input_files: File types of the input files are "
     "imcompatibles."},
};

} // namespace

const err::FuncTexts kd_texts_detect[] = {
    texts(13, detect_input_files),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
