/* Function IDs and error codes of the solar-system models and their series. */
#ifndef KL_SERIES_IDS_H
#define KL_SERIES_IDS_H

namespace kelvo::kl {

namespace roraz { // KL_Roraz
inline constexpr long kId = 42;
enum Code : long { kNotTdb, kNotMjd2000, kSeriesFailed, kLockFailed, kCount };
} // namespace roraz

namespace sun_posvel { // KL_Sun_PosVel
inline constexpr long kId = 43;
enum Code : long { kInternal1, kInternal2, kRorazFailed, kChangeFailed, kLockFailed, kCount };
} // namespace sun_posvel

namespace moon_posvel { // KL_Moon_PosVel
inline constexpr long kId = 44;
enum Code : long { kNotTdb, kNotMjd2000, kLockFailed, kCount };
} // namespace moon_posvel

namespace planets { // KL_Planets
inline constexpr long kId = 45;
enum Code : long {
    kInternal1,
    kInternal2,
    kWrongPlanet,
    kDegradedAccuracy,
    kNoConvergence,
    kSeriesFailed,
    kLockFailed,
    kCount
};
} // namespace planets

namespace star { // KL_Star
inline constexpr long kId = 49;
enum Code : long {
    kRorazFailed,
    kChangeFailed,
    kInternal3,
    kInternal4,
    kAberration,
    kLockFailed,
    kCount
};
} // namespace star

namespace sla_evp { // KL_SlaEvp
inline constexpr long kId = 50;
enum Code : long { kNotElliptic, kCount };
} // namespace sla_evp

namespace sla_dmoon { // KL_SlaDmoon
inline constexpr long kId = 51;
enum Code : long { kCount };
} // namespace sla_dmoon

namespace sla_planet { // KL_SlaPlanet
inline constexpr long kId = 52;
enum Code : long { kNotElliptic, kCount };
} // namespace sla_planet

namespace sla_prec { // KL_SlaPrec
inline constexpr long kId = 53;
enum Code : long { kCount };
} // namespace sla_prec

namespace sla_deuler { // KL_SlaDeuler
inline constexpr long kId = 54;
enum Code : long { kCount };
} // namespace sla_deuler

namespace sun_travel_time { // KL_Sun_PosVel_Sun_Travel_Time
inline constexpr long kId = 165;
enum Code : long { kSatChangeFailed, kNotTdb, kSunFailed, kCount };
} // namespace sun_travel_time

} // namespace kelvo::kl

#endif
