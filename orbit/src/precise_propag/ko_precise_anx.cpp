/*
 * Ascending-node search of a precise orbit: a coarse scan by 600 s
 * propagations until the Roraz-fixed z changes sign from south to north,
 * then a bisection of the crossing step down to below 5e-7 s. Only the node
 * that ends a search (the last before its end, or that of its stop orbit) is
 * refined; the others are the coarse points before their crossings.
 */
#include "ko_precise_anx.h"

#include "kelvo_data_handling.h"
#include "kelvo_orbit_id.h"
#include "kl_sat.h"
#include "kl_time_conv.h"
#include "ko_orbit_id.h"
#include "ko_orbit_info.h"
#include "ko_precise_propag.h"
#include "precise_propag/precise_propag_ids.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using namespace kelvo::ko;

// Finds the ascending nodes of a precise orbit from a start state up to an end time or a stop
// orbit. KO_Propag_Precise_get_anxs builds the four output lists, enters the start when it lies on
// the equator, and passes on to KO_find_ANXs_in_interval, which calls KO_Propag_Precise_get_anx
// for one node at a time and jumps ahead between nodes. A single search runs on a clone of the
// orbit id, because it keeps moving the propagation reference. Each level stores its own error
// code and drops the details of the level below.
constexpr double kDay = 86400.0;
constexpr double kCoarse = 0.0069444444444444441; /* days: 600 s */
constexpr double kOnPlane = 1e-4;                 /* m: a z this small is on the equator */
constexpr double kFine = 5e-7;                    /* s: bisection step at which it stops */
constexpr double kAccepted = 0.01;                /* m: |z| accepted at the end of it */
// Stop orbit of a search bounded by time. It is compared with the number of the node found, so it
// must stay above any orbit number a search can reach.
constexpr long kNoStop = 999999;
// End time in days of a search bounded by an orbit number; it ends the scan even if that orbit is
// not reached.
constexpr double kLastDay = 36524.0;
// Also the first capacity of the lists.
constexpr long kGrowBy = 10;

ko_propag_id *propag_of(ko_orbit_id *orbit_id) {
    ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    return r ? &r->propag : nullptr;
}

/* Makes (t, pos, vel, orbit) the reference of a precise propagation id, its
 * validity starting there, so that the next propagation starts from it. */
bool set_reference(ko_orbit_id *orbit_id, long time_ref, double t, const double pos[3],
                   const double vel[3], long orbit) {
    ko_propag_id *p = propag_of(orbit_id);
    if (!p || !KO_Propag_init_status(p)) return false;
    auto *rec = static_cast<ko_propag_rec *>(p->id);
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    kl_err_struct e;
    double ut1 = 0.0;
    // Converted before the first write, so a failed conversion leaves the record as it was. The
    // validity start is held in time reference 2, while precise_time stays in the caller's
    // reference.
    if (KL_Get_time_in_ref(&time_id, static_cast<int>(time_ref), 2, t, &ut1, &e) != 0) return false;
    std::memcpy(rec->precise_pos, pos, sizeof rec->precise_pos);
    std::memcpy(rec->precise_vel, vel, sizeof rec->precise_vel);
    std::memset(rec->precise_acc, 0, sizeof rec->precise_acc);
    rec->precise_time_ref = time_ref;
    rec->precise_time = t;
    rec->precise_orbit = orbit;
    rec->ref_validity.time_ref = 2;
    rec->ref_validity.start = ut1;
    return true;
}

bool propagate(ko_orbit_id *orbit_id, long time_ref, double t, double pos[3], double vel[3]) {
    ko_propag_id *p = propag_of(orbit_id);
    double acc[3];
    ko_err_struct local;
    // A positive status, a warning, counts as success.
    return p && KO_Propag_precise(p, &time_ref, &t, pos, vel, acc, &local) >= 0;
}

long sat_of(const ko_orbit_id *orbit_id) {
    const ko_orbit_id_rec *r = KO_Orbit_id_record(orbit_id);
    return r ? r->header.sat_id : -1;
}

/* The search of one node on the clone; -1 after the code stored. */
long search_anx(ko_orbit_id *clone, long ref, double end, long stop, double start_time,
                long start_orbit, const double start_pos[3], const double start_vel[3], long *found,
                double *anx_time, long *anx_orbit, double anx_pos[3], double anx_vel[3],
                ko_err_data *ctx) {
    long sat = sat_of(clone);
    double max_period = 0.0;
    kl_err_struct kerr;
    if (KL_Get_max_period(&sat, &max_period, &kerr) < 0)
        return KO_Store_function_error(ctx, precise_get_anx::kMaxPeriod, nullptr);
    // A coarse point lies at most 600 s before its crossing and the next crossing follows within
    // the longest period, so with this much time left another node still fits before the end. A
    // longest period of 6060 s gives 6660 s, about 0.0771 days.
    const double span = (max_period + 600.0) / kDay;
    if (!set_reference(clone, ref, start_time, start_pos, start_vel, start_orbit))
        return KO_Store_function_error(ctx, precise_get_anx::kPropagation, nullptr);
    // t_lo and the a_ state always describe the same instant, the last point before the crossing;
    // t_hi becomes meaningful once a crossing is found.
    double t = start_time, t_lo = start_time, t_hi = start_time;
    double a_pos[3], a_vel[3], b_pos[3], b_vel[3];
    std::memcpy(a_pos, start_pos, sizeof a_pos);
    std::memcpy(a_vel, start_vel, sizeof a_vel);
    *found = 0;
    while (end > t) {
        // The last step is cut to the end: with 1000 s to scan, the points are at 600 s and 1000
        // s.
        t = t + kCoarse > end ? end : t + kCoarse;
        if (!propagate(clone, ref, t, b_pos, b_vel))
            return KO_Store_function_error(ctx, precise_get_anx::kPropagation, nullptr);
        const double za = a_pos[2], zb = b_pos[2];
        // The earlier point must be strictly south, so a southward crossing does not count. A z
        // going from -2000 m to 3000 m is a node, and so is one going from -2000 m to -0.00005 m,
        // which the sign test alone would miss.
        if ((zb > 0.0 && za < 0.0) || (za < 0.0 && std::fabs(zb) < kOnPlane)) {
            t_hi = t;
            *found = 1;
            break;
        }
        std::memcpy(a_pos, b_pos, sizeof a_pos);
        std::memcpy(a_vel, b_vel, sizeof a_vel);
        t_lo = t;
    }
    *anx_time = 0.0;
    *anx_orbit = 0;
    // The outputs are zeroed before the return for no node, so the caller's slot holds no old
    // values.
    std::memset(anx_pos, 0, 3 * sizeof(double));
    std::memset(anx_vel, 0, 3 * sizeof(double));
    if (!*found) return 0;
    *anx_orbit = start_orbit + 1;
    // Enough time is left for a later node and this is not the stop orbit, so the coarse point is
    // returned, up to 600 s early, and the bisection is saved.
    if (!(end - t_lo < span) && *anx_orbit != stop) {
        *anx_time = t_lo;
        std::memcpy(anx_pos, a_pos, sizeof a_pos);
        std::memcpy(anx_vel, a_vel, sizeof a_vel);
        return 0;
    }
    for (;;) {
        // A full 600 s step starts with h = 300 s and halves it each round, reaching about 2.8e-7
        // s in round 31, the first below kFine.
        const double h = (t_hi - t_lo) / 2.0;
        t = t_lo + h;
        // Restarting from t_lo keeps each propagation only h long. The reference still has
        // start_orbit because t_lo lies before the node, where the orbit number goes up.
        if (!set_reference(clone, ref, t_lo, a_pos, a_vel, start_orbit) ||
            !propagate(clone, ref, t, b_pos, b_vel))
            return KO_Store_function_error(ctx, precise_get_anx::kPropagation, nullptr);
        const double zb = b_pos[2];
        const bool on = std::fabs(zb) < kOnPlane;
        if (!on) {
            if (zb > 0.0) {
                // The state at t_hi is not kept, since propagation always starts from the south
                // side.
                t_hi = t;
            } else {
                t_lo = t;
                // The state must move together with t_lo, or the next reference would pair a time
                // with the wrong position.
                std::memcpy(a_pos, b_pos, sizeof a_pos);
                std::memcpy(a_vel, b_vel, sizeof a_vel);
            }
        }
        if (on || h * kDay < kFine) {
            // At about 7 km/s a step of 5e-7 s covers some 3.5 mm, so a converged crossing fits
            // within 0.01 m and a larger z means that the bisection did not settle on the equator.
            if (!on && std::fabs(zb) > kAccepted)
                return KO_Store_function_error(ctx, precise_get_anx::kLowAccuracy, nullptr);
            *anx_time = t;
            std::memcpy(anx_pos, b_pos, sizeof b_pos);
            std::memcpy(anx_vel, b_vel, sizeof b_vel);
            return 0;
        }
    }
}

/* Grows the four lists to capacity + kGrowBy entries, each new position and
 * velocity a zeroed 3-vector. A failure keeps every list usable at the old
 * capacity (a list already moved keeps its old entries). */
bool grow(long *capacity, double **times, long **orbits, double ***pos, double ***vel) {
    const long n = *capacity + kGrowBy;
    auto *t = static_cast<double *>(std::realloc(*times, n * sizeof(double)));
    // Each moved list is stored back at once, because a successful realloc has already released
    // the old block.
    if (!t) return false;
    *times = t;
    auto *o = static_cast<long *>(std::realloc(*orbits, n * sizeof(long)));
    if (!o) return false;
    *orbits = o;
    for (double ***list : {pos, vel}) {
        auto *l = static_cast<double **>(std::realloc(*list, n * sizeof(double *)));
        if (!l) return false;
        *list = l;
        // The new slots are made null before any vector is allocated, so a failure in between
        // leaves no wild pointers.
        for (long k = *capacity; k < n; ++k)
            l[k] = nullptr;
    }
    for (long k = *capacity; k < n; ++k) {
        (*pos)[k] = static_cast<double *>(std::calloc(3, sizeof(double)));
        (*vel)[k] = static_cast<double *>(std::calloc(3, sizeof(double)));
        if (!(*pos)[k] || !(*vel)[k]) {
            // The whole new range can be freed whichever allocation failed, since free accepts
            // null. The old entries are not touched.
            for (long j = *capacity; j < n; ++j) {
                std::free((*pos)[j]);
                std::free((*vel)[j]);
                (*pos)[j] = (*vel)[j] = nullptr;
            }
            return false;
        }
    }
    for (long k = *capacity; k < n; ++k)
        (*times)[k] = 0.0, (*orbits)[k] = 0;
    *capacity = n;
    return true;
}

// On failure whatever was obtained stays in the output pointers, and the caller must release it.
bool allocate(long capacity, double **times, long **orbits, double ***pos, double ***vel) {
    *times = static_cast<double *>(std::calloc(capacity, sizeof(double)));
    *orbits = static_cast<long *>(std::calloc(capacity, sizeof(long)));
    *pos = static_cast<double **>(std::calloc(capacity, sizeof(double *)));
    *vel = static_cast<double **>(std::calloc(capacity, sizeof(double *)));
    if (!*times || !*orbits || !*pos || !*vel) return false;
    for (long k = 0; k < capacity; ++k) {
        (*pos)[k] = static_cast<double *>(std::calloc(3, sizeof(double)));
        (*vel)[k] = static_cast<double *>(std::calloc(3, sizeof(double)));
        if (!(*pos)[k] || !(*vel)[k]) return false;
    }
    return true;
}

/* The lists cut to count entries; false when a list cannot be moved. */
bool shrink(long capacity, long count, double **times, long **orbits, double ***pos,
            double ***vel) {
    // The vectors past count are freed first, as cutting the pointer lists would lose their
    // addresses.
    for (long k = count; k < capacity; ++k) {
        kd_free_array(&(*pos)[k]);
        kd_free_array(&(*vel)[k]);
    }
    // count must be at least 1, because a realloc to size zero may return null and would look like
    // a failure. Each list is stored back on its own, so after a partial failure all four can
    // still be freed.
    auto *t = static_cast<double *>(std::realloc(*times, count * sizeof(double)));
    if (t) *times = t;
    auto *o = static_cast<long *>(std::realloc(*orbits, count * sizeof(long)));
    if (o) *orbits = o;
    auto *p = static_cast<double **>(std::realloc(*pos, count * sizeof(double *)));
    if (p) *pos = p;
    auto *v = static_cast<double **>(std::realloc(*vel, count * sizeof(double *)));
    if (v) *vel = v;
    return t && o && p && v;
}

} // namespace

extern "C" {

long KO_Propag_Precise_get_anx(ko_orbit_id *orbit_id, const long *time_ref, const double *end,
                               const long *end_kind, const double *start_time,
                               const long *start_orbit, const double start_pos[3],
                               const double start_vel[3], long *found, double *anx_time,
                               long *anx_orbit, double anx_pos[3], double anx_vel[3],
                               ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(precise_get_anx::kId, err, nullptr, 0, &ctx);
    if (!time_ref || !end || !end_kind || !start_time || !start_orbit || !start_pos || !start_vel ||
        !found || !anx_time || !anx_orbit || !anx_pos || !anx_vel || !std::isfinite(*end) ||
        !std::isfinite(*start_time))
        return KO_Store_function_error(&ctx, precise_get_anx::kPropagation, nullptr);
    // The search overwrites the reference state and validity, so it works on a copy and the
    // caller's id keeps its own.
    ko_orbit_id clone{nullptr};
    if (KO_Clone_orbit_id(orbit_id, &clone) != 0)
        return KO_Store_function_error(&ctx, precise_get_anx::kClone, nullptr);
    const bool by_orbit = *end_kind == 1;
    const double end_time = by_orbit ? kLastDay : *end;
    // The orbit number arrives as a double and is rounded to the nearest integer, so 119.9999
    // becomes 120.
    const long stop = by_orbit ? static_cast<long>(std::floor(*end + 0.5)) : kNoStop;
    long status =
        search_anx(&clone, *time_ref, end_time, stop, *start_time, *start_orbit, start_pos,
                   start_vel, found, anx_time, anx_orbit, anx_pos, anx_vel, &ctx);
    long ierr[1];
    // The clone is closed after a failed search too; a close error is reported only when the
    // search itself succeeded, so the first error is kept.
    if (ko_orbit_close(&clone, ierr) < 0 && status >= 0)
        status = KO_Store_function_error(&ctx, precise_get_anx::kClose, nullptr);
    return status;
}

// pos and vel are both input and output: they enter as the state at the start time and are
// overwritten with the state from which each further search begins.
long KO_find_ANXs_in_interval(ko_orbit_id *orbit_id, const long *time_ref, const double *end,
                              const long *end_kind, const double *start_time,
                              const long *start_orbit, long *capacity, const long *stop_orbit,
                              double pos[3], double vel[3], long *count, double **times,
                              long **orbits, double ***anx_pos, double ***anx_vel,
                              ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(find_anxs::kId, err, nullptr, 0, &ctx);
    // One free slot is required on entry, because the search writes to slot count before it is
    // known whether a node exists.
    if (!time_ref || !end || !end_kind || !start_time || !start_orbit || !capacity || !stop_orbit ||
        !pos || !vel || !count || !times || !orbits || !anx_pos || !anx_vel || !*times ||
        !*orbits || !*anx_pos || !*anx_vel || *count < 0 || *count >= *capacity)
        return KO_Store_function_error(&ctx, find_anxs::kAnx, nullptr);
    double t0 = *start_time;
    long orbit0 = *start_orbit;
    for (;;) {
        const long i = *count;
        long found = 0;
        ko_err_struct local;
        if (KO_Propag_Precise_get_anx(orbit_id, time_ref, end, end_kind, &t0, &orbit0, pos, vel,
                                      &found, &(*times)[i], &(*orbits)[i], (*anx_pos)[i],
                                      (*anx_vel)[i], &local) < 0)
            return KO_Store_function_error(&ctx, find_anxs::kAnx, nullptr);
        // Reaching the end without another node is the normal way out of a search bounded by time.
        if (!found) return 0;
        *count = i + 1;
        // Grown as soon as the lists are full, even if this was the last node, so that the free
        // slot exists for the next round and on return.
        if (*count >= *capacity && !grow(capacity, times, orbits, anx_pos, anx_vel))
            return KO_Store_function_error(&ctx, find_anxs::kMemory, nullptr);
        if (*stop_orbit != -1 && (*orbits)[i] == *stop_orbit) return 0;
        long sat = sat_of(orbit_id);
        double min_period = 0.0;
        kl_err_struct kerr;
        if (KL_Get_min_period(&sat, &min_period, &kerr) < 0)
            return KO_Store_function_error(&ctx, find_anxs::kPropagation, nullptr);
        // The 600 s taken off keep the next search start ahead of the next node. With a shortest
        // period of 6000 s it starts 5400 s after the stored time, when the orbit is south of the
        // equator again.
        t0 = (*times)[i] + (min_period - 600.0) / kDay;
        orbit0 = (*orbits)[i];
        // The caller's own id is used here, with the reference it already has.
        if (!propagate(orbit_id, *time_ref, t0, pos, vel))
            return KO_Store_function_error(&ctx, find_anxs::kPropagation, nullptr);
    }
}

long KO_Propag_Precise_get_anxs(ko_orbit_id *orbit_id, const long *time_ref, const double *end_time,
                                const double *start_time, const long *start_orbit,
                                const double start_pos[3], const double start_vel[3],
                                const long *stop_orbit, long *count, double **times, long **orbits,
                                double ***pos, double ***vel, ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(precise_get_anxs::kId, err, nullptr, 0, &ctx);
    if (!count || !times || !orbits || !pos || !vel)
        return KO_Store_function_error(&ctx, precise_get_anxs::kPropagation, nullptr);
    *count = 0;
    *times = nullptr;
    *orbits = nullptr;
    *pos = *vel = nullptr;
    // Checked after the outputs are cleared, so a caller that ignores the error sees a count of 0
    // and null lists.
    if (!time_ref || !end_time || !start_time || !start_orbit || !start_pos || !start_vel ||
        !stop_orbit)
        return KO_Store_function_error(&ctx, precise_get_anxs::kPropagation, nullptr);
    long capacity = kGrowBy;
    // Captures capacity by reference, so lists that have grown since are released at their current
    // size.
    auto release = [&]() {
        KO_Free_anx_arrays(capacity, times, orbits, pos, vel);
        *count = 0;
    };
    if (!allocate(capacity, times, orbits, pos, vel)) {
        release();
        return KO_Store_function_error(&ctx, precise_get_anxs::kMemory, nullptr);
    }
    // A stop orbit other than -1 takes the place of the end time, which is then ignored; end
    // carries the orbit number as a double.
    const long end_kind = *stop_orbit != -1 ? 1 : 0;
    const double end = end_kind == 1 ? static_cast<double>(*stop_orbit) : *end_time;
    bool done = false;
    if (std::fabs(start_pos[2]) < kOnPlane) {
        (*times)[0] = *start_time;
        (*orbits)[0] = *start_orbit;
        std::memcpy((*pos)[0], start_pos, 3 * sizeof(double));
        std::memcpy((*vel)[0], start_vel, 3 * sizeof(double));
        *count = 1;
        // A start on the node of the stop orbit is already the whole answer.
        done = *start_orbit == *stop_orbit;
    }
    if (!done) {
        double p[3], v[3], t0 = *start_time;
        std::memcpy(p, start_pos, sizeof p);
        std::memcpy(v, start_vel, sizeof v);
        // From a start on its node the next node is searched an orbit on, as
        // after any node found, or the start would be found again.
        bool moved = true;
        if (*count == 1) {
            long sat = sat_of(orbit_id);
            double min_period = 0.0;
            kl_err_struct kerr;
            moved = KL_Get_min_period(&sat, &min_period, &kerr) >= 0;
            // If the period lookup failed, this time is not used: moved is false and both the
            // propagation and the search are skipped.
            t0 += (min_period - 600.0) / kDay;
            moved = moved && propagate(orbit_id, *time_ref, t0, p, v);
        }
        ko_err_struct local;
        // start_orbit is passed on unchanged even after the jump, since the first node found is
        // numbered one above it.
        if (!moved || KO_find_ANXs_in_interval(orbit_id, time_ref, &end, &end_kind, &t0,
                                               start_orbit, &capacity, stop_orbit, p, v, count,
                                               times, orbits, pos, vel, &local) < 0) {
            release();
            return KO_Store_function_error(&ctx, precise_get_anxs::kPropagation, nullptr);
        }
    }
    // No node in the interval is a success, with the lists released and the count at 0.
    if (*count == 0) {
        release();
        return 0;
    }
    if (*count < capacity && !shrink(capacity, *count, times, orbits, pos, vel)) {
        // Only the first n vectors remain at this point, because shrink has freed those beyond, so
        // the release must use n and not capacity.
        const long n = *count;
        KO_Free_anx_arrays(n, times, orbits, pos, vel);
        *count = 0;
        return KO_Store_function_error(&ctx, precise_get_anxs::kMemory, nullptr);
    }
    return 0;
}

} // extern "C"
