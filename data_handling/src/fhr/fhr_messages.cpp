/* Message texts of the Fixed Header record reader and writer of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry read_fhr[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_fhr: Could not open the file"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_fhr: Error reading the fixed header"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_fhr: Error getting roffs value from fixed header"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_fhr: Error closing the file"},
};

constexpr MsgEntry write_fhr[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Write_fhr: Cannot create the fixed header"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Write_fhr: Error writing the fixed header"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Write_fhr: Error writing the roffs version in the "
     "header"},
};

} // namespace

const err::FuncTexts kd_texts_fhr[] = {
    texts(17, read_fhr),
    texts(87, write_fhr),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
