/* Message texts of the orbit-file diagnostics of the KELVO_DATA_HANDLING module. */
#include "diagnostics_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Texts for the failures of one state-vector list. The time-system row covers any time_ref outside
// 0 to 2, and the empty row also a null list. None of them is a warning, so each ends the
// computation.
constexpr MsgEntry compute_diagnostics_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Compute_Diagnostics: Error alocating memory",
     compute_diagnostics::kMemory},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Compute_Diagnostics: The list of OSV records is empty. "
     "The diagnostics can not be computed.",
     compute_diagnostics::kEmpty},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Compute_Diagnostics: Wrong time system. Only TAI, UTC, "
     "UT1 are allowed.",
     compute_diagnostics::kTimeRef},
};
// Ties the number of rows to the number of codes, so a new code needs its text before the module
// builds.
static_assert(std::size(compute_diagnostics_texts) == compute_diagnostics::kCount);

// Each reader has its own row, so the text tells which kind of data failed. The type row also
// serves a file that was read as DORIS only because detection had failed, and an item whose type
// does not match.
constexpr MsgEntry get_records_for_diagnostics_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error reading orbit file",
     get_records_for_diagnostics::kOrbit},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Wrong input file type. "
     "Only orbit files, doris files, OEM files or SP3 files are supported",
     get_records_for_diagnostics::kType},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error reading doris file",
     get_records_for_diagnostics::kDoris},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error reading OEM file",
     get_records_for_diagnostics::kOem},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error reading SP3 file",
     get_records_for_diagnostics::kSp3},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error allocating memory",
     get_records_for_diagnostics::kMemory},
};
// Compares counts only; a row carrying the wrong code would still build.
static_assert(std::size(get_records_for_diagnostics_texts) == get_records_for_diagnostics::kCount);

// The detection row is the one warning here (+1): the run goes on and tries the file as DORIS. The
// compute and records rows stand for a failure in a called function, whose own code is not passed
// on to the caller.
constexpr MsgEntry orbit_file_diagnostics_texts[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_diagnostics: Error detecting input file",
     orbit_file_diagnostics::kDetectError},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_diagnostics: Error computing diagnostics",
     orbit_file_diagnostics::kCompute},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_diagnostics: Error allocating memory",
     orbit_file_diagnostics::kMemory},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_orbit_file_diagnostics: Automatic detection failed. "
     "The file will be tried to be read as a Tovane DORIS",
     orbit_file_diagnostics::kDetectionFailed},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_diagnostics: Error getting OSVs for "
     "diagnostics from input files",
     orbit_file_diagnostics::kRecords},
};
// kCount follows the last code, so it grows by itself when a code is put before it.
static_assert(std::size(orbit_file_diagnostics_texts) == orbit_file_diagnostics::kCount);

} // namespace

// One row per function, joining its ID with its texts; the ID must be the one that the function
// gives to KD_Init_err_data. The closing row has the ID -1.
const err::FuncTexts kd_texts_diagnostics[] = {
    texts(compute_diagnostics::kId, compute_diagnostics_texts),
    texts(get_records_for_diagnostics::kId, get_records_for_diagnostics_texts),
    texts(orbit_file_diagnostics::kId, orbit_file_diagnostics_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
