/* Message texts of the Roraz-fixed frames at two epochs. */
#include "error/kp_err_tables.h"
#include "error/kp_message_form.h"
#include "services/services_ids.h"

#include <iterator>

namespace kelvo::kp {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry ef_to_ef_texts[] = {
    {-1, kNone, KP_E("KP_EF_to_EF") "Error converting input vector to GM2000", ef_to_ef::kToGm2000},
    {-1, kNone, KP_E("KP_EF_to_EF") "Error converting to target EF frame", ef_to_ef::kToTargetEf},
};
// A code added to the enum without a text stops the build; only the count is checked, not the
// order.
static_assert(std::size(ef_to_ef_texts) == ef_to_ef::kCount);

} // namespace

// The row with id -1 closes the list, so new functions go before it.
const err::FuncTexts kp_texts_services[] = {
    texts(ef_to_ef::kId, ef_to_ef_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kp
