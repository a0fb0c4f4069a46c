/* Function IDs and error codes of the orbit scenario orbit ids. */
#ifndef KO_GLOBAL_OSF_IDS_H
#define KO_GLOBAL_OSF_IDS_H

namespace kelvo::ko {

namespace orbit_info_osf { // KO_Orbit_info
inline constexpr long kId = 64;
enum Code : long {
    kOutOfRange = 0, // before the first change, or a change that numbers no orbits
    kCount
};
} // namespace orbit_info_osf

} // namespace kelvo::ko

#endif
