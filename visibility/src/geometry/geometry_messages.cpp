/* Message texts of the projection geometry and polygon tests. */
#include "error/kv_err_tables.h"
#include "geometry/geometry_ids.h"

#include <iterator>

namespace kelvo::kv {

using err::kNone;
using err::MsgEntry;
using err::texts;

namespace {

// Joins adjacent string literals at compile time, so name must itself be a literal, not a pointer
// or variable.
#define KV_E(name) "KELVO_VISIBILITY >>> ERROR in " name ": "

constexpr MsgEntry gnom2rect_texts[] = {
    {-1, kNone, KV_E("KV_Gnom2Rect") "Unable to transform this point.", gnom2rect::kTransform},
};
// kCount follows the last code, so a code added to the enum without a text here stops the build.
// Only the number of entries is checked, not which code each one names.
static_assert(std::size(gnom2rect_texts) == gnom2rect::kCount);

constexpr MsgEntry point_interm_texts[] = {
    {-1, kNone, KV_E("KV_Point_Interm") "Error checking if point is inside the polygon",
     point_interm::kInsidePolygon},
};
static_assert(std::size(point_interm_texts) == point_interm::kCount);

#define E KV_E("KV_Polygon_inner_point")
constexpr MsgEntry inner_point_texts[] = {
    {-1, kNone, E "Unable to transform this point.", polygon_inner_point::kTransform},
    {-1, kNone, E "Error precomputing intersection of two segments.",
     polygon_inner_point::kPrecomputeIntersection},
    {-1, kNone, E "Error computing intersection of two segments.",
     polygon_inner_point::kIntersection},
};
static_assert(std::size(inner_point_texts) == polygon_inner_point::kCount);
#undef E

} // namespace

// Readers get a bare pointer without a length, so the entry of ID -1 must stay last; a new
// function's texts go before it.
const err::FuncTexts kv_texts_geometry[] = {
    texts(gnom2rect::kId, gnom2rect_texts),
    texts(point_interm::kId, point_interm_texts),
    texts(polygon_inner_point::kId, inner_point_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kv
