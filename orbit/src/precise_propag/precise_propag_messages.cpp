/* Message texts of the precise propagation driver and its node search. */
#include "error/ko_err_tables.h"
#include "precise_propag/precise_propag_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Kept as a literal macro so that the compiler joins it to each text by adjacent-literal
// concatenation. The kReinitWarnings row spells out its own prefix because it says WARNING.
#define KO_E_PP "KELVO_ORBIT >>> ERROR in KO_Propag_precise: "
// The first field is -1 for an error and 1 for the single warning; the last ties the text to its
// code. Rows follow the enum order, and kUnused7 keeps a placeholder row so that codes 0 to 7 all
// have one.
constexpr MsgEntry propag_precise_texts[] = {
    {-1, kNone, KO_E_PP "Error in cowell propagator.", propag_precise::kCowell},
    {-1, kNone, KO_E_PP "Error converting time reference.", propag_precise::kTimeConversion},
    {-1, kNone, KO_E_PP "Error trying to change coordinates reference system.",
     propag_precise::kFrameChange},
    {-1, kNone, KO_E_PP "Could not re-initialize propagation.", propag_precise::kReinit},
    {1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_Propag_precise: Warnings have been raised while "
     "re-initializing the propagation",
     propag_precise::kReinitWarnings},
    {-1, kNone, KO_E_PP "Propagation out of validity times.", propag_precise::kOutOfValidity},
    {-1, kNone, KO_E_PP "Time out of range.", propag_precise::kTimeRange},
    {-1, kNone, KO_E_PP "Error code 7", propag_precise::kUnused7},
};
// kCount is one past the last code, here 8, so a code added without a text stops the build. Only
// the number of rows is checked: a repeated or swapped row still compiles.
static_assert(std::size(propag_precise_texts) == propag_precise::kCount);

#define KO_E_GA "KELVO_ORBIT >>> ERROR in KO_Propag_Precise_get_anx: "
constexpr MsgEntry precise_get_anx_texts[] = {
    {-1, kNone, KO_E_GA "Error trying to clone orbit_id.", precise_get_anx::kClone},
    {-1, kNone, KO_E_GA "Error in propagation.", precise_get_anx::kPropagation},
    {-1, kNone, KO_E_GA "Error closing copy of orbit id.", precise_get_anx::kClose},
    {-1, kNone, KO_E_GA "Low accuracy achieved in ANX calculation.", precise_get_anx::kLowAccuracy},
    {-1, kNone, KO_E_GA "Error computing maximum period.", precise_get_anx::kMaxPeriod},
};
static_assert(std::size(precise_get_anx_texts) == precise_get_anx::kCount);

#define KO_E_GS "KELVO_ORBIT >>> ERROR in KO_Propag_Precise_get_anxs: "
// Codes 1 and 3 need their placeholder rows: without them the table would have two rows against a
// kCount of 4.
constexpr MsgEntry precise_get_anxs_texts[] = {
    {-1, kNone, KO_E_GS "Error allocating memory.", precise_get_anxs::kMemory},
    {-1, kNone, KO_E_GS "Error code 1", precise_get_anxs::kUnused1},
    {-1, kNone, KO_E_GS "Error in propagation.", precise_get_anxs::kPropagation},
    {-1, kNone, KO_E_GS "Error code 3", precise_get_anxs::kUnused3},
};
static_assert(std::size(precise_get_anxs_texts) == precise_get_anxs::kCount);

#define KO_E_FA "KELVO_ORBIT >>> ERROR in KO_find_ANXs_in_interval: "
constexpr MsgEntry find_anxs_texts[] = {
    {-1, kNone, KO_E_FA "Error calculating ANX.", find_anxs::kAnx},
    {-1, kNone, KO_E_FA "Error allocating memory.", find_anxs::kMemory},
    {-1, kNone, KO_E_FA "Error in propagation.", find_anxs::kPropagation},
};
static_assert(std::size(find_anxs_texts) == find_anxs::kCount);

} // namespace

// Codes restart at 0 for each function, so a text is identified by function id and code together.
// The row with id -1 and no texts marks the end and must stay last.
const err::FuncTexts ko_texts_precise_propag[] = {
    texts(propag_precise::kId, propag_precise_texts),
    texts(precise_get_anx::kId, precise_get_anx_texts),
    texts(precise_get_anxs::kId, precise_get_anxs_texts),
    texts(find_anxs::kId, find_anxs_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
