/* Function IDs and error codes of the mean-Keplerian model, KELVO_ORBIT module. */
#ifndef KO_MKO_IDS_H
#define KO_MKO_IDS_H

namespace kelvo::ko {

namespace init_mko { // KO_KELVO_Init_MKO
inline constexpr long kId = 16;
enum Code : long {
    kUnused0 = 0,      // no function of the system stores it
    kElements = 1,     // initial elements, mean elements or the node iteration failed
    kNodeSolution = 2, // period, node state or node longitude failed
    kAcceleration = 3, // acceleration of the input state failed
    kFarFromNode = 4,  // warning: more than 5 deg from the node
    kNotConverged = 5, // warning: node iteration past 20 passes
    kUnused6 = 6,      // no function of the system stores it
    kCount
};
} // namespace init_mko

namespace predict_mko { // KO_KELVO_Predict_MKO
inline constexpr long kId = 17;
enum Code : long {
    kUnused0 = 0,   // no function of the system stores it
    kPropagate = 1, // advance, conversions or frame change failed
    kCount
};
} // namespace predict_mko

} // namespace kelvo::ko

#endif
