/*
 * Ground stations for the station visibility: the station record and its text
 * database reader, the check of the station-visibility inputs, the elevation
 * mask as a ground outline, the refinement of an acquisition or loss of signal
 * to the mask and the zero-Doppler instant of a pass.
 *
 * Angles are degrees (azimuth from north towards east, elevation above the
 * local horizontal of the geodetic normal); times since the ascending node are
 * seconds; positions are Roraz-fixed metres.
 */
#ifndef KV_STATION_H
#define KV_STATION_H

#include "kelvo_orbit.h"
#include "kv_err.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KD_STATION_MAX_POINTS 999 /* mask points, and outline points */
#define KD_STATION_MAX_SATS 20    /* satellite entries of one station */
#define KD_STATION_TEXT_SIZE 512

/* One ground station with its mask and its per-satellite settings. */
typedef struct {
    char station_id[KD_STATION_TEXT_SIZE];
    long num_mask;                             /* mask points in use */
    double mask_az[KD_STATION_MAX_POINTS];     /* deg, increasing within [0, 360] */
    double mask_el[KD_STATION_MAX_POINTS];     /* deg */
    double lon;                                /* geodetic longitude, deg */
    double lat;                                /* geodetic latitude, deg */
    double alt;                                /* m above the ellipsoid */
    double outline_lon[KD_STATION_MAX_POINTS]; /* ground outline of the mask, deg */
    double outline_lat[KD_STATION_MAX_POINTS];
    long num_outline;
    long num_sats;
    char sat_name[KD_STATION_MAX_SATS][KD_STATION_TEXT_SIZE];
    double sat_aos_el[KD_STATION_MAX_SATS]; /* deg */
    double sat_los_el[KD_STATION_MAX_SATS]; /* deg */
    char sat_mask_type[KD_STATION_MAX_SATS][KD_STATION_TEXT_SIZE];
} kd_station_rec;

/* Failure codes of kd_read_station, in ierr[0]. */
typedef enum {
    KD_STATION_OK = 0,
    KD_STATION_ARGUMENT = 1,   /* a NULL argument or an empty station id */
    KD_STATION_OPEN = 2,       /* the file cannot be opened */
    KD_STATION_NOT_FOUND = 3,  /* no block of that id */
    KD_STATION_SYNTAX = 4,     /* a malformed, unknown or too long line */
    KD_STATION_TOO_MANY = 5,   /* more than 999 mask points or 20 satellites */
    KD_STATION_INCOMPLETE = 6, /* no position, no mask point or no END */
    KD_STATION_RANGE = 7       /* a value out of range or azimuths not increasing */
} kd_station_status;

/* kd_read_station: one station of a ground-station database (text; format in
 * visibility/README.md). Given: file name, station id. Returns: rec filled
 * (outline empty); 0, or -1 with a kd_station_status in ierr[0]. */
long kd_read_station(const char *file, const char *station_id, kd_station_rec *rec, long ierr[1]);

/* -1 when an input of the station visibility is invalid (mask mode outside 0
 * to 3, an elevation outside [-90, 90] or not finite, an orbit type outside 0
 * and 1, negative cycles with orbit type 1, negative orbits, a negative or
 * non-finite minimum duration); 0 otherwise. A stop before the start is left to
 * the caller, which knows the defaults. Stores nothing. */
long KV_Sta_inputs_check(long mask_mode, double aos_elevation, double los_elevation,
                         long orbit_type, long start_cycle, long stop_cycle, long start_orbit,
                         long stop_orbit, double min_duration, kv_err_struct *err);

/* The mask of the station as the ground outline seen from the altitude of a
 * circular orbit of that nodal period (s): one outline point per mask point,
 * at the Roraz central angle where the line of sight at the mask elevation
 * meets that altitude, along the mask azimuth. 0, or -1 (nothing stored) for a
 * bad period, an empty or oversized mask or an elevation outside [-90, 90). */
long KV_Azel2lonlat(double nodal_period, kl_model_id *model_id, kd_station_rec *station,
                    kv_err_struct *err);

/* A transition of a pass handed to KV_Call_stavis. */
typedef struct {
    long kind;      /* 1 AOS (elevation rising through the mask), 0 LOS */
    double seconds; /* since the ANX of orbit */
    double work[4]; /* zeroed by the caller; the refiner's own */
    long orbit;     /* absolute orbit */
} kv_stavis_transition;

/* Refines the transition to the instant where the elevation crosses the mask
 * elevation (linear in azimuth between mask points) within 0.001 deg, searched
 * within 600 s of the given time; the refined orbit and seconds replace the
 * given ones. 0; +1 with warning 7 of ID 16 (orbit parameter) when no crossing
 * in the right sense is found or the accuracy is not reached (the time is then
 * the best one found); -1 (codes 0, 2 of ID 16) on a bad orbit id or a failed
 * state. */
long KV_Call_stavis(ko_orbit_id *orbit_id, kv_stavis_transition *transition,
                    const kd_station_rec *station, kv_err_struct *err);

/* A pass handed to KV_Zero_doppler. */
typedef struct {
    long aos_orbit;
    double aos_seconds; /* since the ANX, microseconds folded in */
    long los_orbit;
    double los_seconds;
    long zdop_orbit;     /* out */
    double zdop_seconds; /* out; 0 or less: no zero-Doppler instant in the pass */
} kv_zero_doppler_rec;

/* The instant of the pass where the range rate of the satellite seen from the
 * station (Roraz-fixed) changes sign from closing to opening, to 1 us. 0, or
 * -1 (nothing stored) when a state cannot be computed. */
long KV_Zero_doppler(ko_orbit_id *orbit_id, kv_zero_doppler_rec *pass,
                     const kd_station_rec *station, kv_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
