/* Message texts of the orbit scenario file reader of the KELVO_DATA_HANDLING module. */
#include "osf_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Holds the message rows for the errors and the warning of the orbit scenario readers, one table
// per function. Each row pairs a severity sign, the kind of parameter, the text and the code;
// kText goes with a text that has a %s, kNone with one that has none. Size checks tie each table
// to its enum, and kd_texts_osf at the end links the tables to the function ids, so that a stored
// code can be matched with its text.
constexpr MsgEntry read_osf_texts[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error initializing the file parser",
     read_osf::kParser},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error finding the data block keyword",
     read_osf::kNoDataBlock},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error reading the data block attribute",
     read_osf::kDataBlockAttribute},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error reading the xml attribute",
     read_osf::kAttribute},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error reading XML element: %s",
     read_osf::kElement},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error the size of the list (negative)",
     read_osf::kNegativeSize},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error allocating memory",
     read_osf::kMemory},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Variable header not found",
     read_osf::kNoVariableHeader},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Incorrect value of Time_Reference. OSF time "
     "reference must be UT1",
     read_osf::kTimeRef},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_osf: No time reference specified in orbit "
     "scenario file. Assuming UT1",
     read_osf::kNoTimeRef},
};
// Stops the build when a code is added without a row, or a row without a code. It compares counts
// only, so it does not notice one code listed twice in place of another.
static_assert(std::size(read_osf_texts) == read_osf::kCount);

// All rows take a text; KD_Read_xml_osf_rec passes "TAG" or the time tag that failed.
constexpr MsgEntry read_xml_osf_rec_texts[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_rec: Error reading XML element: %s",
     read_xml_osf_rec::kElement},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_rec: Error converting ASCII time to "
     "processing: %s",
     read_xml_osf_rec::kTime},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_rec: Error allocating memory: %s",
     read_xml_osf_rec::kMemory},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_rec: Harmonic time reference not UT1: %s",
     read_xml_osf_rec::kHarmonicTimeRef},
};
static_assert(std::size(read_xml_osf_rec_texts) == read_xml_osf_rec::kCount);

// The element rows of this and the next three tables must keep code 0, which fail_with_path stores
// for all four readers.
constexpr MsgEntry read_xml_osf_orbit_texts[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_orbit: Error reading XML element: %s",
     read_xml_osf_orbit::kElement},
};
static_assert(std::size(read_xml_osf_orbit_texts) == read_xml_osf_orbit::kCount);

constexpr MsgEntry read_xml_osf_cycle_texts[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_cycle: Error reading XML element: %s",
     read_xml_osf_cycle::kElement},
};
static_assert(std::size(read_xml_osf_cycle_texts) == read_xml_osf_cycle::kCount);

// The memory row takes no text, as the reader stores that code with a null parameter.
constexpr MsgEntry read_mlst_nonlinear_drift_texts[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_mlst_nonlinear_drift: Error reading XML element: "
     "%s",
     read_mlst_nonlinear_drift::kElement},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_mlst_nonlinear_drift: Error allocating memory",
     read_mlst_nonlinear_drift::kMemory},
};
static_assert(std::size(read_mlst_nonlinear_drift_texts) == read_mlst_nonlinear_drift::kCount);

// The %s receives either the element path or the time text that could not be converted.
constexpr MsgEntry read_osf_time_texts[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_osf_time: Error reading XML element: %s",
     read_osf_time::kElement},
};
static_assert(std::size(read_osf_time_texts) == read_osf_time::kCount);

} // namespace

// Closed by a row with id -1, outside the ids 28 to 110 used here, as the list carries no length;
// new tables go before it.
const err::FuncTexts kd_texts_osf[] = {
    texts(read_osf::kId, read_osf_texts),
    texts(read_xml_osf_rec::kId, read_xml_osf_rec_texts),
    texts(read_xml_osf_orbit::kId, read_xml_osf_orbit_texts),
    texts(read_xml_osf_cycle::kId, read_xml_osf_cycle_texts),
    texts(read_mlst_nonlinear_drift::kId, read_mlst_nonlinear_drift_texts),
    texts(read_osf_time::kId, read_osf_time_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
