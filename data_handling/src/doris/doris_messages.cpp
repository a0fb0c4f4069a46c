/* Message texts of the DORIS navigator readers of the KELVO_DATA_HANDLING module. */
#include "doris_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Column one is -1 where the text says ERROR and 1 where it says WARNING, the two values
// kd_doris.cpp tests for in the results of KD_Store_function_error. Column two must agree with the
// conversion in the text: kNone for none, kText for %s, kLong for %ld. Callers pass the address of
// the value, so kNoKeyword gets the address of a const char * and kGap that of a long. Change row
// and call together, or the wrong type is formatted.
constexpr MsgEntry read_doris_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error in memory assignation",
     read_doris::kMemory},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Wrong input parameter value: \"time_mode\"",
     read_doris::kWrongTimeMode},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Wrong time on input (start time after stop "
     "time)",
     read_doris::kStartAfterStop},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Wrong time on input (out of limits)",
     read_doris::kOutOfLimits},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: DORIS level 0 filename not supplied",
     read_doris::kNoFileName},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: DORIS Level 0 file cannot be open",
     read_doris::kCannotOpen},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Could not find keyword: %s",
     read_doris::kNoKeyword},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error reading DORIS data for keyword: %s",
     read_doris::kBadKeywordData},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error reading DORIS binary data",
     read_doris::kBadBinary},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error changing time from ascii to "
     "processing",
     read_doris::kBadTime},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Gap found reading DORIS level0 data",
     read_doris::kGapError},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: DORIS file does not cover user required time "
     "interval",
     read_doris::kNotCovered},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: DORIS Packets could not be identified",
     read_doris::kNoPackets},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: No time reference specified in DORIS file. "
     "Assuming TAI",
     read_doris::kNoTimeRef},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: No Orbit Number specified in DORIS file. "
     "Assuming orbit=1 for the 1st OSV",
     read_doris::kNoOrbitNumber},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld has wrong CRC. Discarded",
     read_doris::kWrongCrc},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld is invalid (bad quality). "
     "Discarded",
     read_doris::kBadQuality},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Some OSVs closer than one microsecond have "
     "been discarded",
     read_doris::kCloseOsvs},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Gap found reading DORIS level0 data before "
     "package %ld",
     read_doris::kGap},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error checking if keyword exists",
     read_doris::kKeywordCheck},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Input file recognized neither as Pelmar nor "
     "Tovane DORIS",
     read_doris::kUnknownFormat},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Maximum number of CRC warnings reached. No "
     "more will be reported",
     read_doris::kCrcCap},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Maximum number of bad quality warnings "
     "reached. No more will be reported",
     read_doris::kQualityCap},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld has a non consecutive sequence "
     "number",
     read_doris::kNotConsecutive},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld contains Orbit State vector "
     "repeated or going back in time. Discarded",
     read_doris::kGoingBack},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld does not follow the nominal "
     "rate for DORIS OSVs.",
     read_doris::kNominalRate},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Could not guess DORIS type",
     read_doris::kCannotGuess},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: GEO Packet %ld sequence number does not "
     "match previous EF and J2000 Packet seq number",
     read_doris::kGeoSequence},
};
// kCount follows the last enumerator, and the codes run from 0 without holes, so it equals the
// number of codes: the last is kGeoSequence = 27, which makes 28 rows. A code added without its
// text stops the build here. Only the number is compared, so keep the rows in code order by hand.
static_assert(std::size(read_doris_texts) == read_doris::kCount);

// Both rows take the keyword as text. KD_Read_doris_mph_file reads that parameter back from the
// error structure to name the keyword in its own message, so neither row can drop its %s without
// that message losing its source.
constexpr MsgEntry read_ascii_header_texts[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_ascii_header: Could not find keyword: %s",
     read_ascii_header::kNoKeyword},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_ascii_header: Error reading DORIS data for keyword: "
     "%s",
     read_ascii_header::kBadKeywordData},
};
// Two codes, 0 and 1, give a kCount of 2. Put a new code before kCount in the enum and its row at
// the same place here.
static_assert(std::size(read_ascii_header_texts) == read_ascii_header::kCount);

// Codes are numbered from 0 again for each function, so 0 here is a warning while 0 in read_doris
// is the memory error. A code has a meaning only together with its function's kId. The %ld of the
// first row takes a record number.
constexpr MsgEntry copy_doris_osvs_texts[] = {
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in KD_copy_doris_osvs: Could not determine orbit number for "
     "record #%ld, computing based on anx",
     copy_doris_osvs::kNoOrbitNumber},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in KD_copy_doris_osvs: Maximum number of Orbit Number "
     "Warnings reached. No more will be reported.",
     copy_doris_osvs::kOrbitWarningCap},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_copy_doris_osvs: Memory allocation error",
     copy_doris_osvs::kMemory},
};
// Holds the three rows against codes 0 to 2, as for the other two tables.
static_assert(std::size(copy_doris_osvs_texts) == copy_doris_osvs::kCount);

} // namespace

// Joins each function number (25, 100 and 163) to its rows. The last entry, with number -1, a null
// table and size 0, marks the end, because the array carries no length of its own: new functions
// go above it, and -1 cannot serve as a function number.
const err::FuncTexts kd_texts_doris[] = {
    texts(read_doris::kId, read_doris_texts),
    texts(read_ascii_header::kId, read_ascii_header_texts),
    texts(copy_doris_osvs::kId, copy_doris_osvs_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
