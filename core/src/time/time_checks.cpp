/*
 * Checks of the transport, processing and ASCII times handed to the public
 * conversions, and the recognition of beginning/end-of-mission texts.
 */
#include "time_ids.h"
#include "kl_time.h"
#include "time/time_ascii_tables.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ascii_format = kelvo::kl::ascii_format;
namespace ascii_inputs = kelvo::kl::ascii_inputs;
namespace ascii_outputs = kelvo::kl::ascii_outputs;
namespace bom_eom = kelvo::kl::bom_eom;
namespace processing_inputs = kelvo::kl::processing_inputs;
namespace processing_outputs = kelvo::kl::processing_outputs;
namespace transport_inputs = kelvo::kl::transport_inputs;
namespace transport_outputs = kelvo::kl::transport_outputs;

using namespace kelvo::kl::time;

namespace {

// KL_Time_t2t_format_to_std turns this largest count into 3599999999 us, just short of an hour.
constexpr long kMaxTicks = 1745454545; /* whole 2.0625 us ticks in one hour */

// A new code has to be added here and in the switches of KL_Time_t2t_format_to_std and
// KL_Time_t2t_format_from_std, whose default branches would otherwise treat it as plain day,
// second and microsecond.
bool transport_code(long f) {
    return f == 0 || f == 11 || f == 21 || f == 22 || f == 23 || f == 31 || f == 41 || f == 42;
}

bool valid_ref(long r) {
    return r >= 0 && r <= 3;
}

// value is passed by address as the message parameter; the pointer is valid only during the call.
long store(kl_err_data *ctx, long code, long value) {
    return KL_Store_function_error(ctx, code, &value);
}

/* Whether day is the day ending in a positive leap second of the time id;
 * -1 when the test itself fails. */
long leap_day(kl_time_id *time_id, long ref, long day) {
    kl_err_struct e;
    kl_time_std std{day, 0, 0};
    long sign = 0;
    if (KL_Time_check_leap_second(time_id, ref, &std, &sign, &e) < 0) return -1;
    // A negative leap second counts as 0, since such a day has no second 86400.
    return sign > 0 ? 1 : 0;
}

/* The day count as a message parameter without converting a value that does
 * not fit a long. */
long days_param(double days) {
    // NaN fails both comparisons below and must be caught before the cast.
    if (std::isnan(days)) return 0;
    // Converting a double that does not fit a long is undefined behaviour, so large values and
    // infinities are clamped. Others are truncated: 40000.7 is reported as 40000.
    if (days >= 9.0e18) return LONG_MAX;
    if (days <= -9.0e18) return LONG_MIN;
    return static_cast<long>(days);
}

const BomEomRow *bom_eom_row(long code) {
    // An unknown code is refused first, because the division by 10 below could otherwise match it
    // to the row of a valid layout.
    if (!ascii_layout(code)) return nullptr;
    for (const BomEomRow &r : kBomEomRows)
        if (r.layout == code / 10 && r.usec == has_usec(code)) return &r;
    return nullptr;
}

} // namespace

extern "C" {

// The comparison is exact, including case. The position in the table is the reference number, so
// the order must stay the same as in the prefix tables used for writing.
long KL_Time_ref_from_prefix(const char *p) {
    static constexpr const char *names[4] = {"TAI", "UTC", "UT1", "GPS"};
    if (!p) return -1;
    for (long r = 0; r < 4; ++r)
        if (std::strcmp(p, names[r]) == 0) return r;
    return -1;
}

// Enforces the ranges KL_Time_t2t_format_to_std relies on. The first failure returns, mostly with
// the offending value as message parameter.
long KL_Time_check_transport_inputs(kl_time_id *time_id, long f, long ref, const long t[4],
                                    kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(transport_inputs::kId, err, nullptr, 0, &ctx);
    if (!transport_code(f)) return store(&ctx, transport_inputs::kInputTransportFormatId, f);
    if (!valid_ref(ref)) return store(&ctx, transport_inputs::kInputTimeReferenceId, ref);
    if (f == 31) {
        // The first element is a week here, not a day. The lower bound is 1950-01-01: 7 * -1566 -
        // 7300 = -18262. The other two elements are not limited, as the conversion normalises
        // them.
        if (t[0] < -1566 || t[0] > 6261) return store(&ctx, transport_inputs::kDaysOutRange, t[0]);
    } else if (f != 41 && f != 42) {
        if (t[0] < KL_TIME_MIN_DAY || t[0] > KL_TIME_MAX_DAY)
            return store(&ctx, transport_inputs::kDaysOutRange, t[0]);
    }
    if (f == 0 || f == 11 || f == 21) {
        if (t[1] < 0 || t[1] > 86399) {
            // Only 86400 can be a leap second, so other values are refused without the test.
            if (t[1] != 86400) return store(&ctx, transport_inputs::kSecondsOutRange, t[1]);
            const long leap = leap_day(time_id, ref, t[0]);
            if (leap < 0)
                return KL_Store_function_error(&ctx, transport_inputs::kSecondsOutRange, nullptr);
            // The day is valid but does not end in a positive leap second in this reference.
            if (leap == 0) return store(&ctx, transport_inputs::kSecondsOutRange, t[1]);
        }
        if (t[2] < 0 || t[2] > 999999)
            return store(&ctx, transport_inputs::kMicrosecondsOutRange, t[2]);
    }
    if (f == 22 || f == 23) {
        if (t[1] < 0 || t[1] > 86399999) {
            // The inserted second covers milliseconds 86400000 to 86400999; values outside it need
            // no leap second test.
            if (t[1] < 86400000 || t[1] > 86400999)
                return store(&ctx, transport_inputs::kMillisecondsOutRange, t[1]);
            const long leap = leap_day(time_id, ref, t[0]);
            if (leap < 0)
                return KL_Store_function_error(&ctx, transport_inputs::kMillisecondsOutRange,
                                               nullptr);
            if (leap == 0) return store(&ctx, transport_inputs::kMillisecondsOutRange, t[1]);
        }
        // Only the part below one millisecond belongs here, the rest being in t[1].
        if (t[2] < 0 || t[2] > 999)
            return store(&ctx, transport_inputs::kMicrosecondsOutRange, t[2]);
    }
    if (f == 23 && (t[3] < 0 || t[3] > kMaxTicks))
        return store(&ctx, transport_inputs::kOrvaltExtraCounterTicks, t[3]);
    // These two formats count from the GPS epoch and make sense only in GPS time.
    if ((f == 41 || f == 42) && ref != 3)
        return KL_Store_function_error(&ctx, transport_inputs::kTimeReferenceGpsGps, nullptr);
    if (f == 41) {
        // No upper bound is set here; KL_Time_t2t_format_to_std tests the resulting day instead.
        if (t[0] < 0) return store(&ctx, transport_inputs::kSecondsOutRange, t[0]);
        if (t[1] < 0 || t[1] > 999999)
            return store(&ctx, transport_inputs::kMicrosecondsOutRange, t[1]);
    }
    if (f == 42) {
        if (t[0] < 0 || t[0] > 6260) return store(&ctx, transport_inputs::kWeeksOutRange, t[0]);
        // A week has 604800 seconds, and GPS time has no leap second that could add one.
        if (t[1] < 0 || t[1] > 604799) return store(&ctx, transport_inputs::kSecondsOutRange, t[1]);
        if (t[2] < 0 || t[2] > 999999)
            return store(&ctx, transport_inputs::kMicrosecondsOutRange, t[2]);
    }
    return 0;
}

long KL_Time_check_transport_outputs(long f, long ref, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(transport_outputs::kId, err, nullptr, 0, &ctx);
    if (!transport_code(f)) return store(&ctx, transport_outputs::kOutputTransportFormatId, f);
    if (!valid_ref(ref)) return store(&ctx, transport_outputs::kOutputTimeReferenceId, ref);
    if ((f == 41 || f == 42) && ref != 3)
        return KL_Store_function_error(&ctx, transport_outputs::kTimeReferenceGpsGps, nullptr);
    return 0;
}

long KL_Time_check_processing_inputs(long f, long ref, const double *time, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(processing_inputs::kId, err, nullptr, 0, &ctx);
    // 0 is the only processing format.
    if (f != 0) return store(&ctx, processing_inputs::kInputProcessingFormatId, f);
    if (!valid_ref(ref)) return store(&ctx, processing_inputs::kInputTimeReferenceId, ref);
    /* Written so that a value that is not a number fails too. */
    const double d = *time;
    // The value may be far too large for a long, so it goes through days_param before it is
    // stored.
    if (!(d >= static_cast<double>(KL_TIME_MIN_DAY) && d <= static_cast<double>(KL_TIME_MAX_DAY)))
        return store(&ctx, processing_inputs::kDaysOutRange, days_param(d));
    return 0;
}

long KL_Time_check_processing_outputs(long f, long ref, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(processing_outputs::kId, err, nullptr, 0, &ctx);
    if (f != 0) return store(&ctx, processing_outputs::kOutputProcessingFormatId, f);
    if (!valid_ref(ref)) return store(&ctx, processing_outputs::kOutputTimeReferenceId, ref);
    return 0;
}

// Checks the format, the reference and the shape of the text only. The ranges of the date and time
// fields are left to KL_Time_a2t_format_to_std.
long KL_Time_check_ascii_inputs(long f, long ref, const char *text, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(ascii_inputs::kId, err, nullptr, 0, &ctx);
    const AsciiLayout *layout = ascii_layout(f);
    if (!layout) return store(&ctx, ascii_inputs::kInputAsciiFormatId, f);
    // -1 stands for a reference named by the text itself, so it is accepted only with a layout
    // that has a prefix.
    if (ref == -1) {
        if (!has_prefix(f)) return store(&ctx, ascii_inputs::kInputTimeReferenceId, ref);
    } else if (!valid_ref(ref)) {
        return store(&ctx, ascii_inputs::kInputTimeReferenceId, ref);
    }
    AsciiFields fields;
    if (!text || scan_ascii(f, text, &fields) != layout->fields)
        return KL_Store_function_error(&ctx, ascii_inputs::kInputFormat, nullptr);
    if (fields.prefix[0] != '\0') {
        const long named = KL_Time_ref_from_prefix(fields.prefix);
        // Only two known and different references conflict: a text starting with UTC fails for
        // reference 3. With reference -1 there is nothing to compare.
        if (named != -1 && ref != -1 && named != ref)
            return KL_Store_function_error(&ctx, ascii_inputs::kInputTimeReferenceInconsistent,
                                           nullptr);
    }
    return 0;
}

long KL_Time_check_ascii_outputs(long f, long ref, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(ascii_outputs::kId, err, nullptr, 0, &ctx);
    if (!ascii_layout(f)) return store(&ctx, ascii_outputs::kOutputAsciiFormatId, f);
    if (!valid_ref(ref)) return store(&ctx, ascii_outputs::kOutputTimeReferenceId, ref);
    return 0;
}

// Unlike the other checks it returns the number of scanned fields on success and -1 on failure.
long KL_Time_check_ascii_format(long f, const char *text, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(ascii_format::kId, err, nullptr, 0, &ctx);
    const AsciiLayout &layout = ascii_layout_or_default(f);
    AsciiFields fields;
    // A null text counts as 0 fields and so takes the failure path.
    const int n = text ? scan_ascii(f, text, &fields) : 0;
    if (n < layout.fields) {
        KL_Store_function_error(&ctx, ascii_format::kAsciiFormat, nullptr);
        return -1;
    }
    return n;
}

// Both flags are cleared first, so they are defined for a null text or a format without a row too.
// The texts must match exactly and carry no reference prefix.
void KL_Time_detect_bom_eom(long f, const char *text, int *bom, int *eom) {
    *bom = 0;
    *eom = 0;
    const BomEomRow *row = bom_eom_row(f);
    if (!row || !text) return;
    if (std::strcmp(text, row->bom) == 0) *bom = 1;
    if (std::strcmp(text, row->eom) == 0) *eom = 1;
    // Tested last so that 511 replaces the plain 1 if both end texts are the same.
    if (std::strcmp(text, row->eom_mission) == 0) *eom = 511;
}

// Translates a mission limit text into the output format. *flag becomes 1 only if that succeeded;
// otherwise out_text, which needs room for 32 characters, holds "XXX". A return of 0 alone does
// not mean that a text was recognised.
long KL_Time_check_ascii_bom_eom(long in_f, const char *in_text, long out_f, long out_ref,
                                 char *out_text, int *flag, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(bom_eom::kId, err, nullptr, 0, &ctx);
    *flag = 0;
    std::snprintf(out_text, 32, "XXX");
    if (!in_text) return 0;
    /* A reference prefix is three letters and "=". */
    const char *eq = std::strchr(in_text, '=');
    // "UTC=" puts the equals sign at index 3, so the body starts at index 4. With the sign
    // elsewhere, the whole text is compared and will not match.
    const char *body = (eq && eq - in_text == 3) ? in_text + 4 : in_text;
    /* No text of the table is longer than 31 characters. */
    if (std::strlen(body) > 31) return 0;
    // Quick rejection of ordinary dates by their first characters. A new table text with another
    // beginning has to be added here, or it will never be compared.
    if (!(body[0] == '0' || body[0] == '9' || std::strncmp(body, "31-DEC", 6) == 0)) return 0;
    int bom = 0, eom = 0;
    KL_Time_detect_bom_eom(in_f, body, &bom, &eom);
    if (!bom && !eom) return 0;
    static constexpr const char *prefixes[4] = {"TAI", "UTC", "UT1", "GPS"};
    const BomEomRow *row = bom_eom_row(out_f);
    // The input was recognised but cannot be written in the requested format or reference, so the
    // flag stays 0.
    if (!valid_ref(out_ref) || !row) return 0;
    *flag = 1;
    // The beginning takes precedence; otherwise 511 selects the mission end text.
    const char *value = bom ? row->bom : (eom == 511 ? row->eom_mission : row->eom);
    if (has_prefix(out_f))
        std::snprintf(out_text, 32, "%3s=%s", prefixes[out_ref], value);
    else
        std::snprintf(out_text, 32, "%s", value);
    // The code is returned although *flag is 1 and out_text is complete, so a caller must not
    // discard the text because of it.
    if (!bom && eom == 511)
        return KL_Store_function_error(&ctx, bom_eom::kNonStandardZandricEnd, nullptr);
    return 0;
}

} // extern "C"
