/* Function IDs and error codes of the public Sun, Moon, planet and star
 * functions and of the light-time Sun in the Roraz-fixed frame. */
#ifndef KL_CELESTIAL_IDS_H
#define KL_CELESTIAL_IDS_H

namespace kelvo::kl {

namespace sun_public { // kl_sun
inline constexpr long kId = 140;
enum Code : long {
    kWrongTimeRef = 0,
    kDateOutOfRange = 1,
    kTimeNotInit = 2,
    kModelFailed = 3,
    kTdbFailed = 4, /* kept in the table; the TDB time cannot fail */
    kConversionFailed = 5,
    kChangeFailed = 6,
    kCount
};
} // namespace sun_public

namespace moon_public { // kl_moon
inline constexpr long kId = 141;
using namespace sun_public;
} // namespace moon_public

namespace sun_travel { // KL_Sun_travel_time
inline constexpr long kId = 166;
using namespace sun_public;
} // namespace sun_travel

namespace planet_public { // kl_planet
inline constexpr long kId = 142;
enum Code : long {
    kWrongTimeRef = 0,
    kDateOutOfRange = 1,
    kTimeNotInit = 2,
    kWrongPlanet = 3,
    kTdbFailed = 4, /* kept in the table; the TDB time cannot fail */
    kConversionFailed = 5,
    kChangeFailed = 6,
    kNoConvergence = 7,
    kCount
};
} // namespace planet_public

namespace star_radec { // kl_star_radec
inline constexpr long kId = 143;
enum Code : long {
    kWrongTimeRef = 0,
    kDateOutOfRange = 1,
    kTimeNotInit = 2,
    kStarFailed = 3,
    kPointingFailed = 4,
    kTdbFailed = 5, /* kept in the table; the TDB time cannot fail */
    kPointingWarning = 6,
    kCount
};
} // namespace star_radec

} // namespace kelvo::kl

#endif
