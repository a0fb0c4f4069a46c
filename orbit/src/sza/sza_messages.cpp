/* Message texts of the solar zenith angle crossings. */
#include "error/ko_err_tables.h"
#include "sza/sza_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Gives each code of the three zenith angle functions its text: the single angle, the search for
// 90-degree crossings, and the midnight derived from them. Each function has a constant table
// whose length is checked against its enum at build time, and the final list ties the tables to
// IDs 114, 115 and 116.
#define KO_SC "KELVO_ORBIT >>> ERROR in KO_SZA_calc: "
constexpr MsgEntry calc_texts[] = {
    {-1, kNone, KO_SC "Wrong input orbit Id.", sza_calc::kWrongOrbitId},
    {-1, kNone, KO_SC "\"dt\" out of orbit period.", sza_calc::kOutOfPeriod},
    {-1, kNone, KO_SC "KO_KELVO_Predict_MKO returns an error. [PO]", sza_calc::kState},
    {-1, kNone, KO_SC "KL_EF_to_QEF returns an error.", sza_calc::kQuasiFixed},
    {-1, kNone, KO_SC "KL_Car_Geo returns an error. [PL]", sza_calc::kCarGeo},
    {-1, kNone, KO_SC "KL_Geo_Car returns an error. [PL]", sza_calc::kGeoCar},
    {-1, kNone, KO_SC "KL_Sun returns an error. [PL]", sza_calc::kSun},
    {-1, kNone, KO_SC "KL_Change_CS returns an error. [PL]", sza_calc::kChangeCs},
    {-1, kNone, KO_SC "KL_Pt_Dir_Range returns an error. [PL]", sza_calc::kDirRange},
    {-1, kNone, KO_SC "KL_Dir_Pointing returns an error. [PL]", sza_calc::kDirPointing},
    {-1, kNone, KO_SC "Error transforming time to UT1", sza_calc::kTimeToUt1},
};
// Codes that are not raised, such as kOutOfPeriod, still need an entry, or the count falls short
// of kCount.
static_assert(std::size(calc_texts) == sza_calc::kCount);
#undef KO_SC

// This prefix serves both the interval and the midnight tables, so it stays defined until after
// the second.
#define KO_GS "KELVO_ORBIT >>> ERROR in KO_Get_SZA_90: "
constexpr MsgEntry interval_texts[] = {
    {-1, kNone, KO_GS "Error computing Sun Zenith Angle", sza_interval::kSza},
    {-1, kNone, KO_GS "Only one Sun Zenith Angle = 90 deg found", sza_interval::kOnlyOne},
    {-1, kNone, KO_GS "Error allocating memory", sza_interval::kMemory},
};
static_assert(std::size(interval_texts) == sza_interval::kCount);

#define KO_GW "KELVO_ORBIT >>> WARNING in KO_Get_SZA_90: "
// Errors and warnings mix here, so the sign and the prefix must be chosen together: -1 with KO_GS,
// +1 with KO_GW. The warnings cover a missing midnight, where the output stays 0.0, and a validity
// bound that could not be converted.
constexpr MsgEntry get_texts[] = {
    {-1, kNone, KO_GS "Error computing SZA=90 times", get_sza_90::kCrossings},
    {+1, kNone, KO_GW "No Spacecraft Midnight time found", get_sza_90::kNoMidnight},
    {-1, kNone, KO_GS "Error getting orbit osv compute validity", get_sza_90::kValidity},
    {+1, kNone, KO_GW "Error converting times", get_sza_90::kConvertTimes},
};
// Four codes, four texts; a new code needs its entry in the same change.
static_assert(std::size(get_texts) == get_sza_90::kCount);
#undef KO_GS
#undef KO_GW

} // namespace

// The closing entry with ID -1 and a null table marks the end, so it must remain last.
const err::FuncTexts ko_texts_sza[] = {
    texts(sza_calc::kId, calc_texts),
    texts(sza_interval::kId, interval_texts),
    texts(get_sza_90::kId, get_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
