/*
 * State-vector lists of an orbit id in the Roraz-fixed frame, the frame in
 * which the orbit numbering, the interpolation and the propagation read them.
 */
#include "kelvo_lib_coords.h"
#include "kl_time_init.h"
#include "ko_orbit_id.h"
#include "ko_time_corr.h"

namespace {

constexpr long kRorazFixed = 7;

} // namespace

/* Every state vector is taken to be in the frame of the first and changed at
 * its own UT1 time, position and velocity (no acceleration). */
extern "C" long KO_Osv_to_roraz_fixed(kl_model_id *model_id, kl_time_id *time_id, long n,
                                      kd_osv_rec *osv) {
    if (n <= 0 || !osv || osv[0].frame == kRorazFixed) return 0;
    long mode = 2, cs_in = osv[0].frame, cs_out = kRorazFixed, ref = 2;
    for (long i = 0; i < n; ++i) {
        kd_osv_rec &s = osv[i];
        double acc[3] = {0.0, 0.0, 0.0}, pos[3], vel[3], acc_out[3];
        double t = s.ut1;
        if (kl_change_cart_cs(model_id, time_id, &mode, &cs_in, &cs_out, &ref, &t, s.pos, s.vel,
                              acc, pos, vel, acc_out) < 0)
            return -1;
        for (int k = 0; k < 3; ++k) {
            s.pos[k] = pos[k];
            s.vel[k] = vel[k];
        }
        s.frame = kRorazFixed;
    }
    return 0;
}

extern "C" long KO_Overlap_osv_follow_list(kl_model_id *model_id, kl_time_id *time_id,
                                           const long *master, kd_list *discarded) {
    const long one = 1;
    for (kd_list_node *n = KD_List_first(discarded); n; n = KD_List_next(n)) {
        kd_osv_rec *s = &static_cast<kl_overlap_osv *>(KD_List_data(n))->osv;
        if (master && KO_Osv_time_corr_override(time_id, &one, s, master) != 0) return -1;
        if (KO_Osv_to_roraz_fixed(model_id, time_id, 1, s) != 0) return -1;
    }
    return 0;
}
