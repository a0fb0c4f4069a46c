/* Message texts of the CCSDS OEM reader of the KELVO_DATA_HANDLING module. */
#include "oem_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Pairs each code of the OEM reader with its severity, the kind of its parameter and its text, and
// exposes the rows by function ID. Rows marked -1 are errors and +1 warnings. The parameter kind
// has to agree with the text: kText with %s, kLong with %ld, kNone with no conversion.
constexpr MsgEntry read_oem_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error in reading configuration",
     read_oem::kConfig},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error opening file: %s",
     read_oem::kOpen},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error allocating memory",
     read_oem::kMemory},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Wrong reference frame: %s",
     read_oem::kFrame},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Wrong time system: %s",
     read_oem::kTimeSystem},
    {-1, kLong, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error reading line number %ld",
     read_oem::kLine},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error getting processing time",
     read_oem::kProcTime},
    {+1, kLong, "KELVO_DATA_HANDLING >>> WARNING in kd_read_oem: Time going back at OSV no. %ld",
     read_oem::kTimeBack},
    {+1, kLong, "KELVO_DATA_HANDLING >>> WARNING in kd_read_oem: Repeated OSV found at OSV no. %ld",
     read_oem::kRepeated},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error fitting the OSV array to the requested "
     "time interval",
     read_oem::kWindow},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_oem: Configuration time reference is different "
     "from file time system",
     read_oem::kTimeRef},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_oem: Error reading XML tag %s",
     read_oem::kXmlTag},
};
// kCount follows the last code, 11, so it equals 12, one row per code. A code added without its
// row stops the build; a row that repeats another's code would not be noticed.
static_assert(std::size(read_oem_texts) == read_oem::kCount);

} // namespace

// The row with ID -1 and no texts closes the table.
const err::FuncTexts kd_texts_oem[] = {
    texts(read_oem::kId, read_oem_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
