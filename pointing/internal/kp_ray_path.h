/*
 * Ray-path records: the points of a traced ray and the result record in which a
 * trace (refracted or straight) is delivered to its caller, with the small
 * functions that write and interpolate path points. Positions are Roraz-fixed
 * metres, vectors 1-based 3-vectors (element 0 unused), times in seconds.
 */
#ifndef KP_RAY_PATH_H
#define KP_RAY_PATH_H

#include "kelvo_lib_frames.h"
#include "kl_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Stored path points the caller provides room for. */
#define KP_MAX_RAY_PATH 3600
/* List values a trace accepts, and the sizes of the result's per-value arrays
 * (requested values indexed from 1; crossings 0 to 2n). */
#define KP_MAX_LIST_VALUES 300
#define KP_LIST_SLOTS 302
#define KP_CROSSING_SLOTS 604
/* Speed of light, m/s. */
#define KP_SPEED_OF_LIGHT 299792458.0

/* One point of a traced ray. The rate members (and the further geodetic values)
 * are written only when a record is set with full = 1. */
typedef struct {
    int reserved;            /* always 0; copies carry it */
    int side;                /* 0 before the ray has passed through the Roraz, 1 after */
    int computed;            /* 1 along the ray; 0 for the satellite and an unfilled crossing */
    double pos[4];           /* m */
    double pos_rate[4];      /* m/s */
    double lon;              /* deg */
    double lat;              /* deg, geodetic */
    double alt;              /* m */
    double geo_extra[4];     /* three further geodetic values, 1-based */
    double dir[4];           /* unit direction of the ray */
    double dir_rate[4];      /* 1/s */
    double travel_time;      /* s: path length / KP_SPEED_OF_LIGHT */
    double travel_time_rate; /* s/s */
    double path_length;      /* m from the satellite along the stored points */
    double path_length_rate; /* m/s */
    kl_cs_time time;         /* epoch of the point */
} kp_ray_path_point;

/* The caller's record of one trace. Value records are kl_scalar_state: an int
 * (0 where a tangent summary value is written, the derivative flag for the
 * straight tangent altitude), the value and, with derivatives, its rate. */
typedef struct {
    int deriv;               /* 0 positions only; the straight-line function's own flag */
    int frame;               /* 7, Roraz-fixed */
    int start_done;          /* 1 once the start step has placed the ray */
    int roraz_crossed;       /* 1 when the ray met or passed through the Roraz */
    int tangent_found;       /* 1 once the tangent point (or its substitute) is recorded */
    int list_enabled;        /* 1 when crossings of the list are sought */
    int crossing_recorded;   /* 1 once a crossing record has been filled */
    kp_ray_path_point first; /* the satellite */
    kp_ray_path_point entry; /* where the ray enters the atmosphere */
    kl_scalar_state tangent_summary[3]; /* tangent altitude, straight distance, path length (m) */
    kp_ray_path_point tangent;
    kp_ray_path_point exit;  /* atmosphere exit, or the Roraz point when the ray ends there */
    kp_ray_path_point roraz; /* where the ray meets the Roraz's ellipsoid */
    long n_crossings;
    kl_scalar_state
        req_alt[KP_LIST_SLOTS]; /* 1 to n: altitudes, or altitudes reached at the times */
    kl_scalar_state req_time[KP_LIST_SLOTS]; /* 1 to n: the times (s) of a time list */
    kp_ray_path_point
        crossings[KP_CROSSING_SLOTS]; /* k descending (or time k), 2n + 1 - k ascending */
    long n_path;
    kp_ray_path_point *path; /* the caller's KP_MAX_RAY_PATH points, from the satellite on */
} kp_raytrace_result;

/* Writes a path point field by field. Vectors are pointers to their element 1
 * (three values copied; NULL writes zeros). pos_rate, geo_extra, dir_rate and
 * the two rates are written only when full is 1. */
void KP_Ray_path_set_path_pt(int reserved, int side, int computed, const double *pos,
                             const double *pos_rate, double lon, double lat, double alt,
                             const double *geo_extra, const double *dir, const double *dir_rate,
                             double travel_time, double travel_time_rate, double path_length,
                             double path_length_rate, kl_cs_time time, int full,
                             kp_ray_path_point *dst);

/* out = a + f (b - a), f = (h - h_a) / (h_b - h_a), elements 1 to 3: the point
 * at altitude h on the chord between two path points. 0, or -1 (out untouched)
 * when the two altitudes are equal or the inputs are not finite. */
long KP_Ray_path_r_interpol_height(const double *a, const double *b, double *out, double h_a,
                                   double h_b, double h);

/* out = p + d (t - t_p) c / |d|: the point reached at travel time t from a point
 * reached at t_p, along direction d (any length). 0, or -1 (out untouched) for a
 * zero direction. */
long KP_Ray_path_r_interpol_travel_time(const double *p, const double *d, double *out, double t_p,
                                        double t);

/* |a - b| of two 1-based 3-vectors, by the magnitude rule of KL_dvmag. */
double KP_Raytrace_diff_mod(const double *a, const double *b);

#ifdef __cplusplus
}
#endif

#endif
