/* Message texts of the shared reader helpers of the KELVO_DATA_HANDLING module. */
#include "common_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Each row pairs one message with the code that KD_Find_kw or a neighbour stores, and rows stand
// in the order of the enum values. Rows whose text holds %s carry kText and the others kNone, so
// that field must change together with the placeholder.
constexpr MsgEntry find_kw_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Find_kw: File has not been opened while searching "
     "keyword",
     find_kw::kNotOpen},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Find_kw: EOF reached while searching keyword",
     find_kw::kEof},
};
// kCount follows the last code without a value of its own, so it equals the number of codes, here
// 2 after kNotOpen = 0 and kEof = 1. A code added without a row stops the build; the assertion
// compares counts only, not which code a row carries.
static_assert(std::size(find_kw_texts) == find_kw::kCount);

// KD_Decode_line uses the first row for the date and also for a bad UT1 offset or a line under 36
// characters; the second covers the orbit number and the six vector components.
constexpr MsgEntry decode_line_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Decode_line: Error changing time format or reference",
     decode_line::kTimeConversion},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Decode_line: Cannot decode state vector from file",
     decode_line::kCannotDecode},
};
static_assert(std::size(decode_line_texts) == decode_line::kCount);

// The first row stands for any failure of the inner KD_Find_kw call, a null stream as well as end
// of file. The last one is also stored when a zero byte turns up between the quotes.
constexpr MsgEntry read_quotes_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_quotes: Error calling \"KO_Find_Kw\" or \" (double "
     "quotes) not found",
     read_quotes::kNoOpeningQuote},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_quotes: Text between quotes too long",
     read_quotes::kTooLong},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_quotes: Ending double quotes (\") not found",
     read_quotes::kNoClosingQuote},
};
static_assert(std::size(read_quotes_texts) == read_quotes::kCount);

// One code covers null text, text that fits no layout and an unknown month name.
constexpr MsgEntry get_proc_time_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_proc_time: Invalid Time format",
     get_proc_time::kBadFormat},
};
static_assert(std::size(get_proc_time_texts) == get_proc_time::kCount);

constexpr MsgEntry read_file_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_file: Invalid data type",
     read_file::kBadType},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_file: Error reading value for element: %s",
     read_file::kElement},
};
static_assert(std::size(read_file_texts) == read_file::kCount);

constexpr MsgEntry get_relative_path_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_relative_path: Memorry allocation error",
     get_relative_path::kMemory},
};
static_assert(std::size(get_relative_path_texts) == get_relative_path::kCount);

constexpr MsgEntry detect_swath_file_type_texts[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Detect_swath_file_type: Input file %s is not a swath "
     "file",
     detect_swath_file_type::kNotSwath},
};
static_assert(std::size(detect_swath_file_type_texts) == detect_swath_file_type::kCount);

// There is no row for end of file: a keyword that is absent is a normal result here, returned as 0
// with found set to 0.
constexpr MsgEntry kw_exists_in_file_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Kw_exists_in_file: File has not been opened while "
     "searching keyword",
     kw_exists_in_file::kNotOpen},
};
static_assert(std::size(kw_exists_in_file_texts) == kw_exists_in_file::kCount);

// The time mode row also reports mode 2 combined with file type 28 or 32. The other four can occur
// only in mode 1, the one mode whose further settings are checked.
constexpr MsgEntry check_osv_read_config_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong time mode in configuration",
     check_osv_read_config::kTimeMode},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong time reference in "
     "configuration",
     check_osv_read_config::kTimeRef},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong extension type in "
     "configuration",
     check_osv_read_config::kExtensionType},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong number of OSVs to extend in "
     "configuration",
     check_osv_read_config::kExtensionCount},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong number of seconds for OSV "
     "extension interval in configuration",
     check_osv_read_config::kExtensionSeconds},
};
static_assert(std::size(check_osv_read_config_texts) == check_osv_read_config::kCount);

} // namespace

// The tables above are local to this file, so this list is what makes them reachable from outside.
// A new function needs its entry here, above the closing one with the null pointer.
const err::FuncTexts kd_texts_common[] = {
    texts(find_kw::kId, find_kw_texts),
    texts(decode_line::kId, decode_line_texts),
    texts(read_quotes::kId, read_quotes_texts),
    texts(get_proc_time::kId, get_proc_time_texts),
    texts(read_file::kId, read_file_texts),
    texts(get_relative_path::kId, get_relative_path_texts),
    texts(detect_swath_file_type::kId, detect_swath_file_type_texts),
    texts(kw_exists_in_file::kId, kw_exists_in_file_texts),
    texts(check_osv_read_config::kId, check_osv_read_config_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
