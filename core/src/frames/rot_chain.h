/* Products of elementary rotations carried with their first and second time
 * derivatives (product rule), shared by the orientation functions. */
#ifndef KL_FRAMES_ROT_CHAIN_H
#define KL_FRAMES_ROT_CHAIN_H

#include "kl_frames.h"

namespace kelvo::frames {

enum class Axis { X, Y, Z };

/* A rotation and its derivatives, written up to an order. */
struct RotDeriv {
    Mat3 m, d, dd;
};

/* The elementary rotation about an axis by a (rad) with rate w (rad/s) and
 * acceleration q (rad/s^2), derivatives built up to order. */
RotDeriv elementary(Axis axis, int order, double a, double w, double q);

/* P F with derivatives up to order: (PF)' = P'F + PF', (PF)'' = P''F + 2P'F' + PF''. */
RotDeriv compose(int order, const RotDeriv &p, const RotDeriv &f);

/* Writes R and, by order, dR and d2R into the record; order field = order,
 * dimension 3; matrices above the order are left untouched. */
void store(int order, const RotDeriv &r, kl_rotation *out);

/* The three angles of the model's nutation function (eqeq, deps, dpsi sin eps0,
 * rad) up to order; false when no model id could be obtained. */
bool model_nutation(kl_model_id *model_id, int order, const kl_cs_time *t, kl_angle e[3]);

/* The order a rotation function honours: 1 and 2 as given, anything else 0. */
inline int clamp_order(int order) {
    return (order == 1 || order == 2) ? order : 0;
}

} // namespace kelvo::frames

#endif
