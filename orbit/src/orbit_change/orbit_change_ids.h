/* Function IDs and error codes of the orbit renumbering, KELVO_ORBIT module. */
#ifndef KO_ORBIT_CHANGE_IDS_H
#define KO_ORBIT_CHANGE_IDS_H

namespace kelvo::ko {

namespace orbit_id_change { // ko_orbit_id_change
inline constexpr long kId = 113;
enum Code : long {
    kChangeMode = 0,
    kChangeData,   // no change data, or not orbit scenario data in change mode 0
    kNoOrbitId,    // no initialised orbit id, or no state vectors in change mode 0
    kOsfTimeId,    // the scenario's time id could not be made
    kOsfOrbitId,   // the scenario's orbit id could not be made
    kFirstOsvTime, // parameter: the first state vector's time (real)
    kTime,         // parameter: the given time (real)
    kCloseOrbitId,
    kCloseTimeId,
    kCount
};
} // namespace orbit_id_change

} // namespace kelvo::ko

#endif
