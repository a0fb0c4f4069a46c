/*
 * The node table of an orbit id's element sets (see tle_nodes.h).
 */
#include "tle/tle_nodes.h"

#include "kl_math.h"
#include "ko_tle_orbit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <new>

namespace kelvo::ko::tle {
namespace {

constexpr double kMinPerDay = 1440.0;
constexpr double kBefore = 0.02;          /* min: a search starts this far before the node */
constexpr double kZTolerance = 1e-6;      /* m */
constexpr double kStepTolerance = 1.7e-8; /* min */
constexpr int kMaxIterations = 200;
constexpr double kLastDay = 36525.0; /* no node is searched beyond the library's range */
constexpr double kFirstDay = -18263.0;
/* The first set also numbers the orbits of the day before its epoch, where
 * the orbit id's validity starts. */
constexpr double kDayBefore = 1.0;
/* Published sets put their epochs on the node; the model's node then lies a
 * fraction of a second from the epoch, and up to about ten seconds for sets
 * fitted across a manoeuvre. A node this close after the epoch (a 256th of
 * the orbit, 24 s in low orbit) is taken as the node of the set's own
 * revolution. */
constexpr double kOnNodeFraction = 1.0 / 256.0;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

/* The model of the orbit mode at t minutes from the set's epoch; false for
 * another mode or a failed deep-space integration. */
bool evaluate(long mode, double t, const ko_tle_elements &el, double pos[3], double vel[3]) {
    if (mode == KO_TLE_MODE_SGP4) {
        KO_Sgp4(t, &el, pos, vel);
        return true;
    }
    return mode == KO_TLE_MODE_SDP4 && KO_Sdp4(t, &el, pos, vel) == 0;
}

/* The node after t1 (minutes from the epoch): bisection on the sign of z
 * over [t1, t1 + P/8]. Near a month from the epoch a step of 1e-6 m in z is
 * finer than the minutes resolve, so a search whose step no longer moves t1
 * has converged too. */
bool node_search(long mode, const ko_tle_elements &el, double t1, double period, double *node) {
    double pos[3], vel[3];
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

/* Nominal period of a set from its mean motion, minutes. */
double nominal_period(const ko_tle_elements &el) {
    return KL_TWO_PI / el.mean_motion;
}

} // namespace

bool NodeTable::bind(const kd_tle_rec *sets, long count, long mode) {
    if (static_cast<long>(sets_.size()) == count && mode_ == mode && count > 0 &&
        sets_.front().el.epoch == sets[0].epoch && sets_.back().el.epoch == sets[count - 1].epoch &&
        sets_.back().el.rev_number == static_cast<int32_t>(sets[count - 1].rev_number))
        return true;
    try {
        std::vector<Set> fresh(static_cast<size_t>(count));
        for (long k = 0; k < count; ++k)
            KO_Tle_to_elements(sets, k, &fresh[k].el);
        /* Set k owns [rev_k, min of the later revolution numbers): the last set
         * whose revolution number does not exceed an orbit owns it. */
        long later = LONG_MAX;
        for (long k = count - 1; k >= 0; --k) {
            fresh[k].first = fresh[k].el.rev_number;
            fresh[k].end = later;
            later = std::min(later, fresh[k].first);
        }
        if (count > 0 && fresh[0].first == later && fresh[0].el.mean_motion > 0.0) {
            const double p = nominal_period(fresh[0].el);
            const double back = std::ceil(kDayBefore * kMinPerDay / p + kOnNodeFraction) + 1.0;
            if (back < 1e6) fresh[0].first -= static_cast<long>(back);
        }
        sorted_ = true;
        for (long k = 1; k < count; ++k)
            if (!(fresh[k].el.epoch >= fresh[k - 1].el.epoch)) sorted_ = false;
        sets_.swap(fresh);
    } catch (const std::bad_alloc &) {
        sets_.clear();
        return false;
    }
    mode_ = mode;
    return true;
}

/* The set's own node: the one KO_Tle_find_anx finds at or before the epoch,
 * or the next when that lies within the on-node margin after the epoch. */
bool NodeTable::anchor(long k) {
    Set &s = sets_[k];
    if (s.anchor == 0) {
        double anx = 0.0, duration = 0.0;
        s.anchor = -1;
        if (s.el.mean_motion > 0.0 && KO_Tle_find_anx(&s.el, mode_, &anx, &duration) == 0 &&
            duration > 0.0) {
            const double next = anx + duration / 86400.0;
            const double margin = kOnNodeFraction * nominal_period(s.el) / kMinPerDay;
            s.anx = next - s.el.epoch <= margin ? next : anx;
            s.period = duration / 60.0;
            s.anchor = 1;
        }
    }
    return s.anchor == 1;
}

/* Nodes of set k lie before the first node of the set that owns the orbit
 * after its span, by half an orbit: neighbouring sets that disagree on a node
 * cannot give it twice. */
double NodeTable::limit_of(long k) {
    Set &s = sets_[k];
    if (!s.limited) {
        s.limit = std::numeric_limits<double>::infinity();
        if (s.end != LONG_MAX) {
            const long j = owner_of_orbit(s.end);
            if (j > k && anchor(j)) s.limit = sets_[j].anx - 0.5 * s.period / kMinPerDay;
        }
        s.limited = true;
    }
    return s.limit;
}

NodeStatus NodeTable::node(long k, long orbit, double *time) {
    if (!anchor(k)) return NodeStatus::kFailed;
    Set &s = sets_[k];
    if (orbit < s.first || orbit >= s.end) return NodeStatus::kNone;
    const ko_tle_elements &el = s.el;
    /* Minutes from the epoch where the search starts (the set's node and
     * period carried over whole orbits). */
    const double predicted =
        static_cast<double>(orbit - el.rev_number) * s.period - (el.epoch - s.anx) * kMinPerDay;
    const double predicted_day = el.epoch + predicted / kMinPerDay;
    const double limit = limit_of(k);
    if (!(predicted_day < kLastDay && predicted_day > kFirstDay) ||
        predicted_day > limit + s.period / kMinPerDay)
        return NodeStatus::kNone;
    const size_t i = static_cast<size_t>(orbit - s.first);
    try {
        if (i >= s.nodes.size()) {
            s.nodes.resize(i + 1, kNaN);
            s.found.resize(i + 1, 0);
        }
    } catch (const std::bad_alloc &) {
        return NodeStatus::kFailed;
    }
    if (s.found[i] == 0) {
        double day = s.anx, t = 0.0;
        if (orbit != el.rev_number) {
            if (node_search(mode_, el, predicted - kBefore, s.period, &t)) {
                day = el.epoch + t / kMinPerDay;
            } else {
                s.found[i] = -1;
            }
        }
        if (s.found[i] == 0) {
            s.nodes[i] = day;
            s.found[i] = day < limit ? 1 : -2;
        }
    }
    if (s.found[i] == -1) return NodeStatus::kFailed;
    if (s.found[i] == -2) return NodeStatus::kNone;
    *time = s.nodes[i];
    return NodeStatus::kOk;
}

NodeStatus NodeTable::start(long k, double *time) {
    const Set &s = sets_[k];
    if (s.first >= s.end) return NodeStatus::kNone;
    return node(k, s.first, time);
}

long NodeTable::owner_of_orbit(long orbit) const {
    const long n = static_cast<long>(sets_.size());
    for (long k = n - 1; k >= 0; --k)
        if (sets_[k].first <= orbit && orbit < sets_[k].end) return k;
    return -1;
}

/* The last set whose epoch is not after t (0 when none), by bisection when
 * the epochs are in order. */
long NodeTable::guess_by_epoch(double t) const {
    const long n = static_cast<long>(sets_.size());
    if (sorted_) {
        const auto it = std::upper_bound(sets_.begin(), sets_.end(), t,
                                         [](double v, const Set &s) { return v < s.el.epoch; });
        return std::max(0L, static_cast<long>(it - sets_.begin()) - 1);
    }
    long k = 0;
    while (k + 1 < n && sets_[k + 1].el.epoch <= t)
        ++k;
    return k;
}

long NodeTable::nearest_set(double t) const {
    const long n = static_cast<long>(sets_.size());
    long k = n - 1;
    if (sorted_) {
        const auto it = std::lower_bound(sets_.begin(), sets_.end(), t,
                                         [](const Set &s, double v) { return s.el.epoch < v; });
        if (it != sets_.end()) k = static_cast<long>(it - sets_.begin());
    } else {
        for (long i = 0; i < n; ++i)
            if (sets_[i].el.epoch >= t) {
                k = i;
                break;
            }
    }
    if (k > 0 && std::fabs(t - sets_[k - 1].el.epoch) < std::fabs(sets_[k].el.epoch - t)) --k;
    return k;
}

long NodeTable::set_before(double t) const {
    const long n = static_cast<long>(sets_.size());
    if (sorted_) {
        const auto it = std::lower_bound(sets_.begin(), sets_.end(), t,
                                         [](const Set &s, double v) { return s.el.epoch < v; });
        return std::max(0L, static_cast<long>(it - sets_.begin()) - 1);
    }
    long k = 0;
    while (k + 1 < n && sets_[k + 1].el.epoch < t)
        ++k;
    return k;
}

NodeStatus NodeTable::node_of_orbit(long orbit, double *time, long *set) {
    const long k = owner_of_orbit(orbit);
    if (k < 0) return NodeStatus::kNone;
    *set = k;
    return node(k, orbit, time);
}

NodeStatus NodeTable::orbit_of_time(double t, long *orbit, double *node_time) {
    const long n = static_cast<long>(sets_.size());
    if (n == 0) return NodeStatus::kNone;
    /* The owner of t: the last set whose first node is at or before it. A
     * set's first node lies less than an orbit (and the on-node margin) before
     * its epoch, except for the first set's day before. */
    long k = guess_by_epoch(t);
    double d = 0.0;
    for (long j = k + 1; j < n; ++j) {
        const Set &s = sets_[j];
        const double reach = 1.1 * (1.0 + kOnNodeFraction) * nominal_period(s.el) / kMinPerDay;
        if (sorted_ && s.el.epoch - reach > t) break;
        const NodeStatus st = start(j, &d);
        if (st == NodeStatus::kFailed) {
            if (s.el.epoch <= t) return st;
            continue;
        }
        if (st == NodeStatus::kNone) continue;
        if (d <= t) {
            k = j;
        } else if (sorted_) {
            break;
        }
    }
    for (; k >= 0; --k) {
        const NodeStatus st = start(k, &d);
        if (st == NodeStatus::kOk && d <= t) break;
        if (st == NodeStatus::kFailed && sets_[k].el.epoch <= t) return st;
    }
    if (k < 0) return NodeStatus::kNone;

    /* Within the set: the orbit from its node and period, then moved to the
     * nodes found. */
    Set &s = sets_[k];
    const double whole = std::floor((t - s.anx) * kMinPerDay / s.period);
    long i = s.el.rev_number - s.first;
    if (std::isfinite(whole) && std::fabs(whole) < 1e7) i += static_cast<long>(whole);
    const long count = s.end == LONG_MAX ? LONG_MAX : s.end - s.first;
    i = std::max(0L, std::min(i, count - 1));
    for (;; --i) {
        const NodeStatus st = node(k, s.first + i, &d);
        if (st == NodeStatus::kFailed) return st;
        if ((st == NodeStatus::kOk && d <= t) || i == 0) break;
    }
    for (; i + 1 < count; ++i) {
        double next = 0.0;
        const NodeStatus st = node(k, s.first + i + 1, &next);
        if (st == NodeStatus::kFailed) return st;
        if (st == NodeStatus::kNone || next > t) break;
        d = next;
    }
    *orbit = s.first + i;
    *node_time = d;
    return NodeStatus::kOk;
}

NodeTable *table_of(const ko_orbit_id_rec &r, NodeTable &local) {
    NodeTable *table = &local;
    if (KO_Propag_init_status(&r.propag) &&
        KO_Propag_base_model(KL_Id_get_mode(&r.propag)) == KO_PROPAG_MODEL_TLE) {
        auto *propag = static_cast<ko_propag_rec *>(r.propag.id);
        if (!propag->tle_nodes) propag->tle_nodes = new (std::nothrow) ko_tle_nodes;
        if (!propag->tle_nodes) return nullptr;
        table = &propag->tle_nodes->table;
    }
    return table->bind(r.tle, r.num_rec, r.header.mode) ? table : nullptr;
}

} // namespace kelvo::ko::tle

extern "C" {

void KO_Tle_nodes_free(ko_tle_nodes *nodes) {
    delete nodes;
}

long KO_Tle_nodes_copy(const ko_tle_nodes *source, ko_tle_nodes **target) {
    *target = nullptr;
    if (!source) return 0;
    try {
        *target = new ko_tle_nodes(*source);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return 0;
}

} // extern "C"
