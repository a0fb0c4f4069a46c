/*
 * Public time conversions of the core library: any of the three caller formats
 * (transport, processing, ASCII) in any time reference to any other, through
 * one time id, and their run twins.
 *
 * Every function is given, by address:
 *   time_id    the time id (its correlations are needed only when the two
 *              references differ);
 *   in_fmt     the input format: transport codes 0, 11, 21, 22, 23, 31, 41, 42;
 *              processing 0 (days since 2000-01-01 00:00, MJD2000); ASCII codes
 *              11 to 14, 21 to 24, 31 to 34, 41 to 44, 51 to 54 (kelvo_lib_time.h);
 *   in_ref     the input reference: 0 TAI, 1 UTC, 2 UT1, 3 GPS; for ASCII input
 *              with a reference prefix also -1, the reference named by the prefix;
 *   the input time: transport long[4], processing double, ASCII text;
 *   out_fmt, out_ref and the output storage: long[4], double, or a text of at
 *              least 32 characters;
 *   ierr       the error vector: one word (two for kl_time_ascii_to_ascii).
 * Returns: 0, +1 when only warnings were reported (the output is complete) or
 * -1 after an error (the output is incomplete). The codes of each function are
 * listed by kl_get_code / kl_get_msg under its public index (KL_TIME_..._ID).
 * An inserted leap second is shown in UTC as 23:59:60; a UTC processing time
 * inside it repeats the last second of the day.
 *
 * The `_run` twins take a run id in place of the time id and return -1 at once,
 * storing nothing and leaving ierr untouched, when it names no initialised run.
 */
#ifndef KELVO_LIB_TIME_CONV_H
#define KELVO_LIB_TIME_CONV_H

#include "kelvo_lib_time.h"

#ifdef __cplusplus
extern "C" {
#endif

long kl_time_transport_to_ascii(kl_time_id *time_id, long *in_fmt, long *in_ref,
                                long transport_in[4], long *out_fmt, long *out_ref, char *ascii_out,
                                long ierr[1]);
long kl_time_transport_to_transport(kl_time_id *time_id, long *in_fmt, long *in_ref,
                                    long transport_in[4], long *out_fmt, long *out_ref,
                                    long transport_out[4], long ierr[1]);
long kl_time_transport_to_processing(kl_time_id *time_id, long *in_fmt, long *in_ref,
                                     long transport_in[4], long *out_fmt, long *out_ref,
                                     double *processing_out, long ierr[1]);
long kl_time_processing_to_ascii(kl_time_id *time_id, long *in_fmt, long *in_ref,
                                 double *processing_in, long *out_fmt, long *out_ref,
                                 char *ascii_out, long ierr[1]);
long kl_time_processing_to_transport(kl_time_id *time_id, long *in_fmt, long *in_ref,
                                     double *processing_in, long *out_fmt, long *out_ref,
                                     long transport_out[4], long ierr[1]);
long kl_time_processing_to_processing(kl_time_id *time_id, long *in_fmt, long *in_ref,
                                      double *processing_in, long *out_fmt, long *out_ref,
                                      double *processing_out, long ierr[1]);
long kl_time_ascii_to_ascii(kl_time_id *time_id, long *in_fmt, long *in_ref, char *ascii_in,
                            long *out_fmt, long *out_ref, char *ascii_out, long ierr[2]);
long kl_time_ascii_to_transport(kl_time_id *time_id, long *in_fmt, long *in_ref, char *ascii_in,
                                long *out_fmt, long *out_ref, long transport_out[4], long ierr[1]);
long kl_time_ascii_to_processing(kl_time_id *time_id, long *in_fmt, long *in_ref, char *ascii_in,
                                 long *out_fmt, long *out_ref, double *processing_out,
                                 long ierr[1]);

long kl_time_transport_to_ascii_run(long *run_id, long *in_fmt, long *in_ref, long transport_in[4],
                                    long *out_fmt, long *out_ref, char *ascii_out, long ierr[1]);
long kl_time_transport_to_transport_run(long *run_id, long *in_fmt, long *in_ref,
                                        long transport_in[4], long *out_fmt, long *out_ref,
                                        long transport_out[4], long ierr[1]);
long kl_time_transport_to_processing_run(long *run_id, long *in_fmt, long *in_ref,
                                         long transport_in[4], long *out_fmt, long *out_ref,
                                         double *processing_out, long ierr[1]);
long kl_time_processing_to_ascii_run(long *run_id, long *in_fmt, long *in_ref,
                                     double *processing_in, long *out_fmt, long *out_ref,
                                     char *ascii_out, long ierr[1]);
long kl_time_processing_to_transport_run(long *run_id, long *in_fmt, long *in_ref,
                                         double *processing_in, long *out_fmt, long *out_ref,
                                         long transport_out[4], long ierr[1]);
long kl_time_processing_to_processing_run(long *run_id, long *in_fmt, long *in_ref,
                                          double *processing_in, long *out_fmt, long *out_ref,
                                          double *processing_out, long ierr[1]);
long kl_time_ascii_to_ascii_run(long *run_id, long *in_fmt, long *in_ref, char *ascii_in,
                                long *out_fmt, long *out_ref, char *ascii_out, long ierr[2]);
long kl_time_ascii_to_transport_run(long *run_id, long *in_fmt, long *in_ref, char *ascii_in,
                                    long *out_fmt, long *out_ref, long transport_out[4],
                                    long ierr[1]);
long kl_time_ascii_to_processing_run(long *run_id, long *in_fmt, long *in_ref, char *ascii_in,
                                     long *out_fmt, long *out_ref, double *processing_out,
                                     long ierr[1]);

#ifdef __cplusplus
}
#endif

#endif
