/* Message texts of the orbit renumbering. */
#include "error/ko_err_tables.h"
#include "orbit_change/orbit_change_ids.h"

#include <iterator>

namespace kelvo::ko {

using err::kNone;
using err::kReal;
using err::MsgEntry;
using err::texts;

namespace {

#define KO_E "KELVO_ORBIT >>> ERROR in ko_orbit_id_change: "
namespace oc = orbit_id_change;
// Each entry ties a status and a parameter kind to a text and its code. Entries marked kReal
// belong to errors that hand over the address of a double: for kTime, ko_orbit_id_change passes
// &data->time, and %f in the text stands for it.
constexpr MsgEntry change_texts[] = {
    {-1, kNone, KO_E "Invalid Change mode provided.", oc::kChangeMode},
    {-1, kNone, KO_E "Provided Orbit Id change data is not valid.", oc::kChangeData},
    {-1, kNone, KO_E "Provided Orbit Id is NULL.", oc::kNoOrbitId},
    {-1, kNone, KO_E "Could not initialize time id with the provided OSF.", oc::kOsfTimeId},
    {-1, kNone, KO_E "Could not initialize orbit id with the provided OSF.", oc::kOsfOrbitId},
    {-1, kReal,
     KO_E "Error propagating time of first OSV of the Orbit file using the provided OSF.",
     oc::kFirstOsvTime},
    {-1, kReal, KO_E "Error propagating time %f using the provided OSF.", oc::kTime},
    {-1, kNone, KO_E "Error closing orbit_id initialized with the provided OSF for orbit change.",
     oc::kCloseOrbitId},
    {-1, kNone,
     KO_E "Error closing time_id initialized with the provided Orbit file for orbit change.",
     oc::kCloseTimeId},
};
// kCount follows the last code, so it equals the number of codes, here 9. A code added without a
// text stops the build, though a repeated code would still pass.
static_assert(std::size(change_texts) == oc::kCount);
#undef KO_E

} // namespace

const err::FuncTexts ko_texts_orbit_change[] = {
    texts(orbit_id_change::kId, change_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::ko
