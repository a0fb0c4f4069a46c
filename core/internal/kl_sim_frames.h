/*
 * The simplified Roraz-fixed change of the simulated orbits: TRUE_DATE and
 * RORAZ_FIXED related by a sidereal angle linear in UT1 (no quadratic term, no
 * equation of the equinoxes) and polar motion; and the quasi-Roraz-fixed state
 * built on it. Angles in degrees, rates per second; states in m, m/s, m/s^2.
 */
#ifndef KL_SIM_FRAMES_H
#define KL_SIM_FRAMES_H

#include "kl_frames.h"
#include "kl_model.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A state with its time, the in-out record of KL_EF_to_QEF. */
typedef struct {
    kl_cs_time time;
    int unused; /* not read here; its producer sets 0 */
    kl_cs_state state;
} kl_cs_timed_state;

/* The linear sidereal angle c0 + c1 t of the model's Roraz block
 * (KL_RORAZ_SIM_GMST0, KL_RORAZ_SIM_GMST1), t the time's value read as days
 * since 2000-01-01 00:00 whatever its format: angle in [0, 360) deg, rate
 * c1 / 86400 deg/s with order 1 or 2, acceleration 0 with order 2; the output's
 * order is the order given. A default model stands in for one not initialised;
 * when none can be had the angle, rate and acceleration are NaN. */
void KL_Sim_Sidereal_Angle(kl_model_id *model_id, int order, const kl_cs_time *t, kl_angle *out);

/* Z(simplified sidereal angle) with its derivatives up to the order (0, 1 or
 * 2); the order field is the order given, the dimension 3. */
void KL_Sim_Roraz_Rotation(kl_model_id *model_id, int order, const kl_cs_time *t, kl_rotation *out);

/* TRUE_DATE <-> RORAZ_FIXED by the simplified sidereal angle and the time id's
 * polar motion, at a time of scale UT1 or UTC in MJD2000 days. The output's
 * frame and order fields are set once the time and frames are accepted, its
 * vectors only on success, with derivatives up to the lower of the input's
 * order and the order given. Equal frames copy the input. 0, or -1 with the
 * code in err (reset on entry, function ID 71). */
long KL_Change_CoordinateSystem_Sim(kl_model_id *model_id, kl_time_id *time_id, int order,
                                    const kl_cs_time *t, const kl_cs_state *in, int out_frame,
                                    kl_cs_state *out, kl_err_struct *err);

/* Quasi-Roraz-fixed state: the record's Roraz-fixed state changed exactly to
 * TRUE_DATE by the frame engine, then back by the simplified change (order 2).
 * The record's state is overwritten on success. 0, or -1 (function ID 72). */
long KL_EF_to_QEF(kl_model_id *model_id, kl_time_id *time_id, kl_cs_timed_state *rec,
                  kl_err_struct *err);

/* Cuts a NUL-terminated text at its first semicolon, in place; a text without
 * one, or NULL, is left as it is. */
void KL_Cut_at_semicolon(char *text);

#ifdef __cplusplus
}
#endif

#endif
