/*
 * The frame-transformation engine: the single road by which a state changes
 * from one reference frame to another at one time.
 */
#ifndef KL_CHANGE_CS_H
#define KL_CHANGE_CS_H

#include "kl_model.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Walks the frame graph one elementary step per edge (origin shifts at TDB,
 * precession, nutation, Roraz rotation, polar motion, TEME, LIF, FK4/FK5 and
 * galactic rotations), with one UT1 and one TDB conversion per call.
 * Given: the model id (one not initialised gets a default model), the time id
 * (for UT1, TDB, polar motion and LIF), the derivative order (0, 1, 2), the
 * time (scale 1 to 5, format 1 to 3; converted to MJD2000 first), the input
 * state (its frame is the input frame; never written) and the output frame
 * (1 to 13).
 * Returns: out (may be the input state), written only on success, with the
 * output frame as given and the order; 0, or -1 with the engine's codes in err
 * (reset on entry, ID KL_Change_CoordinateSystem). */
long KL_Change_CoordinateSystem(kl_model_id *model_id, kl_time_id *time_id, int order,
                                const kl_cs_time *t, const kl_cs_state *in, int out_frame,
                                kl_cs_state *out, kl_err_struct *err);

/* kl_change_cart_cs from TEME to RORAZ_FIXED at a UTC time with position,
 * velocity and acceleration (mode 3), as its two steps TEME -> TRUE_DATE ->
 * RORAZ_FIXED make it, in one pass: one UT1 conversion, one evaluation of the
 * nutation series (the equation of the equinoxes that the first step turns
 * by and that the apparent sidereal angle adds), the pole, and the four
 * elementary rotations applied in the same order, so the result is the two
 * calls' to the bit. The time checks are kl_change_cart_cs's, and the time
 * id's validity records move as one such call moves them.
 * Given: the model id (one not initialised: the default model, none made),
 * the time id, the UTC time (days since 2000), the TEME state (m, m/s,
 * m/s^2). Returns: the Roraz-fixed state, written only on success; 0, or -1
 * when the time, the time id or a non-finite input is refused. */
long KL_Change_teme_to_fixed(kl_model_id *model_id, kl_time_id *time_id, double utc,
                             const double pos[3], const double vel[3], const double acc[3],
                             double pos_out[3], double vel_out[3], double acc_out[3]);

#ifdef __cplusplus
}
#endif

#endif
