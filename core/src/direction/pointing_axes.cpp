/* Axes of a rotation record for the pointing angles (see pointing_axes.h). */
#include "direction/pointing_axes.h"

namespace kelvo::dir {

namespace {

/* Row permutation of the axis codes: the first output row is the axis of the
 * second code, the second that of the first code, the third that of the third
 * code (codes 0..5: -X, +X, -Y, +Y, -Z, +Z). */
bool permute(const int codes[3], Axes *ax, int order) {
    const int pick[3] = {codes[1], codes[0], codes[2]};
    for (int c : pick)
        if (c < 0 || c > 5) return false;
    Axes in = *ax;
    for (int i = 0; i < 3; ++i) {
        const int row = pick[i] / 2;
        const double sign = pick[i] % 2 == 1 ? 1.0 : -1.0;
        for (int j = 0; j < 3; ++j) {
            ax->r[i][j] = sign * in.r[row][j];
            if (order >= 1) ax->dr[i][j] = sign * in.dr[row][j];
            if (order == 2) ax->ddr[i][j] = sign * in.ddr[row][j];
        }
    }
    return true;
}

void clear(Axes *ax) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            ax->r[i][j] = ax->dr[i][j] = ax->ddr[i][j] = 0.0;
}

} // namespace

Convention convention(int from, int to) {
    if (from == to) return from == TOPOCENTRIC ? Convention::kTopocentric : Convention::kSameFrame;
    const bool inertial_or_fixed = from == GEO_MEAN_2000 || from == TRUE_DATE ||
                                   from == PSEUDO_RORAZ_FIXED || from == RORAZ_FIXED;
    /* 11 here is the satellite attitude frame of the rotation records, not TEME. */
    const bool satellite = to == 11 || to == SAT_REF || to == SAT_REL_REF;
    return inertial_or_fixed && satellite ? Convention::kSatellite : Convention::kNone;
}

bool read_axes(const kl_cs_rot_record *rec, int order, Axes *ax) {
    clear(ax);
    ax->from = rec->from_frame;
    ax->to = rec->to_frame;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            ax->r[i][j] = rec->rot[i + 1][j + 1];
            if (order >= 1) ax->dr[i][j] = rec->rot_rate[i + 1][j + 1];
            if (order == 2) ax->ddr[i][j] = rec->rot_acc[i + 1][j + 1];
        }
    return rec->axis_flag != 1 || permute(rec->axis, ax, order);
}

bool read_axes(const kl_cs_rot_flat_record *rec, int order, Axes *ax) {
    clear(ax);
    ax->from = rec->from_frame;
    ax->to = rec->to_frame;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            ax->r[i][j] = rec->rot[i][j];
            if (order >= 1) ax->dr[i][j] = rec->rot_rate[i][j];
            if (order == 2) ax->ddr[i][j] = rec->rot_acc[i][j];
        }
    return rec->axis_flag != 1 || permute(rec->axis, ax, order);
}

} // namespace kelvo::dir
