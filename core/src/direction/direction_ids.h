/* Function IDs and error codes of the direction family: pointing angles of a
 * direction and direction-range points. */
#ifndef KL_DIRECTION_IDS_H
#define KL_DIRECTION_IDS_H

namespace kelvo::kl {

namespace pt_dir_range { // KL_Pt_Dir_Range
inline constexpr long kId = 20;
enum Code : long { kCoincidentPoints = 0, kCount };
} // namespace pt_dir_range

namespace dir_range_pt { // KL_Dir_Range_Pt
inline constexpr long kId = 21;
enum Code : long { kZeroRange = 0, kCount };
} // namespace dir_range_pt

namespace dir_pointing { // KL_Dir_Pointing
inline constexpr long kId = 41;
enum Code : long { kOutOfRange = 0, kNoTaylorExpansion = 1, kCount };
} // namespace dir_pointing

} // namespace kelvo::kl

#endif
