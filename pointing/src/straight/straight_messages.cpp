/* Message texts of the light travel time and the straight-ray intersections. */
#include "error/kp_err_tables.h"
#include "error/kp_message_form.h"
#include "straight/straight_ids.h"

#include <iterator>

namespace kelvo::kp {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry atmosphere_intersection_texts[] = {
    {-1, kNone, KP_E("KP_Atmosphere_Intersection") "No atmosphere intersection.",
     atmosphere_intersection::kNoIntersection},
};
// Ties the table to kCount, so a new code needs its text here before the file compiles.
static_assert(std::size(atmosphere_intersection_texts) == atmosphere_intersection::kCount);

constexpr MsgEntry cross_roraz_texts[] = {
    {-1, kNone, KP_E("KP_Cross_Roraz") "No Roraz intersection.", cross_roraz::kNoIntersection},
};
static_assert(std::size(cross_roraz_texts) == cross_roraz::kCount);

// Joined to each text by literal concatenation, so the four rows share one prefix; undefined again
// after the table.
#define RL_E KP_E("KP_Rotate_with_light_travel_time")
// The first two rows have no raising call in KP_Rotate_with_light_travel_time, yet they must stay:
// the size check below counts all four codes.
constexpr MsgEntry rotate_light_texts[] = {
    {-1, kNone, RL_E "Wrong altitude number", rotate_light::kWrongAltitude},
    {-1, kNone, RL_E "No target found", rotate_light::kNoTarget},
    {-1, kNone, RL_E "Error converting to target EF frame", rotate_light::kEfConversion},
    {-1, kNone, RL_E "Plane calculation error", rotate_light::kPlane},
};
static_assert(std::size(rotate_light_texts) == rotate_light::kCount);
#undef RL_E

// The leading 1 marks a warning, where the other tables here use -1 for errors: the caller still
// receives mode 0 and can go on.
constexpr MsgEntry light_model_texts[] = {
    {1, kNone,
     KP_W("KP_Get_light_propagation_model") "Light propagation mode not supported. Default mode "
                                            "is assumed.",
     light_model::kNotSupported},
};
static_assert(std::size(light_model_texts) == light_model::kCount);

} // namespace

// Pairs each function id with its own table; a table left out here is not reachable through this
// list. The -1 row must remain last.
const err::FuncTexts kp_texts_straight[] = {
    texts(atmosphere_intersection::kId, atmosphere_intersection_texts),
    texts(cross_roraz::kId, cross_roraz_texts),
    texts(rotate_light::kId, rotate_light_texts),
    texts(light_model::kId, light_model_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kp
