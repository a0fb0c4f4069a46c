/* Message texts of the time id initialisation, the time correlations from
 * orbit data and IERS bulletins, time arithmetic, on-board times, the current
 * time and the CCSDS unsegmented time codes of the KELVO_LIB module. */
#include "time_init_ids.h"
#include "error/kl_err_tables.h"

#include <iterator>

namespace kelvo::kl {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Each row holds a sign, an argument kind, the text and the code it belongs to. The sign follows
// the wording: -1 goes with ERROR and +1 with WARNING, so change both together. The first seven
// rows judge one value each. The last compares two, since an ANX time of 6100 and an orbit
// duration of 6000 are both non-negative yet do not fit together. Long texts are adjacent literals
// joined by the compiler, so the space after "orbit " must stay or the words would run into
// "orbitduration".
constexpr MsgEntry ref_init_check_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: TAI time is out of range",
     ref_init_check::kTaiTimeOutRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: UTC time is out of range",
     ref_init_check::kUtcTimeOutRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: UT1 time is out of range",
     ref_init_check::kUt1TimeOutRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: GPS time is out of range",
     ref_init_check::kGpsTimeOutRange},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: Absolute orbit number is negative",
     ref_init_check::kAbsoluteOrbitNegative},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: Elapsed time since ANX is negative",
     ref_init_check::kElapsedTimeSinceAnx},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: Orbit duration is negative",
     ref_init_check::kOrbitDurationNegative},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_check_inputs: ANX time is bigger than orbit "
     "duration",
     ref_init_check::kAnxTimeBiggerOrbit},
};
// Adding a code means raising kCount and adding a row here; doing only one of them stops the
// build, as 8 rows no longer equal kCount. Only the number is compared. A code listed twice in
// place of another, rows in a different order, or a constant taken from another namespace would
// still compile, so check those by eye.
static_assert(std::size(ref_init_check_texts) == ref_init_check::kCount);

// The argument kind tells what value goes with a message, and the text need not show it. The start
// and end limits of time and orbit are kLong although their texts contain no conversion. The
// reverse does hold throughout the tables: a text with %s is kText and a text with %ld is kLong.
// Keep that pairing when a placeholder is added or removed.
constexpr MsgEntry ref_init_file_check_texts[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Time model ID is not correct",
     ref_init_file_check::kTimeModelId},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Non-positive number of data "
     "files",
     ref_init_file_check::kNonPositiveDataFiles},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Incorrect file names",
     ref_init_file_check::kFileNames},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Time init mode ID is not correct",
     ref_init_file_check::kTimeInitModeId},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Time reference ID is not correct",
     ref_init_file_check::kTimeReferenceId},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Reference start time out of "
     "limits",
     ref_init_file_check::kReferenceStartTimeOut},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Reference end time out of limits",
     ref_init_file_check::kReferenceEndTimeOut},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Wrong reference time range",
     ref_init_file_check::kReferenceTimeRange},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Reference start orbit is "
     "negative",
     ref_init_file_check::kReferenceStartOrbitNegative},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Reference end orbit is negative",
     ref_init_file_check::kReferenceEndOrbitNegative},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Time_ref_init_file_check_inputs: Wrong reference orbit range",
     ref_init_file_check::kReferenceOrbitRange},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in KL_Time_ref_init_file_check_inputs: Time init mode option not "
     "enabled for file",
     ref_init_file_check::kTimeInitModeOption},
};
// The twelve rows include one warning, the mode option that is not enabled for a file. Warnings
// count towards kCount just like errors.
static_assert(std::size(ref_init_file_check_texts) == ref_init_file_check::kCount);

// These texts name only the kind of file that failed, so they take no argument. The name of the
// file appears in the kText rows of the loader tables that follow. A new kind of orbit file needs
// a row here as well as any table of its own.
constexpr MsgEntry load_orbit_file_list_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading DORIS Files",
     load_orbit_file_list::kLoadingDorisFiles},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading POF Files",
     load_orbit_file_list::kLoadingPofFiles},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading USER OSV Files",
     load_orbit_file_list::kLoadingUserOsvFiles},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading SP3 Files",
     load_orbit_file_list::kLoadingSp3Files},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading OEM Files",
     load_orbit_file_list::kLoadingOemFiles},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading FRO Files",
     load_orbit_file_list::kLoadingFroFiles},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_orbit_file_list: Error loading Orbit Files",
     load_orbit_file_list::kLoadingOrbitFiles},
};
static_assert(std::size(load_orbit_file_list_texts) == load_orbit_file_list::kCount);

// Two rows about missing data differ in weight. A single file that gives no records is a warning
// carrying its name, while finding nothing for the whole requested range is an error without a
// name. The UTC row is particular to this loader: the SP3 and OEM tables have a row for a failed
// time conversion instead.
constexpr MsgEntry load_doris_texts[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_doris_orbit_file_list: Input time reference should be UTC for "
     "DORIS Navigator files",
     load_doris::kInputTimeReferenceUtc},
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_doris_orbit_file_list: Error reading file: %s",
     load_doris::kReadingFile},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_doris_orbit_file_list: No data was read for the requested "
     "initialization range",
     load_doris::kNoDataReadRequested},
    {+1, kText,
     "KELVO_LIB >>> WARNING in KL_Load_doris_orbit_file_list: No records read from the file %s",
     load_doris::kNoRecordsReadFile},
};
static_assert(std::size(load_doris_texts) == load_doris::kCount);

// The satellite row takes the number of satellites present in the file, not the id that was
// rejected: with 5 the text ends in "There are only 5 satellites in file". Passing the id would
// give a misleading message. The row on differing satellite sets concerns the files as a group,
// which is why it names no single file.
constexpr MsgEntry load_sp3_texts[] = {
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: Error reading file: %s",
     load_sp3::kReadingFile},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: Memory allocation error",
     load_sp3::kMemory},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: No data was read for the requested "
     "initialization range",
     load_sp3::kNoDataReadRequested},
    {+1, kText,
     "KELVO_LIB >>> WARNING in KL_Load_sp3_orbit_file_list: No records read from the file %s",
     load_sp3::kNoRecordsReadFile},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: The files do not have the same set of "
     "satellites",
     load_sp3::kFilesDoNotHave},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: Wrong SP3 satellite id. There are only "
     "%ld satellites in file",
     load_sp3::kSp3SatelliteIdThere},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_sp3_orbit_file_list: Error converting to SP3 time reference",
     load_sp3::kConvertingSp3TimeReference},
};
// The sizes of the loader tables differ, 7 here against 4 for DORIS and OEM and 3 for the default
// loader, so each is held to the kCount of its own namespace. Constants such as kReadingFile exist
// in several of these namespaces and are separate constants even where the wording agrees.
static_assert(std::size(load_sp3_texts) == load_sp3::kCount);

// The conversion row reports that the step to the OEM time reference failed but not why. The
// possible causes, a wrong id on either side or a failed conversion, have their own rows in the
// KL_OEM_time_conv table further down.
constexpr MsgEntry load_oem_texts[] = {
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_oem_orbit_file_list: Error reading file: %s",
     load_oem::kReadingFile},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_oem_orbit_file_list: No data was read for the requested "
     "initialization range",
     load_oem::kNoDataReadRequested},
    {+1, kText,
     "KELVO_LIB >>> WARNING in KL_Load_oem_orbit_file_list: No records read from the file %s",
     load_oem::kNoRecordsReadFile},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_oem_orbit_file_list: Error converting to OEM time reference",
     load_oem::kConvertingOemTimeReference},
};
static_assert(std::size(load_oem_texts) == load_oem::kCount);

// This is the shortest of the loader tables, with no row about time references. The file name
// fills %s in the reading error and in the empty-file warning, so both must stay kText.
constexpr MsgEntry load_default_texts[] = {
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_default_orbit_file_list: Error reading file: %s",
     load_default::kReadingFile},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_default_orbit_file_list: No data was read for the requested "
     "initialization range",
     load_default::kNoDataReadRequested},
    {+1, kText,
     "KELVO_LIB >>> WARNING in KL_Load_default_orbit_file_list: No records read from the file %s",
     load_default::kNoRecordsReadFile},
};
static_assert(std::size(load_default_texts) == load_default::kCount);

// A table with a single row is still an array, so it passes through std::size and texts() like the
// longer ones. More codes can be added later without changing its form.
constexpr MsgEntry overlapping_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Overlapping_Files: Memory allocation error",
     overlapping::kMemory},
};
static_assert(std::size(overlapping_texts) == overlapping::kCount);

// The first two constants are easy to swap, because one name is the beginning of the other.
// kInputBulletinsBNot stands for a gap of more than one month between bulletins B and A, and
// kInputBulletinsBNotCompatible for an overlap that is not correct. Exchanging them would compile
// and pass the count check, yet report the opposite problem.
constexpr MsgEntry bulb_a_texts[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_bulb_create_a: Input Bulletins B and A are not compatible. The gap "
     "between them is bigger than one month",
     bulb_a::kInputBulletinsBNot},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_bulb_create_a: Input Bulletins B and A are not compatible. The "
     "overlap between the 2 files is not correct",
     bulb_a::kInputBulletinsBNotCompatible},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_bulb_create_a: Memory allocation error",
     bulb_a::kMemory},
};
static_assert(std::size(bulb_a_texts) == bulb_a::kCount);

// The names bulb_b and bulb_b_old both offer kMemory and both tables have one row. Using the
// constant of the wrong namespace would therefore not be caught by the count check; the function
// name inside the text shows which one belongs here.
constexpr MsgEntry bulb_b_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_bulb_create_b: Memory allocation error",
     bulb_b::kMemory},
};
static_assert(std::size(bulb_b_texts) == bulb_b::kCount);

// The function name is written out in the text, here KL_bulb_create_b_old, and is not derived from
// the namespace. Renaming a function means editing each of its rows by hand.
constexpr MsgEntry bulb_b_old_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_bulb_create_b_old: Memory allocation error",
     bulb_b_old::kMemory},
};
static_assert(std::size(bulb_b_old_texts) == bulb_b_old::kCount);

// The last three constants do not say plainly which bulletin they mean. kCreationBulbArrayBulletin
// is type A, kCreationBulbArrayBulletinType is type B, and kCreationBulbArrayBulletinTypeB is type
// B OLD, not type B. Go by the text when picking a code. These rows name the bulletin type only;
// the detailed reasons, such as a gap or a memory failure, are in the three KL_bulb_create tables
// above.
constexpr MsgEntry load_iers_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_iers_list: Time model ID is not correct",
     load_iers::kTimeModelId},
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_iers_list: File does not exist: %s",
     load_iers::kFileDoesNotExist},
    {-1, kText,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Time table is empty or has wrong format: %s",
     load_iers::kTimeTableEmptyFormat},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Time range from file is outside input range",
     load_iers::kTimeRangeFileOutside},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_iers_list: Memory allocation error",
     load_iers::kMemory},
    {-1, kText, "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error reading file: %s",
     load_iers::kReadingFile},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Input IERS Bulletins and initialization mode "
     "incompatible",
     load_iers::kInputIersBulletinsInitialization},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error loading IERS data",
     load_iers::kLoadingIersData},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error creation bulb array from bulletin type A",
     load_iers::kCreationBulbArrayBulletin},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error creation bulb array from bulletin type B",
     load_iers::kCreationBulbArrayBulletinType},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_iers_list: Error creation bulb array from bulletin type B "
     "OLD",
     load_iers::kCreationBulbArrayBulletinTypeB},
};
// Eleven rows are expected. The first eight have counterparts in the kl_time_ref_init_file table
// with the same wording after the function name, so a change to one of those texts usually
// concerns both tables.
static_assert(std::size(load_iers_texts) == load_iers::kCount);

// A wrong id can be on either side of the conversion, so the general time reference and the SP3
// one have separate rows. The third row covers a failure of the conversion itself, as distinct
// from a bad id.
constexpr MsgEntry sp3_time_conv_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_SP3_time_conv: Input time reference ID is not correct",
     sp3_time_conv::kInputTimeReferenceId},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_SP3_time_conv: Input SP3 time reference ID is not correct",
     sp3_time_conv::kInputSp3TimeReference},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_SP3_time_conv: Error converting times",
     sp3_time_conv::kConvertingTimes},
};
static_assert(std::size(sp3_time_conv_texts) == sp3_time_conv::kCount);

// The rows mirror those of the SP3 conversion, with OEM in place of SP3. The constants look alike
// as well, kInputOemTimeReference against kInputSp3TimeReference, but each table must use those of
// its own namespace.
constexpr MsgEntry oem_time_conv_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_OEM_time_conv: Input time reference ID is not correct",
     oem_time_conv::kInputTimeReferenceId},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_OEM_time_conv: Input OEM time reference ID is not correct",
     oem_time_conv::kInputOemTimeReference},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_OEM_time_conv: Error converting times",
     oem_time_conv::kConvertingTimes},
};
static_assert(std::size(oem_time_conv_texts) == oem_time_conv::kCount);

// Input and output have separate range rows because a valid input does not guarantee a valid
// result: a time close to a limit can leave the range once the duration is added. The text thus
// shows whether the caller's time or the sum was at fault.
constexpr MsgEntry time_add_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_add: Processing format ID is not correct",
     time_add::kProcessingFormatId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_add: Time reference ID is not correct",
     time_add::kTimeReferenceId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_add: Input processing time is out of range",
     time_add::kInputProcessingTimeOut},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_add: Output processing time is out of range",
     time_add::kOutputProcessingTimeOut},
};
static_assert(std::size(time_add_texts) == time_add::kCount);

// The #1 and #2 are fixed parts of the texts and not placeholders, so both rows are kNone. They
// tell the caller which of the two times was rejected. Unlike the addition table there is no row
// for an output out of range.
constexpr MsgEntry time_diff_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_diff: Processing format ID is not correct",
     time_diff::kProcessingFormatId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_diff: Time reference ID is not correct",
     time_diff::kTimeReferenceId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_diff: Input processing time #1 is out of range",
     time_diff::kInputProcessingTime1},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_diff: Input processing time #2 is out of range",
     time_diff::kInputProcessingTime2},
};
static_assert(std::size(time_diff_texts) == time_diff::kCount);

// Two rows deal with the satellite in different ways: its id may be wrong in itself, or be valid
// but not match the structure passed with it. A third covers a satellite for which no OBT is
// defined. The range rows are separate for the reference time, the OBT at that time and the output
// time, so that the text points to the value concerned.
constexpr MsgEntry obt_to_time_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Satellite ID is not correct",
     obt_to_time::kSatelliteId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Processing format ID is not correct",
     obt_to_time::kProcessingFormatId},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Structure inconsistent with Satellite ID",
     obt_to_time::kStructureInconsistentSatelliteId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Input reference time is out of range",
     obt_to_time::kInputReferenceTimeOut},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: No OBT defined for this satellite ID",
     obt_to_time::kNoObtDefinedSatellite},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_obt_to_time: OBT at reference time is out of allowed range",
     obt_to_time::kObtReferenceTimeOut},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Period of the On-Board clock is null",
     obt_to_time::kPeriodBoardClockNull},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_obt_to_time: Output time is out of range",
     obt_to_time::kOutputTimeOutRange},
};
static_assert(std::size(obt_to_time_texts) == obt_to_time::kCount);

// This is the opposite direction of the table above and shares seven of its eight messages apart
// from the function name. The difference is the time being converted: here it is an input and has
// the row kInputTimeOutRange, while there it is the result and has kOutputTimeOutRange. Since both
// tables have 8 rows, the count check would not notice a mix-up between them.
constexpr MsgEntry time_to_obt_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Satellite ID is not correct",
     time_to_obt::kSatelliteId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Processing format ID is not correct",
     time_to_obt::kProcessingFormatId},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Structure inconsistent with Satellite ID",
     time_to_obt::kStructureInconsistentSatelliteId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Input time is out of range",
     time_to_obt::kInputTimeOutRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Input reference time is out of range",
     time_to_obt::kInputReferenceTimeOut},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: No OBT defined for this satellite ID",
     time_to_obt::kNoObtDefinedSatellite},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_time_to_obt: OBT at reference time is out of allowed range",
     time_to_obt::kObtReferenceTimeOut},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_time_to_obt: Period of the On-Board clock is null",
     time_to_obt::kPeriodBoardClockNull},
};
static_assert(std::size(time_to_obt_texts) == time_to_obt::kCount);

// A time reference that is not initialised is only a warning here, with sign +1, whereas
// KL_Cuc_check_inputs treats a time id that is not initialised as an error. The other rows
// separate a bad format id from failures in the two working steps, adding times in processing
// format and converting the result to ASCII.
constexpr MsgEntry leap_info_texts[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_get_leap_second_info: Output ascii format ID is not correct",
     leap_info::kOutputAsciiFormatId},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_get_leap_second_info: Error in adding times in Processing "
     "format",
     leap_info::kAddingTimesProcessingFormat},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_get_leap_second_info: Error in converting from Processing to "
     "ASCII format",
     leap_info::kConvertingProcessingAsciiFormat},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_get_leap_second_info: Time Reference not initialised",
     leap_info::kTimeReferenceNotInitialised},
};
static_assert(std::size(leap_info_texts) == leap_info::kCount);

// The first eleven rows repeat the messages of KL_Time_ref_init_file_check_inputs under this
// function's name, with the same argument kinds, so keep the two in step. The rows after them deal
// with the files: missing or unreadable ones, which carry the name through %s, content outside the
// requested range, unknown file types, and failures in loading orbit or IERS data. Time and orbit
// ranges have separate rows. The two warnings stand in the middle of the table, so the sign tells
// them apart, not the position.
constexpr MsgEntry ref_init_file_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time model ID is not correct",
     ref_init_file::kTimeModelId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Non-positive number of data files",
     ref_init_file::kNonPositiveDataFiles},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Incorrect file names",
     ref_init_file::kFileNames},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time init mode ID is not correct",
     ref_init_file::kTimeInitModeId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time reference ID is not correct",
     ref_init_file::kTimeReferenceId},
    {-1, kLong, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Reference start time out of limits",
     ref_init_file::kReferenceStartTimeOut},
    {-1, kLong, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Reference end time out of limits",
     ref_init_file::kReferenceEndTimeOut},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Wrong reference time range",
     ref_init_file::kReferenceTimeRange},
    {-1, kLong, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Reference start orbit is negative",
     ref_init_file::kReferenceStartOrbitNegative},
    {-1, kLong, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Reference end orbit is negative",
     ref_init_file::kReferenceEndOrbitNegative},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Wrong reference orbit range",
     ref_init_file::kReferenceOrbitRange},
    {-1, kText, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: File does not exist: %s",
     ref_init_file::kFileDoesNotExist},
    {-1, kText,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time table is empty or has wrong format: %s",
     ref_init_file::kTimeTableEmptyFormat},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time range from file is outside input range",
     ref_init_file::kTimeRangeFileOutside},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Orbit range from file is outside input range",
     ref_init_file::kOrbitRangeFileOutside},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Memory allocation error",
     ref_init_file::kMemory},
    {-1, kText, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Error reading file: %s",
     ref_init_file::kReadingFile},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Time reference ID is already initialized",
     ref_init_file::kTimeReferenceIdAlready},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Could not find out the input file types",
     ref_init_file::kNotFindOutInput},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: The input file type is not correct",
     ref_init_file::kInputFileType},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Input time reference should be UTC for DORIS "
     "Navigator files",
     ref_init_file::kInputTimeReferenceUtc},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Error loading orbit files",
     ref_init_file::kLoadingOrbitFiles},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_ref_init_file: Only one OSF file is admitted for this "
     "initialisation mode",
     ref_init_file::kOsfFileAdmittedInitialisation},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_ref_init_file: Time init mode option not enabled for file",
     ref_init_file::kTimeInitModeOption},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Input IERS Bulletins and initialization mode "
     "incompatible",
     ref_init_file::kInputIersBulletinsInitialization},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Could not compute leap second",
     ref_init_file::kNotComputeLeapSecond},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init_file: Error loading IERS data",
     ref_init_file::kLoadingIersData},
};
// With 27 rows this is the longest table, and a lost or doubled row is hard to see by eye. The
// check catches a change in the number; a row replaced by a copy of its neighbour keeps the number
// at 27 and passes.
static_assert(std::size(ref_init_file_texts) == ref_init_file::kCount);

// The first eight rows match those of KL_Time_ref_init_check_inputs apart from the function name,
// and a new input check there normally needs its text here too. The last two are not about the
// input values: memory, and a time reference ID that is already initialized and so cannot be
// filled again by this call.
constexpr MsgEntry ref_init_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: TAI time is out of range",
     ref_init::kTaiTimeOutRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: UTC time is out of range",
     ref_init::kUtcTimeOutRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: UT1 time is out of range",
     ref_init::kUt1TimeOutRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: GPS time is out of range",
     ref_init::kGpsTimeOutRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: Absolute orbit number is negative",
     ref_init::kAbsoluteOrbitNegative},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: Elapsed time since ANX is negative",
     ref_init::kElapsedTimeSinceAnx},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: Orbit duration is negative",
     ref_init::kOrbitDurationNegative},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: ANX time is bigger than orbit duration",
     ref_init::kAnxTimeBiggerOrbit},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: Memory allocation error",
     ref_init::kMemory},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_ref_init: Time reference ID is already initialized",
     ref_init::kTimeReferenceIdAlready},
};
static_assert(std::size(ref_init_texts) == ref_init::kCount);

// Two constants differ by one letter. kNoDataInputStructures means that the input structures hold
// no data at all, while kNoDataInputStructure means that nothing in them falls in the requested
// range. The limit rows for start and end are kNone here, unlike the kLong rows of the file-based
// functions, so an argument list cannot be copied from there unchanged. The row for a wrong data
// type spells out KL_FILE_DATA and KL_TIME_CORRELATIONS_DATA as plain text, so the compiler will
// not point to it if those names change.
constexpr MsgEntry id_init_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Time reference ID is already initialized",
     id_init::kTimeReferenceIdAlready},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Time model ID is not correct",
     id_init::kTimeModelId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Time init mode ID is not correct",
     id_init::kTimeInitModeId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Time reference ID is not correct",
     id_init::kTimeReferenceId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Reference start time out of limits",
     id_init::kReferenceStartTimeOut},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Reference end time out of limits",
     id_init::kReferenceEndTimeOut},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Wrong reference time range",
     id_init::kReferenceTimeRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Reference start orbit is negative",
     id_init::kReferenceStartOrbitNegative},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Reference end orbit is negative",
     id_init::kReferenceEndOrbitNegative},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Wrong reference orbit range",
     id_init::kReferenceOrbitRange},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: No data in the input structures",
     id_init::kNoDataInputStructures},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: input data structure contains data for diferent file "
     "types",
     id_init::kInputDataStructureContains},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Memory allocation error",
     id_init::kMemory},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: No data in the input structure for the requested "
     "initialization range",
     id_init::kNoDataInputStructure},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Error trying to initialize the time_id",
     id_init::kTryingInitializeTimeId},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Error merging the input set of files",
     id_init::kMergingInputSetFiles},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: Input Time model is inconsistent with the data file "
     "type",
     id_init::kInputTimeModelInconsistent},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: Incorrect input data type. It should be KL_FILE_DATA "
     "or KL_TIME_CORRELATIONS_DATA",
     id_init::kInputDataTypeKl},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_id_init: Time init mode option not enabled for file",
     id_init::kTimeInitModeOption},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in kl_time_id_init: Only one OSF file is admitted for this "
     "initialisation mode",
     id_init::kOsfFileAdmittedInitialisation},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_id_init: Invalid data type or file type or bulletin type. "
     "Time mode can not be automatically detected.",
     id_init::kInvalidDataTypeFile},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_id_init: Error loading IERS list",
     id_init::kLoadingIersList},
};
// The 22 rows include two warnings, for the mode option and for a second OSF file. In both the
// sign +1 and the word WARNING have to agree, which this check does not test.
static_assert(std::size(id_init_texts) == id_init::kCount);

// A file is identified by number here and by name in the loader tables: the same kind of warning
// takes %ld in this table and %s there. With 3 it ends in "file #3". The kind must therefore stay
// kLong, because a text pointer handed to %ld would not be read correctly. The satellite row again
// expects the number of satellites in the file.
constexpr MsgEntry load_init_list_texts[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_init_list: Input time reference should be UTC for DORIS "
     "Navigator files",
     load_init_list::kInputTimeReferenceUtc},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Load_init_list: Memory allocation error",
     load_init_list::kMemory},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_init_list: No data in the input structure for the requested "
     "initialization range",
     load_init_list::kNoDataInputStructure},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Load_init_list: Gap between two consecutive files is too big",
     load_init_list::kGapBetweenTwoConsecutive},
    {+1, kLong, "KELVO_LIB >>> WARNING in KL_Load_init_list: No records read from the file #%ld",
     load_init_list::kNoRecordsReadFile},
    {-1, kLong,
     "KELVO_LIB >>> ERROR in KL_Load_init_list: Wrong SP3 satellite id. There are only %ld "
     "satellites in file",
     load_init_list::kSp3SatelliteIdThere},
};
static_assert(std::size(load_init_list_texts) == load_init_list::kCount);

// The leap second message has the same wording as the one in the kl_time_ref_init_file table. The
// function name in the text is what shows at which level the failure was raised.
constexpr MsgEntry time_corr_init_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_corr_init: Memory allocation error",
     time_corr_init::kMemory},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Time_corr_init: Could not compute leap second",
     time_corr_init::kNotComputeLeapSecond},
};
static_assert(std::size(time_corr_init_texts) == time_corr_init::kCount);

// Locking and unlocking have a row each, so the text tells whether the failure came on entering or
// on leaving the guarded part. The first two rows separate reading the system clock from changing
// the result to another time reference.
constexpr MsgEntry current_time_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_current_time: Error getting system time",
     current_time::kGettingSystemTime},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_current_time: Error changing time reference",
     current_time::kChangingTimeReference},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_current_time: Could not lock other execution threads",
     current_time::kLock},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_current_time: Could not unlock other execution threads",
     current_time::kUnlock},
};
static_assert(std::size(current_time_texts) == current_time::kCount);

// The rows follow the parts a CUC time depends on: its configuration, the P field data and the
// epoch. Each is needed to turn the counted time into a date, so a failure in one of them is an
// error and not a warning.
constexpr MsgEntry cuc_to_processing_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_cuc_to_processing: Error in CUC configuration",
     cuc_to_processing::kCucConfiguration},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_cuc_to_processing: Error getting CUC P field data",
     cuc_to_processing::kGettingCucPField},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_cuc_to_processing: Error getting CUC epoch",
     cuc_to_processing::kGettingCucEpoch},
};
static_assert(std::size(cuc_to_processing_texts) == cuc_to_processing::kCount);

// An unsegmented code is an unsigned count of time since its epoch, so a date before the epoch
// cannot be expressed, and that case has its own row. Here the P-field is computed, whereas in the
// opposite direction it is read, which explains the different wording of the two rows.
constexpr MsgEntry processing_to_cuc_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_processing_to_cuc: Error in CUC configuration",
     processing_to_cuc::kCucConfiguration},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_processing_to_cuc: Error getting CUC epoch",
     processing_to_cuc::kGettingCucEpoch},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_cuc: CUC epoch must be previous to processing "
     "input date",
     processing_to_cuc::kCucEpochPreviousProcessing},
    {-1, kNone, "KELVO_LIB >>> ERROR in kl_time_processing_to_cuc: Error computing P-field",
     processing_to_cuc::kComputingPField},
};
static_assert(std::size(processing_to_cuc_texts) == processing_to_cuc::kCount);

// The epoch may have to be expressed in another time reference, and that conversion is the one
// failure listed. The callers' tables have the more general message "Error getting CUC epoch".
constexpr MsgEntry cuc_epoch_texts[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Get_CUC_processing_epoch: Error converting to different time "
     "reference",
     cuc_epoch::kConvertingDifferentTimeReference},
};
static_assert(std::size(cuc_epoch_texts) == cuc_epoch::kCount);

// The type of the code, the number of octets, the epoch type and the time reference are reported
// separately, so the caller can tell which setting of the CUC description to correct. The first
// row concerns the time id instead, which is a matter of initialisation and not of the
// description.
constexpr MsgEntry cuc_check_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Time id not initialized",
     cuc_check::kTimeIdNotInitialized},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Wrong CUC type", cuc_check::kCucType},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Wrong number of octets",
     cuc_check::kOctets},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Wrong CUC epoch type",
     cuc_check::kCucEpochType},
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_check_inputs: Wrong time reference",
     cuc_check::kTimeReference},
};
static_assert(std::size(cuc_check_texts) == cuc_check::kCount);

// The namespace says decode while the text names KL_Cuc_get_data_from_P_field; search for the
// function name when tracing a message back to its table. The message is about an epoch code found
// in an existing P-field.
constexpr MsgEntry cuc_p_decode_texts[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Cuc_get_data_from_P_field: Epoch code in P-field not valid",
     cuc_p_decode::kEpochCodePField},
};
static_assert(std::size(cuc_p_decode_texts) == cuc_p_decode::kCount);

// This is the counterpart for KL_Cuc_compute_P_field. Here the epoch comes from the caller and has
// to be turned into a code, so the text speaks of the input epoch and not of a code in the field.
constexpr MsgEntry cuc_p_encode_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Cuc_compute_P_field: Input epoch not valid",
     cuc_p_encode::kInputEpochValid},
};
static_assert(std::size(cuc_p_encode_texts) == cuc_p_encode::kCount);

} // namespace

// Each row ties a function id to its table, and texts() is given the array itself, so no length
// has to be kept by hand. Nothing checks the pairing: an id next to another function's table would
// compile, and a table left out of this list still passes its static_assert. The last row, with id
// -1, no table and a count of 0, marks the end; add new rows before it. A const array at namespace
// scope is local to its source file unless already declared extern, so that declaration must be
// visible here for other files to use it.
const err::FuncTexts kl_texts_time_init[] = {
    texts(ref_init_check::kId, ref_init_check_texts),
    texts(ref_init_file_check::kId, ref_init_file_check_texts),
    texts(load_orbit_file_list::kId, load_orbit_file_list_texts),
    texts(load_doris::kId, load_doris_texts),
    texts(load_sp3::kId, load_sp3_texts),
    texts(load_oem::kId, load_oem_texts),
    texts(load_default::kId, load_default_texts),
    texts(overlapping::kId, overlapping_texts),
    texts(bulb_a::kId, bulb_a_texts),
    texts(bulb_b::kId, bulb_b_texts),
    texts(bulb_b_old::kId, bulb_b_old_texts),
    texts(load_iers::kId, load_iers_texts),
    texts(sp3_time_conv::kId, sp3_time_conv_texts),
    texts(oem_time_conv::kId, oem_time_conv_texts),
    texts(time_add::kId, time_add_texts),
    texts(time_diff::kId, time_diff_texts),
    texts(obt_to_time::kId, obt_to_time_texts),
    texts(time_to_obt::kId, time_to_obt_texts),
    texts(leap_info::kId, leap_info_texts),
    texts(ref_init_file::kId, ref_init_file_texts),
    texts(ref_init::kId, ref_init_texts),
    texts(id_init::kId, id_init_texts),
    texts(load_init_list::kId, load_init_list_texts),
    texts(time_corr_init::kId, time_corr_init_texts),
    texts(current_time::kId, current_time_texts),
    texts(cuc_to_processing::kId, cuc_to_processing_texts),
    texts(processing_to_cuc::kId, processing_to_cuc_texts),
    texts(cuc_epoch::kId, cuc_epoch_texts),
    texts(cuc_check::kId, cuc_check_texts),
    texts(cuc_p_decode::kId, cuc_p_decode_texts),
    texts(cuc_p_encode::kId, cuc_p_encode_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
