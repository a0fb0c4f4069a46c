/*
 * State of an interpolated orbit id at a time: Lagrange interpolation over the
 * state vectors around it (extrapolated a little beyond the list where the
 * orbit mode allows), its orbit position from the ANX list, and its
 * acceleration and osculating elements from the two-body plus J2 state of
 * those elements.
 */
#include "interpol/interpol_ids.h"
#include "kl_change_cs.h"
#include "kl_kepl.h"
#include "kl_time_conv.h"
#include "ko_interpol.h"
#include "ko_propag.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSecPerDay = 86400.0;
constexpr double kSnap = 1.1574074074074074e-11; /* 1 microsecond, days */
constexpr double kMinTime = -18262.0;
constexpr double kMaxTime = 36525.0;
constexpr long kMinNodes = 10;

/* A state whose 1-based vectors live in the object. */
struct State {
    double p[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0}, a[4] = {0, 0, 0, 0};
    kl_cs_state s;
    State(int frame, int order) : s{frame, {order, p, v, a}} {}
    State(const State &) = delete;
    State &operator=(const State &) = delete;
};

/* Margin (days) and extrapolation of an orbit mode: the interpolated modes may
 * leave the list by the margin and extrapolate; mode 0 keeps the margin only. */
void margin_of(long mode, double step, double *margin, long *extrapolate) {
    *margin = 0.0;
    *extrapolate = 0;
    if (mode == 5 || mode == 6 || mode == 28 || mode == 32) {
        *margin = KO_Interpol_time_margin(step);
        *extrapolate = 1;
    } else if (mode == 0) {
        *margin = KO_Interpol_time_margin(step);
    }
}

/* A time within a microsecond of the list's first or last UT1 time is taken
 * as that time, so that the state vector itself comes back. */
double snapped(double t, const ko_orbit_id_rec &r) {
    const double first = r.osv[0].ut1, last = r.osv[r.num_rec - 1].ut1;
    if (std::fabs(t - first) < kSnap) return first;
    if (std::fabs(t - last) < kSnap) return last;
    return t;
}

/* Interpolates at UT1 time t into a state (steps from the node choice to the
 * orbit position); returns the status so far or -1. */
long interpolate(const ko_orbit_id_rec &r, double t, long extrapolate, ko_interpol_data *last,
                 ko_err_data *ctx) {
    long status = 0, n = 0, warning = 0;
    double times[KO_INTERPOL_MAX_NODES], pos[KO_INTERPOL_MAX_NODES][3],
        vel[KO_INTERPOL_MAX_NODES][3];
    if (KO_Interpol_choose_nodes(extrapolate, &n, t, times, pos, vel, &r, &warning) == 1)
        status = KO_Store_function_error(ctx, warning, nullptr);
    ko_err_struct local;
    const long k = KO_Interpol(times, pos, vel, n, t, extrapolate, last->pos, last->vel, &local);
    if (k < 0) return KO_Store_function_error(ctx, interpol::kKernelError, nullptr);
    if (k > 0) status = KO_Store_function_error(ctx, interpol::kKernelWarning, nullptr);
    const double ref_time = r.osv[0].ut1;
    const long ref_orbit = r.osv[0].abs_orbit;
    long orbit = 0;
    double sec = 0.0;
    if (KO_Interpol_calc_orbit(&r, r.header.mode, &ref_time, &ref_orbit, &t, &orbit, &sec, &local) <
        0)
        return KO_Store_function_error(ctx, interpol::kKernelError, nullptr);
    last->abs_orbit = orbit;
    last->sec_anx = sec;
    return status;
}

} // namespace

extern "C" {

long ko_interpol_acceleration(kl_model_id *model_id, kl_time_id *time_id, const double *time,
                              const double pos[3], const double vel[3], double osc[6],
                              double acc[3], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(interpol_acc::kId, err, nullptr, 0, &ctx);
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, *time};
    State fixed(RORAZ_FIXED, 1), tod(TRUE_DATE, 1);
    std::copy(pos, pos + 3, fixed.p + 1);
    std::copy(vel, vel + 3, fixed.v + 1);
    kl_err_struct local;
    if (KL_Change_CoordinateSystem(model_id, time_id, 1, &t, &fixed.s, TRUE_DATE, &tod.s, &local) <
        0)
        return KO_Store_function_error(&ctx, interpol_acc::kChangeFrame, nullptr);
    kl_kepl_elements kepl{};
    const long ck = KL_Car_Kep(model_id, &tod.s, &kepl, &local);
    if (ck < 0) return KO_Store_function_error(&ctx, interpol_acc::kCarKepError, nullptr);
    if (ck > 0) return KO_Store_function_error(&ctx, interpol_acc::kCarKepWarning, nullptr);
    const double values[6] = {kepl.a, kepl.e, kepl.i, kepl.raan, kepl.w, kepl.m};
    std::copy(values, values + 6, osc);
    State tod2(TRUE_DATE, 2), fixed2(RORAZ_FIXED, 2);
    const long kc = KL_Kep_Car(model_id, &kepl, &tod2.s, &local);
    if (kc < 0) return KO_Store_function_error(&ctx, interpol_acc::kKepCarError, nullptr);
    if (kc > 0) return KO_Store_function_error(&ctx, interpol_acc::kKepCarWarning, nullptr);
    if (KL_Change_CoordinateSystem(model_id, time_id, 2, &t, &tod2.s, RORAZ_FIXED, &fixed2.s,
                                   &local) < 0)
        return KO_Store_function_error(&ctx, interpol_acc::kChangeFrame, nullptr);
    std::copy(fixed2.a + 1, fixed2.a + 4, acc);
    return 0;
}

long ko_interpol(ko_orbit_id *orbit_id, const long *time_ref, const double *time, double pos[3],
                 double vel[3], double acc[3], ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(interpol::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !KO_Interpol_init_status(&r->interpol))
        return KO_Store_function_error(&ctx, interpol::kNotInit, nullptr);
    auto *ip = static_cast<ko_interpol_rec *>(r->interpol.id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    ko_err_struct local;
    if (!time_id.id || !time_ref || !time || !pos || !vel || !acc ||
        KO_Check_time_ref(time_ref, &local) != 0)
        return KO_Store_function_error(&ctx, interpol::kWrongFlag, nullptr);
    kl_model_id model_id = ko_orbit_get_model_id(orbit_id);
    const int ref = static_cast<int>(*time_ref);
    double t = *time;
    if (ref != 2 && KL_Get_time_in_ref(&time_id, ref, 2, *time, &t, &local) != 0)
        return KO_Store_function_error(&ctx, interpol::kTimeConversion, nullptr);
    if (!(t >= kMinTime && t < kMaxTime))
        return KO_Store_function_error(&ctx, interpol::kTimeOutOfRange, nullptr);
    if (!r->osv || r->num_rec < 2)
        return KO_Store_function_error(&ctx, interpol::kNotInit, nullptr);
    t = snapped(t, *r);
    const double step = (r->osv[1].utc - r->osv[0].utc) * kSecPerDay;
    double margin = 0.0;
    long extrapolate = 0;
    margin_of(r->header.mode, step, &margin, &extrapolate);
    if (t < r->osv[0].ut1 - margin || t > r->osv[r->num_rec - 1].ut1 + margin)
        return KO_Store_function_error(&ctx, interpol::kOutOfList, nullptr);
    if (r->num_rec < kMinNodes) return KO_Store_function_error(&ctx, interpol::kNotInit, nullptr);

    /* The new state is built aside: a failure on the way leaves the id's last
     * state whole, as ko_osv_compute_extra reads it. */
    ko_interpol_data next = ip->last;
    long status = interpolate(*r, t, extrapolate, &next, &ctx);
    if (status < 0) return status;
    double utc = *time;
    if (ref != 1 && KL_Get_time_in_ref(&time_id, ref, 1, *time, &utc, &local) != 0)
        return KO_Store_function_error(&ctx, interpol::kTimeConversion, nullptr);
    next.time_ref = 1;
    next.time = utc;
    if (ko_interpol_acceleration(&model_id, &time_id, &t, next.pos, next.vel, next.osc_elements,
                                 next.acc, &local) < 0)
        status = KO_Store_function_error(&ctx, interpol::kAcceleration, nullptr);
    ip->last = next;
    std::copy(next.pos, next.pos + 3, pos);
    std::copy(next.vel, next.vel + 3, vel);
    std::copy(next.acc, next.acc + 3, acc);
    return status;
}

} // extern "C"
