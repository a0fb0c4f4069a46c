/* Message texts of the state-vector entry points. */
#include "error/ko_err_tables.h"
#include "osv/osv_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry osv_check_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Error transforming to TOD frame.",
     osv_check::kTodTransform},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Orbit radius = 0", osv_check::kZeroRadius},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Orbit velocity = 0",
     osv_check::kZeroVelocity},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Orbit semi-major axis undefined",
     osv_check::kSmaUndefined},
    {1, kNone, "KELVO_ORBIT >>> WARNING in ko_osv_check: Inclination = 0 or 180 deg",
     osv_check::kEquatorial},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Error getting satellite information",
     osv_check::kSatInfo},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Loose tolerances are not met",
     osv_check::kLooseTolerance},
    {1, kNone, "KELVO_ORBIT >>> WARNING in ko_osv_check: Tight tolerances are not met",
     osv_check::kTightTolerance},
};
static_assert(std::size(osv_check_texts) == osv_check::kCount);

} // namespace

const err::FuncTexts ko_texts_osv[] = {
    texts(osv_check::kId, osv_check_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
