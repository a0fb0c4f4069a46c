/* Message texts of the two-line element propagation and orbit numbering of the KELVO_ORBIT
 * module. */
#include "error/ko_err_tables.h"
#include "tle/tle_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

namespace pt = propag_tle;

// Rows follow the order of the Code enum, 0 to 7. The leading number goes with the wording: -1 on
// the ERROR texts, +1 on the two WARNING texts at the end.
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
// kCount closes the enum, so it equals the number of codes, here 8. A code added without its text,
// or a text without its code, stops the build; a swapped or repeated code still passes, since only
// the size is compared.
static_assert(std::size(propag_tle_texts) == pt::kCount);

namespace ot = orbit_to_time_tle;

// Adjacent literals join with nothing between them, so the space before a line break inside a text
// has to stay.
constexpr MsgEntry orbit_to_time_tle_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Orbit_to_time_TLE: Input orbit before first initialised OSV.",
     ot::kBeforeFirstOsv},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Orbit_to_time_TLE: Could not compute the ANX time for the "
     "requested orbit",
     ot::kAnxTime},
};
static_assert(std::size(orbit_to_time_tle_texts) == ot::kCount);

namespace to = time_to_orbit_tle;

// The one warning, code 1, sits between errors because rows keep the enum order rather than
// grouping by severity.
constexpr MsgEntry time_to_orbit_tle_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Time_to_orbit_TLE: Could not propagate to the requested time",
     to::kPropagate},
    {+1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_Time_to_orbit_TLE: The gap beteween the requested time/orbit "
     "and the nearest TLE differs more than one day",
     to::kOverOneDay},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Time_to_orbit_TLE: Input time is at least one orbit before the "
     "first TLE.",
     to::kBeforeFirstTle},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Time_to_orbit_TLE: Error computing ANX from TLE",
     to::kAnxFromTle},
};
static_assert(std::size(time_to_orbit_tle_texts) == to::kCount);

} // namespace

// One row per function, pairing its ID (30, 55, 61) with its texts. The row with ID -1 and a null
// table marks the end, so new functions go above it.
const err::FuncTexts ko_texts_tle[] = {
    texts(pt::kId, propag_tle_texts),
    texts(ot::kId, orbit_to_time_tle_texts),
    texts(to::kId, time_to_orbit_tle_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
