/* What the point and the multi-point swath passes share: their instant lists
 * and orbit arrays, the start that fills them and the ordering and copying of
 * the instants to the later orbits of each group. */
#ifndef KV_ZONE_VIS_PASS_COMMON_H
#define KV_ZONE_VIS_PASS_COMMON_H

#include "kelvo_lib_model.h"
#include "kelvo_lib_time.h"
#include "kelvo_orbit_id.h"
#include "kv_err.h"
#include "kv_records.h"
#include "kv_segments.h"

namespace kelvo::kv {

struct PassState {
    long orbit_class = KV_ORBIT_CLASS_OSF;
    long cycle_length = KV_NO_REPEAT_CYCLE; // the template's for orbit-scenario orbit ids
    kv_instant_list on{}, off{};
    kv_orbit_entry *compute = nullptr, *copy = nullptr; // first repeat cycle / later orbits
    long n_compute = 0, n_copy = 0;

    PassState() = default;
    PassState(const PassState &) = delete;
    PassState &operator=(const PassState &) = delete;
    ~PassState() { release(); }
    void release();
};

/* Orbit class, cycle length, ON and OFF lists of the output list's capacity
 * and the orbits to compute and to copy. 0, or the ID 7 code (38, 46). */
long pass_start(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                const kd_stf_rec *stf, long start_orbit, long num_orbits, long capacity,
                PassState *st);

/* Sorts both lists and copies the first cycle's instants to the orbits to
 * copy (when `copies`): with one group the copies, appended in orbit order
 * after the sorted instants, keep the lists sorted; with several the lists
 * are sorted after them. 0, or the ID 7 code (37, 38). */
long order_and_copy(long num_groups, bool copies, PassState *st);

/* Merges a callee's structure into the pass's. */
void merge_err(const kv_err_struct *src, kv_err_struct *dst);

} // namespace kelvo::kv

#endif
