/* The start of both swath passes and the ordering of their instants. */
#include "zone_vis/pass_common.h"

#include "kelvo_data_handling.h"
#include "kv_lists.h"
#include "kv_zone_vis.h"
#include "zone_vis/zone_vis_ids.h"

#include <cstdio>

namespace kelvo::kv {

namespace ids = zone_vis_time;

// The destructor calls this again after a pass has released explicitly, so each free must leave
// its argument fit to be freed twice. The counts are cleared along with the arrays they describe.
void PassState::release() {
    KV_Free_instants(&on);
    KV_Free_instants(&off);
    kd_free_array(&compute);
    kd_free_array(&copy);
    n_compute = n_copy = 0;
}

long pass_start(ko_orbit_id *orbit_id, kl_model_id *model_id, kl_time_id *time_id,
                const kd_stf_rec *stf, long start_orbit, long num_orbits, long capacity,
                PassState *st) {
    st->orbit_class = KV_ORBIT_CLASS_OSF;
    // A failed lookup is not an error here: the orbit-scenario class is assumed and the template's
    // cycle length applies.
    if (KV_Get_orbit_type(orbit_id, &st->orbit_class) != 0) st->orbit_class = KV_ORBIT_CLASS_OSF;
    st->cycle_length =
        st->orbit_class == KV_ORBIT_CLASS_OSF ? stf->cycle_length : KV_NO_REPEAT_CYCLE;
    // An early return leaves `st` partly filled; the caller's release or the destructor frees what
    // was obtained.
    if (KV_Allocate_instants(capacity, &st->on) != 0 ||
        KV_Allocate_instants(capacity, &st->off) != 0)
        return ids::kSegmentsMemory;
    if (KV_Get_Orbits_to_compute(model_id, time_id, orbit_id, start_orbit, num_orbits,
                                 &st->n_compute, &st->compute, &st->n_copy, &st->copy,
                                 static_cast<double>(st->cycle_length)) != 0)
        return ids::kAnxLongitude;
    return 0;
}

long order_and_copy(long num_groups, bool copies, PassState *st) {
    // True means failure. With `copies` false the duplication is not called and the result is
    // false.
    auto copy = [&]() {
        return copies && KV_Visibility_duplication(st->cycle_length, &st->on, &st->off, st->n_copy,
                                                   st->copy) != 0;
    };
    // Duplication stops scanning at the first orbit past its source, so before the sort it relies
    // on the order in which instants were added.
    if (num_groups > 1 && copy()) return ids::kSegmentsMemory;
    if (KV_Sort_Inters(&st->on) != 0 || KV_Sort_Inters(&st->off) != 0)
        return ids::kSortIntersections;
    if (num_groups <= 1 && copy()) return ids::kSegmentsMemory;
    return 0;
}

void merge_err(const kv_err_struct *src, kv_err_struct *dst) {
    // A failed merge is only printed, so the caller still reports its own code.
    if (KV_Add_Err(src, dst) != 0) std::printf("!!! Error in a error handling function\n");
}

} // namespace kelvo::kv
