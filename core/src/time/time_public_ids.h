/* Function IDs and error codes of the public time conversions of the KELVO_LIB module: the names
 * that its code stores and its message rows carry. */
#ifndef KL_TIME_PUBLIC_IDS_H
#define KL_TIME_PUBLIC_IDS_H

namespace kelvo::kl {

namespace transport_to_ascii { // kl_time_transport_to_ascii
inline constexpr long kId = 101;
enum Code : long {
    kInputTransportFormatId = 0,      // Input transport format ID is not correct
    kInputTimeReferenceId = 1,        // Input time reference ID is not correct
    kDaysOutRange = 2,                // Number of days out of range
    kSecondsOutRange = 3,             // Number of seconds out of range
    kMillisecondsOutRange = 4,        // Number of milliseconds out of range
    kMicrosecondsOutRange = 5,        // Number of microseconds out of range
    kTicksOutRange = 6,               // Number of Orvalt extra counter ticks out of range
    kOutputAsciiFormatId = 7,         // Output ascii format ID is not correct
    kOutputTimeReferenceId = 8,       // Output time reference ID is not correct
    kInternalOutputAsciiMjd = 9,      // Internal error: Output ascii MJD is out of range
    kInternalOutputAsciiYear = 10,    // Internal error: Output ascii year is out of range
    kInternalOutputAsciiMonth = 11,   // Internal error: Output ascii month is out of range
    kInternalOutputAsciiDay = 12,     // Internal error: Output ascii day is out of range
    kInternalOutputAsciiHour = 13,    // Internal error: Output ascii hour is out of range
    kInternalOutputAsciiMinutes = 14, // Internal error: Output ascii minutes are out of range
    kInternalOutputAsciiSeconds = 15, // Internal error: Output ascii seconds are out of range
    kInternalOutputAsciiMicroseconds =
        16,                            // Internal error: Output ascii microseconds are out of range
    kInternalOutputAsciiFormat = 17,   // Internal error: Output ascii format is not correct
    kTimeReferenceNotInitialised = 18, // Time reference not initialised
    kWarnOutOfRange = 19,              // Time out of initialization range
    kWarnBulletinAFormula = 20,        // Bulletin A: previous computation perfromed inside
                                       // file interval, current performed with formula
    kWarnBulletinGap = 21, // Bulletin B+A: current computation performed inside B-A gap. Previous
                           // computation was done inside B or A files intervals.
    kWarnOutsideValidity = 22, // Previous computation performed inside initialization validity,
                               // current computation performed outside initialization validity
    kGpsReferenceRequired = 23,        // Time reference must be GPS for GPS transport
    kWeeksOutRange = 24,               // Number of weeks out of range
    kTransformingTransportFormat = 25, // Error transforming transport format
    kCount
};
} // namespace transport_to_ascii

namespace transport_to_transport { // kl_time_transport_to_transport
inline constexpr long kId = 102;
enum Code : long {
    kInputTransportFormatId = 0,      // Input transport format ID is not correct
    kInputTimeReferenceId = 1,        // Input time reference ID is not correct
    kOutputTransportFormatId = 2,     // Output transport format ID is not correct
    kOutputTimeReferenceId = 3,       // Output time reference ID is not correct
    kDaysOutRange = 4,                // Number of days out of range
    kSecondsOutRange = 5,             // Number of seconds out of range
    kMillisecondsOutRange = 6,        // Number of milliseconds out of range
    kMicrosecondsOutRange = 7,        // Number of microseconds out of range
    kTicksOutRange = 8,               // Number of Orvalt extra counter ticks out of range
    kTimeReferenceNotInitialised = 9, // Time reference not initialised
    kWarnOutOfRange = 10,             // Time out of initialization range
    kWarnBulletinAFormula = 11,       // Bulletin A: previous computation perfromed inside
                                      // file interval, current performed with formula
    kWarnBulletinGap = 12, // Bulletin B+A: current computation performed inside B-A gap. Previous
                           // computation was done inside B or A files intervals.
    kWarnOutsideValidity = 13, // Previous computation performed inside initialization validity,
                               // current computation performed outside initialization validity
    kGpsReferenceRequired = 14,       // Time reference must be GPS for GPS transport
    kWeeksOutRange = 15,              // Number of weeks out of range
    kInputTimeBeforeGps = 16,         // Input time before GPS epoch for required output GPS format
    kTransformingStandardFormat = 17, // Error transforming to standard format
    kCount
};
} // namespace transport_to_transport

namespace transport_to_processing { // kl_time_transport_to_processing
inline constexpr long kId = 103;
enum Code : long {
    kInputTransportFormatId = 0,      // Input transport format ID is not correct
    kInputTimeReferenceId = 1,        // Input time reference ID is not correct
    kOutputProcessingFormatId = 2,    // Output processing format ID is not correct
    kOutputTimeReferenceId = 3,       // Output time reference ID is not correct
    kDaysOutRange = 4,                // Number of days out of range
    kSecondsOutRange = 5,             // Number of seconds out of range
    kMillisecondsOutRange = 6,        // Number of milliseconds out of range
    kMicrosecondsOutRange = 7,        // Number of microseconds out of range
    kTicksOutRange = 8,               // Number of Orvalt extra counter ticks out of range
    kTimeReferenceNotInitialised = 9, // Time reference not initialised
    kWarnOutOfRange = 10,             // Time out of initialization range
    kWarnBulletinAFormula = 11,       // Bulletin A: previous computation perfromed inside
                                      // file interval, current performed with formula
    kWarnBulletinGap = 12, // Bulletin B+A: current computation performed inside B-A gap. Previous
                           // computation was done inside B or A files intervals.
    kWarnOutsideValidity = 13, // Previous computation performed inside initialization validity,
                               // current computation performed outside initialization validity
    kGpsReferenceRequired = 14,       // Time reference must be GPS for GPS transport
    kWeeksOutRange = 15,              // Number of weeks out of range
    kTransformingStandardFormat = 16, // Error transforming to standard format
    kCount
};
} // namespace transport_to_processing

namespace processing_to_ascii { // kl_time_processing_to_ascii
inline constexpr long kId = 104;
enum Code : long {
    kInputProcessingFormatId = 0,     // Input processing format ID is not correct
    kInputTimeReferenceId = 1,        // Input time reference ID is not correct
    kInputDaysOutRange = 2,           // Input days out of range
    kOutputAsciiFormatId = 3,         // Output ascii format ID is not correct
    kOutputTimeReferenceId = 4,       // Output time reference ID is not correct
    kInternalOutputAsciiMjd = 5,      // Internal Error: Output ascii MJD is out of range
    kInternalOutputAsciiYear = 6,     // Internal Error: Output ascii year is out of range
    kInternalOutputAsciiMonth = 7,    // Internal Error: Output ascii month is out of range
    kInternalOutputAsciiDay = 8,      // Internal Error: Output ascii day is out of range
    kInternalOutputAsciiHour = 9,     // Internal Error: Output ascii hour is out of range
    kInternalOutputAsciiMinutes = 10, // Internal Error: Output ascii minutes are out of range
    kInternalOutputAsciiSeconds = 11, // Internal Error: Output ascii seconds are out of range
    kInternalOutputAsciiMicroseconds =
        12,                            // Internal Error: Output ascii microseconds are out of range
    kInternalOutputAsciiFormat = 13,   // Internal Error: Output ascii format is not correct
    kTimeReferenceNotInitialised = 14, // Time reference not initialised
    kWarnOutOfRange = 15,              // Time out of initialization range
    kWarnBulletinAFormula = 16,        // Bulletin A: previous computation perfromed inside
                                       // file interval, current performed with formula
    kWarnBulletinGap = 17, // Bulletin B+A: current computation performed inside B-A gap. Previous
                           // computation was done inside B or A files intervals.
    kWarnOutsideValidity = 18, // Previous computation performed inside initialization validity,
                               // current computation performed outside initialization validity
    kCount
};
} // namespace processing_to_ascii

namespace processing_to_transport { // kl_time_processing_to_transport
inline constexpr long kId = 105;
enum Code : long {
    kInputProcessingFormatId = 0,     // Input processing format ID is not correct
    kInputTimeReferenceId = 1,        // Input time reference ID is not correct
    kOutputTransportFormatId = 2,     // Output transport format ID is not correct
    kOutputTimeReferenceId = 3,       // Output time reference ID is not correct
    kDaysOutRange = 4,                // Number of days out of range
    kTimeReferenceNotInitialised = 5, // Time reference not initialised
    kWarnOutOfRange = 6,              // Time out of initialization range
    kWarnBulletinAFormula = 7,        // Bulletin A: previous computation perfromed inside
                                      // file interval, current performed with formula
    kWarnBulletinGap = 8, // Bulletin B+A: current computation performed inside B-A gap. Previous
                          // computation was done inside B or A files intervals.
    kWarnOutsideValidity = 9, // Previous computation performed inside initialization validity,
                              // current computation performed outside initialization validity
    kGpsReferenceRequired = 10,       // Time reference must be GPS for GPS transport
    kInputTimeBeforeGps = 11,         // Input time before GPS epoch for required output GPS format
    kTransformingStandardFormat = 12, // Error transforming to standard format
    kCount
};
} // namespace processing_to_transport

namespace processing_to_processing { // kl_time_processing_to_processing
inline constexpr long kId = 106;
enum Code : long {
    kInputProcessingFormatId = 0,     // Input processing format ID is not correct
    kInputTimeReferenceId = 1,        // Input time reference ID is not correct
    kOutputProcessingFormatId = 2,    // Output processing format ID is not correct
    kOutputTimeReferenceId = 3,       // Output time reference ID is not correct
    kDaysOutRange = 4,                // Number of days out of range
    kTimeReferenceNotInitialised = 5, // Time reference not initialised
    kWarnOutOfRange = 6,              // Time out of initialization range
    kWarnBulletinAFormula = 7,        // Bulletin A: previous computation perfromed inside
                                      // file interval, current performed with formula
    kWarnBulletinGap = 8, // Bulletin B+A: current computation performed inside B-A gap. Previous
                          // computation was done inside B or A files intervals.
    kWarnOutsideValidity = 9, // Previous computation performed inside initialization validity,
                              // current computation performed outside initialization validity
    kTransformingStandardFormat = 10, // Error transforming to standard format
    kCount
};
} // namespace processing_to_processing

namespace ascii_to_ascii { // kl_time_ascii_to_ascii
inline constexpr long kId = 107;
enum Code : long {
    kInputAsciiFormatId = 0,   // Input ascii format ID is not correct
    kInputTimeReferenceId = 1, // Input time reference ID is not correct
    kInputAsciiFormat = 2,     // Input ascii format is not correct
    kInputTimeReferenceInconsistent =
        3, // Input time reference inconsistent with the time reference in the date
    kOutputAsciiFormatId = 4,        // Output ascii format ID is not correct
    kOutputTimeReferenceId = 5,      // Output time reference ID is not correct
    kInputAsciiYearOut = 6,          // Input ascii year is out of range
    kInputAsciiMonthOut = 7,         // Input ascii month is out of range
    kInputAsciiDayOut = 8,           // Input ascii day is out of range
    kInputAsciiHourOut = 9,          // Input ascii hour is out of range
    kInputAsciiMinutesOut = 10,      // Input ascii minutes are out of range
    kInputAsciiSecondsOut = 11,      // Input ascii seconds are out of range
    kInputAsciiMicrosecondsOut = 12, // Input ascii microseconds are out of range
    kInternalInputGregorianDate =
        13, // Internal error: Input Gregorian date to MJD transformation failed
    kInternalOutputAsciiMjd = 14,     // Internal error: Output ascii MJD is out of range
    kInternalOutputAsciiYear = 15,    // Internal error: Output ascii year is out of range
    kInternalOutputAsciiMonth = 16,   // Internal error: Output ascii month is out of range
    kInternalOutputAsciiDay = 17,     // Internal error: Output ascii day is out of range
    kInternalOutputAsciiHour = 18,    // Internal error: Output ascii hour is out of range
    kInternalOutputAsciiMinutes = 19, // Internal error: Output ascii minutes are out of range
    kInternalOutputAsciiSeconds = 20, // Internal error: Output ascii seconds are out of range
    kInternalOutputAsciiMicroseconds =
        21,                            // Internal error: Output ascii microseconds are out of range
    kInternalOutputAsciiFormat = 22,   // Internal error: Output ascii format is not correct
    kTimeReferenceNotInitialised = 23, // Time reference not initialised
    kWarnOutOfRange = 24,              // Time out of initialization range
    kWarnBulletinAFormula = 25,        // Bulletin A: previous computation perfromed inside
                                       // file interval, current performed with formula
    kWarnBulletinGap = 26, // Bulletin B+A: current computation performed inside B-A gap. Previous
                           // computation was done inside B or A files intervals.
    kWarnOutsideValidity = 27, // Previous computation performed inside initialization validity,
                               // current computation performed outside initialization validity
    kEomDetectedButNot = 28, // EOM detected but not compliant with RO GS File Format Standard
    kCount
};
} // namespace ascii_to_ascii

namespace ascii_to_transport { // kl_time_ascii_to_transport
inline constexpr long kId = 108;
enum Code : long {
    kInputAsciiFormatId = 0,   // Input ascii format ID is not correct
    kInputTimeReferenceId = 1, // Input time reference ID is not correct
    kInputFormat = 2,          // Input format is not correct
    kInputTimeReferenceInconsistent =
        3, // Input time reference inconsistent with the time reference in the date
    kOutputTransportFormatId = 4, // Output transport format ID is not correct
    kOutputTimeReferenceId = 5,   // Output time reference ID is not correct
    kYearOutRange = 6,            // Year is out of range
    kMonthOutRange = 7,           // Month is out of range
    kDayOutRange = 8,             // Day is out of range
    kHourOutRange = 9,            // Hour is out of range
    kMinutesOutRange = 10,        // Minutes are out of range
    kSecondsOutRange = 11,        // Seconds are out of range
    kMicrosecondsOutRange = 12,   // Microseconds are out of range
    kInternalInputGregorianDate =
        13, // Internal Error: Input Gregorian date to MJD transformation failed
    kTimeReferenceNotInitialised = 14, // Time reference not initialised
    kWarnOutOfRange = 15,              // Time out of initialization range
    kWarnBulletinAFormula = 16,        // Bulletin A: previous computation perfromed inside
                                       // file interval, current performed with formula
    kWarnBulletinGap = 17, // Bulletin B+A: current computation performed inside B-A gap. Previous
                           // computation was done inside B or A files intervals.
    kWarnOutsideValidity = 18, // Previous computation performed inside initialization validity,
                               // current computation performed outside initialization validity
    kGpsReferenceRequired = 19, // Time reference must be GPS for GPS transport
    kInputTimeBeforeGps = 20,   // Input time before GPS epoch for required output GPS format
    kCount
};
} // namespace ascii_to_transport

namespace ascii_to_processing { // kl_time_ascii_to_processing
inline constexpr long kId = 109;
enum Code : long {
    kInputAsciiFormatId = 0,   // Input ascii format ID is not correct
    kInputTimeReferenceId = 1, // Input time reference ID is not correct
    kInputFormat = 2,          // Input format is not correct
    kInputTimeReferenceInconsistent =
        3, // Input time reference inconsistent with the time reference in the date
    kOutputProcessingFormatId = 4, // Output processing format ID is not correct
    kOutputTimeReferenceId = 5,    // Output time reference ID is not correct
    kYearOutRange = 6,             // Year is out of range
    kMonthOutRange = 7,            // Month is out of range
    kDayOutRange = 8,              // Day is out of range
    kHourOutRange = 9,             // Hour is out of range
    kMinutesOutRange = 10,         // Minutes are out of range
    kSecondsOutRange = 11,         // Seconds are out of range
    kMicrosecondsOutRange = 12,    // Microseconds are out of range
    kInternalInputGregorianDate =
        13, // Internal Error: Input Gregorian date to MJD transformation failed
    kTimeReferenceNotInitialised = 14, // Time reference not initialised
    kWarnOutOfRange = 15,              // Time out of initialization range
    kWarnBulletinAFormula = 16,        // Bulletin A: previous computation perfromed inside
                                       // file interval, current performed with formula
    kWarnBulletinGap = 17, // Bulletin B+A: current computation performed inside B-A gap. Previous
                           // computation was done inside B or A files intervals.
    kWarnOutsideValidity = 18, // Previous computation performed inside initialization validity,
                               // current computation performed outside initialization validity
    kCount
};
} // namespace ascii_to_processing

namespace leap_second_utc_time { // KL_Leap_second_utc_time
inline constexpr long kId = 77;
enum Code : long {
    kTimeReferenceId = 0, // Time reference ID is not correct
    kInternal1 = 1,       // Internal Error # 1
    kInternal2 = 2,       // Internal Error # 2
    kInternal3 = 3,       // Internal Error # 3
    kCount
};
} // namespace leap_second_utc_time

namespace get_time_in_ref { // KL_Get_time_in_ref
inline constexpr long kId = 100;
enum Code : long {
    kConvertingTime = 0, // Error converting time.
    kCount
};
} // namespace get_time_in_ref

} // namespace kelvo::kl

#endif
