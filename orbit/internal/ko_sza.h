/*
 * The Sun zenith angle (SZA) at the sub-satellite point of an orbit id's
 * satellite, the times at which it crosses 90 degrees within an interval, and
 * the spacecraft midnight of an orbit: the middle of the night that begins
 * before the orbit ends. Times are days since 2000-01-01 00:00 in the time
 * reference given (0 TAI, 1 UTC, 2 UT1, 3 GPS); angles in degrees.
 */
#ifndef KO_SZA_H
#define KO_SZA_H

#include "kelvo_orbit_id.h"
#include "ko_err.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Direction of a crossing: the angle was below 90 before it (day to night),
 * above 90 (night to day), or the next sample has not said yet. */
enum { KO_SZA_DAY_TO_NIGHT = 0, KO_SZA_NIGHT_TO_DAY = 1, KO_SZA_UNKNOWN = -1 };

/* One 90-degree crossing: the time reference of the search, the time, the
 * direction. */
typedef struct {
    int32_t time_ref;
    double time;
    int32_t flag;
} ko_sza_crossing;

/* The crossings of a search in time order; the array is malloc'd, NULL when
 * the list is empty, and released with KO_Free_sza_list. */
typedef struct {
    int32_t count;
    ko_sza_crossing *crossings;
} ko_sza_crossing_list;

void KO_Free_sza_list(ko_sza_crossing_list *list);

/* SZA (deg) at the sub-satellite point (altitude 0 on the model's ellipsoid,
 * from the quasi-Roraz-fixed state) at *time in *time_ref, the Sun at the TDB
 * of that instant. 0, or -1 with *sza untouched (function ID 114). */
long KO_SZA_calc(ko_orbit_id *orbit_id, const long *time_ref, const double *time, double *sza,
                 ko_err_struct *err);

/* March from t0 to t1 in steps of 900 s, halving the step back over each
 * change of side, appending every sample within 1e-6 deg of 90; at most 400
 * angles. *capacity is the room of the list's array, grown by 5 when full.
 * Crossings found before an error stay in the list. 0, or -1 under ID 115
 * (ctx is the caller's). */
long KO_SZA_90_search(ko_orbit_id *orbit_id, long time_ref, long *capacity, double t0, double t1,
                      ko_sza_crossing_list *list, ko_err_data *ctx);

/* The crossings of [*start, *stop] in *time_ref into list (count 0 and no
 * array when none; the array cut to the count otherwise). 0, or -1 (function
 * ID 115) with the crossings found before the error still in the list; the
 * caller releases the list with KO_Free_sza_list after either status. */
long KO_Get_SZA_90_interval(ko_orbit_id *orbit_id, const long *time_ref, const double *start,
                            const double *stop, ko_sza_crossing_list *list, ko_err_struct *err);

/* Spacecraft midnight (UTC) of the orbit whose ANX is *anx_time (UTC) and
 * whose duration is *duration (s): the mean of the first day-to-night crossing
 * before the orbit's end and the night-to-day crossing after it, searched over
 * two orbits clipped to the orbit id's validity. 0; +1 with warning 1 and
 * *midnight 0 when there is no such night; -1 (function ID 116). */
long KO_Get_SZA_90(ko_orbit_id *orbit_id, const double *anx_time, const double *duration,
                   double *midnight, ko_err_struct *err);

#ifdef __cplusplus
}

namespace kelvo::ko {

/* Where the angle functions take the satellite's Roraz-fixed state (m, m/s,
 * m/s^2) at a time in a reference: 0, or negative on failure. The functions
 * above, and these given none, use the orbit id's own state-vector
 * computation. */
using SzaStateFn = long (*)(ko_orbit_id *orbit_id, long time_ref, double time, double pos[3],
                            double vel[3], double acc[3]);

long sza_angle(SzaStateFn state, ko_orbit_id *orbit_id, long time_ref, double time, double *sza,
               ko_err_struct *err);
long sza_crossings(SzaStateFn state, ko_orbit_id *orbit_id, long time_ref, double start,
                   double stop, ko_sza_crossing_list *list, ko_err_struct *err);
long sza_midnight(SzaStateFn state, ko_orbit_id *orbit_id, double anx_time, double duration,
                  double *midnight, ko_err_struct *err);

} // namespace kelvo::ko
#endif

#endif
