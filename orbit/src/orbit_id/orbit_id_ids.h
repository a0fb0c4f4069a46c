/* Function IDs and error codes of the orbit id, KELVO_ORBIT module. */
#ifndef KO_ORBIT_ID_IDS_H
#define KO_ORBIT_ID_IDS_H

namespace kelvo::ko {

namespace orbit_close { // ko_orbit_close
inline constexpr long kId = 18;
enum Code : long {
    kNotClosed = 0, // not an orbit id, still in use, or a mutex failed
    kCount
};
} // namespace orbit_close

namespace check_discontinuity { // KO_Check_discontinuity
inline constexpr long kId = 158;
enum Code : long {
    kDiscontinuity = 0, // warning: a discarded state vector lies off the orbit
    kStateVector = 1,   // ko_osv_compute failed
    kCount
};
} // namespace check_discontinuity

} // namespace kelvo::ko

#endif
