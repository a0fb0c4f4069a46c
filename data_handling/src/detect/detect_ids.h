/* Function IDs and error codes of the detect family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_DETECT_IDS_H
#define KD_DETECT_IDS_H

namespace kelvo::kd {

namespace detect_input_files { // KD_Detect_input_files
inline constexpr long kId = 13;
enum Code : long {
    kReadError = 0,    // Error reading input file number %ld
    kIncompatible = 1, // File types of the input files are imcompatibles.
    kCount
};
} // namespace detect_input_files

} // namespace kelvo::kd

#endif
