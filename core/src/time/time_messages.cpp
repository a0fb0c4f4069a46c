/* Message texts of the time functions of the KELVO_LIB module. */
#include "error/kl_err_tables.h"

namespace kelvo::kl {

using err::MsgEntry;
using err::texts;

namespace {

#define KL_E(fn) "KELVO_LIB >>> ERROR in " fn ": "
#define KL_W(fn) "KELVO_LIB >>> WARNING in " fn ": "

constexpr MsgEntry deltas[] = {
    {-1, 0, KL_E("KL_Time_ref_init_file_deltas") "Time reference ID is not correct"},
    {-1, 0, KL_E("KL_Time_ref_init_file_deltas") "Time references not correctly initialised"},
    {1, 0, KL_W("KL_Time_ref_init_file_deltas") "Reference time out of initialization range"},
    {1, 0,
     KL_W("KL_Time_ref_init_file_deltas") "Input UT1 for extrapolation UT1-UTC formula (expected "
                                          "UTC). Transforming to UTC with time correlations of "
                                          "last record"},
};

constexpr MsgEntry check_leap[] = {
    {-1, 0, KL_E("KL_Time_check_leap_second") "Time reference ID is not correct"},
    {-1, 1, KL_E("KL_Time_check_leap_second") "Input date is out of range"},
};

#define TI(t) KL_E("KL_Time_check_transport_inputs") t
constexpr MsgEntry transport_inputs[] = {
    {-1, 1, TI("Input transport format ID is not correct (%li)")},
    {-1, 1, TI("Input time reference ID is not correct (%li)")},
    {-1, 1, TI("Number of days out of range (%li)")},
    {-1, 1, TI("Number of seconds out of range (%li)")},
    {-1, 1, TI("Number of milliseconds out of range (%li)")},
    {-1, 1, TI("Number of microseconds out of range (%li)")},
    {-1, 1, TI("Number of Orvalt extra counter ticks out of range (%li)")},
    {-1, 0, TI("Time reference must be GPS for GPS transport")},
    {-1, 1, TI("Number of weeks out of range (%li)")},
};
#undef TI

#define TO(t) KL_E("KL_Time_check_transport_outputs") t
constexpr MsgEntry transport_outputs[] = {
    {-1, 1, TO("Output transport format ID is not correct (%li)")},
    {-1, 1, TO("Output time reference ID is not correct (%li)")},
    {-1, 0, TO("Time reference must be GPS for GPS transport")},
};
#undef TO

#define PI(t) KL_E("KL_Time_check_processing_inputs") t
constexpr MsgEntry processing_inputs[] = {
    {-1, 1, PI("Input processing format ID is not correct (%li)")},
    {-1, 1, PI("Input time reference ID is not correct (%li)")},
    {-1, 1, PI("Number of days out of range (%li)")},
};
#undef PI

#define PO(t) KL_E("KL_Time_check_processing_outputs") t
constexpr MsgEntry processing_outputs[] = {
    {-1, 1, PO("Output processing format ID is not correct (%li)")},
    {-1, 1, PO("Output time reference ID is not correct (%li)")},
};
#undef PO

#define AI(t) KL_E("KL_Time_check_ascii_inputs") t
constexpr MsgEntry ascii_inputs[] = {
    {-1, 1, AI("Input ascii format ID is not correct (%li)")},
    {-1, 1, AI("Input time reference ID is not correct (%li)")},
    {-1, 0, AI("Input format is not correct")},
    {-1, 0, AI("Input time reference inconsistent with the time reference in the date")},
};
#undef AI

#define AO(t) KL_E("KL_Time_check_ascii_outputs") t
constexpr MsgEntry ascii_outputs[] = {
    {-1, 1, AO("Output ascii format ID is not correct (%li)")},
    {-1, 1, AO("Output time reference ID is not correct (%li)")},
};
#undef AO

constexpr MsgEntry ascii_format[] = {
    {-1, 0, KL_E("KL_Time_check_ascii_format") "Ascii format is not correct"},
};

constexpr MsgEntry bom_eom[] = {
    {1, 0, KL_W("KL_Time_check_ascii_bom_eom") "Non-standard Zandric End-of-Mission processed"},
};

constexpr MsgEntry ref_to_tai[] = {
    {-1, 0, KL_E("KL_Time_t2t_ref_to_tai") "Time reference not initialised"},
    {1, 0, KL_W("KL_Time_t2t_ref_to_tai") "Time out of initialization range"},
    {-1, 0, KL_E("KL_Time_t2t_ref_to_tai") "Error checking leap second"},
    {-1, 0, KL_E("KL_Time_t2t_ref_to_tai") "Error initializing deltas"},
};

constexpr MsgEntry ref_from_tai[] = {
    {-1, 0, KL_E("KL_Time_t2t_ref_from_tai") "Time reference not initialised"},
    {1, 0, KL_W("KL_Time_t2t_ref_from_tai") "Time out of initialization range"},
    {-1, 0, KL_E("KL_Time_t2t_ref_from_tai") "Error initializing deltas"},
};

constexpr MsgEntry t2t_to_std[] = {
    {-1, 0, KL_E("KL_Time_t2t_format_to_std") "Error checking leap second"},
};

constexpr MsgEntry p2t_to_std[] = {
    {-1, 0, KL_E("KL_Time_p2t_format_to_std") "Error checking leap second"},
};

#define A2T(t) KL_E("KL_Time_a2t_format_to_std") t
constexpr MsgEntry a2t_to_std[] = {
    {-1, 0, A2T("Input string format is not correct")},
    {-1, 0, A2T("Input year is out of range")},
    {-1, 0, A2T("Input month is not correct")},
    {-1, 0, A2T("Input day is not correct")},
    {-1, 0, A2T("Input hour is not correct")},
    {-1, 0, A2T("Input minutes are not correct")},
    {-1, 0, A2T("Input seconds are not correct")},
    {-1, 0, A2T("Input microseconds are not correct")},
    {-1, 0, A2T("Internal Error: Gregorian date to MJD transformation failed")},
};
#undef A2T

#define T2A(t) KL_E("KL_Time_t2a_format_from_std") t
constexpr MsgEntry t2a_from_std[] = {
    {-1, 0, T2A("Input MJD is out of range")},
    {-1, 0, T2A("Internal Error: Ascii year is out of range")},
    {-1, 0, T2A("Internal Error: Ascii month is not correct")},
    {-1, 0, T2A("Internal Error: Ascii day is not correct")},
    {-1, 0, T2A("Internal Error: Ascii hour is not correct")},
    {-1, 0, T2A("Internal Error: Ascii minutes are not correct")},
    {-1, 0, T2A("Internal Error: Ascii seconds are not correct")},
    {-1, 0, T2A("Internal Error: Ascii microseconds are not correct")},
};
#undef T2A

constexpr MsgEntry ref_close[] = {
    {-1, 0,
     KL_E("kl_time_ref_close") "The Time Id is not initialized or it could be in use by another "
                               "Id."},
};

#undef KL_E
#undef KL_W

} // namespace

const err::FuncTexts kl_texts_time[] = {
    texts(75, deltas),
    texts(78, check_leap),
    texts(110, transport_inputs),
    texts(111, transport_outputs),
    texts(112, processing_inputs),
    texts(113, processing_outputs),
    texts(114, ascii_inputs),
    texts(115, ascii_outputs),
    texts(116, ascii_format),
    texts(117, bom_eom),
    texts(118, ref_to_tai),
    texts(119, ref_from_tai),
    texts(120, t2t_to_std),
    texts(121, p2t_to_std),
    texts(122, a2t_to_std),
    texts(123, t2a_from_std),
    texts(131, ref_close),
    {-1, nullptr, 0},
};

} // namespace kelvo::kl
