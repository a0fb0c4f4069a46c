/* Message texts of the time-to-orbit conversion. */
#include "error/ko_err_tables.h"
#include "time_to_orbit/time_to_orbit_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// The macros rely on the joining of adjacent string literals, so f must itself be a literal.
// KO_E("ko_time_to_orbit") "Wrong input flag." becomes the single text "KELVO_ORBIT >>> ERROR in
// ko_time_to_orbit: Wrong input flag."
#define KO_E(f) "KELVO_ORBIT >>> ERROR in " f ": "
#define KO_W(f) "KELVO_ORBIT >>> WARNING in " f ": "

namespace to = time_to_orbit;
// The sign of a row and its macro go together: -1 with KO_E for an error, +1 with KO_W for a
// warning. Rows follow the order of the enum, which makes a forgotten code easy to spot.
constexpr MsgEntry time_to_orbit_texts[] = {
    {-1, kNone, KO_E("ko_time_to_orbit") "Wrong input flag.", to::kWrongTimeRef},
    {-1, kNone, KO_E("ko_time_to_orbit") "Orbit Id. was not initialized.", to::kNotInit},
    {-1, kNone, KO_E("ko_time_to_orbit") "Input incorrect: time out of range.", to::kTimeRange},
    {-1, kNone, KO_E("ko_time_to_orbit") "Input time smaller than the first ANX time.",
     to::kBeforeFirstAnx},
    {-1, kNone, KO_E("ko_time_to_orbit") "Could not compute the orbit number.", to::kComputeOrbit},
    {-1, kNone,
     KO_E("ko_time_to_orbit") "The current orbit initialization does not allow to compute the "
                              "time.",
     to::kNoStep},
    {+1, kNone, KO_W("ko_time_to_orbit") "Input time before first orbit.", to::kBeforeFirstOsv},
    {+1, kNone, KO_W("ko_time_to_orbit") "Input time after last orbit", to::kAfterLastOsv},
    {+1, kNone, KO_W("ko_time_to_orbit") "Orbit number computed with warnings.", to::kWithWarnings},
    {-1, kNone, KO_E("ko_time_to_orbit") "Geostationary satellite not allowed for this function.",
     to::kGeoSatellite},
    {-1, kNone, KO_E("ko_time_to_orbit") "SP3 files do not have orbit information",
     to::kNoOrbitInfo},
    {+1, kNone,
     KO_W("ko_time_to_orbit") "The gap beteween the requested time/orbit and the nearest TLE "
                              "differs more than one day",
     to::kTleOverOneDay},
};
// kCount follows the last code, so codes 0 to 11 demand 12 rows, and a code added without a text
// stops the build. The check compares counts alone; the code named in each row has to be kept
// right by hand.
static_assert(std::size(time_to_orbit_texts) == to::kCount);

namespace osf = time_to_orbit_osf;
// These texts are all errors. osf_code looks for kBeforeFirstAnx among them and turns the others
// into the public kComputeOrbit.
constexpr MsgEntry osf_texts[] = {
    {-1, kNone, KO_E("KO_Time_to_orbit_OSF") "Orbit Scenario File not initialised", osf::kNotOsf},
    {-1, kNone, KO_E("KO_Time_to_orbit_OSF") "Could not make a time transformation",
     osf::kTimeTransformation},
    {-1, kNone, KO_E("KO_Time_to_orbit_OSF") "Input time smaller than the first ANX time.",
     osf::kBeforeFirstAnx},
    {-1, kNone, KO_E("KO_Time_to_orbit_OSF") "Error computing ANX time", osf::kAnxTime},
};
static_assert(std::size(osf_texts) == osf::kCount);

namespace pof = time_to_orbit_pof;
// The two +1 rows are the warnings that pof_warning maps to public codes of their own; the three
// errors above them all reach the public function as kComputeOrbit.
constexpr MsgEntry pof_texts[] = {
    {-1, kNone, KO_E("KO_Time_to_orbit_POF") "Could not make a time transformation",
     pof::kTimeTransformation},
    {-1, kNone, KO_E("KO_Time_to_orbit_POF") "Predicted Orbit File not initialised", pof::kNotPof},
    {-1, kNone, KO_E("KO_Time_to_orbit_POF") "Error when trying to initialise the ANX",
     pof::kInitAnx},
    {+1, kNone,
     KO_W("KO_Time_to_orbit_POF") "Input time before first initialised OSV.Oorbit from first OSV "
                                  "plus negative sec+microsec will be returned",
     pof::kBeforeFirstOsv},
    {+1, kNone,
     KO_W("KO_Time_to_orbit_POF") "Input time after last initialised OSV. Orbit from last OSV "
                                  "plus sec+microsec possibly > Tnod  will be returned",
     pof::kAfterLastOsv},
};
static_assert(std::size(pof_texts) == pof::kCount);

namespace rof = time_to_orbit_rof;
// kOutOfRange covers two situations: an orbit id without a usable ANX list, and a time at or
// before the first crossing of the list.
constexpr MsgEntry rof_texts[] = {
    {-1, kNone, KO_E("KO_Time_to_orbit_ROF") "Could not make a time transformation",
     rof::kTimeTransformation},
    {-1, kNone, KO_E("KO_Time_to_orbit_ROF") "Input time out of range", rof::kOutOfRange},
};
static_assert(std::size(rof_texts) == rof::kCount);

namespace pp = time_to_orbit_precise;
// kNoOsv is raised when no state vector lies at or before the time, and also when the search has
// to go back to an earlier orbit but the list holds none.
constexpr MsgEntry precise_texts[] = {
    {-1, kNone,
     KO_E("KO_Time_to_orbit_Propag_Precise") "The propagation initialisation was not for precise "
                                             "model.",
     pp::kNotPrecise},
    {-1, kNone, KO_E("KO_Time_to_orbit_Propag_Precise") "Error trying to transform time reference",
     pp::kTimeTransformation},
    {-1, kNone, KO_E("KO_Time_to_orbit_Propag_Precise") "Error trying to get ANX.", pp::kGetAnx},
    {-1, kNone,
     KO_E("KO_Time_to_orbit_Propag_Precise") "No OSV suitable for ANX calculation found.",
     pp::kNoOsv},
};
static_assert(std::size(precise_texts) == pp::kCount);

#undef KO_E
#undef KO_W

} // namespace

// The row with id -1 and a null table closes the list, so the texts of a further function belong
// before it.
const err::FuncTexts ko_texts_time_to_orbit[] = {
    texts(time_to_orbit::kId, time_to_orbit_texts),   texts(time_to_orbit_osf::kId, osf_texts),
    texts(time_to_orbit_pof::kId, pof_texts),         texts(time_to_orbit_rof::kId, rof_texts),
    texts(time_to_orbit_precise::kId, precise_texts), {-1, nullptr, 0},
};

} // namespace kelvo::ko
