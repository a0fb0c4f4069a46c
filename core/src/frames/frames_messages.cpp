/* Message texts of the Roraz-orientation functions of the KELVO_LIB module. */
#include "error/kl_err_tables.h"
#include "frames/frames_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

#define KL_E(fn) "KELVO_LIB >>> ERROR in " fn ": "

constexpr MsgEntry polar_motion_texts[] = {
    {-1, kNone, KL_E("KL_Polar_Motion_Rotation") "Input time is not UT1", polar_motion::kNotUt1},
    {-1, kNone, KL_E("KL_Polar_Motion_Rotation") "Error converting time",
     polar_motion::kTimeConversion},
};
static_assert(std::size(polar_motion_texts) == polar_motion::kCount);

#undef KL_E

} // namespace

const err::FuncTexts kl_texts_frames[] = {
    texts(polar_motion::kId, polar_motion_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
