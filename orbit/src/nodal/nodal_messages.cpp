/* Message texts of the nodal period and secular-rate family. */
#include "error/ko_err_tables.h"
#include "nodal/nodal_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// KO_Nodal_Period_of_rates raises this under nodal_period::kId, so the text names its caller; a
// NaN rate sum is reported here too.
constexpr MsgEntry nodal_period_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Nodal_Period: Nodal period is infinity",
     nodal_period::kInfinite},
};
// Adding a code before kCount without a text stops the build, though equal counts do not prove
// that each code appears once.
static_assert(std::size(nodal_period_texts) == nodal_period::kCount);

// KO_Zonal_secular_rates stops at its first failed check, so a negative or NaN semi-major axis
// gets the kZeroAxis text.
constexpr MsgEntry var_x_long_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Var_X_Long: Input mean semi-major axis = 0",
     var_x_long::kZeroAxis},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Var_X_Long: Input mean eccentricity <= 0",
     var_x_long::kNotEccentric},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Var_X_Long: Input mean eccentricity >= 1",
     var_x_long::kNotElliptic},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Var_X_Long: Input mean inclination <= 0 deg",
     var_x_long::kEquatorial},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Var_X_Long: Input mean inclination >= 180 deg",
     var_x_long::kRetroEquatorial},
};
static_assert(std::size(var_x_long_texts) == var_x_long::kCount);

} // namespace

// New tables go before the closing -1 entry, since 0 is a real id here.
const err::FuncTexts ko_texts_nodal[] = {
    texts(nodal_period::kId, nodal_period_texts),
    texts(var_x_long::kId, var_x_long_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
