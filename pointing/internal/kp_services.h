/*
 * The attitude id and the atmosphere id as the ray tracer sees them, and the
 * change between the Roraz-fixed frames of two epochs.
 *
 * The attitude id here is a stand-in: it dates a ray (time reference and epoch)
 * and names the time id and the model id that the ray tracer works with; the
 * pointing library's attitude models are not part of it. The atmosphere id is
 * a handle whose only meaning to the tracer is whether it is initialised (an
 * initialised one refuses the light-travel correction) and which is handed to
 * the index function as its context.
 */
#ifndef KP_SERVICES_H
#define KP_SERVICES_H

#include "kelvo_lib_frames.h"
#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kl_err.h"
#include "kl_ids.h"
#include "kl_records.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Id type of the attitude stand-in (7 to 9 are the satellite and instrument
 * attitude ids that a swath may use). */
#define KP_ID_TYPE_ATTITUDE 10

typedef struct {
    void *id;
} kp_attitude_id;

typedef struct {
    void *id;
} kp_atmos_id;

/* The record behind a kp_attitude_id: it uses a time id and, when one was given
 * initialised, a model id (linked through the id header). */
typedef struct {
    kl_id_header header; /* id type KP_ID_TYPE_ATTITUDE, satellite id -1 */
    long time_ref;       /* 0 TAI, 1 UTC, 2 UT1, 3 GPS */
    double epoch;        /* days since 2000 in time_ref */
} kp_attitude_rec;

typedef struct {
    int init_flag;
} kp_atmos_rec;

/* Creates an attitude id dated (time_ref, epoch) that uses the time id (must be
 * initialised) and the model id (may be empty or NULL: callers then use a default
 * model). 0, or -1 with *attitude_id unchanged (time id not initialised, handle
 * already initialised, a reference outside 0-3, a non-finite epoch, no memory or
 * no link). */
long KP_Attitude_init(kl_time_id *time_id, kl_model_id *model_id, long time_ref, double epoch,
                      kp_attitude_id *attitude_id);
/* Unlinks and frees the attitude id; the handle becomes empty. 0, or -1 when it
 * is not initialised or still used. */
long KP_Attitude_close(kp_attitude_id *attitude_id);
/* Non-zero when the handle holds an initialised attitude id (NULL gives 0). */
long kp_attitude_init_status(kp_attitude_id *attitude_id);
/* The model id and the time id that the attitude id uses (empty when none). */
kl_model_id kp_attitude_get_model_id(kp_attitude_id *attitude_id);
kl_time_id kp_attitude_get_time_id(kp_attitude_id *attitude_id);

/* An initialised atmosphere id in an empty handle; 0, or -1 (handle already
 * initialised, no memory). Closing empties the handle; -1 when not initialised. */
long KP_Atmos_init(kp_atmos_id *atmos_id);
long KP_Atmos_close(kp_atmos_id *atmos_id);
long kp_atmos_init_status(kp_atmos_id *atmos_id);

/* Re-expresses a position (with velocity for deriv 1, and acceleration for 2)
 * given in the Roraz-fixed frame at epoch src in the Roraz-fixed frame at epoch
 * tgt, through the mean frame of 2000 (KL_Change_CoordinateSystem): rotation
 * about the pole by the sidereal angle between the epochs, with the precession,
 * nutation and polar motion of each. Equal epochs copy the input. in and out may
 * be the same record; out gets frame 7. Reports under ID 136: 0, or -1 (code 0:
 * to mean of 2000 failed, code 1: to the target frame failed; out untouched). */
long KP_EF_to_EF(kl_model_id *model_id, kl_time_id *time_id, kl_cs_time src, kl_cs_time tgt,
                 const kl_cs_state *in, long deriv, kl_cs_state *out, kl_err_struct *err);

#ifdef __cplusplus
}
#endif

#endif
