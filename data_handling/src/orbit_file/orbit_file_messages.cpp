/* Message texts of the XML orbit-file reader of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry read_orbit_file[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Error in reading file"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Variable header not found"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Error in getting the first element "
     "inside the input range"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Error allocating memory"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Internal Error # 1"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Error while reading data"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_orbit_file: Gap found between OSV"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Ref_Frame tag is missing. Roraz Fixed "
     "assumed."},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Time_Reference tag is missing. Input "
     "time_ref parameter assumed."},
    {1, kNone, "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Repeated OSVs found"},
    {1, kNone, "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Gap found between OSV"},
    {1, kNone, "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Going back OSVs found"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Inconsistency in orbit number found"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_orbit_file: Time gap between OSV's larger than "
     "300s detected (may lead to insufficient accuracy in case of highly eccentric MEO)"},
};

constexpr MsgEntry get_limits[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Wrong Data_Block type"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Error reading element: %s"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Time-Orbit flag is not correct"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Error in getting orbit range limits"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_limits_fpo_osv: Error in getting time range limits"},
};

constexpr MsgEntry get_orbit_limits[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_orbit_limits_fpo_osv: Error reading element: %s"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_orbit_limits_fpo_osv: Input orbit range out of data "
     "range"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_orbit_limits_fpo_osv: Internal Error # 1"},
};

constexpr MsgEntry get_time_limits[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Time reference ID is not "
     "correct"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Error reading element: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Incorrect date format in "
     "element: %s"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Input time range out of data "
     "range"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Get_time_limits_fpo_osv: Internal Error # 1"},
};

constexpr MsgEntry read_osv[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_osv: Error reading XML element: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_osv: Incorrect date format in element: %s"},
    {-1, kLong, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_osv: Gap found after OSV no. %ld"},
    {1, kLong, "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Repeated OSV found at OSV no. %ld"},
    {1, kLong, "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Gap found at OSV no. %ld"},
    {1, kLong, "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Time going back at OSV no. %ld"},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Orbit number is not consistent at OSV no. "
     "%ld"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in KD_Read_osv: Time gap between OSV's larger than 300s "
     "detected (may lead to insufficient accuracy in case of highly eccentric MEO)"},
};

constexpr MsgEntry osv_get_time[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Osv_get_time: Error reading XML element: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Osv_get_time: Incorrect date format in element: %s"},
};

constexpr MsgEntry read_state_vector[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_state_vector: Error reading XML element: %s"},
};

} // namespace

const err::FuncTexts kd_texts_orbit_file[] = {
    texts(19, read_orbit_file),    texts(21, get_limits), texts(22, get_orbit_limits),
    texts(23, get_time_limits),    texts(24, read_osv),   texts(105, osv_get_time),
    texts(106, read_state_vector), {-1, nullptr, 0},
};

} // namespace kelvo::kd
