/*
 * Records shared by the zone and station visibility: orbit instants and
 * intervals, the swath template, the per-line span records of a swath, the zone
 * record with its side and bounds records, and the instant and interval lists in
 * which visibility is collected (managed by kv_lists.h).
 *
 * Angles are degrees where a field says so, else radians; times since the
 * ascending node are seconds and microseconds.
 */
#ifndef KV_RECORDS_H
#define KV_RECORDS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Seconds value of an instant that stands for the end of its orbit: the same
 * moment as seconds 0 of the next orbit. */
#define KV_END_OF_ORBIT_SECONDS 99999L

/* A moment along the orbit, ordered by (orbit, seconds, microseconds). */
typedef struct {
    long orbit;        /* absolute orbit */
    long seconds;      /* whole seconds since the orbit's ANX, or KV_END_OF_ORBIT_SECONDS */
    long microseconds; /* 0 to 999999 */
} kv_orbit_instant;

typedef struct {
    kv_orbit_instant start;
    kv_orbit_instant stop;
} kv_interval;

/* One line of a swath template: its points as (longitude, latitude) pairs, in
 * degrees relative to the orbit's ANX longitude as read; the zone-visibility
 * driver turns them into radians (and projected coordinates) in place. */
typedef struct {
    long num_points;
    double (*point)[2];
} kd_stf_line;

/* Size of the text fields of the swath template. */
#define KD_STF_TEXT_SIZE 512

/* Swath template: one orbit's swath, its node at longitude 0. */
typedef struct {
    long first_orbit; /* validity range in absolute orbits */
    long last_orbit;
    long num_lines;       /* swath lines of one orbit, line i at i * step seconds after the ANX */
    long closed;          /* 1: the last point of a line joins back to its first (multi-point) */
    long swath_type;      /* only 0 is accepted */
    double step;          /* seconds between consecutive lines */
    long points_per_line; /* 1: point swath; more: multi-point swath */
    long repeat_cycle;    /* days of the repeat cycle the template was made for */
    long cycle_length;    /* orbits of that repeat cycle */
    double mlst_drift;    /* MLST drift (s/day) used with the repeat cycle for the nodal period */
    char nonlinear_terms[KD_STF_TEXT_SIZE]; /* empty when made without MLST non-linear terms */
    long compatible;   /* nonzero when the template suits orbit-scenario orbits */
    kd_stf_line *line; /* num_lines lines */
} kd_stf_rec;

/* The piece of swath between lines i and i+1 (record i), made by the
 * zone-visibility driver. */
typedef struct {
    double *x;         /* gnomonic only: projected x of line i's points about record i-1's centre */
    double *y;         /* same, projected y */
    double centre[2];  /* gnomonic only: longitude and latitude (rad) of line i's middle point */
    double lon_env[2]; /* smallest longitude and longitude span of the piece */
    double lat_env[2]; /* largest and smallest latitude of the piece */
} kv_swath_span;

/* Size of the text fields of a zone record. */
#define KD_ZONE_TEXT_SIZE 512

typedef enum {
    KD_ZONE_POINT = 0,
    KD_ZONE_CIRCLE = 1,
    KD_ZONE_LINE = 2, /* two points */
    KD_ZONE_POLYGON = 3
} kd_zone_type;

/* A zone. A record made from n >= 3 points has room for n + 1, the last slot
 * taking the closing copy of the first point. */
typedef struct {
    char zone_id[KD_ZONE_TEXT_SIZE]; /* the preparation refuses an empty one */
    char description[KD_ZONE_TEXT_SIZE];
    char surface[KD_ZONE_TEXT_SIZE];
    char creator[KD_ZONE_TEXT_SIZE];
    int zone_type;      /* kd_zone_type */
    long projection;    /* 1 gnomonic, 2 rectangular; 0 is taken as 2 with a warning */
    double diameter;    /* m; point and circle zones */
    long num_points;    /* in use, the closing copy included once added; -1: made from a
                           negative count */
    double (*point)[2]; /* (longitude, latitude): degrees on input, radians once prepared */
} kd_zone_rec;

/* One side of a prepared zone (side i joins points i and i+1); radians. */
typedef struct {
    double lat_max;
    double lat_min;
    double extra;   /* left as the caller gave it */
    double lon_min; /* western end of the side's short way in longitude, in [0, 2 pi) */
    double lon_span;
} kv_zone_side;

/* The bounds of one prepared zone; radians. */
typedef struct {
    int flag; /* cleared to 0 */
    double lat_max;
    double lat_min;
    double extra; /* cleared to 0 */
    double lon_min;
    double lon_span;
    int point_zone; /* 1 when a point zone became a 2000 m circle for a point swath */
} kv_zone_bounds;

/* ON or OFF instants of a pass: count in use, capacity, instants. */
typedef struct {
    long count;
    long capacity;
    kv_orbit_instant *instant;
} kv_instant_list;

/* Coverage flag of an interval: which swath edges were seen crossing the zone. */
typedef enum {
    KV_COVERAGE_NONE = 0,
    KV_COVERAGE_LEFT = 1,
    KV_COVERAGE_RIGHT = 2,
    KV_COVERAGE_BOTH = 3
} kv_coverage;

/* Visibility intervals: count in use, capacity, intervals, one coverage flag
 * (kv_coverage) per interval. */
typedef struct {
    long count;
    long capacity;
    kv_interval *interval;
    long *coverage;
} kv_interval_list;

#ifdef __cplusplus
}
#endif

#endif
