/* Message texts of the DORIS orbit fit and the orbit id of orbit mode 7. */
#include "doris/doris_ids.h"
#include "error/ko_err_tables.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// KO_E is defined anew for each table with that table's function name, which is why an #undef
// follows each one: a macro may not be redefined with a different body while it is still defined.
#define KO_E "KELVO_ORBIT >>> ERROR in KO_Doris_init: "
#define KO_W "KELVO_ORBIT >>> WARNING in KO_Doris_init: "
namespace di = doris_init;
// The kReadFailed row is the one marked kText, because its text has a %s to be filled with the
// file name. The marker and the format have to agree, so a row that gains or loses a parameter
// needs both changed.
constexpr MsgEntry doris_init_texts[] = {
    {-1, kNone, KO_E "Time Conversion Error.", di::kTimeConversion},
    {-1, kText, KO_E "Error reading DORIS file: %s", di::kReadFailed},
    {-1, kNone, KO_E "Internal computaiton error #1", di::kOrbitInit},
    {1, kNone,
     KO_W "Warning: Cannot read DORIS file with an orbit range. Complete file will be read.",
     di::kWholeFile},
    {1, kNone, KO_W "Problems encountered while reading DORIS binary file.", di::kPointCount},
    {1, kNone, KO_W "Could not improve FPO vector with the data from DORIS.", di::kNotImproved},
    {1, kNone, KO_W "Difference between FOS and DORIS state vector is too large.",
     di::kFarFromPredicted},
    {1, kNone, KO_W "Some data rejected because they are too far from ANX.", di::kFitWindow},
    {1, kNone, KO_W "Too much data filtered.", di::kFitFiltered},
    {1, kNone, KO_W "Too much noise in DORIS data.", di::kFitNoise},
    {1, kNone, KO_W "Not compatible time correlations of input kl_time_id with DORIS data.",
     di::kTimeCorrMismatch},
    {1, kNone, KO_W "Overriding orbit file time correlations.", di::kTimeCorrOverride},
    {-1, kNone, KO_E "Error performing time conversion with reference.", di::kTimeCorrFailed},
};
// Thirteen rows for codes 0 to 12. Only the number of rows is compared, so the code named in each
// row still has to be checked by eye.
static_assert(std::size(doris_init_texts) == di::kCount);
#undef KO_E
#undef KO_W

#define KO_E "KELVO_ORBIT >>> ERROR in KO_Orbit_Init_File: "
#define KO_W "KELVO_ORBIT >>> WARNING in KO_Orbit_Init_File: "
namespace df = doris_fit;
// The number after # in a text is not the error code: kNoReference is code 0 but prints # 2, and
// kModelFailure is code 1 but prints # 5. The kUnused row keeps code 2 covered, since without it
// the table would have nine rows for ten codes. The three warnings repeat texts of the table
// above, so only the prefix tells which function reported them.
constexpr MsgEntry doris_fit_texts[] = {
    {-1, kNone, KO_E "Internal computation error # 2.", df::kNoReference},
    {-1, kNone, KO_E "Internal computation error # 5.", df::kModelFailure},
    {-1, kNone, KO_E "Internal computation error # 1.", df::kUnused},
    {1, kNone, KO_W "Some data rejected because they are too far from ANX.", df::kFarFromNode},
    {-1, kNone, KO_E "Internal computation error # 4.", df::kResidual},
    {1, kNone, KO_W "Too much data filtered.", df::kTooMuchFiltered},
    {1, kNone, KO_W "Too much noise in DORIS data.", df::kTooMuchNoise},
    {-1, kNone, KO_E "Internal computation error # 3.", df::kNoConvergence},
    {-1, kNone, KO_E "Null accuracy causes division by zero.", df::kNullQuality},
    {-1, kNone, KO_E "Memory allocation error", df::kMemory},
};
static_assert(std::size(doris_fit_texts) == df::kCount);
#undef KO_E
#undef KO_W

#define KO_E "KELVO_ORBIT >>> ERROR in KO_Compute_avg_std: "
// The numbers 5 and 4 also appear in the fit's table for a model failure and a residual, so the
// function name in the prefix tells the two apart.
constexpr MsgEntry fit_partials_texts[] = {
    {-1, kNone, KO_E "Internal computation error # 5.", fit_partials::kModelFailure},
    {-1, kNone, KO_E "Internal computation error # 4.", fit_partials::kDifference},
};
static_assert(std::size(fit_partials_texts) == fit_partials::kCount);
#undef KO_E

} // namespace

// Each id is paired here with its own table, and the row with id -1 and no texts ends the list.
const err::FuncTexts ko_texts_doris[] = {
    texts(doris_init::kId, doris_init_texts),
    texts(doris_fit::kId, doris_fit_texts),
    texts(fit_partials::kId, fit_partials_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
