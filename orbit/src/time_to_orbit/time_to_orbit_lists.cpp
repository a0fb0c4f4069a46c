/*
 * The orbit of a time over lists of state vectors: the mean-Keplerian node of
 * a predicted list's state vectors and the ANX list of an interpolated list.
 * Times are UT1 days since 2000-01-01.
 */
#include "ko_mko.h"
#include "ko_orbit_id.h"
#include "ko_time_to_orbit.h"
#include "time_to_orbit/time_to_orbit_ids.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kSecPerDay = 86400.0;
/* s: a time this little before the first state vector is taken as on it. */
constexpr double kFirstOsvMargin = 0.1;
/* Days (1 us): a time this little before a node already belongs to it. */
constexpr double kNodeMargin = 1.1574074074074074e-11;
/* s: an offset this close to an orbit's duration is the next orbit's node. */
constexpr double kDurationMargin = 1e-6;

/* The node (UT1), its orbit and the nodal period (s) of the mean-Keplerian
 * orbit through a Roraz-fixed state vector at its UT1 time: the node nearest
 * the state (the next orbit's for a state in the second half of its own),
 * with no warning for a state far from it. -1 on failure, +1 after a warning
 * of the model (node iteration not settled). */
long mean_node(kl_model_id *model, kl_time_id *time_id, const kd_osv_rec &sv, double *anx,
               long *node_orbit, double *period) {
    double p[4] = {0, sv.pos[0], sv.pos[1], sv.pos[2]};
    double v[4] = {0, sv.vel[0], sv.vel[1], sv.vel[2]};
    double a[4] = {0, 0, 0, 0};
    const kl_cs_state in{RORAZ_FIXED, {1, p, v, a}};
    const kl_cs_time at{KL_SCALE_UT1, KL_CS_MJD2000, sv.ut1};
    ko_mko_rec mko{};
    kl_kepl_elements osc{};
    double acc[3];
    ko_err_struct local;
    const long status =
        KO_KELVO_Init_MKO(model, time_id, 2, &at, &in, &mko, &osc, acc, mko.coef, &local);
    if (status < 0) return -1;
    *anx = mko.anx_time.time;
    *node_orbit = KO_Mko_node_orbit(&mko, sv.ut1, sv.abs_orbit);
    *period = mko.nodal_period;
    return status > 0 ? 1 : 0;
}

/* The predicted list and the ids its mean orbits need. */
struct Predicted {
    const ko_orbit_id_rec *r;
    kl_model_id model;
    kl_time_id time_id;
    long warned = 0; /* 1 after a warning of the model */
    bool node(long k, double *anx, long *orbit, double *period) {
        const long s = mean_node(&model, &time_id, r->osv[k], anx, orbit, period);
        if (s > 0) warned = 1;
        return s >= 0;
    }
};

/* Moves the node of state vector k to the orbit in which t falls when t lies
 * near or past the end of that orbit (the next state vector's node) or
 * before its node (the previous state vector's when it is the node of that
 * orbit, else one nodal period back). *orbit and *dt (days since the node)
 * are updated in place. */
bool KO_Time_to_orbit_POF_adjust(Predicted &p, long k, double t, double anx, double period,
                                 long *orbit, double *dt) {
    const long n = p.r->num_rec;
    if (*dt * kSecPerDay > period - 1.0 && k + 1 < n) {
        double next = 0.0, next_period = 0.0;
        long next_orbit = 0;
        if (!p.node(k + 1, &next, &next_orbit, &next_period)) return false;
        if (t > next - kNodeMargin) {
            /* Up to a microsecond short of the node is on it, not before it. */
            ++*orbit;
            *dt = std::fmax(t - next, 0.0);
        }
    } else if (*dt < 0.0) {
        --*orbit;
        double previous = 0.0, previous_period = 0.0;
        long previous_orbit = 0;
        if (k > 0 && !p.node(k - 1, &previous, &previous_orbit, &previous_period)) return false;
        /* Its node serves only when it starts that orbit: one in the second
         * half of the same orbit shares state vector k's node, one some
         * orbits earlier has an older one. */
        anx = k > 0 && previous_orbit == *orbit ? previous : anx - period / kSecPerDay;
        *dt = t - anx;
    }
    return true;
}

} // namespace

extern "C" {

long KO_Time_to_orbit_POF(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          long *abs_orbit, double *sec_anx, ko_err_struct *err) {
    namespace ids = time_to_orbit_pof;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    double t = 0.0;
    if (!KO_Time_to_orbit_in_ref(orbit_id, time_ref, time, 2, &t))
        return KO_Store_function_error(&ctx, ids::kTimeTransformation, nullptr);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    const long mode = r ? r->header.mode : -1;
    if ((mode != 2 && mode != 4 && mode != 9) || !r->osv || r->num_rec < 1)
        return KO_Store_function_error(&ctx, ids::kNotPof, nullptr);
    const long n = r->num_rec;
    long k = 0;
    while (k < n && r->osv[k].ut1 <= t)
        ++k;
    if (k == 0 && (r->osv[0].ut1 - t) * kSecPerDay < kFirstOsvMargin) k = 1;
    long status = 0;
    if (k > 0) {
        /* After the last state vector; not a time taken onto a list's only
         * state from just before it. */
        if (k == n && r->osv[n - 1].ut1 < t)
            status = KO_Store_function_error(&ctx, ids::kAfterLastOsv, nullptr);
        --k;
    } else {
        status = KO_Store_function_error(&ctx, ids::kBeforeFirstOsv, nullptr);
    }
    Predicted p{r, ko_orbit_get_model_id(orbit_id), ko_orbit_get_time_id(orbit_id)};
    long orbit = 0;
    double anx = 0.0, period = 0.0;
    if (!p.node(k, &anx, &orbit, &period))
        return KO_Store_function_error(&ctx, ids::kInitAnx, nullptr);
    double dt = t - anx;
    if (!KO_Time_to_orbit_POF_adjust(p, k, t, anx, period, &orbit, &dt))
        return KO_Store_function_error(&ctx, ids::kInitAnx, nullptr);
    *abs_orbit = orbit;
    *sec_anx = dt * kSecPerDay;
    return status != 0 ? status : p.warned;
}

long KO_Time_to_orbit_ROF(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          long *abs_orbit, double *sec_anx, ko_err_struct *err) {
    namespace ids = time_to_orbit_rof;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    double t = 0.0;
    if (!KO_Time_to_orbit_in_ref(orbit_id, time_ref, time, 2, &t))
        return KO_Store_function_error(&ctx, ids::kTimeTransformation, nullptr);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r || r->num_anx < 1 || !r->anx_orbit || !r->anx_time || !r->anx_duration)
        return KO_Store_function_error(&ctx, ids::kOutOfRange, nullptr);
    long i = 0;
    while (i < r->num_anx && r->anx_time[i] < t)
        ++i;
    if (i == 0) return KO_Store_function_error(&ctx, ids::kOutOfRange, nullptr);
    long orbit = r->anx_orbit[i - 1];
    double sec = (t - r->anx_time[i - 1]) * kSecPerDay;
    /* The last crossing of the list has no duration (0): nothing follows it. */
    const double duration = r->anx_duration[i - 1];
    if (duration > 0.0 && std::fabs(sec - duration) < kDurationMargin) {
        ++orbit;
        sec = 0.0;
    }
    *abs_orbit = orbit;
    *sec_anx = sec;
    return 0;
}

} // extern "C"
