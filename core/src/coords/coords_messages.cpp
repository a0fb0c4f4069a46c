/* Message texts of the public coordinate functions (KELVO_LIB). */
#include "coords/coords_ids.h"
#include "error/kl_err_tables.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

namespace cc = change_cart_cs;
// Severity is not grouped by code: 6 to 8 are warnings between errors. They are the validity
// answers 1, 2 and 3, stored once the outputs are written, so the state is still usable. Some
// texts cover more than they say: 5 is also stored when the conversion to UT1 fails, and 10 when a
// position or a needed velocity or acceleration is NULL or not finite.
constexpr MsgEntry change_cart_cs_texts[] = {
    {-1, kNone, KL_E("kl_change_cart_cs") "Input time reference ID is not correct",
     cc::kWrongTimeRef},
    {-1, kNone, KL_E("kl_change_cart_cs") "Input date is out of range", cc::kDateOutOfRange},
    {-1, kNone, KL_E("kl_change_cart_cs") "Calculation mode ID is not correct", cc::kWrongMode},
    {-1, kNone, KL_E("kl_change_cart_cs") "Input reference frame is not correct",
     cc::kWrongInputFrame},
    {-1, kNone, KL_E("kl_change_cart_cs") "Output reference frame is not correct",
     cc::kWrongOutputFrame},
    {-1, kNone, KL_E("kl_change_cart_cs") "Time Reference not initialised", cc::kTimeNotInit},
    {1, kNone,
     KL_W("kl_change_cart_cs") "Bulletin A: previous computation perfromed inside file interval, "
                               "current performed with formula",
     cc::kWarnBulletinAFormula},
    {1, kNone,
     KL_W("kl_change_cart_cs") "Bulletin B+A: current computation performed inside B-A gap. "
                               "Previous computation was done inside B or A files intervals.",
     cc::kWarnBulletinGap},
    {1, kNone,
     KL_W("kl_change_cart_cs") "Previous computation performed inside initialization validity, "
                               "current computation performed outside initialization validity",
     cc::kWarnOutsideValidity},
    {-1, kNone, KL_E("kl_change_cart_cs") "Error computing TAI time.", cc::kTaiTime},
    {-1, kNone, KL_E("kl_change_cart_cs") "Error computing transformation.", cc::kTransformation},
    {-1, kNone,
     KL_E("kl_change_cart_cs") "Conversion to/from LIF requires time id initialised with RADA.",
     cc::kLifNeedsRada},
};
// The codes run from 0 to 11, so twelve rows are required.
static_assert(std::size(change_cart_cs_texts) == cc::kCount);

namespace g2c = geod_to_cart;
// The latitude text is also the answer to NULL or non-finite inputs and to a missing model. A
// wrong mode is only a warning because the conversion goes on as mode 1: mode 3 gives code 1, a
// position, and a velocity of zeros if one was asked for.
constexpr MsgEntry geod_to_cart_texts[] = {
    {-1, kNone, KL_E("kl_geod_to_cart") "Wrong geodetic latitude on input (out of range)",
     g2c::kLatitudeOutOfRange},
    {1, kNone, KL_W("kl_geod_to_cart") "Calculation mode ID is not correct", g2c::kWrongMode},
};
static_assert(std::size(geod_to_cart_texts) == g2c::kCount);

namespace c2g = cart_to_geod;
// A wrong mode is a warning here too, with 6 as the fallback: mode 3 stores code 2 and the
// position is converted without rates. Code 1 is stored for non-finite inputs, while a failure
// inside either computation method comes out as code 7 whatever its cause, as do NULL arguments
// and a velocity missing in a mode with rates.
constexpr MsgEntry cart_to_geod_texts[] = {
    {-1, kNone, KL_E("kl_cart_to_geod") "Internal computation error # 1", c2g::kInternalError1},
    {-1, kNone, KL_E("kl_cart_to_geod") "Input vector out of valid range", c2g::kOutOfRange},
    {1, kNone, KL_W("kl_cart_to_geod") "Calculation mode ID is not correct", c2g::kWrongMode},
    {1, kNone, KL_W("kl_cart_to_geod") "Geocentric longitude set to 0 deg (ambiguous case)",
     c2g::kLongitudeAmbiguous},
    {1, kNone, KL_W("kl_cart_to_geod") "Internal computation warning # 1", c2g::kInternalWarning1},
    {1, kNone, KL_W("kl_cart_to_geod") "Internal computation warning # 2", c2g::kInternalWarning2},
    {1, kNone, KL_W("kl_cart_to_geod") "Internal computation warning # 3", c2g::kInternalWarning3},
    {-1, kNone, KL_E("kl_cart_to_geod") "Error in catesian to geodetic computation",
     c2g::kComputation},
};
static_assert(std::size(cart_to_geod_texts) == c2g::kCount);

namespace gd = geod_distance;
// The codes are translated from those of KL_Elli_Distance; its section failure becomes code 3.
// Code 1 is also the fallback for a failure that matches no mapped code, and for NULL or
// non-finite arguments. With warnings 4 and 5 the distance and both azimuths are still written.
constexpr MsgEntry geod_distance_texts[] = {
    {-1, kNone, KL_E("kl_geod_distance") "Different altitudes in the two points",
     gd::kDifferentAltitudes},
    {-1, kNone, KL_E("kl_geod_distance") "Calculation not performed in KL_Geo_Car",
     gd::kGeoCarFailed},
    {-1, kNone, KL_E("kl_geod_distance") "Calculation not performed in KL_Pt_Dir_Range",
     gd::kPtDirRangeFailed},
    {-1, kNone, KL_E("kl_geod_distance") "No solution returned by KL_Dir_Pointing",
     gd::kNoDirPointing},
    {1, kNone,
     KL_W("kl_geod_distance") "Antipodal points.Two possible azimuth values (0 or 180).Selected "
                              "value is 0.0 deg",
     gd::kAntipodal},
    {1, kNone, KL_W("kl_geod_distance") "Default values returned by KL_Dir_Pointing",
     gd::kDefaultAzimuths},
};
static_assert(std::size(geod_distance_texts) == gd::kCount);

namespace cgc = cart_to_geod_compute;
// Close to the kl_cart_to_geod texts but numbered differently: with no mode code, the ambiguous
// longitude is 2 here and 3 there, so the two enums cannot be exchanged. The iterative modes 4 and
// 5 can store all six codes, the direct method only 0, 1 and 2.
constexpr MsgEntry cart_to_geod_compute_texts[] = {
    {-1, kNone, KL_E("KL_Cart_to_geod_compute") "Internal computation error # 1",
     cgc::kInternalError1},
    {-1, kNone, KL_E("KL_Cart_to_geod_compute") "Input vector out of valid range",
     cgc::kOutOfRange},
    {1, kNone, KL_W("KL_Cart_to_geod_compute") "Geocentric longitude set to 0 deg (ambiguous case)",
     cgc::kLongitudeAmbiguous},
    {1, kNone, KL_W("KL_Cart_to_geod_compute") "Internal computation warning # 1",
     cgc::kInternalWarning1},
    {1, kNone, KL_W("KL_Cart_to_geod_compute") "Internal computation warning # 2",
     cgc::kInternalWarning2},
    {1, kNone, KL_W("KL_Cart_to_geod_compute") "Internal computation warning # 3",
     cgc::kInternalWarning3},
};
static_assert(std::size(cart_to_geod_compute_texts) == cgc::kCount);

} // namespace

// The ID given to texts and the row array must belong to the same function; the size checks above
// do not compare them.
const err::FuncTexts kl_texts_coords[] = {
    texts(change_cart_cs::kId, change_cart_cs_texts),
    texts(geod_to_cart::kId, geod_to_cart_texts),
    texts(cart_to_geod::kId, cart_to_geod_texts),
    texts(geod_distance::kId, geod_distance_texts),
    texts(cart_to_geod_compute::kId, cart_to_geod_compute_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
