/* Message texts of the time id initialisation, the time correlations from
 * orbit data and IERS bulletins, time arithmetic, on-board times, the current
 * time and the CCSDS unsegmented time codes of the KELVO_LIB module. */
#include "error/kl_err_tables.h"

namespace kelvo::kl {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry ref_init_check[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: TAI time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: UTC time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: UT1 time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: GPS time is out of range"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: Absolute orbit number is negative"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: Elapsed time since ANX is negative"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: Orbit duration is negative"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: ANX time is bigger than orbit "
     "duration"},
};

constexpr MsgEntry ref_init_file_check[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Time model ID is not correct"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Non-positive number of data "
     "files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Incorrect file names"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Time init mode ID is not correct"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Time reference ID is not correct"},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Reference start time out of "
     "limits"},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Reference end time out of limits"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Wrong reference time range"},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Reference start orbit is "
     "negative"},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Reference end orbit is negative"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Wrong reference orbit range"},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in KL_Time_ref_init_file_check_inputs: Time init mode option not "
     "enabled for file"},
};

constexpr MsgEntry load_orbit_file_list[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading DORIS Files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading POF Files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading USER OSV Files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading SP3 Files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading OEM Files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading FRO Files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading Orbit Files"},
};

constexpr MsgEntry load_doris[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_doris_orbit_file_list: Input time reference should be UTC for "
     "DORIS Navigator files"},
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_doris_orbit_file_list: Error reading file: %s"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_doris_orbit_file_list: No data was read for the requested "
     "initialization range"},
    {+1, kText,
     "KELVO_LIB >>> WARNING in KL_Load_doris_orbit_file_list: No records read from the file %s"},
};

constexpr MsgEntry load_sp3[] = {
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: Error reading file: %s"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: Memory allocation error"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: No data was read for the requested "
     "initialization range"},
    {+1, kText,
     "KELVO_LIB >>> WARNING in KL_Load_sp3_orbit_file_list: No records read from the file %s"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: The files do not have the same set of "
     "satellites"},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: Wrong SP3 satellite id. There are only "
     "%ld satellites in file"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: Error converting to SP3 time reference"},
};

constexpr MsgEntry load_oem[] = {
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_oem_orbit_file_list: Error reading file: %s"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_oem_orbit_file_list: No data was read for the requested "
     "initialization range"},
    {+1, kText,
     "KELVO_LIB >>> WARNING in KL_Load_oem_orbit_file_list: No records read from the file %s"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_oem_orbit_file_list: Error converting to OEM time reference"},
};

constexpr MsgEntry load_default[] = {
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_default_orbit_file_list: Error reading file: %s"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_default_orbit_file_list: No data was read for the requested "
     "initialization range"},
    {+1, kText,
     "KELVO_LIB >>> WARNING in KL_Load_default_orbit_file_list: No records read from the file %s"},
};

constexpr MsgEntry overlapping[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Overlapping_Files: Memory allocation error"},
};

constexpr MsgEntry bulb_a[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_bulb_create_a: Input Bulletins B and A are not compatible. The gap "
     "between them is bigger than one month"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_bulb_create_a: Input Bulletins B and A are not compatible. The "
     "overlap between the 2 files is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_bulb_create_a: Memory allocation error"},
};

constexpr MsgEntry bulb_b[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_bulb_create_b: Memory allocation error"},
};

constexpr MsgEntry bulb_b_old[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_bulb_create_b_old: Memory allocation error"},
};

constexpr MsgEntry load_iers[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_iers_list: Time model ID is not correct"},
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_iers_list: File does not exist: %s"},
    {-1, kText,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Time table is empty or has wrong format: %s"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Time range from file is outside input range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_iers_list: Memory allocation error"},
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error reading file: %s"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Input IERS Bulletins and initialization mode "
     "incompatible"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error loading IERS data"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error creation bulb array from bulletin type A"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error creation bulb array from bulletin type B"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error creation bulb array from bulletin type B "
     "OLD"},
};

constexpr MsgEntry sp3_time_conv[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_SP3_time_conv: Input time reference ID is not correct"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_SP3_time_conv: Input SP3 time reference ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_SP3_time_conv: Error converting times"},
};

constexpr MsgEntry oem_time_conv[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_OEM_time_conv: Input time reference ID is not correct"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_OEM_time_conv: Input OEM time reference ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_OEM_time_conv: Error converting times"},
};

constexpr MsgEntry time_add[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_add: Processing format ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_add: Time reference ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_add: Input processing time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_add: Output processing time is out of range"},
};

constexpr MsgEntry time_diff[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_diff: Processing format ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_diff: Time reference ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_diff: Input processing time #1 is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_diff: Input processing time #2 is out of range"},
};

constexpr MsgEntry obt_to_time[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Satellite ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Processing format ID is not correct"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Structure inconsistent with Satellite ID"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Input reference time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: No OBT defined for this satellite ID"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_obt_to_time: OBT at reference time is out of allowed range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Period of the On-Board clock is null"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Output time is out of range"},
};

constexpr MsgEntry time_to_obt[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Satellite ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Processing format ID is not correct"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Structure inconsistent with Satellite ID"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Input time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Input reference time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: No OBT defined for this satellite ID"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_time_to_obt: OBT at reference time is out of allowed range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Period of the On-Board clock is null"},
};

constexpr MsgEntry leap_info[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_get_leap_second_info: Output ascii format ID is not correct"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_get_leap_second_info: Error in adding times in Processing "
     "format"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_get_leap_second_info: Error in converting from Processing to "
     "ASCII format"},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_get_leap_second_info: Time Reference not initialised"},
};

constexpr MsgEntry ref_init_file[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time model ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Non-positive number of data files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Incorrect file names"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time init mode ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time reference ID is not correct"},
    {-1, kLong, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Reference start time out of limits"},
    {-1, kLong, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Reference end time out of limits"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Wrong reference time range"},
    {-1, kLong, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Reference start orbit is negative"},
    {-1, kLong, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Reference end orbit is negative"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Wrong reference orbit range"},
    {-1, kText, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: File does not exist: %s"},
    {-1, kText,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time table is empty or has wrong format: %s"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time range from file is outside input range"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Orbit range from file is outside input range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Memory allocation error"},
    {-1, kText, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Error reading file: %s"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time reference ID is already initialized"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Could not find out the input file types"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: The input file type is not correct"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Input time reference should be UTC for DORIS "
     "Navigator files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Error loading orbit files"},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_ref_init_file: Only one OSF file is admitted for this "
     "initialisation mode"},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_ref_init_file: Time init mode option not enabled for file"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Input IERS Bulletins and initialization mode "
     "incompatible"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Could not compute leap second"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Error loading IERS data"},
};

constexpr MsgEntry ref_init[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: TAI time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: UTC time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: UT1 time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: GPS time is out of range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: Absolute orbit number is negative"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: Elapsed time since ANX is negative"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: Orbit duration is negative"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: ANX time is bigger than orbit duration"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: Memory allocation error"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init: Time reference ID is already initialized"},
};

constexpr MsgEntry id_init[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Time reference ID is already initialized"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Time model ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Time init mode ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Time reference ID is not correct"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Reference start time out of limits"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Reference end time out of limits"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Wrong reference time range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Reference start orbit is negative"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Reference end orbit is negative"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Wrong reference orbit range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: No data in the input structures"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: input data structure contains data for diferent file "
     "types"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Memory allocation error"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: No data in the input structure for the requested "
     "initialization range"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Error trying to initialize the time_id"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Error merging the input set of files"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: Input Time model is inconsistent with the data file "
     "type"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: Incorrect input data type. It should be KL_FILE_DATA "
     "or KL_TIME_CORRELATIONS_DATA"},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_id_init: Time init mode option not enabled for file"},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_id_init: Only one OSF file is admitted for this "
     "initialisation mode"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: Invalid data type or file type or bulletin type. "
     "Time mode can not be automatically detected."},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Error loading IERS list"},
};

constexpr MsgEntry load_init_list[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_init_list: Input time reference should be UTC for DORIS "
     "Navigator files"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_init_list: Memory allocation error"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_init_list: No data in the input structure for the requested "
     "initialization range"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_init_list: Gap between two consecutive files is too big"},
    {+1, kLong, "KELVO_LIB >>> WARNING in KL_Load_init_list: No records read from the file #%ld"},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Load_init_list: Wrong SP3 satellite id. There are only %ld "
     "satellites in file"},
};

constexpr MsgEntry time_corr_init[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_corr_init: Memory allocation error"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_corr_init: Could not compute leap second"},
};

constexpr MsgEntry current_time[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_current_time: Error getting system time"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_current_time: Error changing time reference"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_current_time: Could not lock other execution threads"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_current_time: Could not unlock other execution threads"},
};

constexpr MsgEntry cuc_to_processing[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_cuc_to_processing: Error in CUC configuration"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_cuc_to_processing: Error getting CUC P field data"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_cuc_to_processing: Error getting CUC epoch"},
};

constexpr MsgEntry processing_to_cuc[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_processing_to_cuc: Error in CUC configuration"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_processing_to_cuc: Error getting CUC epoch"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_cuc: CUC epoch must be previous to processing "
     "input date"},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_processing_to_cuc: Error computing P-field"},
};

constexpr MsgEntry cuc_epoch[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Get_CUC_processing_epoch: Error converting to different time "
     "reference"},
};

constexpr MsgEntry cuc_check[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Time id not initialized"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Wrong CUC type"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Wrong number of octets"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Wrong CUC epoch type"},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Wrong time reference"},
};

constexpr MsgEntry cuc_p_decode[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Cuc_get_data_from_P_field: Epoch code in P-field not valid"},
};

constexpr MsgEntry cuc_p_encode[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_compute_P_field: Input epoch not valid"},
};

} // namespace

const err::FuncTexts kl_texts_time_init[] = {
    texts(73, ref_init_check),
    texts(74, ref_init_file_check),
    texts(88, load_orbit_file_list),
    texts(89, load_doris),
    texts(90, load_sp3),
    texts(91, load_oem),
    texts(92, load_default),
    texts(93, overlapping),
    texts(94, bulb_a),
    texts(95, bulb_b),
    texts(96, bulb_b_old),
    texts(97, load_iers),
    texts(98, sp3_time_conv),
    texts(99, oem_time_conv),
    texts(124, time_add),
    texts(125, time_diff),
    texts(126, obt_to_time),
    texts(127, time_to_obt),
    texts(128, leap_info),
    texts(129, ref_init_file),
    texts(130, ref_init),
    texts(132, id_init),
    texts(133, load_init_list),
    texts(134, time_corr_init),
    texts(145, current_time),
    texts(167, cuc_to_processing),
    texts(168, processing_to_cuc),
    texts(169, cuc_epoch),
    texts(170, cuc_check),
    texts(171, cuc_p_decode),
    texts(172, cuc_p_encode),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
