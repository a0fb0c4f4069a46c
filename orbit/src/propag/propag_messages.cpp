/* Message texts of the propagation id. */
#include "error/ko_err_tables.h"
#include "propag/propag_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry check_propag_model_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Check_propag_model: The propagation model is not correct",
     check_propag_model::kWrongModel},
};
static_assert(std::size(check_propag_model_texts) == check_propag_model::kCount);

constexpr MsgEntry check_time_ref_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Check_time_ref: The time reference is not correct",
     check_time_ref::kWrongRef},
};
static_assert(std::size(check_time_ref_texts) == check_time_ref::kCount);

constexpr MsgEntry propag_data_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Propag_data: Error calling KO_Propag_cart_init_MKO.",
     propag_data::kCartInit},
};
static_assert(std::size(propag_data_texts) == propag_data::kCount);

constexpr MsgEntry cart_init_mko_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Propag_cart_init_MKO: Error making a time transformation",
     cart_init_mko::kTimeTransformation},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Propag_cart_init_MKO: Time out of range",
     cart_init_mko::kTimeRange},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Propag_cart_init_MKO: Could not initialize propagation",
     cart_init_mko::kInitialise},
};
static_assert(std::size(cart_init_mko_texts) == cart_init_mko::kCount);

constexpr MsgEntry propag_close_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_propag_close: Wrong Propag Id. It was not initialized or it is "
     "in use.",
     propag_close::kWrongId},
};
static_assert(std::size(propag_close_texts) == propag_close::kCount);

} // namespace

const err::FuncTexts ko_texts_propag[] = {
    texts(check_propag_model::kId, check_propag_model_texts),
    texts(check_time_ref::kId, check_time_ref_texts),
    texts(propag_data::kId, propag_data_texts),
    texts(cart_init_mko::kId, cart_init_mko_texts),
    texts(propag_close::kId, propag_close_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
