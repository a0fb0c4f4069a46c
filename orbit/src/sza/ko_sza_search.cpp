/*
 * The 90-degree crossings of the Sun zenith angle over an interval, found by
 * a march of 900 s steps that halves its step back over every change of side,
 * and the spacecraft midnight of an orbit picked from them.
 */
#include "kelvo_orbit_id.h"
#include "kl_time_conv.h"
#include "ko_sza.h"
#include "sza/sza_ids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvo::ko {

namespace {

// Finds the times in an interval when the Sun zenith angle is 90 degrees, and from them the middle
// of an orbit's night. The march samples the angle through sza_angle and appends crossings, in
// time order, to a list that grows as needed; the interval function allocates that list before the
// march and trims it afterwards. The midnight function runs this over two orbit durations, pairs a
// day-to-night crossing with the next night-to-day one and frees the list. Callers of the interval
// function own the list and release it with KO_Free_sza_list.
constexpr double kFirstStep = 900.0; // s
constexpr double kTolerance = 1e-6;  // deg of angle
// Without a change of side, 400 samples 900 s apart reach 99.75 hours past the start; the halving
// around crossings draws on the same budget.
constexpr int kMaxEvaluations = 400; // angles per interval
constexpr long kGrowth = 5;          // entries added to a full list
constexpr double kSecondsPerDay = 86400.0;

/* Room for `capacity` entries, the new ones flagged unknown; false when
 * memory runs out (the list is then unchanged). */
bool resize(ko_sza_crossing_list *list, long old_capacity, long capacity) {
    // The result goes to a separate pointer because a failed realloc leaves the old block
    // allocated, and overwriting the list's pointer would lose it. With a null list pointer this
    // is a plain allocation.
    void *p =
        std::realloc(list->crossings, static_cast<size_t>(capacity) * sizeof(ko_sza_crossing));
    if (!p) return false;
    list->crossings = static_cast<ko_sza_crossing *>(p);
    for (long i = old_capacity; i < capacity; ++i)
        list->crossings[i] = {0, 0.0, KO_SZA_UNKNOWN};
    return true;
}

// Times are in days and the step in seconds. The capacity is both input and output, and must match
// the room already allocated in the list. On failure the crossings found so far stay in the list
// for the caller to free.
long sza_90_search(SzaStateFn state, ko_orbit_id *orbit_id, long time_ref, long *capacity,
                   double t0, double t1, ko_sza_crossing_list *list, ko_err_data *ctx) {
    namespace ids = sza_interval;
    double d = 0.0, h = kFirstStep;
    int side_before = 0;
    int32_t direction = KO_SZA_UNKNOWN;
    // Index of a crossing still waiting for its direction. An index stays valid when the list is
    // moved by a resize; a pointer would not.
    long pending = -1;
    for (int n = 0; n < kMaxEvaluations; ++n) {
        double t = t0 + d / kSecondsPerDay;
        // A sample past the end is pulled back to t1, so the end of the interval is evaluated too
        // before the march stops.
        const bool last = t > t1;
        if (last) t = t1;
        double sza = 0.0;
        kelvo_err_struct local;
        if (sza_angle(state, orbit_id, time_ref, t, &sza, &local) < 0)
            return KO_Store_function_error(ctx, ids::kSza, nullptr);
        if (pending >= 0) {
            // A crossing with no earlier side takes its direction from the next sample: an angle
            // above 90 means night has begun.
            list->crossings[pending].flag = sza > 90.0 ? KO_SZA_DAY_TO_NIGHT : KO_SZA_NIGHT_TO_DAY;
            pending = -1;
        }
        if (std::fabs(sza - 90.0) <= kTolerance) {
            if (list->count >= *capacity) {
                if (!resize(list, *capacity, *capacity + kGrowth))
                    return KO_Store_function_error(ctx, ids::kMemory, nullptr);
                *capacity += kGrowth;
            }
            list->crossings[list->count] = {static_cast<int32_t>(time_ref), t, direction};
            // Direction is still unknown only if no sample so far was off 90 degrees, as when the
            // interval starts on a crossing.
            if (direction == KO_SZA_UNKNOWN) pending = list->count;
            ++list->count;
            // Forgetting the side makes the next sample start afresh. Otherwise it would count as
            // a change of side and pull the march back over the crossing just stored.
            side_before = 0;
            h = kFirstStep;
        } else {
            const int side = sza < 90.0 ? -1 : 1;
            // The product is negative only for opposite known sides. For a crossing at 1000 s, the
            // samples at 0 and 900 agree and 1800 differs, so d returns to 900, h becomes 450 and
            // the next sample is at 1350. The old side is kept, so d stays before the crossing
            // while h shrinks.
            if (side_before * side < 0) {
                // The crossing lies behind: back by the step, and halve it.
                d -= h;
                h /= 2.0;
            } else {
                side_before = side;
                // The next crossing must leave the current side, so its direction is known before
                // it is reached.
                direction = side < 0 ? KO_SZA_DAY_TO_NIGHT : KO_SZA_NIGHT_TO_DAY;
            }
        }
        if (last) break;
        d += h;
    }
    return 0;
}

} // namespace

long sza_crossings(SzaStateFn state, ko_orbit_id *orbit_id, long time_ref, double start,
                   double stop, ko_sza_crossing_list *list, ko_err_struct *err) {
    namespace ids = sza_interval;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    list->count = 0;
    list->crossings = nullptr;
    long capacity = kGrowth;
    if (!resize(list, 0, capacity)) return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
    if (sza_90_search(state, orbit_id, time_ref, &capacity, start, stop, list, &ctx) < 0) {
        // The search stores kSza itself when an angle fails, but kMemory when the list cannot
        // grow; the check keeps kSza from being stored twice.
        if (!KO_Err_stored(ids::kId, ids::kSza, err))
            KO_Store_function_error(&ctx, ids::kSza, nullptr);
        return -1;
    }
    // An empty list is freed rather than trimmed, since realloc to size zero has no portable
    // result.
    if (list->count == 0) {
        KO_Free_sza_list(list);
    } else if (list->count < capacity) {
        void *p = std::realloc(list->crossings,
                               static_cast<size_t>(list->count) * sizeof(ko_sza_crossing));
        if (!p) return KO_Store_function_error(&ctx, ids::kMemory, nullptr);
        list->crossings = static_cast<ko_sza_crossing *>(p);
    }
    return 0;
}

// The ANX time is in UTC days and the duration in seconds. The search covers two durations so that
// a night beginning late in the orbit can also end: with 6000 s, a night from 5000 to 7100 s gives
// a midnight at 6050 s, past the orbit's end.
long sza_midnight(SzaStateFn state, ko_orbit_id *orbit_id, double anx_time, double duration,
                  double *midnight, ko_err_struct *err) {
    namespace ids = get_sza_90;
    ko_err_data ctx;
    KO_Init_err_data(ids::kId, err, nullptr, 0, &ctx);
    *midnight = 0.0;
    const double orbit_end = anx_time + duration / kSecondsPerDay;
    double start = anx_time, stop = anx_time + 2.0 * duration / kSecondsPerDay;
    ko_val_time val{};
    if (ko_orbit_get_val_time(orbit_id, &val) != 0)
        return KO_Store_function_error(&ctx, ids::kValidity, nullptr);
    long status = 0;
    kl_time_id time_id = ko_orbit_get_time_id(orbit_id);
    kl_err_struct local;
    double bound = 0.0;
    const int ref = static_cast<int>(val.time_ref);
    // A validity bound that cannot be converted leaves that end of the window unclipped, and the
    // search goes on with the stored status.
    if (KL_Get_time_in_ref(&time_id, ref, KL_REF_UTC, val.start, &bound, &local) == 0)
        start = std::max(start, bound);
    else
        status = KO_Store_function_error(&ctx, ids::kConvertTimes, nullptr);
    if (KL_Get_time_in_ref(&time_id, ref, KL_REF_UTC, val.stop, &bound, &local) == 0)
        stop = std::min(stop, bound);
    else
        status = KO_Store_function_error(&ctx, ids::kConvertTimes, nullptr);

    ko_sza_crossing_list list{0, nullptr};
    kelvo_err_struct callee;
    if (sza_crossings(state, orbit_id, KL_REF_UTC, start, stop, &list, &callee) < 0) {
        KO_Free_sza_list(&list);
        return KO_Store_function_error(&ctx, ids::kCrossings, nullptr);
    }
    // The first night that begins before the orbit ends, when it also ends.
    bool found = false;
    // Stopping one short keeps i + 1 inside the list, and skips the loop for zero or one crossing.
    for (int32_t i = 0; i + 1 < list.count; ++i) {
        const ko_sza_crossing &c = list.crossings[i];
        if (c.flag != KO_SZA_DAY_TO_NIGHT || c.time >= orbit_end) continue;
        if (list.crossings[i + 1].flag == KO_SZA_NIGHT_TO_DAY) {
            *midnight = 0.5 * (c.time + list.crossings[i + 1].time);
            found = true;
        }
        // Only the first qualifying nightfall is tried, whether or not its partner matches.
        break;
    }
    KO_Free_sza_list(&list);
    if (!found) return KO_Store_function_error(&ctx, ids::kNoMidnight, nullptr);
    return status;
}

} // namespace kelvo::ko

extern "C" {

// Accepts a null list, and a second call is harmless because the pointer is cleared.
void KO_Free_sza_list(ko_sza_crossing_list *list) {
    if (!list) return;
    std::free(list->crossings);
    list->crossings = nullptr;
    list->count = 0;
}

// The null state function in these entry points makes sza_angle use the orbit id's own state.
long KO_SZA_90_search(ko_orbit_id *orbit_id, long time_ref, long *capacity, double t0, double t1,
                      ko_sza_crossing_list *list, ko_err_data *ctx) {
    return kelvo::ko::sza_90_search(nullptr, orbit_id, time_ref, capacity, t0, t1, list, ctx);
}

long KO_Get_SZA_90_interval(ko_orbit_id *orbit_id, const long *time_ref, const double *start,
                            const double *stop, ko_sza_crossing_list *list, ko_err_struct *err) {
    return kelvo::ko::sza_crossings(nullptr, orbit_id, *time_ref, *start, *stop, list, err);
}

long KO_Get_SZA_90(ko_orbit_id *orbit_id, const double *anx_time, const double *duration,
                   double *midnight, ko_err_struct *err) {
    return kelvo::ko::sza_midnight(nullptr, orbit_id, *anx_time, *duration, midnight, err);
}

} // extern "C"
