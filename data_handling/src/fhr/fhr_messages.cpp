/* Message texts of the Fixed Header record reader and writer of the KELVO_DATA_HANDLING module. */
#include "fhr_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Supplies the error texts for reading and writing the Fixed Header and groups them by function ID
// for the module descriptor. Each text is tied to its code by the last field of the row. All rows
// are marked kNone, as none of these texts has a place for an argument.
constexpr MsgEntry read_fhr_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_fhr: Could not open the file",
     read_fhr::kOpen},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_fhr: Error reading the fixed header",
     read_fhr::kRead},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_fhr: Error getting roffs value from fixed header",
     read_fhr::kRoffs},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_fhr: Error closing the file",
     read_fhr::kClose},
};
static_assert(std::size(read_fhr_texts) == read_fhr::kCount);

constexpr MsgEntry write_fhr_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Write_fhr: Cannot create the fixed header",
     write_fhr::kCreate},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Write_fhr: Error writing the fixed header",
     write_fhr::kItems},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Write_fhr: Error writing the roffs version in the "
     "header",
     write_fhr::kRoffs},
};
// Ties the row count to the enumeration, so a new code needs its text before this compiles.
static_assert(std::size(write_fhr_texts) == write_fhr::kCount);

} // namespace

// The closing entry with ID -1 marks the end and has to stay last.
const err::FuncTexts kd_texts_fhr[] = {
    texts(read_fhr::kId, read_fhr_texts),
    texts(write_fhr::kId, write_fhr_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
