/* Message texts of the SP3 reader and of the cutting of state-vector arrays to a
 * time window, KELVO_DATA_HANDLING module. */
#include "error/kd_err_tables.h"

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

#define KD_SP3 "KELVO_DATA_HANDLING >>> ERROR in kd_read_sp3: "
#define KD_SP3_W "KELVO_DATA_HANDLING >>> WARNING in kd_read_sp3: "

constexpr MsgEntry read_sp3[] = {
    {-1, kText, KD_SP3 "Error opening file %s"},
    {-1, kLong, KD_SP3 "Error reading line number %ld"},
    {-1, kText, KD_SP3 "Wrong file version number: %s"},
    {-1, kText, KD_SP3 "Wrong file type found: %s"},
    {-1, kNone, KD_SP3 "Error getting processing time"},
    {-1, kText, KD_SP3 "Wrong sat identifier in string: %s"},
    {-1, kNone, KD_SP3 "Error allocating memory"},
    {-1, kNone, KD_SP3 "Wrong number of satellite identifiers found"},
    {-1, kLong, KD_SP3 "Wrong accuracy in line: %ld"},
    {-1, kText, KD_SP3 "Wrong time system: %s"},
    {-1, kText, KD_SP3 "Wrong file descriptor: %s"},
    {-1, kNone, KD_SP3 "Wrong reading configuration"},
    {+1, kNone, KD_SP3_W "Time going back warning"},
    {+1, kNone, KD_SP3_W "Repeated OSV found"},
    {-1, kNone, KD_SP3 "Error fitting the OSV array to the requested time interval"},
    {+1, kNone, KD_SP3_W "Configuration time reference is different from file time system"},
    {-1, kNone, KD_SP3 "Error reading metadata"},
    {-1, kNone, KD_SP3 "Error reading epochs"},
};

#undef KD_SP3
#undef KD_SP3_W

#define KD_PFX(f) "KELVO_DATA_HANDLING >>> ERROR in " f ": "
#define KD_PFX_W(f) "KELVO_DATA_HANDLING >>> WARNING in " f ": "

constexpr MsgEntry short_array[] = {
    {-1, kNone,
     KD_PFX("KD_Short_Array") "The input file does not cover user required time interval"},
    {-1, kNone, KD_PFX("KD_Short_Array") "Error in memory assignation"},
    {+1, kNone,
     KD_PFX_W("KD_Short_Array") "Less OSVs than requested extension added at the begining of the "
                                "OSV list"},
    {+1, kNone,
     KD_PFX_W("KD_Short_Array") "Less OSVs than requested extension added at the end of the OSV "
                                "list"},
    {+1, kNone, KD_PFX_W("KD_Short_Array") "Extended OSV interval starts before first OSV in file"},
    {+1, kNone, KD_PFX_W("KD_Short_Array") "Extended OSV interval ends after last OSV in file"},
};

constexpr MsgEntry set_ids[] = {
    {-1, kText, KD_PFX("KD_Set_satellite_identifiers") "Wrong sat identifier in string: %s"},
};

constexpr MsgEntry line1[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_line1") "Error reading line number %ld"},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_line1") "Wrong file version number: %s"},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_line1") "Wrong file type found: %s"},
    {-1, kNone, KD_PFX("KD_Read_sp3_metadata_line1") "Error getting processing time"},
};

constexpr MsgEntry line2[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_line2") "Error reading line number %ld"},
};

constexpr MsgEntry extrasatids[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_extrasatids") "Error reading line number %ld"},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_extrasatids") "Wrong sat identifier in string: %s"},
};

constexpr MsgEntry satacc[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_satacc") "Error reading line number %ld"},
    {-1, kNone, KD_PFX("KD_Read_sp3_metadata_satacc") "Error allocating memory"},
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_satacc") "Wrong accuracy in line: %ld"},
};

constexpr MsgEntry fdtd[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_fdtd") "Error reading line number %ld"},
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_fdtd") "Wrong accuracy in line: %ld"},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_fdtd") "Wrong time system: %s"},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_fdtd") "Wrong file descriptor: %s"},
};

constexpr MsgEntry comments[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_comments") "Error reading line number %ld"},
    {-1, kNone, KD_PFX("KD_Read_sp3_metadata_comments") "Error allocating memory"},
};

constexpr MsgEntry trefcorr[] = {
    {+1, kNone,
     KD_PFX_W("KD_Read_sp3_metadata_get_trefcorr") "Configuration time reference is different "
                                                   "from file time system"},
};

constexpr MsgEntry epochs[] = {
    {-1, kNone, KD_PFX("KD_Read_sp3_epochs") "Error allocating memory"},
    {-1, kLong, KD_PFX("KD_Read_sp3_epochs") "Error reading line number %ld"},
    {-1, kNone, KD_PFX("KD_Read_sp3_epochs") "Error getting processing time"},
    {+1, kLong, KD_PFX_W("KD_Read_sp3_epochs") "Repeated OSV found for epoch no. %ld"},
    {+1, kLong, KD_PFX_W("KD_Read_sp3_epochs") "Time going back for epoch no. %ld"},
};

#undef KD_PFX
#undef KD_PFX_W

} // namespace

const err::FuncTexts kd_texts_sp3[] = {
    texts(124, read_sp3), texts(132, short_array), texts(138, set_ids), texts(139, line1),
    texts(140, line2),    texts(141, extrasatids), texts(142, satacc),  texts(143, fdtd),
    texts(144, comments), texts(145, trefcorr),    texts(146, epochs),  {-1, nullptr, 0},
};

} // namespace kelvo::kd
