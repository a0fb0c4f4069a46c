/* Message texts of the attitude-file reader and decimation of the KELVO_DATA_HANDLING module. */
#include "attitude_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Holds the message texts for attitude-file reading and decimation as constant data, with no code
// that runs on its own. Each row ties a code from the enums to a sign (-1 where the text says
// ERROR, +1 where it says WARNING), the kind of argument the text takes, and the text. That kind
// has to agree with the conversion in the text: kText with %s, kLong with %ld, kNone with neither.
// One table per function is built here, checked for length at compile time, and then listed under
// its function ID in the array at the end.
constexpr MsgEntry read_att_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error initializing parser to read the file",
     read_att::kParser},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error reading element: %s",
     read_att::kElement},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong file type",
     read_att::kFileType},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error navigating through the file",
     read_att::kNavigate},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong attitude data type. Only "
     "\"Quaternions\" and \"Attitude_Angles_Data\" allowed",
     read_att::kDataType},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Inconsistent values for <Attitude_Data_Type> "
     "and the list of attitude data",
     read_att::kInconsistent},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong number of records in the list",
     read_att::kRecordCount},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong parameter in \"Reference_Frame\" or in "
     "\"Inertial_Ref_Frame\"",
     read_att::kFrame},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error reading attitude data list",
     read_att::kList},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error converting ascii date to processing",
     read_att::kTime},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Error allocating memory",
     read_att::kMemory},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Could not close the file",
     read_att::kClose},
    {-1, kLong,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Wrong time reference for element n. %ld. All "
     "time references should be equal",
     read_att::kTimeRef},
    {-1, kLong,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Quaternion modulus out of limits. Check list "
     "element n. %ld",
     read_att::kModulus},
    {-1, kLong,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Angle out of limits. Check list element n. "
     "%ld",
     read_att::kAngle},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_att: Maximum Gap value must be positive",
     read_att::kMaxGap},
    {+1, kText, "KELVO_DATA_HANDLING >>> WARNING in kd_read_att: Obsolete tag found: %s",
     read_att::kObsolete},
};
// Codes run from 0 to 16, so kCount is 17 and 17 rows are needed; a code added without its row
// stops the build. Only the number of rows is compared: two swapped rows, or one code used twice,
// would still pass.
static_assert(std::size(read_att_texts) == read_att::kCount);

// Codes start again at 0 here, so a code identifies a message only together with its function ID:
// 0 is a memory error in this table but a parser error in the one above.
constexpr MsgEntry attitude_file_decimate_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_attitude_file_decimate: Error allocating memory",
     attitude_file_decimate::kMemory},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_attitude_file_decimate: The time difference between "
     "2 consecutive records is greater than twice input time decimation delta",
     attitude_file_decimate::kGap},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_attitude_file_decimate: Error computing validity "
     "interval",
     attitude_file_decimate::kValidity},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_attitude_file_decimate: Attitude record reference "
     "not UTC. UTC Validity interval computed extending one minute or more (rounded to have "
     "exact number of minutes) every end of interval",
     attitude_file_decimate::kNotUtc},
};
// kCount is 4 here, following kNotUtc = 3. It must stay the last enumerator, without a value of
// its own, for this comparison to hold.
static_assert(std::size(attitude_file_decimate_texts) == attitude_file_decimate::kCount);

} // namespace

// Pairs each table with its function ID, 39 and 40. The last row, with ID -1, no texts and a count
// of 0, marks the end, so new functions go before it.
const err::FuncTexts kd_texts_attitude[] = {
    texts(read_att::kId, read_att_texts),
    texts(attitude_file_decimate::kId, attitude_file_decimate_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
