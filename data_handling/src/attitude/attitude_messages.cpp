/* Message texts of the attitude-file reader and decimation of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry read_att[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error initializing parser to read the file"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error reading element: %s"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong file type"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error navigating through the file"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong attitude data type. Only "
     "\"Quaternions\" and \"Attitude_Angles_Data\" allowed"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Inconsistent values for <Attitude_Data_Type> "
     "and the list of attitude data"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong number of records in the list"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong parameter in \"Reference_Frame\" or in "
     "\"Inertial_Ref_Frame\""},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error reading attitude data list"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error converting ascii date to processing"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error allocating memory"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Could not close the file"},
    {-1, kLong,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong time reference for element n. %ld. All "
     "time references should be equal"},
    {-1, kLong,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Quaternion modulus out of limits. Check list "
     "element n. %ld"},
    {-1, kLong,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Angle out of limits. Check list element n. "
     "%ld"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Maximum Gap value must be positive"},
    {+1, kText, "KELVO_DATA_HANDLING >>> WARNING in kd_read_att: Obsolete tag found: %s"},
};

constexpr MsgEntry attitude_file_decimate[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_attitude_file_decimate: Error allocating memory"},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_attitude_file_decimate: The time difference between "
     "2 consecutive records is greater than twice input time decimation delta"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_attitude_file_decimate: Error computing validity "
     "interval"},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_attitude_file_decimate: Attitude record reference "
     "not UTC. UTC Validity interval computed extending one minute or more (rounded to have "
     "exact number of minutes) every end of interval"},
};

} // namespace

const err::FuncTexts kd_texts_attitude[] = {
    texts(39, read_att),
    texts(40, attitude_file_decimate),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
