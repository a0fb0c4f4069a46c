/*
 * The propagation sub-id of an orbit id as callers see it: the configuration
 * of the precise numerical propagation and the last state that the sub-id
 * computed.
 */
#ifndef KELVO_ORBIT_PROPAG_H
#define KELVO_ORBIT_PROPAG_H

#ifdef __cplusplus
extern "C" {
#endif

/* Size of each text field of ko_precise_config, terminating NUL included. */
#define KO_PRECISE_CONFIG_STR 4096

/* sga_flag of a configuration whose activity comes from the two index files
 * (0: from its three fixed values). */
#ifndef KD_SGA_READ_VALUES_FROM_FILE
#define KD_SGA_READ_VALUES_FROM_FILE 1
#endif

/* Validity interval of orbit data or of a sub-id. */
typedef struct {
    long time_ref; /* 0 TAI, 1 UTC, 2 UT1, 3 GPS */
    double start;  /* days since 2000-01-01 00:00 */
    double stop;
} ko_val_time;

/* Configuration of the precise numerical propagation. A force is on only when
 * its flag is 1. */
typedef struct {
    long user_flag;                        /* 0: defaults; 1: the values below */
    char model_dir[KO_PRECISE_CONFIG_STR]; /* directory of the gravity and index files */
    long gravity_flag;
    long third_body_flag;
    long drag_flag;
    long radiation_flag;
    double step;                              /* integration step, s */
    char gravity_file[KO_PRECISE_CONFIG_STR]; /* gravity coefficient file, in model_dir */
    long degree;                              /* of the gravity field */
    long order;
    long sga_flag;                         /* KD_SGA_READ_VALUES_FROM_FILE or 0 */
    char ap_file[KO_PRECISE_CONFIG_STR];   /* geomagnetic index file */
    char f107_file[KO_PRECISE_CONFIG_STR]; /* solar flux index file */
    double fixed_ap;                       /* used when sga_flag is 0 */
    double fixed_f107;                     /* solar flux units */
    double fixed_f107_mean;
    double mass;           /* kg */
    double drag_area;      /* m^2 */
    double drag_coef;      /* dimensionless */
    double radiation_area; /* m^2 */
    double radiation_coef; /* dimensionless */
} ko_precise_config;

/* Last state computed by a propagation sub-id. */
typedef struct {
    long double_state;        /* 1 while a second mean-Keplerian reference is in use */
    long correction_mode;     /* of the mean-Keplerian record: 1 or 2 */
    long state_time_ref;      /* reference of time */
    ko_val_time ref_validity; /* interval within which the current reference is used */
    long orbit;               /* absolute orbit */
    double sec_anx;           /* seconds since the ascending node */
    double time;              /* days since 2000-01-01 00:00 */
    double pos[3];            /* Roraz-fixed, m */
    double vel[3];            /* m/s */
    double acc[3];            /* m/s^2 */
    double osc_elements[6];   /* osculating a (m), e, i, RAAN, omega, M (deg), true of date */
} ko_propag_data;

#ifdef __cplusplus
}
#endif

#endif
