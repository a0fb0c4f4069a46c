/* Message texts of the IERS bulletin readers of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

/* Shared by kd_read_bulletin and kd_read_bulletin_2. */
constexpr MsgEntry read_bulletin[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_bulletin: File does not exist"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_bulletin: Time table is empty or has wrong format"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_bulletin: File is not recognized"},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_bulletin: kd_read_bulletin function deprecated, "
     "it is recommended to use kd_read_bulletin_2 instead"},
};

} // namespace

const err::FuncTexts kd_texts_bulletin[] = {
    texts(18, read_bulletin),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
