/* Orbit information of one orbit for the visibility computations: from the
 * orbit id's own orbit information, or for restituted orbits from the
 * mean-Keplerian node before a state vector; and the node longitude, repeat
 * cycle and cycle length of an orbit. */
#include "kelvo_lib_coords.h"
#include "kelvo_lib_radec.h"
#include "kelvo_lib_time_conv.h"
#include "kelvo_orbit_info.h"
#include "kl_math.h"
#include "ko_mko.h"
#include "kv_segments.h"
#include "segments/segments_ids.h"

#include <cstdlib>

namespace kelvo::kv {
namespace {

/* The state vector of an orbit: the first whose absolute orbit it is, else the
 * last of the list; NULL for a list without state vectors. */
const kd_osv_rec *osv_of_orbit(const ko_orbit_id_rec *rec, long orbit) {
    if (!rec || !rec->osv || rec->num_rec < 1) return nullptr;
    for (long i = 0; i < rec->num_rec; ++i)
        if (rec->osv[i].abs_orbit == orbit) return &rec->osv[i];
    return &rec->osv[rec->num_rec - 1];
}

/* The mean-Keplerian node nearest a Roraz-fixed state (frame 7) at UT1 time
 * ut1 (MJD2000); warn_far as KO_KELVO_Init_MKO. */
long init_mko(kl_model_id *model_id, kl_time_id *time_id, long warn_far, double ut1,
              const double pos[3], const double vel[3], ko_mko_rec *mko) {
    double p[4] = {0, pos[0], pos[1], pos[2]}, v[4] = {0, vel[0], vel[1], vel[2]};
    double a[4] = {0, 0, 0, 0};
    const kl_cs_state state{RORAZ_FIXED, {1, p, v, a}};
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
    kl_kepl_elements osc{};
    double acc[3];
    ko_err_struct err;
    return KO_KELVO_Init_MKO(model_id, time_id, warn_far, &t, &state, mko, &osc, acc, mko->coef,
                             &err);
}

} // namespace
} // namespace kelvo::kv

using namespace kelvo::kv;

extern "C" {

long KV_Compute_previous_ANX_for_ROF(kl_model_id *model_id, kl_time_id *time_id,
                                     kv_orbit_info_rec *info, kv_err_struct *err, kd_osv_rec osv) {
    namespace ids = previous_anx_rof;
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    if (!info) return -1;
    ko_mko_rec mko{};
    if (init_mko(model_id, time_id, 1, osv.ut1, osv.pos, osv.vel, &mko) < 0)
        return KV_Store_function_error(&ctx, ids::kInitMko, nullptr);
    if (mko.anx_time.time - osv.ut1 > 0.0) {
        /* The node found follows the state: start again one nodal period
         * before it, from the state the model predicts there. */
        kl_kepl_elements osc{};
        kl_cs_time t{};
        kl_cs_flat_state before{};
        ko_err_struct e;
        if (KO_KELVO_Predict_MKO(model_id, time_id, 2, &mko, mko.coef, -mko.nodal_period, &osc, &t,
                                 &before, &e) < 0)
            return KV_Store_function_error(&ctx, ids::kPredictMko, nullptr);
        if (init_mko(model_id, time_id, 2, t.time, before.pos, before.vel, &mko) < 0)
            return KV_Store_function_error(&ctx, ids::kInitMko, nullptr);
        if (mko.anx_time.time - osv.ut1 > 0.0)
            return KV_Store_function_error(&ctx, ids::kNoAnx, nullptr);
    }
    kv_orbit_info_rec out{};
    out.nodal_period = mko.nodal_period;
    out.anx_longitude = KL_to_360(mko.anx_longitude);
    for (int k = 0; k < 3; ++k) {
        out.anx_pos[k] = mko.anx_state.pos[k];
        out.anx_vel[k] = mko.anx_state.vel[k];
    }
    double anx_ut1 = mko.anx_time.time;

    /* Right ascension of the node: the ANX state in the mean-of-date frame. */
    long mode = 2, cs_in = RORAZ_FIXED, cs_out = MEAN_DATE, ref = 2;
    double pos_md[3], vel_md[3], acc_md[3];
    double acc0[3] = {0, 0, 0};
    if (kl_change_cart_cs(model_id, time_id, &mode, &cs_in, &cs_out, &ref, &anx_ut1, out.anx_pos,
                          out.anx_vel, acc0, pos_md, vel_md, acc_md) < 0)
        return KV_Store_function_error(&ctx, ids::kChangeCs, nullptr);
    long radec_mode = 1, frame = MEAN_DATE, ierr[1];
    double ra = 0, dec = 0, ra_rate = 0, dec_rate = 0, range_rate = 0, parallax = 0;
    if (kl_cart_to_radec(model_id, &radec_mode, &frame, pos_md, vel_md, &ra, &dec, &ra_rate,
                         &dec_rate, &range_rate, &parallax, ierr) < 0)
        return KV_Store_function_error(&ctx, ids::kRadec, nullptr);
    out.node_ra = KL_to_deg(ra);

    long fmt = 0, in_ref = 2, out_ref = 1;
    if (kl_time_processing_to_processing(time_id, &fmt, &in_ref, &anx_ut1, &fmt, &out_ref,
                                         &out.anx_time, ierr) < 0)
        return KV_Store_function_error(&ctx, ids::kTime, nullptr);
    out.fallback = 1;
    *info = out;
    return 0;
}

long KV_Compute_orbit_information(ko_orbit_id *orbit_id, long orbit, long orbit_class,
                                  kv_orbit_info_rec *info, kv_err_struct *err) {
    namespace ids = orbit_information;
    kv_err_data ctx;
    KV_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    if (!info) return -1;
    info->fallback = 0;
    double r[26] = {};
    long ierr[1], abs_orbit = orbit;
    if (ko_orbit_info(orbit_id, &abs_orbit, r, ierr) >= 0) {
        info->nodal_period = r[24];
        info->anx_longitude = r[4];
        info->node_ra = r[21];
        info->anx_time = r[5];
        for (int k = 0; k < 3; ++k) {
            info->anx_pos[k] = r[6 + k];
            info->anx_vel[k] = r[9 + k];
        }
        info->repeat_cycle = static_cast<long>(r[0]);
        info->cycle_length = static_cast<long>(r[1]);
        info->element2 = r[2];
        return 0;
    }
    if (orbit_class != KV_ORBIT_CLASS_RESTITUTED)
        return KV_Store_function_error(&ctx, ids::kOrbitInfo, nullptr);
    /* Restituted orbits: the node before the orbit's state vector. A list
     * without state vectors has none to start from. */
    const kd_osv_rec *osv = osv_of_orbit(KO_Orbit_id_record(orbit_id), orbit);
    if (!osv) return KV_Store_function_error(&ctx, ids::kFallback, nullptr);
    kl_model_id model = ko_orbit_get_model_id(orbit_id);
    kl_time_id time = ko_orbit_get_time_id(orbit_id);
    kv_err_struct local;
    if (KV_Compute_previous_ANX_for_ROF(&model, &time, info, &local, *osv) < 0)
        return KV_Store_function_error(&ctx, ids::kFallback, nullptr);
    return 0;
}

long KV_OrbitInfo_Aux(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id, long orbit,
                      long flag, long orbit_class, long *repeat_cycle, long *cycle_length,
                      double *anx_longitude) {
    if (!repeat_cycle || !cycle_length || !anx_longitude) return -1;
    const ko_orbit_id_rec *rec = KO_Orbit_id_record(orbit_id);
    double lon_deg = *anx_longitude;
    if (orbit_class == KV_ORBIT_CLASS_OSF) {
        const long c = KV_Find_Orbital_Change(orbit, rec);
        if (c < 0) {
            /* No change holds the orbit: a cycle length no template has. */
            *repeat_cycle = 0;
            *cycle_length = 0;
            *anx_longitude = 0.0;
            return 0;
        }
        const kd_osf_rec &ch = rec->osf[c];
        if (ch.cycle_length < 1) return -1;
        *repeat_cycle = ch.repeat_cycle;
        *cycle_length = ch.cycle_length;
        /* The node moves west by 360 R / C degrees per orbit. */
        lon_deg = KL_to_360(ch.anx_longitude - static_cast<double>(orbit - ch.abs_orbit) * 360.0 *
                                                   static_cast<double>(ch.repeat_cycle) /
                                                   static_cast<double>(ch.cycle_length));
    } else if (orbit_class >= KV_ORBIT_CLASS_PREDICTED && orbit_class <= KV_ORBIT_CLASS_PRECISE) {
        *cycle_length = KV_NO_REPEAT_CYCLE;
        if (flag == 1 && orbit_class == KV_ORBIT_CLASS_PREDICTED) {
            const kd_osv_rec *osv = osv_of_orbit(rec, orbit);
            if (!osv) return -1;
            ko_mko_rec mko{};
            if (init_mko(model_id, time_id, 1, osv->ut1, osv->pos, osv->vel, &mko) < 0) return -1;
            lon_deg = KL_to_360(mko.anx_longitude);
        } else if (flag == 1) {
            kv_orbit_info_rec info{};
            kv_err_struct e;
            if (KV_Compute_orbit_information(orbit_id, orbit, orbit_class, &info, &e) < 0)
                return -1;
            lon_deg = info.anx_longitude;
        }
    } else {
        return -1;
    }
    *anx_longitude = KL_to_rad(lon_deg);
    return 0;
}

} // extern "C"
