/* Message texts of the ray tracing driver and the refracted altitude search. */
#include "error/kp_err_tables.h"
#include "error/kp_message_form.h"
#include "raytrace/raytrace_ids.h"

#include <iterator>

namespace kelvo::kp {

using err::kNone;
using err::kReal;
using err::MsgEntry;
using err::texts;

namespace {

// The macro is joined to the text after it by adjacent string literal concatenation, so no comma
// may stand between them. The pair RT_E and RT_W must agree with the first field of the row: -1
// goes with RT_E, 1 with RT_W.
#define RT_E KP_E("KP_Raytrace_Ref")
#define RT_W KP_W("KP_Raytrace_Ref")
// Rows follow the order of the enum, and each one also names its code in the last field. The
// second field tells which argument the text takes; kNone rows therefore hold no format specifier.
constexpr MsgEntry raytrace_ref_texts[] = {
    {-1, kNone, RT_E "No tangent found due to initial look direction.", raytrace_ref::kNoTangent},
    {-1, kNone,
     RT_E "SW inconsistency: KL_Tangent_Point and KP_Atmosphere_intersection give inconsistent "
          "results.",
     raytrace_ref::kInconsistent},
    {1, kNone, RT_W "Division by zero (Infinity assigned to derivative).",
     raytrace_ref::kDivisionByZero},
    {1, kNone, RT_W "KP_MAX_RAY_PATH reached before problem termination (atmosphere exit).",
     raytrace_ref::kPathFull},
    {1, kNone, RT_W "No solution in that looking direction.", raytrace_ref::kNoSolution},
    {-1, kNone, RT_E "Attitude Id object is not initialized", raytrace_ref::kAttitudeNotInit},
    {-1, kNone, RT_E "Conversion between Roraz Fixes reference frames in different time instants",
     raytrace_ref::kEfToEf},
    {-1, kNone, RT_E "Error rotating intersection position with light travel time",
     raytrace_ref::kLightRotation},
    {-1, kNone, RT_E "Number of altitudes or times greater than allowed",
     raytrace_ref::kTooManyValues},
    {1, kNone, RT_W "Altitudes are not in descendent order", raytrace_ref::kNotDescending},
    {1, kNone, RT_W "Times are not in ascendent order", raytrace_ref::kNotAscending},
    {-1, kNone, RT_E "Error computing plane.", raytrace_ref::kPlane},
    {-1, kNone, RT_E "No crossing with Roraz found.", raytrace_ref::kNoRorazCrossing},
    {-1, kNone, RT_E "Error computing direction and range.", raytrace_ref::kDirRange},
    {-1, kNone, RT_E "No valid Roraz intersection flag.", raytrace_ref::kRorazFlag},
    {-1, kNone, RT_E "Error computing multipoint intersection.", raytrace_ref::kMultiInter},
    {-1, kNone, RT_E "No intersections found. All intersections are below tangent altitude.",
     raytrace_ref::kAllBelowTangent},
    {-1, kNone, RT_E "Error computing geodetic coordinates.", raytrace_ref::kGeodetic},
    {-1, kNone, RT_E "Error in Runge-Kutta routine.", raytrace_ref::kRungeKutta},
};
// kCount follows the last code without a value of its own, so it is 18 + 1 = 19 and must equal the
// number of rows. A code added before kCount without a row here stops the build. Only the number
// is compared: two swapped rows or a repeated code would still compile, so order must be kept by
// hand.
static_assert(std::size(raytrace_ref_texts) == raytrace_ref::kCount);
#undef RT_E
#undef RT_W

// Same scheme as above under the search's own name. Severity belongs to the table, not to the
// condition: a full path is a warning (1) in the driver's table but an error (-1) here.
#define AR_E KP_E("KP_Altitude_Ref")
#define AR_W KP_W("KP_Altitude_Ref")
/* Code 8 carries a real that its text does not show. */
constexpr MsgEntry altitude_ref_texts[] = {
    {-1, kNone, AR_E "No tangent point was found for that look direction.",
     altitude_ref::kNoTangent},
    {-1, kNone, AR_E "Error in Poly_Real_Roots", altitude_ref::kPolyRoots},
    {-1, kNone,
     AR_E "SW inconsistency: KL_Tangent_Point and KP_Atmosphere_intersection give inconsistent "
          "results.",
     altitude_ref::kInconsistent},
    {-1, kNone, AR_E "SW inconsistency: KP_Cross_Roraz fails and z_in is < 0.",
     altitude_ref::kCrossRoraz},
    {-1, kNone,
     AR_E "KP_MAX_RAY_PATH reached before problem termination (atmosphere exit) in "
          "KP_Raytrace_Ref.",
     altitude_ref::kPathFull},
    {-1, kNone, AR_E "Tangent point direction does not cross the atmosphere.",
     altitude_ref::kNoAtmosphere},
    {-1, kReal, AR_E "Maximun number of iterations encountered (Precission reached = %f meters).",
     altitude_ref::kMaxIterations},
    {1, kNone, AR_W "Stepsize underflow in Rkqs.", altitude_ref::kStepUnderflow},
    {-1, kReal, AR_E "Attitude id not initialized", altitude_ref::kAttitudeNotInit},
    {-1, kNone, AR_E "Error in ray tracing computations.", altitude_ref::kRaytrace},
};
// Here the last code is 9, so ten rows are required.
static_assert(std::size(altitude_ref_texts) == altitude_ref::kCount);
#undef AR_E
#undef AR_W

} // namespace

// Codes restart at 0 for each function, so a text is identified by function ID and code together:
// code 3 is a full path under ID 2 and a failed Roraz crossing under ID 14. The row with ID -1 and
// a null table marks the end and must stay last.
const err::FuncTexts kp_texts_raytrace[] = {
    texts(raytrace_ref::kId, raytrace_ref_texts),
    texts(altitude_ref::kId, altitude_ref_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kp
