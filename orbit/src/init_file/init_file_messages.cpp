/* Message texts of the orbit initialisation from orbit files. */
#include "error/ko_err_tables.h"
#include "init_file/init_file_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Adjacent string literals are joined at compile time, so each prefix becomes part of the text
// after it. The macros are undefined after their table, which keeps them out of the rest of the
// file.
#define KO_IE "KELVO_ORBIT >>> ERROR in ko_orbit_init_file: "
#define KO_IW "KELVO_ORBIT >>> WARNING in ko_orbit_init_file: "
namespace oi = orbit_init_file;
// Each row pairs a severity, -1 for an error or +1 for a warning, with a text and its code. The
// severity and the prefix are chosen separately, so a row changed from one kind to the other needs
// both altered. Rows follow the order of the enumeration.
constexpr MsgEntry init_file_texts[] = {
    {-1, kNone, KO_IE "Wrong satellite flag.", oi::kWrongSatId},
    {-1, kNone, KO_IE "Geostationary satellite currently not supported for this function.",
     oi::kGeoSatellite},
    {-1, kNone, KO_IE "Wrong input flag.", oi::kWrongInputFlag},
    {-1, kNone, KO_IE "The Time Id was not initialized.", oi::kTimeIdNotInit},
    {-1, kNone, KO_IE "The Orbit Id is already initialized.", oi::kOrbitIdInit},
    {-1, kNone, KO_IE "Memory allocation error.", oi::kMemory},
    {-1, kNone, KO_IE "Could not detect input files.", oi::kDetectFiles},
    {-1, kNone, KO_IE "Error reading OSF.", oi::kReadOsf},
    {-1, kNone, KO_IE "Wrong time on input.", oi::kWrongTime},
    {-1, kNone, KO_IE "Error while processing DORIS file.", oi::kDoris},
    {-1, kNone, KO_IE "Time Conversion Error.", oi::kTimeConversion},
    {-1, kNone, KO_IE "Error reading input files", oi::kReadFiles},
    {-1, kNone, KO_IE "No data read within the input range", oi::kNoDataInRange},
    {-1, kNone, KO_IE "Error while computing ANX data for the state vectors", oi::kAnxData},
    {-1, kNone, KO_IE "Error computing the orbit number for every state vector", oi::kOrbitNumber},
    {-1, kNone, KO_IE "Propagation cannot be initialised", oi::kPropagInit},
    {-1, kNone, KO_IE "Interpolation cannot be initialised", oi::kInterpolInit},
    {+1, kNone, KO_IW "Warnings while computing ANX data", oi::kAnxWarnings},
    {+1, kNone, KO_IW "Warnings during DORIS initialization", oi::kDorisWarnings},
    {+1, kNone, KO_IW "Warnings while reading the input file list", oi::kReadListWarnings},
    {+1, kNone,
     KO_IW "Input time correlations not compatible with input file(s) time correlations.",
     oi::kTimeCorrDiffer},
    {+1, kNone, KO_IW "Overriding file time correlations.", oi::kTimeCorrOverride},
    {-1, kNone, KO_IE "Error performing time conversion with reference.", oi::kTimeCorrRewrite},
    {+1, kNone, KO_IW "There is a discontinity between overlapped files.", oi::kDiscontinuity},
    {+1, kNone, KO_IW "The TLE SGP4 propagator will be used for the geostationary orbit",
     oi::kGeoTle},
    {-1, kNone, KO_IE "Cannot use KO_ORBIT_INIT_TLE_MODE for orbital periods >200 and <250 min",
     oi::kTlePeriod},
    {-1, kNone, KO_IE "Error reading OSF File to change Orbit_Id.", oi::kReadOsfChange},
    {-1, kNone, KO_IE "Error changing Orbit Id orbit numbers.", oi::kOrbitChange},
    {+1, kNone, KO_IW "Input DORIS files are not consistent with the Satellite ID.",
     oi::kDorisSatId},
    {+1, kNone, KO_IW "No Orbit Number specified in DORIS file. Assuming orbit=1 for the 1st OSV",
     oi::kDorisNoOrbit},
    {-1, kNone, KO_IE "Error analysing orbit diagnostics", oi::kDiagnostics},
    {+1, kNone, KO_IW "Gaps detected. All the OSVs that follows the first gap are discarded.",
     oi::kGaps},
    {+1, kNone,
     KO_IW "Time going back or repeated OSVs detected. Those OSVs (going bank or repeated) are "
           "discarded.",
     oi::kBackOrRepeat},
    {+1, kNone, KO_IW "Inconsistent orbit number detected. The orbit number is recomputed.",
     oi::kOrbitNumbers},
    {+1, kNone,
     KO_IW "Time gap between OSV's larger than 300s detected (may lead to insufficient accuracy "
           "in case of highly eccentric MEO)",
     oi::kMeoSpacing},
};
// Adding a code without a row, or a row without a code, stops the build: both counts are now 35.
// Only the number is compared, so the order and the code in each row must be kept by hand.
static_assert(std::size(init_file_texts) == oi::kCount);
#undef KO_IE
#undef KO_IW

#define KO_CI "KELVO_ORBIT >>> ERROR in KO_Check_inputs: "
namespace ci = check_inputs;
// These texts match rows of the table above, but the codes are numbered per function.
// kTimeIdNotInit is 2 here and 3 there, because kGeoSatellite takes 1 in that list. A code
// therefore means nothing without its function id.
constexpr MsgEntry check_inputs_texts[] = {
    {-1, kNone, KO_CI "Wrong satellite flag.", ci::kWrongSatId},
    {-1, kNone, KO_CI "Wrong input flag.", ci::kWrongInputFlag},
    {-1, kNone, KO_CI "The Time Id was not initialized.", ci::kTimeIdNotInit},
    {-1, kNone, KO_CI "The Orbit Id is already initialized.", ci::kOrbitIdInit},
    {-1, kNone, KO_CI "Memory allocation error.", ci::kMemory},
};
static_assert(std::size(check_inputs_texts) == ci::kCount);
#undef KO_CI

// One row only, so the prefix is written out in the text instead of through a macro.
constexpr MsgEntry check_mode_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Check_orbit_file_mode: Could not detect input files.",
     check_orbit_file_mode::kDetectFiles},
};
static_assert(std::size(check_mode_texts) == check_orbit_file_mode::kCount);

#define KO_CT "KELVO_ORBIT >>> ERROR in KO_Check_times: "
// KO_Load_osv_files answers either failure with its own kWrongTime, so only the step's error
// structure tells a failed conversion from a window that is reversed or out of range.
constexpr MsgEntry check_times_texts[] = {
    {-1, kNone, KO_CT "Time Conversion Error.", check_times::kTimeConversion},
    {-1, kNone, KO_CT "Wrong time on input.", check_times::kWrongTime},
};
static_assert(std::size(check_times_texts) == check_times::kCount);
#undef KO_CT

// One code serves both failures of KO_Change_to_EF, that of the list itself and that of the
// replaced state vectors. The caller then raises kReadFiles, whose wording is the same.
constexpr MsgEntry change_to_ef_texts[] = {
    {-1, kNone, "KELVO_ORBIT >>> ERROR in KO_Change_to_EF: Error reading input files",
     change_to_ef::kFrameChange},
};
static_assert(std::size(change_to_ef_texts) == change_to_ef::kCount);

} // namespace

// Ties each function id to its table. The closing row, with id -1 and no texts, marks the end, so
// new functions go before it. A const array at namespace scope is visible to other files only
// through an earlier extern declaration, while the tables it refers to stay local.
const err::FuncTexts ko_texts_init_file[] = {
    texts(orbit_init_file::kId, init_file_texts),
    texts(check_inputs::kId, check_inputs_texts),
    texts(check_orbit_file_mode::kId, check_mode_texts),
    texts(check_times::kId, check_times_texts),
    texts(change_to_ef::kId, change_to_ef_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
