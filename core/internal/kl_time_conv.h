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

/* Why a change of reference through KL_Time_change_ref failed. */
typedef enum {
    KL_TIME_CHANGE_OK = 0,
    KL_TIME_CHANGE_NO_TIME_ID = 1,   /* time id missing or not initialised: nothing called */
    KL_TIME_CHANGE_OUT_OF_RANGE = 2, /* the conversion's "Number of days out of range" */
    KL_TIME_CHANGE_FAILED = 3        /* any other failure of the conversion */
} kl_time_change_status;

/* A processing time (days since 2000) moved from reference in_ref to out_ref
 * (0 TAI, 1 UTC, 2 UT1, 3 GPS) by kl_time_processing_to_processing, for the
 * callers that tell its failures apart. Equal references copy the time and need
 * no time id. Warnings are dropped; *out is written only on success. */
kl_time_change_status KL_Time_change_ref(kl_time_id *time_id, long in_ref, double time,
                                         long out_ref, double *out);

/* The instant of a leap second found next to a time: 00:00:00 of the first day
 * of the calendar quarter that holds the time (1 January, 1 April, 1 July or
 * 1 October), in the time's own reference. Function ID 77; 0 or -1. */
long KL_Leap_second_utc_time(long *ref, double *time, double *leap_time, kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
