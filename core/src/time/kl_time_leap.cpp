/*
 * Placement of a leap second found between two records of a correlation table:
 * IERS inserts leap seconds at the end of a calendar quarter (in practice June
 * or December), so the jump is placed at 00:00:00 of the first day of the
 * quarter that holds the later record.
 */
#include "time_public_ids.h"
#include "kl_time_conv.h"

#include <cstdio>

namespace leap_second_utc_time = kelvo::kl::leap_second_utc_time;

namespace {

/* First month of the calendar quarter of a month. */
long quarter_start(long month) {
    if (month <= 3) return 1;
    if (month <= 6) return 4;
    if (month <= 9) return 7;
    return 10;
}

} // namespace

extern "C" long KL_Leap_second_utc_time(long *ref, double *time, double *leap_time,
                                        kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(leap_second_utc_time::kId, err, nullptr, 0, &ctx);
    if (*ref < 0 || *ref > 3)
        return KL_Store_function_error(&ctx, leap_second_utc_time::kTimeReferenceId, nullptr);

    /* No change of reference: no time id is needed. */
    kl_time_id none{nullptr};
    long proc_fmt = 0, ascii_fmt = 11, r = *ref, ierr[2];
    char text[64] = {0};
    if (kl_time_processing_to_ascii(&none, &proc_fmt, &r, time, &ascii_fmt, &r, text, ierr) < 0)
        return KL_Store_function_error(&ctx, leap_second_utc_time::kInternal1, nullptr);

    long year, month, day, hour, minute, second;
    if (std::sscanf(text, "%4ld-%2ld-%2ld_%2ld:%2ld:%2ld", &year, &month, &day, &hour, &minute,
                    &second) < 6)
        return KL_Store_function_error(&ctx, leap_second_utc_time::kInternal2, nullptr);

    char start[64];
    std::snprintf(start, sizeof start, "%4ld-%2.2ld-%2.2d_%2.2d:%2.2d:%2.2d", year,
                  quarter_start(month), 1, 0, 0, 0);
    if (kl_time_ascii_to_processing(&none, &ascii_fmt, &r, start, &proc_fmt, &r, leap_time, ierr) <
        0)
        return KL_Store_function_error(&ctx, leap_second_utc_time::kInternal3, nullptr);
    return 0;
}
