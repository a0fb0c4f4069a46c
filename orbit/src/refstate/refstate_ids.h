/* Function IDs and error codes of the reference-state search, KELVO_ORBIT
 * module. */
#ifndef KO_REFSTATE_IDS_H
#define KO_REFSTATE_IDS_H

namespace kelvo::ko {

namespace get_state_vector { // KO_Get_state_vector
inline constexpr long kId = 22;
enum Code : long {
    kTimeTransformation = 0, // a returned time could not be converted
    kBeforeFirstChange = 1,  // orbit/time before the first orbital change
    kStateVector = 2,        // the node state of an orbital change
    kWrongMode = 3,          // orbit mode without a reference search
    kTimeRef = 4,            // the requested time could not be converted
    kAnx = 5,                // the node of a candidate state vector
    kUnused6 = 6,            // no function of the system stores it
    kNoPreviousState = 7,    // precise list: nothing before the time
    kNotEnoughData = 8,      // warning: one reference only for auto/double
    kCount
};
} // namespace get_state_vector

namespace init_anx { // KO_Init_ANX
inline constexpr long kId = 23;
enum Code : long {
    kTimeTransformation = 0, // time to or from UT1
    kTimeRange = 1,          // time outside [-18262, 36524) UT1 days
    kGenstate = 2,           // the simulated node state could not be built
    kAnxTime = 3,            // the ANX time of an orbit of the change
    kCount
};
} // namespace init_anx

} // namespace kelvo::ko

#endif
