/* Message texts of the visibility orbit helpers. */
#include "error/kv_err_tables.h"
#include "segments/segments_ids.h"

#include <iterator>

namespace kelvo::kv {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Builds one table of message texts per function and gathers the tables by function id in
// kv_texts_segments. Each row joins a sign, the full text and the code from that function's enum.
// The macro relies on adjacent string literals being merged, so name must be a literal.
#define KV_E(name) "KELVO_VISIBILITY >>> ERROR in " name ": "

// Rows with an ERROR text carry -1; the warning carries +1 and spells out its prefix, since KV_E
// would write ERROR.
constexpr MsgEntry step_texts[] = {
    {-1, kNone, KV_E("KV_Compute_OSF_SDF_step") "Stop orbit cannot be lower than start orbit",
     osf_sdf_step::kStopBeforeStart},
    /* The trailing blank is part of the text. */
    {+1, kNone,
     "KELVO_VISIBILITY >>> WARNING in KV_Compute_OSF_SDF_step: Swath flag larger than MLST "
     "linear approximation validity. MLST linear approximation validity used. ",
     osf_sdf_step::kMlstValidity},
};
// kCount follows the last code, so a code added without a row stops the build. Only the number is
// compared, not which codes the rows name.
static_assert(std::size(step_texts) == osf_sdf_step::kCount);

#define E KV_E("KV_Zonevistime_segments_adjust")
constexpr MsgEntry adjust_texts[] = {
    {-1, kNone, E "Could not get the validity interval of the Orbit Id",
     segments_adjust::kValidity},
    {-1, kNone, E "Error allocating memory", segments_adjust::kMemory},
};
static_assert(std::size(adjust_texts) == segments_adjust::kCount);
#undef E

// E is redefined for each table; here the kNoAnx row becomes "KELVO_VISIBILITY >>> ERROR in
// KV_Compute_previous_ANX_for_ROF: No suitable ANX found".
#define E KV_E("KV_Compute_previous_ANX_for_ROF")
constexpr MsgEntry previous_anx_texts[] = {
    {-1, kNone, E "Error in call to function KO_KELVO_Init_MKO", previous_anx_rof::kInitMko},
    {-1, kNone, E "Error in call to function KO_KELVO_Predict_MKO", previous_anx_rof::kPredictMko},
    {-1, kNone, E "No suitable ANX found", previous_anx_rof::kNoAnx},
    {-1, kNone, E "Error in call to function kl_cart_to_radec", previous_anx_rof::kRadec},
    {-1, kNone, E "Error in call to function kl_change_cart_cs", previous_anx_rof::kChangeCs},
    {-1, kNone, E "Error in call to function kl_time_processing_to_processing",
     previous_anx_rof::kTime},
};
static_assert(std::size(previous_anx_texts) == previous_anx_rof::kCount);
#undef E

#define E KV_E("KV_Compute_orbit_information")
constexpr MsgEntry orbit_information_texts[] = {
    {-1, kNone, E "Error in call to function ko_orbit_info", orbit_information::kOrbitInfo},
    {-1, kNone, E "Error in call to function KV_Compute_previous_ANX_for_ROF",
     orbit_information::kFallback},
};
static_assert(std::size(orbit_information_texts) == orbit_information::kCount);
#undef E

} // namespace

// A further table has to be entered here too, above the closing row of -1 and null.
const err::FuncTexts kv_texts_segments[] = {
    texts(osf_sdf_step::kId, step_texts),
    texts(segments_adjust::kId, adjust_texts),
    texts(previous_anx_rof::kId, previous_anx_texts),
    texts(orbit_information::kId, orbit_information_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kv
