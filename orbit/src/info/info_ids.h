/* Function IDs and error codes of the orbit information. */
#ifndef KO_INFO_IDS_H
#define KO_INFO_IDS_H

namespace kelvo::ko {

namespace orbit_info { // ko_orbit_info
inline constexpr long kId = 71;
enum Code : long {
    kNotInitialised = 0,
    kOutOfLimits = 1, // before the first change, or no state vector of the orbit
    kVariant = 2,     // the computation of the orbit mode failed
    kGeostationary = 3,
    kMode = 4,
    kMidnight = 5,
    kNoMidnight = 6, // warning
    kCount
};
} // namespace orbit_info

namespace info_configure { // ko_orbit_info_configure
inline constexpr long kId = 77;
enum Code : long { kNotInitialised = 0, kOption = 1, kItem = 2, kCount };
} // namespace info_configure

namespace info_osf { // KO_Orbit_info_results
inline constexpr long kId = 72;
enum Code : long { kGenstate = 0, kTime = 1, kOsculating = 2, kCount };
} // namespace info_osf

namespace info_sv { // KO_Orbit_info_results_from_sv
inline constexpr long kId = 73;
enum Code : long { kTime = 0, kRange = 1, kModel = 2, kMeanDate = 3, kRadec = 4, kCount };
} // namespace info_sv

namespace info_rof { // KO_Orbit_info_results_from_rof_sv
inline constexpr long kId = 74;
enum Code : long {
    kRange = 0, // not in the ANX list, or its time out of range
    kInterpolInit = 1,
    kInterpol = 2,
    kOsculating = 3,
    kMean = 4,
    kTime = 5, // also the right-ascension step
    kCount
};
} // namespace info_rof

namespace info_tle { // KO_Orbit_info_results_from_tle
inline constexpr long kId = 75;
enum Code : long {
    kAnx = 0,      // also the ANX time to UT1
    kChangeCs = 1, // also the right-ascension step
    kOsculating = 2,
    kMean = 3,
    kLongitude = 4,
    kCount
};
} // namespace info_tle

namespace info_precise { // KO_Orbit_info_results_from_sv_precise
inline constexpr long kId = 76;
enum Code : long {
    kNoOsv = 0,
    kAnx = 1,
    kChangeCs = 2,
    kKepl = 3,
    kGeod = 4,
    kRadec = 5,
    kTime = 6,
    kCount
};
} // namespace info_precise

namespace anx_data { // KO_get_anx_data
inline constexpr long kId = 160;
enum Code : long { kNoOsv = 0, kAnx = 1, kCount };
} // namespace anx_data

namespace anx_for_orbit { // KO_get_anx_for_orbit
inline constexpr long kId = 165;
using anx_data::Code;
using anx_data::kAnx;
using anx_data::kCount;
using anx_data::kNoOsv;
} // namespace anx_for_orbit

namespace info_genstate { // KO_set_info_from_Genstate
inline constexpr long kId = 164;
enum Code : long { kGenstate = 0, kTime = 1, kCount };
} // namespace info_genstate

} // namespace kelvo::ko

#endif
