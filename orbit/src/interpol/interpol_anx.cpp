/*
 * Ascending-node (ANX) crossings of a list of Roraz-fixed state vectors: the
 * instants where z passes from negative to positive, found by regula falsi on
 * the Lagrange interpolation of the list, and the crossings that complete the
 * list at both ends from the nodal period of the mean orbit.
 */
#include "interpol/interpol_ids.h"
#include "kl_change_cs.h"
#include "kl_kepl.h"
#include "ko_interpol.h"
#include "ko_mko.h"
#include "ko_nodal.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSecPerDay = 86400.0;
constexpr int kMaxIterations = 34;
constexpr double kTimeTolerance = 1e-15;                   /* days */
constexpr double kBracketFlat = 0.001;                     /* m of z between the bracket ends */
constexpr double kZTolerance = 1e-6;                       /* m */
constexpr double kFirstPeriodShift = 3.472222222222222e-6; /* days (0.3 s) */

/* Where a crossing lies: before the first state vector (within one step),
 * between two of them (or exactly at one), after the last (within one step). */
enum Kind { kNoCrossing = 0, kBefore = 1, kBetween = 2, kAfter = 3 };

/* One point of the search: time relative to the reference node (days), state. */
struct Point {
    double t = 0.0;
    double pos[3] = {0, 0, 0};
    double vel[3] = {0, 0, 0};
};

/* The nodes around state vector i, times relative to the reference node r. */
struct Window {
    long n = 0;
    long r = 0;
    double t0 = 0.0; /* UT1 of the reference node */
    double times[KO_INTERPOL_MAX_NODES];
    double pos[KO_INTERPOL_MAX_NODES][3];
    double vel[KO_INTERPOL_MAX_NODES][3];
};

/* An exact z = 0 counts only on the way up: a descending node at a state
 * vector is not an ANX. A last state vector exactly on an ascending node is a
 * crossing after the list at zero distance. */
Kind detect(const kd_osv_rec *s, long n, long i) {
    const double z = s[i].pos[2], vz = s[i].vel[2];
    if (i + 1 < n) {
        const double z1 = s[i + 1].pos[2];
        if ((z1 - z > 0.0 && z1 * z < 0.0) || (z == 0.0 && z1 > 0.0)) return kBetween;
        if (i == 0 && z > 0.0 && z < (s[1].ut1 - s[0].ut1) * vz * kSecPerDay) return kBefore;
        return kNoCrossing;
    }
    if (n >= 2 && z <= 0.0 && std::fabs(z) < (s[i].ut1 - s[i - 1].ut1) * vz * kSecPerDay)
        return kAfter;
    return kNoCrossing;
}

Window window_of(const kd_osv_rec *s, long n, long i) {
    Window w;
    long first = 0, node = i;
    if (n >= 10) {
        w.n = 10;
        if (i < 4) {
            first = 0;
        } else if (n - 1 - i < 5) {
            first = n - 10;
        } else {
            first = i - 4;
        }
        node = i - first;
    } else {
        w.n = n;
    }
    w.r = node == w.n - 1 ? node - 1 : node;
    w.t0 = s[first + w.r].ut1;
    for (long k = 0; k < w.n; ++k) {
        const kd_osv_rec &v = s[first + k];
        w.times[k] = v.ut1 - w.t0;
        std::copy(v.pos, v.pos + 3, w.pos[k]);
        std::copy(v.vel, v.vel + 3, w.vel[k]);
    }
    return w;
}

Point node_point(const Window &w, long k) {
    Point p;
    p.t = w.times[k];
    std::copy(w.pos[k], w.pos[k] + 3, p.pos);
    std::copy(w.vel[k], w.vel[k] + 3, p.vel);
    return p;
}

/* Regula falsi between nodes r and r + 1 (extrapolating for crossings outside
 * the list), falling back to bisection where the secant stalls. */
long search(const Window &w, Kind kind, Point *found, ko_err_data *ctx) {
    Point a = node_point(w, w.r), b = node_point(w, w.r + 1), cur = a;
    enum { kNone, kLower, kUpper } side = kNone;
    const long extrapolate = kind == kBetween ? 0 : 1;
    for (int it = 0; it < kMaxIterations; ++it) {
        if (side == kLower) a = cur;
        if (side == kUpper) b = cur;
        const double za = a.pos[2], zb = b.pos[2];
        const bool flat = std::fabs(za - zb) < kBracketFlat;
        const double ts = flat ? cur.t : (zb * a.t - za * b.t) / (zb - za);
        if (flat || std::fabs(ts - cur.t) < kTimeTolerance) {
            cur.t = 0.5 * (a.t + b.t);
            for (int c = 0; c < 3; ++c) {
                cur.pos[c] = 0.5 * (a.pos[c] + b.pos[c]);
                cur.vel[c] = 0.5 * (a.vel[c] + b.vel[c]);
            }
        } else {
            cur.t = ts;
            ko_err_struct local;
            if (KO_Interpol(w.times, w.pos, w.vel, w.n, ts, extrapolate, cur.pos, cur.vel, &local) <
                0)
                return KO_Store_function_error(ctx, init_anx::kInterpolation, nullptr);
        }
        if (std::fabs(cur.pos[2]) < kZTolerance) {
            *found = cur;
            return 0;
        }
        side = cur.pos[2] >= 0.0 ? kUpper : kLower;
    }
    return KO_Store_function_error(ctx, init_anx::kNoConvergence, nullptr);
}

/* A code stored for a callee's outcome: its error stops, its warning is kept. */
long callee(long status, long error_code, long warning_code, long *worst, ko_err_data *ctx) {
    if (status < 0) return KO_Store_function_error(ctx, error_code, nullptr);
    if (status > 0) *worst = KO_Store_function_error(ctx, warning_code, nullptr);
    return 0;
}

/* Nodal period (s) of the mean orbit of a Roraz-fixed state at frame time t. */
long nodal_period(kl_model_id *model, kl_time_id *time, const kl_cs_time &t, const Point &p,
                  double *period, long *worst, ko_err_data *ctx) {
    kelvo::CsState fixed(RORAZ_FIXED, 1), tod(TRUE_DATE, 1);
    std::copy(p.pos, p.pos + 3, fixed.p + 1);
    std::copy(p.vel, p.vel + 3, fixed.v + 1);
    kl_err_struct kerr;
    /* Without the true-of-date state there are no elements to speak of: the
     * failed change is reported as the elements' error. */
    if (KL_Change_CoordinateSystem(model, time, 1, &t, fixed.get(), TRUE_DATE, tod.get(), &kerr) <
        0)
        return KO_Store_function_error(ctx, init_anx::kCarKepError, nullptr);
    kl_kepl_elements osc{}, mean{}, rates{}, advanced{};
    ko_err_struct local;
    if (callee(KL_Car_Kep(model, tod.get(), &osc, &kerr), init_anx::kCarKepError,
               init_anx::kCarKepWarning, worst, ctx) < 0 ||
        callee(KL_Osc_to_mean(model, &osc, &mean, &kerr), init_anx::kOscToMeanError,
               init_anx::kOscToMeanWarning, worst, ctx) < 0 ||
        callee(KO_Var_X_Long(model, &mean, 0.0, &rates, &advanced, &local),
               init_anx::kVarXLongError, init_anx::kVarXLongWarning, worst, ctx) < 0 ||
        callee(KO_Nodal_Period(&rates, period, &local), init_anx::kNodalPeriodError,
               init_anx::kNodalPeriodWarning, worst, ctx) < 0)
        return -1;
    return 0;
}

/* The output lists and what has been stored in them. */
struct Lists {
    long capacity;
    double *times;
    long *count;
};

/* Appends a found crossing (UT1); the first one found inside or after the
 * list gets its predecessor one nodal period earlier. */
long store(kl_model_id *model, kl_time_id *time, Lists &out, const Window &w, const Point &p,
           Kind kind, long *worst, ko_err_data *ctx) {
    const double t = p.t + w.t0;
    const bool with_previous = *out.count == 0 && kind != kBefore;
    if (*out.count + (with_previous ? 2 : 1) > out.capacity)
        return KO_Store_function_error(ctx, init_anx::kNoConvergence, nullptr);
    if (!with_previous) {
        out.times[(*out.count)++] = t;
        return 0;
    }
    const kl_cs_time ft{KL_SCALE_UT1, KL_CS_MJD2000, t - kFirstPeriodShift};
    double period = 0.0;
    if (nodal_period(model, time, ft, p, &period, worst, ctx) < 0) return -1;
    out.times[0] = t - period / kSecPerDay;
    out.times[1] = t;
    *out.count = 2;
    return 0;
}

/* No crossing in the list: the node of the mean orbit of the last state vector
 * and the one a nodal period from it, on the side that keeps the list between
 * or after them. */
long from_mean_orbit(kl_model_id *model, kl_time_id *time, const kd_osv_rec &last, Lists &out,
                     ko_err_data *ctx) {
    if (out.capacity < 2) return KO_Store_function_error(ctx, init_anx::kNoConvergence, nullptr);
    kelvo::CsState st(RORAZ_FIXED, 1);
    std::copy(last.pos, last.pos + 3, st.p + 1);
    std::copy(last.vel, last.vel + 3, st.v + 1);
    const kl_cs_time t{KL_SCALE_UT1, KL_CS_MJD2000, last.ut1};
    ko_mko_rec mko{};
    kl_kepl_elements osc{};
    double acc[3], coef[KO_MKO_NUM_COMP][KO_MKO_NUM_ORDER];
    ko_err_struct local;
    if (KO_KELVO_Init_MKO(model, time, 2, &t, st.get(), &mko, &osc, acc, coef, &local) < 0)
        return KO_Store_function_error(ctx, init_anx::kMeanKeplerian, nullptr);
    const double x = mko.anx_time.time, p = mko.nodal_period / kSecPerDay;
    out.times[0] = x <= last.ut1 ? x : x - p;
    out.times[1] = x <= last.ut1 ? x + p : x;
    *out.count = 2;
    return 0;
}

} // namespace

extern "C" {

long KO_Interpol_Init_ANX(kl_model_id *model_id, kl_time_id *time_id, const kd_osv_rec *osv, long n,
                          long capacity, double *anx_time, double *duration, long *num_anx,
                          ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(init_anx::kId, err, nullptr, 0, &ctx);
    if (!num_anx) return KO_Store_function_error(&ctx, init_anx::kInterpolation, nullptr);
    *num_anx = 0;
    if (!osv || n < 1 || !anx_time || !duration || capacity < 0)
        return KO_Store_function_error(&ctx, init_anx::kInterpolation, nullptr);
    Lists out{capacity, anx_time, num_anx};
    long worst = 0;
    Kind last_kind = kNoCrossing;
    Point last_found;
    for (long i = 0; i < n; ++i) {
        const Kind kind = detect(osv, n, i);
        if (i == n - 1) last_kind = kind;
        if (kind == kNoCrossing) continue;
        const Window w = window_of(osv, n, i);
        Point p;
        if (search(w, kind, &p, &ctx) < 0 ||
            store(model_id, time_id, out, w, p, kind, &worst, &ctx) < 0)
            return -1;
        last_found = p;
        last_found.t += w.t0;
    }
    if (*num_anx == 0) {
        worst = KO_Store_function_error(&ctx, init_anx::kNoAnx, nullptr);
        if (from_mean_orbit(model_id, time_id, osv[n - 1], out, &ctx) < 0) return -1;
    } else if (last_kind != kAfter) {
        if (*num_anx >= capacity)
            return KO_Store_function_error(&ctx, init_anx::kNoConvergence, nullptr);
        /* The crossing's UT1 time is handed to the frame engine as UTC: the
         * elements, and so the period, do not see the second between them. */
        const kl_cs_time ft{KL_SCALE_UTC, KL_CS_MJD2000, last_found.t};
        double period = 0.0;
        if (nodal_period(model_id, time_id, ft, last_found, &period, &worst, &ctx) < 0) return -1;
        anx_time[*num_anx] = anx_time[*num_anx - 1] + period / kSecPerDay;
        ++*num_anx;
    }
    for (long k = 0; k + 1 < *num_anx; ++k)
        duration[k] = (anx_time[k + 1] - anx_time[k]) * kSecPerDay;
    if (*num_anx > 0) duration[*num_anx - 1] = 0.0;
    return worst;
}

} // extern "C"
