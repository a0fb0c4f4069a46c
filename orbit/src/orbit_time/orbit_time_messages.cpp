/* Message texts of the orbit-to-time conversion. */
#include "error/ko_err_tables.h"
#include "orbit_time/orbit_time_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Both macros rely on the joining of adjacent string literals, so f must be a literal:
// KO_E("ko_orbit_to_time") gives "KELVO_ORBIT >>> ERROR in ko_orbit_to_time: ".
#define KO_E(f) "KELVO_ORBIT >>> ERROR in " f ": "
#define KO_W(f) "KELVO_ORBIT >>> WARNING in " f ": "

namespace ot = orbit_to_time;
// These are the messages a caller of the public conversion gets. The steps store theirs in a local
// structure, and their failures are reported under one of these codes, so a new step error needs a
// mapping there to be told apart from kComputeTime.
constexpr MsgEntry orbit_to_time_texts[] = {
    {-1, kNone, KO_E("ko_orbit_to_time") "Wrong input flag", ot::kWrongTimeRef},
    {-1, kNone, KO_E("ko_orbit_to_time") "Input incorrect: negative orbit number",
     ot::kNegativeOrbit},
    {-1, kNone, KO_E("ko_orbit_to_time") "Orbit Id. is not initialised.", ot::kNotInit},
    {-1, kNone, KO_E("ko_orbit_to_time") "Seconds and microseconds greater than nodal period",
     ot::kBeyondPeriod},
    {-1, kNone, KO_E("ko_orbit_to_time") "Requested orbit less than the first orbital change",
     ot::kBeforeFirstChange},
    {-1, kNone, KO_E("ko_orbit_to_time") "Input incorrect: negative number of seconds",
     ot::kNegativeSeconds},
    {-1, kNone, KO_E("ko_orbit_to_time") "Input incorrect: number of microseconds out of range",
     ot::kMicrosecondsRange},
    {-1, kNone, KO_E("ko_orbit_to_time") "Error computing time.", ot::kComputeTime},
    {-1, kNone, KO_E("ko_orbit_to_time") "Could not make a time transformation",
     ot::kTimeTransformation},
    {-1, kNone, KO_E("ko_orbit_to_time") "Geostationary satellite not allowed for this function.",
     ot::kGeoSatellite},
    {-1, kNone, KO_E("ko_orbit_to_time") "SP3 files do not have orbit information",
     ot::kNoOrbitInfo},
};
// kCount follows the last code, so codes 0 to 10 require 11 texts. A code added without a text
// stops the build, but swapped entries do not.
static_assert(std::size(orbit_to_time_texts) == ot::kCount);

namespace osf = orbit_to_time_osf;
// Only kNearPeriod is a warning: an offset past the nodal period by no more than 5e-4 s still
// gives a time, that of the next node. At 0.0003 s over it warns; at 0.001 s over the step fails
// with kBeyondPeriod.
constexpr MsgEntry osf_texts[] = {
    {-1, kNone, KO_E("KO_Orbit_to_time_OSF") "Orbit Id was not initialised with a OSF.",
     osf::kNotOsf},
    {-1, kNone,
     KO_E("KO_Orbit_to_time_OSF") "Requested orbit smaller than the first orbital change",
     osf::kBeforeFirstChange},
    {-1, kNone, KO_E("KO_Orbit_to_time_OSF") "Seconds and microseconds greater than nodal period",
     osf::kBeyondPeriod},
    {+1, kNone, KO_W("KO_Orbit_to_time_OSF") "Relative orbit time too close to nodal period",
     osf::kNearPeriod},
    {-1, kNone, KO_E("KO_Orbit_to_time_OSF") "Error computing ANX time", osf::kAnxTime},
};
static_assert(std::size(osf_texts) == osf::kCount);

namespace pof = orbit_to_time_pof;
// kInitAnx also covers an orbit inside the range that has no state vector, such as orbit 11 when
// the data hold only 10 and 12.
constexpr MsgEntry pof_texts[] = {
    {-1, kNone, KO_E("KO_Orbit_to_time_POF") "Input orbit before first initialised OSV.",
     pof::kBeforeFirstOsv},
    {-1, kNone, KO_E("KO_Orbit_to_time_POF") "Input orbit after last initialised OSV.",
     pof::kAfterLastOsv},
    {-1, kNone, KO_E("KO_Orbit_to_time_POF") "Error when trying to initialise the ANX",
     pof::kInitAnx},
};
static_assert(std::size(pof_texts) == pof::kCount);

namespace rof = orbit_to_time_rof;
// kBeyondDuration does not stop the step, which still adds the full offset to the ANX time.
// kAfterLastOsv is also stored for an orbit that falls in a gap of the ANX list.
constexpr MsgEntry rof_texts[] = {
    {-1, kNone, KO_E("KO_Orbit_to_time_ROF") "Input orbit before first initialised OSV.",
     rof::kBeforeFirstOsv},
    {-1, kNone, KO_E("KO_Orbit_to_time_ROF") "Input orbit after last initialised OSV.",
     rof::kAfterLastOsv},
    {+1, kNone, KO_W("KO_Orbit_to_time_ROF") "Input time since ANX exceeds the period of the orbit",
     rof::kBeyondDuration},
};
static_assert(std::size(rof_texts) == rof::kCount);

namespace pp = orbit_to_time_precise;
// kGetAnx stands for a failed search and also for one whose last crossing belongs to another
// orbit. kTimeTransformation also covers a NULL time or time reference.
constexpr MsgEntry precise_texts[] = {
    {-1, kNone,
     KO_E("KO_Orbit_to_time_Propag_Precise") "The propagation initialisation was not for precise "
                                             "model.",
     pp::kNotPrecise},
    {-1, kNone, KO_E("KO_Orbit_to_time_Propag_Precise") "Error trying to transform time reference",
     pp::kTimeTransformation},
    {-1, kNone, KO_E("KO_Orbit_to_time_Propag_Precise") "Error trying to get ANX.", pp::kGetAnx},
    {-1, kNone,
     KO_E("KO_Orbit_to_time_Propag_Precise") "No OSV suitable for ANX calculation found.",
     pp::kNoOsv},
};
static_assert(std::size(precise_texts) == pp::kCount);

#undef KO_E
#undef KO_W

} // namespace

// Each table is paired with the id its function passes to KO_Init_err_data, so the two must change
// together. The entry with id -1 ends the list; new tables go before it.
const err::FuncTexts ko_texts_orbit_time[] = {
    texts(orbit_to_time::kId, orbit_to_time_texts),   texts(orbit_to_time_osf::kId, osf_texts),
    texts(orbit_to_time_pof::kId, pof_texts),         texts(orbit_to_time_rof::kId, rof_texts),
    texts(orbit_to_time_precise::kId, precise_texts), {-1, nullptr, 0},
};

} // namespace kelvo::ko
