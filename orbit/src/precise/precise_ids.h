/* Function IDs and error codes of the precise-propagation configuration,
 * KELVO_ORBIT module. */
#ifndef KO_PRECISE_IDS_H
#define KO_PRECISE_IDS_H

namespace kelvo::ko {

namespace check_precise_inputs { // KO_Check_Precise_propag_inputs
inline constexpr long kId = 4;
enum Code : long {
    kUserFlag = 0,      // not 0 or 1
    kModelPath = 1,     // model directory empty
    kForceFlag = 2,     // a contribution flag not 0 or 1
    kStep = 3,          // step not positive
    kGravityFile = 4,   // gravity file name empty
    kDegreeOrder = 5,   // degree or order negative
    kSgaFlag = 6,       // not 0 or 1
    kSgaParams = 7,     // a fixed activity value negative
    kSgaFiles = 8,      // an index file name empty with the files selected
    kMass = 9,          // not positive
    kAreas = 10,        // negative
    kCoefficients = 11, // negative
    kCount
};
} // namespace check_precise_inputs

namespace propag_config { // ko_propag_config
inline constexpr long kId = 26;
enum Code : long {
    kUnused0 = 0, // no function of the system stores it
    kCount
};
} // namespace propag_config

} // namespace kelvo::ko

#endif
