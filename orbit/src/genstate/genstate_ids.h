/* Function IDs and error codes of the simulated-orbit iterations, KELVO_ORBIT
 * module. */
#ifndef KO_GENSTATE_IDS_H
#define KO_GENSTATE_IDS_H

namespace kelvo::ko {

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

} // namespace kelvo::ko

#endif
