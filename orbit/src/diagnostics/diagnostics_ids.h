/* Function IDs and error codes of the state-vector diagnostics of an orbit id,
 * KELVO_ORBIT module. */
#ifndef KO_DIAGNOSTICS_IDS_H
#define KO_DIAGNOSTICS_IDS_H

namespace kelvo::ko {

namespace analyze_diagnostics { // KO_Analyze_orbit_diagnostics
inline constexpr long kId = 123;
enum Code : long {
    kTooFew = 0,       // fewer than 5 state vectors
    kDiagnostics = 1,  // the diagnostics could not be computed
    kGaps = 2,         // warning: the list is cut at its first gap
    kBackOrRepeat = 3, // warning: those state vectors are dropped
    kOrbitNumbers = 4, // warning: orbit numbers recomputed
    kOrbitNumber = 5,  // an orbit number could not be recomputed
    kMeoSpacing = 6,   // warning: 300 s to 1000 s spacing of a medium orbit
    kCount
};
} // namespace analyze_diagnostics

} // namespace kelvo::ko

#endif
