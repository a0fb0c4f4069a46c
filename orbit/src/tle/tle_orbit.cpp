/*
 * Orbit numbering of element sets: the ANX of an absolute orbit found by
 * bisection on the model's z, and the orbit of a time by stepping node to
 * node from the nearest set's own node.
 */
#include "kl_time_conv.h"
#include "ko_tle.h"
#include "ko_tle_orbit.h"
#include "tle/tle_ids.h"

#include <cmath>

namespace {

using namespace kelvo::ko;
namespace ot = orbit_to_time_tle;
namespace to = time_to_orbit_tle;

constexpr double kSecPerDay = 86400.0;
constexpr double kMinPerDay = 1440.0;
constexpr double kBefore = 0.02;          /* min: the search starts this far before the node */
constexpr double kZTolerance = 1e-6;      /* m */
constexpr double kStepTolerance = 1.7e-8; /* min */
constexpr int kMaxIterations = 200;
/* Days (1 s): a time this close to the end of the set's nodal period may
 * already lie past the next node. */
constexpr double kNodeGuess = 1.0 / kSecPerDay;

/* The model of the orbit mode at t minutes from the set's epoch; false for
 * another mode or a failed deep-space integration. */
bool evaluate(long mode, double t, const ko_tle_elements &el, double pos[3], double vel[3]) {
    if (mode == KO_TLE_MODE_SGP4) {
        KO_Sgp4(t, &el, pos, vel);
        return true;
    }
    return mode == KO_TLE_MODE_SDP4 && KO_Sdp4(t, &el, pos, vel) == 0;
}

/* The node after t1 (minutes from the epoch): bisection on the sign of z.
 * Near a month from the epoch a step of 1e-6 m in z is finer than the minutes
 * resolve, so a search whose step no longer moves t1 has converged too. */
bool node_search(long mode, const ko_tle_elements &el, double t1, double period, double *node,
                 double pos[3], double vel[3]) {
    double t2 = t1 + period / 8.0, h = 0.0;
    bool unmet = true, moved = true;
    for (int it = 0; it < kMaxIterations && unmet && moved; ++it) {
        h = 0.5 * (t2 - t1);
        if (!evaluate(mode, t1, el, pos, vel)) return false;
        const double before = t1;
        if (pos[2] < 0.0) {
            t1 += h;
        } else {
            t2 = t1;
            t1 -= h;
        }
        moved = t1 != before;
        unmet = std::fabs(pos[2]) > kZTolerance || vel[2] < 0.0 || h > kStepTolerance;
    }
    if (unmet && (moved || vel[2] < 0.0 || h > kStepTolerance)) return false;
    *node = t1;
    return true;
}

/* Index of the set nearest in time: the first whose epoch is not before t (the
 * last when all are), or the one before it when that is strictly nearer. */
long nearest_set(const kd_tle_rec *tle, long n, double t) {
    long k = n - 1;
    for (long i = 0; i < n; ++i)
        if (tle[i].epoch >= t) {
            k = i;
            break;
        }
    if (k > 0 && std::fabs(t - tle[k - 1].epoch) < std::fabs(tle[k].epoch - t)) --k;
    return k;
}

bool tle_mode(long mode) {
    return mode == KO_TLE_MODE_SGP4 || mode == KO_TLE_MODE_SDP4;
}

/* ANX time (UTC) of an orbit; false when it cannot be found. */
bool anx_of(ko_orbit_id *orbit_id, long orbit, double *anx) {
    long ref = 0;
    double pos[3], vel[3];
    ko_err_struct local;
    return KO_Orbit_to_time_TLE(orbit_id, orbit, 0, 0, &ref, anx, pos, vel, &local) == 0;
}

} // namespace

extern "C" {

long KO_Orbit_to_time_TLE(ko_orbit_id *orbit_id, long orbit, long seconds, long microseconds,
                          long *time_ref, double *time, double pos[3], double vel[3],
                          ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ot::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || !r->tle || r->num_rec < 1)
        return KO_Store_function_error(&ctx, ot::kBeforeFirstOsv, nullptr);
    long k = -1;
    for (long i = 0; i < r->num_rec && r->tle[i].rev_number <= orbit; ++i)
        k = i;
    if (k < 0) return KO_Store_function_error(&ctx, ot::kBeforeFirstOsv, nullptr);
    const long mode = r->header.mode;
    ko_tle_elements el{};
    KO_Tle_to_elements(r->tle, k, &el);
    double a = 0.0, duration = 0.0;
    if (!tle_mode(mode) || KO_Tle_find_anx(&el, mode, &a, &duration) != 0)
        return KO_Store_function_error(&ctx, ot::kAnxTime, nullptr);
    double anx = a;
    if (orbit == el.rev_number) {
        if (!evaluate(mode, (a - el.epoch) * kMinPerDay, el, pos, vel))
            return KO_Store_function_error(&ctx, ot::kAnxTime, nullptr);
    } else {
        const double p = duration / 60.0;
        const double t1 = (orbit - el.rev_number) * p - (el.epoch - a) * kMinPerDay - kBefore;
        double node = 0.0;
        if (!node_search(mode, el, t1, p, &node, pos, vel))
            return KO_Store_function_error(&ctx, ot::kAnxTime, nullptr);
        anx = el.epoch + node / kMinPerDay;
    }
    *time_ref = 1;
    *time =
        anx + (static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6) / kSecPerDay;
    return 0;
}

long KO_Time_to_orbit_TLE(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          long *abs_orbit, double *sec_anx, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(to::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    if (!r || !r->tle || r->num_rec < 1 || !time_ref || !time)
        return KO_Store_function_error(&ctx, to::kPropagate, nullptr);
    double t = 0.0;
    kl_err_struct kerr;
    if (KL_Get_time_in_ref(&time_id, static_cast<int>(*time_ref), 1, *time, &t, &kerr) != 0)
        return KO_Store_function_error(&ctx, to::kPropagate, nullptr);
    long status = 0;
    const long k = nearest_set(r->tle, r->num_rec, t);
    if (std::fabs(t - r->tle[k].epoch) > 1.0)
        status = KO_Store_function_error(&ctx, to::kOverOneDay, nullptr);
    ko_tle_elements el{};
    KO_Tle_to_elements(r->tle, k, &el);
    double a = 0.0, duration = 0.0;
    if (!tle_mode(r->header.mode) || KO_Tle_find_anx(&el, r->header.mode, &a, &duration) != 0)
        return KO_Store_function_error(&ctx, to::kAnxFromTle, nullptr);
    double p = duration / kSecPerDay, dt = t - a;
    long orbit = el.rev_number;
    if (dt >= p - kNodeGuess) {
        /* The set's own orbit ends at the next node as orbit to time finds it,
         * not at A + P, which can be milliseconds off. */
        double n = 0.0;
        if (!anx_of(orbit_id, orbit + 1, &n) || !(n > a))
            return KO_Store_function_error(&ctx, to::kPropagate, nullptr);
        for (p = n - a; dt >= p;) {
            ++orbit;
            dt -= p;
            double m = 0.0;
            if (!anx_of(orbit_id, orbit + 1, &m) || !(m > n))
                return KO_Store_function_error(&ctx, to::kPropagate, nullptr);
            p = m - n;
            n = m;
        }
    } else {
        while (dt < 0.0) {
            --orbit;
            double m = 0.0;
            if (!anx_of(orbit_id, orbit, &m) || !(a > m))
                return KO_Store_function_error(&ctx, to::kPropagate, nullptr);
            p = a - m;
            a = m;
            dt += p;
        }
    }
    *abs_orbit = orbit;
    *sec_anx = dt * kSecPerDay;
    return status;
}

} // extern "C"
