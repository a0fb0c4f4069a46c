/* Message texts of the line-of-sight functions of the KELVO_LIB module. */
#include "error/kl_err_tables.h"
#include "los/los_ids.h"

#include <iterator>

namespace kelvo::kl {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Each row ties one code of the function to its text, with -1 in the first field where the text is
// built with KL_E (an error) and 1 where it is built with KL_W (a warning). The macro's result and
// the literals after it join into one string at compile time.
constexpr MsgEntry tangent_point_texts[] = {
    {-1, kNone, KL_E("KL_Tangent_Point") "Looking direction crosses Roraz center",
     tangent_point::kThroughCentre},
    {-1, kNone, KL_E("KL_Tangent_Point") "Error computing tangent altitude.",
     tangent_point::kAltitudeFailed},
    {1, kNone, KL_W("KL_Tangent_Point") "No convergence in the altitude.",
     tangent_point::kNoConvergence},
    {1, kNone, KL_W("KL_Tangent_Point") "No solution in that looking direction",
     tangent_point::kNoSolution},
};
// kCount equals the number of codes because the enum starts at 0 and has no gaps: codes 0 to 3
// give 4, to match four rows. A code added before kCount without a row stops the build. Only the
// sizes are compared, so a repeated or swapped row still compiles.
static_assert(std::size(tangent_point_texts) == tangent_point::kCount);

// Both forms of the intersection store their codes under inter_point::kId, so they share these
// texts. kNoSolution also covers unreadable semi-axes and an ellipsoid wholly behind S, and
// kOneSolution also covers a grazing line, whose points come back without a rate.
constexpr MsgEntry inter_point_texts[] = {
    {-1, kNone, KL_E("KL_Inter_Point") "There is no solution", inter_point::kNoSolution},
    {1, kNone,
     KL_W("KL_Inter_Point") "S/C inside the Target Ellipsoid, only one intersection point",
     inter_point::kInside},
    {1, kNone,
     KL_W("KL_Inter_Point") "S/C on the Target Ellipsoid and looking direction tangent to the "
                            "Target Ellipsoid. No intersection point",
     inter_point::kOnSurfaceTangent},
    {1, kNone, KL_W("KL_Inter_Point") "S/C on the Target Ellipsoid. One intersection point",
     inter_point::kOnSurface},
    {1, kNone, KL_W("KL_Inter_Point") "There is only one solution", inter_point::kOneSolution},
};
static_assert(std::size(inter_point_texts) == inter_point::kCount);

// Code values restart at 0 for each function, so a code means something only together with its
// function ID: kCoincident is 0 here but 4 in altitude_point.
constexpr MsgEntry compute_tangent_point_texts[] = {
    {-1, kNone, KL_E("KL_Compute_tangent_point") "S/C and tangent point are coincident",
     compute_tangent_point::kCoincident},
    {-1, kNone, KL_E("KL_Compute_tangent_point") "Division by zero",
     compute_tangent_point::kDivisionByZero},
    {1, kNone, KL_W("KL_Compute_tangent_point") "No solution in that looking direction",
     compute_tangent_point::kBehind},
};
static_assert(std::size(compute_tangent_point_texts) == compute_tangent_point::kCount);

// Errors and warnings are interleaved: codes 3 to 5 are warnings, the rest errors. kCoincident,
// though a warning, ends KL_Altitude_Point early, while kPlaneTangent lets it carry on and
// kInaccurate may still be stored after it.
constexpr MsgEntry altitude_point_texts[] = {
    {-1, kNone, KL_E("KL_Altitude_Point") "S/C inside the Target Ellipsoid. No solution",
     altitude_point::kInside},
    {-1, kNone,
     KL_E("KL_Altitude_Point") "No solution exists with the defined looking direction plane",
     altitude_point::kNoSolution},
    {-1, kNone, KL_E("KL_Altitude_Point") "Tangent point velocity is indefined",
     altitude_point::kRateUndefined},
    {1, kNone,
     KL_W("KL_Altitude_Point") "The looking direction plane is tangent to the Target Ellipsoid",
     altitude_point::kPlaneTangent},
    {1, kNone, KL_W("KL_Altitude_Point") "The S/C and the tangent point are coincident",
     altitude_point::kCoincident},
    {1, kNone, KL_W("KL_Altitude_Point") "Internal computations return inaccurate result",
     altitude_point::kInaccurate},
    {-1, kNone, KL_E("KL_Altitude_Point") "Error computing roots of polynomial",
     altitude_point::kRootsFailed},
    {-1, kNone, KL_E("KL_Altitude_Point") "Error computing dir range",
     altitude_point::kDirRangeFailed},
};
static_assert(std::size(altitude_point_texts) == altitude_point::kCount);

// KL_Eclipse_Dir reports through this table too, and uses kDirRangeFailed for a direction of
// near-zero length. Whichever code is stored, the eclipse flag stays 0.
constexpr MsgEntry eclipse_texts[] = {
    {1, kNone, KL_W("KL_Eclipse") "The two points are coincident", eclipse::kCoincident},
    {1, kNone, KL_W("KL_Eclipse") "The ray path is tangent to Roraz", eclipse::kTangent},
    {-1, kNone, KL_E("KL_Eclipse") "Error computing dir range", eclipse::kDirRangeFailed},
    {-1, kNone, KL_E("KL_Eclipse") "Error computing roots of polynomial", eclipse::kRootsFailed},
};
static_assert(std::size(eclipse_texts) == eclipse::kCount);

} // namespace

// The row with ID -1 and a null table marks the end, so new tables go above it.
const err::FuncTexts kl_texts_los[] = {
    texts(tangent_point::kId, tangent_point_texts),
    texts(inter_point::kId, inter_point_texts),
    texts(compute_tangent_point::kId, compute_tangent_point_texts),
    texts(altitude_point::kId, altitude_point_texts),
    texts(eclipse::kId, eclipse_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
