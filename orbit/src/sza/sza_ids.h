/* Function IDs and error codes of the solar zenith angle crossings. */
#ifndef KO_SZA_IDS_H
#define KO_SZA_IDS_H

namespace kelvo::ko {

namespace sza_calc { // KO_SZA_calc
inline constexpr long kId = 114;
enum Code : long {
    kWrongOrbitId = 0,
    kOutOfPeriod = 1, // kept for the table; not raised
    kState = 2,       // the orbit id's state at the time could not be had
    kQuasiFixed = 3,
    kCarGeo = 4,
    kGeoCar = 5,
    kSun = 6,
    kChangeCs = 7,
    kDirRange = 8,
    kDirPointing = 9,
    kTimeToUt1 = 10, // also the TAI of the Sun's TDB epoch
    kCount
};
} // namespace sza_calc

namespace sza_interval { // KO_Get_SZA_90_interval (its messages say KO_Get_SZA_90)
inline constexpr long kId = 115;
enum Code : long {
    kSza = 0,     // an angle evaluation failed
    kOnlyOne = 1, // kept for the table; not raised
    kMemory = 2,
    kCount
};
} // namespace sza_interval

namespace get_sza_90 { // KO_Get_SZA_90
inline constexpr long kId = 116;
enum Code : long {
    kCrossings = 0,
    kNoMidnight = 1, // warning
    kValidity = 2,
    kConvertTimes = 3, // warning: a validity bound kept out of the clipping
    kCount
};
} // namespace get_sza_90

} // namespace kelvo::ko

#endif
