/* Message texts of the CCSDS OEM reader of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry read_oem[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error in reading configuration"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error opening file: %s"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error allocating memory"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Wrong reference frame: %s"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Wrong time system: %s"},
    {-1, kLong, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error reading line number %ld"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error getting processing time"},
    {+1, kLong, "KELVO_DATA_HANDLING >>> WARNING in kd_read_oem: Time going back at OSV no. %ld"},
    {+1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_oem: Repeated OSV found at OSV no. %ld"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error fitting the OSV array to the requested "
     "time interval"},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_oem: Configuration time reference is different "
     "from file time system"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error reading XML tag %s"},
};

} // namespace

const err::FuncTexts kd_texts_oem[] = {
    texts(128, read_oem),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
