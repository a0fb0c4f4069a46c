/*
 * The precise propagation driver: one Cowell propagation from the
 * propagation id's reference or last state to the requested time, with the
 * frame changes between the Roraz-fixed frame of the id and the mean-of-2000
 * frame of the integration.
 *
 * The integration runs in TAI: its span is then elapsed time also across a
 * leap second, which a UTC span would miss by a second.
 */
#include "ko_precise_propag.h"

#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "kelvo_lib_kepl.h"
#include "kl_time_conv.h"
#include "ko_cowell_propag.h"
#include "ko_orbit_id.h"
#include "precise_propag/precise_propag_ids.h"
#include "propag/propag_ids.h"
#include "propag/propag_owner_ids.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

using namespace kelvo::ko;

constexpr double kFirstDay = -18262.0;
constexpr double kLastDay = 36524.0;
constexpr double kDay = 86400.0;
constexpr long kTai = 0;
constexpr long kUt1 = 2;
/* The reference moves when the time leaves its validity by more than 1 us;
 * the moved one must cover the time within 5e-10 days (43 us). */
constexpr double kReinitOuter = 1.157e-11;
constexpr double kReinitInner = 5e-10;

using Ids = PropagOwnerIds;

bool to_ref(Ids &ids, long from, long to, double t, double *out) {
    kl_err_struct terr;
    return KL_Get_time_in_ref(&ids.time, static_cast<int>(from), static_cast<int>(to), t, out,
                              &terr) == 0;
}

/* A state between two frames at time t in time_ref, with its acceleration
 * when acc_in is given (mode 3), else position and velocity (mode 2); only an
 * error of the frame change fails. */
bool change_frame(Ids &ids, long from, long to, long time_ref, double t, const double pos_in[3],
                  const double vel_in[3], const double *acc_in, double pos[3], double vel[3],
                  double acc[3]) {
    long mode = acc_in ? 3 : 2, cs_in = from, cs_out = to, ref = time_ref;
    double p[3], v[3], a[3] = {0, 0, 0};
    std::copy(pos_in, pos_in + 3, p);
    std::copy(vel_in, vel_in + 3, v);
    if (acc_in) std::copy(acc_in, acc_in + 3, a);
    double time = t;
    return kl_change_cart_cs(&ids.model, &ids.time, &mode, &cs_in, &cs_out, &ref, &time, p, v, a,
                             pos, vel, acc) >= 0;
}

long move_reference(ko_propag_id *propag_id, double t, ko_err_data *ctx) {
    return kelvo::ko::move_reference(
        propag_id, t, kReinitInner,
        {propag_precise::kOutOfValidity, propag_precise::kReinit, propag_precise::kReinitWarnings},
        ctx);
}

/* Where a propagation starts: Roraz-fixed state, its time and reference and
 * its absolute orbit. */
struct Start {
    double pos[3], vel[3];
    long time_ref;
    double time;
    long orbit;
};

} // namespace

extern "C" {

long KO_Propag_precise_input(const ko_propag_rec *record, double t, double t0,
                             ko_cowell_input *input) {
    const ko_precise_config &c = record->precise_config;
    input->solver = 1;
    input->span = (t - t0) * kDay;
    for (double &x : input->state)
        x /= 1000.0;
    input->step = c.step;
    input->gravity_flag = static_cast<int32_t>(c.gravity_flag);
    input->third_body_flag = static_cast<int32_t>(c.third_body_flag);
    input->drag_flag = static_cast<int32_t>(c.drag_flag);
    input->radiation_flag = static_cast<int32_t>(c.radiation_flag);
    input->epoch = t0;
    input->central_body = KO_COW_RORAZ;
    input->body_count = 2;
    std::fill(input->bodies, input->bodies + KO_COW_MAX_BODIES, 0);
    input->bodies[0] = KO_COW_SUN;
    input->bodies[1] = KO_COW_MOON;
    input->atmos_model = 1;
    if (KO_Precise_file_path(c.model_dir, c.gravity_file, input->gravity_path,
                             sizeof input->gravity_path) != 0)
        return -1;
    input->degree = static_cast<int32_t>(c.degree);
    input->order = static_cast<int32_t>(c.order);
    input->gravity = const_cast<ko_gravity_model *>(&record->gravity);
    input->sga_flag = c.sga_flag;
    input->ap_path[0] = input->f107_path[0] = '\0';
    if (c.sga_flag == KD_SGA_READ_VALUES_FROM_FILE) {
        if (KO_Precise_file_path(c.model_dir, c.ap_file, input->ap_path, sizeof input->ap_path) !=
                0 ||
            KO_Precise_file_path(c.model_dir, c.f107_file, input->f107_path,
                                 sizeof input->f107_path) != 0)
            return -1;
    } else {
        input->fixed_ap = c.fixed_ap;
        input->fixed_f107 = c.fixed_f107;
        input->fixed_f107_mean = c.fixed_f107_mean;
    }
    input->f107_values = record->f107.values;
    input->f107_begin = record->f107.begin;
    input->f107_default = record->f107.default_value;
    input->f107_count = static_cast<int32_t>(record->f107.count);
    input->ap_values = record->ap.values;
    input->ap_begin = record->ap.begin;
    input->ap_default = record->ap.default_value;
    input->ap_count = static_cast<int32_t>(record->ap.count);
    input->mass = c.mass;
    input->drag_area = c.drag_area;
    input->drag_coef = c.drag_coef;
    input->radiation_area = c.radiation_area;
    input->radiation_coef = c.radiation_coef;
    return 0;
}

long KO_Propag_precise(ko_propag_id *propag_id, const long *time_ref, const double *time,
                       double pos[3], double vel[3], double acc[3], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(propag_precise::kId, err, nullptr, 0, &ctx);
    if (!KO_Propag_init_status(propag_id) || !time_ref || !time || !pos || !vel || !acc ||
        !std::isfinite(*time))
        return KO_Store_function_error(&ctx, propag_precise::kCowell, nullptr);
    Ids ids(propag_id);
    {
        const auto *rec = static_cast<const ko_propag_rec *>(propag_id->id);
        if (!(rec->precise_time >= kFirstDay && rec->precise_time < kLastDay))
            return KO_Store_function_error(&ctx, propag_precise::kTimeRange, nullptr);
    }
    double t_ut1 = 0.0;
    if (!to_ref(ids, *time_ref, kUt1, *time, &t_ut1))
        return KO_Store_function_error(&ctx, propag_precise::kTimeConversion, nullptr);
    const long status = move_reference(propag_id, t_ut1, &ctx);
    if (status < 0) return -1;

    // The record may have been rebuilt around a new reference.
    auto *rec = static_cast<ko_propag_rec *>(propag_id->id);
    double ref_ut1 = 0.0, last_ut1 = 0.0;
    if (!to_ref(ids, rec->precise_time_ref, kUt1, rec->precise_time, &ref_ut1) ||
        !to_ref(ids, rec->state_time_ref, kUt1, rec->time, &last_ut1))
        return KO_Store_function_error(&ctx, propag_precise::kTimeConversion, nullptr);
    // The integration runs forward only: a request before the reference
    // (beyond the re-initialisation's tolerance) cannot be answered.
    if (t_ut1 < ref_ut1 - kReinitOuter)
        return KO_Store_function_error(&ctx, propag_precise::kOutOfValidity, nullptr);
    Start s;
    if (t_ut1 > last_ut1 && last_ut1 > ref_ut1) {
        s = {{rec->pos[0], rec->pos[1], rec->pos[2]},
             {rec->vel[0], rec->vel[1], rec->vel[2]},
             rec->state_time_ref,
             rec->time,
             rec->orbit};
    } else {
        s = {{rec->precise_pos[0], rec->precise_pos[1], rec->precise_pos[2]},
             {rec->precise_vel[0], rec->precise_vel[1], rec->precise_vel[2]},
             rec->precise_time_ref,
             rec->precise_time,
             rec->precise_orbit};
    }
    double t_tai = 0.0, t0_tai = 0.0;
    if (!to_ref(ids, *time_ref, kTai, *time, &t_tai) ||
        !to_ref(ids, s.time_ref, kTai, s.time, &t0_tai))
        return KO_Store_function_error(&ctx, propag_precise::kTimeConversion, nullptr);

    // The input record holds three paths of KO_PRECISE_PATH_SIZE: off the stack.
    std::unique_ptr<ko_cowell_input> input;
    try {
        input.reset(new ko_cowell_input());
    } catch (const std::bad_alloc &) {
        return KO_Store_function_error(&ctx, propag_precise::kCowell, nullptr);
    }
    input->init_flag = 1;
    double v2000[3];
    if (!change_frame(ids, RORAZ_FIXED, GEO_MEAN_2000, s.time_ref, s.time, s.pos, s.vel, nullptr,
                      input->state, v2000, nullptr))
        return KO_Store_function_error(&ctx, propag_precise::kFrameChange, nullptr);
    std::copy(v2000, v2000 + 3, input->state + 3);
    if (KO_Propag_precise_input(rec, t_tai, t0_tai, input.get()) != 0)
        return KO_Store_function_error(&ctx, propag_precise::kCowell, nullptr);

    double y[6], a[3];
    long orbit = s.orbit;
    const long tai = kTai;
    if (KO_cow_propag(&ids.model, &ids.time, &tai, input.get(), y, a, &orbit) != 0)
        return KO_Store_function_error(&ctx, propag_precise::kCowell, nullptr);
    for (double &x : y)
        x *= 1000.0;
    for (double &x : a)
        x *= 1000.0;
    double p[3], v[3], ac[3];
    if (!change_frame(ids, GEO_MEAN_2000, RORAZ_FIXED, *time_ref, *time, y, y + 3, a, p, v, ac))
        return KO_Store_function_error(&ctx, propag_precise::kFrameChange, nullptr);
    double ptod[3], vtod[3], atod[3], kepl[6];
    long osc = 2, ierr[1];
    if (!change_frame(ids, GEO_MEAN_2000, TRUE_DATE, *time_ref, *time, y, y + 3, nullptr, ptod,
                      vtod, atod) ||
        kl_cart_to_kepl(&ids.model, ptod, vtod, &osc, kepl, ierr) < 0)
        return KO_Store_function_error(&ctx, propag_precise::kFrameChange, nullptr);

    std::copy(p, p + 3, pos);
    std::copy(v, v + 3, vel);
    std::copy(ac, ac + 3, acc);
    rec->state_time_ref = kUt1;
    rec->time = t_ut1;
    rec->orbit = orbit;
    std::copy(p, p + 3, rec->pos);
    std::copy(v, v + 3, rec->vel);
    std::copy(ac, ac + 3, rec->acc);
    std::copy(kepl, kepl + 6, rec->osc_elements);
    return status;
}

} // extern "C"
