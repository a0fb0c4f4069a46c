/* Message texts of the standard atmosphere and refractivity. */
#include "atmos/atmos_ids.h"
#include "error/kp_err_tables.h"
#include "error/kp_message_form.h"

#include <iterator>

namespace kelvo::kp {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// std_ind_ref takes its codes from std_atm by a using directive, so a code added there needs a row
// in both tables.
constexpr MsgEntry std_ind_ref_texts[] = {
    {-1, kNone, KP_E("KP_Std_Ind_Ref") "Negative altitude found.", std_ind_ref::kNegativeAltitude},
    {1, kNone, KP_W("KP_Std_Ind_Ref") "Point outside atmosphere.", std_ind_ref::kOutside},
};
// Compares the number of rows only (kCount is 2 here); a wrong order or a repeated code still
// compiles.
static_assert(std::size(std_ind_ref_texts) == std_ind_ref::kCount);

// KP_Std_Ind_Ref branches on these severities: below 0 it fails, at 1 it returns zero
// refractivity.
constexpr MsgEntry std_atm_texts[] = {
    {-1, kNone, KP_E("KP_Std_Atm") "Negative altitude found.", std_atm::kNegativeAltitude},
    {1, kNone, KP_W("KP_Std_Atm") "Point outside atmosphere.", std_atm::kOutside},
};
static_assert(std::size(std_atm_texts) == std_atm::kCount);

} // namespace

// The entry with ID -1 closes the list, so further functions go before it.
const err::FuncTexts kp_texts_atmos[] = {
    texts(std_ind_ref::kId, std_ind_ref_texts),
    texts(std_atm::kId, std_atm_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kp
