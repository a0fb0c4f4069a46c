/* Message texts of the DORIS product-header and control-file readers of the
 * KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry read_doris_header[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_header: DORIS level 0 filename not supplied"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_header: DORIS Level 0 file cannot be open"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_header: Could not find keyword: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_header: Error reading DORIS data for "
     "keyword: %s"},
};

constexpr MsgEntry read_doris_control_file[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error opening Control File: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error reading file element: %s"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error converting processing "
     "time to ascii"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Error reading \"count\" "
     "attribute for the list"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris_control_file: Memory allocation error"},
};

} // namespace

const err::FuncTexts kd_texts_doris_header[] = {
    texts(26, read_doris_header),
    texts(27, read_doris_control_file),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
