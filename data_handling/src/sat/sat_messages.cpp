/* Message texts of the satellite configuration file reader of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry read_sat_init_file[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_sat_init_file: Default satellite ID is not correct"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_sat_init_file: Error while reading satellite "
     "configuration file"},
};

} // namespace

const err::FuncTexts kd_texts_sat[] = {
    texts(30, read_sat_init_file),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
