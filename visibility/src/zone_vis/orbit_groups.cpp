/*
 * Groups and runs of the orbit range of a zone-visibility request, and the
 * whole-Roraz zone, which every orbit of a matching run sees from its node to
 * its end.
 */
#include "kv_zone_vis.h"

#include "kv_lists.h"
#include "kv_segments.h"
#include "zone_vis/swath_point.h"
#include "zone_vis/zone_vis_ids.h"

namespace {

namespace ids = kelvo::kv::zone_vis_time;

} // namespace

extern "C" {

// Counts the stretches of orbits with the wanted cycle length (runs) and the stretches between
// orbital changes (groups). Outside the OSF class there are no changes to look up, so the range is
// one run and one group. On the errors for an empty range and for no matching orbit, *num_groups
// is not set.
long KV_Get_Orbit_groups(ko_orbit_id *orbit_id, long orbit_class, long start, long stop,
                         long cycle_length, long *num_orbits, long *num_runs, long *num_groups,
                         kv_err_struct *err) {
    kv_err_data ctx;
    long vec[ids::kWords];
    KV_Init_err_data(ids::kId, err, vec, ids::kWords, &ctx);
    *num_orbits = stop - start + 1;
    *num_runs = 0;
    if (orbit_class != KV_ORBIT_CLASS_OSF) {
        *num_runs = 1;
        *num_groups = 1;
        return 0;
    }
    if (*num_orbits <= 0) return KV_Store_function_error(&ctx, ids::kCycleLength, nullptr);
    const ko_orbit_id_rec *rec = KO_Orbit_id_record(orbit_id);
    long mismatches = 0;
    bool open = false;
    for (long o = start; o <= stop; ++o) {
        // An orbit before the first change has no cycle length: a mismatch.
        const long c = rec ? KV_Find_Orbital_Change(o, rec) : -1;
        // The order of the test matters: without a record c is -1, so rec is not read.
        if (c < 0 || rec->osf[c].cycle_length != cycle_length) {
            ++mismatches;
            open = false;
        } else if (!open) {
            open = true;
            ++*num_runs;
        }
    }
    if (*num_runs == 0) return KV_Store_function_error(&ctx, ids::kCycleLength, nullptr);
    *num_groups = 1;
    // A change at start itself opens the first group and is not counted again. For orbits 100 to
    // 200 with changes at 100, 150 and 201 the result is 2.
    for (long i = 0; rec && i < rec->num_rec; ++i)
        if (rec->osf[i].abs_orbit > start && rec->osf[i].abs_orbit <= stop) ++*num_groups;
    // The counts are already filled in when a partial mismatch is reported.
    return mismatches > 0 ? KV_Store_function_error(&ctx, ids::kOrbitalChange, nullptr) : 0;
}

// Builds one interval per stretch of matching orbits. With 5 orbits from 100, of which 102 does
// not match, the intervals run from the node of 100 to the end of 101 and from the node of 103 to
// the end of 104.
long KV_WordZone_Vistime(kl_model_id *model_id, kl_time_id *time_id, ko_orbit_id *orbit_id,
                         long orbit_class, long num_orbits, long start, long /*stop*/,
                         long cycle_length, const kd_stf_rec *stf, kv_interval_list *out,
                         kv_err_struct *err) {
    kv_err_data ctx;
    long vec[ids::kWords];
    KV_Init_err_data(ids::kId, err, vec, ids::kWords, &ctx);
    // An interval covers at least one orbit, so num_orbits is an upper bound for their number.
    if (KV_Allocate_intervals(num_orbits, out, 8) != 0)
        return KV_Store_function_error(&ctx, ids::kSegmentsMemory, nullptr);
    // Closes the open interval at the end of orbit o.
    auto close = [&](long o) {
        double T;
        if (kelvo::kv::orbit_duration(orbit_id, orbit_class, stf, o, &T) != 0) return -1L;
        kv_orbit_instant &stop = out->interval[out->count - 1].stop;
        stop.orbit = o;
        KV_SecMicrosec(&stop.seconds, &stop.microseconds, T);
        return 0L;
    };
    bool open = false;
    for (long o = start; o < start + num_orbits; ++o) {
        long rc = 0, cl = 0;
        double lambda = 0.0;
        if (KV_OrbitInfo_Aux(orbit_id, model_id, time_id, o, 0, orbit_class, &rc, &cl, &lambda) !=
            0)
            return KV_Store_function_error(&ctx, ids::kAnxLongitude, nullptr);
        if (cl == cycle_length && !open) {
            // The stop is provisional and is overwritten by close once the last orbit of the
            // stretch is known.
            const kv_interval iv{{o, 0, 0}, {o, 0, 0}};
            const long both = KV_COVERAGE_BOTH;
            if (KV_Interval_add(&iv, &both, out) != 0)
                return KV_Store_function_error(&ctx, ids::kSegmentsMemory, nullptr);
            open = true;
        } else if (cl != cycle_length && open) {
            if (close(o - 1) != 0) return KV_Store_function_error(&ctx, ids::kOrbitInfo, nullptr);
            open = false;
        }
    }
    // No later orbit ends a stretch that reaches the end of the range, so it is closed here.
    if (open && close(start + num_orbits - 1) != 0)
        return KV_Store_function_error(&ctx, ids::kOrbitInfo, nullptr);
    return 0;
}

} // extern "C"
