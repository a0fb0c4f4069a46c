/* Message texts of the geodesy functions of the KELVO_LIB module: the
 * cartesian-geodetic conversions, the true latitude, the ellipsoid distance and
 * the plane section of the ellipsoid. */
#include "error/kl_err_tables.h"
#include "geodesy/geodesy_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kLong;
using err::kNone;
using err::kReal;
using err::MsgEntry;
using err::texts;

namespace {

// Holds the message tables of the geodesy functions and gathers them, keyed by function ID, into
// one list. An entry pairs a severity, 1 for a warning or -1 for an error, with the kind of
// argument its text takes, the text and the code from the function's enum. The two prefix macros
// keep the wording uniform and are dropped again once the tables are built. An assertion after
// each table ties its length to the enum's kCount, so a code added without a text stops the build.
#define KL_E(fn) "KELVO_LIB >>> ERROR in " fn ": "
// fn has to be a string literal: the prefix, the name and the message are joined by literal
// concatenation at compile time. The prefix is independent of the severity number, so the two must
// be kept in step by hand.
#define KL_W(fn) "KELVO_LIB >>> WARNING in " fn ": "

// The argument kind has to agree with the format: kReal goes with %f, kLong with %li, and kNone
// with a text that has no conversion. Entries stand in the order of their codes, 0 to 6.
constexpr MsgEntry car_geo_texts[] = {
    {1, kNone, KL_W("KL_Car_Geo") "Geocentric longitude set to 0 deg (ambiguous case)",
     car_geo::kLongitudeAmbiguous},
    {-1, kNone, KL_E("KL_Car_Geo") "Internal computation error # 1", car_geo::kWrongFrame},
    {-1, kNone, KL_E("KL_Car_Geo") "Input vector out of valid range", car_geo::kOutOfRange},
    {-1, kNone, KL_E("KL_Car_Geo") "Could not lock other threads", car_geo::kLockFailed},
    {1, kReal, KL_W("KL_Car_Geo") "Internal computation warning # 1 (%f)",
     car_geo::kInternalWarning},
    {1, kLong, KL_W("KL_Car_Geo") "Internal computation warning # 2 (%li)",
     car_geo::kInternalWarning2},
    {1, kNone, KL_W("KL_Car_Geo") "Internal computation warning # 3", car_geo::kGdGcDefault},
};
// Compares lengths only, here 7 entries against kCount = 7. Two swapped entries or a repeated code
// would still compile.
static_assert(std::size(car_geo_texts) == car_geo::kCount);

// Codes have meaning only together with the function ID: the ambiguous longitude is code 2 here
// but code 0 for KL_Car_Geo.
constexpr MsgEntry car_geo_direct_texts[] = {
    {-1, kNone, KL_E("KL_Car_Geo_Direct") "Internal computation error # 1",
     car_geo_direct::kWrongFrame},
    {-1, kNone, KL_E("KL_Car_Geo_Direct") "Input vector out of valid range",
     car_geo_direct::kOutOfRange},
    {1, kNone, KL_W("KL_Car_Geo_Direct") "Geocentric longitude set to 0 deg (ambiguous case)",
     car_geo_direct::kLongitudeAmbiguous},
};
static_assert(std::size(car_geo_direct_texts) == car_geo_direct::kCount);

constexpr MsgEntry geo_car_texts[] = {
    {-1, kNone, KL_E("KL_Geo_Car") "Wrong geodetic latitude on input (out of range)",
     geo_car::kLatitudeOutOfRange},
};
static_assert(std::size(geo_car_texts) == geo_car::kCount);

// All three are warnings because gd_gc_kernel goes on with a substitute: zero for the rate or
// acceleration, the geodetic altitude for the elliptical one. An order 2 call can store the first
// two together, since both hang on the same test of the quartic's slope.
constexpr MsgEntry gd_gc_texts[] = {
    {1, kNone, KL_W("KL_Gd_Gc") "default value foe ellip. altd", gd_gc::kEllAltRateDefault},
    {1, kNone, KL_W("KL_Gd_Gc") "default value for ellip. alt2d", gd_gc::kEllAltAccDefault},
    {1, kNone, KL_W("KL_Gd_Gc") "no elliptical altitude found", gd_gc::kNoEllAlt},
};
static_assert(std::size(gd_gc_texts) == gd_gc::kCount);

constexpr MsgEntry true_lat_texts[] = {
    {-1, kNone, KL_E("KL_True_Lat") "position and velocity vectors are parallels",
     true_lat::kParallelVectors},
    {-1, kNone, KL_E("KL_True_Lat") "Orbit inclination is zero", true_lat::kZeroInclination},
};
static_assert(std::size(true_lat_texts) == true_lat::kCount);

constexpr MsgEntry elli_distance_texts[] = {
    {-1, kNone, KL_E("KL_Elli_Distance") "Different altitudes in the two points",
     elli_distance::kDifferentAltitudes},
    {1, kNone,
     KL_W("KL_Elli_Distance") "Antipodal points.Two possible azimuth values (0 or 180).Selected "
                              "value is 0.0 deg",
     elli_distance::kAntipodal},
    {-1, kNone, KL_E("KL_Elli_Distance") "Calculation not performed in KL_Geo_Car",
     elli_distance::kGeoCarFailed},
    {-1, kNone, KL_E("KL_Elli_Distance") "Calculation not performed in KL_Pt_Dir_Range",
     elli_distance::kPtDirRangeFailed},
    {-1, kNone, KL_E("KL_Elli_Distance") "No solution returned by KL_Dir_Pointing",
     elli_distance::kSectionFailed},
    {1, kNone, KL_W("KL_Elli_Distance") "Default values returned by KL_Dir_Pointing",
     elli_distance::kDefaultAzimuths},
};
static_assert(std::size(elli_distance_texts) == elli_distance::kCount);

constexpr MsgEntry ellipsoid_plane_texts[] = {
    {-1, kNone,
     KL_E("PP_Ellipsoid_Plane") "No intersection or the intersection does not definean ellipse",
     ellipsoid_plane::kNoEllipse},
    {-1, kNone, KL_E("PP_Ellipsoid_Plane") "Mathematical error", ellipsoid_plane::kMathError},
    {-1, kNone, KL_E("PP_Ellipsoid_Plane") "Error computing roots of polynomial",
     ellipsoid_plane::kRootsFailed},
};
static_assert(std::size(ellipsoid_plane_texts) == ellipsoid_plane::kCount);

#undef KL_E
#undef KL_W

} // namespace

// A new table has to be listed here as well, which its length assertion does not check. The
// closing entry with ID -1 and no texts marks the end and must stay last; the IDs used here are
// all positive.
const err::FuncTexts kl_texts_geodesy[] = {
    texts(car_geo::kId, car_geo_texts),
    texts(car_geo_direct::kId, car_geo_direct_texts),
    texts(geo_car::kId, geo_car_texts),
    texts(gd_gc::kId, gd_gc_texts),
    texts(true_lat::kId, true_lat_texts),
    texts(elli_distance::kId, elli_distance_texts),
    texts(ellipsoid_plane::kId, ellipsoid_plane_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
