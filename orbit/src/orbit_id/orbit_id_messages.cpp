/* Message texts of the orbit id. */
#include "error/ko_err_tables.h"
#include "orbit_id/orbit_id_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry orbit_close_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_orbit_close: Could not close the Orbit Id.",
     orbit_close::kNotClosed},
};
static_assert(std::size(orbit_close_texts) == orbit_close::kCount);

} // namespace

const err::FuncTexts ko_texts_orbit_id[] = {
    texts(orbit_close::kId, orbit_close_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
