/* Message texts of the zone-visibility computation. */
#include "error/kv_err_tables.h"
#include "zone_vis/zone_vis_ids.h"

#include <iterator>

namespace kelvo::kv {

using err::kLong;
using err::kNone;
using err::kText;
using err::MsgEntry;
using err::texts;

namespace {

// The name argument has to be a string literal, because the compiler joins adjacent literals into
// one text before the program runs. With "kv_zone_vis_time" the result starts "KELVO_VISIBILITY
// >>> ERROR in kv_zone_vis_time: ". A variable or a function call in its place would not compile.
#define KV_E(name) "KELVO_VISIBILITY >>> ERROR in " name ": "
// Goes with the entries whose first field is +1, as KV_E goes with those at -1. Changing the
// severity of an entry therefore means changing both its first field and its prefix, or the text
// will contradict the number.
#define KV_W(name) "KELVO_VISIBILITY >>> WARNING in " name ": "

// Short forms local to the table that follows, so that each entry carries its function's name
// without repeating it. They are undefined right after the table: a one-letter macro would
// otherwise replace that identifier in all later code of this translation unit.
#define E KV_E("kv_zone_vis_time")
#define W KV_W("kv_zone_vis_time")
using namespace zone_vis_time;
// Each entry holds the severity, the kind of parameter the text takes, the text and its code. The
// kind has to agree with the conversion in the text: kText with %s, kLong with an integer
// conversion, kNone with no conversion at all. kReadZone, for example, is kText and ends in "%s"
// for the reader's message. Entries stand in the order of the enum, from 0 up. The array bound is
// left open so that its size is the number of entries really written; a fixed bound of kCount
// would fill forgotten ones with zeros.
constexpr MsgEntry zone_vis_texts[] = {
    {-1, kNone, E "Input parameter \"Number of ZONE points\" is wrong.", kZonePoints},
    {-1, kNone, E "Input parameter \"Orbit Id\" is wrong.", kOrbitId},
    {-1, kNone, E "Input parameter \"orbit_type\" is out of range.", kOrbitType},
    {-1, kNone, E "Input parameter \"Minimum duration\" cannot be negative.", kMinDuration},
    {-1, kNone, E "Input parameter \"Projection\" out of range.", kProjection},
    {-1, kNone, E "Wrong swath_flag value", kSwathFlag},
    {-1, kNone, E "Swath file is not compatible with the orbit file", kSwathIncompatible},
    {-1, kNone, E "Could not generate the swath template data", kSwathTemplate},
    {-1, kLong, E "Error generating visibility segments for orbit %d", kSegmentsOfOrbit},
    {-1, kText, E "Error reading Swath File: %s", kReadSwath},
    {-1, kNone, E "Swath type not allowed", kSwathType},
    {-1, kNone, E "Cannot allocate memory for the Swath Template File", kSwathMemory},
    {-1, kNone, E "Input parameter \"start_orbit\" cannot be negative.", kStartNegative},
    {-1, kNone, E "Error reading OEF/OSF file.", kReadOsf},
    {+1, kNone, W "\"start_orbit\" is before the first orbit in \"orbit_event_file\".",
     kStartBeforeFile},
    {+1, kNone, W "\"stop_orbit\" is after the last orbit in \"orbit_event_file\".",
     kStopAfterFile},
    {-1, kNone, E "Input parameter \"start_orbit\" cannot be greater than \"stop_orbit\".",
     kStartAfterStop},
    {-1, kNone, E "Error calling \"kv_orbitinfo\".", kOrbitInfoCall},
    {-1, kNone,
     E "\"cycle_length\" read from the input \"Swath Template File\" is not equal to that of any "
       "orbits within the orbit range",
     kCycleLength},
    {+1, kNone, W "There is at least one orbital change within the requested orbit range.",
     kOrbitalChange},
    {-1, kNone, E "Input parameter \"zone_id\" is an empty string.", kZoneIdEmpty},
    {-1, kText, E "Error reading the ZONE Database file: %s", kReadZone},
    {+1, kNone, W "\"Projection\" parameter set to default.", kProjectionDefault},
    {-1, kNone, E "Cannot allocate memory for the ZONE records.", kZoneMemory},
    {-1, kNone, E "Latitude must be in the range [-90.0, 90.0].", kLatitude},
    {+1, kNone, W "Two consecutive points are equal, only one is used.", kEqualPoints},
    {-1, kNone,
     E "Difference in longitude for 2 consecutive ZONE points is equal to 180.0 degrees "
       "(RECTANGULAR projection). Zone definition is ambiguous.",
     kRectAmbiguous},
    {-1, kNone,
     E "Two consecutive ZONE points are antipodal (GNOMONIC projection). Zone definition is "
       "ambiguous.",
     kGnomAntipodal},
    {-1, kNone, E "Error precomputing intersection of two segments.", kPrecomputeIntersection},
    {-1, kNone, E "Error computing intersection of two segments.", kIntersection},
    {-1, kNone, E "Error computing gnomonic coordinates.", kGnomonic},
    {-1, kNone, E "Two ZONE segments intersect.", kSidesIntersect},
    {-1, kNone, E "Two consecutive ZONE segments are aligned in the same direction.",
     kSidesAligned},
    {-1, kNone, E "Input parameter \"ZONE diameter\" cannot be negative (POINT or CIRCLE zone).",
     kDiameter},
    {-1, kNone, E "SWATH contains the POLE (RECTANGULAR projection).", kSwathPole},
    {-1, kNone, E "Not convex SWATH quadrilateral for the specified latitude range.", kNotConvex},
    {-1, kNone, E "Error checking if a point is inside a quadrilateral.", kInsideQuadrilateral},
    {-1, kNone, E "Error sorting intersections.", kSortIntersections},
    {-1, kNone, E "Cannot (re)allocate memory for the segments.", kSegmentsMemory},
    {-1, kNone, E "Too many time segments (more than MAX_ORBITS).", kTooManySegments},
    {-1, kNone, E "Cannot allocate memory for the coverage.", kCoverageMemory},
    {+1, kNone, W "Warning checking the visibility segments.", kCheckWarning},
    {-1, kNone, E "Error checking the visibility segments.", kCheckError},
    {-1, kNone, E "Error computing final segments for the POINT swath and POINT zone.",
     kPointPoint},
    {-1, kNone, E "Wrong input Orbit Id. Unknown orbit initialization mode", kInitMode},
    {+1, kNone, W "\"stop_orbit\" is after the last orbit in the orbit file.", kStopAfterOrbitFile},
    {-1, kNone, E "Error computing the ANX longitude", kAnxLongitude},
    {-1, kNone, E "Error calling \"orbit info\"", kOrbitInfo},
    {-1, kNone, E "Error computing Multi-Point swath visibilities.", kMultiPoint},
    {-1, kNone, E "Error computing Point swath visibilities.", kPoint},
    {-1, kNone, E "Error checking visibility segments.", kCheckSegments},
    {-1, kNone, E "Error merging visibility segments.", kMergeSegments},
    {-1, kNone, E "Error trying to allocate memory", kMemory},
    {-1, kNone, E "Error calling \"swath_pos\".", kSwathPos},
    {-1, kNone, E "Error calling \"Polygon_inner_point\".", kPolygonInnerPoint},
    {+1, kNone, W "Error comparing orbits orbital changes.", kCompareChanges},
    {-1, kNone, E "Error converting zone point arrays to zone record.", kZoneConversion},
    {-1, kNone, E "No suitable zone found for orbit interval", kNoZone},
    {-1, kNone, E "Error cloning zone", kCloneZone},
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
    {+1, kNone, W "This function is deprecated. Use kv_zonevistime_compute instead", kDeprecated},
    {+1, kNone, W "Visibility computations with precise propagator can be very slow", kPrecise},
};
// kCount follows the last code, kPrecise = 65, so it is 66 and the table needs 66 entries. A code
// added to the enum without a text stops the build here. Only the number is compared: two entries
// swapped or one code used twice still compile, so order and codes have to be matched by eye.
static_assert(std::size(zone_vis_texts) == kCount);
#undef E
#undef W

// The same short names now carry the second function's name. This relies on the #undef lines
// above, since redefining a macro with a different body is an error.
#define E KV_E("KV_Check_Visibility_Segments")
#define W KV_W("KV_Check_Visibility_Segments")
// Codes are qualified here because the using directive above already brings in the names of
// zone_vis_time. A second directive for check_segments would make kId and kCount ambiguous, as
// both namespaces declare them.
constexpr MsgEntry check_segments_texts[] = {
    {-1, kNone, E "Number of ON's equal to 0.", check_segments::kNoOn},
    {-1, kNone, E "Number of OFF's equal to 0.", check_segments::kNoOff},
    {+1, kNone, W "OFF deleted (OFF before the first ON).", check_segments::kOffBeforeFirstOn},
    {+1, kNone, W "OFF deleted (ON after the last OFF).", check_segments::kOnAfterLastOff},
    {+1, kLong, W "OFF deleted in orbit no. %ld.", check_segments::kOffDeleted},
    {+1, kLong, W "ON deleted in orbit no. %ld.", check_segments::kOnDeleted},
};
// The qualifier matters: a bare kCount would mean the 66 of zone_vis_time, not the 6 codes of this
// table.
static_assert(std::size(check_segments_texts) == check_segments::kCount);
#undef E
#undef W

} // namespace

// Ties each function ID to its table, 7 to the first and 8 to the second. The entry with ID -1 and
// a null table marks the end, so further tables go before it.
const err::FuncTexts kv_texts_zone_vis[] = {
    texts(zone_vis_time::kId, zone_vis_texts),
    texts(check_segments::kId, check_segments_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kv
