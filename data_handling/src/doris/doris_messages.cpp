/* Message texts of the DORIS navigator readers of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry read_doris[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error in memory assignation"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Wrong input parameter value: \"time_mode\""},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Wrong time on input (start time after stop "
     "time)"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Wrong time on input (out of limits)"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: DORIS level 0 filename not supplied"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: DORIS Level 0 file cannot be open"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Could not find keyword: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error reading DORIS data for keyword: %s"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error reading DORIS binary data"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error changing time from ascii to "
     "processing"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Gap found reading DORIS level0 data"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: DORIS file does not cover user required time "
     "interval"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: DORIS Packets could not be identified"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: No time reference specified in DORIS file. "
     "Assuming TAI"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: No Orbit Number specified in DORIS file. "
     "Assuming orbit=1 for the 1st OSV"},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld has wrong CRC. Discarded"},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld is invalid (bad quality). "
     "Discarded"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Some OSVs closer than one microsecond have "
     "been discarded"},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Gap found reading DORIS level0 data before "
     "package %ld"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Error checking if keyword exists"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Input file recognized neither as Pelmar nor "
     "Tovane DORIS"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Maximum number of CRC warnings reached. No "
     "more will be reported"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Maximum number of bad quality warnings "
     "reached. No more will be reported"},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld has a non consecutive sequence "
     "number"},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld contains Orbit State vector "
     "repeated or going back in time. Discarded"},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: Packet %ld does not follow the nominal "
     "rate for DORIS OSVs."},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_doris: Could not guess DORIS type"},
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_doris: GEO Packet %ld sequence number does not "
     "match previous EF and J2000 Packet seq number"},
};

constexpr MsgEntry read_ascii_header[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_ascii_header: Could not find keyword: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_ascii_header: Error reading DORIS data for keyword: "
     "%s"},
};

constexpr MsgEntry copy_doris_osvs[] = {
    {1, kLong,
     "KELVO_DATA_HANDLING >>> WARNING in KD_copy_doris_osvs: Could not determine orbit number for "
     "record #%ld, computing based on anx"},
    {1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in KD_copy_doris_osvs: Maximum number of Orbit Number "
     "Warnings reached. No more will be reported."},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_copy_doris_osvs: Memory allocation error"},
};

} // namespace

const err::FuncTexts kd_texts_doris[] = {
    texts(25, read_doris),
    texts(100, read_ascii_header),
    texts(163, copy_doris_osvs),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
