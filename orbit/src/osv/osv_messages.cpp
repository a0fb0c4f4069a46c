/* Message texts of the state-vector entry points and the propagation dispatch. */
#include "error/ko_err_tables.h"
#include "osv/osv_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Holds the texts behind the numeric codes of the state-vector check, the state computation and
// the propagation routines, one table per routine. Each row pairs a code with a severity, -1 in
// the ERROR texts and 1 in the WARNING texts, and with a string that names the routine. The tables
// are private to this unit; the list at the end ties each one to its function id and is the way in
// from outside.
constexpr MsgEntry osv_check_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Error transforming to TOD frame.",
     osv_check::kTodTransform},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Orbit radius = 0", osv_check::kZeroRadius},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Orbit velocity = 0",
     osv_check::kZeroVelocity},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Orbit semi-major axis undefined",
     osv_check::kSmaUndefined},
    {1, kNone, "KELVO_ORBIT >>> WARNING in ko_osv_check: Inclination = 0 or 180 deg",
     osv_check::kEquatorial},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Error getting satellite information",
     osv_check::kSatInfo},
    {-1, kNone, "KELVO_ORBIT >>> ERROR in ko_osv_check: Loose tolerances are not met",
     osv_check::kLooseTolerance},
    {1, kNone, "KELVO_ORBIT >>> WARNING in ko_osv_check: Tight tolerances are not met",
     osv_check::kTightTolerance},
};
// Compares the number of rows with the enumerator that closes the code list, so a code added
// without a text stops the build: with the eight rows above, kCount must be 8. Only the count is
// compared, so the order of the rows and the code in each must be kept right by hand.
static_assert(std::size(osv_check_texts) == osv_check::kCount);

// A macro, because adjacent string literals join at compile time: KO_E_OC "Error code 0" becomes
// one constant text, which a named constant could not do.
#define KO_E_OC "KELVO_ORBIT >>> ERROR in ko_osv_compute: "
#define KO_W_OC "KELVO_ORBIT >>> WARNING in ko_osv_compute: "
// Four of the nine rows are warnings. The prefix changes only the text, so a row with KO_W_OC must
// also carry severity 1.
constexpr MsgEntry osv_compute_texts[] = {
    {-1, kNone, KO_E_OC "Error code 0", osv_compute::kUnused0},
    {-1, kNone, KO_E_OC "The internal data were not initialized", osv_compute::kNotInit},
    {-1, kNone, KO_E_OC "Could not propagate the state vector", osv_compute::kPropagation},
    {-1, kNone, KO_E_OC "Could not interpolate the state vector", osv_compute::kInterpolation},
    {1, kNone, KO_W_OC "Warnings during the propagation", osv_compute::kPropagWarning},
    {1, kNone, KO_W_OC "Warnings during the interpolation", osv_compute::kInterpolWarning},
    {-1, kNone,
     KO_E_OC "Neither propagation nor interpolation can be performed with USER OSV LIST orbit "
             "initialization",
     osv_compute::kUserOsvList},
    {1, kNone, KO_W_OC "Warnings during TLE propagated for more than one day.",
     osv_compute::kTleOverOneDay},
    {1, kNone, KO_W_OC "Warnings during the acceleration computation", osv_compute::kAcceleration},
};
static_assert(std::size(osv_compute_texts) == osv_compute::kCount);

// Named apart from the pair above, since both pairs stay defined to the end of the unit.
#define KO_E_PR "KELVO_ORBIT >>> ERROR in ko_propag: "
#define KO_W_PR "KELVO_ORBIT >>> WARNING in ko_propag: "
constexpr MsgEntry propag_texts[] = {
    {-1, kNone, KO_E_PR "Wrong input flag", propag::kWrongInput},
    {-1, kNone, KO_E_PR "The internal data were not initialized", propag::kNotInit},
    {-1, kNone, KO_E_PR "An error ocurred in the Mean Keplerian OSV routine", propag::kMeanKepler},
    {-1, kNone, KO_E_PR "An error ocurred in the TLE propagation routine", propag::kTle},
    {-1, kNone, KO_E_PR "An error ocurred in the Precise propagation routine", propag::kPrecise},
    {1, kNone, KO_W_PR "Warning were raised during the propagation.", propag::kWarnings},
    {1, kNone, KO_W_PR "Warnings during TLE propagated for more than one day.",
     propag::kTleOverOneDay},
};
static_assert(std::size(propag_texts) == propag::kCount);

#define KO_E_PM "KELVO_ORBIT >>> ERROR in KO_propag_MKO: "
// The last row spells out its prefix because KO_E_PM would call the warning an ERROR.
constexpr MsgEntry propag_mko_texts[] = {
    {-1, kNone, KO_E_PM "Could not perform a time transformation", propag_mko::kTimeTransformation},
    {-1, kNone, KO_E_PM "Time out of range", propag_mko::kTimeRange},
    {-1, kNone, KO_E_PM "Propagation out of validity times", propag_mko::kOutOfValidity},
    {-1, kNone, KO_E_PM "Could not perform propagation", propag_mko::kPropagation},
    {-1, kNone, KO_E_PM "Could not re-initialize propagation", propag_mko::kReinit},
    {1, kNone,
     "KELVO_ORBIT >>> WARNING in KO_propag_MKO: Warnings have been raised while re-initializing "
     "the propagation",
     propag_mko::kReinitWarnings},
};
static_assert(std::size(propag_mko_texts) == propag_mko::kCount);

constexpr MsgEntry double_propagation_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Double_propagation: Could not perform propagation",
     double_propagation::kPropagation},
};
static_assert(std::size(double_propagation_texts) == double_propagation::kCount);

} // namespace

// The row with id -1 and no table ends the list, so a new table goes above it. The tables have
// static storage, so a pointer to one stays valid for the whole program.
const err::FuncTexts ko_texts_osv[] = {
    texts(osv_check::kId, osv_check_texts),
    texts(osv_compute::kId, osv_compute_texts),
    texts(propag::kId, propag_texts),
    texts(propag_mko::kId, propag_mko_texts),
    texts(double_propagation::kId, double_propagation_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
