/* Message texts of the reference-state search. */
#include "error/ko_err_tables.h"
#include "refstate/refstate_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Gives each error code of KO_Get_state_vector and KO_Init_ANX its text. Two constant tables, one
// for each function, pair a sign and a message with a code; build-time checks tie their lengths to
// the enums, and the list at the end joins the tables to function IDs 22 and 23.
#define KO_E_GSV "KELVO_ORBIT >>> ERROR in KO_Get_state_vector: "
// The leading number is -1 for the ERROR texts and 1 for the WARNING, which spells out its own
// prefix because the macro says ERROR.
constexpr MsgEntry get_state_vector_texts[] = {
    {-1, kNone, KO_E_GSV "Error making a time transformation",
     get_state_vector::kTimeTransformation},
    {-1, kNone, KO_E_GSV "Input Orbit/Time before the first orbital change.",
     get_state_vector::kBeforeFirstChange},
    {-1, kNone, KO_E_GSV "Error computing the state vector.", get_state_vector::kStateVector},
    {-1, kNone, KO_E_GSV "Wrong input propagation mode.", get_state_vector::kWrongMode},
    {-1, kNone, KO_E_GSV "Time transformation error", get_state_vector::kTimeRef},
    {-1, kNone, KO_E_GSV "Could not get the ANX", get_state_vector::kAnx},
    {-1, kNone, KO_E_GSV "Error code 6", get_state_vector::kUnused6},
    {-1, kNone,
     KO_E_GSV "There is no state vector for the time before the requested one for precise "
              "propagation.",
     get_state_vector::kNoPreviousState},
    {1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_Get_state_vector: No enough data for a double/auto "
     "propagation. Propagation could not reach the desired accuracy.",
     get_state_vector::kNotEnoughData},
};
#undef KO_E_GSV
// kCount follows the last code, so a code added without a text stops the build. Only the number is
// compared, not the order.
static_assert(std::size(get_state_vector_texts) == get_state_vector::kCount);

#define KO_E_IA "KELVO_ORBIT >>> ERROR in KO_Init_ANX: "
constexpr MsgEntry init_anx_texts[] = {
    {-1, kNone, KO_E_IA "Could not perform a time transformation.", init_anx::kTimeTransformation},
    {-1, kNone, KO_E_IA "Input Time out of range", init_anx::kTimeRange},
    {-1, kNone, KO_E_IA "An error ocurred in the genstate routine.", init_anx::kGenstate},
    {-1, kNone, KO_E_IA "Error computing ANX time", init_anx::kAnxTime},
};
#undef KO_E_IA
static_assert(std::size(init_anx_texts) == init_anx::kCount);

} // namespace

// The entry with ID -1 and no texts ends the list, so new functions go before it.
const err::FuncTexts ko_texts_refstate[] = {
    texts(get_state_vector::kId, get_state_vector_texts),
    texts(init_anx::kId, init_anx_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
