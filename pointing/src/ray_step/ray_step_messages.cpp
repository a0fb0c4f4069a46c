/* Message texts of the ray-path integration. */
#include "error/kp_err_tables.h"
#include "error/kp_message_form.h"
#include "ray_step/ray_step_ids.h"

#include <iterator>

namespace kelvo::kp {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Gives the codes of KP_Rkqs, KP_Rkck and KP_Derivs their texts and return classes, gathered by
// function ID in the closing table. The shared texts are macros because they are joined to the
// prefix as adjacent string literals.
#define GEO_TEXT "Geodetic coordinates calculation error (Poly_Real_Roots)."
#define NEG_TEXT "Negative altitude found."

constexpr MsgEntry rkqs_texts[] = {
    {-1, kNone, KP_E("KP_Rkqs") GEO_TEXT, rkqs::kGeodetic},
    {-1, kNone, KP_E("KP_Rkqs") NEG_TEXT, rkqs::kNegativeAltitude},
    {1, kNone, KP_W("KP_Rkqs") "Stepsize underflow.", rkqs::kStepUnderflow},
};
static_assert(std::size(rkqs_texts) == rkqs::kCount);

constexpr MsgEntry rkck_texts[] = {
    {-1, kNone, KP_E("KP_Rkck") GEO_TEXT, rkck::kGeodetic},
    {-1, kNone, KP_E("KP_Rkck") NEG_TEXT, rkck::kNegativeAltitude},
};
// This count is that of derivs, so a code added there needs a text in both lists.
static_assert(std::size(rkck_texts) == rkck::kCount);

constexpr MsgEntry derivs_texts[] = {
    {-1, kNone, KP_E("KP_Derivs") GEO_TEXT, derivs::kGeodetic},
    {-1, kNone, KP_E("KP_Derivs") NEG_TEXT, derivs::kNegativeAltitude},
};
static_assert(std::size(derivs_texts) == derivs::kCount);

#undef GEO_TEXT
#undef NEG_TEXT

} // namespace

// The entry with ID -1 must stay last, as it closes the table.
const err::FuncTexts kp_texts_ray_step[] = {
    texts(rkqs::kId, rkqs_texts),
    texts(rkck::kId, rkck_texts),
    texts(derivs::kId, derivs_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kp
