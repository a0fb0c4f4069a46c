/* Message texts of the shared reader helpers of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry find_kw[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Find_kw: File has not been opened while searching "
     "keyword"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Find_kw: EOF reached while searching keyword"},
};

constexpr MsgEntry decode_line[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Decode_line: Error changing time format or reference"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Decode_line: Cannot decode state vector from file"},
};

constexpr MsgEntry read_quotes[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_quotes: Error calling \"KO_Find_Kw\" or \" (double "
     "quotes) not found"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_quotes: Text between quotes too long"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_quotes: Ending double quotes (\") not found"},
};

constexpr MsgEntry get_proc_time[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_proc_time: Invalid Time format"},
};

constexpr MsgEntry read_file[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_file: Invalid data type"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_file: Error reading value for element: %s"},
};

constexpr MsgEntry get_relative_path[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_relative_path: Memorry allocation error"},
};

constexpr MsgEntry detect_swath_file_type[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Detect_swath_file_type: Input file %s is not a swath "
     "file"},
};

constexpr MsgEntry kw_exists_in_file[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Kw_exists_in_file: File has not been opened while "
     "searching keyword"},
};

constexpr MsgEntry check_osv_read_config[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong time mode in configuration"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong time reference in "
     "configuration"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong extension type in "
     "configuration"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong number of OSVs to extend in "
     "configuration"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Check_OSV_read_config: Wrong number of seconds for OSV "
     "extension interval in configuration"},
};

} // namespace

const err::FuncTexts kd_texts_common[] = {
    texts(8, find_kw),
    texts(9, decode_line),
    texts(10, read_quotes),
    texts(11, get_proc_time),
    texts(12, read_file),
    texts(14, get_relative_path),
    texts(15, detect_swath_file_type),
    texts(16, kw_exists_in_file),
    texts(133, check_osv_read_config),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
