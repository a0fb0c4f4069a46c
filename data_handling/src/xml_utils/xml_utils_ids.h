/* Function IDs and error codes of the xml utils family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_XML_UTILS_IDS_H
#define KD_XML_UTILS_IDS_H

namespace kelvo::kd {

namespace xslt_add { // kd_xslt_add
inline constexpr long kId = 127;
enum Code : long {
    kType = 0,     // File type not supported.
    kInit = 1,     // Error during initialisation.
    kSave = 2,     // Unable to save the XML document into disk
    kAttitude = 3, // Error reading attitude file.
    kAttitudeKind =
        4, // Wrong attitude file type. Only quaternions or angles attitudes are allowed.
    kCount
};
} // namespace xslt_add

namespace copy_file { // KD_Copy_file
inline constexpr long kId = 88;
enum Code : long {
    kOpen = 0, // Could not open file: %s
    kCount
};
} // namespace copy_file

namespace set_schema { // KD_Set_schema
inline constexpr long kId = 162;
enum Code : long {
    kFailed = 0, // Could set schema
    kCount
};
} // namespace set_schema

} // namespace kelvo::kd

#endif
