/* The axes of a rotation record as plain 0-based matrices, with the axis-code
 * permutation applied: shared by the pointing angles and their inverses. */
#ifndef KL_POINTING_AXES_H
#define KL_POINTING_AXES_H

#include "kl_direction.h"

namespace kelvo::dir {

/* Rows are the to-frame axes in from-frame components (to = R from). */
struct Axes {
    double r[3][3];
    double dr[3][3];
    double ddr[3][3];
    int from;
    int to;
};

/* The frame convention of the angles, from the pair of frames. */
enum class Convention { kTopocentric, kSameFrame, kSatellite, kNone };

Convention convention(int from, int to);

/* Reads R (and dR when order >= 1, d2R when order 2) of a 1-based or a flat
 * record into ax, applying the axis codes when the flag is 1. false for an axis
 * code outside 0..5 (ax then unspecified). */
bool read_axes(const kl_cs_rot_record *rec, int order, Axes *ax);
bool read_axes(const kl_cs_rot_flat_record *rec, int order, Axes *ax);

} // namespace kelvo::dir

#endif
