/* Message texts of the Roraz-orientation functions of the KELVO_LIB module. */
#include "error/kl_err_tables.h"
#include "frames/frames_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Joins by literal concatenation, so fn must be a string literal; the text stays a compile-time
// constant that the constexpr tables can hold.
#define KL_E(fn) "KELVO_LIB >>> ERROR in " fn ": "

#define KL_W(fn) "KELVO_LIB >>> WARNING in " fn ": "
// CS_E("Time reference not initialized") becomes "KELVO_LIB >>> ERROR in
// KL_Change_CoordinateSystem: Time reference not initialized".
#define CS_E(t) KL_E("KL_Change_CoordinateSystem") t
#define CS_W(t) KL_W("KL_Change_CoordinateSystem") t

// Rows follow the order of change_cs::Code, 0 to 11. The leading number agrees with the prefix: -1
// on CS_E rows, 1 on CS_W rows.
constexpr MsgEntry change_cs_texts[] = {
    {-1, kNone, CS_E("Invalid time reference or format"), change_cs::kBadTime},
    {-1, kNone, CS_E("Invalid initial coordinate system"), change_cs::kBadInputFrame},
    {-1, kNone, CS_E("Invalid final coordinate system"), change_cs::kBadOutputFrame},
    {-1, kNone, CS_E("Error calculating Roraz vel. and acc."), change_cs::kStepFailed},
    {-1, kNone, CS_E("Input date out of allowed range"), change_cs::kDateOutOfRange},
    {-1, kNone, CS_E("Time reference not initialized"), change_cs::kTimeNotInit},
    {1, kNone, CS_W("Transformation ToD<->PToD not performed"), change_cs::kTodPtodNotPerformed},
    {1, kNone, CS_W("Transformation QMoD<->MoD not performed"), change_cs::kQmodModNotPerformed},
    {1, kNone, CS_W("Transformation ToD<->PToD skipped"), change_cs::kTodPtodSkipped},
    {1, kNone,
     CS_W("Zero acceleration between baricentric, heliocentric and geocentric systems "
          "considered"),
     change_cs::kZeroAcceleration},
    {-1, kNone, CS_E("Conversion to/from LIF requires time id initialised with RADA"),
     change_cs::kLifNeedsRada},
    {-1, kNone, CS_E("Identify nutation or rotation failed"), change_cs::kTimePreparation},
};
// kCount is one past the last code, here 12, so a code added without its text stops the build.
// Only the number of rows is compared; a repeated or misplaced code would still compile.
static_assert(std::size(change_cs_texts) == change_cs::kCount);

#undef CS_E
#undef CS_W
#undef KL_W

// polar_pole stores both codes. The second covers a missing table or pole records, a non-finite
// time and a failed UT1 to UTC conversion.
constexpr MsgEntry polar_motion_texts[] = {
    {-1, kNone, KL_E("KL_Polar_Motion_Rotation") "Input time is not UT1", polar_motion::kNotUt1},
    {-1, kNone, KL_E("KL_Polar_Motion_Rotation") "Error converting time",
     polar_motion::kTimeConversion},
};
static_assert(std::size(polar_motion_texts) == polar_motion::kCount);

#undef KL_E

} // namespace

// The row with id -1 and no texts closes the list, so a new function's entry goes before it.
const err::FuncTexts kl_texts_frames[] = {
    texts(change_cs::kId, change_cs_texts),
    texts(polar_motion::kId, polar_motion_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
