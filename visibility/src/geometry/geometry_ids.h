/* Function IDs and error codes of the projection geometry and polygon tests. */
#ifndef KV_GEOMETRY_IDS_H
#define KV_GEOMETRY_IDS_H

namespace kelvo::kv {

namespace gnom2rect { // KV_Gnom2Rect
inline constexpr long kId = 9;
enum Code : long { kTransform = 0, kCount };
} // namespace gnom2rect

namespace point_interm { // KV_Point_Interm
inline constexpr long kId = 10;
enum Code : long { kInsidePolygon = 0, kCount };
} // namespace point_interm

namespace polygon_inner_point { // KV_Polygon_inner_point
inline constexpr long kId = 61;
enum Code : long { kTransform = 0, kPrecomputeIntersection = 1, kIntersection = 2, kCount };
} // namespace polygon_inner_point

} // namespace kelvo::kv

#endif
