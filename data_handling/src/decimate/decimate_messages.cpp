/* Message texts of the orbit-file decimation of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry orbit_file_decimate[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_decimate: Error allocating memory"},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_orbit_file_decimate: The time difference between 2 "
     "consecutive OSVs is greater than twice input time decimation delta"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_decimate: Error computing validity interval"},
};

} // namespace

const err::FuncTexts kd_texts_decimate[] = {
    texts(20, orbit_file_decimate),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
