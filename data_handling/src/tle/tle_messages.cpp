/* Message texts of the two-line element reader of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry read_tle[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Could not open the TLE file %s"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Wrong file format %s, line 0"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Wrong file format %s, line 1"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Wrong file format %s, line 2"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Error allocating memory"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: Wrong file format %s. Satellite number in "
     "line 1 and 2 should be equal"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_tle: No TLE found in %s"},
    {+1, kText,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_tle: Wrong file format %s, line 1. Wrong "
     "checksum value. TLE discarded"},
    {+1, kText,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_tle: Wrong file format %s, line 2. Wrong "
     "checksum value. TLE discarded"},
};

} // namespace

const err::FuncTexts kd_texts_tle[] = {
    texts(85, read_tle),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
