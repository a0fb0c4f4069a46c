/* Message texts of the orbit id. */
#include "error/ko_err_tables.h"
#include "orbit_id/orbit_id_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// The first field is negative for an error and positive for a warning; kNone marks a text without
// an argument.
constexpr MsgEntry orbit_close_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_orbit_close: Could not close the Orbit Id.",
     orbit_close::kNotClosed},
};
static_assert(std::size(orbit_close_texts) == orbit_close::kCount);

// The warning takes the discarded state vector as text, so kText has to match the %s in its
// message.
constexpr MsgEntry check_discontinuity_texts[] = {
    {1, kText,
     "KELVO_ORBIT >>> WARNING in KO_Check_discontinuity: There is a discontinity between "
     "overlapped files. Found in discarded OSV %s.",
     check_discontinuity::kDiscontinuity},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Check_discontinuity: Error computing state vector.",
     check_discontinuity::kStateVector},
};
// Compares the number of entries only; their order against Code must be kept by hand.
static_assert(std::size(check_discontinuity_texts) == check_discontinuity::kCount);

} // namespace

// The entry with id -1 closes the list and must stay last.
const err::FuncTexts ko_texts_orbit_id[] = {
    texts(orbit_close::kId, orbit_close_texts),
    texts(check_discontinuity::kId, check_discontinuity_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
