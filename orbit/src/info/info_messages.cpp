/* Message texts of the orbit information. */
#include "error/ko_err_tables.h"
#include "info/info_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Neighbouring string literals are joined at compile time, so KO_E("KO_get_anx_data") followed by
// "Error calculating ANX." gives the one text "KELVO_ORBIT >>> ERROR in KO_get_anx_data: Error
// calculating ANX.". The argument has to be a literal for this to work.
#define KO_E(name) "KELVO_ORBIT >>> ERROR in " name ": "

#define KO_OI KO_E("ko_orbit_info")
// The code in the last field ties a row to its enumerator. The leading -1 goes with the ERROR
// texts and +1 with the single WARNING, whose prefix is written out in full because KO_E puts the
// word ERROR into what it builds.
constexpr MsgEntry info_texts[] = {
    {-1, kNone, KO_OI "Orbit Id. No initialised.", orbit_info::kNotInitialised},
    {-1, kNone, KO_OI "Orbit out of initialised limits.", orbit_info::kOutOfLimits},
    {-1, kNone, KO_OI "Could not compute extra results", orbit_info::kVariant},
    {-1, kNone, KO_OI "Geostationary satellite not allowed for this function.",
     orbit_info::kGeostationary},
    {-1, kNone, KO_OI "Input orbit mode not allowed", orbit_info::kMode},
    {-1, kNone, KO_OI "Error computing Spacecraft Midnight", orbit_info::kMidnight},
    {+1, kNone,
     "KELVO_ORBIT >>> WARNING in ko_orbit_info: No Spacecraft Midnight point found for the orbit",
     orbit_info::kNoMidnight},
};
// The codes start at 0 and have no gaps, so kCount, placed last, equals their number: codes 0 to 6
// give 7, and the table has seven rows. A new code without a text stops the build here. Only the
// totals are compared, so a code listed twice in place of another would still pass.
static_assert(std::size(info_texts) == orbit_info::kCount);
#undef KO_OI

#define KO_OC KO_E("ko_orbit_info_configure")
constexpr MsgEntry configure_texts[] = {
    {-1, kNone, KO_OC "Orbit Id not initialised.", info_configure::kNotInitialised},
    {-1, kNone, KO_OC "Wrong input option", info_configure::kOption},
    {-1, kNone, KO_OC "Wrong input item", info_configure::kItem},
};
static_assert(std::size(configure_texts) == info_configure::kCount);
#undef KO_OC

// KO_R is defined again for each of the following tables with another function name. C++ does not
// accept a second definition with a different body, so the #undef after each table has to stay.
#define KO_R KO_E("KO_Orbit_info_results")
// KO_Orbit_info_results chooses between the first two rows by asking which error
// KO_set_info_from_Genstate stored.
constexpr MsgEntry osf_texts[] = {
    {-1, kNone, KO_R "Error calling genstate.", info_osf::kGenstate},
    {-1, kNone, KO_R "Time conversion error.", info_osf::kTime},
    {-1, kNone, KO_R "Error while computing the osculating keplerian elements.",
     info_osf::kOsculating},
};
static_assert(std::size(osf_texts) == info_osf::kCount);
#undef KO_R

#define KO_R KO_E("KO_Orbit_info_results_from_sv")
// The kModel row serves three calls: the first initialisation of the mean-Keplerian model, the
// prediction one period back and the initialisation repeated there.
constexpr MsgEntry sv_texts[] = {
    {-1, kNone, KO_R "Could not perform a time transformation", info_sv::kTime},
    {-1, kNone, KO_R "Input time out of range", info_sv::kRange},
    {-1, kNone, KO_R "Could not perform the calculation", info_sv::kModel},
    {-1, kNone, KO_R "Error changing from Roraz Fixe to Mean of Date", info_sv::kMeanDate},
    {-1, kNone, KO_R "Error changing from cartesian coordinates to RA and Declination",
     info_sv::kRadec},
};
static_assert(std::size(sv_texts) == info_sv::kCount);
#undef KO_R

#define KO_R KO_E("KO_Orbit_info_results_from_rof_sv")
// The kInterpol row is also stored when the geodetic longitude fails, since this function has no
// code of its own for that step.
constexpr MsgEntry rof_texts[] = {
    {-1, kNone, KO_R "Input time out of range", info_rof::kRange},
    {-1, kNone, KO_R "Interpolation could not be initialized", info_rof::kInterpolInit},
    {-1, kNone, KO_R "Error interpolating the state vector", info_rof::kInterpol},
    {-1, kNone, KO_R "Error calculating the osculating keplerian elements", info_rof::kOsculating},
    {-1, kNone, KO_R "Error calculating the mean keplerian elements", info_rof::kMean},
    {-1, kNone, KO_R "Could not perform a time transformation", info_rof::kTime},
};
static_assert(std::size(rof_texts) == info_rof::kCount);
#undef KO_R

#define KO_R KO_E("KO_Orbit_info_results_from_tle")
constexpr MsgEntry tle_texts[] = {
    {-1, kNone, KO_R "Could not compute the ANX time for the requested orbit", info_tle::kAnx},
    {-1, kNone, KO_R "Error changing the coordinate system", info_tle::kChangeCs},
    {-1, kNone, KO_R "Error calculating the osculating keplerian elements", info_tle::kOsculating},
    {-1, kNone, KO_R "Error calculating the mean keplerian elements", info_tle::kMean},
    {-1, kNone, KO_R "Error calculating the geocentric longitude", info_tle::kLongitude},
};
static_assert(std::size(tle_texts) == info_tle::kCount);
#undef KO_R

#define KO_R KO_E("KO_Orbit_info_results_from_sv_precise")
// The first two rows answer for a failure inside KO_get_anx_data, translated from that function's
// own codes; the others belong to conversions made after the node is known.
constexpr MsgEntry precise_texts[] = {
    {-1, kNone, KO_R "No OSV found suitable for propagation", info_precise::kNoOsv},
    {-1, kNone, KO_R "Error calculating ANX.", info_precise::kAnx},
    {-1, kNone, KO_R "Could not perform coordinate change.", info_precise::kChangeCs},
    {-1, kNone, KO_R "Error calculating keplerian elements", info_precise::kKepl},
    {-1, kNone, KO_R "Error changing from cartesian coordinates to longitude and latitude",
     info_precise::kGeod},
    {-1, kNone, KO_R "Error changing from cartesian coordinates to RA and Declination",
     info_precise::kRadec},
    {-1, kNone, KO_R "Error changing time reference", info_precise::kTime},
};
static_assert(std::size(precise_texts) == info_precise::kCount);
#undef KO_R

constexpr MsgEntry anx_data_texts[] = {
    {-1, kNone, KO_E("KO_get_anx_data") "No OSV found suitable for propagation", anx_data::kNoOsv},
    {-1, kNone, KO_E("KO_get_anx_data") "Error calculating ANX.", anx_data::kAnx},
};
static_assert(std::size(anx_data_texts) == anx_data::kCount);

// These codes are the enumerators of anx_data, taken over by using-declarations. The rows are
// still needed because the text names the function. A code added to anx_data makes the count
// checks of both tables fail until each has a text for it.
constexpr MsgEntry anx_for_orbit_texts[] = {
    {-1, kNone, KO_E("KO_get_anx_for_orbit") "No OSV found suitable for propagation",
     anx_for_orbit::kNoOsv},
    {-1, kNone, KO_E("KO_get_anx_for_orbit") "Error calculating ANX.", anx_for_orbit::kAnx},
};
static_assert(std::size(anx_for_orbit_texts) == anx_for_orbit::kCount);

constexpr MsgEntry genstate_texts[] = {
    {-1, kNone, KO_E("KO_set_info_from_Genstate") "Error calling genstate.",
     info_genstate::kGenstate},
    {-1, kNone, KO_E("KO_set_info_from_Genstate") "Time conversion error.", info_genstate::kTime},
};
static_assert(std::size(genstate_texts) == info_genstate::kCount);
#undef KO_E

} // namespace

// The entry with id -1 and a null table closes the list, so new tables go before it. The order
// does not follow the ids (71, 77, 72 and so on). The static_asserts above do not cover this list:
// a table left out here would not be noticed by them.
const err::FuncTexts ko_texts_orbit_info[] = {
    texts(orbit_info::kId, info_texts),
    texts(info_configure::kId, configure_texts),
    texts(info_osf::kId, osf_texts),
    texts(info_sv::kId, sv_texts),
    texts(info_rof::kId, rof_texts),
    texts(info_tle::kId, tle_texts),
    texts(info_precise::kId, precise_texts),
    texts(anx_data::kId, anx_data_texts),
    texts(anx_for_orbit::kId, anx_for_orbit_texts),
    texts(info_genstate::kId, genstate_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
