/* Message texts of the SP3 reader and of the cutting of state-vector arrays to a
 * time window, KELVO_DATA_HANDLING module. */
#include "sp3_ids.h"
#include "error/kd_err_tables.h"

#include <iterator>

namespace kelvo::kd {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// A string literal rather than a constant, because the rows below rely on adjacent literals being
// joined at compile time: KD_SP3 "Error opening file %s" becomes one text, with the function name
// between the severity word and the message.
#define KD_SP3 "KELVO_DATA_HANDLING >>> ERROR in kd_read_sp3: "
// Goes with rows whose first field is +1, while KD_SP3 goes with -1. Change the sign and the
// prefix together, or the printed severity will contradict the stored one.
#define KD_SP3_W "KELVO_DATA_HANDLING >>> WARNING in kd_read_sp3: "

// Each row holds a severity sign, the kind of argument, the format text and the code. The kind has
// to agree with the conversion in the text: kText with %s, kLong with %ld, kNone with no
// conversion. Codes 12, 13 and 15 are the warnings here; the rest are errors. Rows follow the enum
// order.
constexpr MsgEntry read_sp3_texts[] = {
    {-1, kText, KD_SP3 "Error opening file %s", read_sp3::kOpen},
    {-1, kLong, KD_SP3 "Error reading line number %ld", read_sp3::kReadLine},
    {-1, kText, KD_SP3 "Wrong file version number: %s", read_sp3::kVersion},
    {-1, kText, KD_SP3 "Wrong file type found: %s", read_sp3::kFileType},
    {-1, kNone, KD_SP3 "Error getting processing time", read_sp3::kProcTime},
    {-1, kText, KD_SP3 "Wrong sat identifier in string: %s", read_sp3::kSatId},
    {-1, kNone, KD_SP3 "Error allocating memory", read_sp3::kMemory},
    {-1, kNone, KD_SP3 "Wrong number of satellite identifiers found", read_sp3::kSatCount},
    {-1, kLong, KD_SP3 "Wrong accuracy in line: %ld", read_sp3::kAccuracy},
    {-1, kText, KD_SP3 "Wrong time system: %s", read_sp3::kTimeSystem},
    {-1, kText, KD_SP3 "Wrong file descriptor: %s", read_sp3::kDescriptor},
    {-1, kNone, KD_SP3 "Wrong reading configuration", read_sp3::kConfig},
    {+1, kNone, KD_SP3_W "Time going back warning", read_sp3::kTimeBack},
    {+1, kNone, KD_SP3_W "Repeated OSV found", read_sp3::kRepeated},
    {-1, kNone, KD_SP3 "Error fitting the OSV array to the requested time interval",
     read_sp3::kWindow},
    {+1, kNone, KD_SP3_W "Configuration time reference is different from file time system",
     read_sp3::kTimeRef},
    {-1, kNone, KD_SP3 "Error reading metadata", read_sp3::kMetadata},
    {-1, kNone, KD_SP3 "Error reading epochs", read_sp3::kEpochs},
};
// kCount follows the last code, and the codes run from 0 without gaps, so it equals the number of
// codes: kEpochs is 17, kCount is 18. A code added without its row stops the build. Only the
// number is compared, so order and duplicates must be checked by hand.
static_assert(std::size(read_sp3_texts) == read_sp3::kCount);

#undef KD_SP3
#undef KD_SP3_W

// The argument must itself be a string literal, since it is joined to its neighbours:
// KD_PFX("KD_Short_Array") "Error in memory assignation" gives "KELVO_DATA_HANDLING >>> ERROR in
// KD_Short_Array: Error in memory assignation".
#define KD_PFX(f) "KELVO_DATA_HANDLING >>> ERROR in " f ": "
#define KD_PFX_W(f) "KELVO_DATA_HANDLING >>> WARNING in " f ": "

// Codes 0 and 1 are errors; 2 to 5, about the extension around the requested interval, are
// warnings and so take +1 and KD_PFX_W. No text here has a conversion, hence kNone throughout.
constexpr MsgEntry short_array_texts[] = {
    {-1, kNone,
     KD_PFX("KD_Short_Array") "The input file does not cover user required time interval",
     short_array::kNotCovered},
    {-1, kNone, KD_PFX("KD_Short_Array") "Error in memory assignation", short_array::kMemory},
    {+1, kNone,
     KD_PFX_W("KD_Short_Array") "Less OSVs than requested extension added at the begining of the "
                                "OSV list",
     short_array::kFewerBefore},
    {+1, kNone,
     KD_PFX_W("KD_Short_Array") "Less OSVs than requested extension added at the end of the OSV "
                                "list",
     short_array::kFewerAfter},
    {+1, kNone, KD_PFX_W("KD_Short_Array") "Extended OSV interval starts before first OSV in file",
     short_array::kStartsBefore},
    {+1, kNone, KD_PFX_W("KD_Short_Array") "Extended OSV interval ends after last OSV in file",
     short_array::kEndsAfter},
};
static_assert(std::size(short_array_texts) == short_array::kCount);

// The same wording has code 5 in read_sp3, 0 here and 1 in sp3_extra_sat_ids: a code has meaning
// only together with its function ID.
constexpr MsgEntry set_sat_ids_texts[] = {
    {-1, kText, KD_PFX("KD_Set_satellite_identifiers") "Wrong sat identifier in string: %s",
     set_sat_ids::kSatId},
};
static_assert(std::size(set_sat_ids_texts) == set_sat_ids::kCount);

// The version and file type rows take the offending text, the first row takes a line number, and
// the processing time row takes nothing.
constexpr MsgEntry sp3_line1_texts[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_line1") "Error reading line number %ld",
     sp3_line1::kReadLine},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_line1") "Wrong file version number: %s",
     sp3_line1::kVersion},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_line1") "Wrong file type found: %s",
     sp3_line1::kFileType},
    {-1, kNone, KD_PFX("KD_Read_sp3_metadata_line1") "Error getting processing time",
     sp3_line1::kProcTime},
};
static_assert(std::size(sp3_line1_texts) == sp3_line1::kCount);

constexpr MsgEntry sp3_line2_texts[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_line2") "Error reading line number %ld",
     sp3_line2::kReadLine},
};
static_assert(std::size(sp3_line2_texts) == sp3_line2::kCount);

constexpr MsgEntry sp3_extra_sat_ids_texts[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_extrasatids") "Error reading line number %ld",
     sp3_extra_sat_ids::kReadLine},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_extrasatids") "Wrong sat identifier in string: %s",
     sp3_extra_sat_ids::kSatId},
};
static_assert(std::size(sp3_extra_sat_ids_texts) == sp3_extra_sat_ids::kCount);

// The accuracy row takes a line number, not the rejected value, so its kind is kLong.
constexpr MsgEntry sp3_sat_accuracy_texts[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_satacc") "Error reading line number %ld",
     sp3_sat_accuracy::kReadLine},
    {-1, kNone, KD_PFX("KD_Read_sp3_metadata_satacc") "Error allocating memory",
     sp3_sat_accuracy::kMemory},
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_satacc") "Wrong accuracy in line: %ld",
     sp3_sat_accuracy::kAccuracy},
};
static_assert(std::size(sp3_sat_accuracy_texts) == sp3_sat_accuracy::kCount);

// Wrong accuracy is code 1 here but 2 in sp3_sat_accuracy and 8 in read_sp3, so rows can't be
// copied between tables without changing the enumerator's namespace.
constexpr MsgEntry sp3_fdtd_texts[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_fdtd") "Error reading line number %ld",
     sp3_fdtd::kReadLine},
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_fdtd") "Wrong accuracy in line: %ld",
     sp3_fdtd::kAccuracy},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_fdtd") "Wrong time system: %s", sp3_fdtd::kTimeSystem},
    {-1, kText, KD_PFX("KD_Read_sp3_metadata_fdtd") "Wrong file descriptor: %s",
     sp3_fdtd::kDescriptor},
};
static_assert(std::size(sp3_fdtd_texts) == sp3_fdtd::kCount);

constexpr MsgEntry sp3_comments_texts[] = {
    {-1, kLong, KD_PFX("KD_Read_sp3_metadata_comments") "Error reading line number %ld",
     sp3_comments::kReadLine},
    {-1, kNone, KD_PFX("KD_Read_sp3_metadata_comments") "Error allocating memory",
     sp3_comments::kMemory},
};
static_assert(std::size(sp3_comments_texts) == sp3_comments::kCount);

// A warning only, with the same wording as read_sp3::kTimeRef.
constexpr MsgEntry sp3_tref_corr_texts[] = {
    {+1, kNone,
     KD_PFX_W("KD_Read_sp3_metadata_get_trefcorr") "Configuration time reference is different "
                                                   "from file time system",
     sp3_tref_corr::kTimeRef},
};
static_assert(std::size(sp3_tref_corr_texts) == sp3_tref_corr::kCount);

// The two warnings carry the epoch number, unlike their read_sp3 counterparts, which take no
// argument. Their order also differs: repeated comes before time going back here, and after it in
// read_sp3.
constexpr MsgEntry sp3_epochs_texts[] = {
    {-1, kNone, KD_PFX("KD_Read_sp3_epochs") "Error allocating memory", sp3_epochs::kMemory},
    {-1, kLong, KD_PFX("KD_Read_sp3_epochs") "Error reading line number %ld",
     sp3_epochs::kReadLine},
    {-1, kNone, KD_PFX("KD_Read_sp3_epochs") "Error getting processing time",
     sp3_epochs::kProcTime},
    {+1, kLong, KD_PFX_W("KD_Read_sp3_epochs") "Repeated OSV found for epoch no. %ld",
     sp3_epochs::kRepeated},
    {+1, kLong, KD_PFX_W("KD_Read_sp3_epochs") "Time going back for epoch no. %ld",
     sp3_epochs::kTimeBack},
};
static_assert(std::size(sp3_epochs_texts) == sp3_epochs::kCount);

#undef KD_PFX
#undef KD_PFX_W

} // namespace

// Ties each function ID to its rows, in rising ID order from 124 to 146. A new table needs an
// entry here too, as the assertions above don't notice a missing one. The last entry, with ID -1,
// a null pointer and a zero count, matches no real function and marks the end, so new entries go
// before it.
const err::FuncTexts kd_texts_sp3[] = {
    texts(read_sp3::kId, read_sp3_texts),
    texts(short_array::kId, short_array_texts),
    texts(set_sat_ids::kId, set_sat_ids_texts),
    texts(sp3_line1::kId, sp3_line1_texts),
    texts(sp3_line2::kId, sp3_line2_texts),
    texts(sp3_extra_sat_ids::kId, sp3_extra_sat_ids_texts),
    texts(sp3_sat_accuracy::kId, sp3_sat_accuracy_texts),
    texts(sp3_fdtd::kId, sp3_fdtd_texts),
    texts(sp3_comments::kId, sp3_comments_texts),
    texts(sp3_tref_corr::kId, sp3_tref_corr_texts),
    texts(sp3_epochs::kId, sp3_epochs_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kd
