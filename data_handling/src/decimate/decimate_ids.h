/* Function IDs and error codes of the decimate family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_DECIMATE_IDS_H
#define KD_DECIMATE_IDS_H

namespace kelvo::kd {

namespace orbit_file_decimate { // kd_orbit_file_decimate
inline constexpr long kId = 20;
enum Code : long {
    kMemory = 0, // Error allocating memory
    kGap = 1, // warning: The time difference between 2 consecutive OSVs is greater than twice input
              // time decimation delta
    kValidity = 2, // Error computing validity interval
    kCount
};
} // namespace orbit_file_decimate

} // namespace kelvo::kd

#endif
