/* Function IDs and error codes of the orbit id from data in memory,
 * KELVO_ORBIT module. */
#ifndef KO_ID_INIT_IDS_H
#define KO_ID_INIT_IDS_H

namespace kelvo::ko {

namespace orbit_id_init { // ko_orbit_id_init
inline constexpr long kId = 10;
enum Code : long {
    kWrongSatId = 0,
    kGeoSatellite,
    kWrongMode, // orbit mode not accepted, or time reference refused
    kTimeIdNotInit,
    kOrbitIdInit,
    kMemory,
    kNoData,
    kWrongKind,        // first item of another data type; mode 42 with an unusable one
    kMixedKinds,       // items of several data types
    kLoading,          // orbital changes or state vectors not loaded
    kWrongTime,        // window inverted or out of range
    kOverride,         // state-vector times could not be rewritten
    kTooFewOsv,        // at most one state vector in an interpolated list
    kAnx,              // ANX search failed
    kAnxOrbit,         // orbit number of a crossing failed
    kTimeConv,         // window conversion, frame change or validity failed
    kInterpol,         // interpolation sub-id failed
    kPropag,           // propagation sub-id failed
    kDiscontinuity,    // warning: overlapping items disagree
    kOneOsf,           // kept for the table; not raised
    kTimeCorr,         // warning: data times disagree with the time id
    kTimeCorrOverride, // warning: state-vector times rewritten
    kAnxWarnings,      // warning: ANX search warned
    kChange,           // renumbering failed
    kDorisNoOrbit,     // warning: DORIS data without orbit numbers
    kDorisSatellite,   // warning: DORIS data not consistent with the satellite
    kNoDetection,      // orbit mode 0 with a data type of no orbit mode
    kOneTle,           // more than one two-line-element item
    kTlePeriod,        // mode 11 with a period between 200 and 250 min
    kDiagnostics,      // diagnostics failed
    kGaps,             // warning
    kBackOrRepeat,     // warning
    kOrbitNumbers,     // warning
    kMeoSpacing,       // warning
    kCount
};
} // namespace orbit_id_init

namespace id_init_check { // KO_orbit_id_init_check_params
inline constexpr long kId = 159;
enum Code : long {
    kGeoSatellite = 0,
    kWrongSatId,
    kWrongMode,
    kTimeIdNotInit,
    kOrbitIdInit,
    kCount
};
} // namespace id_init_check

namespace get_osf_data { // KO_get_osf_data
inline constexpr long kId = 161;
enum Code : long {
    kOneOsf = 0, // warning: only the first item is used
    kLoading,
    kTimeCorr, // warning: time correlations of the time id and the scenario differ
    kCount
};
} // namespace get_osf_data

namespace get_tle_data { // KO_get_tle_data
inline constexpr long kId = 162;
enum Code : long {
    kOneTle = 0, // warning: only the first item is used
    kMemory,
    kTlePeriod,
    kCount
};
} // namespace get_tle_data

namespace get_osv_data { // KO_get_pof_rof_doris_osv_data
inline constexpr long kId = 163;
enum Code : long {
    kTimeConv = 0, // window conversion or frame change
    kWrongTime,
    kLoading,
    kTimeCorr,         // warning
    kTimeCorrOverride, // warning
    kOverride,
    kTooFewOsv,
    kMemory,
    kAnx,
    kAnxWarnings, // warning
    kAnxOrbit,
    kGaps,         // warning
    kBackOrRepeat, // warning
    kOrbitNumbers, // warning
    kDiagnostics,
    kDorisNoOrbit,   // warning
    kDorisSatellite, // warning
    kMeoSpacing,     // warning
    kCount
};
} // namespace get_osv_data

} // namespace kelvo::ko

#endif
