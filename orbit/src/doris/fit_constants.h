/* Constants of the DORIS orbit fit and of the check of its result. Residual components are ordered
 * radial, along-track, cross-track position (m), then the same three for velocity (m/s); fit
 * parameters are a, e sin w, e cos w, i, RAAN and w + M, each in units of its finite-difference
 * step. */
#ifndef KO_DORIS_FIT_CONSTANTS_H
#define KO_DORIS_FIT_CONSTANTS_H

namespace kelvo::ko::doris {

inline constexpr int kComponents = 6;
inline constexpr int kParameters = 6;

struct FitConstants {
    double sigma[kComponents];              /* a-priori sigmas of the residual components */
    double step[kParameters];               /* finite-difference steps: m; -; -; deg, deg, deg */
    double reference_quality;               /* best quality (largest factor) of a reference point */
    double anx_window_periods;              /* first-pass window: nodal periods either side */
    double filter_skip;                     /* a correction component above this skips the filter */
    double outlier_factor;                  /* outlier: |A dx - r| above this many thresholds */
    double floor[kComponents];              /* least outlier thresholds */
    double stop_fraction, stop_count;       /* rejections that stop the passes */
    double give_up_fraction, give_up_count; /* rejections that abandon the fit */
    double noise[kComponents];              /* limits on the residual deviations */
    int max_passes;
};

inline constexpr FitConstants kFit = {
    {10.0, 10.0, 10.0, 0.01, 0.01, 0.01},
    {1.0, 1e-7, 1e-7, 1e-5, 1e-5, 1e-5},
    10.0,
    2.0,
    10.0,
    3.0,
    {3.0, 3.0, 3.0, 0.01, 0.01, 0.01},
    0.2,
    60.0,
    0.3,
    90.0,
    {10.0, 10.0, 10.0, 0.03, 0.03, 0.03},
    25,
};

/* Largest differences between the fitted state, propagated to the predicted
 * state's time, and the predicted state. */
inline constexpr double kCheckLimits[kComponents] = {50.0, 1000.0, 50.0, 1.0, 0.05, 0.05};

} // namespace kelvo::ko::doris

#endif
