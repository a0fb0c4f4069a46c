/* Message texts of the solar-system models and their series (KELVO_LIB). */
#include "error/kl_err_tables.h"
#include "series/series_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Each row gives a severity, kNone, the text and the code it belongs to. The severity is -1 in the
// KL_E rows and 1 in the KL_W rows, so the sign and the macro must be changed together.
constexpr MsgEntry roraz_texts[] = {
    {-1, kNone, KL_E("KL_Roraz") "Input Time Reference is not TDB", roraz::kNotTdb},
    {-1, kNone, KL_E("KL_Roraz") "Input Time Format is not MJD2000", roraz::kNotMjd2000},
    {-1, kNone, KL_E("KL_Roraz") "Internal computation error # 1", roraz::kSeriesFailed},
    {-1, kNone, KL_E("KL_Roraz") "Could not lock other threads", roraz::kLockFailed},
};
// kCount closes an enum that starts at 0, so it equals the number of codes, here 4. A code added
// without its row stops the build; a duplicated or swapped code does not.
static_assert(std::size(roraz_texts) == roraz::kCount);

// The number in a text is the code plus one: kRorazFailed is 2 and reads # 3. A time that is not
// TDB or not MJD2000 also ends up there, because KL_Roraz refuses it.
constexpr MsgEntry sun_posvel_texts[] = {
    {-1, kNone, KL_E("KL_Sun_PosVel") "Internal computation error # 1", sun_posvel::kInternal1},
    {-1, kNone, KL_E("KL_Sun_PosVel") "Internal computation error # 2", sun_posvel::kInternal2},
    {-1, kNone, KL_E("KL_Sun_PosVel") "Internal computation error # 3", sun_posvel::kRorazFailed},
    {-1, kNone, KL_E("KL_Sun_PosVel") "Internal computation error # 4", sun_posvel::kChangeFailed},
    {-1, kNone, KL_E("KL_Sun_PosVel") "Could not lock other threads", sun_posvel::kLockFailed},
};
static_assert(std::size(sun_posvel_texts) == sun_posvel::kCount);

// KL_Moon_PosVel tests the scale before the format, so a time wrong in both gives # 1.
constexpr MsgEntry moon_posvel_texts[] = {
    {-1, kNone, KL_E("KL_Moon_PosVel") "Internal computation error # 1", moon_posvel::kNotTdb},
    {-1, kNone, KL_E("KL_Moon_PosVel") "Internal computation error # 2", moon_posvel::kNotMjd2000},
    {-1, kNone, KL_E("KL_Moon_PosVel") "Could not lock other threads", moon_posvel::kLockFailed},
};
static_assert(std::size(moon_posvel_texts) == moon_posvel::kCount);

// Errors and warnings are numbered apart, so a text's number does not follow from its code:
// kSeriesFailed is 5 but reads # 3. With either warning the planet state has already been written.
constexpr MsgEntry planets_texts[] = {
    {-1, kNone, KL_E("KL_Planets") "Internal computation error # 1", planets::kInternal1},
    {-1, kNone, KL_E("KL_Planets") "Internal computation error # 2", planets::kInternal2},
    {-1, kNone, KL_E("KL_Planets") "Wrong selected planet on input (not allowed)",
     planets::kWrongPlanet},
    {1, kNone,
     KL_W("KL_Planets") "Degraded position and velocity vectors accuracy (UTC on input outside "
                        "recommended interval",
     planets::kDegradedAccuracy},
    {1, kNone, KL_W("KL_Planets") "Internal computation warning # 1", planets::kNoConvergence},
    {-1, kNone, KL_E("KL_Planets") "Internal computation error # 3", planets::kSeriesFailed},
    {-1, kNone, KL_E("KL_Planets") "Could not lock other threads", planets::kLockFailed},
};
static_assert(std::size(planets_texts) == planets::kCount);

// KL_Star sets the scale to TDB in its own copy of the time, so # 1 points to the time format or
// the series, not to the scale.
constexpr MsgEntry star_texts[] = {
    {-1, kNone, KL_E("KL_Star") "Internal computation error # 1", star::kRorazFailed},
    {-1, kNone, KL_E("KL_Star") "Internal computation error # 2", star::kChangeFailed},
    {-1, kNone, KL_E("KL_Star") "Internal computation error # 3", star::kInternal3},
    {-1, kNone, KL_E("KL_Star") "Internal computation error # 4", star::kInternal4},
    {-1, kNone, KL_E("KL_Star") "Internal computation error # 5", star::kAberration},
    {-1, kNone, KL_E("KL_Star") "Could not lock other threads", star::kLockFailed},
};
static_assert(std::size(star_texts) == star::kCount);

constexpr MsgEntry sla_evp_texts[] = {
    {-1, kNone, KL_E("KL_SlaEvp") "Internal computation error # 1", sla_evp::kNotElliptic},
};
static_assert(std::size(sla_evp_texts) == sla_evp::kCount);

// The iteration and accuracy outcomes come back through jstat and have their rows under
// KL_Planets, so a single row is enough here.
constexpr MsgEntry sla_planet_texts[] = {
    {-1, kNone, KL_E("KL_SlaPlanet") "Internal computation error # 1", sla_planet::kNotElliptic},
};
static_assert(std::size(sla_planet_texts) == sla_planet::kCount);

// The satellite state is converted before the scale is checked, so a failed conversion hides a
// wrong scale. kSunFailed covers both light-time passes.
constexpr MsgEntry sun_travel_time_texts[] = {
    {-1, kNone, KL_E("KL_Sun_PosVel_Sun_Travel_Time") "Error in satellite state vector conversion.",
     sun_travel_time::kSatChangeFailed},
    {-1, kNone,
     KL_E("KL_Sun_PosVel_Sun_Travel_Time") "Wrong input time reference. Only TDB allowed.",
     sun_travel_time::kNotTdb},
    {-1, kNone, KL_E("KL_Sun_PosVel_Sun_Travel_Time") "Error calling KL_Sun_PosVel.",
     sun_travel_time::kSunFailed},
};
// The assertions do not cover kl_texts_series: a new table also needs its own line there, ahead of
// the closing -1 entry.
static_assert(std::size(sun_travel_time_texts) == sun_travel_time::kCount);

} // namespace

/* KL_SlaDmoon, KL_SlaPrec and KL_SlaDeuler have no codes and so no texts. */
const err::FuncTexts kl_texts_series[] = {
    texts(roraz::kId, roraz_texts),
    texts(sun_posvel::kId, sun_posvel_texts),
    texts(moon_posvel::kId, moon_posvel_texts),
    texts(planets::kId, planets_texts),
    texts(star::kId, star_texts),
    texts(sla_evp::kId, sla_evp_texts),
    texts(sla_planet::kId, sla_planet_texts),
    texts(sun_travel_time::kId, sun_travel_time_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
