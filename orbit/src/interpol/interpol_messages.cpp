/* Message texts of the interpolation id and the ANX search over lists of state
 * vectors, KELVO_ORBIT module. */
#include "error/ko_err_tables.h"
#include "interpol/interpol_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// The pieces are joined by literal concatenation, so fn must be a string literal.
// KO_E("KO_Interpol") "Wrong time requested." becomes "KELVO_ORBIT >>> ERROR in KO_Interpol: Wrong
// time requested."
#define KO_E(fn) "KELVO_ORBIT >>> ERROR in " fn ": "
#define KO_W(fn) "KELVO_ORBIT >>> WARNING in " fn ": "

namespace ii = interpol_init;

// A row starts with -1 for an error or +1 for a warning and ends with its code. In this and the
// following tables the rows stand in the order of the enum.
constexpr MsgEntry interpol_init_texts[] = {
    {-1, kNone, KO_E("KO_Interpol_init") "Memory allocation error.", ii::kMemory},
    {-1, kNone, KO_E("KO_Interpol_init") "Orbit Id. is not initialized.", ii::kOrbitNotInit},
    {-1, kNone, KO_E("KO_Interpol_init") "Wrong input orbit Id.", ii::kWrongOrbit},
    {-1, kNone, KO_E("KO_Interpol_init") "Interpol Id is already initialized.", ii::kAlreadyInit},
    {-1, kNone, KO_E("KO_Interpol_init") "Problem calculating the Roraz Kelvo acceleration.",
     ii::kAcceleration},
    {-1, kNone, KO_E("KO_Interpol_init") "Error changing time format or reference",
     ii::kTimeConversion},
};
// Fails the build when a code is added before kCount without its text. Only the number of rows is
// compared, so a swapped or repeated code would pass.
static_assert(std::size(interpol_init_texts) == ii::kCount);

namespace ip = interpol;

// The acceleration problem is a warning here, while the same problem in KO_Interpol_init above is
// an error.
constexpr MsgEntry interpol_texts[] = {
    {-1, kNone, KO_E("ko_interpol") "Wrong input flag", ip::kWrongFlag},
    {-1, kNone, KO_E("ko_interpol") "Error changing time format or reference", ip::kTimeConversion},
    {-1, kNone, KO_E("ko_interpol") "Input time is out of range.", ip::kTimeOutOfRange},
    {-1, kNone, KO_E("ko_interpol") "The data base has not been previously initialisated.",
     ip::kNotInit},
    {-1, kNone, KO_E("ko_interpol") "The requested date is out of the data base.", ip::kOutOfList},
    {-1, kNone, KO_E("ko_interpol") "Fatal error in KO_Interpol", ip::kKernelError},
    {+1, kNone, KO_W("ko_interpol") "Warning error in KO_Interpol", ip::kKernelWarning},
    {+1, kNone, KO_W("ko_interpol") "Problem calculating the Roraz Kelvo acceleration",
     ip::kAcceleration},
    {+1, kNone,
     KO_W("ko_interpol") "Time out of range. Computing State Vector with extrapolation algorithm",
     ip::kExtrapolated},
    {+1, kNone, KO_W("ko_interpol") "Less than four Orbit State Vectors to interpolate",
     ip::kFewOnOneSide},
};
static_assert(std::size(interpol_texts) == ip::kCount);

namespace ia = interpol_acc;

// A warning from KL_Car_Kep or KL_Kep_Car counts as an error of this function: the rows carry -1
// although their text says "Warning error".
constexpr MsgEntry interpol_acc_texts[] = {
    {-1, kNone, KO_E("ko_interpol_acceleration") "Fatal error in KL_Change_CoordinateSystem",
     ia::kChangeFrame},
    {-1, kNone, KO_E("ko_interpol_acceleration") "Fatal error in KL_Car_Kep", ia::kCarKepError},
    {-1, kNone, KO_E("ko_interpol_acceleration") "Warning error in KL_Car_Kep", ia::kCarKepWarning},
    {-1, kNone, KO_E("ko_interpol_acceleration") "Fatal error in KL_Kep_Car", ia::kKepCarError},
    {-1, kNone, KO_E("ko_interpol_acceleration") "Warning error in KL_Kep_Car", ia::kKepCarWarning},
};
static_assert(std::size(interpol_acc_texts) == ia::kCount);

// One code covers both causes, an id never initialised and one still in use, so the caller cannot
// tell them apart from it.
constexpr MsgEntry interpol_close_texts[] = {
    {-1, kNone,
     KO_E("KO_Interpol_close") "Wrong Interpol Id. It was not initialized or it is in use.",
     interpol_close::kNotClosed},
};
static_assert(std::size(interpol_close_texts) == interpol_close::kCount);

// KO_Interpol, the Lagrange kernel with id 48, differs only in letter case from ko_interpol with
// id 43; their codes are not interchangeable.
constexpr MsgEntry lagrange_texts[] = {
    {-1, kNone, KO_E("KO_Interpol") "Wrong time requested.", lagrange::kWrongTime},
};
static_assert(std::size(lagrange_texts) == lagrange::kCount);

namespace ia2 = init_anx;

// Some codes cover more than their text says. kInterpolation is also stored for bad arguments,
// kNoConvergence for full output lists, and kCarKepError for a failed change to the true-of-date
// frame. After the kNoAnx warning the search still delivers two nodes, taken from the mean orbit.
constexpr MsgEntry init_anx_texts[] = {
    {-1, kNone, KO_E("KO_Interpol_Init_ANX") "Error in KO_Interpol.", ia2::kInterpolation},
    {-1, kNone, KO_E("KO_Interpol_Init_ANX") "No convergence to get ANX.", ia2::kNoConvergence},
    {+1, kNone, KO_W("KO_Interpol_Init_ANX") "Warning in KL_Car_Kep.", ia2::kCarKepWarning},
    {-1, kNone, KO_E("KO_Interpol_Init_ANX") "Error in KL_Car_Kep.", ia2::kCarKepError},
    {+1, kNone, KO_W("KO_Interpol_Init_ANX") "Warning in KL_Osc_to_mean.", ia2::kOscToMeanWarning},
    {-1, kNone, KO_E("KO_Interpol_Init_ANX") "Error in KL_Osc_to_Mean.", ia2::kOscToMeanError},
    {+1, kNone, KO_W("KO_Interpol_Init_ANX") "Warning in KO_Var_X_Long.", ia2::kVarXLongWarning},
    {-1, kNone, KO_E("KO_Interpol_Init_ANX") "Error in KO_Var_X_Long.", ia2::kVarXLongError},
    {+1, kNone, KO_W("KO_Interpol_Init_ANX") "Warning in KO_Nodal_Period.",
     ia2::kNodalPeriodWarning},
    {-1, kNone, KO_E("KO_Interpol_Init_ANX") "Error in KO_Nodal_Period.", ia2::kNodalPeriodError},
    {-1, kNone, KO_E("KO_Interpol_Init_ANX") "Error in KO_KELVO_Init_MKO", ia2::kMeanKeplerian},
    {+1, kNone, KO_W("KO_Interpol_Init_ANX") "No ANX found in the interval.", ia2::kNoAnx},
};
static_assert(std::size(init_anx_texts) == ia2::kCount);

constexpr MsgEntry calc_orbit_texts[] = {
    {-1, kNone, KO_E("KO_Interpol_calc_orbit") "Time out of range", calc_orbit::kOutOfRange},
};
static_assert(std::size(calc_orbit_texts) == calc_orbit::kCount);

#undef KO_E
#undef KO_W

} // namespace

// Ties each function id to its texts; the entry with id -1 and no texts ends the list, so new
// functions go before it. A table missing here still passes its static_assert, because those
// checks look only at the single arrays.
const err::FuncTexts ko_texts_interpol[] = {
    texts(ii::kId, interpol_init_texts),      texts(ip::kId, interpol_texts),
    texts(ia::kId, interpol_acc_texts),       texts(interpol_close::kId, interpol_close_texts),
    texts(lagrange::kId, lagrange_texts),     texts(ia2::kId, init_anx_texts),
    texts(calc_orbit::kId, calc_orbit_texts), {-1, nullptr, 0},
};

} // namespace kelvo::ko
