/*
 * Reference states of a propagation id by kind of orbit data: first state
 * vector, nearest state vector of a sparse (predicted) list, element set, or
 * the state vector before the time of a precise list.
 */
#include "kl_time_conv.h"
#include "ko_propag.h"
#include "ko_refstate.h"
#include "refstate/refstate_ids.h"

#include <initializer_list>
#include <utility>

namespace {

using namespace kelvo::ko;
namespace gsv = get_state_vector;

constexpr double kSameTime = 1.16e-11; /* days, about 1 us: one instant */

bool any_of(long mode, std::initializer_list<long> modes) {
    for (long m : modes)
        if (m == mode) return true;
    return false;
}

/* The time of a state vector in a reference (UT1 outside 0 to 2). */
double time_in(const kd_osv_rec &s, long ref) {
    return ref == 0 ? s.tai : ref == 1 ? s.utc : s.ut1;
}

struct Request {
    ko_orbit_id *orbit_id;
    const ko_orbit_id_rec *rec;
    long model, selector, time_ref;
    double time;
    long orbit;
};

struct Result {
    double times[2] = {0, 0}, pos[2][3] = {}, vel[2][3] = {};
    long orbit = 0, outcome = KO_REF_BEFORE, n_ref = 0;
    long code = gsv::kCount; /* an error code, or kCount */
    bool warn = false;
};

void take(const kd_osv_rec &s, long ref, int slot, Result &out) {
    out.times[slot] = time_in(s, ref);
    for (int k = 0; k < 3; ++k) {
        out.pos[slot][k] = s.pos[k];
        out.vel[slot][k] = s.vel[k];
    }
}

bool to_ut1(const Request &q, double *t) {
    kl_time_id time_id = ko_orbit_get_time_id(q.orbit_id);
    kl_err_struct e;
    return KL_Get_time_in_ref(&time_id, static_cast<int>(q.time_ref), 2, q.time, t, &e) == 0;
}

/* The requested time in UT1 for a search by time (else as given); false after
 * its code. */
bool request_time(const Request &q, Result &out, double *t) {
    if (q.selector != KO_REF_BY_TIME || to_ut1(q, t)) return true;
    out.code = gsv::kTimeRef;
    return false;
}

/* State vectors at or before t (UT1), at or below the orbit, or at or before
 * the middle (first time with double) of the list, by selector. */
long count_before(const Request &q, double t_ut1) {
    const kd_osv_rec *s = q.rec->osv;
    const long n = q.rec->num_rec;
    double limit = t_ut1;
    if (q.selector == KO_REF_FROM_START)
        limit = KO_Propag_is_double(q.model) ? s[0].ut1 : 0.5 * (s[0].ut1 + s[n - 1].ut1);
    else if (q.selector != KO_REF_BY_TIME && q.selector != KO_REF_BY_ORBIT)
        return 0;
    long i = 0;
    while (i < n && (q.selector == KO_REF_BY_ORBIT ? s[i].abs_orbit <= q.orbit : s[i].ut1 <= limit))
        ++i;
    return i;
}

void first_osv(const Request &q, Result &out) {
    take(q.rec->osv[0], q.time_ref, 0, out);
    out.orbit = q.rec->osv[0].abs_orbit;
    out.n_ref = 1;
}

/* Node (UT1) and nodal period of a candidate state vector. */
bool candidate_node(const Request &q, const kd_osv_rec &s, double *anx, double *period) {
    kl_model_id model = ko_orbit_get_model_id(q.orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(q.orbit_id);
    ko_mko_rec mko{};
    kl_kepl_elements osc{};
    double acc[3], ut1 = 0.0;
    ko_err_struct e;
    if (KO_Propag_cart_init_MKO(&model, &time_id, 2, s.ut1, s.pos, s.vel, &ut1, &mko, &osc, acc,
                                &e) < 0)
        return false;
    *anx = mko.anx_time.time;
    *period = mko.nodal_period;
    return true;
}

void osv_list(const Request &q, Result &out) {
    const kd_osv_rec *s = q.rec->osv;
    const long n = q.rec->num_rec;
    double t = q.time;
    if (!request_time(q, out, &t)) return;
    long i = count_before(q, t);
    if (q.selector == KO_REF_FROM_START)
        t = KO_Propag_is_double(q.model) ? s[0].ut1 : 0.5 * (s[0].ut1 + s[n - 1].ut1);
    if (i == n) {
        out.outcome = KO_REF_AFTER;
        i = n - 1;
    } else {
        out.outcome = i == 0 ? KO_REF_BEFORE : KO_REF_INSIDE;
    }
    double anx = 0.0, period = 0.0;
    if (!candidate_node(q, s[i], &anx, &period)) {
        out.code = gsv::kAnx;
        return;
    }
    if (KO_Propag_is_auto(q.model)) {
        /* The pair brackets the request by its states' own times: each
         * reference is exact at its state, which need not lie on its node
         * (on-node lists bracket it by their nodes alike). Past the last
         * state only the last one is left. */
        if (out.outcome == KO_REF_AFTER) i = n;
        if (i == 0 || i == n) {
            take(s[i == 0 ? 0 : n - 1], q.time_ref, 0, out);
            out.orbit = s[i == 0 ? 0 : n - 1].abs_orbit;
            out.outcome = i == 0 ? KO_REF_BEFORE : KO_REF_AFTER;
            out.n_ref = 1;
            out.warn = true;
            return;
        }
        take(s[i - 1], q.time_ref, 0, out);
        take(s[i], q.time_ref, 1, out);
        out.orbit = s[i - 1].abs_orbit;
        out.n_ref = 2;
        return;
    }
    /* Never before the first state vector: a request by orbit below the list
     * keeps the first one. */
    if (i > 0 && ((q.selector == KO_REF_BY_ORBIT && out.outcome != KO_REF_AFTER) ||
                  (q.selector != KO_REF_BY_ORBIT && t < anx - 0.5 * period / 86400.0)))
        --i;
    take(s[i], q.time_ref, 0, out);
    out.orbit = s[i].abs_orbit;
    out.n_ref = 1;
}

void tle_sets(const Request &q, Result &out, ko_tle_elements *block) {
    const kd_tle_rec *sets = q.rec->tle;
    const long n = q.rec->num_rec;
    long k = 0;
    if (q.selector == KO_REF_BY_ORBIT) {
        while (k + 1 < n && sets[k + 1].rev_number < q.orbit)
            ++k;
    } else if (q.selector != KO_REF_FROM_START) {
        kl_time_id time_id = ko_orbit_get_time_id(q.orbit_id);
        kl_err_struct e;
        double utc = 0.0;
        if (KL_Get_time_in_ref(&time_id, static_cast<int>(q.time_ref), 1, q.time, &utc, &e) != 0) {
            out.code = gsv::kTimeRef;
            return;
        }
        while (k + 1 < n && sets[k + 1].epoch < utc)
            ++k;
    }
    KO_Tle_to_elements(sets, k, block);
    out.orbit = sets[k].rev_number;
    out.n_ref = 1;
}

void precise_list(const Request &q, Result &out) {
    const kd_osv_rec *s = q.rec->osv;
    const long n = q.rec->num_rec;
    double t = q.time;
    if (!request_time(q, out, &t)) return;
    const long i = count_before(q, t);
    if (i == 0) {
        out.code = gsv::kNoPreviousState;
        return;
    }
    take(s[i - 1], q.time_ref, 0, out);
    out.times[1] = i < n ? time_in(s[i], q.time_ref) : 36524.0;
    out.orbit = s[i - 1].abs_orbit;
    out.n_ref = 1;
}

/* ANX time of an orbital change in a reference (UT1 outside 0 to 2). */
double change_time(const kd_osf_rec &c, long ref) {
    return ref == 0 ? c.anx_tai : ref == 1 ? c.anx_utc : c.anx_ut1;
}

/* Period estimate of a change (days): repeat cycle over cycle length, with the
 * linear MLST drift. */
double change_period(const kd_osf_rec &c) {
    if (c.repeat_cycle <= 0 || c.cycle_length <= 0) return 0.0;
    return static_cast<double>(c.repeat_cycle) / static_cast<double>(c.cycle_length) /
           (1.0 - c.mlst_drift / 86400.0);
}

/* Node state of an orbit (selector 2) or nearest a time (selector 1) of
 * change k into slot; false after code 2. */
bool change_node(const Request &q, long k, long selector, long orbit, int slot, Result &out) {
    kl_model_id model = ko_orbit_get_model_id(q.orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(q.orbit_id);
    long sat = ko_orbit_get_sat_id(q.orbit_id);
    ko_mko_rec node{};
    ko_err_struct e;
    long found = 0;
    if (KO_Init_ANX(&sat, &model, &time_id, selector, q.time_ref, q.time, orbit, 0, &q.rec->osf[k],
                    &q.rec->osf_anx[k], &node, &found, &out.times[slot], &e) < 0) {
        out.code = gsv::kStateVector;
        return false;
    }
    for (int j = 0; j < 3; ++j) {
        out.pos[slot][j] = node.anx_state.pos[j];
        out.vel[slot][j] = node.anx_state.vel[j];
    }
    if (slot == 0) out.orbit = found;
    return true;
}

/* Index of the change that governs an orbit or a time (the first when none).
 * A change whose first node lies within 1 us after the time governs it: that
 * node's time, converted from the reference the caller holds it in, lands a
 * rounding either side of the change's own. */
long governing_change(const Request &q) {
    const kd_osf_rec *c = q.rec->osf;
    long k = 0;
    for (long j = 1; j < q.rec->num_rec; ++j)
        if (q.selector == KO_REF_BY_ORBIT ? c[j].abs_orbit <= q.orbit
                                          : change_time(c[j], q.time_ref) <= q.time + kSameTime)
            k = j;
    return k;
}

/* Into slot 1, the node that follows the earlier node (out.orbit, of change
 * j). A change's last orbit ends at the next change's first node: that node
 * follows when the change's own next node would lie at or past it, and when
 * it is the change's next orbit by number and by time (within half a
 * period); orbits of a change may run on past the next change's start in
 * time or in number. Each earlier node so has one follower, so that a pair,
 * and the states computed from it, do not depend on the time it was found
 * from. `have`: slot 1 already holds the node after the earlier one. */
bool following_node(const Request &q, long j, bool have, Result &out) {
    const kd_osf_rec *c = q.rec->osf;
    const long next = out.orbit + 1;
    if (!have && !change_node(q, j, KO_REF_BY_ORBIT, next, 1, out)) return false;
    if (j + 1 >= q.rec->num_rec) return true;
    const double opens = change_time(c[j + 1], q.time_ref), own = out.times[1];
    const bool past = own > opens - kSameTime;
    const bool by_number = next == c[j + 1].abs_orbit && opens - own <= 0.5 * change_period(c[j]);
    if (!past && !by_number) return true;
    return change_node(q, j + 1, KO_REF_BY_ORBIT, c[j + 1].abs_orbit, 1, out);
}

/* The second node of an automatic propagation: the orbit before the first
 * node when that node lies after the time (in the previous change when the
 * first node opens its change), else the node that follows the first. The
 * two are returned earlier first, with the earlier one's orbit; their times
 * are in the caller's reference, as the first one's, so that they can be
 * compared. */
void second_change_node(const Request &q, long k, Result &out) {
    const kd_osf_rec *c = q.rec->osf;
    const bool before = q.selector == KO_REF_BY_TIME && q.time < out.times[0] - kSameTime;
    long j = k;
    if (before) {
        const long other = out.orbit - 1;
        if (other < c[k].abs_orbit && k > 0) --j;
        if (!change_node(q, j, KO_REF_BY_ORBIT, other, 1, out)) return;
        std::swap(out.times[0], out.times[1]);
        std::swap(out.pos[0], out.pos[1]);
        std::swap(out.vel[0], out.vel[1]);
        out.orbit = other;
    }
    if (!following_node(q, j, before, out)) return;
    out.n_ref = 2;
}

void osf_changes(const Request &q, Result &out) {
    const kd_osf_rec *c = q.rec->osf;
    if (!c || !q.rec->osf_anx || q.rec->num_rec <= 0) {
        out.code = gsv::kStateVector;
        return;
    }
    const bool autom = KO_Propag_is_auto(q.model);
    if (q.selector == KO_REF_FROM_START) {
        out.times[0] = change_time(c[0], q.time_ref);
        for (int j = 0; j < 3; ++j) {
            out.pos[0][j] = q.rec->osf_anx[0].pos[j];
            out.vel[0][j] = q.rec->osf_anx[0].vel[j];
        }
        out.orbit = c[0].abs_orbit;
        out.n_ref = 1;
        return;
    }
    if (q.selector == KO_REF_BY_ORBIT) {
        if (q.orbit < c[0].abs_orbit - 2) {
            out.code = gsv::kBeforeFirstChange;
            return;
        }
        out.outcome = q.orbit < c[0].abs_orbit ? KO_REF_BEFORE : KO_REF_INSIDE;
    } else {
        const double early = change_time(c[0], q.time_ref) - q.time;
        if (early > 2.0 * change_period(c[0])) {
            out.code = gsv::kBeforeFirstChange;
            return;
        }
        out.outcome = early > kSameTime ? KO_REF_BEFORE : KO_REF_INSIDE;
    }
    if (out.outcome == KO_REF_BEFORE && autom) out.warn = true;
    const long k = governing_change(q);
    if (!change_node(q, k, q.selector, q.orbit, 0, out)) return;
    out.n_ref = 1;
    if (autom && out.outcome == KO_REF_INSIDE) second_change_node(q, k, out);
}

} // namespace

extern "C" long KO_Get_state_vector(ko_orbit_id *orbit_id, long model, long selector, long time_ref,
                                    double time, long *orbit, double times[2], double pos[2][3],
                                    double vel[2][3], long *outcome, long *n_ref,
                                    ko_tle_elements *tle, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(gsv::kId, err, nullptr, 0, &ctx);
    const ko_orbit_id_rec *rec = KO_Orbit_id_record(orbit_id);
    if (!rec) return KO_Store_function_error(&ctx, gsv::kWrongMode, nullptr);
    const long mode = rec->header.mode;
    const Request q{orbit_id, rec, model, selector, time_ref, time, *orbit};
    Result out;
    const bool has_osv = rec->osv && rec->num_rec > 0;
    if (any_of(mode, {2, 7, 33, 38, 39}) && has_osv)
        first_osv(q, out);
    else if (any_of(mode, {4, 9}) && has_osv)
        osv_list(q, out);
    else if (any_of(mode, {11, 40, 41}) && rec->tle && rec->num_rec > 0)
        tle_sets(q, out, tle);
    else if (mode >= 34 && mode <= 37 && has_osv)
        precise_list(q, out);
    else if (any_of(mode, {1, 3, 8}))
        osf_changes(q, out);
    else
        out.code = gsv::kWrongMode;
    if (out.code != gsv::kCount) return KO_Store_function_error(&ctx, out.code, nullptr);
    for (int r = 0; r < 2; ++r) {
        times[r] = out.times[r];
        for (int k = 0; k < 3; ++k) {
            pos[r][k] = out.pos[r][k];
            vel[r][k] = out.vel[r][k];
        }
    }
    *orbit = out.orbit;
    *outcome = out.outcome;
    *n_ref = out.n_ref;
    return out.warn ? KO_Store_function_error(&ctx, gsv::kNotEnoughData, nullptr) : 0;
}
