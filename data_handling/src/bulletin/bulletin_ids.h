/* Function IDs and error codes of the bulletin family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_BULLETIN_IDS_H
#define KD_BULLETIN_IDS_H

namespace kelvo::kd {

namespace read_bulletin { // kd_read_bulletin
inline constexpr long kId = 18;
enum Code : long {
    kNoFile = 0,        // File does not exist
    kBadTable = 1,      // Time table is empty or has wrong format
    kNotRecognised = 2, // File is not recognized
    kDeprecated = 3,    // warning: kd_read_bulletin function deprecated, it is recommended to use
                        // kd_read_bulletin_2 instead
    kCount
};
} // namespace read_bulletin

} // namespace kelvo::kd

#endif
