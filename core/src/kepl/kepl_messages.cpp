/* Message texts of the Keplerian-element functions of the KELVO_LIB module. */
#include "error/kl_err_tables.h"
#include "kepl/kepl_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::kReal;
using err::MsgEntry;
using err::texts;

namespace {

// Each row holds a severity, the kind of value stored with the message, the text and the code
// constant. Severity -1 goes with KL_E texts and 1 with KL_W texts, and callers rely on the sign:
// kl_kepl_to_cart treats st < 0 from mean_to_osc as a failure and st > 0 as a warning. A kReal row
// takes a double, which the %lf in this text prints.
constexpr MsgEntry kepler_texts[] = {
    {-1, kNone, KL_E("KL_Kepler") "input eccentricity < 0", kepler::kEccNegative},
    {-1, kNone, KL_E("KL_Kepler") "input eccentricity >= 1", kepler::kEccNotElliptic},
    {1, kReal, KL_W("KL_Kepler") "iteration not converged (%lf)", kepler::kNoConvergence},
};
// Stops the build when a code is added without its text, or a text without its code. Only the
// counts are compared, so a repeated code or a row under the wrong constant still passes.
static_assert(std::size(kepler_texts) == kepler::kCount);

// A zero radius has its reason here, while the KL_Kep_Car table has a separate code, kJ2AccFailed,
// that names only the function called.
constexpr MsgEntry j2_acc_texts[] = {
    {-1, kNone, KL_E("KL_J2_Acc") "orbit radius = 0", j2_acc::kZeroRadius},
};
static_assert(std::size(j2_acc_texts) == j2_acc::kCount);

// The convergence warning is kReal and prints its value, unlike the Kepler warning of
// KL_Mean_to_osc, which is stored without one.
constexpr MsgEntry kep_car_texts[] = {
    {-1, kNone, KL_E("KL_Kep_Car") "input semi-major axis <= 0", kep_car::kSmaNotPositive},
    {-1, kNone, KL_E("KL_Kep_Car") "input eccentricity < 0", kep_car::kEccNegative},
    {-1, kNone, KL_E("KL_Kep_Car") "input eccentricity >= 1", kep_car::kEccNotElliptic},
    {-1, kNone, KL_E("KL_Kep_Car") "Internal Error: Square root of a negative number",
     kep_car::kNegativeRoot},
    {-1, kNone, KL_E("KL_Kep_Car") "Internal Error: Error in calling KL_J2_Acc",
     kep_car::kJ2AccFailed},
    {1, kReal, KL_W("KL_Kep_Car") "iteration not converged (%lf)", kep_car::kKeplerNotConverged},
};
static_assert(std::size(kep_car_texts) == kep_car::kCount);

// The last two rows are warnings, not errors: a circular or equatorial orbit still has elements,
// though some of its angles are not defined by the geometry.
constexpr MsgEntry car_kep_texts[] = {
    {-1, kNone, KL_E("KL_Car_Kep") "Roraz's Mu < 0", car_kep::kMuNegative},
    {-1, kNone, KL_E("KL_Car_Kep") "orbit radius = 0", car_kep::kZeroRadius},
    {-1, kNone, KL_E("KL_Car_Kep") "orbit velocity = 0", car_kep::kZeroSpeed},
    {-1, kNone, KL_E("KL_Car_Kep") "semi-major axis undefined", car_kep::kSmaUndefined},
    {-1, kNone, KL_E("KL_Car_Kep") "Internal Error: Square root of a negative number",
     car_kep::kNegativeRoot},
    {1, kNone, KL_W("KL_Car_Kep") "eccentricity = 0", car_kep::kCircular},
    {1, kNone, KL_W("KL_Car_Kep") "inclination = 0 or 180 deg", car_kep::kEquatorial},
};
static_assert(std::size(car_kep_texts) == car_kep::kCount);

// The limits behind these texts are set in mean_to_osc with a margin of 1e-15. An input e of
// exactly 0 gets kMeanEccTooSmall, because short_period divides by e, and an e of exactly 1 gets
// kMeanEccNotElliptic. The output rows apply to the set after the corrections are added, so valid
// mean elements can still end in one of them. After the Kepler warning the function goes on with
// the last anomaly it was given.
constexpr MsgEntry mean_to_osc_texts[] = {
    {-1, kNone, KL_E("KL_Mean_to_osc") "Input mean semi-major axis <= 0",
     mean_to_osc::kMeanSmaNotPositive},
    {-1, kNone, KL_E("KL_Mean_to_osc") "Input mean eccentricity < 0",
     mean_to_osc::kMeanEccTooSmall},
    {-1, kNone, KL_E("KL_Mean_to_osc") "Input mean eccentricity > 1",
     mean_to_osc::kMeanEccNotElliptic},
    {-1, kNone, KL_E("KL_Mean_to_osc") "Output osculating semi-major axis <= 0",
     mean_to_osc::kOscSmaNotPositive},
    {-1, kNone, KL_E("KL_Mean_to_osc") "Output osculating eccentricity < 0",
     mean_to_osc::kOscEccTooSmall},
    {-1, kNone, KL_E("KL_Mean_to_osc") "Output osculating eccentricity > 1",
     mean_to_osc::kOscEccNotElliptic},
    {1, kNone, KL_W("KL_Mean_to_osc") "Kepler's equations not converged",
     mean_to_osc::kKeplerNotConverged},
};
static_assert(std::size(mean_to_osc_texts) == mean_to_osc::kCount);

// The input and output rows stand for separate checks, before and after the iteration.
// kMeanToOscFailed replaces whichever code mean_to_osc gave, since that one goes to a local error
// record. kNotConverged is stored when 100 passes end without two successive mean estimates
// agreeing; the last estimate is still checked and returned.
constexpr MsgEntry osc_to_mean_texts[] = {
    {-1, kNone, KL_E("KL_Osc_to_mean") "Input osculating semi-major axis <= 0",
     osc_to_mean::kOscSmaNotPositive},
    {-1, kNone, KL_E("KL_Osc_to_mean") "Input osculating eccentricity < 0",
     osc_to_mean::kOscEccNegative},
    {-1, kNone, KL_E("KL_Osc_to_mean") "Input osculating eccentricity > 1",
     osc_to_mean::kOscEccNotElliptic},
    {-1, kNone, KL_E("KL_Osc_to_mean") "Internal Error: Error in calling KL_Mean_to_osc",
     osc_to_mean::kMeanToOscFailed},
    {-1, kNone, KL_E("KL_Osc_to_mean") "Output mean semi-major axis <= 0",
     osc_to_mean::kMeanSmaNotPositive},
    {-1, kNone, KL_E("KL_Osc_to_mean") "Output mean eccentricity < 0",
     osc_to_mean::kMeanEccNegative},
    {-1, kNone, KL_E("KL_Osc_to_mean") "Output mean eccentricity > 1",
     osc_to_mean::kMeanEccNotElliptic},
    {1, kNone, KL_W("KL_Osc_to_mean") "Internal Warning: Warning in calling KL_Mean_to_osc",
     osc_to_mean::kMeanToOscWarning},
    {1, kNone, KL_W("KL_Osc_to_mean") "Kepler's equations not converged",
     osc_to_mean::kNotConverged},
};
static_assert(std::size(osc_to_mean_texts) == osc_to_mean::kCount);

/* Code 6 carries the value that KL_Kepler reported; the text does not print it. */
constexpr MsgEntry kepl_to_cart_texts[] = {
    {-1, kNone, KL_E("kl_kepl_to_cart") "Input semi-major axis <= 0",
     kepl_to_cart::kSmaNotPositive},
    {-1, kNone, KL_E("kl_kepl_to_cart") "Input eccentricity < 0", kepl_to_cart::kEccNegative},
    {-1, kNone, KL_E("kl_kepl_to_cart") "Input eccentricity > 1", kepl_to_cart::kEccNotElliptic},
    {-1, kNone, KL_E("kl_kepl_to_cart") "Internal Error: Error in calling KL_Mean_to_osc",
     kepl_to_cart::kMeanToOscFailed},
    {-1, kNone, KL_E("kl_kepl_to_cart") "Internal computation error #1",
     kepl_to_cart::kNegativeRoot},
    {1, kNone, KL_W("kl_kepl_to_cart") "Internal Warning: Warning in calling KL_Mean_to_osc",
     kepl_to_cart::kMeanToOscWarning},
    {1, kReal, KL_W("kl_kepl_to_cart") "Kepler's equations not converged",
     kepl_to_cart::kKeplerNotConverged},
};
// Counted from 0, the kReal row is number 6, the code named above. kNegativeRoot also serves null
// pointers and non-finite angles, which have no code of their own.
static_assert(std::size(kepl_to_cart_texts) == kepl_to_cart::kCount);

// Some codes cover more than their text says: kl_cart_to_kepl also gives kZeroRadius for a null or
// non-finite position, kZeroSpeed for such a velocity, and kNegativeRoot for a null mode or
// element array. The three warnings can occur in one call, and the returned status is then that of
// the last one stored.
constexpr MsgEntry cart_to_kepl_texts[] = {
    {-1, kNone, KL_E("kl_cart_to_kepl") "Roraz's Mu < 0", cart_to_kepl::kMuNegative},
    {-1, kNone, KL_E("kl_cart_to_kepl") "Input orbit radius = 0", cart_to_kepl::kZeroRadius},
    {-1, kNone, KL_E("kl_cart_to_kepl") "Input orbit velocity = 0", cart_to_kepl::kZeroSpeed},
    {-1, kNone, KL_E("kl_cart_to_kepl") "Semi-major axis undefined", cart_to_kepl::kSmaUndefined},
    {-1, kNone, KL_E("kl_cart_to_kepl") "Semi-major axis < 0", cart_to_kepl::kSmaNegative},
    {-1, kNone, KL_E("kl_cart_to_kepl") "Internal computation error #1",
     cart_to_kepl::kNegativeRoot},
    {-1, kNone, KL_E("kl_cart_to_kepl") "Internal Error: Error in calling KL_Osc_to_mean",
     cart_to_kepl::kOscToMeanFailed},
    {1, kNone, KL_W("kl_cart_to_kepl") "Inclination = 0 or 180 deg", cart_to_kepl::kEquatorial},
    {1, kNone, KL_W("kl_cart_to_kepl") "Eccentricity = 0", cart_to_kepl::kCircular},
    {1, kNone, KL_W("kl_cart_to_kepl") "Internal Warning: Warning in calling KL_Osc_to_mean",
     cart_to_kepl::kOscToMeanWarning},
};
static_assert(std::size(cart_to_kepl_texts) == cart_to_kepl::kCount);

// Every row is an error without a value, so this table offers no warning code.
constexpr MsgEntry position_on_orbit_texts[] = {
    {-1, kNone, KL_E("kl_position_on_orbit") "Angle type is not valid",
     position_on_orbit::kBadAngleType},
    {-1, kNone, KL_E("kl_position_on_orbit") "Error occured during call to kl_change_cart_cs",
     position_on_orbit::kFrameChangeFailed},
    {-1, kNone, KL_E("kl_position_on_orbit") "Error occured during call to KL_True_Lat",
     position_on_orbit::kTrueLatFailed},
    {-1, kNone, KL_E("kl_position_on_orbit") "Position and velocity are parallel",
     position_on_orbit::kParallel},
    {-1, kNone, KL_E("kl_position_on_orbit") "Orbit is equatorial", position_on_orbit::kEquatorial},
};
static_assert(std::size(position_on_orbit_texts) == position_on_orbit::kCount);

} // namespace

// Ties each function id to its table. The assertions above do not check this list, so a new table
// must also be entered here, before the closing row with id -1 and no texts.
const err::FuncTexts kl_texts_kepl[] = {
    texts(kepler::kId, kepler_texts),
    texts(j2_acc::kId, j2_acc_texts),
    texts(kep_car::kId, kep_car_texts),
    texts(car_kep::kId, car_kep_texts),
    texts(mean_to_osc::kId, mean_to_osc_texts),
    texts(osc_to_mean::kId, osc_to_mean_texts),
    texts(kepl_to_cart::kId, kepl_to_cart_texts),
    texts(cart_to_kepl::kId, cart_to_kepl_texts),
    texts(position_on_orbit::kId, position_on_orbit_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
