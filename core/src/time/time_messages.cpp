/* Message texts of the time functions of the KELVO_LIB module. */
#include "time_ids.h"
#include "error/kl_err_tables.h"

#include <iterator>

namespace kelvo::kl {

using err::MsgEntry;
using err::texts;

namespace {

// These macros join their pieces by adjacent string literal concatenation, so fn and the text that
// follows must be literals. KL_E("f") "x" becomes "KELVO_LIB >>> ERROR in f: x" at compile time,
// and nothing is built at run time.
#define KL_E(fn) "KELVO_LIB >>> ERROR in " fn ": "
// Rows with this prefix carry 1 in their first field and rows with KL_E carry -1. Change the
// prefix and that field together, or the wording and the severity of a message disagree.
#define KL_W(fn) "KELVO_LIB >>> WARNING in " fn ": "

// Each row holds a severity, a flag, the text and the code that the text belongs to. The long
// warning is one literal split over three source lines; each piece keeps its trailing space, since
// the compiler joins them without adding one.
constexpr MsgEntry deltas_texts[] = {
    {-1, 0, KL_E("KL_Time_ref_init_file_deltas") "Time reference ID is not correct",
     deltas::kTimeReferenceId},
    {-1, 0, KL_E("KL_Time_ref_init_file_deltas") "Time references not correctly initialised",
     deltas::kTimeReferencesNotInitialised},
    {1, 0, KL_W("KL_Time_ref_init_file_deltas") "Reference time out of initialization range",
     deltas::kReferenceTimeOutInitialization},
    {1, 0,
     KL_W("KL_Time_ref_init_file_deltas") "Input UT1 for extrapolation UT1-UTC formula (expected "
                                          "UTC). Transforming to UTC with time correlations of "
                                          "last record",
     deltas::kInputUt1ExtrapolationUt1},
};
// Stops the build when a code is added without a row, or a row without a code. It compares only
// the number of rows, here four, so a swapped or repeated code still compiles and has to be
// checked by eye.
static_assert(std::size(deltas_texts) == deltas::kCount);

// Two errors of the leap second check. Other functions have a row "Error checking leap second" of
// their own, so a failure here can be reported again at their level under their own code.
constexpr MsgEntry check_leap_texts[] = {
    {-1, 0, KL_E("KL_Time_check_leap_second") "Time reference ID is not correct",
     check_leap::kTimeReferenceId},
    {-1, 1, KL_E("KL_Time_check_leap_second") "Input date is out of range",
     check_leap::kInputDateOutRange},
};
static_assert(std::size(check_leap_texts) == check_leap::kCount);

// Shorthand for the one function named in it, undefined right after the table so that the short
// name cannot affect later code. The argument must be a literal, because it is concatenated with
// the prefix.
#define TI(t) KL_E("KL_Time_check_transport_inputs") t
// The second field is 1 in this table exactly on the rows whose text has a %li placeholder. In
// printf notation %li takes a long, so the value reported with such a row has to be a long, not an
// int or a double.
constexpr MsgEntry transport_inputs_texts[] = {
    {-1, 1, TI("Input transport format ID is not correct (%li)"),
     transport_inputs::kInputTransportFormatId},
    {-1, 1, TI("Input time reference ID is not correct (%li)"),
     transport_inputs::kInputTimeReferenceId},
    {-1, 1, TI("Number of days out of range (%li)"), transport_inputs::kDaysOutRange},
    {-1, 1, TI("Number of seconds out of range (%li)"), transport_inputs::kSecondsOutRange},
    {-1, 1, TI("Number of milliseconds out of range (%li)"),
     transport_inputs::kMillisecondsOutRange},
    {-1, 1, TI("Number of microseconds out of range (%li)"),
     transport_inputs::kMicrosecondsOutRange},
    {-1, 1, TI("Number of Orvalt extra counter ticks out of range (%li)"),
     transport_inputs::kOrvaltExtraCounterTicks},
    {-1, 0, TI("Time reference must be GPS for GPS transport"),
     transport_inputs::kTimeReferenceGpsGps},
    {-1, 1, TI("Number of weeks out of range (%li)"), transport_inputs::kWeeksOutRange},
};
// Nine rows, one for each code. The GPS row sits between the ticks and weeks rows, so a new row is
// best checked against the code named in it rather than against its neighbours.
static_assert(std::size(transport_inputs_texts) == transport_inputs::kCount);
#undef TI

// The prefix macro is expanded where TO is used, not where it is defined, so KL_E must stay
// defined until the last of these tables.
#define TO(t) KL_E("KL_Time_check_transport_outputs") t
// Output checks cover only the two IDs and their combination. There are no rows for days, seconds
// or weeks, which appear only among the input checks.
constexpr MsgEntry transport_outputs_texts[] = {
    {-1, 1, TO("Output transport format ID is not correct (%li)"),
     transport_outputs::kOutputTransportFormatId},
    {-1, 1, TO("Output time reference ID is not correct (%li)"),
     transport_outputs::kOutputTimeReferenceId},
    {-1, 0, TO("Time reference must be GPS for GPS transport"),
     transport_outputs::kTimeReferenceGpsGps},
};
static_assert(std::size(transport_outputs_texts) == transport_outputs::kCount);
#undef TO

#define PI(t) KL_E("KL_Time_check_processing_inputs") t
// Of the numeric fields only the day count has a range message here, as opposed to the transport
// inputs with their separate days, seconds and smaller units.
constexpr MsgEntry processing_inputs_texts[] = {
    {-1, 1, PI("Input processing format ID is not correct (%li)"),
     processing_inputs::kInputProcessingFormatId},
    {-1, 1, PI("Input time reference ID is not correct (%li)"),
     processing_inputs::kInputTimeReferenceId},
    {-1, 1, PI("Number of days out of range (%li)"), processing_inputs::kDaysOutRange},
};
static_assert(std::size(processing_inputs_texts) == processing_inputs::kCount);
#undef PI

#define PO(t) KL_E("KL_Time_check_processing_outputs") t
// Both rows print the rejected ID through %li and so have the second field set to 1.
constexpr MsgEntry processing_outputs_texts[] = {
    {-1, 1, PO("Output processing format ID is not correct (%li)"),
     processing_outputs::kOutputProcessingFormatId},
    {-1, 1, PO("Output time reference ID is not correct (%li)"),
     processing_outputs::kOutputTimeReferenceId},
};
static_assert(std::size(processing_outputs_texts) == processing_outputs::kCount);
#undef PO

#define AI(t) KL_E("KL_Time_check_ascii_inputs") t
// The first two rows report a numeric ID and carry the flag 1. The last two concern the content of
// the date string, have no placeholder and carry 0.
constexpr MsgEntry ascii_inputs_texts[] = {
    {-1, 1, AI("Input ascii format ID is not correct (%li)"), ascii_inputs::kInputAsciiFormatId},
    {-1, 1, AI("Input time reference ID is not correct (%li)"),
     ascii_inputs::kInputTimeReferenceId},
    {-1, 0, AI("Input format is not correct"), ascii_inputs::kInputFormat},
    {-1, 0, AI("Input time reference inconsistent with the time reference in the date"),
     ascii_inputs::kInputTimeReferenceInconsistent},
};
static_assert(std::size(ascii_inputs_texts) == ascii_inputs::kCount);
#undef AI

#define AO(t) KL_E("KL_Time_check_ascii_outputs") t
// Same wording pattern as the input table but with "Output", so the text alone tells which side of
// a conversion was rejected.
constexpr MsgEntry ascii_outputs_texts[] = {
    {-1, 1, AO("Output ascii format ID is not correct (%li)"), ascii_outputs::kOutputAsciiFormatId},
    {-1, 1, AO("Output time reference ID is not correct (%li)"),
     ascii_outputs::kOutputTimeReferenceId},
};
static_assert(std::size(ascii_outputs_texts) == ascii_outputs::kCount);
#undef AO

// A table with a single row is still an array, so it passes through texts() and the size check in
// the same way as the longer ones.
constexpr MsgEntry ascii_format_texts[] = {
    {-1, 0, KL_E("KL_Time_check_ascii_format") "Ascii format is not correct",
     ascii_format::kAsciiFormat},
};
static_assert(std::size(ascii_format_texts) == ascii_format::kCount);

// The only table here made up of warnings alone: its row has severity 1.
constexpr MsgEntry bom_eom_texts[] = {
    {1, 0, KL_W("KL_Time_check_ascii_bom_eom") "Non-standard Zandric End-of-Mission processed",
     bom_eom::kNonStandardZandricEnd},
};
static_assert(std::size(bom_eom_texts) == bom_eom::kCount);

// Mixes severities: leaving the initialization range is a warning, while a missing initialisation
// or a failed inner step is an error.
constexpr MsgEntry ref_to_tai_texts[] = {
    {-1, 0, KL_E("KL_Time_t2t_ref_to_tai") "Time reference not initialised",
     ref_to_tai::kTimeReferenceNotInitialised},
    {1, 0, KL_W("KL_Time_t2t_ref_to_tai") "Time out of initialization range",
     ref_to_tai::kTimeOutInitializationRange},
    {-1, 0, KL_E("KL_Time_t2t_ref_to_tai") "Error checking leap second",
     ref_to_tai::kCheckingLeapSecond},
    {-1, 0, KL_E("KL_Time_t2t_ref_to_tai") "Error initializing deltas",
     ref_to_tai::kInitializingDeltas},
};
static_assert(std::size(ref_to_tai_texts) == ref_to_tai::kCount);

// Repeats three texts of the opposite direction with its own prefix and codes. Codes are scoped by
// function, so rows must not borrow a constant from the other namespace even where the wording
// matches.
constexpr MsgEntry ref_from_tai_texts[] = {
    {-1, 0, KL_E("KL_Time_t2t_ref_from_tai") "Time reference not initialised",
     ref_from_tai::kTimeReferenceNotInitialised},
    {1, 0, KL_W("KL_Time_t2t_ref_from_tai") "Time out of initialization range",
     ref_from_tai::kTimeOutInitializationRange},
    {-1, 0, KL_E("KL_Time_t2t_ref_from_tai") "Error initializing deltas",
     ref_from_tai::kInitializingDeltas},
};
static_assert(std::size(ref_from_tai_texts) == ref_from_tai::kCount);

// Differs from the next table only in t2t against p2t in the function name, which is easily
// overlooked when copying rows.
constexpr MsgEntry t2t_to_std_texts[] = {
    {-1, 0, KL_E("KL_Time_t2t_format_to_std") "Error checking leap second",
     t2t_to_std::kCheckingLeapSecond},
};
static_assert(std::size(t2t_to_std_texts) == t2t_to_std::kCount);

constexpr MsgEntry p2t_to_std_texts[] = {
    {-1, 0, KL_E("KL_Time_p2t_format_to_std") "Error checking leap second",
     p2t_to_std::kCheckingLeapSecond},
};
static_assert(std::size(p2t_to_std_texts) == p2t_to_std::kCount);

#define A2T(t) KL_E("KL_Time_a2t_format_to_std") t
// One row for each part of the date, so the message can name the part that was rejected. The
// "Internal Error" row is for the later step that turns the Gregorian date into an MJD.
constexpr MsgEntry a2t_to_std_texts[] = {
    {-1, 0, A2T("Input string format is not correct"), a2t_to_std::kInputStringFormat},
    {-1, 0, A2T("Input year is out of range"), a2t_to_std::kInputYearOutRange},
    {-1, 0, A2T("Input month is not correct"), a2t_to_std::kInputMonth},
    {-1, 0, A2T("Input day is not correct"), a2t_to_std::kInputDay},
    {-1, 0, A2T("Input hour is not correct"), a2t_to_std::kInputHour},
    {-1, 0, A2T("Input minutes are not correct"), a2t_to_std::kInputMinutes},
    {-1, 0, A2T("Input seconds are not correct"), a2t_to_std::kInputSeconds},
    {-1, 0, A2T("Input microseconds are not correct"), a2t_to_std::kInputMicroseconds},
    {-1, 0, A2T("Internal Error: Gregorian date to MJD transformation failed"),
     a2t_to_std::kInternalGregorianDateMjd},
};
static_assert(std::size(a2t_to_std_texts) == a2t_to_std::kCount);
#undef A2T

#define T2A(t) KL_E("KL_Time_t2a_format_from_std") t
// Only the first row blames the caller's input. The seven "Internal Error" rows concern the date
// parts on the ascii side, so they point at the conversion itself.
constexpr MsgEntry t2a_from_std_texts[] = {
    {-1, 0, T2A("Input MJD is out of range"), t2a_from_std::kInputMjdOutRange},
    {-1, 0, T2A("Internal Error: Ascii year is out of range"), t2a_from_std::kInternalAsciiYearOut},
    {-1, 0, T2A("Internal Error: Ascii month is not correct"), t2a_from_std::kInternalAsciiMonth},
    {-1, 0, T2A("Internal Error: Ascii day is not correct"), t2a_from_std::kInternalAsciiDay},
    {-1, 0, T2A("Internal Error: Ascii hour is not correct"), t2a_from_std::kInternalAsciiHour},
    {-1, 0, T2A("Internal Error: Ascii minutes are not correct"),
     t2a_from_std::kInternalAsciiMinutes},
    {-1, 0, T2A("Internal Error: Ascii seconds are not correct"),
     t2a_from_std::kInternalAsciiSeconds},
    {-1, 0, T2A("Internal Error: Ascii microseconds are not correct"),
     t2a_from_std::kInternalAsciiMicroseconds},
};
static_assert(std::size(t2a_from_std_texts) == t2a_from_std::kCount);
#undef T2A

// The text continues on a second source line, and the space after "another" keeps the joined words
// apart.
constexpr MsgEntry ref_close_texts[] = {
    {-1, 0,
     KL_E("kl_time_ref_close") "The Time Id is not initialized or it could be in use by another "
                               "Id.",
     ref_close::kTimeIdNotInitialized},
};
static_assert(std::size(ref_close_texts) == ref_close::kCount);

#undef KL_E
#undef KL_W

} // namespace

// Pairs each function ID with its table. The tables have static storage, so pointers to them stay
// valid for the whole run. The row with ID -1, a null table and count 0 closes the list, so new
// entries go before it. A table that is not listed here compiles but its texts cannot be reached
// through this array. Being const, the array is local to this source file unless an earlier
// declaration makes it extern.
const err::FuncTexts kl_texts_time[] = {
    texts(deltas::kId, deltas_texts),
    texts(check_leap::kId, check_leap_texts),
    texts(transport_inputs::kId, transport_inputs_texts),
    texts(transport_outputs::kId, transport_outputs_texts),
    texts(processing_inputs::kId, processing_inputs_texts),
    texts(processing_outputs::kId, processing_outputs_texts),
    texts(ascii_inputs::kId, ascii_inputs_texts),
    texts(ascii_outputs::kId, ascii_outputs_texts),
    texts(ascii_format::kId, ascii_format_texts),
    texts(bom_eom::kId, bom_eom_texts),
    texts(ref_to_tai::kId, ref_to_tai_texts),
    texts(ref_from_tai::kId, ref_from_tai_texts),
    texts(t2t_to_std::kId, t2t_to_std_texts),
    texts(p2t_to_std::kId, p2t_to_std_texts),
    texts(a2t_to_std::kId, a2t_to_std_texts),
    texts(t2a_from_std::kId, t2a_from_std_texts),
    texts(ref_close::kId, ref_close_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
