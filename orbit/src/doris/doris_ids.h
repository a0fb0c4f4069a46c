/* Function IDs and error codes of the DORIS orbit fit and the orbit id of
 * orbit mode 7. */
#ifndef KO_DORIS_IDS_H
#define KO_DORIS_IDS_H

namespace kelvo::ko {

namespace doris_init { // KO_Doris_init
inline constexpr long kId = 14;
enum Code : long {
    kTimeConversion = 0,    // window, point time or fitted time not converted
    kReadFailed = 1,        // the DORIS reader failed (parameter: file name)
    kOrbitInit = 2,         // ko_orbit_cart_init did not succeed
    kWholeFile = 3,         // warning: an orbit window cannot select DORIS data
    kPointCount = 4,        // warning: no point, or 2000 or more
    kNotImproved = 5,       // warning: the fit gave no state; the predicted one is used
    kFarFromPredicted = 6,  // warning: fitted and predicted states differ too much
    kFitWindow = 7,         // warning: the fit's window rejected points
    kFitFiltered = 8,       // warning: the fit filtered too much data
    kFitNoise = 9,          // warning: the fit found too much noise
    kTimeCorrMismatch = 10, // warning: DORIS times disagree with the time id
    kTimeCorrOverride = 11, // warning: the DORIS times were recomputed
    kTimeCorrFailed = 12,   // the recomputation failed
    kCount
};
} // namespace doris_init

namespace doris_fit { // KO_Orbit_Init_File
inline constexpr long kId = 15;
enum Code : long {
    kNoReference = 0,     // no reference state, or no point left in the window
    kModelFailure = 1,    // mean-Keplerian model, partials, normal matrix or correction failed
    kUnused = 2,          // never raised
    kFarFromNode = 3,     // warning: points two nodal periods or more from the node
    kResidual = 4,        // a residual could not be formed
    kTooMuchFiltered = 5, // warning: the give-up rejection limit was passed
    kTooMuchNoise = 6,    // warning: a residual deviation above its noise limit
    kNoConvergence = 7,   // no convergence in 25 passes
    kNullQuality = 8,     // a point in use has quality 0
    kMemory = 9,          // work arrays not allocated
    kCount
};
} // namespace doris_fit

namespace fit_partials { // KO_Compute_avg_std
inline constexpr long kId = 129;
enum Code : long {
    kModelFailure = 0, // element rates or a prediction failed
    kDifference = 1,   // a difference in the satellite frame failed
    kCount
};
} // namespace fit_partials

} // namespace kelvo::ko

#endif
