/* Function IDs and error codes of the orbit scenario orbit ids. */
#ifndef KO_GLOBAL_OSF_IDS_H
#define KO_GLOBAL_OSF_IDS_H

namespace kelvo::ko {

namespace load_global_osf { // KO_Load_global_osf
inline constexpr long kId = 63;
enum Code : long {
    kEmptyFileName = 0,
    kReadFile, // parameter: the file name
    kMemory,
    kAnxData,   // the simulated ANX state failed, or a cycle of no orbits or days
    kTimeCorr,  // warning: time correlations of the file and the time id differ
    kRecompute, // kept for the table; not raised
    kCount
};
} // namespace load_global_osf

namespace orbit_info_osf { // KO_Orbit_info
inline constexpr long kId = 64;
enum Code : long {
    kOutOfRange = 0, // before the first change, or a change that numbers no orbits
    kCount
};
} // namespace orbit_info_osf

} // namespace kelvo::ko

#endif
