/*
 * The Sun seen from a satellite, corrected for the light travel time (the
 * other Sun, Roraz, Moon, planet and star models are the model id's slot
 * functions, kl_model.h).
 */
#ifndef KL_SOLAR_H
#define KL_SOLAR_H

#include "kl_model.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Given: the model id (or one not initialised), the time id, the time t of
 * observation (scale TDB, days since 2000-01-01; another day count makes the
 * Sun model fail) and the satellite state (any frame the frame engine knows,
 * m and m/s).
 * Returns: sun, the geocentric Sun in MEAN_DATE at the instant its light left
 * it (two iterations on the light time over the satellite-Sun distance);
 * emission, that instant as {time reference 0 (TAI), format 3, MJD2000 days};
 * 0, or -1 with the code in err (reset on entry). */
long KL_Sun_PosVel_Sun_Travel_Time(kl_model_id *model_id, kl_time_id *time_id, const kl_cs_time *t,
                                   const kl_cs_state *sat, kl_cs_state *sun, kl_cs_time *emission,
                                   kl_err_struct *err);

/* Given: as KL_Sun_PosVel_Sun_Travel_Time, the time as a processing time in
 * reference ref (0 TAI, 1 UTC, 2 UT1, 3 GPS; -18262 to 36524 days) and the time
 * id required.
 * Returns: sun_pos (m) and sun_vel (m/s), the light-time Sun in RORAZ_FIXED at
 * the UT1 time of emission; 0, or -1 with the code in err (reset on entry,
 * function ID 166). */
long KL_Sun_travel_time(kl_model_id *model_id, kl_time_id *time_id, long ref, double time,
                        const kl_cs_state *sat, double sun_pos[3], double sun_vel[3],
                        kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
