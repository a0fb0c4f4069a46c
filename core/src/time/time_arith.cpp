/*
 * Time arithmetic, leap-second information, the current UTC time and the
 * reference codes of the frame engine.
 */
#include "time_ids.h"
#include "time_init_ids.h"
#include "kl_run.h"
#include "kl_time_conv.h"
#include "kl_time_init.h"

#include <pthread.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace current_time = kelvo::kl::current_time;
namespace leap_info = kelvo::kl::leap_info;
namespace processing_inputs = kelvo::kl::processing_inputs;
namespace time_add = kelvo::kl::time_add;
namespace time_diff = kelvo::kl::time_diff;

namespace {

/* A refused first input: the processing check's wrong format, wrong reference or
 * day out of range under the caller's codes, else the caller's own range code. */
long report_first_input(kl_err_data *ctx, const kl_err_struct *sub, long format_code, long ref_code,
                        long range_code) {
    // The processing check leaves its reason in sub, so the identifiers stored there decide which
    // caller code is reported. Whatever is neither a format nor a reference error falls through to
    // range_code.
    if (KL_Err_stored(processing_inputs::kId, processing_inputs::kInputProcessingFormatId, sub))
        return KL_Store_function_error(ctx, format_code, nullptr);
    if (KL_Err_stored(processing_inputs::kId, processing_inputs::kInputTimeReferenceId, sub))
        return KL_Store_function_error(ctx, ref_code, nullptr);
    return KL_Store_function_error(ctx, range_code, nullptr);
}

/* 0.9999884 s: the instant shown just before a leap second. */
constexpr double kBeforeLeapDays = 1.1573940116433837e-05;

// Held by kl_time_current_time only while it splits and formats the clock value; the later layout
// conversion runs outside the lock.
pthread_mutex_t current_time_mutex = PTHREAD_MUTEX_INITIALIZER;

} // namespace

extern "C" {

// Adds a duration, in the same day unit as the processing time, and validates both ends: the input
// before the sum, the sum after it. A negative duration moves the time backwards.
long kl_time_add(long *format, long *time_ref, double *time, double *duration, double *out,
                 long *ierr) {
    kl_err_struct err, sub;
    kl_err_data ctx;
    KL_Init_err_data(time_add::kId, &err, ierr, 1, &ctx);
    if (!format) return KL_Store_function_error(&ctx, time_add::kProcessingFormatId, nullptr);
    if (!time_ref) return KL_Store_function_error(&ctx, time_add::kTimeReferenceId, nullptr);
    if (!time) return KL_Store_function_error(&ctx, time_add::kInputProcessingTimeOut, nullptr);
    // A NaN or infinite duration is refused here, before it can reach the sum; it shares the
    // output-time code with the null pointers.
    if (!duration || !out || !std::isfinite(*duration))
        return KL_Store_function_error(&ctx, time_add::kOutputProcessingTimeOut, nullptr);
    if (KL_Time_check_processing_inputs(*format, *time_ref, time, &sub) < 0)
        return report_first_input(&ctx, &sub, time_add::kProcessingFormatId,
                                  time_add::kTimeReferenceId, time_add::kInputProcessingTimeOut);
    *out = *time + *duration;
    // A valid input can still be pushed out of range by the duration. The sum is already stored at
    // this point, so on this error *out holds the refused value and callers must go by the return
    // code.
    if (!KL_Time_day_in_range(*out))
        return KL_Store_function_error(&ctx, time_add::kOutputProcessingTimeOut, nullptr);
    return 0;
}

// Gives time1 minus time2 in days, so the result is negative when time1 is the earlier: 10.0 and
// 12.5 give -2.5. One format and one reference apply to both times, and *diff is written only when
// both pass the check.
long kl_time_diff(long *format, long *time_ref, double *time1, double *time2, double *diff,
                  long *ierr) {
    kl_err_struct err, sub;
    kl_err_data ctx;
    KL_Init_err_data(time_diff::kId, &err, ierr, 1, &ctx);
    if (!format) return KL_Store_function_error(&ctx, time_diff::kProcessingFormatId, nullptr);
    if (!time_ref) return KL_Store_function_error(&ctx, time_diff::kTimeReferenceId, nullptr);
    if (!time1) return KL_Store_function_error(&ctx, time_diff::kInputProcessingTime1, nullptr);
    if (!time2 || !diff)
        return KL_Store_function_error(&ctx, time_diff::kInputProcessingTime2, nullptr);
    if (KL_Time_check_processing_inputs(*format, *time_ref, time1, &sub) < 0)
        return report_first_input(&ctx, &sub, time_diff::kProcessingFormatId,
                                  time_diff::kTimeReferenceId, time_diff::kInputProcessingTime1);
    // Format and reference were already accepted together with time1, so a failure here is put
    // down to time2 without looking into sub.
    if (KL_Time_check_processing_inputs(*format, *time_ref, time2, &sub) < 0)
        return KL_Store_function_error(&ctx, time_diff::kInputProcessingTime2, nullptr);
    *diff = *time1 - *time2;
    return 0;
}

// Reports the leap second held in the time id as a sign and two UTC texts. Once the pointers are
// accepted the outputs are cleared, so later errors leave a zero sign and empty strings. The texts
// are copied without a size: the longest layout, code 34, needs 31 characters plus the terminator.
long kl_time_get_leap_second_info(kl_time_id *time_id, long *ascii_format, long *sign,
                                  char *before_leap, char *leap, long *ierr) {
    kl_err_struct err, sub;
    kl_err_data ctx;
    KL_Init_err_data(leap_info::kId, &err, ierr, 1, &ctx);
    if (!ascii_format)
        return KL_Store_function_error(&ctx, leap_info::kOutputAsciiFormatId, nullptr);
    if (!sign || !before_leap || !leap)
        return KL_Store_function_error(&ctx, leap_info::kConvertingProcessingAsciiFormat, nullptr);
    *sign = 0;
    before_leap[0] = '\0';
    leap[0] = '\0';
    long utc = KL_REF_UTC;
    if (KL_Time_check_ascii_outputs(*ascii_format, utc, &sub) < 0)
        return KL_Store_function_error(&ctx, leap_info::kOutputAsciiFormatId, nullptr);
    // The id must be initialised before its record is read through the cast below.
    if (!time_id || KL_Id_init_status(time_id) != 1)
        return KL_Store_function_error(&ctx, leap_info::kTimeReferenceNotInitialised, nullptr);
    const auto *rec = static_cast<const kl_time_id_rec *>(time_id->id);
    // No leap second in the record is a success, told apart from an error by the return value,
    // with the outputs left cleared.
    if (rec->leap_sign == 0) return 0;
    long fmt0 = 0, v[1];
    double l = rec->leap_utc;
    // For a leap_utc at midnight this gives about 23:59:59.0000116 of the previous day, so the
    // seconds field shows 59.
    double before = l - kBeforeLeapDays;
    char a[64] = {0}, b[64] = {0};
    // Both texts go to local buffers first, so a failure of the second conversion cannot leave the
    // caller with only one of them filled.
    if (kl_time_processing_to_ascii(time_id, &fmt0, &utc, &l, ascii_format, &utc, a, v) < 0 ||
        kl_time_processing_to_ascii(time_id, &fmt0, &utc, &before, ascii_format, &utc, b, v) < 0)
        return KL_Store_function_error(&ctx, leap_info::kConvertingProcessingAsciiFormat, nullptr);
    *sign = rec->leap_sign;
    std::strcpy(leap, a);
    std::strcpy(before_leap, b);
    return 0;
}

// Same result for a run: the time id is looked up from the run id and wrapped in a temporary
// kl_time_id that shares the run's pointer.
long kl_time_get_leap_second_info_run(long *run_id, long *ascii_format, long *sign,
                                      char *before_leap, char *leap, long *ierr) {
    long id = run_id ? *run_id : -1;
    // The status test must come before the array access below, since id is used directly as an
    // index. A refusal returns -1 without writing to ierr.
    if (kl_run_init_status(&id) != 1) return -1;
    kl_time_id tid{kl_run_id_array[id]->time_id};
    return kl_time_get_leap_second_info(&tid, ascii_format, sign, before_leap, leap, ierr);
}

// Builds the current UTC time as ISO text with whole seconds, then converts that text if another
// layout is wanted. text is written only on success.
long kl_time_current_time(long *ascii_format, char *text, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(current_time::kId, err, nullptr, 0, &ctx);
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1))
        return KL_Store_function_error(&ctx, current_time::kGettingSystemTime, nullptr);
    if (pthread_mutex_lock(&current_time_mutex) != 0)
        return KL_Store_function_error(&ctx, current_time::kLock, nullptr);
    char iso[64] = {0};
    std::tm parts;
    // The outcome is kept in a flag instead of returning at once, so that the mutex is released
    // before the error is reported.
    const bool broken = gmtime_r(&now, &parts) != nullptr;
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 are written as 2025-01.
    if (broken)
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", parts.tm_year + 1900,
                      parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    if (pthread_mutex_unlock(&current_time_mutex) != 0) {
        std::printf("!!! Error closing the threads. All threads will be closed\n");
        return -1;
    }
    if (!broken) return KL_Store_function_error(&ctx, current_time::kGettingSystemTime, nullptr);
    // The text is already in this layout, so the conversion chain is skipped.
    if (*ascii_format == KL_ASCII_ISO) {
        std::strcpy(text, iso);
        return 0;
    }
    // Input and output reference are both UTC, so the call changes only the layout and is given an
    // empty time id.
    kl_time_id none{nullptr};
    long in_fmt = KL_ASCII_ISO, utc = KL_REF_UTC, v[2];
    char out[64] = {0};
    if (kl_time_ascii_to_ascii(&none, &in_fmt, &utc, iso, ascii_format, &utc, out, v) < 0)
        return KL_Store_function_error(&ctx, current_time::kChangingTimeReference, nullptr);
    std::strcpy(text, out);
    return 0;
}

// The two numberings do not run in parallel: 1 maps to 5 and 2 to 4, so an added offset cannot
// replace the table. Unknown codes give -1.
long KL_Time_ref_enum_to_Time_enum(long ref) {
    switch (ref) {
    case 0:
        return 3;
    case 1:
        return 5;
    case 2:
        return 4;
    case 3:
        return 6;
    default:
        return -1;
    }
}

// Inverse of KL_Time_ref_enum_to_Time_enum: 1 becomes 5 there and 5 becomes 1 here. Change both
// switches together, or the round trip breaks.
long KL_Time_enum_to_Time_ref_enum(long scale) {
    switch (scale) {
    case 3:
        return 0;
    case 4:
        return 2;
    case 5:
        return 1;
    case 6:
        return 3;
    default:
        return -1;
    }
}

} // extern "C"
