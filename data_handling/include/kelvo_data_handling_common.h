/*
 * Shared records of the data-handling readers.
 */
#ifndef KELVO_DATA_HANDLING_COMMON_H
#define KELVO_DATA_HANDLING_COMMON_H

#ifdef __cplusplus
extern "C" {
#endif

/* Selection of state vectors by the SP3 and OEM readers. */
typedef struct {
    long time_mode;      /* 0, 1 (start-stop window), 2 (refused for SP3 and OEM) or 4 */
    long time_ref;       /* 0 TAI, 1 UTC, 2 UT1, 3 GPS; checked in time mode 1 */
    long extension_type; /* 0 by a number of state vectors, 1 by seconds; time mode 1 */
    double start_time;   /* processing time, days since 2000-01-01 00:00, in time_ref */
    double stop_time;
    long num_osv_extend;   /* state vectors added on each side (extension type 0) */
    double seconds_extend; /* seconds added on each side (extension type 1) */
} kd_osv_read_config;

#ifdef __cplusplus
}
#endif

#endif
