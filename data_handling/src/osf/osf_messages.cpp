/* Message texts of the orbit scenario file reader of the KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry read_osf[] = {
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error initializing the file parser"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error finding the data block keyword"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error reading the data block attribute"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error reading the xml attribute"},
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error reading XML element: %s"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error the size of the list (negative)"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Error allocating memory"},
    {-1, kNone, "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Variable header not found"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in kd_read_osf: Incorrect value of Time_Reference. OSF time "
     "reference must be UT1"},
    {+1, kNone,
     "KELVO_DATA_HANDLING >>> WARNING in kd_read_osf: No time reference specified in orbit "
     "scenario file. Assuming UT1"},
};

constexpr MsgEntry read_xml_osf_rec[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_rec: Error reading XML element: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_rec: Error converting ASCII time to "
     "processing: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_rec: Error allocating memory: %s"},
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_rec: Harmonic time reference not UT1: %s"},
};

constexpr MsgEntry read_xml_osf_orbit[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_orbit: Error reading XML element: %s"},
};

constexpr MsgEntry read_xml_osf_cycle[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_xml_osf_cycle: Error reading XML element: %s"},
};

constexpr MsgEntry read_mlst_nonlinear_drift[] = {
    {-1, kText,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_mlst_nonlinear_drift: Error reading XML element: "
     "%s"},
    {-1, kNone,
     "KELVO_DATA_HANDLING >>> ERROR in KD_Read_mlst_nonlinear_drift: Error allocating memory"},
};

constexpr MsgEntry read_osf_time[] = {
    {-1, kText, "KELVO_DATA_HANDLING >>> ERROR in KD_Read_osf_time: Error reading XML element: %s"},
};

} // namespace

const err::FuncTexts kd_texts_osf[] = {
    texts(28, read_osf),
    texts(29, read_xml_osf_rec),
    texts(107, read_xml_osf_orbit),
    texts(108, read_xml_osf_cycle),
    texts(109, read_mlst_nonlinear_drift),
    texts(110, read_osf_time),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
