/*
 * Orbit id from one cartesian state vector: the record over that state and
 * its propagation id, mean-Keplerian or precise.
 */
#include "cart_init/cart_init_ids.h"
#include "kelvo_orbit_cart_init.h"
#include "kelvo_orbit_propag_config.h"
#include "kl_sat.h"
#include "kl_time_conv.h"
#include "ko_cart_init.h"
#include "ko_orbit_id.h"
#include "ko_precise_config.h"
#include "ko_propag.h"
#include "ko_refstate.h"

#include <cstdlib>

namespace {

using namespace kelvo::ko;

constexpr double kFirstDay = -18262.0;
constexpr double kLastDay = 36524.0;

/* The state vector with its time in the three references; false when a
 * conversion fails. */
bool fill_state(kl_time_id *time_id, long time_ref, double time, long abs_orbit,
                const double pos[3], const double vel[3], kd_osv_rec &s) {
    kl_err_struct terr;
    const int ref = static_cast<int>(time_ref);
    if (KL_Get_time_in_ref(time_id, ref, 2, time, &s.ut1, &terr) != 0 ||
        KL_Get_time_in_ref(time_id, ref, 0, time, &s.tai, &terr) != 0 ||
        KL_Get_time_in_ref(time_id, ref, 1, time, &s.utc, &terr) != 0)
        return false;
    s.abs_orbit = abs_orbit;
    s.frame = 0;
    s.time_ref = time_ref;
    for (int k = 0; k < 3; ++k) {
        s.pos[k] = pos[k];
        s.vel[k] = vel[k];
    }
    s.quality = 0.0;
    return true;
}

} // namespace

extern "C" {

/* The record is published (linked to its time and model ids, every link
 * undone when one fails) only once it is complete; the propagation id comes
 * last, and its failure closes the orbit id again. A precise propagation is
 * valid from the state on, so the record's validity starts there (UT1). */
long KO_Orbit_cart_init_common_output(long sat_id, long time_ref, kl_model_id *model_id,
                                      kl_time_id *time_id, double time, long abs_orbit,
                                      const double pos[3], const double vel[3],
                                      const ko_precise_config *config, ko_orbit_id *orbit_id,
                                      double *val_start, double *val_stop, ko_err_struct *err) {
    namespace ids = cart_common_output;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    *val_start = config ? time : kFirstDay;
    *val_stop = kLastDay;
    ko_orbit_id_rec *r = nullptr;
    if (KO_Orbit_id_alloc(&r) != 0) return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
    r->osv = static_cast<kd_osv_rec *>(std::calloc(1, sizeof(kd_osv_rec)));
    if (!r->osv) {
        std::free(r);
        return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
    }
    r->num_rec = 1;
    if (!fill_state(time_id, time_ref, time, abs_orbit, pos, vel, r->osv[0])) {
        KO_Free_orbit_data(r);
        std::free(r);
        return KO_Store_function_error(&ctx, ids::kTimeConversion, nullptr);
    }
    r->val_start = config ? r->osv[0].ut1 : kFirstDay;
    r->val_stop = kLastDay;
    r->orbit_info_option = 0;
    r->time_init_mode = KO_SEL_FILE;
    r->window_start = KO_NO_WINDOW_START;
    r->window_stop = KO_NO_WINDOW_STOP;
    r->propag_flag = 1;
    if (KO_Orbit_id_publish(r, sat_id, KO_ORBIT_INIT_CART_MODE, time_id, model_id, orbit_id) != 0) {
        KO_Free_orbit_data(r);
        std::free(r);
        return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
    }
    /* Mean-Keplerian from the single state (UT1), or precise from the state
     * at its time in the caller's reference. */
    long model = 0, selector = KO_REF_FROM_START, ref = 2;
    double ref_time = r->osv[0].ut1;
    if (config) {
        model = 3;
        selector = KO_REF_BY_TIME;
        ref = time_ref;
        ref_time = time;
    }
    long orbit = abs_orbit, ierr[1];
    if (ko_propag_config(orbit_id, &model, &selector, &ref, &ref_time, &orbit,
                         const_cast<ko_precise_config *>(config), val_start, val_stop, ierr) < 0) {
        ko_orbit_close(orbit_id, ierr);
        orbit_id->id = nullptr;
        return KO_Store_function_error(&ctx, ids::kPropagation, nullptr);
    }
    if (config) r->header.mode = KO_ORBIT_INIT_CART_PRECISE_MODE;
    return 0;
}

} // extern "C"

namespace {

/* The checks and the call shared by the two public doors, whose codes 0 to 8
 * mean the same; the precise one refuses a configuration that its check
 * refuses before converting anything. */
long cart_init(long function_id, long *sat_id, kl_model_id *model_id, kl_time_id *time_id,
               long *time_ref, double *time, double pos[3], double vel[3], long *abs_orbit,
               const ko_precise_config *config, double *val_time0, double *val_time1,
               ko_orbit_id *orbit_id, long ierr[1]) {
    namespace ids = orbit_cart_init;
    ko_err_struct err;
    ko_err_data ctx;
    KO_Init_err_data(function_id, &err, ierr, 1, &ctx);
    kl_err_struct kerr;
    ko_err_struct local;
    if (!sat_id || KL_Check_Geo_sat_id(sat_id, &kerr) == 0)
        return KO_Store_function_error(&ctx, ids::kGeoSatellite, nullptr);
    if (KL_Check_sat_id(sat_id, &kerr) != 0)
        return KO_Store_function_error(&ctx, ids::kWrongSatId, nullptr);
    if (!time_ref || KO_Check_time_ref(time_ref, &local) != 0)
        return KO_Store_function_error(&ctx, ids::kWrongTimeRef, nullptr);
    if (!kl_time_ref_init_status(time_id))
        return KO_Store_function_error(&ctx, ids::kTimeIdNotInit, nullptr);
    if (!orbit_id || orbit_id->id) return KO_Store_function_error(&ctx, ids::kOrbitIdInit, nullptr);
    if (!time || !pos || !vel || !abs_orbit || !val_time0 || !val_time1)
        return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
    if (function_id == orbit_cart_init_precise::kId &&
        KO_Check_Precise_propag_inputs(config, &local) != 0)
        return KO_Store_function_error(&ctx, orbit_cart_init_precise::kBadConfig, nullptr);
    double ut1 = 0.0;
    if (KL_Get_time_in_ref(time_id, static_cast<int>(*time_ref), 2, *time, &ut1, &kerr) != 0)
        return KO_Store_function_error(&ctx, ids::kTimeConversion, nullptr);
    if (!(ut1 >= kFirstDay && ut1 < kLastDay))
        return KO_Store_function_error(&ctx, ids::kTimeRange, nullptr);
    ko_err_struct common;
    if (KO_Orbit_cart_init_common_output(*sat_id, *time_ref, model_id, time_id, *time, *abs_orbit,
                                         pos, vel, config, orbit_id, val_time0, val_time1,
                                         &common) == 0)
        return 0;
    namespace co = cart_common_output;
    long code = ids::kPropagation;
    if (KO_Err_stored(co::kId, co::kMemory, &common) == 1) code = ids::kMemory;
    if (KO_Err_stored(co::kId, co::kTimeConversion, &common) == 1) code = ids::kTimeConversion;
    return KO_Store_function_error(&ctx, code, nullptr);
}

} // namespace

extern "C" {

long ko_orbit_cart_init(long *sat_id, kl_model_id *model_id, kl_time_id *time_id, long *time_ref,
                        double *time, double pos[3], double vel[3], long *abs_orbit,
                        double *val_time0, double *val_time1, ko_orbit_id *orbit_id, long ierr[1]) {
    return cart_init(orbit_cart_init::kId, sat_id, model_id, time_id, time_ref, time, pos, vel,
                     abs_orbit, nullptr, val_time0, val_time1, orbit_id, ierr);
}

long ko_orbit_cart_init_precise(long *sat_id, kl_model_id *model_id, kl_time_id *time_id,
                                long *time_ref, double *time, double pos[3], double vel[3],
                                long *abs_orbit, ko_precise_config *config, double *val_time0,
                                double *val_time1, ko_orbit_id *orbit_id, long ierr[1]) {
    return cart_init(orbit_cart_init_precise::kId, sat_id, model_id, time_id, time_ref, time, pos,
                     vel, abs_orbit, config, val_time0, val_time1, orbit_id, ierr);
}

} // extern "C"
