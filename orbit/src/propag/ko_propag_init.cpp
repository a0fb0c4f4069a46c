/*
 * Creation of the propagation id of an orbit id: checks, the reference
 * state(s), the model data by base model and the validity intervals.
 */
#include "kl_time_conv.h"
#include "ko_orbit_id.h"
#include "ko_propag.h"
#include "ko_refstate.h"
#include "ko_tle_orbit.h"
#include "propag/propag_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

using namespace kelvo::ko;
namespace pi = propag_init;

constexpr double kFirstDay = -18262.0;
constexpr double kLastDay = 36524.0;

bool any_of(long v, std::initializer_list<long> set) {
    for (long m : set)
        if (m == v) return true;
    return false;
}

struct Flags {
    long base, is_auto, is_double;
};

/* Auto and double need data on both sides of the request: the kinds that
 * carry it; element sets take their own model only. */
bool compatible(long mode, const Flags &f) {
    if (any_of(mode, {11, 40, 41})) return f.base == 2 && !f.is_auto;
    if (f.is_double && !any_of(mode, {1, 3, 4, 8, 9, 34, 35, 36, 37})) return false;
    if (f.is_auto && !any_of(mode, {1, 3, 4, 8, 9})) return false;
    return true;
}

/* The reference search's results. */
struct Search {
    double times[2] = {0, 0}, pos[2][3] = {}, vel[2][3] = {};
    long orbit = 0, outcome = KO_REF_BEFORE, n_ref = 0;
    ko_tle_elements tle{};
};

/* Whether the orbital change that governs an absolute orbit (the last one
 * starting at or before it) moves its MLST by a non-linear drift. */
bool nonlinear_drift_at(const ko_orbit_id_rec &orbit, long abs_orbit) {
    if (!orbit.osf || orbit.num_rec <= 0) return false;
    long k = 0;
    for (long j = 1; j < orbit.num_rec; ++j)
        if (orbit.osf[j].abs_orbit <= abs_orbit) k = j;
    return any_of(orbit.osf[k].drift_mode, {2, 12});
}

constexpr double kSameTime = 1.16e-11; /* days, about 1 us: one instant */

/* Whether a UT1 time is the first node of an orbital change after the first:
 * that change's ANX time (UT1), else NaN. */
double change_opened_at(const ko_orbit_id_rec &orbit, double ut1) {
    for (long j = 1; orbit.osf && j < orbit.num_rec; ++j)
        if (std::fabs(orbit.osf[j].anx_ut1 - ut1) <= kSameTime) return orbit.osf[j].anx_ut1;
    return std::nan("");
}

/* Mean-Keplerian data and validities: A the reference node (UT1), D the nodal
 * period in days. Returns 0, +1 (warning 9 stored) or -1 after code 4 or 5.
 * A state-vector list's states need not lie on their nodes: each record is
 * exact only at its own state, so two references of a list are used between
 * their two states (on-node lists: between their nodes, as before), and one
 * reference at the end of a list reaches its own state as well as its node. */
long init_mko(ko_orbit_id *orbit_id, const ko_orbit_id_rec &orbit, const Flags &f, long time_ref,
              const Search &s, ko_propag_rec &rec, ko_val_time *ret, ko_err_data *ctx) {
    kl_model_id model = ko_orbit_get_model_id(orbit_id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    ko_err_struct local;
    double start = 0, stop = 0;
    if (KO_Propag_data(&model, &time_id, time_ref, s.times[0], s.pos[0], s.vel[0], &start, &stop,
                       &rec, &local) < 0)
        return KO_Store_function_error(ctx, pi::kInitialise, nullptr);
    const double a = rec.mko.anx_time.time, d = rec.mko.nodal_period / 86400.0;
    rec.ref_ut1[0] = rec.time;
    rec.ref_ut1[1] = rec.time;
    /* The search gives the reference state's own orbit; its node may be the
     * next orbit's. */
    rec.mko.ref_orbit = KO_Mko_node_orbit(&rec.mko, rec.time, s.orbit);
    const bool two = f.is_auto && s.outcome == KO_REF_INSIDE && s.n_ref == 2;
    if (two) {
        rec.mko2 = static_cast<ko_mko_rec *>(std::calloc(1, sizeof(ko_mko_rec)));
        if (!rec.mko2) return KO_Store_function_error(ctx, pi::kMemory, nullptr);
        kl_kepl_elements osc{};
        double acc[3], ut1 = 0;
        if (KO_Propag_cart_init_MKO(&model, &time_id, time_ref, s.times[1], s.pos[1], s.vel[1],
                                    &ut1, rec.mko2, &osc, acc, &local) < 0)
            return KO_Store_function_error(ctx, pi::kInitialise, nullptr);
        rec.double_state = 1;
        rec.ref_ut1[1] = ut1;
        /* The next orbit for nodes a period apart; two states of a list on
         * either side of one node share it. */
        const double apart = (rec.mko2->anx_time.time - a) / d;
        rec.mko2->ref_orbit = rec.mko.ref_orbit + std::lround(apart);
    }
    long status = 0;
    const long mode = orbit.header.mode;
    const bool list = any_of(mode, {4, 9});
    const double t0 = rec.ref_ut1[0];
    double lo = a - 2 * d, hi = a + 2 * d;
    if (f.is_auto) {
        if (s.outcome == KO_REF_INSIDE && two) {
            lo = list ? t0 : a;
            hi = list ? rec.ref_ut1[1] : a + d;
            /* Under a non-linear MLST drift the nodes are not a nodal period
             * apart: the reference ends at the second node, and the period
             * the blend weighs by is their spacing. The drift is the one of
             * the change the two nodes lie in, not of the scenario's first
             * change: a pair ending short of its second node leaves a gap in
             * which no pair can be found. */
            if (any_of(mode, {3, 8}) && (nonlinear_drift_at(orbit, rec.mko.ref_orbit) ||
                                         nonlinear_drift_at(orbit, rec.mko2->ref_orbit))) {
                hi = rec.mko2->anx_time.time;
                rec.mko.nodal_period = (hi - a) * 86400.0;
            }
            /* A change's last orbit ends at the next change's first node,
             * which may come before a period is out. The node's instant, to
             * within 1 us, is the next change's, and the propagator widens a
             * validity by 1 us before it moves the reference: the pair ends
             * two instants before, so that the next change's first orbit is
             * always the next pair's. */
            const double opened =
                any_of(mode, {1, 3, 8}) ? change_opened_at(orbit, rec.ref_ut1[1]) : std::nan("");
            if (std::isfinite(opened)) hi = std::min(hi, opened - 2 * kSameTime);
        } else if (s.outcome == KO_REF_AFTER) {
            lo = list ? std::min(a, t0) : a;
        } else {
            hi = list ? std::max(a, t0) : a;
        }
    } else if (f.is_double) {
        lo = s.outcome == KO_REF_BEFORE ? a - 2 * d : a - d / 2;
        hi = s.outcome == KO_REF_AFTER ? a + 2 * d : a + d / 2;
    }
    if ((f.is_auto || f.is_double) && s.outcome != KO_REF_INSIDE)
        status = KO_Store_function_error(ctx, pi::kOutsideFile, nullptr);
    rec.ref_validity = {2, lo, hi};
    *ret = {2, lo, hi};
    if (f.is_double && any_of(mode, {4, 7, 9}) && orbit.osv && orbit.num_rec > 0)
        *ret = {2, orbit.osv[0].ut1 - 2 * d, orbit.osv[orbit.num_rec - 1].ut1 + 2 * d};
    /* A scenario's double model moves its reference along the changes: the
     * orbit id stays valid from its first node onwards. */
    if (f.is_double && any_of(mode, {1, 3, 8}) && orbit.osf && orbit.num_rec > 0)
        *ret = {2, orbit.osf[0].anx_ut1 - 2 * d, kLastDay};
    return status;
}

/* Element sets: a day either side of the reference epoch (UTC), narrowed to
 * the neighbouring epochs with double propagation. */
void init_tle(const ko_orbit_id_rec &orbit, const Flags &f, const Search &s, ko_propag_rec &rec,
              ko_val_time *ret) {
    rec.tle = s.tle;
    const double e = s.tle.epoch;
    double lo = e - 1.0, hi = e + 1.0;
    if (f.is_double && orbit.tle) {
        const long k = s.tle.index;
        if (k > 0 && orbit.tle[k - 1].epoch > lo) lo = orbit.tle[k - 1].epoch;
        if (k + 1 < orbit.num_rec && orbit.tle[k + 1].epoch < hi) hi = orbit.tle[k + 1].epoch;
    }
    rec.ref_validity = {1, lo, hi};
    *ret = {1, orbit.tle ? orbit.tle[0].epoch - 1.0 : lo, kLastDay};
}

/* Precise model: the reference kept for the integrator; the validity runs
 * from the reference (or the search's first time) to the end of the range.
 * -1 after code 8 when a time cannot be converted. */
long init_precise(ko_orbit_id *orbit_id, const ko_orbit_id_rec &orbit, const Flags &f,
                  long time_ref, bool fresh, const Search &s, ko_propag_rec &rec, ko_val_time *ret,
                  ko_err_data *ctx) {
    rec.precise_time_ref = time_ref;
    rec.precise_time = s.times[0];
    rec.precise_orbit = s.orbit;
    for (int k = 0; k < 3; ++k) {
        rec.precise_pos[k] = s.pos[0][k];
        rec.precise_vel[k] = s.vel[0][k];
        rec.precise_acc[k] = 0.0;
    }
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    kl_err_struct e;
    double t0 = 0.0, t1 = 0.0;
    if (KL_Get_time_in_ref(&time_id, static_cast<int>(time_ref), 2, s.times[0], &t0, &e) != 0)
        return KO_Store_function_error(ctx, pi::kTimeConversion, nullptr);
    if (fresh) {
        rec.state_time_ref = 2;
        rec.time = t0;
        for (int k = 0; k < 3; ++k) {
            rec.pos[k] = s.pos[0][k];
            rec.vel[k] = s.vel[0][k];
            rec.acc[k] = 0.0;
        }
        rec.mko2 = nullptr;
    }
    const long mode = orbit.header.mode;
    if (mode == 33 || mode == 38) {
        rec.ref_validity = {2, t0, kLastDay};
        return 0;
    }
    if (s.times[1] >= kLastDay)
        t1 = kLastDay;
    else if (KL_Get_time_in_ref(&time_id, static_cast<int>(time_ref), 2, s.times[1], &t1, &e) != 0)
        return KO_Store_function_error(ctx, pi::kTimeConversion, nullptr);
    rec.ref_validity = {2, t0, f.is_double ? t1 : kLastDay};
    *ret = {time_ref, s.times[0], kLastDay};
    if (f.is_double && orbit.osv && orbit.num_rec > 0)
        ret->start = time_ref == 0   ? orbit.osv[0].tai
                     : time_ref == 1 ? orbit.osv[0].utc
                                     : orbit.osv[0].ut1;
    return 0;
}

void init_fixed(const Search &s, ko_propag_rec &rec, ko_val_time *ret) {
    rec.orbit = 0;
    rec.time = s.times[0];
    for (int k = 0; k < 3; ++k) {
        rec.pos[k] = s.pos[0][k];
        rec.vel[k] = s.vel[0][k];
        rec.acc[k] = 0.0;
    }
    *ret = {1, kFirstDay, kLastDay};
}

/* The returned validity in the requested reference; the ends of the time
 * range stay as they are. */
bool to_requested(kl_time_id *time_id, long time_ref, ko_val_time *v) {
    if (v->time_ref != time_ref) {
        long fmt = 0, in = v->time_ref, out = time_ref, ierr[1];
        for (double *t : {&v->start, &v->stop}) {
            const double end = t == &v->start ? kFirstDay : kLastDay;
            if (std::fabs(*t - end) <= 1e-15) continue;
            double x = *t, y = 0.0;
            if (kl_time_processing_to_processing(time_id, &fmt, &in, &x, &fmt, &out, &y, ierr) < 0)
                return false;
            *t = y;
        }
        v->time_ref = time_ref;
    }
    if (v->stop > kLastDay) v->stop = kLastDay;
    return true;
}

/* Checks of the arguments and of the orbit id; 0 or -1 after its code. */
long check(ko_orbit_id *orbit_id, long model, long selector, long time_ref, Flags *f,
           ko_err_data *ctx) {
    ko_err_struct local;
    if (KO_Check_propag_model(&model, &local) != 0)
        return KO_Store_function_error(ctx, pi::kWrongInput, nullptr);
    *f = {KO_Propag_base_model(model), KO_Propag_is_auto(model), KO_Propag_is_double(model)};
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    if (!r) return KO_Store_function_error(ctx, pi::kNoOrbitId, nullptr);
    if (selector < 0 || selector > 3 || KO_Check_time_ref(&time_ref, &local) != 0)
        return KO_Store_function_error(ctx, pi::kWrongInput, nullptr);
    const long mode = r->header.mode;
    if (!any_of(mode, {1, 2, 3, 4, 7, 8, 9, 11}) && !(mode >= 33 && mode <= 41))
        return KO_Store_function_error(ctx, pi::kWrongInput, nullptr);
    if (!compatible(mode, *f)) return KO_Store_function_error(ctx, pi::kIncompatible, nullptr);
    return 0;
}

void release(ko_propag_rec *rec, bool owned) {
    if (!owned || !rec) return;
    std::free(rec->mko2);
    KO_Tle_nodes_free(rec->tle_nodes);
    std::free(rec);
}

} // namespace

extern "C" long KO_propag_init(ko_orbit_id *orbit_id, const long *model, const long *selector,
                               const long *time_ref, const double *time, const long *orbit,
                               double *val_start, double *val_stop, ko_propag_id *propag_id,
                               ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(pi::kId, err, nullptr, 0, &ctx);
    Flags f{};
    if (check(orbit_id, *model, *selector, *time_ref, &f, &ctx) != 0) return -1;
    const ko_orbit_id_rec &orec = *KO_Orbit_id_record(orbit_id);

    const bool reuse = f.is_double && KO_Propag_init_status(propag_id);
    ko_propag_rec *rec = nullptr;
    if (reuse) {
        rec = static_cast<ko_propag_rec *>(propag_id->id);
        rec->double_state = 0;
        std::free(rec->mko2);
        rec->mko2 = nullptr;
    } else if (KO_Propag_id_alloc(&rec) != 0) {
        return KO_Store_function_error(&ctx, pi::kMemory, nullptr);
    }

    Search s;
    s.orbit = *orbit;
    ko_err_struct local;
    const long found =
        KO_Get_state_vector(orbit_id, *model, *selector, *time_ref, *time, &s.orbit, s.times, s.pos,
                            s.vel, &s.outcome, &s.n_ref, &s.tle, &local);
    if (found < 0) {
        release(rec, !reuse);
        return KO_Store_function_error(&ctx, pi::kReferenceState, nullptr);
    }
    long status = found > 0 ? 1 : 0;

    ko_val_time ret{*time_ref, *val_start, *val_stop};
    long step = 0;
    switch (f.base) {
    case 0:
        step = init_mko(orbit_id, orec, f, *time_ref, s, *rec, &ret, &ctx);
        break;
    case 2:
        init_tle(orec, f, s, *rec, &ret);
        break;
    case 4:
        init_fixed(s, *rec, &ret);
        break;
    case 1:
        break;
    case 3:
        step = init_precise(orbit_id, orec, f, *time_ref, !reuse, s, *rec, &ret, &ctx);
        break;
    default:
        step = KO_Store_function_error(&ctx, pi::kInitialise, nullptr);
    }
    if (step < 0) {
        release(rec, !reuse);
        return -1;
    }
    if (step > 0) status = 1;

    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    if (!to_requested(&time_id, *time_ref, &ret)) {
        release(rec, !reuse);
        return KO_Store_function_error(&ctx, pi::kTimeConversion, nullptr);
    }
    rec->validity = ret;
    if (f.base != 0) rec->mko.ref_orbit = s.orbit;
    rec->orbit = f.base == 4 ? 0 : s.orbit;
    rec->sec_anx = 0.0;
    rec->mko.correction_mode = any_of(orec.header.mode, {1, 3, 8}) ? 1 : 2;

    if (!reuse) {
        const long sat = orec.header.sat_id;
        KL_Id_init(&sat, KL_ID_TYPE_PROPAG, rec);
        if (rec->header.init_flag != 1) {
            release(rec, true);
            return KO_Store_function_error(&ctx, pi::kMemory, nullptr);
        }
        rec->header.mode = static_cast<int32_t>(*model);
        if (KL_Link_ids(orbit_id->id, rec) != 0) {
            ko_propag_id h{rec};
            KL_Id_close(&h);
            release(rec, true);
            return KO_Store_function_error(&ctx, pi::kMemory, nullptr);
        }
        propag_id->id = rec;
    }
    *val_start = ret.start;
    *val_stop = ret.stop;
    return status;
}

extern "C" long KO_Reinit_propag(double t, double outer, double inner, ko_propag_id *propag_id,
                                 ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(reinit_propag::kId, err, nullptr, 0, &ctx);
    if (!KO_Propag_init_status(propag_id))
        return KO_Store_function_error(&ctx, reinit_propag::kReinit, nullptr);
    const auto *rec = static_cast<const ko_propag_rec *>(propag_id->id);
    if (rec->ref_validity.start - outer <= t && t <= rec->ref_validity.stop + outer) return 0;
    const long model = rec->header.mode;
    if (!KO_Propag_is_double(model))
        return KO_Store_function_error(&ctx, reinit_propag::kOutOfValidity, nullptr);
    ko_orbit_id orbit{KO_Propag_get_orbit_id(propag_id)};
    const long selector = KO_REF_BY_TIME, ref = 2, orbit_no = rec->orbit;
    double start = rec->validity.start, stop = rec->validity.stop;
    ko_err_struct local;
    const long s = KO_propag_init(&orbit, &model, &selector, &ref, &t, &orbit_no, &start, &stop,
                                  propag_id, &local);
    if (s < 0 || t < rec->ref_validity.start - inner || t > rec->ref_validity.stop + inner)
        return KO_Store_function_error(&ctx, reinit_propag::kReinit, nullptr);
    if (s > 0) return KO_Store_function_error(&ctx, reinit_propag::kWarnings, nullptr);
    return 0;
}
