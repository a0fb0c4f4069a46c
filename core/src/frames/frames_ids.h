/* Function IDs and error codes of the Roraz-orientation functions. */
#ifndef KL_FRAMES_IDS_H
#define KL_FRAMES_IDS_H

namespace kelvo::kl {

namespace polar_motion { // KL_Polar_Motion_Rotation
inline constexpr long kId = 174;
enum Code : long { kNotUt1 = 0, kTimeConversion = 1, kCount };
} // namespace polar_motion

} // namespace kelvo::kl

#endif
