/* Function IDs and error codes of the osf family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_OSF_IDS_H
#define KD_OSF_IDS_H

namespace kelvo::kd {

namespace read_osf { // kd_read_osf
inline constexpr long kId = 28;
enum Code : long {
    kParser = 0,             // Error initializing the file parser
    kNoDataBlock = 1,        // Error finding the data block keyword
    kDataBlockAttribute = 2, // Error reading the data block attribute
    kAttribute = 3,          // Error reading the xml attribute
    kElement = 4,            // Error reading XML element: %s
    kNegativeSize = 5,       // Error the size of the list (negative)
    kMemory = 6,             // Error allocating memory
    kNoVariableHeader = 7,   // Variable header not found
    kTimeRef = 8,            // Incorrect value of Time_Reference. OSF time reference must be UT1
    kNoTimeRef = 9, // warning: No time reference specified in orbit scenario file. Assuming UT1
    kCount
};
} // namespace read_osf

namespace read_xml_osf_rec { // KD_Read_xml_osf_rec
inline constexpr long kId = 29;
enum Code : long {
    kElement = 0,         // Error reading XML element: %s
    kTime = 1,            // Error converting ASCII time to processing: %s
    kMemory = 2,          // Error allocating memory: %s
    kHarmonicTimeRef = 3, // Harmonic time reference not UT1: %s
    kCount
};
} // namespace read_xml_osf_rec

namespace read_xml_osf_orbit { // KD_Read_xml_osf_orbit
inline constexpr long kId = 107;
enum Code : long {
    kElement = 0, // Error reading XML element: %s
    kCount
};
} // namespace read_xml_osf_orbit

namespace read_xml_osf_cycle { // KD_Read_xml_osf_cycle
inline constexpr long kId = 108;
enum Code : long {
    kElement = 0, // Error reading XML element: %s
    kCount
};
} // namespace read_xml_osf_cycle

namespace read_mlst_nonlinear_drift { // KD_Read_mlst_nonlinear_drift
inline constexpr long kId = 109;
enum Code : long {
    kElement = 0, // Error reading XML element: %s
    kMemory = 1,  // Error allocating memory
    kCount
};
} // namespace read_mlst_nonlinear_drift

namespace read_osf_time { // KD_Read_osf_time
inline constexpr long kId = 110;
enum Code : long {
    kElement = 0, // Error reading XML element: %s
    kCount
};
} // namespace read_osf_time

} // namespace kelvo::kd

#endif
