/* Message texts of the public time conversions, their internal wrapper and the
 * leap-second placement of the KELVO_LIB module. */
#include "time_public_ids.h"
#include "error/kl_err_tables.h"

#include <iterator>

namespace kelvo::kl {

using err::MsgEntry;
using err::texts;

namespace {

// Rows are initialised by position: a severity sign, a field that is 0 throughout these tables,
// the text and the message id. The sign agrees with the word inside the text, -1 for ERROR and +1
// for WARNING, so both must change together. Errors do not all come first: the GPS reference, week
// count and transport transformation errors follow the four warnings, so severity has to be read
// from the sign and not from the position. Long texts are adjacent literals joined by the
// compiler, so the space ending "ticks out " is what keeps it apart from "of range".
constexpr MsgEntry transport_to_ascii_texts[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Input transport format ID is not correct",
     transport_to_ascii::kInputTransportFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Input time reference ID is not correct",
     transport_to_ascii::kInputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of days out of range",
     transport_to_ascii::kDaysOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of seconds out of range",
     transport_to_ascii::kSecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of milliseconds out of range",
     transport_to_ascii::kMillisecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of microseconds out of range",
     transport_to_ascii::kMicrosecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of Orvalt extra counter ticks out "
     "of range",
     transport_to_ascii::kTicksOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Output ascii format ID is not correct",
     transport_to_ascii::kOutputAsciiFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Output time reference ID is not correct",
     transport_to_ascii::kOutputTimeReferenceId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii MJD is out "
     "of range",
     transport_to_ascii::kInternalOutputAsciiMjd},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii year is out "
     "of range",
     transport_to_ascii::kInternalOutputAsciiYear},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii month is out "
     "of range",
     transport_to_ascii::kInternalOutputAsciiMonth},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii day is out "
     "of range",
     transport_to_ascii::kInternalOutputAsciiDay},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii hour is out "
     "of range",
     transport_to_ascii::kInternalOutputAsciiHour},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii minutes are "
     "out of range",
     transport_to_ascii::kInternalOutputAsciiMinutes},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii seconds are "
     "out of range",
     transport_to_ascii::kInternalOutputAsciiSeconds},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii microseconds "
     "are out of range",
     transport_to_ascii::kInternalOutputAsciiMicroseconds},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii format is "
     "not correct",
     transport_to_ascii::kInternalOutputAsciiFormat},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Time reference not initialised",
     transport_to_ascii::kTimeReferenceNotInitialised},
    {+1, 0, "KELVO_LIB >>> WARNING in kl_time_transport_to_ascii: Time out of initialization range",
     transport_to_ascii::kWarnOutOfRange},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_ascii: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula",
     transport_to_ascii::kWarnBulletinAFormula},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_ascii: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals.",
     transport_to_ascii::kWarnBulletinGap},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_ascii: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity",
     transport_to_ascii::kWarnOutsideValidity},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Time reference must be GPS for GPS "
     "transport",
     transport_to_ascii::kGpsReferenceRequired},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of weeks out of range",
     transport_to_ascii::kWeeksOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Error transforming transport format",
     transport_to_ascii::kTransformingTransportFormat},
};
// The array bound is deduced from the rows, which is what gives this check its meaning: 22 errors
// and 4 warnings make 26, and kCount must be 26 too. An id added without a text would give 27
// against 26 and stop the build. With kCount as the declared bound, the forgotten row would
// instead be filled with zeros and compile silently. Only the totals are compared, so pairing the
// right text with the right id is left to whoever edits the table.
static_assert(std::size(transport_to_ascii_texts) == transport_to_ascii::kCount);
// Both ends are transport formats here, so the GPS rules appear in two forms.
// kGpsReferenceRequired covers a GPS transport used with another time reference, while
// kInputTimeBeforeGps covers an input too early to be expressed in a GPS output format. The four
// format and reference ids come before the range errors, unlike in the transport to ascii table,
// where the output ids follow the ranges. Day, second, millisecond, microsecond, tick and week
// errors describe the incoming value; no row reports an output field out of range.
constexpr MsgEntry transport_to_transport_texts[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Input transport format ID is not "
     "correct",
     transport_to_transport::kInputTransportFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Input time reference ID is not "
     "correct",
     transport_to_transport::kInputTimeReferenceId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Output transport format ID is not "
     "correct",
     transport_to_transport::kOutputTransportFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Output time reference ID is not "
     "correct",
     transport_to_transport::kOutputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of days out of range",
     transport_to_transport::kDaysOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of seconds out of range",
     transport_to_transport::kSecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of milliseconds out of range",
     transport_to_transport::kMillisecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of microseconds out of range",
     transport_to_transport::kMicrosecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of Orvalt extra counter ticks "
     "out of range",
     transport_to_transport::kTicksOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Time reference not initialised",
     transport_to_transport::kTimeReferenceNotInitialised},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_transport: Time out of initialization range",
     transport_to_transport::kWarnOutOfRange},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_transport: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula",
     transport_to_transport::kWarnBulletinAFormula},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_transport: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals.",
     transport_to_transport::kWarnBulletinGap},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_transport: Previous computation performed "
     "inside initialization validity, current computation performed outside initialization "
     "validity",
     transport_to_transport::kWarnOutsideValidity},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Time reference must be GPS for GPS "
     "transport",
     transport_to_transport::kGpsReferenceRequired},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of weeks out of range",
     transport_to_transport::kWeeksOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Input time before GPS epoch for "
     "required output GPS format",
     transport_to_transport::kInputTimeBeforeGps},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Error transforming to standard "
     "format",
     transport_to_transport::kTransformingStandardFormat},
};
// There are 14 errors and 4 warnings, so kCount has to be 18. Adding a message means changing both
// the id list and this table in the same build, since an edit to either alone makes the two
// numbers differ.
static_assert(std::size(transport_to_transport_texts) == transport_to_transport::kCount);
// Close to the transport to transport table, but without a "before GPS epoch" row, because that
// error belongs to conversions whose output is a transport format. kGpsReferenceRequired and
// kWeeksOutRange remain, as a GPS transport can still be the input. Many id names repeat from
// table to table and only the scope in front tells them apart. A row copied from a neighbour needs
// both its scope and the function name inside its text changed; the compiler accepts a leftover
// scope, since ids of every scope fill the same MsgEntry field.
constexpr MsgEntry transport_to_processing_texts[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Input transport format ID is not "
     "correct",
     transport_to_processing::kInputTransportFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Input time reference ID is not "
     "correct",
     transport_to_processing::kInputTimeReferenceId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Output processing format ID is not "
     "correct",
     transport_to_processing::kOutputProcessingFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Output time reference ID is not "
     "correct",
     transport_to_processing::kOutputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of days out of range",
     transport_to_processing::kDaysOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of seconds out of range",
     transport_to_processing::kSecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of milliseconds out of range",
     transport_to_processing::kMillisecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of microseconds out of range",
     transport_to_processing::kMicrosecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of Orvalt extra counter ticks "
     "out of range",
     transport_to_processing::kTicksOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Time reference not initialised",
     transport_to_processing::kTimeReferenceNotInitialised},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_processing: Time out of initialization range",
     transport_to_processing::kWarnOutOfRange},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_processing: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula",
     transport_to_processing::kWarnBulletinAFormula},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_processing: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals.",
     transport_to_processing::kWarnBulletinGap},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_processing: Previous computation performed "
     "inside initialization validity, current computation performed outside initialization "
     "validity",
     transport_to_processing::kWarnOutsideValidity},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Time reference must be GPS for GPS "
     "transport",
     transport_to_processing::kGpsReferenceRequired},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of weeks out of range",
     transport_to_processing::kWeeksOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Error transforming to standard "
     "format",
     transport_to_processing::kTransformingStandardFormat},
};
// The total is 13 errors plus 4 warnings, 17 in all, one fewer than for transport to transport
// because of the absent GPS epoch row. A copied row that still carries another table's scope would
// keep the total right, so a passing check does not prove that the ids are the intended ones.
static_assert(std::size(transport_to_processing_texts) == transport_to_processing::kCount);
// The input side is short, as a processing time has only its format id, its reference id and its
// day count to reject, with no separate second, millisecond or tick fields. Most rows concern the
// output: the nine "Internal Error" entries run from the MJD through year, month, day, hour,
// minutes, seconds and microseconds to the format itself. They report a computed result that
// cannot be written as ascii, as opposed to a bad argument from the caller. The four warnings
// close this table, with no errors after them.
constexpr MsgEntry processing_to_ascii_texts[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Input processing format ID is not "
     "correct",
     processing_to_ascii::kInputProcessingFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Input time reference ID is not correct",
     processing_to_ascii::kInputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Input days out of range",
     processing_to_ascii::kInputDaysOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Output ascii format ID is not correct",
     processing_to_ascii::kOutputAsciiFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Output time reference ID is not correct",
     processing_to_ascii::kOutputTimeReferenceId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii MJD is out "
     "of range",
     processing_to_ascii::kInternalOutputAsciiMjd},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii year is out "
     "of range",
     processing_to_ascii::kInternalOutputAsciiYear},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii month is "
     "out of range",
     processing_to_ascii::kInternalOutputAsciiMonth},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii day is out "
     "of range",
     processing_to_ascii::kInternalOutputAsciiDay},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii hour is out "
     "of range",
     processing_to_ascii::kInternalOutputAsciiHour},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii minutes are "
     "out of range",
     processing_to_ascii::kInternalOutputAsciiMinutes},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii seconds are "
     "out of range",
     processing_to_ascii::kInternalOutputAsciiSeconds},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii "
     "microseconds are out of range",
     processing_to_ascii::kInternalOutputAsciiMicroseconds},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii format is "
     "not correct",
     processing_to_ascii::kInternalOutputAsciiFormat},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Time reference not initialised",
     processing_to_ascii::kTimeReferenceNotInitialised},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_ascii: Time out of initialization range",
     processing_to_ascii::kWarnOutOfRange},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_ascii: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula",
     processing_to_ascii::kWarnBulletinAFormula},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_ascii: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals.",
     processing_to_ascii::kWarnBulletinGap},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_ascii: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity",
     processing_to_ascii::kWarnOutsideValidity},
};
// The 19 rows are 5 argument errors, 9 internal output errors, 1 for an uninitialised time
// reference and 4 warnings. Splitting one internal error into two, for example, needs a new id and
// a new row together, taking both sides from 19 to 20.
static_assert(std::size(processing_to_ascii_texts) == processing_to_ascii::kCount);
// The input can fail only on its ids or its day count, so the second, millisecond, microsecond,
// tick and week errors of the transport inputs have no counterpart here. The GPS rows are present
// because the output may be a GPS transport: one demands the GPS reference and the other rejects
// an input earlier than the GPS epoch. Both stand after the warnings, together with the failure to
// reach the standard format, so the +1 rows sit in the middle of the table.
constexpr MsgEntry processing_to_transport_texts[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Input processing format ID is not "
     "correct",
     processing_to_transport::kInputProcessingFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Input time reference ID is not "
     "correct",
     processing_to_transport::kInputTimeReferenceId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Output transport format ID is not "
     "correct",
     processing_to_transport::kOutputTransportFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Output time reference ID is not "
     "correct",
     processing_to_transport::kOutputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Number of days out of range",
     processing_to_transport::kDaysOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Time reference not initialised",
     processing_to_transport::kTimeReferenceNotInitialised},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_transport: Time out of initialization range",
     processing_to_transport::kWarnOutOfRange},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_transport: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula",
     processing_to_transport::kWarnBulletinAFormula},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_transport: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals.",
     processing_to_transport::kWarnBulletinGap},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_transport: Previous computation performed "
     "inside initialization validity, current computation performed outside initialization "
     "validity",
     processing_to_transport::kWarnOutsideValidity},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Time reference must be GPS for GPS "
     "transport",
     processing_to_transport::kGpsReferenceRequired},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Input time before GPS epoch for "
     "required output GPS format",
     processing_to_transport::kInputTimeBeforeGps},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Error transforming to standard "
     "format",
     processing_to_transport::kTransformingStandardFormat},
};
// 9 errors and 4 warnings give 13. The comparison is made while compiling and costs nothing at run
// time, but it also means that kCount must stay a constant expression.
static_assert(std::size(processing_to_transport_texts) == processing_to_transport::kCount);
// This is the smallest table of the nine conversions, since neither side has ascii fields or
// transport counters to check. What remains is the common core: four format and reference ids, the
// day range, the uninitialised time reference, the four warnings and the failed step to the
// standard format. The uninitialised reference and the four warnings, in this same order, occur in
// all nine conversion tables, so a change to the wording of one of them has to be repeated in each
// table, with that table's own function name.
constexpr MsgEntry processing_to_processing_texts[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Input processing format ID is not "
     "correct",
     processing_to_processing::kInputProcessingFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Input time reference ID is not "
     "correct",
     processing_to_processing::kInputTimeReferenceId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Output processing format ID is not "
     "correct",
     processing_to_processing::kOutputProcessingFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Output time reference ID is not "
     "correct",
     processing_to_processing::kOutputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Number of days out of range",
     processing_to_processing::kDaysOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Time reference not initialised",
     processing_to_processing::kTimeReferenceNotInitialised},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_processing: Time out of initialization range",
     processing_to_processing::kWarnOutOfRange},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_processing: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula",
     processing_to_processing::kWarnBulletinAFormula},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_processing: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals.",
     processing_to_processing::kWarnBulletinGap},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_processing: Previous computation performed "
     "inside initialization validity, current computation performed outside initialization "
     "validity",
     processing_to_processing::kWarnOutsideValidity},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Error transforming to standard "
     "format",
     processing_to_processing::kTransformingStandardFormat},
};
// 7 errors and 4 warnings give 11. As the common core of messages is written out separately in
// each conversion table, a new shared warning would need an id and a row for every conversion, and
// each of the nine checks then guards its own pair.
static_assert(std::size(processing_to_processing_texts) == processing_to_processing::kCount);
// The longest table, because ascii is both read and written. Year to microseconds therefore appear
// twice: the kInputAscii... rows blame the caller's string, and the kInternalOutputAscii... rows
// blame the computed result. Three similar input errors are distinct: kInputAsciiFormatId rejects
// the format selector, kInputAsciiFormat rejects a string that does not match the format, and
// kInputTimeReferenceInconsistent rejects a date that names a different reference from the one
// passed in. kEomDetectedButNot is a fifth warning found in no other table here, and its sign is
// +1 although its text speaks of non-compliance.
constexpr MsgEntry ascii_to_ascii_texts[] = {
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii format ID is not correct",
     ascii_to_ascii::kInputAsciiFormatId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input time reference ID is not correct",
     ascii_to_ascii::kInputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii format is not correct",
     ascii_to_ascii::kInputAsciiFormat},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input time reference inconsistent with the "
     "time reference in the date",
     ascii_to_ascii::kInputTimeReferenceInconsistent},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Output ascii format ID is not correct",
     ascii_to_ascii::kOutputAsciiFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Output time reference ID is not correct",
     ascii_to_ascii::kOutputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii year is out of range",
     ascii_to_ascii::kInputAsciiYearOut},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii month is out of range",
     ascii_to_ascii::kInputAsciiMonthOut},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii day is out of range",
     ascii_to_ascii::kInputAsciiDayOut},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii hour is out of range",
     ascii_to_ascii::kInputAsciiHourOut},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii minutes are out of range",
     ascii_to_ascii::kInputAsciiMinutesOut},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii seconds are out of range",
     ascii_to_ascii::kInputAsciiSecondsOut},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii microseconds are out of range",
     ascii_to_ascii::kInputAsciiMicrosecondsOut},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Input Gregorian date to MJD "
     "transformation failed",
     ascii_to_ascii::kInternalInputGregorianDate},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii MJD is out of "
     "range",
     ascii_to_ascii::kInternalOutputAsciiMjd},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii year is out of "
     "range",
     ascii_to_ascii::kInternalOutputAsciiYear},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii month is out of "
     "range",
     ascii_to_ascii::kInternalOutputAsciiMonth},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii day is out of "
     "range",
     ascii_to_ascii::kInternalOutputAsciiDay},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii hour is out of "
     "range",
     ascii_to_ascii::kInternalOutputAsciiHour},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii minutes are out "
     "of range",
     ascii_to_ascii::kInternalOutputAsciiMinutes},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii seconds are out "
     "of range",
     ascii_to_ascii::kInternalOutputAsciiSeconds},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii microseconds are "
     "out of range",
     ascii_to_ascii::kInternalOutputAsciiMicroseconds},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii format is not "
     "correct",
     ascii_to_ascii::kInternalOutputAsciiFormat},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Time reference not initialised",
     ascii_to_ascii::kTimeReferenceNotInitialised},
    {+1, 0, "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: Time out of initialization range",
     ascii_to_ascii::kWarnOutOfRange},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: Bulletin A: previous computation perfromed "
     "inside file interval, current performed with formula",
     ascii_to_ascii::kWarnBulletinAFormula},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: Bulletin B+A: current computation performed "
     "inside B-A gap. Previous computation was done inside B or A files intervals.",
     ascii_to_ascii::kWarnBulletinGap},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity",
     ascii_to_ascii::kWarnOutsideValidity},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: EOM detected but not compliant with RO GS "
     "File Format Standard",
     ascii_to_ascii::kEomDetectedButNot},
};
// The count is 24 errors plus 5 warnings, 29 in all. The input and output rows have very similar
// names, and using an output id twice while dropping its input twin would still total 29, so such
// pairs need checking by eye when this table is edited.
static_assert(std::size(ascii_to_ascii_texts) == ascii_to_ascii::kCount);
// With ascii on the input side only, the date and time errors drop the "Input ascii" wording and
// the ids become kYearOutRange, kMonthOutRange and so on; the names from the ascii to ascii table
// cannot be reused unchanged. kInternalInputGregorianDate stands apart from those range errors: it
// reports that turning the calendar date into an MJD failed, not that one particular field was out
// of range. The two GPS rows apply to the transport output and follow the warnings, and there is
// no row for a failed step to the standard format.
constexpr MsgEntry ascii_to_transport_texts[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input ascii format ID is not correct",
     ascii_to_transport::kInputAsciiFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input time reference ID is not correct",
     ascii_to_transport::kInputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input format is not correct",
     ascii_to_transport::kInputFormat},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input time reference inconsistent with "
     "the time reference in the date",
     ascii_to_transport::kInputTimeReferenceInconsistent},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Output transport format ID is not "
     "correct",
     ascii_to_transport::kOutputTransportFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Output time reference ID is not correct",
     ascii_to_transport::kOutputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Year is out of range",
     ascii_to_transport::kYearOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Month is out of range",
     ascii_to_transport::kMonthOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Day is out of range",
     ascii_to_transport::kDayOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Hour is out of range",
     ascii_to_transport::kHourOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Minutes are out of range",
     ascii_to_transport::kMinutesOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Seconds are out of range",
     ascii_to_transport::kSecondsOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Microseconds are out of range",
     ascii_to_transport::kMicrosecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Internal Error: Input Gregorian date to "
     "MJD transformation failed",
     ascii_to_transport::kInternalInputGregorianDate},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Time reference not initialised",
     ascii_to_transport::kTimeReferenceNotInitialised},
    {+1, 0, "KELVO_LIB >>> WARNING in kl_time_ascii_to_transport: Time out of initialization range",
     ascii_to_transport::kWarnOutOfRange},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_transport: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula",
     ascii_to_transport::kWarnBulletinAFormula},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_transport: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals.",
     ascii_to_transport::kWarnBulletinGap},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_transport: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity",
     ascii_to_transport::kWarnOutsideValidity},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Time reference must be GPS for GPS "
     "transport",
     ascii_to_transport::kGpsReferenceRequired},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input time before GPS epoch for required "
     "output GPS format",
     ascii_to_transport::kInputTimeBeforeGps},
};
// 17 errors and 4 warnings give 21. Removing a message works like adding one: if the row goes but
// the id stays, the check sees 20 against 21 and the build stops before a code can exist without
// its text.
static_assert(std::size(ascii_to_transport_texts) == ascii_to_transport::kCount);
// The rows match the ascii to transport table, with a processing format id in place of the
// transport one and without the two GPS errors, which concern transport formats only. The table
// therefore ends with its warnings. The range ids share their names with the neighbouring table,
// so kYearOutRange means nothing without its scope. In the texts "Input format" refers to the
// string itself and "Input ascii format ID" to the selector, a difference worth keeping, since it
// tells the caller which argument to look at.
constexpr MsgEntry ascii_to_processing_texts[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Input ascii format ID is not correct",
     ascii_to_processing::kInputAsciiFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Input time reference ID is not correct",
     ascii_to_processing::kInputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Input format is not correct",
     ascii_to_processing::kInputFormat},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Input time reference inconsistent with "
     "the time reference in the date",
     ascii_to_processing::kInputTimeReferenceInconsistent},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Output processing format ID is not "
     "correct",
     ascii_to_processing::kOutputProcessingFormatId},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Output time reference ID is not correct",
     ascii_to_processing::kOutputTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Year is out of range",
     ascii_to_processing::kYearOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Month is out of range",
     ascii_to_processing::kMonthOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Day is out of range",
     ascii_to_processing::kDayOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Hour is out of range",
     ascii_to_processing::kHourOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Minutes are out of range",
     ascii_to_processing::kMinutesOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Seconds are out of range",
     ascii_to_processing::kSecondsOutRange},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Microseconds are out of range",
     ascii_to_processing::kMicrosecondsOutRange},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Internal Error: Input Gregorian date to "
     "MJD transformation failed",
     ascii_to_processing::kInternalInputGregorianDate},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Time reference not initialised",
     ascii_to_processing::kTimeReferenceNotInitialised},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_processing: Time out of initialization range",
     ascii_to_processing::kWarnOutOfRange},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_processing: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula",
     ascii_to_processing::kWarnBulletinAFormula},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_processing: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals.",
     ascii_to_processing::kWarnBulletinGap},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_processing: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity",
     ascii_to_processing::kWarnOutsideValidity},
};
// 15 errors and 4 warnings give 19, two fewer than for ascii to transport, which is exactly the
// two GPS rows. The processing to ascii table also has 19 rows, so equal totals say nothing about
// two tables holding the same messages.
static_assert(std::size(ascii_to_processing_texts) == ascii_to_processing::kCount);

// All four rows are errors, so this function has no warning texts. Apart from the wrong time
// reference id, the failures are told apart only by the number in "Internal Error # 1" to "# 3",
// which pairs with kInternal1 to kInternal3. The number must follow the id if rows are moved or
// renumbered, otherwise a logged message points to the wrong failure. The texts name
// KL_Leap_second_utc_time, with a capitalised prefix unlike the kl_time_ conversions, so a search
// through logs has to allow for both spellings.
constexpr MsgEntry leap_second_utc_time_texts[] = {
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Leap_second_utc_time: Time reference ID is not correct",
     leap_second_utc_time::kTimeReferenceId},
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Leap_second_utc_time: Internal Error # 1",
     leap_second_utc_time::kInternal1},
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Leap_second_utc_time: Internal Error # 2",
     leap_second_utc_time::kInternal2},
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Leap_second_utc_time: Internal Error # 3",
     leap_second_utc_time::kInternal3},
};
// One argument error and three internal errors make 4. A fourth internal error would need its id,
// its numbered text and a kCount of 5 in the same change.
static_assert(std::size(leap_second_utc_time_texts) == leap_second_utc_time::kCount);

// One general text covers every failure this function reports through its table, so the message
// alone does not tell which time, format or reference was at fault. It is still kept as an array
// of one, so that it gets the same size check and the same kind of row in the list below as the
// larger tables.
constexpr MsgEntry get_time_in_ref_texts[] = {
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Get_time_in_ref: Error converting time.",
     get_time_in_ref::kConvertingTime},
};
// The smallest case, 1 against 1. It guards against a second id being added to a function that has
// had a single text so far.
static_assert(std::size(get_time_in_ref_texts) == get_time_in_ref::kCount);

} // namespace

// Ties each function id to its message table, and is the one object here outside the unnamed
// namespace. It holds 11 function rows and an end row, {-1, nullptr, 0}, which lets a reader walk
// the list without knowing its length; new rows must go above it, and no real kId may be -1. A new
// table must also be added here by hand, as its own static_assert passes even if it is never
// listed. Being const at namespace scope, the array can be linked from other source files only if
// an extern declaration is visible first.
const err::FuncTexts kl_texts_time_public[] = {
    texts(leap_second_utc_time::kId, leap_second_utc_time_texts),
    texts(get_time_in_ref::kId, get_time_in_ref_texts),
    texts(transport_to_ascii::kId, transport_to_ascii_texts),
    texts(transport_to_transport::kId, transport_to_transport_texts),
    texts(transport_to_processing::kId, transport_to_processing_texts),
    texts(processing_to_ascii::kId, processing_to_ascii_texts),
    texts(processing_to_transport::kId, processing_to_transport_texts),
    texts(processing_to_processing::kId, processing_to_processing_texts),
    texts(ascii_to_ascii::kId, ascii_to_ascii_texts),
    texts(ascii_to_transport::kId, ascii_to_transport_texts),
    texts(ascii_to_processing::kId, ascii_to_processing_texts),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
