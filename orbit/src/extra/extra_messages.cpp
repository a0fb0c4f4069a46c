/* Message texts of the extra results of a state vector. Codes that no
 * function stores carry the error machinery's own form; the Moon worker and
 * the inertial slot filler word theirs as their siblings do. */
#include "error/ko_err_tables.h"
#include "extra/extra_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Holds the error wording for the functions that compute extra results, one constant table per
// function, with each row tying a text to one of that function's codes. A compile-time check after
// each table compares its number of rows with the function's code count. The array at the end
// joins each table to its function id, which makes the texts findable by id and code. Adding a
// code therefore means touching the id header and the table here, and adding a function also means
// a new row in the final array.
constexpr MsgEntry osv_extra_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_compute_extra: Error code 0", osv_extra::kUnused0},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in ko_osv_compute_extra: The internal data were not initialized",
     osv_extra::kNotInit},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in ko_osv_compute_extra: Could not propagate the state vector",
     osv_extra::kPropagation},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in ko_osv_compute_extra: Could not interpolate the state vector",
     osv_extra::kInterpolation},
};
// This compares row counts only. A code added without a text stops the build, but two rows with
// the same code or with swapped texts would still compile.
static_assert(std::size(osv_extra_texts) == osv_extra::kCount);

// KO_propag_extra stores kExtra for a rejected mask, a failed state group and failed node timing
// alike. The last two rows both come from a failed KO_EXTRA_Add_MKE, and the code that function
// stored decides between them.
constexpr MsgEntry propag_extra_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_propag_extra: The internal data were not initialized",
     propag_extra::kNotInit},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_propag_extra: Could not calculate extra results",
     propag_extra::kExtra},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_propag_extra: Error code 2", propag_extra::kUnused2},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_propag_extra: Error changing coordinate system",
     propag_extra::kChangeCs},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_propag_extra: Error calculating keplerian elements",
     propag_extra::kKeplerian},
};
static_assert(std::size(propag_extra_texts) == propag_extra::kCount);

// Both sides decode the mask into a local error record and report a failure as their own kExtra,
// so this text does not reach the record they were handed.
constexpr MsgEntry extra_choice_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Orbit_EXTRA_Choice: The choice_flag is incorrect",
     extra_choice::kWrongMask},
};
static_assert(std::size(extra_choice_texts) == extra_choice::kCount);

// The interpolation side calls this worker directly, while the propagation side goes through
// KO_EXTRA_Add_Geo, which adds a code of its own.
constexpr MsgEntry extra_geo_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Geo: Could not calculate the geolocation results",
     extra_geo::kGeolocation},
};
static_assert(std::size(extra_geo_texts) == extra_geo::kCount);

constexpr MsgEntry extra_fixed_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Roraz_fixed: Could not calculate the Roraz fixed results",
     extra_fixed::kGroundTrack},
};
static_assert(std::size(extra_fixed_texts) == extra_fixed::kCount);

// kSun covers every failure of the Sun worker except one: kTangentPoint is stored when the tangent
// point search fails for a reason other than a line through the centre. A line through or near the
// centre stores neither, because the ellipsoid test settles the shadow.
constexpr MsgEntry extra_sun_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_EXTRA_Sun: Could not calculate the Sun results",
     extra_sun::kSun},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Sun: Tangent point between satellite and Sun not defined",
     extra_sun::kTangentPoint},
};
static_assert(std::size(extra_sun_texts) == extra_sun::kCount);

// One code stands for the whole chain: satellite conversion, TDB, lunar position, frame change and
// right ascension.
constexpr MsgEntry extra_moon_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_EXTRA_Moon: Could not calculate the Moon results",
     extra_moon::kMoon},
};
static_assert(std::size(extra_moon_texts) == extra_moon::kCount);

// Adjacent literals are joined into one string, so the space before the closing quote is what
// separates the words in the message.
constexpr MsgEntry extra_inertial_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Inertial_aux: Could not calculate the osculating keplerian "
     "elements",
     extra_inertial::kInertial},
};
static_assert(std::size(extra_inertial_texts) == extra_inertial::kCount);

// kWrongId is stored when the orbit record is absent or its time id is not initialised, and kTime
// when the state's time cannot be brought to UT1. kExtra covers the mask, the state groups and the
// node lookup.
constexpr MsgEntry interpol_extra_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_interpol_extra: Interpol Id. was not initialized",
     interpol_extra::kNotInit},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_interpol_extra: Wrong input Interpol Id.",
     interpol_extra::kWrongId},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in ko_interpol_extra: Could not perform a time transformation",
     interpol_extra::kTime},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_interpol_extra: Could not calculate extra results",
     interpol_extra::kExtra},
};
static_assert(std::size(interpol_extra_texts) == interpol_extra::kCount);

// kNoAnx also covers an orbit id that carries no list of nodes, not just an orbit number absent
// from the list.
constexpr MsgEntry interpol_extra_mko_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_Interpol_EXTRA_mko: Cannot calculate the ANX information for "
     "this time",
     interpol_extra_mko::kNoAnx},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Interpol_EXTRA_mko: Cannot transform from UT1 to UTC",
     interpol_extra_mko::kToUtc},
};
static_assert(std::size(interpol_extra_mko_texts) == interpol_extra_mko::kCount);

// This and the four tables after it serve the slot fillers, which store their single kWorker code
// when the wrapped worker returns a negative status.
constexpr MsgEntry add_geo_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Add_Geo: Internal error: Error calling KO_EXTRA_Geo()",
     add_geo::kWorker},
};
static_assert(std::size(add_geo_texts) == add_geo::kCount);

constexpr MsgEntry add_fixed_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Add_Roraz_fixed: Internal error: Error calling "
     "KO_EXTRA_Roraz_fixed()",
     add_fixed::kWorker},
};
static_assert(std::size(add_fixed_texts) == add_fixed::kCount);

constexpr MsgEntry add_sun_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Add_Sun: Internal error: Error calling KO_EXTRA_Sun()",
     add_sun::kWorker},
};
static_assert(std::size(add_sun_texts) == add_sun::kCount);

constexpr MsgEntry add_moon_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Add_Moon: Internal error: Error calling KO_EXTRA_Moon()",
     add_moon::kWorker},
};
static_assert(std::size(add_moon_texts) == add_moon::kCount);

constexpr MsgEntry add_inertial_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Add_Inertial_aux: Internal error: Error calling "
     "KO_EXTRA_Inertial_aux()",
     add_inertial::kWorker},
};
static_assert(std::size(add_inertial_texts) == add_inertial::kCount);

// kOrbitInfo can arise only for the precise model, when the caches miss and the orbit information
// fails too. kTime can come from the mean-Keplerian or the precise branch.
constexpr MsgEntry add_anx_timing_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Add_ANX_timing: Internal error: Error calling "
     "ko_orbit_info()",
     add_anx_timing::kOrbitInfo},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Add_ANX_timing: Internal error: Error calling "
     "kl_time_processing_to_processing()",
     add_anx_timing::kTime},
};
static_assert(std::size(add_anx_timing_texts) == add_anx_timing::kCount);

// KO_propag_extra looks for kChangeCs by this function's id and reports any other failure as a
// Keplerian one, so a further code added here would be reported as kKeplerian.
constexpr MsgEntry add_mke_texts[] = {
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Add_MKE: Internal error: Error calling kl_change_cart_cs()",
     add_mke::kChangeCs},
    {-1, kNone,
     "KELVO_ORBIT >>> ERROR in KO_EXTRA_Add_MKE: Internal error: Error calling kl_cart_to_kepl()",
     add_mke::kKeplerian},
};
static_assert(std::size(add_mke_texts) == add_mke::kCount);

} // namespace

// The row with id -1 and no table marks the end, so a new function's row belongs before it. A
// table that is defined above but not listed here would not be reachable through this array.
const err::FuncTexts ko_texts_extra[] = {
    texts(osv_extra::kId, osv_extra_texts),
    texts(propag_extra::kId, propag_extra_texts),
    texts(extra_choice::kId, extra_choice_texts),
    texts(extra_geo::kId, extra_geo_texts),
    texts(extra_fixed::kId, extra_fixed_texts),
    texts(extra_sun::kId, extra_sun_texts),
    texts(extra_moon::kId, extra_moon_texts),
    texts(extra_inertial::kId, extra_inertial_texts),
    texts(interpol_extra::kId, interpol_extra_texts),
    texts(interpol_extra_mko::kId, interpol_extra_mko_texts),
    texts(add_geo::kId, add_geo_texts),
    texts(add_fixed::kId, add_fixed_texts),
    texts(add_sun::kId, add_sun_texts),
    texts(add_moon::kId, add_moon_texts),
    texts(add_inertial::kId, add_inertial_texts),
    texts(add_anx_timing::kId, add_anx_timing_texts),
    texts(add_mke::kId, add_mke_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
