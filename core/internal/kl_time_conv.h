/* Internal wrappers of the public time conversions. */
#ifndef KL_TIME_CONV_H
#define KL_TIME_CONV_H

#include "kelvo_lib_time_conv.h"
#include "kl_err.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A processing time (days since 2000) moved from reference in_ref to out_ref
 * (0 TAI, 1 UTC, 2 UT1, 3 GPS). Equal references copy the time without any test;
 * otherwise warnings are dropped and an error stores code 0 and returns -1 with
 * *out left as it was. Function ID 100. */
long KL_Get_time_in_ref(kl_time_id *time_id, int in_ref, int out_ref, double time, double *out,
                        kl_err_struct *err);

/* The instant of a leap second found next to a time: 00:00:00 of the first day
 * of the calendar quarter that holds the time (1 January, 1 April, 1 July or
 * 1 October), in the time's own reference. Function ID 77; 0 or -1. */
long KL_Leap_second_utc_time(long *ref, double *time, double *leap_time, kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
