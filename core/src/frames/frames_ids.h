/* Function IDs and error codes of the frame engine and the Roraz-orientation
 * functions. */
#ifndef KL_FRAMES_IDS_H
#define KL_FRAMES_IDS_H

namespace kelvo::kl {

namespace change_cs { // KL_Change_CoordinateSystem
inline constexpr long kId = 47;
enum Code : long {
    kBadTime = 0,
    kBadInputFrame = 1,
    kBadOutputFrame = 2,
    kStepFailed = 3,
    kDateOutOfRange = 4,
    kTimeNotInit = 5,
    kTodPtodNotPerformed = 6,
    kQmodModNotPerformed = 7,
    kTodPtodSkipped = 8,
    kZeroAcceleration = 9,
    kLifNeedsRada = 10,
    kTimePreparation = 11,
    kCount
};
} // namespace change_cs

namespace polar_motion { // KL_Polar_Motion_Rotation
inline constexpr long kId = 174;
enum Code : long { kNotUt1 = 0, kTimeConversion = 1, kCount };
} // namespace polar_motion

} // namespace kelvo::kl

#endif
