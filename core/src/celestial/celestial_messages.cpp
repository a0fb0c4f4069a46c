/* Message texts of the public Sun, Moon, planet and star functions (KELVO_LIB). */
#include "celestial/celestial_ids.h"
#include "error/kl_err_tables.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

/* The rows common to kl_sun, kl_moon and KL_Sun_travel_time but the one that
 * names the model function. */
#define KL_SUN_LIKE_TEXTS(fn, model_text)                                                          \
    {-1, kNone, KL_E(fn) "Input time reference ID is not correct", sun_public::kWrongTimeRef},     \
        {-1, kNone, KL_E(fn) "Input date is out of range", sun_public::kDateOutOfRange},           \
        {-1, kNone, KL_E(fn) "Time Reference not initialised", sun_public::kTimeNotInit},          \
        {-1, kNone, KL_E(fn) model_text, sun_public::kModelFailed},                                \
        {-1, kNone, KL_E(fn) "Error in KL_Time_p2p_ref_tai_to_tdb", sun_public::kTdbFailed},       \
        {-1, kNone, KL_E(fn) "Error in kl_time_processing_to_processing",                          \
         sun_public::kConversionFailed},                                                           \
    {                                                                                              \
        -1, kNone, KL_E(fn) "Error in KL_Change_CoordinateSystem", sun_public::kChangeFailed       \
    }

// The macro joins the function name and the model text into string literals at compile time, so
// both arguments have to be literals. It yields seven rows in code order, 0 to 6, all with
// severity -1.
constexpr MsgEntry sun_texts[] = {KL_SUN_LIKE_TEXTS("kl_sun", "Error in calling KL_Sun_PosVel")};
// kCount follows the last code, 6, so it is 7 and the build stops when a code is added without a
// row. Only the number is compared: a repeated or swapped code in the rows would still pass.
static_assert(std::size(sun_texts) == sun_public::kCount);

constexpr MsgEntry moon_texts[] = {KL_SUN_LIKE_TEXTS("kl_moon", "Error in calling KL_Moon_PosVel")};
// moon_public declares no kCount, so the name is found in sun_public through the using directive.
// Its own kId hides the one there, which keeps 141 apart from 140.
static_assert(std::size(moon_texts) == moon_public::kCount);

constexpr MsgEntry sun_travel_texts[] = {
    KL_SUN_LIKE_TEXTS("KL_Sun_travel_time", "Error in calling KL_Sun_PosVel_Sun_Travel_Time")};
static_assert(std::size(sun_travel_texts) == sun_travel::kCount);

#undef KL_SUN_LIKE_TEXTS

namespace pl = planet_public;
// Written out because code 3 is a wrong planet here, not a failed model call, and because code 7
// is added. That last row has severity 1 and the KL_W prefix: a solution that did not converge is
// a warning, not an error.
constexpr MsgEntry planet_texts[] = {
    {-1, kNone, KL_E("kl_planet") "Input time reference ID is not correct", pl::kWrongTimeRef},
    {-1, kNone, KL_E("kl_planet") "Input date is out of range", pl::kDateOutOfRange},
    {-1, kNone, KL_E("kl_planet") "Time Reference not initialised", pl::kTimeNotInit},
    {-1, kNone, KL_E("kl_planet") "Planet code is not correct", pl::kWrongPlanet},
    {-1, kNone, KL_E("kl_planet") "Error in KL_Time_p2p_ref_tai_to_tdb", pl::kTdbFailed},
    {-1, kNone, KL_E("kl_planet") "Error in kl_time_processing_to_processing",
     pl::kConversionFailed},
    {-1, kNone, KL_E("kl_planet") "Error in KL_Change_CoordinateSystem", pl::kChangeFailed},
    {1, kNone, KL_W("kl_planet") "Internal Warning: KL_Planets solution didn't converge",
     pl::kNoConvergence},
};
static_assert(std::size(planet_texts) == pl::kCount);

namespace sr = star_radec;
// The numbering leaves the planet table's after code 3: the pointing error takes 4, which moves
// the TDB row to 5, and no conversion or frame change codes exist. KL_Dir_Pointing has two rows,
// error 4 and warning 6.
constexpr MsgEntry star_radec_texts[] = {
    {-1, kNone, KL_E("kl_star_radec") "Input time reference ID is not correct", sr::kWrongTimeRef},
    {-1, kNone, KL_E("kl_star_radec") "Input date out of range", sr::kDateOutOfRange},
    {-1, kNone, KL_E("kl_star_radec") "Time Reference not initialised", sr::kTimeNotInit},
    {-1, kNone, KL_E("kl_star_radec") "Error in calling KL_Star", sr::kStarFailed},
    {-1, kNone, KL_E("kl_star_radec") "Error in calling KL_Dir_Pointing", sr::kPointingFailed},
    {-1, kNone, KL_E("kl_star_radec") "Error in KL_Time_p2p_ref_tai_to_tdb", sr::kTdbFailed},
    {1, kNone, KL_W("kl_star_radec") "Warning in calling KL_Dir_Pointing", sr::kPointingWarning},
};
static_assert(std::size(star_radec_texts) == sr::kCount);

} // namespace

// Pairs each function ID with its rows. The last entry, with ID -1 and no rows, closes the list,
// so a new function goes before it.
const err::FuncTexts kl_texts_celestial[] = {
    texts(sun_public::kId, sun_texts),        texts(moon_public::kId, moon_texts),
    texts(planet_public::kId, planet_texts),  texts(star_radec::kId, star_radec_texts),
    texts(sun_travel::kId, sun_travel_texts), {-1, nullptr, 0},
};

} // namespace kelvo::kl
