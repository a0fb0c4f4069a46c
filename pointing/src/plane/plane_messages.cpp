/* Message texts of the ray plane and the geodetic series. */
#include "error/kp_err_tables.h"
#include "error/kp_message_form.h"
#include "plane/plane_ids.h"

#include <iterator>

namespace kelvo::kp {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Pairs each code of the plane and geodetic functions with its message and return class, -1 for an
// error and 1 for a warning. The table at the end gathers the lists under their function IDs.
constexpr MsgEntry plane_calculation_texts[] = {
    {1, kNone, KP_W("KP_Plane_Calculation") "Division by zero (Infinity assigned to derivative).",
     plane_calculation::kDivisionByZero},
};
// A code added to the enum without a text here stops the build; the order of the entries is not
// checked.
static_assert(std::size(plane_calculation_texts) == plane_calculation::kCount);

constexpr MsgEntry geodetic_coord_texts[] = {
    {-1, kNone, KP_E("KP_Geodetic_Coord_Calculation") "Error in Poly_Real_Roots",
     geodetic_coord::kPolyRoots},
    {1, kNone,
     KP_W("KP_Geodetic_Coord_Calculation") "Warning in Poly_Real_Roots or multiplicity of "
                                           "solutions",
     geodetic_coord::kMultipleRoots},
    {1, kNone, KP_W("KP_Geodetic_Coord_Calculation") "Geocentric longitude singular value found.",
     geodetic_coord::kLongitudeSingular},
};
static_assert(std::size(geodetic_coord_texts) == geodetic_coord::kCount);

constexpr MsgEntry to_plane_texts[] = {
    {1, kNone, KP_W("KP_3D_To_Plane") "Division by zero (Infinity assigned to derivative).",
     to_plane::kDivisionByZero},
};
// The count comes from plane_calculation through a using directive, so a code added there needs a
// text in both lists.
static_assert(std::size(to_plane_texts) == to_plane::kCount);

} // namespace

// The entry with ID -1 and no texts closes the table and must stay last.
const err::FuncTexts kp_texts_plane[] = {
    texts(plane_calculation::kId, plane_calculation_texts),
    texts(geodetic_coord::kId, geodetic_coord_texts),
    texts(to_plane::kId, to_plane_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kp
