/*
 * The orbit of a time over orbit scenario data: from the last orbital change
 * whose node is not after the time, a jump by whole nodal periods to just
 * short of it, then node by node. Times are TAI days since 2000-01-01.
 */
#include "ko_orbit_id.h"
#include "ko_refstate.h"
#include "ko_time_to_orbit.h"
#include "time_to_orbit/time_to_orbit_ids.h"

#include <cmath>

namespace {

using namespace kelvo::ko;
namespace ids = time_to_orbit_osf;

constexpr double kSecPerDay = 86400.0;
/* Days: a change whose node lies within half a microsecond after the time
 * already governs it, and a node that close counts as reached. */
constexpr double kChangeReached = 5.787037037037037e-12;
constexpr double kNodeAhead = 5.79e-12;
/* Nodes walked one by one after the jump; the jump leaves one or two. */
constexpr long kMaxNodeSteps = 1000;

/* The orbit scenario behind an orbit id and what KO_Init_ANX needs of it. */
struct Scenario {
    const ko_orbit_id_rec *r;
    long sat;
    kl_model_id model;
    kl_time_id time_id;
};

/* Last change whose first orbit does not exceed orbit (0 when none does). */
long governing_change(const ko_orbit_id_rec *r, long orbit) {
    long g = 0;
    for (long i = 1; i < r->num_rec; ++i)
        if (r->osf[i].abs_orbit <= orbit) g = i;
    return g;
}

/* TAI node of an orbit under change g: the change's own for its first orbit,
 * else that of the mean orbit simulated for the orbit. */
bool node_of(Scenario &s, long g, long orbit, double *anx) {
    const kd_osf_rec &c = s.r->osf[g];
    if (orbit == c.abs_orbit) {
        *anx = c.anx_tai;
        return true;
    }
    ko_mko_rec state{};
    long found = 0;
    ko_err_struct local;
    return KO_Init_ANX(&s.sat, &s.model, &s.time_id, KO_REF_BY_ORBIT, 0, 0.0, orbit, 1, &c,
                       &s.r->osf_anx[g], &state, &found, anx, &local) >= 0 &&
           std::isfinite(*anx);
}

/* From change c (its node at or before t): the orbit in which t falls and its
 * node, by a jump of floor(dt / P) - 1 nodal periods and then single nodes
 * until the next one lies at least kNodeAhead after t (back first if the jump
 * went past t). A node that cannot be computed, that does not advance, or a
 * walk past kMaxNodeSteps: false. */
bool KO_Time_to_orbit_OSF_search(Scenario &s, long c, double t, long *orbit, double *anx) {
    const ko_orbit_id_rec *r = s.r;
    const double period = r->osf_anx[c].nodal_period;
    if (!(period > 0.0)) return false;
    long n = r->osf[c].abs_orbit;
    double a = r->osf[c].anx_tai;
    const double dt = (t - a) * kSecPerDay;
    if (dt > period) {
        const double jump = std::floor(dt / period) - 1.0;
        if (!(jump < 1e9)) return false;
        n += static_cast<long>(jump);
        c = governing_change(r, n);
        if (!node_of(s, c, n, &a)) return false;
    }
    /* Periods that shorten after the change could carry the jump past t. */
    long step = 0;
    for (; a - t >= kNodeAhead; ++step) {
        if (step > kMaxNodeSteps) return false;
        --n;
        c = governing_change(r, n);
        if (!node_of(s, c, n, &a)) return false;
    }
    for (;; ++step) {
        if (step > kMaxNodeSteps) return false;
        double next = 0.0;
        long next_change = c;
        if (c + 1 < r->num_rec && r->osf[c + 1].abs_orbit == n + 1) {
            next_change = c + 1;
            next = r->osf[next_change].anx_tai;
        } else if (!node_of(s, c, n + 1, &next)) {
            return false;
        }
        if (next - t >= kNodeAhead) break;
        if (!(next > a)) return false;
        ++n;
        a = next;
        c = next_change;
    }
    *orbit = n;
    *anx = a;
    return true;
}

} // namespace

extern "C" {

long KO_Time_to_orbit_OSF(ko_orbit_id *orbit_id, const long *time_ref, const double *time,
                          long *abs_orbit, double *sec_anx, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    const long mode = r ? r->header.mode : -1;
    if ((mode != 1 && mode != 3 && mode != 8) || !r->osf || !r->osf_anx || r->num_rec < 1)
        return KO_Store_function_error(&ctx, ids::kNotOsf, nullptr);
    Scenario s{r, r->header.sat_id, ko_orbit_get_model_id(orbit_id),
               ko_orbit_get_time_id(orbit_id)};
    double t = 0.0;
    if (!KO_Time_to_orbit_in_ref(orbit_id, time_ref, time, 0, &t))
        return KO_Store_function_error(&ctx, ids::kTimeTransformation, nullptr);

    long counted = -1;
    for (long i = 0; i < r->num_rec; ++i) {
        const double anx = r->osf[i].anx_tai;
        if (!(anx < t || std::fabs(anx - t) <= kChangeReached)) break;
        counted = i;
    }
    long orbit = r->osf[0].abs_orbit;
    double anx = r->osf[0].anx_tai;
    if (counted < 0) {
        /* Just short of the first node: that node's orbit, at 0 s. */
        if (!(std::fabs(t - anx) < kNodeAhead))
            return KO_Store_function_error(&ctx, ids::kBeforeFirstAnx, nullptr);
    } else if (!KO_Time_to_orbit_OSF_search(s, counted, t, &orbit, &anx)) {
        return KO_Store_function_error(&ctx, ids::kAnxTime, nullptr);
    }
    *abs_orbit = orbit;
    *sec_anx = std::fabs(t - anx) * kSecPerDay;
    return 0;
}

} // extern "C"
