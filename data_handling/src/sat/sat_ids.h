/* Function IDs and error codes of the sat family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_SAT_IDS_H
#define KD_SAT_IDS_H

namespace kelvo::kd {

namespace read_sat_init_file { // KD_Read_sat_init_file
inline constexpr long kId = 30;
enum Code : long {
    kDefaultSatId = 0, // Default satellite ID is not correct
    kRead = 1,         // Error while reading satellite configuration file
    kCount
};
} // namespace read_sat_init_file

} // namespace kelvo::kd

#endif
