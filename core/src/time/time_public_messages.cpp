/* Message texts of the public time conversions, their internal wrapper and the
 * leap-second placement of the KELVO_LIB module. */
#include "error/kl_err_tables.h"

namespace kelvo::kl {

using err::MsgEntry;
using err::texts;

namespace {

constexpr MsgEntry transport_to_ascii[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Input transport format ID is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Input time reference ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of days out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of seconds out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of milliseconds out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of microseconds out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of Orvalt extra counter ticks out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Output ascii format ID is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Output time reference ID is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii MJD is out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii year is out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii month is out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii day is out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii hour is out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii minutes are "
     "out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii seconds are "
     "out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii microseconds "
     "are out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Internal error: Output ascii format is "
     "not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Time reference not initialised"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_ascii: Time out of initialization range"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_ascii: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_ascii: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals."},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_ascii: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Time reference must be GPS for GPS "
     "transport"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Number of weeks out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_ascii: Error transforming transport format"},
};
constexpr MsgEntry transport_to_transport[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Input transport format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Input time reference ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Output transport format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Output time reference ID is not "
     "correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of days out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of seconds out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of milliseconds out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of microseconds out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of Orvalt extra counter ticks "
     "out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Time reference not initialised"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_transport: Time out of initialization range"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_transport: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_transport: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals."},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_transport: Previous computation performed "
     "inside initialization validity, current computation performed outside initialization "
     "validity"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Time reference must be GPS for GPS "
     "transport"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Number of weeks out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Input time before GPS epoch for "
     "required output GPS format"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_transport: Error transforming to standard "
     "format"},
};
constexpr MsgEntry transport_to_processing[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Input transport format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Input time reference ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Output processing format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Output time reference ID is not "
     "correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of days out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of seconds out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of milliseconds out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of microseconds out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of Orvalt extra counter ticks "
     "out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Time reference not initialised"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_processing: Time out of initialization range"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_processing: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_processing: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals."},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_transport_to_processing: Previous computation performed "
     "inside initialization validity, current computation performed outside initialization "
     "validity"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Time reference must be GPS for GPS "
     "transport"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Number of weeks out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_transport_to_processing: Error transforming to standard "
     "format"},
};
constexpr MsgEntry processing_to_ascii[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Input processing format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Input time reference ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Input days out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Output ascii format ID is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Output time reference ID is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii MJD is out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii year is out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii month is "
     "out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii day is out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii hour is out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii minutes are "
     "out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii seconds are "
     "out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii "
     "microseconds are out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Internal Error: Output ascii format is "
     "not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_processing_to_ascii: Time reference not initialised"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_ascii: Time out of initialization range"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_ascii: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_ascii: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals."},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_ascii: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity"},
};
constexpr MsgEntry processing_to_transport[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Input processing format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Input time reference ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Output transport format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Output time reference ID is not "
     "correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Number of days out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Time reference not initialised"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_transport: Time out of initialization range"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_transport: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_transport: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals."},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_transport: Previous computation performed "
     "inside initialization validity, current computation performed outside initialization "
     "validity"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Time reference must be GPS for GPS "
     "transport"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Input time before GPS epoch for "
     "required output GPS format"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_transport: Error transforming to standard "
     "format"},
};
constexpr MsgEntry processing_to_processing[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Input processing format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Input time reference ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Output processing format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Output time reference ID is not "
     "correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Number of days out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Time reference not initialised"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_processing: Time out of initialization range"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_processing: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_processing: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals."},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_processing_to_processing: Previous computation performed "
     "inside initialization validity, current computation performed outside initialization "
     "validity"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_processing_to_processing: Error transforming to standard "
     "format"},
};
constexpr MsgEntry ascii_to_ascii[] = {
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii format ID is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input time reference ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii format is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input time reference inconsistent with the "
     "time reference in the date"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Output ascii format ID is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Output time reference ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii year is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii month is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii day is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii hour is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii minutes are out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii seconds are out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Input ascii microseconds are out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Input Gregorian date to MJD "
     "transformation failed"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii MJD is out of "
     "range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii year is out of "
     "range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii month is out of "
     "range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii day is out of "
     "range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii hour is out of "
     "range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii minutes are out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii seconds are out "
     "of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii microseconds are "
     "out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Internal error: Output ascii format is not "
     "correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_ascii: Time reference not initialised"},
    {+1, 0, "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: Time out of initialization range"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: Bulletin A: previous computation perfromed "
     "inside file interval, current performed with formula"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: Bulletin B+A: current computation performed "
     "inside B-A gap. Previous computation was done inside B or A files intervals."},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_ascii: EOM detected but not compliant with RO GS "
     "File Format Standard"},
};
constexpr MsgEntry ascii_to_transport[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input ascii format ID is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input time reference ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input format is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input time reference inconsistent with "
     "the time reference in the date"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Output transport format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Output time reference ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Year is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Month is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Day is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Hour is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Minutes are out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Seconds are out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Microseconds are out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Internal Error: Input Gregorian date to "
     "MJD transformation failed"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Time reference not initialised"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_transport: Time out of initialization range"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_transport: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_transport: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals."},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_transport: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Time reference must be GPS for GPS "
     "transport"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_transport: Input time before GPS epoch for required "
     "output GPS format"},
};
constexpr MsgEntry ascii_to_processing[] = {
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Input ascii format ID is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Input time reference ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Input format is not correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Input time reference inconsistent with "
     "the time reference in the date"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Output processing format ID is not "
     "correct"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Output time reference ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Year is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Month is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Day is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Hour is out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Minutes are out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Seconds are out of range"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Microseconds are out of range"},
    {-1, 0,
     "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Internal Error: Input Gregorian date to "
     "MJD transformation failed"},
    {-1, 0, "KELVO_LIB >>> ERROR in kl_time_ascii_to_processing: Time reference not initialised"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_processing: Time out of initialization range"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_processing: Bulletin A: previous computation "
     "perfromed inside file interval, current performed with formula"},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_processing: Bulletin B+A: current computation "
     "performed inside B-A gap. Previous computation was done inside B or A files intervals."},
    {+1, 0,
     "KELVO_LIB >>> WARNING in kl_time_ascii_to_processing: Previous computation performed inside "
     "initialization validity, current computation performed outside initialization validity"},
};

constexpr MsgEntry leap_second_utc_time[] = {
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Leap_second_utc_time: Time reference ID is not correct"},
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Leap_second_utc_time: Internal Error # 1"},
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Leap_second_utc_time: Internal Error # 2"},
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Leap_second_utc_time: Internal Error # 3"},
};

constexpr MsgEntry get_time_in_ref[] = {
    {-1, 0, "KELVO_LIB >>> ERROR in KL_Get_time_in_ref: Error converting time."},
};

} // namespace

const err::FuncTexts kl_texts_time_public[] = {
    texts(77, leap_second_utc_time),     texts(100, get_time_in_ref),
    texts(101, transport_to_ascii),      texts(102, transport_to_transport),
    texts(103, transport_to_processing), texts(104, processing_to_ascii),
    texts(105, processing_to_transport), texts(106, processing_to_processing),
    texts(107, ascii_to_ascii),          texts(108, ascii_to_transport),
    texts(109, ascii_to_processing),     {-1, nullptr, 0},
};

} // namespace kelvo::kl
