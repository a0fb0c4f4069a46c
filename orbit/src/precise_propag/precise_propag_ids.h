/* Function IDs and error codes of the precise propagation driver and its
 * ascending-node search, KELVO_ORBIT module. */
#ifndef KO_PRECISE_PROPAG_IDS_H
#define KO_PRECISE_PROPAG_IDS_H

namespace kelvo::ko {

namespace propag_precise { // KO_Propag_precise
inline constexpr long kId = 32;
enum Code : long {
    kCowell = 0,         // the Cowell propagation failed, or its input could not be built
    kTimeConversion = 1, // a time reference conversion failed
    kFrameChange = 2,    // a frame change or the osculating elements failed
    kReinit = 3,         // the reference could not be moved
    kReinitWarnings = 4, // warning: the reference moved with warnings
    kOutOfValidity = 5,  // the time is before the reference and it cannot move
    kTimeRange = 6,      // the reference time is outside [-18262, 36524)
    kUnused7 = 7,        // no function of the system stores it
    kCount
};
} // namespace propag_precise

namespace precise_get_anx { // KO_Propag_Precise_get_anx
inline constexpr long kId = 33;
enum Code : long {
    kClone = 0,       // the orbit id could not be cloned
    kPropagation = 1, // a propagation of the clone failed
    kClose = 2,       // the clone could not be closed
    kLowAccuracy = 3, // the bisection ended more than 1 cm from the equator
    kMaxPeriod = 4,   // the satellite's maximum period is not known
    kCount
};
} // namespace precise_get_anx

namespace precise_get_anxs { // KO_Propag_Precise_get_anxs
inline constexpr long kId = 34;
enum Code : long {
    kMemory = 0,      // allocation of the lists failed
    kUnused1 = 1,     // no function of the system stores it
    kPropagation = 2, // the node search failed
    kUnused3 = 3,     // no function of the system stores it
    kCount
};
} // namespace precise_get_anxs

namespace find_anxs { // KO_find_ANXs_in_interval
inline constexpr long kId = 137;
enum Code : long {
    kAnx = 0,         // the search of one node failed
    kMemory = 1,      // growing the lists failed
    kPropagation = 2, // the skip to the next orbit (or the minimum period) failed
    kCount
};
} // namespace find_anxs

} // namespace kelvo::ko

#endif
