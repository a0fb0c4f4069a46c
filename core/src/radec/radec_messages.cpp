/* Message texts of the right ascension and declination conversions (KELVO_LIB). */
#include "error/kl_err_tables.h"
#include "radec/radec_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Pairs the refusal codes of the two conversions with their texts, one table per function, and
// gathers the tables in kl_texts_radec under the function ids. The first three codes mean the same
// in both directions, which lets one shared check in the conversions serve both.
constexpr MsgEntry cart_to_radec_texts[] = {
    {-1, kNone,
     KL_E("kl_cart_to_radec") "Not possible to calculate velocity vector in galactic frame.",
     cart_to_radec::kGalacticRates},
    {-1, kNone, KL_E("kl_cart_to_radec") "Mode input is not an allowed value.",
     cart_to_radec::kWrongMode},
    {-1, kNone, KL_E("kl_cart_to_radec") "cs_in input is not an allowed value.",
     cart_to_radec::kWrongFrame},
    {-1, kNone, KL_E("kl_cart_to_radec") "The frame's center is not an allowed position input",
     cart_to_radec::kAtOrigin},
};
static_assert(std::size(cart_to_radec_texts) == cart_to_radec::kCount);

// Code 3 is where the directions differ: here it is the parallax, in the table above the position
// at the origin.
constexpr MsgEntry radec_to_cart_texts[] = {
    {-1, kNone,
     KL_E("kl_radec_to_cart") "Not possible to calculate velocity vector in galactic frame.",
     radec_to_cart::kGalacticRates},
    {-1, kNone, KL_E("kl_radec_to_cart") "Mode input is not an allowed value.",
     radec_to_cart::kWrongMode},
    {-1, kNone, KL_E("kl_radec_to_cart") "cs_in input is not an allowed value.",
     radec_to_cart::kWrongFrame},
    {-1, kNone, KL_E("kl_radec_to_cart") "parallax can't be equal to zero.",
     radec_to_cart::kZeroParallax},
};
static_assert(std::size(radec_to_cart_texts) == radec_to_cart::kCount);

} // namespace

// The last row, with id -1 and no texts, closes the list, so new functions go before it.
const err::FuncTexts kl_texts_radec[] = {
    texts(cart_to_radec::kId, cart_to_radec_texts),
    texts(radec_to_cart::kId, radec_to_cart_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
