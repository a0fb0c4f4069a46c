/* Message texts of the XML orbit-file reader of the KELVO_DATA_HANDLING module. */
#include "orbit_file_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Each row holds a sign, an argument kind, the text and the code it belongs to. The sign follows
// the severity in the text: -1 for ERROR, 1 for WARNING. The argument kind must match the
// placeholder: kNone for no placeholder, kText for %s, kLong for %ld. No row here takes an
// argument. A gap between OSVs has two codes, kGapError (6) as an error and kGap (10) as a
// warning, so the code that is raised decides the severity.
constexpr MsgEntry read_orbit_file_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Error in reading file",
     read_orbit_file::kRead},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Variable header not found",
     read_orbit_file::kNoVariableHeader},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Error in getting the first element "
     "inside the input range",
     read_orbit_file::kFirstInRange},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Error allocating memory",
     read_orbit_file::kMemory},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Internal Error # 1",
     read_orbit_file::kInternal},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Error while reading data",
     read_orbit_file::kReadData},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Gap found between OSV",
     read_orbit_file::kGapError},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Ref_Frame tag is missing. Roraz Fixed "
     "assumed.",
     read_orbit_file::kNoRefFrame},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Time_Reference tag is missing. Input "
     "time_ref parameter assumed.",
     read_orbit_file::kNoTimeRef},
    {1, kNone, "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Repeated OSVs found",
     read_orbit_file::kRepeated},
    {1, kNone, "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Gap found between OSV",
     read_orbit_file::kGap},
    {1, kNone, "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Going back OSVs found",
     read_orbit_file::kGoingBack},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Inconsistency in orbit number found",
     read_orbit_file::kOrbitInconsistent},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Time gap between OSV's larger than "
     "300s detected (may lead to insufficient accuracy in case of highly eccentric MEO)",
     read_orbit_file::kLongGap},
};
// The codes run from 0 without holes, so kCount, kept last in the enum, equals the number of
// codes: kLongGap is 13, hence 14 rows. A new code placed before kCount without a row here stops
// the build. Only the number of rows is compared, so their order and the code in each row must be
// kept right by hand.
static_assert(std::size(read_orbit_file_texts) == read_orbit_file::kCount);

// Only the element row has a %s, so kElement needs the element name as a text argument while the
// other four codes take none.
constexpr MsgEntry get_limits_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Wrong Data_Block type",
     get_limits::kBlockType},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Error reading element: %s",
     get_limits::kElement},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Time-Orbit flag is not correct",
     get_limits::kTimeOrbitFlag},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Error in getting orbit range limits",
     get_limits::kOrbitRange},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Error in getting time range limits",
     get_limits::kTimeRange},
};
// Codes 0 to 4 give a kCount of 5, one for each row above.
static_assert(std::size(get_limits_texts) == get_limits::kCount);

// Code values are local to a function: kElement is 0 here but 1 in get_limits, so a code
// identifies a message only together with its function ID.
constexpr MsgEntry get_orbit_limits_texts[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_orbit_limits_fpo_osv: Error reading element: %s",
     get_orbit_limits::kElement},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_orbit_limits_fpo_osv: Input orbit range out of data "
     "range",
     get_orbit_limits::kOutOfRange},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_orbit_limits_fpo_osv: Internal Error # 1",
     get_orbit_limits::kInternal},
};
// Three rows against codes 0 to 2; a code added to the enum needs its row in the same change.
static_assert(std::size(get_orbit_limits_texts) == get_orbit_limits::kCount);

// Two rows take a text argument, kElement for an element that could not be read and kDateFormat
// for one whose date has the wrong format, and both name the element through %s.
constexpr MsgEntry get_time_limits_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Time reference ID is not "
     "correct",
     get_time_limits::kTimeRefId},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Error reading element: %s",
     get_time_limits::kElement},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Incorrect date format in "
     "element: %s",
     get_time_limits::kDateFormat},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Input time range out of data "
     "range",
     get_time_limits::kOutOfRange},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Internal Error # 1",
     get_time_limits::kInternal},
};
// Five rows must match codes 0 to 4.
static_assert(std::size(get_time_limits_texts) == get_time_limits::kCount);

// This table mixes argument kinds. The first two rows name an XML element through %s, and the next
// five give an OSV number through %ld, which calls for a long. The long-gap warning has no
// placeholder, so it is kNone and does not tell which OSV was concerned; its 300s is fixed in the
// text. As in read_orbit_file, a gap can be an error (code 2) or a warning (code 4).
constexpr MsgEntry read_osv_texts[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_osv: Error reading XML element: %s",
     read_osv::kElement},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_osv: Incorrect date format in element: %s",
     read_osv::kDateFormat},
    {-1, kLong, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_osv: Gap found after OSV no. %ld",
     read_osv::kGapError},
    {1, kLong, "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Repeated OSV found at OSV no. %ld",
     read_osv::kRepeated},
    {1, kLong, "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Gap found at OSV no. %ld",
     read_osv::kGap},
    {1, kLong, "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Time going back at OSV no. %ld",
     read_osv::kTimeBack},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Orbit number is not consistent at OSV no. "
     "%ld",
     read_osv::kOrbitInconsistent},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Time gap between OSV's larger than 300s "
     "detected (may lead to insufficient accuracy in case of highly eccentric MEO)",
     read_osv::kLongGap},
};
// Eight rows, for codes 0 to 7.
static_assert(std::size(read_osv_texts) == read_osv::kCount);

// Both messages have the same wording after the function name as codes 0 and 1 of read_osv, so the
// function name in the text shows which of the two reported the problem.
constexpr MsgEntry osv_time_texts[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Osv_get_time: Error reading XML element: %s",
     osv_time::kElement},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Osv_get_time: Incorrect date format in element: %s",
     osv_time::kDateFormat},
};
// Two rows, for codes 0 and 1.
static_assert(std::size(osv_time_texts) == osv_time::kCount);

// A table with a single row is still an array, so it goes through std::size and texts() just like
// the longer ones.
constexpr MsgEntry read_state_vector_texts[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_state_vector: Error reading XML element: %s",
     read_state_vector::kElement},
};
// With kElement at 0, kCount is 1.
static_assert(std::size(read_state_vector_texts) == read_state_vector::kCount);

} // namespace

// Ties each function ID to its table, which is what keeps equal code values of different functions
// apart: code 1 is a read error under ID 21 but an out-of-range error under ID 22. The
// static_asserts do not cover this list, so a new table also needs its own line here, paired with
// the ID from the same namespace. The closing row has ID -1, which none of the functions uses, and
// a null table; new lines go before it. The tables have static storage, so pointers to them stay
// valid for the whole run.
const err::FuncTexts kd_texts_orbit_file[] = {
    texts(read_orbit_file::kId, read_orbit_file_texts),
    texts(get_limits::kId, get_limits_texts),
    texts(get_orbit_limits::kId, get_orbit_limits_texts),
    texts(get_time_limits::kId, get_time_limits_texts),
    texts(read_osv::kId, read_osv_texts),
    texts(osv_time::kId, osv_time_texts),
    texts(read_state_vector::kId, read_state_vector_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
