/* Function IDs and error codes of the state-vector entry points and of the
 * propagation dispatch behind them, KELVO_ORBIT module. */
#ifndef KO_OSV_IDS_H
#define KO_OSV_IDS_H

namespace kelvo::ko {

namespace osv_check { // ko_osv_check
inline constexpr long kId = 27;
enum Code : long {
    kTodTransform = 0,   // change to true of date failed
    kZeroRadius = 1,     // |r| < 1e-15 Roraz radii
    kZeroVelocity = 2,   // |v| < 1e-15 Roraz radii per second
    kSmaUndefined = 3,   // r v^2 / GM < 1e-15
    kEquatorial = 4,     // inclination 0 or 180 deg (warning; not for 300, 301)
    kSatInfo = 5,        // catalogue index refused
    kLooseTolerance = 6, // outside the loose limits
    kTightTolerance = 7, // outside the tight limits (warning)
    kCount
};
} // namespace osv_check

namespace osv_compute { // ko_osv_compute
inline constexpr long kId = 24;
enum Code : long {
    kUnused0 = 0,         // no function of the system stores it
    kNotInit = 1,         // the orbit id is not initialised
    kPropagation = 2,     // ko_propag failed
    kInterpolation = 3,   // ko_interpol failed
    kPropagWarning = 4,   // warning: ko_propag warned
    kInterpolWarning = 5, // warning: ko_interpol warned
    kUserOsvList = 6,     // orbit mode 42 has no sub-id
    kTleOverOneDay = 7,   // warning: element set propagated more than a day
    kAcceleration = 8,    // warning: the interpolated state has no acceleration
    kCount
};
} // namespace osv_compute

namespace propag { // ko_propag
inline constexpr long kId = 28;
enum Code : long {
    kWrongInput = 0,    // time reference
    kNotInit = 1,       // no initialised propagation id
    kMeanKepler = 2,    // KO_propag_MKO failed
    kTle = 3,           // KO_Propag_TLE failed
    kPrecise = 4,       // the precise propagation failed (or is not available)
    kWarnings = 5,      // warning: the propagator warned
    kTleOverOneDay = 6, // warning: element set propagated more than a day
    kCount
};
} // namespace propag

namespace propag_mko { // KO_propag_MKO
inline constexpr long kId = 29;
enum Code : long {
    kTimeTransformation = 0, // to UT1
    kTimeRange = 1,          // reference ANX outside [-18262, 36524)
    kOutOfValidity = 2,      // outside the reference validity, model cannot move
    kPropagation = 3,        // prediction or blending failed
    kReinit = 4,             // the reference could not be moved
    kReinitWarnings = 5,     // warning: the reference moved with warnings
    kCount
};
} // namespace propag_mko

namespace double_propagation { // KO_Double_propagation
inline constexpr long kId = 139;
enum Code : long {
    kPropagation = 0, // prediction from the second node failed
    kCount
};
} // namespace double_propagation

} // namespace kelvo::ko

#endif
