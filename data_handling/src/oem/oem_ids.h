/* Function IDs and error codes of the oem family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_OEM_IDS_H
#define KD_OEM_IDS_H

namespace kelvo::kd {

namespace read_oem { // kd_read_oem
inline constexpr long kId = 128;
enum Code : long {
    kConfig = 0,     // Error in reading configuration
    kOpen = 1,       // Error opening file: %s
    kMemory = 2,     // Error allocating memory
    kFrame = 3,      // Wrong reference frame: %s
    kTimeSystem = 4, // Wrong time system: %s
    kLine = 5,       // Error reading line number %ld
    kProcTime = 6,   // Error getting processing time
    kTimeBack = 7,   // warning: Time going back at OSV no. %ld
    kRepeated = 8,   // warning: Repeated OSV found at OSV no. %ld
    kWindow = 9,     // Error fitting the OSV array to the requested time interval
    kTimeRef = 10,   // warning: Configuration time reference is different from file time system
    kXmlTag = 11,    // Error reading XML tag %s
    kCount
};
} // namespace read_oem

} // namespace kelvo::kd

#endif
