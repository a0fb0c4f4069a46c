/* Function IDs and error codes of the simulated-orbit iterations, KELVO_ORBIT
 * module. */
#ifndef KO_GENSTATE_IDS_H
#define KO_GENSTATE_IDS_H

namespace kelvo::ko {

namespace sim_mlst { // KO_Genstate_sim_mlst
inline constexpr long kId = 65;
enum Code : long {
    kSatArray = 0,         // satellite id not in the catalogue
    kFitMaxSteps = 1,      // warning: two-parameter fit used 25 steps
    kNodeMaxSteps = 2,     // warning: node crossing used 25 repetitions
    kUnused = 3,           // warning, never raised
    kSmallDeterminant = 4, // warning
    kRoutineWarning = 5,   // warning of an inner routine
    kRoutineFailure = 6,   // error of an inner routine
    kLooseTolerance = 7,   // ANX state outside the loose limits
    kTightTolerance = 8,   // warning: ANX state outside the tight limits
    kCommonFactor = 9,     // repeat cycle and cycle length share a factor
    kCount
};
} // namespace sim_mlst

namespace sim_incl { // KO_Genstate_sim_incl
inline constexpr long kId = 66;
enum Code : long {
    kFitMaxSteps = 0,    // warning: 25 secant steps
    kNodeMaxSteps = 1,   // warning: node crossing used 25 repetitions
    kUnused = 2,         // warning, never raised
    kSmallSlope = 3,     // warning
    kRoutineWarning = 4, // warning of an inner routine
    kRoutineFailure = 5, // error of an inner routine (also: satellite id refused)
    kLooseTolerance = 6, // ANX state outside the loose limits
    kTightTolerance = 7, // warning: ANX state outside the tight limits
    kCommonFactor = 8,   // repeat cycle and cycle length share a factor
    kCount
};
} // namespace sim_incl

namespace mlst_regula_falsi { // KO_Genstate_sim_mlst_Regula_Falsi
inline constexpr long kId = 145;
enum Code : long {
    kSmallDeterminant = 0, // warning
    kMaxSteps = 1,         // warning: 25 steps
    kRoutineWarning = 2,   // warning of the rate routines
    kRoutineFailure = 3,   // error of the rate routines
    kCount
};
} // namespace mlst_regula_falsi

namespace second_it { // KO_Genstate_sim_Second_it
inline constexpr long kId = 146;
enum Code : long {
    kMaxSteps = 0,       // warning: 25 repetitions
    kRoutineWarning = 1, // warning of the element routines
    kRoutineFailure = 2, // error of the element routines
    kCount
};
} // namespace second_it

namespace incl_regula_falsi { // KO_Genstate_sim_incl_Regula_Falsi
inline constexpr long kId = 148;
enum Code : long {
    kSmallSlope = 0,     // warning
    kMaxSteps = 1,       // warning: 25 steps
    kRoutineWarning = 2, // warning of the rate routines
    kRoutineFailure = 3, // error of the rate routines
    kCount
};
} // namespace incl_regula_falsi

namespace mlst_propag { // KO_Genstate_sim_mlst_propag
inline constexpr long kId = 147;
enum Code : long {
    kRoutineFailure = 0, // error of the element or frame routines
    kLooseTolerance = 1, // state outside the loose limits of satellite 200
    kRoutineWarning = 2, // warning of the element or frame routines
    kTightTolerance = 3, // warning: state outside the tight limits
    kCount
};
} // namespace mlst_propag

namespace incl_propag { // KO_Genstate_sim_incl_propag
inline constexpr long kId = 149;
enum Code : long {
    kRoutineFailure = 0,
    kLooseTolerance = 1,
    kRoutineWarning = 2,
    kTightTolerance = 3,
    kCount
};
} // namespace incl_propag

} // namespace kelvo::ko

#endif
