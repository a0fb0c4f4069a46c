/* Message texts of the two-line element propagation of the KELVO_ORBIT module. */
#include "error/ko_err_tables.h"
#include "tle/tle_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

namespace pt = propag_tle;

constexpr MsgEntry propag_tle_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Propag_TLE: Could not perform a time transformation",
     pt::kTimeTransformation},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Propag_TLE: Could not re-initialize propagation",
     pt::kReinit},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Propag_TLE: Propagation out of validity times",
     pt::kOutOfValidity},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Propag_TLE: Could not change the coordinate system",
     pt::kChangeFrame},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Propag_TLE: Could not change cartesian coordinates to "
     "osculating keplerian elements",
     pt::kCartToKepl},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Propag_TLE: Could not change from time to orbit number",
     pt::kTimeToOrbit},
    {+1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_Propag_TLE: Warnings have been raised while re-initializing "
     "the propagation",
     pt::kReinitWarnings},
    {+1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_Propag_TLE: Warnings during TLE propagated for more than one "
     "day.",
     pt::kOverOneDay},
};
static_assert(std::size(propag_tle_texts) == pt::kCount);

} // namespace

const err::FuncTexts ko_texts_tle[] = {
    texts(pt::kId, propag_tle_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
