/* Function IDs and codes of the interpolation id and the ANX search over lists of
 * state vectors, KELVO_ORBIT module. */
#ifndef KO_INTERPOL_IDS_H
#define KO_INTERPOL_IDS_H

namespace kelvo::ko {

namespace interpol_init { // KO_Interpol_init
inline constexpr long kId = 42;
enum Code : long {
    kMemory = 0,
    kOrbitNotInit = 1,
    kWrongOrbit = 2,
    kAlreadyInit = 3,
    kAcceleration = 4,
    kTimeConversion = 5,
    kCount
};
} // namespace interpol_init

namespace interpol { // ko_interpol
inline constexpr long kId = 43;
enum Code : long {
    kWrongFlag = 0,
    kTimeConversion = 1,
    kTimeOutOfRange = 2,
    kNotInit = 3,
    kOutOfList = 4,
    kKernelError = 5,
    kKernelWarning = 6,
    kAcceleration = 7, // warning
    kExtrapolated = 8, // warning
    kFewOnOneSide = 9, // warning
    kCount
};
} // namespace interpol

namespace interpol_acc { // ko_interpol_acceleration
inline constexpr long kId = 44;
enum Code : long {
    kChangeFrame = 0,
    kCarKepError = 1,
    kCarKepWarning = 2,
    kKepCarError = 3,
    kKepCarWarning = 4,
    kCount
};
} // namespace interpol_acc

namespace interpol_close { // KO_Interpol_close
inline constexpr long kId = 47;
enum Code : long { kNotClosed = 0, kCount };
} // namespace interpol_close

namespace lagrange { // KO_Interpol
inline constexpr long kId = 48;
enum Code : long { kWrongTime = 0, kCount };
} // namespace lagrange

namespace init_anx { // KO_Interpol_Init_ANX
inline constexpr long kId = 49;
enum Code : long {
    kInterpolation = 0,
    kNoConvergence = 1, // also: the output lists are full
    kCarKepWarning = 2,
    kCarKepError = 3,
    kOscToMeanWarning = 4,
    kOscToMeanError = 5,
    kVarXLongWarning = 6,
    kVarXLongError = 7,
    kNodalPeriodWarning = 8,
    kNodalPeriodError = 9,
    kMeanKeplerian = 10,
    kNoAnx = 11, // warning
    kCount
};
} // namespace init_anx

namespace calc_orbit { // KO_Interpol_calc_orbit
inline constexpr long kId = 50;
enum Code : long { kOutOfRange = 0, kCount };
} // namespace calc_orbit

} // namespace kelvo::ko

#endif
