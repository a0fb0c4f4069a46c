/* Message texts of the satellite configuration file reader of the KELVO_DATA_HANDLING module. */
#include "sat_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Gives the message texts for the two codes of the satellite configuration reader and links them
// to its function id.
constexpr MsgEntry read_sat_init_file_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_sat_init_file: Default satellite ID is not correct",
     read_sat_init_file::kDefaultSatId},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_sat_init_file: Error while reading satellite "
     "configuration file",
     read_sat_init_file::kRead},
};
// A code without a row, or the reverse, stops the build.
static_assert(std::size(read_sat_init_file_texts) == read_sat_init_file::kCount);

} // namespace

// The row with id -1 ends the list.
const err::FuncTexts kd_texts_sat[] = {
    texts(read_sat_init_file::kId, read_sat_init_file_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
