/* Function IDs and error codes of the time checks, offsets and conversion chain of the KELVO_LIB
 * module: the names that its code stores and its message rows carry. */
#ifndef KL_TIME_IDS_H
#define KL_TIME_IDS_H

namespace kelvo::kl {

namespace deltas { // KL_Time_ref_init_file_deltas
inline constexpr long kId = 75;
enum Code : long {
    kTimeReferenceId = 0,                // Time reference ID is not correct
    kTimeReferencesNotInitialised = 1,   // Time references not correctly initialised
    kReferenceTimeOutInitialization = 2, // Reference time out of initialization range
    kInputUt1ExtrapolationUt1 = 3, // Input UT1 for extrapolation UT1-UTC formula (expected UTC).
                                   // Transforming to UTC with time correlations of last record
    kCount
};
} // namespace deltas

namespace check_leap { // KL_Time_check_leap_second
inline constexpr long kId = 78;
enum Code : long {
    kTimeReferenceId = 0,   // Time reference ID is not correct
    kInputDateOutRange = 1, // Input date is out of range
    kCount
};
} // namespace check_leap

namespace transport_inputs { // KL_Time_check_transport_inputs
inline constexpr long kId = 110;
enum Code : long {
    kInputTransportFormatId = 0,  // Input transport format ID is not correct (%li)
    kInputTimeReferenceId = 1,    // Input time reference ID is not correct (%li)
    kDaysOutRange = 2,            // Number of days out of range (%li)
    kSecondsOutRange = 3,         // Number of seconds out of range (%li)
    kMillisecondsOutRange = 4,    // Number of milliseconds out of range (%li)
    kMicrosecondsOutRange = 5,    // Number of microseconds out of range (%li)
    kOrvaltExtraCounterTicks = 6, // Number of Orvalt extra counter ticks out of range (%li)
    kTimeReferenceGpsGps = 7,     // Time reference must be GPS for GPS transport
    kWeeksOutRange = 8,           // Number of weeks out of range (%li)
    kCount
};
} // namespace transport_inputs

namespace transport_outputs { // KL_Time_check_transport_outputs
inline constexpr long kId = 111;
enum Code : long {
    kOutputTransportFormatId = 0, // Output transport format ID is not correct (%li)
    kOutputTimeReferenceId = 1,   // Output time reference ID is not correct (%li)
    kTimeReferenceGpsGps = 2,     // Time reference must be GPS for GPS transport
    kCount
};
} // namespace transport_outputs

namespace processing_inputs { // KL_Time_check_processing_inputs
inline constexpr long kId = 112;
enum Code : long {
    kInputProcessingFormatId = 0, // Input processing format ID is not correct (%li)
    kInputTimeReferenceId = 1,    // Input time reference ID is not correct (%li)
    kDaysOutRange = 2,            // Number of days out of range (%li)
    kCount
};
} // namespace processing_inputs

namespace processing_outputs { // KL_Time_check_processing_outputs
inline constexpr long kId = 113;
enum Code : long {
    kOutputProcessingFormatId = 0, // Output processing format ID is not correct (%li)
    kOutputTimeReferenceId = 1,    // Output time reference ID is not correct (%li)
    kCount
};
} // namespace processing_outputs

namespace ascii_inputs { // KL_Time_check_ascii_inputs
inline constexpr long kId = 114;
enum Code : long {
    kInputAsciiFormatId = 0,   // Input ascii format ID is not correct (%li)
    kInputTimeReferenceId = 1, // Input time reference ID is not correct (%li)
    kInputFormat = 2,          // Input format is not correct
    kInputTimeReferenceInconsistent =
        3, // Input time reference inconsistent with the time reference in the date
    kCount
};
} // namespace ascii_inputs

namespace ascii_outputs { // KL_Time_check_ascii_outputs
inline constexpr long kId = 115;
enum Code : long {
    kOutputAsciiFormatId = 0,   // Output ascii format ID is not correct (%li)
    kOutputTimeReferenceId = 1, // Output time reference ID is not correct (%li)
    kCount
};
} // namespace ascii_outputs

namespace ascii_format { // KL_Time_check_ascii_format
inline constexpr long kId = 116;
enum Code : long {
    kAsciiFormat = 0, // Ascii format is not correct
    kCount
};
} // namespace ascii_format

namespace bom_eom { // KL_Time_check_ascii_bom_eom
inline constexpr long kId = 117;
enum Code : long {
    kNonStandardZandricEnd = 0, // Non-standard Zandric End-of-Mission processed
    kCount
};
} // namespace bom_eom

namespace ref_to_tai { // KL_Time_t2t_ref_to_tai
inline constexpr long kId = 118;
enum Code : long {
    kTimeReferenceNotInitialised = 0, // Time reference not initialised
    kTimeOutInitializationRange = 1,  // Time out of initialization range
    kCheckingLeapSecond = 2,          // Error checking leap second
    kInitializingDeltas = 3,          // Error initializing deltas
    kCount
};
} // namespace ref_to_tai

namespace ref_from_tai { // KL_Time_t2t_ref_from_tai
inline constexpr long kId = 119;
enum Code : long {
    kTimeReferenceNotInitialised = 0, // Time reference not initialised
    kTimeOutInitializationRange = 1,  // Time out of initialization range
    kInitializingDeltas = 2,          // Error initializing deltas
    kCount
};
} // namespace ref_from_tai

namespace t2t_to_std { // KL_Time_t2t_format_to_std
inline constexpr long kId = 120;
enum Code : long {
    kCheckingLeapSecond = 0, // Error checking leap second
    kCount
};
} // namespace t2t_to_std

namespace p2t_to_std { // KL_Time_p2t_format_to_std
inline constexpr long kId = 121;
enum Code : long {
    kCheckingLeapSecond = 0, // Error checking leap second
    kCount
};
} // namespace p2t_to_std

namespace a2t_to_std { // KL_Time_a2t_format_to_std
inline constexpr long kId = 122;
enum Code : long {
    kInputStringFormat = 0,        // Input string format is not correct
    kInputYearOutRange = 1,        // Input year is out of range
    kInputMonth = 2,               // Input month is not correct
    kInputDay = 3,                 // Input day is not correct
    kInputHour = 4,                // Input hour is not correct
    kInputMinutes = 5,             // Input minutes are not correct
    kInputSeconds = 6,             // Input seconds are not correct
    kInputMicroseconds = 7,        // Input microseconds are not correct
    kInternalGregorianDateMjd = 8, // Internal Error: Gregorian date to MJD transformation failed
    kCount
};
} // namespace a2t_to_std

namespace t2a_from_std { // KL_Time_t2a_format_from_std
inline constexpr long kId = 123;
enum Code : long {
    kInputMjdOutRange = 0,          // Input MJD is out of range
    kInternalAsciiYearOut = 1,      // Internal Error: Ascii year is out of range
    kInternalAsciiMonth = 2,        // Internal Error: Ascii month is not correct
    kInternalAsciiDay = 3,          // Internal Error: Ascii day is not correct
    kInternalAsciiHour = 4,         // Internal Error: Ascii hour is not correct
    kInternalAsciiMinutes = 5,      // Internal Error: Ascii minutes are not correct
    kInternalAsciiSeconds = 6,      // Internal Error: Ascii seconds are not correct
    kInternalAsciiMicroseconds = 7, // Internal Error: Ascii microseconds are not correct
    kCount
};
} // namespace t2a_from_std

namespace ref_close { // kl_time_ref_close
inline constexpr long kId = 131;
enum Code : long {
    kTimeIdNotInitialized =
        0, // The Time Id is not initialized or it could be in use by another Id.
    kCount
};
} // namespace ref_close

} // namespace kelvo::kl

#endif
