/* Message texts of the station visibility. */
#include "error/kv_err_tables.h"
#include "station/station_ids.h"

#include <iterator>

namespace kelvo::kv {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// Holds the message tables of two functions and lists them by function ID for the error code. Each
// row gives a sign (-1 on the ERROR rows, +1 on the WARNING rows), the kind of parameter, the text
// and its code. E and W put the common prefix in front by joining adjacent string literals, so
// they must stand directly before a literal. The codes come from station_ids.h, and the checks
// below tie the length of each table to its enum.
#define E "KELVO_VISIBILITY >>> ERROR in kv_station_vis_time: "
#define W "KELVO_VISIBILITY >>> WARNING in kv_station_vis_time: "
using namespace station_vis_time;
// Rows stand in the order of the codes, from kOrbitId at 0 to kPrecise at 37. The kind must agree
// with the text: kText goes with one %s, kLong with one %ld and kNone with no conversion. Callers
// hand the parameter over as a pointer, such as the file name for kReadSwath or the address of the
// orbit for kAccuracy.
constexpr MsgEntry station_texts[] = {
    {-1, kNone, E "Error in input parameter orbit Id.", kOrbitId},
    {-1, kNone, E "Error in input parameter to stavistime.", kInput},
    {-1, kNone, E "Input parameter \"orbit_type\" is out of range.", kOrbitType},
    {-1, kNone, E "Wrong input Orbit Id. Unknown orbit initialization mode", kInitMode},
    {-1, kNone, E "Error transforming start orbit from relative to absolute orbits.",
     kStartRelToAbs},
    {-1, kNone, E "Error transforming stop orbit from relative to absolute orbits.", kStopRelToAbs},
    {-1, kNone, E "Error reading the Orbit scenario file.", kReadOsf},
    {-1, kNone, E "Input parameter \"swath_flag\" is out of range.", kSwathFlag},
    {-1, kText, E "Error reading the swath template file: %s", kReadSwath},
    {-1, kNone, E "Error wrong swath type selected.", kSwathType},
    {-1, kNone, E "Swath file is not compatible with the orbit file", kSwathIncompatible},
    {+1, kNone, W "Warning, start orbit is outside range of OSF.", kStartOutsideOsf},
    {+1, kNone, W "Warning, stop orbit is outside range of OSF.", kStopOutsideOsf},
    {-1, kNone, E "Actual stop orbit is earlier than actual start orbit.", kStopBeforeStart},
    {-1, kNone, E "Error obtaining orbital information in orbit info .", kOrbitInfo},
    {+1, kNone, W "Warning, there is an orbital change within the requested orbits .",
     kOrbitalChange},
    {-1, kNone, E "There is a potential memory overload, try with a smaller orbital interval.",
     kMemoryOverload},
    {-1, kNone, E "Error allocating internal memory.", kMemory},
    {-1, kNone, E "Orbital information does not coincide with reference swath.", kReferenceSwath},
    {-1, kText, E "Error read info the ground station's mask data file: %s", kReadMask},
    {-1, kNone, E "Error transforming the station's mask into an equivalent zone .", kMaskToZone},
    {-1, kNone, E "Error calling ZONEVISTIME to calculate transitions.", kZoneVisTime},
    {-1, kNone, E "Error refining intersection time.", kRefine},
    {+1, kLong,
     W "Accuracy of 0.001 deg in elevation not reached in orbit %ld. Orbit too close to the mask "
       "limit.",
     kAccuracy},
    {-1, kNone, E "Error allocating memory for the time segments.", kSegmentsMemory},
    {-1, kNone, E "Error calculating zero doppler interval.", kZeroDoppler},
    {+1, kNone, W "Segment longer than half nodal period deleted.", kLongSegment},
    {-1, kNone, E "Error transforming from absolute to relative.", kAbsToRel},
    {-1, kText, E "Error wrong mask type for station/spacecraft in file: %s", kMaskType},
    {-1, kText, E "Error, no spacecraft found for station in file: %s", kNoSpacecraft},
    {-1, kNone, E "Error converting zone point array to zone record", kZoneConversion},
    {-1, kNone, E "Input orbit interval is completely outside STF validity interval", kOutsideStf},
    {+1, kNone, W "Input orbit interval is partially outside STF validity interval",
     kPartlyOutsideStf},
    {+1, kNone,
     W "Input OSF has non-trivial MLST non linear terms but STF was generated without them",
     kMlstNonLinear},
    {+1, kNone,
     W "Swath flag larger than MLST linear approximation validity. MLST linear approximation "
       "validity used.",
     kMlstValidity},
    {-1, kNone, E "Geostationary satellite not allowed for this function.", kGeostationary},
    {+1, kNone, W "Deprecated function. Use kv_stationvistime_compute instead", kDeprecated},
    {+1, kNone, W "Visibility computations with precise propagator can be very slow", kPrecise},
};
// A code added to the enum without a row, or a row without a code, stops the build here. The check
// compares counts, so two rows that change places still pass it.
static_assert(std::size(station_texts) == kCount);
#undef E
#undef W

/* Texts 0 to 6 begin with a blank after the colon. */
#define E "KELVO_VISIBILITY >>> ERROR in kv_call_stavis: "
// The codes are qualified here because the using directive above makes the plain names mean
// station_vis_time. A bare kRefine would compile and give 22 instead of 5, and a bare kAccuracy 23
// instead of 7. W is no longer defined at this point, so the warning row spells out its prefix.
constexpr MsgEntry call_stavis_texts[] = {
    {-1, kNone, E " Wrong orbit Id.", call_stavis::kOrbitId},
    {-1, kNone, E " Error calculating orbital information .", call_stavis::kOrbitInfo},
    {-1, kNone, E " Error calculating Roraz_Kelvo's state vector.", call_stavis::kStateVector},
    {-1, kNone, E " Error in orbit propagator .", call_stavis::kPropagator},
    {-1, kNone, E " Error transforming Roraz fixed to Quasi Roraz fixed .",
     call_stavis::kQuasiFixed},
    {-1, kNone, E " Error refining transition time .", call_stavis::kRefine},
    {-1, kNone, E " Error while computing OSV (propagation/interpolation error)",
     call_stavis::kOsv},
    {+1, kLong,
     "KELVO_VISIBILITY >>> WARNING in kv_call_stavis: Accuracy of 0.001 deg in elevation not "
     "reached in orbit %ld.",
     call_stavis::kAccuracy},
};
// The count is qualified for the same reason: a bare kCount is 38, while this table has 8 rows.
static_assert(std::size(call_stavis_texts) == call_stavis::kCount);
#undef E

} // namespace

// The row with ID -1 and a null table closes the list, which carries no length of its own. New
// functions go before it.
const err::FuncTexts kv_texts_station[] = {
    texts(station_vis_time::kId, station_texts),
    texts(call_stavis::kId, call_stavis_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kv
