/* Message texts of the state-vector diagnostics of an orbit id. */
#include "diagnostics/diagnostics_ids.h"
#include "error/ko_err_tables.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// The prefix is a string literal, so the compiler joins it to the text that follows and each row
// holds one finished constant.
#define KO_E_AD "KELVO_ORBIT >>> ERROR in KO_Analyze_orbit_diagnostics: "
#define KO_W_AD "KELVO_ORBIT >>> WARNING in KO_Analyze_orbit_diagnostics: "
// Rows built with the ERROR prefix carry -1 and those with the WARNING prefix carry 1, so changing
// a row's severity means changing both.
constexpr MsgEntry analyze_texts[] = {
    {-1, kNone, KO_E_AD "Insufficient number of osv records. At least 5 osv are needed.",
     analyze_diagnostics::kTooFew},
    {-1, kNone, KO_E_AD "Error computing orbit diagnostics.", analyze_diagnostics::kDiagnostics},
    {1, kNone, KO_W_AD "Gaps detected. All the OSVs that follows the first gap are discarded.",
     analyze_diagnostics::kGaps},
    {1, kNone,
     KO_W_AD "Time going back or repeated OSVs detected. Those OSVs (going bank or repeated) are "
             "discarded.",
     analyze_diagnostics::kBackOrRepeat},
    {1, kNone, KO_W_AD "Inconsistent orbit number detected. The orbit number is recomputed.",
     analyze_diagnostics::kOrbitNumbers},
    {-1, kNone, KO_E_AD "Error computing orbit number.", analyze_diagnostics::kOrbitNumber},
    {1, kNone,
     KO_W_AD "Time gap between OSV's larger than 300s detected (may lead to insufficient "
             "accuracy in case of highly eccentric MEO)",
     analyze_diagnostics::kMeoSpacing},
};
#undef KO_E_AD
#undef KO_W_AD
// The codes run from 0 without a gap, so kCount is 7 and has to match the seven rows. A code added
// without its text stops the build, but a repeated or swapped code does not.
static_assert(std::size(analyze_texts) == analyze_diagnostics::kCount);

} // namespace

// The row with id -1 and no texts closes the list, so further tables go above it.
const err::FuncTexts ko_texts_diagnostics[] = {
    texts(analyze_diagnostics::kId, analyze_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
