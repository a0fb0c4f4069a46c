/* Message texts of the sat functions of the KELVO_LIB module. */
#include "error/kl_err_tables.h"

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry sat_id_to_array[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Sat_id_to_array: Satellite ID is not correct"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Sat_id_to_array: Default Satellite not correctly initialised"},
};

constexpr MsgEntry get_min_period[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Get_min_period: Error computing sat array index value "
     "corresponding to input sat_id"},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in KL_Get_min_period: Minimum semi-major axis smaller than Roraz "
     "radius. "},
};

constexpr MsgEntry get_max_period[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Get_max_period: Error computing sat array index value "
     "corresponding to input sat_id"},
    {+1, kNone,
     "KELVO_LIB >>> WARNING in KL_Get_max_period: Maximum semi-major axis smaller than Roraz "
     "radius. "},
};

constexpr MsgEntry check_sat_id[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Check_sat_id: Satellite ID is not correct"},
};

constexpr MsgEntry check_geo_sat_id[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Check_sat_id: Satellite ID is not GEO"},
};

constexpr MsgEntry check_time_ref[] = {
    {-1, kNone, "KELVO_LIB >>> ERROR in KL_Check_time_ref: Time reference ID is not correct"},
};

constexpr MsgEntry default_sat_init[] = {
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Default_sat_init: No more satellites can be initialized"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Default_sat_init: Error while reading satellite configuration "
     "file"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Default_sat_init: Could not lock other execution threads"},
    {-1, kNone,
     "KELVO_LIB >>> ERROR in KL_Default_sat_init: Could not unlock other execution threads"},
};

} // namespace

const err::FuncTexts kl_texts_sat[] = {
    texts(76, sat_id_to_array),   texts(79, get_min_period),
    texts(80, get_max_period),    texts(81, check_sat_id),
    texts(82, check_geo_sat_id),  texts(83, check_time_ref),
    texts(146, default_sat_init), {-1, nullptr, 0},
};

} // namespace kelvo::kl
