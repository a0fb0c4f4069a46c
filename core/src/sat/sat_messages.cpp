/* Message texts of the sat functions of the KELVO_LIB module. */
#include "sat_ids.h"
#include "error/kl_err_tables.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// The two codes separate an unknown id from a default slot that exists but is not in use;
// KL_Get_sat_norad_data tests for the first by its value 0.
constexpr MsgEntry sat_id_to_array_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Sat_id_to_array: Satellite ID is not correct",
     sat_id_to_array::kSatelliteId},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Sat_id_to_array: Default Satellite not correctly initialised",
     sat_id_to_array::kDefaultSatelliteNotInitialised},
};
// Ties the number of texts to the number of codes; the order of the rows must still be kept by
// hand.
static_assert(std::size(sat_id_to_array_texts) == sat_id_to_array::kCount);

// The first value is -1 for errors and +1 for warnings. The second row is a warning because a
// period is still computed, from the Roraz radius.
constexpr MsgEntry get_min_period_texts[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Get_min_period: Error computing sat array index value "
     "corresponding to input sat_id",
     get_min_period::kComputingSatArrayIndex},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in KL_Get_min_period: Minimum semi-major axis smaller than Roraz "
     "radius. ",
     get_min_period::kMinimumSemiMajorAxis},
};
static_assert(std::size(get_min_period_texts) == get_min_period::kCount);

// Same codes at the same positions as the minimum table, since one function stores them for both.
// Here the warning goes with a period from the largest maximum axis in the catalogue.
constexpr MsgEntry get_max_period_texts[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Get_max_period: Error computing sat array index value "
     "corresponding to input sat_id",
     get_max_period::kComputingSatArrayIndex},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in KL_Get_max_period: Maximum semi-major axis smaller than Roraz "
     "radius. ",
     get_max_period::kMaximumSemiMajorAxis},
};
static_assert(std::size(get_max_period_texts) == get_max_period::kCount);

// One text serves a null pointer, an unknown id and an unused default slot.
constexpr MsgEntry check_sat_id_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Check_sat_id: Satellite ID is not correct",
     check_sat_id::kSatelliteId},
};
static_assert(std::size(check_sat_id_texts) == check_sat_id::kCount);

constexpr MsgEntry check_geo_sat_id_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Check_sat_id: Satellite ID is not GEO",
     check_geo_sat_id::kSatelliteIdNotGeo},
};
static_assert(std::size(check_geo_sat_id_texts) == check_geo_sat_id::kCount);

// Stored for values outside -1 to 3.
constexpr MsgEntry check_time_ref_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Check_time_ref: Time reference ID is not correct",
     check_time_ref::kTimeReferenceId},
};
static_assert(std::size(check_time_ref_texts) == check_time_ref::kCount);

// The first text is also given when the caller passes no place for the id, not only when all
// default slots are taken.
constexpr MsgEntry default_sat_init_texts[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Default_sat_init: No more satellites can be initialized",
     default_sat_init::kNoMoreSatellitesInitialized},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Default_sat_init: Error while reading satellite configuration "
     "file",
     default_sat_init::kReadingSatelliteConfigurationFile},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Default_sat_init: Could not lock other execution threads",
     default_sat_init::kLock},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Default_sat_init: Could not unlock other execution threads",
     default_sat_init::kUnlock},
};
// Four codes, four rows; a fifth code needs its text in the same change.
static_assert(std::size(default_sat_init_texts) == default_sat_init::kCount);

} // namespace

// Links each table to the function id that the code passes to KL_Init_err_data, so both must use
// the same kId. The row with id -1 closes the list and has to stay last.
const err::FuncTexts kl_texts_sat[] = {
    texts(sat_id_to_array::kId, sat_id_to_array_texts),
    texts(get_min_period::kId, get_min_period_texts),
    texts(get_max_period::kId, get_max_period_texts),
    texts(check_sat_id::kId, check_sat_id_texts),
    texts(check_geo_sat_id::kId, check_geo_sat_id_texts),
    texts(check_time_ref::kId, check_time_ref_texts),
    texts(default_sat_init::kId, default_sat_init_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
