/* Message texts of the orbit id from data in memory. */
#include "error/ko_err_tables.h"
#include "id_init/id_init_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Each prefix is a string literal that the compiler joins to the literal after it, so a row holds
// one finished text and nothing is assembled at run time. The space after the colon belongs to the
// prefix; without it the function name and the message would run together.
#define KO_E "KELVO_ORBIT >>> ERROR in ko_orbit_id_init: "
// Rows built with this prefix carry 1 in their first field and rows built with KO_E carry -1. The
// two are written separately and nothing ties them together, so turning an error into a warning
// means changing both.
#define KO_W "KELVO_ORBIT >>> WARNING in ko_orbit_id_init: "
namespace ii = orbit_id_init;
// Rows stand in the order of the enum, so a row's position equals its code: kWrongSatId is row 0
// and kMeoSpacing row 33. Some texts are narrower than their condition: kWrongMode also covers a
// refused time reference, and kTooFewOsv says no data was read although a single state vector in
// an interpolated list raises it too.
constexpr MsgEntry id_init_texts[] = {
    {-1, kNone, KO_E "Wrong satellite flag.", ii::kWrongSatId},
    {-1, kNone, KO_E "Geostationary satellite currently not supported for this function.",
     ii::kGeoSatellite},
    {-1, kNone, KO_E "Wrong input orbit file mode", ii::kWrongMode},
    {-1, kNone, KO_E "The Time Id was not initialized.", ii::kTimeIdNotInit},
    {-1, kNone, KO_E "The Orbit Id is already initialized.", ii::kOrbitIdInit},
    {-1, kNone, KO_E "Memory allocation error.", ii::kMemory},
    {-1, kNone, KO_E "No data in the input structures", ii::kNoData},
    {-1, kNone, KO_E "Orbit model is not correct", ii::kWrongKind},
    {-1, kNone, KO_E "input data structure contains data for diferent file types", ii::kMixedKinds},
    {-1, kNone, KO_E "Error loading input ko_orbit_id_init_data structure", ii::kLoading},
    {-1, kNone, KO_E "Wrong time on input.", ii::kWrongTime},
    {-1, kNone, KO_E "Error performing time conversion with reference.", ii::kOverride},
    {-1, kNone, KO_E "No data read within the input range", ii::kTooFewOsv},
    {-1, kNone, KO_E "Error while computing ANX data for the state vectors", ii::kAnx},
    {-1, kNone, KO_E "Error computing the orbit number for every state vector", ii::kAnxOrbit},
    {-1, kNone, KO_E "Time Conversion Error.", ii::kTimeConv},
    {-1, kNone, KO_E "Interpolation cannot be initialised", ii::kInterpol},
    {-1, kNone, KO_E "Propagation cannot be initialised", ii::kPropag},
    {1, kNone, KO_W "There is a discontinity between overlapped files.", ii::kDiscontinuity},
    {-1, kNone, KO_E "Only one OSF file is admitted for this initialisation mode", ii::kOneOsf},
    {1, kNone, KO_W "Input time correlations not compatible with input file(s) time correlations.",
     ii::kTimeCorr},
    {1, kNone, KO_W "Overriding file time correlations.", ii::kTimeCorrOverride},
    {1, kNone, KO_W "Warnings while computing ANX data", ii::kAnxWarnings},
    {-1, kNone, KO_E "Error changing Orbit Id orbit numbers.", ii::kChange},
    {1, kNone, KO_W "No Orbit Number specified in DORIS file. Assuming orbit=1 for the 1st OSV",
     ii::kDorisNoOrbit},
    {1, kNone, KO_W "Input DORIS files are not consistent with the Satellite ID.",
     ii::kDorisSatellite},
    {-1, kNone, KO_E "Invalid file type. Orbit mode can not be automatically detected.",
     ii::kNoDetection},
    {-1, kNone, KO_E "Only one TLE file is admitted for this initialisation mode", ii::kOneTle},
    {-1, kNone, KO_E "Cannot use KO_ORBIT_INIT_TLE_MODE for orbital periods >200 and <250 min",
     ii::kTlePeriod},
    {-1, kNone, KO_E "Error analysing orbit diagnostics", ii::kDiagnostics},
    {1, kNone, KO_W "Gaps detected. All the OSVs that follows the first gap are discarded.",
     ii::kGaps},
    {1, kNone,
     KO_W "Time going back or repeated OSVs detected. Those OSVs (going bank or repeated) are "
          "discarded.",
     ii::kBackOrRepeat},
    {1, kNone, KO_W "Inconsistent orbit number detected. The orbit number is recomputed.",
     ii::kOrbitNumbers},
    {1, kNone,
     KO_W "Time gap between OSV's larger than 300s detected (may lead to insufficient accuracy "
          "in case of highly eccentric MEO)",
     ii::kMeoSpacing},
};
// The codes count up from 0 without gaps, so kCount equals their number, here 34. A code added
// without its text, or the reverse, stops the build. Two swapped rows or a repeated code would
// still pass, so the order has to be checked by eye.
static_assert(std::size(id_init_texts) == ii::kCount);
#undef KO_E
#undef KO_W

// The prefix names the reporting function, so each section defines its own and drops it
// afterwards; defining a macro again with a different body while the old one stands is ill-formed.
// No KO_W is needed here because every row is an error.
#define KO_E "KELVO_ORBIT >>> ERROR in KO_orbit_id_init_check_params: "
namespace ic = id_init_check;
// The codes are local to this function although the texts match those of ko_orbit_id_init: the
// geostationary case is 0 here and 1 there, and the wrong satellite flag is the other way round. A
// code therefore means something only together with its function id.
constexpr MsgEntry check_texts[] = {
    {-1, kNone, KO_E "Geostationary satellite currently not supported for this function.",
     ic::kGeoSatellite},
    {-1, kNone, KO_E "Wrong satellite flag.", ic::kWrongSatId},
    {-1, kNone, KO_E "Wrong input orbit file mode", ic::kWrongMode},
    {-1, kNone, KO_E "The Time Id was not initialized.", ic::kTimeIdNotInit},
    {-1, kNone, KO_E "The Orbit Id is already initialized.", ic::kOrbitIdInit},
};
static_assert(std::size(check_texts) == ic::kCount);
#undef KO_E

#define KO_E "KELVO_ORBIT >>> ERROR in KO_get_osf_data: "
#define KO_W "KELVO_ORBIT >>> WARNING in KO_get_osf_data: "
namespace go = get_osf_data;
// More than one scenario item is only a warning here, since the first item is used and work goes
// on. The same sentence in the ko_orbit_id_init table has error severity.
constexpr MsgEntry osf_texts[] = {
    {1, kNone, KO_W "Only one OSF file is admitted for this initialisation mode", go::kOneOsf},
    {-1, kNone, KO_E "Error loading input KO_get_osf_data structure", go::kLoading},
    {1, kNone, KO_W "Time correlations of time id and OSF are not compatible.", go::kTimeCorr},
};
static_assert(std::size(osf_texts) == go::kCount);
#undef KO_E
#undef KO_W

#define KO_E "KELVO_ORBIT >>> ERROR in KO_get_tle_data: "
#define KO_W "KELVO_ORBIT >>> WARNING in KO_get_tle_data: "
namespace gt = get_tle_data;
// As with scenarios, surplus items only warn here, while ko_orbit_id_init has an error for them.
// The period limit is an error in both tables, as code 2 here and 28 there.
constexpr MsgEntry tle_texts[] = {
    {1, kNone, KO_W "Only one TLE file is admitted for this initialisation mode", gt::kOneTle},
    {-1, kNone, KO_E "Memory allocation error", gt::kMemory},
    {-1, kNone, KO_E "Cannot use KO_ORBIT_INIT_TLE_MODE for orbital periods >200 and <250 min",
     gt::kTlePeriod},
};
static_assert(std::size(tle_texts) == gt::kCount);
#undef KO_E
#undef KO_W

#define KO_E "KELVO_ORBIT >>> ERROR in KO_get_pof_rof_doris_osv_data: "
#define KO_W "KELVO_ORBIT >>> WARNING in KO_get_pof_rof_doris_osv_data: "
namespace gv = get_osv_data;
// Errors and warnings are interleaved in enum order, so severity cannot be told from the range of
// a code: kAnx (8) is an error, kAnxWarnings (9) a warning and kAnxOrbit (10) an error again.
constexpr MsgEntry osv_texts[] = {
    {-1, kNone, KO_E "Time Conversion Error.", gv::kTimeConv},
    {-1, kNone, KO_E "Wrong time on input.", gv::kWrongTime},
    {-1, kNone, KO_E "Error loading input ko_orbit_id_init_data structure", gv::kLoading},
    {1, kNone, KO_W "Input time correlations not compatible with input file(s) time correlations.",
     gv::kTimeCorr},
    {1, kNone, KO_W "Overriding file time correlations.", gv::kTimeCorrOverride},
    {-1, kNone, KO_E "Error performing time conversion with reference.", gv::kOverride},
    {-1, kNone, KO_E "No data read within the input range", gv::kTooFewOsv},
    {-1, kNone, KO_E "Memory allocation error.", gv::kMemory},
    {-1, kNone, KO_E "Error while computing ANX data for the state vectors", gv::kAnx},
    {1, kNone, KO_W "Warnings while computing ANX data", gv::kAnxWarnings},
    {-1, kNone, KO_E "Error computing the orbit number for every state vector", gv::kAnxOrbit},
    {1, kNone, KO_W "Gaps detected. All the OSVs that follows the first gap are discarded.",
     gv::kGaps},
    {1, kNone,
     KO_W "Time going back or repeated OSVs detected. Those OSVs (going bank or repeated) are "
          "discarded.",
     gv::kBackOrRepeat},
    {1, kNone, KO_W "Inconsistent orbit number detected. The orbit number is recomputed.",
     gv::kOrbitNumbers},
    {-1, kNone, KO_E "Error analysing orbit diagnostics", gv::kDiagnostics},
    {1, kNone, KO_W "No Orbit Number specified in DORIS file. Assuming orbit=1 for the 1st OSV",
     gv::kDorisNoOrbit},
    {1, kNone, KO_W "Input DORIS files are not consistent with the Satellite ID.",
     gv::kDorisSatellite},
    {1, kNone,
     KO_W "Time gap between OSV's larger than 300s detected (may lead to insufficient accuracy "
          "in case of highly eccentric MEO)",
     gv::kMeoSpacing},
};
// This proves only that there are 18 rows for 18 codes; a new code must go before kCount to be
// counted.
static_assert(std::size(osv_texts) == gv::kCount);
#undef KO_E
#undef KO_W

} // namespace

// Pairs each function id with its table. The last entry, with id -1, no table and a count of 0,
// marks the end, so new functions go before it. The tables have static storage, so references to
// them stay valid for the whole run.
const err::FuncTexts ko_texts_id_init[] = {
    texts(orbit_id_init::kId, id_init_texts), texts(id_init_check::kId, check_texts),
    texts(get_osf_data::kId, osf_texts),      texts(get_tle_data::kId, tle_texts),
    texts(get_osv_data::kId, osv_texts),      {-1, nullptr, 0},
};

} // namespace kelvo::ko
