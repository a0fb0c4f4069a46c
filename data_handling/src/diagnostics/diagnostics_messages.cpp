/* Message texts of the orbit-file diagnostics of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry compute_diagnostics[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in KD_Compute_Diagnostics: Error alocating memory"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Compute_Diagnostics: The list of OSV records is empty. "
     "The diagnostics can not be computed."},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Compute_Diagnostics: Wrong time system. Only TAI, UTC, "
     "UT1 are allowed."},
};

constexpr MsgEntry get_records_for_diagnostics[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error reading orbit file"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Wrong input file type. "
     "Only orbit files, doris files, OEM files or SP3 files are supported"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error reading doris file"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error reading OEM file"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error reading SP3 file"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_get_records_for_diagnostics: Error allocating memory"},
};

constexpr MsgEntry orbit_file_diagnostics[] = {
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_diagnostics: Error detecting input file"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_diagnostics: Error computing diagnostics"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_diagnostics: Error allocating memory"},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_orbit_file_diagnostics: Automatic detection failed. "
     "The file will be tried to be read as a Tovane DORIS"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_orbit_file_diagnostics: Error getting OSVs for "
     "diagnostics from input files"},
};

} // namespace

const err::FuncTexts kd_texts_diagnostics[] = {
    texts(129, compute_diagnostics),
    texts(130, get_records_for_diagnostics),
    texts(131, orbit_file_diagnostics),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
